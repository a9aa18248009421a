// The SVG importer's drawing entry points and renderer, read through the recording back end:
// which fill, stroke, paths, clips, texts and images reach the drawing object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drawing/RecordedGraphics.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

using recorded_graphics::RecordedGraphics;

// Reaches the importer's class functions.
class TTestImport : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TTestImport, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::AngleOfLine;
  using TVKOZRLGraphicsSVGImport::ApplyTintColor;
  using TVKOZRLGraphicsSVGImport::ConvertColorToGray;

 protected:
  // The constructor is protected; Load creates instances through rtl::New.
  TTestImport() = default;
};

// The default view box is 100 x 100, so Render's default rectangle draws it 1:1.
std::unique_ptr<TTestImport> Load(const std::string& ABody, const std::string& AViewBox = "0 0 100 100") {
  std::unique_ptr<TTestImport> svg(rtl::New<TTestImport>());
  svg->LoadFromText(
      rtl::Utf8ToString("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + AViewBox + "\">" + ABody + "</svg>"));
  return svg;
}

// Draws ASvg 1:1 (its view box into the same rectangle) through a recorded drawing object.
class SvgRender : public ::testing::Test {
 protected:
  // Clears the recorded calls first, so First and Count see only this draw. The EXPECT_TRUE
  // requires Draw to report that something was drawn.
  void Render(TVKOZRLGraphicsSVGImport& ASvg, const TRectF& ARect = TRectF(0, 0, 100, 100)) {
    FGraphics.Context().ClearCalls();
    EXPECT_TRUE(ASvg.Draw(&FGraphics.Graphics(), ARect, false, false));
  }
  // Returns the AIndex-th matching call, zero-based and in recording order, or nullptr. AIndex is
  // decremented only when the name matches, thanks to short-circuiting. For example, AIndex 1
  // skips the first match and returns the second.
  const TVKOZRLRecordedCall* First(const std::string& AName, int AIndex = 0) {
    for (const TVKOZRLRecordedCall& call : FGraphics.Context().Calls())
      if (call.Name == AName && AIndex-- == 0) return &call;
    return nullptr;
  }
  // Each matching call adds the bool, as 1, to the total.
  int Count(const std::string& AName) {
    int n = 0;
    for (const TVKOZRLRecordedCall& call : FGraphics.Context().Calls()) n += call.Name == AName;
    return n;
  }

  // Recording back end. Its Context keeps every call the drawing object receives, with its
  // arguments, path, fill and stroke.
  RecordedGraphics FGraphics;
};

// The results fit each channel of the colour being scaled by the tint's channel over 255. For
// example, 0x80 grey under red gives 0x80 * 0xFF / 0xFF = 0x80 in red and 0 elsewhere. The grey
// rows fit weights of 0.1 for blue and 0.3 for red, and white stays white with its alpha kept.
TEST(SvgImporter, ColorSettingFunctions) {
  EXPECT_EQ(TTestImport::ApplyTintColor(0xFF808080, 0xFFFF0000), 0xFF800000u);
  EXPECT_EQ(TTestImport::ApplyTintColor(0x80FFFFFF, 0xFF00FF00), 0x8000FF00u);  // alpha of the colour kept
  EXPECT_EQ(TTestImport::ApplyTintColor(0xFF123456, 0xFF000000), 0xFF000000u);  // black tint: black
  EXPECT_EQ(TTestImport::ConvertColorToGray(0xFF0000FF), 0xFF1A1A1Au);          // 25.5 rounds to the even 26
  EXPECT_EQ(TTestImport::ConvertColorToGray(0xFFFF0000), 0xFF4C4C4Cu);          // 76.5 rounds to the even 76
  EXPECT_EQ(TTestImport::ConvertColorToGray(0x40FFFFFF), 0x40FFFFFFu);
}

// Angles are measured from the first point to the second. With y pointing down, (0, 100) is 90.
// (0, -5) gives -90, which is returned as 270, and coincident points give 0.
TEST(SvgImporter, AngleOfLineIsDegreesWithYDown) {
  EXPECT_DOUBLE_EQ(TTestImport::AngleOfLine(TPointF(0, 0), TPointF(0, 100)), 90);
  EXPECT_DOUBLE_EQ(TTestImport::AngleOfLine(TPointF(100, 0), TPointF(0, 0)), 180);
  EXPECT_DOUBLE_EQ(TTestImport::AngleOfLine(TPointF(0, 0), TPointF(0, -5)), 270);  // negative turned positive
  EXPECT_DOUBLE_EQ(TTestImport::AngleOfLine(TPointF(3, 3), TPointF(3, 3)), 0);
}

// Draw returns false and records no path in three cases: no elements, a zero-width view box, and a
// target rectangle of zero width (5 to 5). An empty document also yields no bitmap at all.
TEST_F(SvgRender, NothingIsDrawnWithoutElementsOrViewBox) {
  const auto empty = Load("");
  EXPECT_FALSE(empty->Draw(&FGraphics.Graphics(), TRectF(0, 0, 10, 10), false, false));
  EXPECT_EQ(empty->GenerateBitmap(-1, -1), nullptr);
  const auto flat = Load("<rect width=\"10\" height=\"10\"/>", "0 0 0 10");
  EXPECT_FALSE(flat->Draw(&FGraphics.Graphics(), TRectF(0, 0, 10, 10), false, false));
  const auto shape = Load("<rect width=\"10\" height=\"10\"/>");
  EXPECT_FALSE(shape->Draw(&FGraphics.Graphics(), TRectF(5, 5, 5, 50), false, false));  // zero scale
  EXPECT_EQ(Count("DrawPath"), 0);
}

TEST_F(SvgRender, ViewBoxIsStretchedOntoTheRectangle) {
  // sx = 2, sy = 1: (0, 0) lands on (10, 20) and (100, 50) on (210, 70).
  const auto svg = Load("<rect width=\"100\" height=\"50\" fill=\"red\"/>", "0 0 100 50");
  Render(*svg, TRectF(10, 20, 210, 70));
  ASSERT_NE(First("FillPath"), nullptr);
  // The filled path's bounds equal the target rectangle, so the fit is applied to the path
  // coordinates themselves.
  EXPECT_EQ(First("FillPath")->Path->GetBounds(), TRectF(10, 20, 210, 70));
  // A view box with an origin lands the origin on the rectangle's corner.
  const auto moved = Load("<rect x=\"10\" y=\"10\" width=\"24\" height=\"24\"/>", "10 10 24 24");
  // Scale 2: the rect's 10 to 34 maps onto 0 to 48.
  Render(*moved, TRectF(0, 0, 48, 48));
  EXPECT_EQ(First("FillPath")->Path->GetBounds(), TRectF(0, 0, 48, 48));
}

// A 90° turn about the centre (50, 50) maps (x, y) to (100 - y, x). So the 50 x 10 rect at the
// origin becomes x 90 to 100, y 0 to 50.
TEST_F(SvgRender, RotationTurnsAboutTheViewBoxCentre) {
  const auto svg = Load("<rect width=\"50\" height=\"10\"/>");
  svg->SetRotationAngle(90);
  Render(*svg);
  const TRectF b = First("FillPath")->Path->GetBounds();
  EXPECT_NEAR(b.Left, 90, 1e-3);
  EXPECT_NEAR(b.Top, 0, 1e-3);
  EXPECT_NEAR(b.Right, 100, 1e-3);
  EXPECT_NEAR(b.Bottom, 50, 1e-3);
}

// A fill case. A Tint or CustomFill of 0 leaves that setting off.
struct TFillRow {
  const char* Name;
  const char* Body;  // the first filled shape is the one checked
  bool GrayScale;
  TAlphaColor Tint, CustomFill;
  TAlphaColor Expected;  // 0: not filled
};
// Prints the row's name in gtest's parameter output.
void PrintTo(const TFillRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgFill : public SvgRender, public ::testing::WithParamInterface<TFillRow> {};

// All three settings are applied on every row, including rows that switch them off with false or
// 0. Filled rows must use a solid fill of the expected colour.
TEST_P(SvgFill, ComesFromTheNearestGivenValueAndTheSettings) {
  const TFillRow& row = GetParam();
  const auto svg = Load(row.Body);
  svg->SetGrayScale(row.GrayScale);
  svg->SetTintColor(row.Tint);
  svg->SetCustomFillColor(row.CustomFill);
  Render(*svg);
  const TVKOZRLRecordedCall* fill = First("FillPath");
  if (row.Expected == 0) {
    EXPECT_EQ(fill, nullptr);
  } else {
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Fill->Kind(), gfkSolid);
    EXPECT_EQ(fill->Fill->Color(), row.Expected);
  }
}

// Shared by the rows whose rect gives no fill of its own.
const char kRectElement[] = "<rect width=\"10\" height=\"10\"/>";

// The rows fix the order of precedence. Grey scale beats tint, tint beats the custom fill, and an
// element's own fill beats its group's. Tinting white gives the tint itself, and grey scale with
// no fill gives mid grey.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgFill,
    ::testing::Values(
        TFillRow{"OwnFillInsideAGroup", "<g fill=\"blue\"><rect width=\"10\" height=\"10\" fill=\"red\"/></g>", false,
                 0, 0, 0xFFFF0000},
        TFillRow{"InheritedFromTheGroup", "<g fill=\"blue\"><rect width=\"10\" height=\"10\"/></g>", false, 0, 0,
                 0xFF0000FF},
        TFillRow{"NoneAnywhereIsBlack", kRectElement, false, 0, 0, 0xFF000000},
        TFillRow{"GroupNoneHidesTheFill", "<g fill=\"none\"><rect width=\"10\" height=\"10\"/></g>", false, 0, 0, 0},
        // 0.3 x 255 = 76.5 rounds to the even 76.
        TFillRow{"GrayScaleRed", "<rect width=\"10\" height=\"10\" fill=\"#f00\"/>", true, 0, 0, 0xFF4C4C4C},
        TFillRow{"GrayScaleWithoutFill", kRectElement, true, 0, 0, 0xFF808080},
        TFillRow{"TintOnWhite", "<rect width=\"10\" height=\"10\" fill=\"#fff\"/>", false, 0xFFFF0000, 0, 0xFFFF0000},
        TFillRow{"TintWithoutFill", kRectElement, false, 0xFFFF0000, 0, 0xFFFF0000},
        TFillRow{"TintWinsOverCustom", "<rect width=\"10\" height=\"10\" fill=\"#fff\"/>", false, 0xFF00FF00,
                 0xFF0000FF, 0xFF00FF00},
        TFillRow{"CustomReplacesTheColour", "<rect width=\"10\" height=\"10\" fill=\"#fff\"/>", false, 0, 0xFF0000FF,
                 0xFF0000FF},
        TFillRow{"GrayWinsOverTintAndCustom", "<rect width=\"10\" height=\"10\" fill=\"#f00\"/>", true, 0xFF00FF00,
                 0xFF0000FF, 0xFF4C4C4C},
        // rgba() alpha reaches the colour.
        TFillRow{"RgbaAlpha", "<rect width=\"10\" height=\"10\" fill=\"rgba(255,0,0,0.5)\"/>", false, 0, 0,
                 0x80FF0000}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// CustomOpacity -1 leaves the setting off, so the document's own values decide.
struct TOpacityRow {
  const char* Name;
  const char* Body;
  rtl::Single CustomOpacity;
  rtl::Single FillOpacity, StrokeOpacity;
};
void PrintTo(const TOpacityRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgOpacity : public SvgRender, public ::testing::WithParamInterface<TOpacityRow> {};

// Every row strokes its rect red, so both a FillPath and a DrawPath are recorded. Their opacities
// are checked separately.
TEST_P(SvgOpacity, NearestValueOrTheSetting) {
  const TOpacityRow& row = GetParam();
  const auto svg = Load(row.Body);
  svg->SetCustomOpacity(row.CustomOpacity);
  Render(*svg);
  ASSERT_NE(First("FillPath"), nullptr);
  EXPECT_FLOAT_EQ(First("FillPath")->Fill->Opacity(), row.FillOpacity);
  ASSERT_NE(First("DrawPath"), nullptr);
  EXPECT_FLOAT_EQ(First("DrawPath")->Stroke->Opacity(), row.StrokeOpacity);
}

// In FillOpacity, the fill gets 0.5 x 0.5 = 0.25 while the stroke keeps the plain 0.5. An
// inherited fill-opacity leaves the stroke at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgOpacity,
    ::testing::Values(
        TOpacityRow{"Own", "<rect width=\"9\" height=\"9\" stroke=\"red\" opacity=\"0.2\"/>", -1, 0.2f, 0.2f},
        TOpacityRow{"CustomWins", "<rect width=\"9\" height=\"9\" stroke=\"red\" opacity=\"0.2\"/>", 0.5f, 0.5f, 0.5f},
        // The nearest given value, not a product down the tree.
        TOpacityRow{"Inherited", "<g opacity=\"0.5\"><rect width=\"9\" height=\"9\" stroke=\"red\"/></g>", -1, 0.5f,
                    0.5f},
        // fill-opacity multiplies the fill only.
        TOpacityRow{"FillOpacity",
                    "<rect width=\"9\" height=\"9\" stroke=\"red\" opacity=\"0.5\" fill-opacity=\"0.5\"/>", -1, 0.25f,
                    0.5f},
        TOpacityRow{"FillOpacityInherited",
                    "<g fill-opacity=\"0.4\"><rect width=\"9\" height=\"9\" stroke=\"red\"/></g>", -1, 0.4f, 1}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(SvgRender, StrokeWidthScalesWithTheFitOnly) {
  // sx = 3: width 2 becomes 6, whatever the element's own scale.
  const auto svg = Load(
      "<rect width=\"9\" height=\"9\" stroke=\"red\" stroke-width=\"2\"/>"
      "<rect width=\"9\" height=\"9\" stroke=\"red\" stroke-width=\"2\" transform=\"scale(4)\"/>"
      "<rect width=\"9\" height=\"9\" stroke=\"red\"/>");
  // A 300 x 100 rectangle over the 100 x 100 view box gives sx = 3 and sy = 1.
  Render(*svg, TRectF(0, 0, 300, 100));
  ASSERT_EQ(Count("DrawPath"), 3);
  EXPECT_FLOAT_EQ(First("DrawPath", 0)->Stroke->Width(), 6);
  EXPECT_FLOAT_EQ(First("DrawPath", 1)->Stroke->Width(), 6);
  EXPECT_FLOAT_EQ(First("DrawPath", 2)->Stroke->Width(), 1);  // not given: 1, unscaled
  // The scale(4) rect covers 36 x 36 user units. The fit stretches its x to 108 and keeps its
  // height at 36.
  EXPECT_EQ(First("DrawPath", 1)->Path->GetBounds(), TRectF(0, 0, 108, 36));
}

TEST_F(SvgRender, StrokeOnlyWhereAColourIsGiven) {
  const auto svg = Load("<g stroke=\"#00f\"><rect width=\"9\" height=\"9\"/></g><rect width=\"9\" height=\"9\"/>");
  // Only the rect inside the stroked group gets an outline; the one outside is filled only.
  Render(*svg);
  // The drawing object outlines only a shape whose stroke has a kind and a colour.
  EXPECT_EQ(Count("FillPath"), 2);
  ASSERT_EQ(Count("DrawPath"), 1);
  EXPECT_EQ(First("DrawPath")->Stroke->Kind(), gskSolid);
  EXPECT_EQ(First("DrawPath")->Stroke->Color(), 0xFF0000FFu);
}

// The hidden group is skipped, and the use element adds no copy at x = 70. That leaves one filled
// rect, at x = 50.
TEST_F(SvgRender, DisplayNoneAndUseDrawNothing) {
  const auto svg = Load(
      "<g display=\"none\"><rect width=\"9\" height=\"9\"/></g>"
      "<rect id=\"r\" x=\"50\" width=\"9\" height=\"9\"/><use href=\"#r\" x=\"20\"/>");
  Render(*svg);
  ASSERT_EQ(Count("FillPath"), 1);
  EXPECT_EQ(First("FillPath")->Path->GetBounds().Left, 50);
}

// Each shape's path bounds match its geometry. The circle spans 50 ± 10, the ellipse's ry of 5
// gives y 45 to 55, and both point lists span 0 to 20 by 0 to 10.
TEST_F(SvgRender, EveryShapeTypeBecomesAPath) {
  const auto svg = Load(
      "<g stroke=\"red\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/><line x1=\"1\" y1=\"2\" x2=\"5\" y2=\"8\" "
      "stroke=\"red\"/>"
      "<circle cx=\"50\" cy=\"50\" r=\"10\"/><ellipse cx=\"50\" cy=\"50\" rx=\"10\" ry=\"5\"/>"
      "<polyline points=\"0,0 10,10 20,0\"/><polygon points=\"0,0 10,10 20,0\"/><path d=\"M 5 5 L 15 25\"/></g>");
  Render(*svg);
  ASSERT_EQ(Count("DrawPath"), 7);
  const std::vector<TRectF> bounds{TRectF(1, 2, 4, 6),     TRectF(1, 2, 5, 8),   TRectF(40, 40, 60, 60),
                                   TRectF(40, 45, 60, 55), TRectF(0, 0, 20, 10), TRectF(0, 0, 20, 10),
                                   TRectF(5, 5, 15, 25)};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(First("DrawPath", i)->Path->GetBounds(), bounds[i]) << i;
}

TEST_F(SvgRender, GroupTransformsApplyToTheirChildren) {
  // scale(2) translate(10,0) moves (1, 0) to (22, 0).
  const auto svg =
      Load("<g transform=\"scale(2)\"><rect x=\"1\" width=\"1\" height=\"1\" transform=\"translate(10,0)\"/></g>");
  // The rect's x 1 to 2 becomes 11 to 12 after the translate, then 22 to 24 after the scale. Its
  // height of 1 becomes 0 to 2.
  Render(*svg);
  ASSERT_NE(First("FillPath"), nullptr);
  EXPECT_EQ(First("FillPath")->Path->GetBounds(), TRectF(22, 0, 24, 2));
}

// Angle is checked only for linear rows and Centre only for radial ones.
struct TGradientRow {
  const char* Name;
  const char* Body;
  TVKOZRLGraphicsFillGradientType Type;
  rtl::Single Angle;  // linear
  TPointF Centre;     // radial
};
void PrintTo(const TGradientRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgGradient : public SvgRender, public ::testing::WithParamInterface<TGradientRow> {};

// Every row shares the two stops from STOPS. The first stop is red; the second sits at 1 with
// opacity 0.5.
TEST_P(SvgGradient, TakesItsGeometryAndStops) {
  const TGradientRow& row = GetParam();
  const auto svg = Load(row.Body);
  Render(*svg);
  const TVKOZRLRecordedCall* call = First("FillPath");
  ASSERT_NE(call, nullptr);
  const TVKOZRLGraphicsFill& fill = *call->Fill;
  EXPECT_EQ(fill.Kind(), gfkGradient);
  EXPECT_EQ(fill.GradientMode(), gfgmCollection);
  EXPECT_EQ(fill.GradientType(), row.Type);
  if (row.Type == gfgtLinear) {
    EXPECT_EQ(fill.Orientation(), gfoCustom);
    EXPECT_NEAR(fill.GradientAngle(), row.Angle, 1e-3);
  } else {
    EXPECT_NEAR(fill.GradientCenterPoint().X, row.Centre.X, 1e-3);
    EXPECT_NEAR(fill.GradientCenterPoint().Y, row.Centre.Y, 1e-3);
  }
  ASSERT_EQ(fill.GradientItems().size(), 2u);
  EXPECT_EQ(fill.GradientItems()[0].Color, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(fill.GradientItems()[1].Position, 1);
  EXPECT_FLOAT_EQ(fill.GradientItems()[1].Opacity, 0.5f);
}

// A gradient of many stops reaches the drawing object bounded, for every element it fills.
TEST_F(SvgRender, GradientOfManyStopsIsBoundedForEachElement) {
  // There are four times as many stops as the drawing object's limit, alternating red and blue at
  // evenly spaced offsets. The count is even, so the last stop is blue.
  std::string stops;
  const int kStops = 4 * int(kMaxGradientItems);
  for (int i = 0; i < kStops; ++i)
    stops += "<stop offset=\"" + std::to_string(double(i) / (kStops - 1)) + "\" stop-color=\"" +
             (i % 2 ? "blue" : "red") + "\"/>";
  const auto svg = Load("<linearGradient id=\"g\">" + stops +
                        "</linearGradient><rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>"
                        "<rect x=\"50\" width=\"50\" height=\"50\" fill=\"url(#g)\"/>");
  Render(*svg);
  ASSERT_EQ(Count("FillPath"), 2);
  // Both rects use the same gradient. Each fill is checked on its own, so each must be capped at
  // the limit and still start red and end blue.
  for (int i = 0; i < 2; ++i) {
    const std::vector<TVKOZRLGraphicsFillGradientItem>& items = First("FillPath", i)->Fill->GradientItems();
    EXPECT_LE(items.size(), kMaxGradientItems);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().Color, 0xFFFF0000u);
    EXPECT_EQ(items.back().Color, 0xFF0000FFu);
  }
}

// Spliced into each row's string by literal concatenation, then undefined after the table.
#define STOPS "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\" stop-opacity=\"0.5\"/>"
// Linear rows: (0, 0) to (0, 100) points at 90°, right to left at 180°, and the box diagonal at
// atan(0.5) ≈ 26.565°. A gradient with href takes its coordinates and stops from the template.
// Radial rows: the circle's box is 40 to 60. The centre defaults to (50, 50) and cx = cy = 0 gives
// (40, 40). For the rect's box (x 20 to 60, y 0 to 20), 20 + 0.25 x 40 = 30 and 0.75 x 20 = 15.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgGradient,
    ::testing::Values(
        TGradientRow{
            "LinearDown",
            "<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"100\">" STOPS
            "</linearGradient><rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>",
            gfgtLinear,
            90,
            {}},
        TGradientRow{
            "LinearLeft",
            "<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"100\" y1=\"0\" x2=\"0\" y2=\"0\">" STOPS
            "</linearGradient><rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>",
            gfgtLinear,
            180,
            {}},
        // Fractions of a 100 x 50 box: the diagonal points atan(50 / 100) down.
        TGradientRow{"LinearDiagonalOfTheBox",
                     "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">" STOPS
                     "</linearGradient><rect width=\"100\" height=\"50\" fill=\"url(#g)\"/>",
                     gfgtLinear,
                     26.5650511f,
                     {}},
        TGradientRow{"LinearFromATemplate",
                     "<linearGradient id=\"t\" gradientUnits=\"userSpaceOnUse\" x2=\"0\" y2=\"100\">" STOPS
                     "</linearGradient><linearGradient id=\"g\" href=\"#t\"/>"
                     "<rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>",
                     gfgtLinear,
                     90,
                     {}},
        TGradientRow{"RadialCentredByDefault",
                     "<radialGradient id=\"g\">" STOPS
                     "</radialGradient><circle cx=\"50\" cy=\"50\" r=\"10\" fill=\"url(#g)\"/>",
                     gfgtRadial,
                     0,
                     {50, 50}},
        TGradientRow{"RadialAtTheBoxCorner",
                     "<radialGradient id=\"g\" cx=\"0\" cy=\"0\">" STOPS
                     "</radialGradient><circle cx=\"50\" cy=\"50\" r=\"10\" fill=\"url(#g)\"/>",
                     gfgtRadial,
                     0,
                     {40, 40}},
        TGradientRow{"RadialFractionsOfTheBox",
                     "<radialGradient id=\"g\" cx=\"0.25\" cy=\"75%\">" STOPS
                     "</radialGradient><rect x=\"20\" width=\"40\" height=\"20\" fill=\"url(#g)\"/>",
                     gfgtRadial,
                     0,
                     {30, 15}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });
#undef STOPS

TEST_F(SvgRender, ClipShapeTakesTheClippedElementsMatrix) {
  // Clip paths are linked through class rules of the definitions.
  const auto svg = Load(
      "<defs><style>.clipped{clip-path:url(#c)}</style>"
      "<clipPath id=\"c\"><circle cx=\"20\" cy=\"20\" r=\"10\" transform=\"translate(50,50)\"/></clipPath></defs>"
      "<rect class=\"clipped\" width=\"40\" height=\"40\" transform=\"translate(5,0)\"/>");
  Render(*svg);
  ASSERT_NE(First("ClipPath"), nullptr);
  // The circle's own bounds, 10 to 30, are moved by the clipped rect's translate(5, 0) rather than
  // by its own translate(50, 50), giving 15 to 35 by 10 to 30.
  EXPECT_EQ(First("ClipPath")->Path->GetBounds(), TRectF(15, 10, 35, 30));
}

TEST_F(SvgRender, TextStandsOnItsAnchor) {
  const auto svg = Load("<text x=\"10\" y=\"30\" font-size=\"20\" fill=\"#00f\">Hi</text>");
  // The DrawText arguments start with the text, followed by the rectangle after ';'. Its top is
  // the baseline y of 30 minus the measured height of "Hi", and its left is x = 10.
  Render(*svg);
  const TVKOZRLRecordedCall* text = First("DrawText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Args.substr(0, 3), "Hi;");
  const rtl::Single h = FGraphics.Graphics().CalculateTextHeight(u"Hi");
  std::ostringstream expected;
  expected << 10 << ',' << (30 - h);
  EXPECT_NE(text->Args.find(";" + expected.str() + ","), std::string::npos) << text->Args;
  EXPECT_EQ(FGraphics.Graphics().Font()->Color(), TVKOZRLGraphicsFont::DefaultColor);  // restored after
}

// Text in a size the font refuses draws nothing, as SVG leaves out text of a negative size,
// instead of raising in the middle of a drawing (found by fuzzing the SVG writer).
struct TFontSizeRow {
  // One font-size case and the number of DrawText calls it should produce.
  const char* Name;
  const char* Text;
  int Drawn;  // DrawText calls
};

void PrintTo(const TFontSizeRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgTextSize : public SvgRender, public ::testing::WithParamInterface<TFontSizeRow> {};

// A refused size must neither throw out of Render nor reach DrawText.
TEST_P(SvgTextSize, DrawsOnlyWhatTheFontTakes) {
  const auto svg = Load(GetParam().Text);
  EXPECT_NO_THROW(Render(*svg));
  EXPECT_EQ(Count("DrawText"), GetParam().Drawn);
}

// With a huge size the tspan is dropped along with its text, which gives zero draws. In NextText,
// only the second text element is drawn.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgTextSize,
    ::testing::Values(TFontSizeRow{"Usual", "<text y=\"30\" font-size=\"20\">Hi</text>", 1},
                      // 0 and NaN take the default size.
                      TFontSizeRow{"Zero", "<text y=\"30\" font-size=\"0\">Hi</text>", 1},
                      TFontSizeRow{"Negative", "<text y=\"30\" font-size=\"-5\">Hi</text>", 0},
                      // Above fmx::TFont::MaxSize, in the attribute or in a style; spans go with it.
                      TFontSizeRow{"Huge", "<text y=\"30\" font-size=\"1e9\">Hi<tspan>there</tspan></text>", 0},
                      TFontSizeRow{"HugeInAStyle", "<text y=\"30\" style=\"font-size:1e30px\">Hi</text>", 0},
                      // The text after it draws as usual.
                      TFontSizeRow{"NextText", "<text y=\"30\" font-size=\"-5\">Hi</text><text y=\"60\">there</text>",
                                   1}));

// A 1 x 1 PNG in a 20 x 20 rectangle at (10, 10).
std::string Image(const std::string& APreserveAspectRatio) {
  // The attribute value is pasted in unescaped. The rectangle spans 10 to 30 on both axes.
  return "<image x=\"10\" y=\"10\" width=\"20\" height=\"20\" preserveAspectRatio=\"" + APreserveAspectRatio +
         "\" href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIA"
         "X8jx0gAAAABJRU5ErkJggg==\"/>";
}

TEST_F(SvgRender, ImageKeepsTheOuterTransformation) {
  const auto svg = Load(Image("none"));
  // An outer translation set before Render; Render does not reset it.
  FGraphics.Graphics().SetMatrix(MatrixCreateTranslation(100, 0));
  Render(*svg);
  // The matrix in force at DrawBitmap: the element's own (identity) inside the outer translation.
  std::string matrix;
  // Keeps the arguments of the last SetMatrix recorded before the first DrawBitmap.
  for (const TVKOZRLRecordedCall& call : FGraphics.Context().Calls()) {
    if (call.Name == "SetMatrix") matrix = call.Args;
    if (call.Name == "DrawBitmap") break;
  }
  ASSERT_EQ(Count("DrawBitmap"), 1);
  EXPECT_EQ(matrix, "1,0,0,1,100,0");
  EXPECT_EQ(FGraphics.Graphics().GetMatrix(), MatrixCreateTranslation(100, 0));  // back afterwards
}

TEST_F(SvgRender, ImageStretchesOnlyForPreserveAspectRatioNone) {
  const auto stretched = Load(Image("none"));
  Render(*stretched);
  ASSERT_EQ(Count("DrawBitmap"), 1);
  // Stretching fills the whole 10 to 30 rectangle. The ';' on both sides keeps the match to the
  // whole rectangle argument.
  EXPECT_NE(First("DrawBitmap")->Args.find(";10,10,30,30;"), std::string::npos) << First("DrawBitmap")->Args;
  // Any other value keeps the picture's size and aspect, centred in the rectangle on whole pixels.
  const auto kept = Load(Image("xMidYMid"));
  Render(*kept);
  ASSERT_EQ(Count("DrawBitmap"), 1);
  // The 1 x 1 picture is centred on (20, 20), so it covers 20 to 21.
  EXPECT_NE(First("DrawBitmap")->Args.find(";20,20,21,21;"), std::string::npos) << First("DrawBitmap")->Args;
}

}  // namespace
}  // namespace vkozrl
