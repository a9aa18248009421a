/*
 * Unit tests of TCanvas drawing into small bitmaps: rectangle and rounded fills, opacity,
 * blending, clipping by rectangle and path, saving and restoring state, the matrix and the bitmap
 * scale, strokes with sides, caps and dashes, gradients, bitmap brushes, DrawBitmap, nested scenes
 * and text. Most tests use the CanvasTest fixture, which opens a scene and sets a red fill and
 * stroke. Its At helper ends that scene before reading, so a test has to finish drawing before its
 * first At. Opacities and dash patterns are checked through parameter tables.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace fmx {
namespace {

using rtl::TPointF;
using rtl::TRectF;
using uitest::PixelAt;

using testsupport::kRed;
constexpr TAlphaColor kNone = TAlphaColors::Null;

// A 20 x 20 transparent bitmap with an open scene and a red solid fill and stroke.
class CanvasTest : public ::testing::Test {
 protected:
  // An ASSERT failing in SetUp skips the test body.
  void SetUp() override {
    ASSERT_TRUE(FCanvas.BeginScene());
    FCanvas.Fill.Color = kRed;
    FCanvas.Stroke.Color = kRed;
  }
  // Ends the scene so that the pixels are written. Later calls find no scene and skip this, so
  // nothing drawn after the first At reaches the bitmap.
  TAlphaColor At(int X, int Y) {
    if (FCanvas.InScene()) FCanvas.EndScene();
    return PixelAt(FBitmap, X, Y);
  }

  // Declared before FCanvas, so the bitmap already exists when Canvas() is called in FCanvas's
  // initializer.
  TBitmap FBitmap{20, 20};
  TCanvas& FCanvas = *FBitmap.Canvas();
};

TEST_F(CanvasTest, FillRectCoversExactlyItsPixels) {
  // Right and bottom edges are exclusive: 2..6 x 3..8 covers pixels 2..5 and 3..7, so (6, 7) and
  // (5, 8) stay empty.
  FCanvas.FillRect(TRectF(2, 3, 6, 8), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(2, 3), kRed);
  EXPECT_COLOUR_EQ(At(5, 7), kRed);
  EXPECT_COLOUR_EQ(At(6, 7), kNone);
  EXPECT_COLOUR_EQ(At(5, 8), kNone);
  EXPECT_COLOUR_EQ(At(1, 3), kNone);
}

struct TOpacityRow {
  // Opacities outside 0..1 are expected to clamp: -1 gives alpha 0 and 7 gives 255.
  float Opacity;
  int Alpha;
};

void PrintTo(const TOpacityRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Opacity, ARow.Alpha); }
class CanvasOpacityTest : public CanvasTest, public ::testing::WithParamInterface<TOpacityRow> {};

TEST_P(CanvasOpacityTest, OpacityScalesAlpha) {
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, GetParam().Opacity);
  const TAlphaColor c = At(10, 10);
  // 0.5 * 255 = 127.5, and the tolerance of 1 accepts either rounding of it.
  EXPECT_NEAR(AlphaOf(c), GetParam().Alpha, 1);
  // At alpha 0 the pixel stays transparent, so its colour channels are not checked.
  if (GetParam().Alpha > 0) {
    EXPECT_EQ(c & 0xFFFFFF, 0xFF0000u);
  }
}

INSTANTIATE_TEST_SUITE_P(Opacities, CanvasOpacityTest,
                         ::testing::Values(TOpacityRow{1, 255}, TOpacityRow{0.5f, 128}, TOpacityRow{0, 0},
                                           TOpacityRow{-1, 0}, TOpacityRow{7, 255}));

TEST_F(CanvasTest, SemiTransparentColourBlendsOverWhatIsThere) {
  FCanvas.Clear(TAlphaColors::White);
  FCanvas.Fill.Color = 0x800000FF;
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1);
  // Alpha 0x80 is about 0.502 of blue over white: red and green become 255 * 0.498 ≈ 127 (0x7F)
  // and blue stays 255.
  EXPECT_COLOUR_NEAR(At(5, 5), 0xFF7F7FFF, 1);
}

TEST_F(CanvasTest, ClipLimitsDrawingUntilRestoreState) {
  // The clip from 5 to 10 holds until the restore; the blue strip drawn after it is unclipped.
  auto state = FCanvas.SaveState();
  FCanvas.IntersectClipRect(TRectF(5, 5, 10, 10));
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1);
  FCanvas.RestoreState(*state);
  FCanvas.Fill.Color = TAlphaColors::Blue;
  FCanvas.FillRect(TRectF(0, 0, 20, 3), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(7, 7), kRed);
  EXPECT_COLOUR_EQ(At(4, 7), kNone);
  EXPECT_COLOUR_EQ(At(10, 10), kNone);
  EXPECT_COLOUR_EQ(At(15, 1), TAlphaColors::Blue);
}

TEST_F(CanvasTest, ClipByPathIntersectsWithTheRectangleClip) {
  FCanvas.IntersectClipRect(TRectF(0, 0, 10, 20));
  TPathData circle;
  circle.AddEllipse(TRectF(0, 0, 20, 20));
  // The clip is the intersection of the left half and the circle: (1, 1) lies in the half but
  // outside the circle.
  FCanvas.IntersectClipPath(circle);
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(5, 10), kRed);
  EXPECT_COLOUR_EQ(At(15, 10), kNone);  // outside the rectangle
  EXPECT_COLOUR_EQ(At(1, 1), kNone);    // outside the circle
}

TEST_F(CanvasTest, RestoreStateBringsBackBrushesAndMatrix) {
  auto state = FCanvas.SaveState();
  FCanvas.Fill.Color = TAlphaColors::Blue;
  FCanvas.Stroke.Thickness = 7;
  FCanvas.SetMatrix(TMatrix::CreateTranslation(3, 4));
  FCanvas.RestoreState(*state);
  EXPECT_COLOUR_EQ(FCanvas.Fill.Color, kRed);
  // The fixture never set a thickness, so the restore brings back the default of 1.
  EXPECT_EQ(FCanvas.Stroke.Thickness, 1);
  EXPECT_EQ(FCanvas.Matrix(), TMatrix::Identity());
  FCanvas.FillRect(TRectF(0, 0, 2, 2), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(0, 0), kRed);
}

TEST_F(CanvasTest, MatrixAppliesBeforeBitmapScaleInRowOrder) {
  // Scale by 2, then move by (10, 0): the unit square lands at (10..12, 0..2).
  FCanvas.SetMatrix(TMatrix::CreateScaling(2, 2) * TMatrix::CreateTranslation(10, 0));
  FCanvas.FillRect(TRectF(0, 0, 1, 1), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(11, 1), kRed);
  EXPECT_COLOUR_EQ(At(12, 1), kNone);
  EXPECT_COLOUR_EQ(At(9, 1), kNone);
}

TEST(CanvasScaleTest, BitmapScaleMapsLogicalUnitsToPixels) {
  TBitmap b(20, 20);
  // A bitmap scale of 2 maps 5 logical units to 10 pixels, so pixel 9 is filled and pixel 10 is
  // not.
  b.SetBitmapScale(2);
  TCanvas& c = *b.Canvas();
  ASSERT_TRUE(c.BeginScene());
  c.Fill.Color = kRed;
  c.FillRect(TRectF(0, 0, 5, 5), 0, 0, AllCorners, 1);
  c.EndScene();
  EXPECT_COLOUR_EQ(PixelAt(b, 9, 9), kRed);
  EXPECT_COLOUR_EQ(PixelAt(b, 10, 10), kNone);
}

TEST_F(CanvasTest, DegenerateMatrixDrawsNothingAndDoesNotSpoilThePass) {
  // Scaling x by 0 collapses every shape; the identity then restores normal drawing.
  FCanvas.SetMatrix(TMatrix::CreateScaling(0, 1));
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1);
  FCanvas.SetMatrix(TMatrix::Identity());
  FCanvas.FillRect(TRectF(0, 0, 2, 2), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(1, 1), kRed);
  EXPECT_COLOUR_EQ(At(10, 10), kNone);
}

TEST_F(CanvasTest, DrawRectSidesStrokesOnlyTheChosenSides) {
  FCanvas.Stroke.Thickness = 2;
  // A width of 2 centred on the edge at y = 2 covers rows 1..2, which includes (10, 2). The bottom
  // edge at 18 would cover (10, 18) had it been chosen.
  FCanvas.DrawRectSides(TRectF(2, 2, 18, 18), 0, 0, AllCorners, 1, {TSide::Top, TSide::Right});
  EXPECT_COLOUR_EQ(At(10, 2), kRed);    // top
  EXPECT_COLOUR_EQ(At(18, 10), kRed);   // right
  EXPECT_COLOUR_EQ(At(10, 18), kNone);  // bottom
  EXPECT_COLOUR_EQ(At(2, 10), kNone);   // left
}

TEST_F(CanvasTest, OnlyTheChosenCornersAreRounded) {
  // A radius of 8 at one corner leaves pixel (0, 0) outside the curve, and the other three corners
  // stay square.
  FCanvas.FillRect(TRectF(0, 0, 20, 20), 8, 8, {TCorner::TopLeft}, 1);
  EXPECT_COLOUR_EQ(At(0, 0), kNone);
  EXPECT_COLOUR_EQ(At(19, 0), kRed);
  EXPECT_COLOUR_EQ(At(0, 19), kRed);
  EXPECT_COLOUR_EQ(At(19, 19), kRed);
}

TEST_F(CanvasTest, EllipseAndPieFillTheirInsideOnly) {
  FCanvas.FillEllipse(TRectF(0, 0, 10, 10), 1);
  // Angles run clockwise with y down, so 0..90 around (15, 15) is the lower right: (17, 17) is
  // inside and (13, 13) is not.
  FCanvas.FillArc(TPointF(15, 15), TPointF(5, 5), 0, 90, 1);  // lower-right quarter
  EXPECT_COLOUR_EQ(At(5, 5), kRed);
  EXPECT_COLOUR_EQ(At(0, 0), kNone);
  EXPECT_COLOUR_EQ(At(17, 17), kRed);
  EXPECT_COLOUR_EQ(At(13, 13), kNone);
}

// GapAtSix says whether x = 6 lies in a gap. With {4, 4} the dashes are 0..4 and 8..12 and the gap
// is 4..8, so 6 is empty and 10 is drawn. That holds when the pattern is not scaled by the width
// of 2.
struct TDashRow {
  const char* Name;
  std::vector<float> Dash;
  bool GapAtSix;
};

void PrintTo(const TDashRow& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Name, ARow.Dash, ARow.GapAtSix);
}
class CanvasDashTest : public CanvasTest, public ::testing::WithParamInterface<TDashRow> {};

// cairo refuses negative and all-zero patterns; those draw a solid line.
TEST_P(CanvasDashTest, DashPatternLeavesGapsWhenValid) {
  FCanvas.Stroke.Thickness = 2;
  FCanvas.Stroke.Dash = GetParam().Dash;
  FCanvas.DrawLine(TPointF(0, 10), TPointF(20, 10), 1);
  FCanvas.Stroke.Dash.clear();
  // A solid line drawn after an invalid pattern shows that the pattern did not break the pass.
  FCanvas.DrawLine(TPointF(0, 4), TPointF(20, 4), 1);  // the pass still draws afterwards
  EXPECT_COLOUR_EQ(At(2, 10), kRed);
  EXPECT_COLOUR_EQ(At(6, 10), GetParam().GapAtSix ? kNone : kRed);
  EXPECT_COLOUR_EQ(At(10, 10), kRed);
  EXPECT_COLOUR_EQ(At(6, 4), kRed);
}

INSTANTIATE_TEST_SUITE_P(Dashes, CanvasDashTest,
                         ::testing::Values(TDashRow{"FourFour", {4, 4}, true}, TDashRow{"Solid", {}, false},
                                           TDashRow{"AllZero", {0, 0}, false}, TDashRow{"Negative", {-1, 3}, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CanvasTest, ThickStrokeWithRoundCapsReachesBeyondTheEnds) {
  // Width 6 gives a cap radius of 3, reaching to x = 2. The centre (2.5, 7.5) lies 3.54 from the
  // end (5, 10), outside the round cap but inside a square one, so its alpha stays low.
  FCanvas.Stroke.Thickness = 6;
  FCanvas.Stroke.Cap = TStrokeCap::Round;
  FCanvas.DrawLine(TPointF(5, 10), TPointF(15, 10), 1);
  EXPECT_COLOUR_EQ(At(3, 10), kRed);
  EXPECT_COLOUR_EQ(At(10, 12), kRed);
  EXPECT_LT(AlphaOf(At(2, 7)), 100);  // the cap is round, not square
}

// Takes the gradient by value and moves it into the fill.
void FillWithGradient(TCanvas& C, TGradient G) {
  C.Fill.Kind = TBrushKind::Gradient;
  C.Fill.Gradient = std::move(G);
  C.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1);
}

TEST_F(CanvasTest, LinearGradientRunsAcrossTheShapeBounds) {
  TGradient g;
  g.Points = {{TAlphaColors::Black, 0}, {TAlphaColors::White, 1}};
  g.StopPosition = TPointF(1, 0);  // left to right
  FillWithGradient(FCanvas, g);
  // The expected values follow the pixel centres: 255 * 0.5 / 20 ≈ 6 at x = 0 and 255 * 19.5 / 20
  // ≈ 249 at x = 19. A tolerance of 8 absorbs the sampling and rounding differences.
  EXPECT_COLOUR_NEAR(At(0, 10), 0xFF060606, 8);
  EXPECT_COLOUR_NEAR(At(10, 3), 0xFF828282, 8);
  EXPECT_COLOUR_NEAR(At(19, 17), 0xFFF9F9F9, 8);
}

TEST_F(CanvasTest, RadialGradientGoesFromCentreToEdge) {
  TGradient g;
  g.Style = TGradientStyle::Radial;
  g.Points = {{TAlphaColors::White, 0}, {TAlphaColors::Black, 1}};
  FillWithGradient(FCanvas, g);
  // The white stop sits at the centre and the black stop at the edge, so the middle is bright and
  // the edge at (0, 10) is dark.
  EXPECT_GT(RedOf(At(10, 10)), 230);
  EXPECT_LT(RedOf(At(0, 10)), 20);
}

// A 2 x 2 bitmap with four colours: red, lime / blue, white.
std::unique_ptr<TBitmap> FourColours() {
  // The caller owns the bitmap. A brush keeps only a raw pointer, so the returned pointer has to
  // outlive the drawing.
  auto owned = std::make_unique<TBitmap>(2, 2);
  uitest::SetPixels(
      *owned,
      {{0, 0, TAlphaColors::Red}, {1, 0, TAlphaColors::Lime}, {0, 1, TAlphaColors::Blue}, {1, 1, TAlphaColors::White}});
  return owned;
}

TEST_F(CanvasTest, BitmapBrushTilesAtTheBitmapsOwnSize) {
  auto tile = FourColours();
  FCanvas.Fill.Kind = TBrushKind::Bitmap;
  FCanvas.Fill.Bitmap = tile.get();
  // With a 2 x 2 tile at its own size, even x and y pick red, odd x and even y lime, and even x
  // and odd y blue. The rectangle ends before pixel 12.
  FCanvas.FillRect(TRectF(4, 4, 12, 12), 0, 0, AllCorners, 1);
  EXPECT_COLOUR_EQ(At(4, 4), TAlphaColors::Red);
  EXPECT_COLOUR_EQ(At(7, 6), TAlphaColors::Lime);
  EXPECT_COLOUR_EQ(At(10, 11), TAlphaColors::Blue);
  EXPECT_COLOUR_EQ(At(12, 12), kNone);
}

TEST_F(CanvasTest, DrawBitmapStretchesTheSourcePartWithNearestFiltering) {
  auto source = FourColours();
  // Nearest filtering stretches each source pixel to 5 x 5, so (9, 0) is still lime and (9, 9) is
  // white.
  FCanvas.DrawBitmap(*source, TRectF(0, 0, 2, 2), TRectF(0, 0, 10, 10), 1, true);
  // The source part (1, 1)..(2, 2) is the white pixel alone, stretched over the lower-right
  // quarter.
  FCanvas.DrawBitmap(*source, TRectF(1, 1, 2, 2), TRectF(10, 10, 20, 20), 1, true);  // white only
  EXPECT_COLOUR_EQ(At(0, 0), TAlphaColors::Red);
  EXPECT_COLOUR_EQ(At(9, 0), TAlphaColors::Lime);
  EXPECT_COLOUR_EQ(At(0, 9), TAlphaColors::Blue);
  EXPECT_COLOUR_EQ(At(9, 9), TAlphaColors::White);
  EXPECT_COLOUR_EQ(At(15, 15), TAlphaColors::White);
  EXPECT_COLOUR_EQ(At(15, 5), kNone);
}

TEST_F(CanvasTest, DrawBitmapSmoothFilteringBlendsAndOpacityApplies) {
  auto source = FourColours();
  FCanvas.DrawBitmap(*source, TRectF(0, 0, 2, 2), TRectF(0, 0, 20, 20), 1, false);
  // Smooth filtering mixes red and lime here, so both channels are well above 0.
  const TAlphaColor middle = At(10, 2);  // between red and lime
  EXPECT_GT(RedOf(middle), 40);
  EXPECT_GT(GreenOf(middle), 40);
  TBitmap target(4, 4);
  TCanvas& c = *target.Canvas();
  ASSERT_TRUE(c.BeginScene());
  // The red pixel at opacity 0.25 gives alpha 255 * 0.25 ≈ 64.
  c.DrawBitmap(*source, TRectF(0, 0, 1, 1), TRectF(0, 0, 4, 4), 0.25f, true);
  c.EndScene();
  EXPECT_NEAR(AlphaOf(PixelAt(target, 1, 1)), 64, 1);
}

TEST(CanvasSceneTest, ScenesNestDrawOnlyInsideAndReportTheChange) {
  TBitmap b(4, 4);
  int changes = 0;
  b.SetOnChange([&](rtl::TObject*) { ++changes; });
  TCanvas& c = *b.Canvas();
  c.Fill.Color = kRed;
  // Outside a scene this draws nothing and reports no change.
  c.FillRect(TRectF(0, 0, 4, 4), 0, 0, AllCorners, 1);  // no scene: nothing
  ASSERT_TRUE(c.BeginScene());
  ASSERT_TRUE(c.BeginScene());
  c.EndScene();
  EXPECT_TRUE(c.InScene());
  c.FillRect(TRectF(0, 0, 1, 1), 0, 0, AllCorners, 1);
  c.EndScene();
  c.EndScene();  // unbalanced: ignored
  EXPECT_FALSE(c.InScene());
  // One change in all: neither the nested EndScene nor the unbalanced one adds a report.
  EXPECT_EQ(changes, 1);
  EXPECT_COLOUR_EQ(PixelAt(b, 0, 0), kRed);
  EXPECT_COLOUR_EQ(PixelAt(b, 2, 2), kNone);
  // A default-constructed bitmap cannot begin a scene.
  EXPECT_FALSE(TBitmap().Canvas()->BeginScene());
}

TEST_F(CanvasTest, FillTextPaintsInTheFillColourInsideTheRectangle) {
  FCanvas.Font.SetSize(16);
  FCanvas.FillText(TRectF(0, 0, 20, 20), u"W", {}, 1);
  // Ended here because the loop reads with PixelAt directly and not through At.
  FCanvas.EndScene();
  int painted = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (AlphaOf(PixelAt(FBitmap, x, y)) > 128) {
        ++painted;
        EXPECT_EQ(PixelAt(FBitmap, x, y) & 0xFFFFFF, 0xFF0000u);
      }
  EXPECT_GT(painted, 10);
  // Measuring text still works after the scene has ended.
  EXPECT_GT(FCanvas.TextWidth(u"WW"), FCanvas.TextWidth(u"W"));
  EXPECT_GT(FCanvas.TextHeight(u"W"), 0);
}

}  // namespace
}  // namespace fmx
