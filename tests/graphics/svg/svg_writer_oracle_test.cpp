// The SVG writer judged by outside tools: every document it writes passes xmllint, and
// rsvg-convert's rendering of it matches the general back end's (cairo) rendering of the
// same drawing calls (ImageMagick compare, 10% fuzz).
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "graphics/svg/SvgEngineSuite.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// Width and height for both renderings, for the SVG canvas and for the compared PNG.
constexpr int kPictureSize = 100;
// Used by the row that expects non-finite shapes to be left out.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using TDrawing = std::function<void(TVKOZRLGraphics&)>;

// Draw is called twice, once on the SVG writer and once on the general back end. It must therefore
// depend only on G, so that both outputs come from the same calls.
struct TWriterRow {
  const char* Name;
  TDrawing Draw;
  // False where the writer leaves out on purpose what cairo paints (text is laid out by
  // another engine): only xmllint judges.
  bool CompareRendering = true;
};

void PrintTo(const TWriterRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// A colour of 0 switches that paint off instead of painting transparent. WhitePage passes stroke
// 0, so its page rectangle has a fill and no outline.
void SetPaint(TVKOZRLGraphics& G, TAlphaColor AFill, TAlphaColor AStroke, rtl::Single AWidth) {
  G.Fill()->SetKind(AFill ? gfkSolid : gfkNone);
  G.Fill()->SetColor(AFill);
  G.Stroke()->SetKind(AStroke ? gskSolid : gskNone);
  G.Stroke()->SetColor(AStroke);
  G.Stroke()->SetWidth(AWidth);
}

// The page the rows draw on, the same calls for both renderings.
void WhitePage(TVKOZRLGraphics& G) {
  // The white page is drawn as a shape in both renderings, and the bitmap is also cleared to
  // white. The second call then sets the fill, the stroke and the width of 3 that every row draws
  // with.
  SetPaint(G, 0xFFFFFFFF, 0, 0);
  G.DrawRectangle(TRectF(0, 0, kPictureSize, kPictureSize), gcrmNone);
  SetPaint(G, 0xFFD00000, 0xFF000080, 3);
}

void DrawFixture(TVKOZRLGraphics& G, const char* AName) {
  // The created import object is owned by the unique_ptr and freed when the function returns.
  std::unique_ptr<TVKOZRLSVGImport> svg(GetSVGImportClass().Create());
  // Reads a sample SVG from the source tree. The writer thus also gets the calls that an imported
  // document makes.
  svg->LoadFromFile(
      rtl::Utf8ToString(std::string(VKOZRL_SOURCE_DIR) + "/tests/graphics/svg/samples/" + AName + ".svg"));
  svg->Draw(&G, TRectF(0, 0, kPictureSize, kPictureSize), false, false);
}

// Each row draws over WhitePage's paint. A row that changes the fill or stroke kind does so only
// for its own drawing.
const TWriterRow kRows[] = {
    {"Rectangle", [](auto& G) { G.DrawRectangle(TRectF(10, 10, 90, 60), gcrmNone); }},
    {"StrokeOnlyRectangle",
     [](auto& G) {
       G.Fill()->SetKind(gfkNone);
       G.DrawRectangle(TRectF(10, 10, 90, 60), gcrmNone);
     }},
    {"Ellipse", [](auto& G) { G.DrawEllipse(TRectF(10, 20, 90, 80), gcrmNone); }},
    {"Line", [](auto& G) { G.DrawLine(TPointF(10, 10), TPointF(90, 70), gcpmNone, gcpmNone); }},
    {"Polygon",
     [](auto& G) {
       G.DrawPolygon({{10, 90}, {90, 90}, {50, 10}});
     }},
    {"FilledPolyline",
     [](auto& G) {
       G.DrawPolyline({{10, 90}, {30, 20}, {50, 90}, {70, 20}, {90, 90}});
     }},
    {"Arc", [](auto& G) { G.DrawArc(TPointF(50, 50), TPointF(40, 30), 30, 240); }},
    {"FilledArcWithoutStroke",
     [](auto& G) {
       G.Stroke()->SetKind(gskNone);
       G.DrawArc(TPointF(50, 50), TPointF(40, 30), 30, 240);
     }},
    {"RoundRectangleSomeCorners",
     [](auto& G) {
       G.DrawRoundRectangle(TRectF(10, 10, 90, 90), 20, {gcTopLeft, gcBottomRight}, gcrmNone);
     }},
    {"PathModeCurvesAndOpenFigure",
     [](auto& G) {
       TVKOZRLGraphicsPath path;
       path.AddEllipse(TRectF(10, 10, 60, 60));
       path.MoveTo({60, 90});
       path.CurveTo({70, 60}, {90, 100}, {95, 65});
       G.DrawPath(&path, pdmPath);
     }},
    {"PolygonModeTwoFigures",
     [](auto& G) {
       TVKOZRLGraphicsPath path;
       path.AddLine({10, 10}, {90, 10});
       path.LineTo({50, 40});
       path.AddEllipse(TRectF(20, 50, 80, 90));
       G.DrawPath(&path, pdmPolygon);
     }},
    {"FocusRectangle", [](auto& G) { G.DrawFocusRectangle(TRectF(10.5f, 10.5f, 89.5f, 59.5f), 0xFF000000, gcrmNone); }},
    {"NonFiniteShapesAreLeftOut",
     [](auto& G) {
       // The three non-finite shapes must leave nothing in either rendering, so only the last
       // ellipse is compared.
       G.DrawRectangle(TRectF(10, 10, kNaN, 60), gcrmNone);
       G.DrawArc(TPointF(50, 50), TPointF(40, 30), 0, kNaN);
       G.DrawPolygon({{10, 90}, {kNaN, 90}, {50, 10}});
       G.DrawEllipse(TRectF(20, 20, 40, 40), gcrmNone);
     }},
    {"SvgShapesDrawnIntoIt", [](auto& G) { DrawFixture(G, "shapes"); }},
    {"SvgPathsDrawnIntoIt", [](auto& G) { DrawFixture(G, "paths"); }},
    {"TextWithMarkupAndControlCharacters",
     [](auto& G) {
       G.Font()->SetFamily(u"DejaVu Sans");
       G.Font()->SetColor(0xFF000000);
       // Mixes markup characters, control characters and a lone low surrogate, so xmllint checks
       // that the writer's escaping and dropping still give well-formed XML.
       G.DrawText(TRectF(0, 0, kPictureSize, 40), u"a < b & \"c\"\x01\x1B\xDC00", false, gtaCenter, gtaCenter, gttNone,
                  0, -1, -1, true, false, 0, 0);
     },
     false},
};

// The static Draw helper gives both back ends exactly the same sequence: page first, then the row.
class SvgWriterOracle : public SvgEngineSuite, public ::testing::WithParamInterface<TWriterRow> {
 protected:
  // It can be static because GetParam is static in gtest's WithParamInterface.
  static void Draw(TVKOZRLGraphics& G) {
    WhitePage(G);
    GetParam().Draw(G);
  }
};

// Flow: write the SVG and lint it with xmllint. Then, for rows that compare renderings, paint the
// same calls into a bitmap with the general back end, save it as PNG and count the pixels that
// differ from the rsvg-convert rendering of the SVG.
TEST_P(SvgWriterOracle, IsWellFormedAndRendersAsCairoPaints) {
  const testsupport::TempDir dir;
  const std::unique_ptr<TVKOZRLGraphicsSVGEngine> writer(
      rtl::New<TVKOZRLGraphicsSVGEngine>(kPictureSize, kPictureSize));
  writer->BeginScene();
  Draw(*writer);
  writer->EndScene();
  const std::string svg = rtl::StringToUtf8(writer->Build());
  const std::string svgFile = dir.File("written.svg");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint reads it.
  std::ofstream(svgFile) << svg;
  const testsupport::TToolResult lint = testsupport::RunTool("xmllint --noout " + testsupport::Quoted(svgFile));
  // The SVG text is printed on failure, so the faulty markup can be seen.
  EXPECT_EQ(lint.ExitCode, 0) << lint.Output << svg;
  // Rows that opt out stop here, after the well-formedness check.
  if (!GetParam().CompareRendering) return;

  fmx::TBitmap painted(kPictureSize, kPictureSize);
  // Clearing to white matches the white page, so pixels that neither rendering paints agree.
  painted.Clear(0xFFFFFFFF);
  {
    const std::unique_ptr<TVKOZRLGraphics> graphics(
        TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(painted.Canvas(), false));
    // The inner block destroys the graphics object before the bitmap is saved.
    graphics->BeginScene();
    Draw(*graphics);
    graphics->EndScene();
  }
  const std::string png = dir.File("painted.png");
  painted.SaveRasterToFile(rtl::Utf8ToString(png));
  const double differing = testsupport::PixelsDifferingFromSvg(dir, png, svg, kPictureSize, kPictureSize);
  // A negative count fails the test here.
  EXPECT_GE(differing, 0);
  EXPECT_LE(differing, testsupport::kSvgEdgeSlack) << "pixels differing by more than 10% from rsvg-convert\n" << svg;
}

// The name generator uses each row's Name, so the names must be unique and valid test-name
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, SvgWriterOracle, ::testing::ValuesIn(kRows),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace vkozrl
