/*
 * Checks the general back-end context by calling it directly. Most tests use the fixture: SetUp
 * opens a scene on a 40 x 40 white bitmap, the test makes one context call with the fixture's fill
 * or stroke, and Pixel reads the result back. The context is created for a drawing object that
 * wraps the fixture's canvas, so that canvas is the one it reports and paints on. Two tests
 * without the fixture create a context with no drawing object. One checks that its settings still
 * hold; the other checks that font sizes are taken or refused as a framework font would take or
 * refuse them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.General.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/ui/TextLayout.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using fmx::uitest::ColourDistance;

using testsupport::kBlack, testsupport::kBlue, testsupport::kRed, testsupport::kWhite;
// How far a channel of a pixel may stray from the colour painted there.
constexpr int kChannelTolerance = 8;

// A 40 x 40 white bitmap with an open scene, drawn through the general back end.
class GeneralContext : public ::testing::Test {
 protected:
  // The scene is opened before any test body draws. Fill and Stroke are separate objects that are
  // handed to each drawing call.
  void SetUp() override {
    Bitmap.Clear(kWhite);
    Context->BeginScene();
    Fill->SetColor(kRed);
    Stroke->SetColor(kBlack);
    Stroke->SetWidth(2);
  }

  // Ends the scene so that what was drawn can be read from the bitmap, then begins a new scene so
  // the test can keep drawing. A test that reads many pixels therefore closes and reopens the
  // scene once per read.
  TAlphaColor Pixel(int X, int Y) {
    Context->EndScene();
    const TAlphaColor c = fmx::uitest::PixelAt(Bitmap, X, Y);
    Context->BeginScene();
    return c;
  }

  // Members are built in declaration order, and each one needs the one before it: the canvas wraps
  // Bitmap, Graphics takes the canvas's address, and Context is created for Graphics. They are
  // destroyed in reverse, so Context goes before Graphics.
  fmx::TBitmap Bitmap{40, 40};
  fmx::TCanvas Canvas{Bitmap};
  // The drawing object makes a general back end of its own too.
  TVKOZRLGeneralContextClassScope GeneralClass{TVKOZRLGraphicsContextGeneral::Class()};
  std::unique_ptr<TVKOZRLGraphics> Graphics{rtl::New<TVKOZRLGraphics>(&Canvas, false)};
  std::unique_ptr<TVKOZRLGraphicsContext> Context{
      TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextGeneral::Class()).Create(Graphics.get())};
  std::unique_ptr<TVKOZRLGraphicsFill> Fill{rtl::New<TVKOZRLGraphicsFill>()};
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke{rtl::New<TVKOZRLGraphicsStroke>()};
};

// Created with no drawing object, the context has no native canvas. A set fill colour still reads
// back, and a fill with a null fill object, a save and a restore all run without throwing. The
// matrix stays the identity.
TEST(GeneralContextWithoutCanvas, KeepsItsSettingsAndDrawsNothing) {
  std::unique_ptr<TVKOZRLGraphicsContext> context(
      TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextGeneral::Class()).Create(nullptr));
  EXPECT_EQ(context->GetNativeCanvas(), nullptr);
  context->BeginScene();
  context->SetFillColor(kBlue);
  EXPECT_COLOUR_EQ(context->GetFillColor(), kBlue);
  context->FillRect(nullptr, TRectF(0, 0, 5, 5), gcrmNone);
  TVKOZRLGraphicsSaveState state;
  context->SaveState(&state);
  context->RestoreState(&state);
  EXPECT_EQ(context->GetMatrix(), MatrixIdentity());
  context->EndScene();
}

struct TFontSizeRow {
  rtl::Integer Size;
  bool Refused;
};

void PrintTo(const TFontSizeRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Size, ARow.Refused); }

class ShapeFontSize : public ::testing::TestWithParam<TFontSizeRow> {};

// SetFontSize follows the framework font's rule: a refused size raises and leaves the font.
TEST_P(ShapeFontSize, IsTakenOrRefusedLikeTheFontsSize) {
  std::unique_ptr<TVKOZRLGraphicsContext> context(
      TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextGeneral::Class()).Create(nullptr));
  // Size 14 is set first, so a refused size has a known value to leave in place.
  context->SetFontSize(14);
  const TFontSizeRow& row = GetParam();
  if (row.Refused)
    EXPECT_THROW(context->SetFontSize(row.Size), rtl::EArgumentOutOfRangeException);
  else
    context->SetFontSize(row.Size);
  // The size actually in use is judged by text width: the context's measure of "W" must equal the
  // framework's width for a font of the expected size, which is 14 when the size was refused.
  fmx::TFont expected;
  expected.SetSize(row.Refused ? 14 : rtl::Single(row.Size));
  EXPECT_EQ(context->CalculateText(u"W", TRectF(0, 0, 10, 10), false).Width(), fmx::TextWidth(expected, u"W"));
}

// The limit lies between 65535, which is taken, and 65536, which is refused. Zero and negative
// sizes are refused too.
INSTANTIATE_TEST_SUITE_P(Sizes, ShapeFontSize,
                         ::testing::Values(TFontSizeRow{20, false}, TFontSizeRow{65535, false},
                                           TFontSizeRow{65536, true}, TFontSizeRow{1000000000, true},
                                           TFontSizeRow{0, true}, TFontSizeRow{-3, true}));

TEST_F(GeneralContext, NativeCanvasIsTheOwnersCanvas) { EXPECT_EQ(Context->GetNativeCanvas(), &Canvas); }

TEST_F(GeneralContext, FillRectPaintsInsideOnly) {
  Context->FillRect(Fill.get(), TRectF(10, 10, 30, 30), gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(20, 20), kRed, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(5, 5), kWhite, kChannelTolerance);
}

// Only the top side is stroked: row 10 turns black, while the left edge at x 10 and the bottom
// edge at y 29 stay white.
TEST_F(GeneralContext, DrawRectStrokesOnlyTheGivenSides) {
  Context->DrawRect(Stroke.get(), TRectF(10, 10, 30, 30), TVKOZRLGraphicsSides{gsTop}, gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(20, 10), kBlack, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(10, 20), kWhite, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(20, 29), kWhite, kChannelTolerance);
}

// A radius of 8 on the top-left corner leaves pixel (10, 10) white, while the unrounded top-right
// and bottom-left corners are filled red.
TEST_F(GeneralContext, FillRoundRectRoundsOnlyTheGivenCorners) {
  Context->FillRoundRect(Fill.get(), TRectF(10, 10, 30, 30), 8, TVKOZRLGraphicsCorners{gcTopLeft}, gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(10, 10), kWhite, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(29, 10), kRed, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(10, 29), kRed, kChannelTolerance);
}

TEST_F(GeneralContext, DashedStrokeLeavesGaps) {
  // Dash 3 widths, gap 1 width: on 0..6, off 6..8.
  Stroke->SetKind(gskDash);
  // At width 2 the dash is 6 on and 2 off, so x 3 lies in the first dash, x 7 in the first gap and
  // x 11 in the second dash, which runs from 8 to 14.
  Context->DrawLine(Stroke.get(), TPointF(0, 20), TPointF(40, 20), gcpmNone, gcpmNone);
  EXPECT_COLOUR_NEAR(Pixel(3, 20), kBlack, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(7, 20), kWhite, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(11, 20), kBlack, kChannelTolerance);
}

// The ends are checked against the two colours with a looser tolerance of 16 per channel. Two
// pixels of one column at different rows must match within 2, which shows that the colour changes
// only along x.
TEST_F(GeneralContext, HorizontalGradientRunsFromColorToColorTo) {
  Fill->SetKind(gfkGradient);
  Fill->SetColorTo(kBlue);
  Context->FillRect(Fill.get(), TRectF(0, 0, 40, 40), gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(0, 20), kRed, 16);
  EXPECT_COLOUR_NEAR(Pixel(39, 20), kBlue, 16);
  EXPECT_COLOUR_NEAR(Pixel(20, 5), Pixel(20, 35), 2);
}

// The clip set after SaveState limits the first fill to x below 20. After RestoreState a second,
// full fill reaches x 30, which shows the clip was lifted.
TEST_F(GeneralContext, ClipLastsUntilRestoreState) {
  TVKOZRLGraphicsSaveState state;
  Context->SaveState(&state);
  Context->ClipRect(TRectF(0, 0, 20, 40));
  Context->FillRect(Fill.get(), TRectF(0, 0, 40, 40), gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(10, 20), kRed, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(30, 20), kWhite, kChannelTolerance);
  Context->RestoreState(&state);
  Fill->SetColor(kBlue);
  Context->FillRect(Fill.get(), TRectF(0, 0, 40, 40), gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(30, 20), kBlue, kChannelTolerance);
}

// The translation moves the rectangle 0..10 to 20..30, so (25, 5) is red and the untranslated spot
// (5, 5) stays white.
TEST_F(GeneralContext, MatrixMovesTheDrawing) {
  Context->SetMatrix(MatrixCreateTranslation(20, 0));
  EXPECT_EQ(Context->GetMatrix(), MatrixCreateTranslation(20, 0));
  Context->FillRect(Fill.get(), TRectF(0, 0, 10, 10), gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(25, 5), kRed, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(5, 5), kWhite, kChannelTolerance);
}

// The path is the same both times. As a polyline it leaves (20, 20) white. As a polygon it is
// closed from (35, 35) back to (5, 5), and that diagonal runs through (20, 20), which turns black.
TEST_F(GeneralContext, PolylineModeLeavesFiguresOpen) {
  TVKOZRLGraphicsPath path;
  path.MoveTo({5, 5});
  path.LineTo({35, 5});
  path.LineTo({35, 35});
  Context->DrawPath(Stroke.get(), &path, pdmPolyline);
  EXPECT_COLOUR_NEAR(Pixel(20, 20), kWhite, kChannelTolerance);
  Context->DrawPath(Stroke.get(), &path, pdmPolygon);
  EXPECT_COLOUR_NEAR(Pixel(20, 20), kBlack, kChannelTolerance);
}

TEST_F(GeneralContext, TextIsDrawnInTheFillColour) {
  std::unique_ptr<TVKOZRLGraphicsFont> font(rtl::New<TVKOZRLGraphicsFont>());
  font->SetSize(30);
  font->SetStyle(fmx::TFontStyles{fmx::fsBold});
  Context->SetFont(font.get());
  Context->SetFillColor(kBlue);
  Context->DrawText(u"\u2588", TRectF(0, 0, 40, 40), false, gtaCenter, gtaCenter, gttNone, 0);
  // Each pixel must be near blue or carry a blue channel of at least 0xF0, so only blue blended
  // with white is accepted. A glyph drawn in black or red, whose blue channel is low, would be
  // counted in other.
  int blue = 0, other = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const TAlphaColor c = Pixel(x, y);
      if (ColourDistance(c, kBlue) <= 8)
        ++blue;
      else if (c != kWhite && (c & 0xFF) < 0xF0)
        ++other;  // only blue mixed with white is allowed
    }
  EXPECT_GT(blue, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(GeneralContext, FocusRectangleIsDottedInTheGivenColour) {
  // The top edge lies on pixel row 10; dots one unit long start at x = 10.
  Stroke->SetWidth(1);
  // The top edge spans 10..11 at width 1 and so covers row 10 exactly. The dots alternate from x
  // 10, which makes even columns blue and odd columns white.
  Context->DrawFocusRectangle(Stroke.get(), TRectF(10, 10.5f, 30, 30.5f), kBlue, gcrmNone);
  EXPECT_COLOUR_NEAR(Pixel(14, 10), kBlue, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(15, 10), kWhite, kChannelTolerance);
  EXPECT_COLOUR_NEAR(Pixel(16, 10), kBlue, kChannelTolerance);
}

}  // namespace
}  // namespace vkozrl
