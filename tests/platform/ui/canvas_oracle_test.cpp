// Checks the bitmap's files and the canvas's pixels with independent tools: pngcheck,
// ImageMagick (identify, compare) and rsvg-convert. Commands are built only from paths
// this test made itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using rtl::TPointF;
using rtl::TRectF;

using testsupport::Quoted;
using testsupport::RunTool;
using testsupport::TToolResult;

// Every test gets its own FDir, so the files it saves do not meet those of other tests.
class CanvasOracleTest : public ::testing::Test {
 protected:
  // Writes into the fixture's temporary directory and returns the path, which the commands then
  // quote. Quality only matters when the name chooses JPEG.
  std::string Save(TBitmap& B, const std::string& Name, int Quality = TBitmap::DefaultJpegQuality) {
    const std::string path = FDir.File(Name);
    B.SaveRasterToFile(rtl::Utf8ToString(path), Quality);
    return path;
  }

  testsupport::TempDir FDir;
};

// A picture with colours, transparency and detail.
void PaintSample(TBitmap& B) {
  // The gradient ends in a colour with alpha 0x40, so the saved PNG needs a real alpha channel,
  // which identify's %A then reports.
  TCanvas& c = *B.Canvas();
  ASSERT_TRUE(c.BeginScene());
  c.Fill.Kind = TBrushKind::Gradient;
  c.Fill.Gradient.Points = {{TAlphaColors::Orange, 0}, {0x400000FF, 1}};
  c.FillRect(TRectF(0, 0, rtl::Single(B.Width()), rtl::Single(B.Height())), 0, 0, AllCorners, 1);
  c.Stroke.Thickness = 3;
  c.DrawEllipse(TRectF(5, 5, 35, 25), 1);
  c.EndScene();
}

TEST_F(CanvasOracleTest, PngFilesPassPngcheckAndIdentify) {
  TBitmap b(40, 30);
  PaintSample(b);
  const std::string png = Save(b, "sample.png");
  // With -q, pngcheck prints only problems; its output is shown only when the exit code is not 0.
  const TToolResult check = RunTool("pngcheck -q " + Quoted(png));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  // %m, %w, %h and %A: format, width, height and whether there is alpha.
  const TToolResult identify = RunTool("identify -format '%m %w %h %A' " + Quoted(png));
  EXPECT_EQ(identify.ExitCode, 0) << identify.Output;
  EXPECT_EQ(identify.Output, "PNG 40 30 True");  // the alpha channel is kept
}

TEST_F(CanvasOracleTest, JpegFilesCarryTheirQuality) {
  TBitmap b(40, 30);
  PaintSample(b);
  // Two qualities, so a fixed value written regardless of the argument would fail one of them.
  for (int quality : {30, 85}) {
    const std::string jpeg = Save(b, "sample" + std::to_string(quality) + ".jpg", quality);
    const TToolResult identify = RunTool("identify -format '%m %w %h %Q' " + Quoted(jpeg));
    EXPECT_EQ(identify.ExitCode, 0) << identify.Output;
    EXPECT_EQ(identify.Output, "JPEG 40 30 " + std::to_string(quality));
  }
}

// The same scene drawn by the canvas and written as SVG for rsvg-convert.
void DrawScene(TCanvas& c) {
  // Keep this in step with kSceneSvg: each call here has its element there, with the same
  // coordinates and colours.
  c.Clear(TAlphaColors::White);
  c.Fill.Color = TAlphaColors::Red;
  c.FillRect(TRectF(4, 4, 30, 24), 0, 0, AllCorners, 1);
  c.Fill.Color = TAlphaColors::Blue;
  c.FillEllipse(TRectF(34, 4, 60, 30), 1);
  c.Stroke.Color = TAlphaColors::Black;
  c.Stroke.Thickness = 2;
  c.DrawEllipse(TRectF(34, 4, 60, 30), 1);
  c.Fill.Color = TAlphaColors::Green;
  // Opacity 0.5 matches fill-opacity 0.5; TAlphaColors::Green matches #008000.
  c.FillRect(TRectF(4, 36, 30, 60), 6, 6, AllCorners, 0.5f);
  c.Fill.Kind = TBrushKind::Gradient;
  c.Fill.Gradient.Points = {{TAlphaColors::Yellow, 0}, {TAlphaColors::Navy, 1}};
  c.Fill.Gradient.StopPosition = TPointF(1, 0);
  c.FillRect(TRectF(34, 36, 60, 60), 0, 0, AllCorners, 1);
  // The stroke thickness of 2 set above carries over to this line, hence stroke-width 2 in the
  // SVG.
  c.Stroke.Dash = {4, 2};
  c.Stroke.Color = TAlphaColors::Gray;
  c.DrawLine(TPointF(4, 32), TPointF(60, 32), 1);
  auto state = c.SaveState();
  // 0.5 radians is the 28.6479 degrees of the SVG group's rotate, applied before the translation
  // in row order.
  c.SetMatrix(TMatrix::CreateRotation(0.5f) * TMatrix::CreateTranslation(20, 40));
  c.Stroke.Dash.clear();
  c.Stroke.Color = TAlphaColors::Orange;
  c.Stroke.Thickness = 3;
  c.DrawRect(TRectF(-5, -5, 5, 5), 0, 0, AllCorners, 1);
  // Restored so that the rotation does not carry over to anything drawn later on this canvas.
  c.RestoreState(*state);
}

// The background, the red rectangle, the stroked blue circle, the half-opaque rounded green
// rectangle, the left-to-right gradient, the dashed grey line and the rotated orange square, in
// the order DrawScene paints them.
constexpr char kSceneSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#000080"/>
  </linearGradient></defs>
  <rect width="64" height="64" fill="#ffffff"/>
  <rect x="4" y="4" width="26" height="20" fill="#ff0000"/>
  <ellipse cx="47" cy="17" rx="13" ry="13" fill="#0000ff" stroke="#000000" stroke-width="2"/>
  <rect x="4" y="36" width="26" height="24" rx="6" ry="6" fill="#008000" fill-opacity="0.5"/>
  <rect x="34" y="36" width="26" height="24" fill="url(#g)"/>
  <line x1="4" y1="32" x2="60" y2="32" stroke="#808080" stroke-width="2" stroke-dasharray="4 2"/>
  <g transform="translate(20 40) rotate(28.6479)">
    <rect x="-5" y="-5" width="10" height="10" fill="none" stroke="#ffa500" stroke-width="3"/>
  </g>
</svg>
)svg";

TEST_F(CanvasOracleTest, SceneMatchesTheSvgRenderingOfRsvgConvert) {
  TBitmap ours(64, 64);
  ASSERT_TRUE(ours.Canvas()->BeginScene());
  DrawScene(*ours.Canvas());
  ours.Canvas()->EndScene();
  const double differing = testsupport::PixelsDifferingFromSvg(FDir, Save(ours, "ours.png"), kSceneSvg, 64, 64);
  // A negative count fails this check before the limit below is applied.
  EXPECT_GE(differing, 0);
  // 1% of 4096 pixels allows up to about 41 of them.
  EXPECT_LE(differing, 64 * 64 * 0.01) << "pixels differing by more than 10%";
}

}  // namespace
}  // namespace fmx
