// A scene drawn through the general back end matches the same scene written as SVG and
// rendered by rsvg-convert (ImageMagick compare with a 10% fuzz).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.General.h"
#include "platform/fmx/Bitmap.h"
#include "platform/fmx/Canvas.h"
#include "platform/rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// Paints the same shapes, in the same order, as kSceneSvg. For example, the ellipse box 34..60 by
// 4..30 is the circle centred at (47, 17) with radius 13.
void DrawScene(TVKOZRLGraphicsContext& C) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>());
  fill->SetColor(0xFFFFFFFF);
  C.FillRect(fill.get(), TRectF(0, 0, 64, 64), gcrmNone);
  fill->SetColor(0xFFFF0000);
  C.FillRect(fill.get(), TRectF(4, 4, 30, 24), gcrmNone);
  fill->SetColor(0xFF0000FF);
  C.FillEllipse(fill.get(), TRectF(34, 4, 60, 30), gcrmNone);
  stroke->SetColor(0xFF000000);
  stroke->SetWidth(2);
  C.DrawEllipse(stroke.get(), TRectF(34, 4, 60, 30), gcrmNone);
  fill->SetColor(0xFF008000);
  // Opacity 0.5 matches the SVG's fill-opacity. It is set back to 1 so the gradient that follows
  // is opaque.
  fill->SetOpacity(0.5f);
  C.FillRoundRect(fill.get(), TRectF(4, 36, 30, 60), 6, AllCorners, gcrmNone);
  fill->SetOpacity(1);
  fill->SetKind(gfkGradient);
  fill->SetColor(0xFFFFFF00);
  fill->SetColorTo(0xFF000080);
  C.FillRect(fill.get(), TRectF(34, 36, 60, 60), gcrmNone);
  stroke->SetKind(gskDash);
  stroke->SetColor(0xFF808080);
  // The stroke is still 2 wide, so the gskDash pattern is 6 on and 2 off, the SVG's
  // stroke-dasharray "6 2".
  C.DrawLine(stroke.get(), TPointF(4, 32), TPointF(60, 32), gcpmNone, gcpmNone);

  // Saving and restoring around the transform keeps the rotation off the clipped triangle that is
  // drawn next.
  TVKOZRLGraphicsSaveState state;
  C.SaveState(&state);
  // 0.5 radians is the 28.6479 degrees of the SVG group, which turns the square about its centre
  // at (20, 40).
  C.SetMatrix(MatrixMultiply(MatrixCreateRotation(0.5f), MatrixCreateTranslation(20, 40)));
  stroke->SetKind(gskSolid);
  stroke->SetColor(0xFFFFA500);
  stroke->SetWidth(3);
  C.DrawRect(stroke.get(), TRectF(-5, -5, 5, 5), AllSides, gcrmNone);
  C.RestoreState(&state);

  C.SaveState(&state);
  // Clipping 36..50 by 38..58 is the SVG clip rectangle at x 36, y 38, width 14 and height 20, so
  // only part of the triangle shows.
  C.ClipRect(TRectF(36, 38, 50, 58));
  TVKOZRLGraphicsPath triangle;
  triangle.AddPolygon({TPointF(36, 58), TPointF(58, 58), TPointF(58, 38)});
  fill->SetKind(gfkSolid);
  fill->SetColor(0xFF00FFFF);
  // The fill kind is set back to solid, since the fill was left as a gradient by the rectangle
  // above.
  C.FillPath(fill.get(), &triangle, pdmPolygon);
  C.RestoreState(&state);
}

constexpr char kSceneSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#000080"/>
  </linearGradient>
  <clipPath id="c"><rect x="36" y="38" width="14" height="20"/></clipPath></defs>
  <rect width="64" height="64" fill="#ffffff"/>
  <rect x="4" y="4" width="26" height="20" fill="#ff0000"/>
  <ellipse cx="47" cy="17" rx="13" ry="13" fill="#0000ff" stroke="#000000" stroke-width="2"/>
  <rect x="4" y="36" width="26" height="24" rx="6" ry="6" fill="#008000" fill-opacity="0.5"/>
  <rect x="34" y="36" width="26" height="24" fill="url(#g)"/>
  <line x1="4" y1="32" x2="60" y2="32" stroke="#808080" stroke-width="2" stroke-dasharray="6 2"/>
  <g transform="translate(20 40) rotate(28.6479)">
    <rect x="-5" y="-5" width="10" height="10" fill="none" stroke="#ffa500" stroke-width="3"/>
  </g>
  <polygon points="36,58 58,58 58,38" fill="#00ffff" clip-path="url(#c)"/>
</svg>
)svg";

TEST(GeneralSceneOracle, MatchesTheSvgRenderingOfRsvgConvert) {
  fmx::TBitmap bitmap(64, 64);
  fmx::TCanvas canvas(bitmap);
  // The context is created for a drawing object that wraps this canvas, so its drawing lands in
  // bitmap.
  std::unique_ptr<TVKOZRLGraphics> graphics(rtl::New<TVKOZRLGraphics>(&canvas));
  std::unique_ptr<TVKOZRLGraphicsContext> context(
      TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextGeneral::Class()).Create(graphics.get()));
  context->BeginScene();
  DrawScene(*context);
  context->EndScene();

  const testsupport::TempDir dir;
  const std::string png = dir.File("ours.png");
  bitmap.SaveRasterToFile(rtl::Utf8ToString(png));
  // The count is checked to be non-negative and no greater than 1% of the 4096 pixels, which is
  // about 40 pixels outside the 10% fuzz.
  const double differing = testsupport::PixelsDifferingFromSvg(dir, png, kSceneSvg, 64, 64);
  EXPECT_GE(differing, 0);
  EXPECT_LE(differing, 64 * 64 * 0.01) << "pixels differing by more than 10%";
}

}  // namespace
}  // namespace vkozrl
