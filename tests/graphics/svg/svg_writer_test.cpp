// The SVG writer: the lines each drawing call writes, over the recording back end (text
// measured with its fixed 8 x 16 metrics).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"
#include "rtl/Utf8.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl {
namespace {

// Double NaN for the double-argument overloads. The float overloads take it through float(kNaN).
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every test starts from a red solid fill and a black solid stroke of width 1. Expected lines
// assume this paint unless a row changes it.
class SvgWriter : public ::testing::Test {
 protected:
  SvgWriter() {
    Writer().Fill()->SetKind(gfkSolid);
    Writer().Fill()->SetColor(0xFFFF0000);
    Writer().Stroke()->SetKind(gskSolid);
    Writer().Stroke()->SetColor(0xFF000000);
    Writer().Stroke()->SetWidth(1);
  }

  TVKOZRLGraphicsSVGEngine& Writer() { return *FWriter; }
  // Build returns everything written so far without clearing it, so a second call repeats the
  // earlier text.
  std::string Text() { return rtl::StringToUtf8(FWriter->Build()); }

 private:
  // Declared before FWriter, so the recording context class is in force when the writer is
  // constructed. It is destroyed only after the writer, because members are destroyed in reverse
  // order.
  TVKOZRLGeneralContextClassScope FRecording{RecordingContextClass()};
  // The size 200 x 100 becomes the viewBox "0 0 200 100" in the opening line.
  std::unique_ptr<TVKOZRLGraphicsSVGEngine> FWriter{rtl::New<TVKOZRLGraphicsSVGEngine>(200.f, 100.f)};
};

// Two scenes in a row produce the opening and closing lines twice. Build does not reset its output
// between calls.
TEST_F(SvgWriter, EachSceneIsTheOpeningAndClosingLineAndBuildNeverClears) {
  const std::string scene = "<svg viewBox='0 0 200 100' xmlns='http://www.w3.org/2000/svg'>\n</svg>\n";
  Writer().BeginScene();
  Writer().EndScene();
  EXPECT_EQ(Text(), scene);
  Writer().BeginScene();
  Writer().EndScene();
  EXPECT_EQ(Text(), scene + scene);
}

// --- One drawing call, one expected text

struct TWriteCase {
  // Row name, shown by PrintTo and the name generator.
  const char* Name;
  // Drawing calls made on the fixture's writer, with the fixture's default paint.
  std::function<void(TVKOZRLGraphicsSVGEngine&)> Draw;
  const char* Expected;  // the lines written, each with its line feed
};

void PrintTo(const TWriteCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgWriterCases : public SvgWriter, public ::testing::WithParamInterface<TWriteCase> {};

// No BeginScene is called here, so the expected text holds only the element lines that the drawing
// calls write.
TEST_P(SvgWriterCases, WritesTheExpectedLines) {
  GetParam().Draw(Writer());
  EXPECT_EQ(Text(), GetParam().Expected);
}

// Rectangle: (10,10)-(110,60) becomes width 100 and height 50. Line: 12.3f widened to double
// prints as 12.3000001907349 with 15 significant digits. Arc: the quarter circle of radius 5 uses
// the cubic control offset 5 x 0.5522847..., so 10 + 2.7614... = 12.7614240646362.
const TWriteCase kWriteCases[] = {
    {"Rectangle", [](auto& W) { W.DrawRectangle(10.0, 10.0, 110.0, 60.0, gcrmNone); },
     "<rect x=\"10\" y=\"10\" width=\"100\" height=\"50\" fill=\"#FF0000\" stroke=\"#000000\" "
     "stroke-width=\"1\"/>\n"},
    // Without a fill attribute SVG would fill black.
    {"RectangleWithoutFill",
     [](auto& W) {
       // With the fill off, the writer writes fill="none" rather than leaving the attribute out.
       W.Fill()->SetKind(gfkNone);
       W.DrawRectangle(10.0, 10.0, 110.0, 60.0, gcrmNone);
     },
     "<rect x=\"10\" y=\"10\" width=\"100\" height=\"50\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"NeitherFillNorStroke",
     [](auto& W) {
       W.Fill()->SetKind(gfkNone);
       W.Stroke()->SetKind(gskNone);
       W.DrawRectangle(10.0, 10.0, 110.0, 60.0, gcrmNone);
       W.DrawEllipse(10.0, 10.0, 110.0, 60.0, gcrmNone);
       W.DrawPolygon({{1, 1}, {5, 1}, {3, 4}});
     },
     ""},
    {"ReversedRectangleIsNormalised", [](auto& W) { W.DrawRectangle(TRectF(110, 60, 10, 10), AllSides, gcrmNone); },
     "<rect x=\"10\" y=\"10\" width=\"100\" height=\"50\" fill=\"#FF0000\" stroke=\"#000000\" "
     "stroke-width=\"1\"/>\n"},
    {"Ellipse", [](auto& W) { W.DrawEllipse(TRect(0, 0, 30, 20), gcrmNone); },
     "<ellipse cx=\"15\" cy=\"10\" rx=\"15\" ry=\"10\" fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"Line", [](auto& W) { W.DrawLine(TPointF(1, 2), TPointF(12.3f, 4), gcpmNone, gcpmNone); },
     "<line x1=\"1\" y1=\"2\" x2=\"12.3000001907349\" y2=\"4\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"PolygonIsClosed",
     [](auto& W) {
       // A polygon gets a closing Z; the polyline rows below do not.
       W.DrawPolygon({{1, 1}, {5, 1}, {3, 4}});
     },
     "<path d=\"M 1 1 L 5 1 L 3 4 Z \" fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"PolylineOfWidthZeroIsFilledOnly",
     [](auto& W) {
       // A stroke of width 0 writes no stroke attributes at all, so the path is filled only.
       W.Stroke()->SetWidth(0);
       W.DrawPolyline({{1, 1}, {5, 1}, {3, 4}});
     },
     "<path d=\"M 1 1 L 5 1 L 3 4 \" fill=\"#FF0000\"/>\n"},
    {"PolylineOfWidthTwo",
     [](auto& W) {
       W.Fill()->SetKind(gfkNone);
       W.Stroke()->SetWidth(2);
       W.DrawPolyline({{1, 1}, {5, 1}});
     },
     "<path d=\"M 1 1 L 5 1 \" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n"},
    {"EmptyPolygon", [](auto& W) { W.DrawPolygon({}); }, ""},
    {"PathModeKeepsCurvesAndCloses",
     [](auto& W) {
       // In path mode the curve stays a C segment. ClosePath becomes Z, and the second figure
       // stays open.
       TVKOZRLGraphicsPath path;
       path.MoveTo({0, 0});
       path.CurveTo({1, 0}, {2, 1}, {2, 2});
       path.ClosePath();
       path.MoveTo({5, 5});
       path.LineTo({6, 5});
       W.DrawPath(&path, pdmPath);
     },
     "<path d=\"M 0 0 C 1 0 2 1 2 2 Z M 5 5 L 6 5 \" fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"PolygonModeClosesEveryFigure",
     [](auto& W) {
       // Each AddLine starts a new figure, and polygon mode closes every figure with Z.
       TVKOZRLGraphicsPath path;
       path.AddLine({0, 0}, {4, 0});
       path.AddLine({0, 2}, {4, 2});
       W.DrawPath(&path, pdmPolygon);
     },
     "<path d=\"M 0 0 L 4 0 Z M 0 2 L 4 2 Z \" fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"1\"/>\n"},
    {"NilPath", [](auto& W) { W.DrawPath(nullptr, pdmPath); }, ""},
    {"FilledArcWithoutStrokeIsThePie",
     [](auto& W) {
       // With the stroke off, the arc is filled as a pie: it starts at the centre, runs along the
       // arc and closes.
       W.Stroke()->SetKind(gskNone);
       W.DrawArc(TPointF(10, 10), TPointF(5, 5), 0, 90);
     },
     "<path d=\"M 10 10 L 15 10 C 15 12.7614240646362 12.7614240646362 15 10 15 Z \" fill=\"#FF0000\"/>\n"},
    {"StrokedArcIsOpen",
     [](auto& W) {
       // Stroked without fill, the arc is only the open curve, with no centre point and no Z.
       W.Fill()->SetKind(gfkNone);
       W.DrawArc(TPointF(10, 10), TPointF(5, 5), 0, 90);
     },
     "<path d=\"M 15 10 C 15 12.7614240646362 12.7614240646362 15 10 15 \" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"1\"/>\n"},
    {"RoundRectangleCorners",
     [](auto& W) {
       W.Stroke()->SetKind(gskNone);
       // With radius 0, the round rectangle is written as a path of straight sides only.
       W.DrawRoundRectangle(TRectF(0, 0, 10, 10), 0, AllCorners, gcrmNone);
     },
     "<path d=\"M 10 0 L 10 10 L 0 10 L 0 0 L 10 0 Z \" fill=\"#FF0000\"/>\n"},
    {"FocusRectangleIsDotted",
     [](auto& W) {
       // The dotted stroke uses width 1 even though the stroke width was set to 0.
       W.Stroke()->SetWidth(0);
       W.DrawFocusRectangle(TRectF(0, 0, 4, 2), 0xFF0000FF, gcrmNone);
     },
     "<path d=\"M 4 0 L 4 2 L 0 2 L 0 0 L 4 0 Z \" fill=\"none\" stroke=\"#0000FF\" stroke-width=\"1\" "
     "stroke-dasharray=\"1 1\"/>\n"},
    {"BitmapWritesNothing",
     [](auto& W) {
       fmx::TBitmap bitmap(4, 4);
       W.DrawBitmap(TRectF(0, 0, 4, 4), &bitmap, false, true, false, false);
     },
     ""},
    {"NonFiniteShapesAreLeftOut",
     [](auto& W) {
       W.DrawRectangle(kNaN, 0.0, 10.0, 10.0, gcrmNone);
       W.DrawEllipse(0.0, 0.0, std::numeric_limits<double>::infinity(), 10.0, gcrmNone);
       W.DrawPolygon({{0, 0}, {float(kNaN), 1}, {2, 2}});
       // A line with a non-finite end is left out like the other shapes.
       W.DrawLine(TPointF(0, 0), TPointF(1, float(kNaN)), gcpmNone, gcpmNone);
       W.DrawArc(TPointF(10, 10), TPointF(5, 5), 0, float(kNaN));
       W.DrawRoundRectangle(TRectF(0, 0, 10, 10), float(kNaN), AllCorners, gcrmNone);
     },
     ""},
    {"NonFiniteStrokeWidthIsNoStroke",
     [](auto& W) {
       // A NaN width drops the stroke attributes, as a width of 0 does.
       W.Stroke()->SetWidth(float(kNaN));
       W.DrawRectangle(1.0, 1.0, 2.0, 2.0, gcrmNone);
     },
     "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" fill=\"#FF0000\"/>\n"},
    {"TextTrailing",
     [](auto& W) {
       // Trailing alignment in a 100-wide box: "Hi" is 2 x 8 = 16 wide, so x = 100 - 16 - 2 = 82.
       W.DrawText(TRectF(0, 0, 100, 20), u"Hi", false, gtaTrailing, gtaLeading, gttNone, 0, -1, -1, false, false, 0, 0);
     },
     // 2 x 8 wide, plus 2.
     "<text alignment-baseline=\"hanging\" x=\"82\" y=\"0\" font-family=\"Segoe UI\" font-size=\"12\" "
     "fill=\"#000000\">Hi</text>\n"},
    {"TextEscapesMarkupAndDropsControls",
     [](auto& W) {
       // The family's & and quotes become entities in the attribute. In the text, \x01 and the
       // lone high surrogate \xD800 are dropped and < is escaped.
       W.Font()->SetFamily(u"A&\"B\"");
       W.DrawText(TRectF(0, 0, 100, 20),
                  u"a<b\x01\xD800"
                  u"c",
                  false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, false, 0, 0);
     },
     "<text alignment-baseline=\"hanging\" x=\"0\" y=\"0\" font-family=\"A&amp;&quot;B&quot;\" font-size=\"12\" "
     "fill=\"#000000\">a&lt;bc</text>\n"},
    {"HTMLIsNotWritten",
     [](auto& W) {
       W.DrawText(TRectF(0, 0, 100, 20), u"<b>x</b>", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, false, 0,
                  0);
     },
     ""},
    {"AnchorTestWritesNothing",
     [](auto& W) {
       W.DrawText(TRectF(0, 0, 100, 20), u"x", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, false, true, 0, 0);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Calls, SvgWriterCases, ::testing::ValuesIn(kWriteCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The paint is read at each drawing call, so the second ellipse takes the new green fill and width
// 1.5 while the first keeps its own.
TEST_F(SvgWriter, EachElementTakesThePaintInForceWhenDrawn) {
  Writer().DrawEllipse(0.0, 0.0, 2.0, 2.0, gcrmNone);
  Writer().Fill()->SetColor(0xFF00FF00);
  Writer().Stroke()->SetWidth(1.5f);
  Writer().DrawEllipse(0.0, 0.0, 2.0, 2.0, gcrmNone);
  EXPECT_EQ(
      Text(),
      "<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\" fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
      "<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\" fill=\"#00FF00\" stroke=\"#000000\" stroke-width=\"1.5\"/>\n");
}

// Polygon mode flattens the ellipse's curves: no C command remains, and more than 20 L commands
// stand in for them.
TEST_F(SvgWriter, PolygonModeFlattensCurvesIntoLines) {
  TVKOZRLGraphicsPath circle;
  circle.AddEllipse(TRectF(0, 0, 40, 40));
  Writer().DrawPath(&circle, pdmPolygon);
  const std::string text = Text();
  EXPECT_EQ(text.find(" C "), std::string::npos);
  EXPECT_GT(std::count(text.begin(), text.end(), 'L'), 20);
}

// SaveState returns nullptr, and clipping writes nothing. SetTextAngle returns the rectangle
// unchanged.
TEST_F(SvgWriter, StateClipAndTextAngleChangeNothing) {
  EXPECT_EQ(Writer().SaveState(false), nullptr);
  Writer().RestoreState(nullptr, false);
  Writer().ClipRect(TRectF(0, 0, 1, 1));
  EXPECT_EQ(Writer().SetTextAngle(TRectF(1, 2, 3, 4), 45), TRectF(1, 2, 3, 4));
  EXPECT_EQ(Text(), "");
}

// The scope restores the format settings when the test ends. Even with a comma as the decimal
// separator, numbers are written with "." and 1e-7 appears as "1E-7".
TEST_F(SvgWriter, NumbersIgnoreTheLocale) {
  const rtl::TFormatSettingsScope scope;
  rtl::FormatSettings().DecimalSeparator = u',';
  Writer().DrawRectangle(1.5, 0.0, 3.0, 1e-7, gcrmNone);
  EXPECT_EQ(Text(),
            "<rect x=\"1.5\" y=\"0\" width=\"1.5\" height=\"1E-7\" fill=\"#FF0000\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n");
}

// A NaN width leaves the viewBox out of the opening line. Only that line appears, because EndScene
// is never called.
TEST(SvgWriterCanvas, ANonFiniteSizeLeavesTheViewBoxOut) {
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  const std::unique_ptr<TVKOZRLGraphicsSVGEngine> writer(
      rtl::New<TVKOZRLGraphicsSVGEngine>(std::numeric_limits<float>::quiet_NaN(), 10.f));
  writer->BeginScene();
  EXPECT_EQ(rtl::StringToUtf8(writer->Build()), "<svg xmlns='http://www.w3.org/2000/svg'>\n");
}

// --- The number text of formats

struct TNumberCase {
  // Value given to FloatToFormatText.
  double Value;
  // Expected text. PrintTo also uses it as the row label.
  const char* Text;
};

void PrintTo(const TNumberCase& ACase, std::ostream* AOut) { *AOut << ACase.Text; }

class FormatNumberText : public ::testing::TestWithParam<TNumberCase> {};

// 15 significant digits in general form. Below 1e-5 the exponent form takes over (0.00001 stays
// plain, 0.000001 becomes "1E-6"). A 15-digit integer stays plain, while 1e16 becomes "1E16".
TEST_P(FormatNumberText, IsTheGeneralFormWithFifteenDigits) {
  EXPECT_EQ(rtl::StringToUtf8(rtl::FloatToFormatText(GetParam().Value)), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumberText,
                         ::testing::Values(TNumberCase{12, "12"}, TNumberCase{-2.5, "-2.5"},
                                           TNumberCase{double(12.3f), "12.3000001907349"},
                                           TNumberCase{0.00001, "0.00001"}, TNumberCase{0.000015, "0.000015"},
                                           TNumberCase{0.000001, "1E-6"}, TNumberCase{1e-7, "1E-7"},
                                           TNumberCase{123456789012345.0, "123456789012345"}, TNumberCase{1e16, "1E16"},
                                           TNumberCase{0, "0"}));

}  // namespace
}  // namespace vkozrl
