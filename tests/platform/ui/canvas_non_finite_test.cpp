// Non-finite geometry through the canvas: every row draws nothing, and the pass draws
// again once the state saved before the row is restored.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace fmx {
namespace {

using rtl::Single;
using rtl::TPointF;
using rtl::TRectF;

// These are namespace-scope constants, so the capture-less row lambdas below can use them.
constexpr Single kNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single kInf = std::numeric_limits<Single>::infinity();
using testsupport::kBlue, testsupport::kRed;

// Draw runs inside an open scene with a red fill and stroke, a 16-point font and the state already
// saved. Whatever it changes (matrix, clip, stroke width) is undone by the RestoreState in the
// test.
struct TNonFiniteRow {
  const char* Name;
  std::function<void(TCanvas&)> Draw;
};

// Lets gtest print a row by its name, since a std::function member has nothing useful to print.
void PrintTo(const TNonFiniteRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// A path whose one bad point is a curve's control point, with finite ends.
TPathData CurveThrough(const TPointF& AControl) {
  // Only the curve's control point is bad and both ends are finite. Rejecting the path therefore
  // needs a look at every point, not only the ends. The rows pass the bad value in x for the fill
  // and in y for the clip.
  TPathData path;
  path.MoveTo(TPointF(2, 2));
  path.CurveTo(AControl, TPointF(18, 2), TPointF(18, 18));
  path.ClosePath();
  return path;
}

// Paints the whole bitmap: what a row's clip or matrix leaves visible.
void FillAll(TCanvas& C) { C.FillRect(TRectF(0, 0, 20, 20), 0, 0, AllCorners, 1); }

// Each row puts NaN or infinity into one kind of input: a rectangle, a rounding radius, an arc's
// angle, radius or centre, a path point, a stroke width, an opacity, the matrix, the clip, a
// bitmap rectangle or a text rectangle.
const TNonFiniteRow kRows[] = {
    {"RectNaNLeft", [](TCanvas& C) { C.FillRect(TRectF(kNaN, 2, 18, 18), 0, 0, AllCorners, 1); }},
    {"RectInfiniteRight", [](TCanvas& C) { C.FillRect(TRectF(2, 2, kInf, 18), 0, 0, AllCorners, 1); }},
    {"RectNaNRounding", [](TCanvas& C) { C.FillRect(TRectF(2, 2, 18, 18), kNaN, kNaN, AllCorners, 1); }},
    {"RectInfiniteRounding", [](TCanvas& C) { C.FillRect(TRectF(2, 2, 18, 18), kInf, 4, AllCorners, 1); }},
    {"RectOutlineNaNTop", [](TCanvas& C) { C.DrawRect(TRectF(2, kNaN, 18, 18), 0, 0, AllCorners, 1); }},
    {"RectSidesNaNRounding",
     [](TCanvas& C) { C.DrawRectSides(TRectF(2, 2, 18, 18), kNaN, 2, AllCorners, 1, {TSide::Top}); }},
    {"EllipseNaN", [](TCanvas& C) { C.FillEllipse(TRectF(2, 2, kNaN, 18), 1); }},
    {"EllipseInfinite", [](TCanvas& C) { C.DrawEllipse(TRectF(-kInf, 2, 18, 18), 1); }},
    {"PieNaNSweep", [](TCanvas& C) { C.FillArc(TPointF(10, 10), TPointF(8, 8), 0, kNaN, 1); }},
    {"PieInfiniteSweep", [](TCanvas& C) { C.FillArc(TPointF(10, 10), TPointF(8, 8), 0, kInf, 1); }},
    {"PieNaNStart", [](TCanvas& C) { C.FillArc(TPointF(10, 10), TPointF(8, 8), kNaN, 90, 1); }},
    {"PieNaNRadius", [](TCanvas& C) { C.FillArc(TPointF(10, 10), TPointF(kNaN, 8), 0, 90, 1); }},
    {"ArcNaNSweep",
     [](TCanvas& C) {
       // A wide stroke, so a drawn arc would clearly cover pixels; the row still expects none.
       C.Stroke.Thickness = 4;
       TPathData path;
       path.MoveTo(TPointF(10, 10));
       path.AddArc(TPointF(10, 10), TPointF(8, 8), 0, kNaN);
       C.DrawPath(path, 1);
     }},
    {"ArcInfiniteCentre", [](TCanvas& C) { C.DrawArc(TPointF(kInf, 10), TPointF(8, 8), 0, 90, 1); }},
    {"LineNaNEnd", [](TCanvas& C) { C.DrawLine(TPointF(2, 2), TPointF(18, kNaN), 1); }},
    {"PathNaNControlPoint", [](TCanvas& C) { C.FillPath(CurveThrough(TPointF(kNaN, 2)), 1); }},
    {"PathInfinitePoint",
     [](TCanvas& C) {
       TPathData path;
       path.MoveTo(TPointF(2, 2));
       path.LineTo(TPointF(kInf, 18));
       path.LineTo(TPointF(2, 18));
       C.FillPath(path, 1);
     }},
    {"StrokeNaNWidth",
     [](TCanvas& C) {
       // This width is part of the canvas state, and the restore in the test clears it before the
       // blue square is drawn.
       C.Stroke.Thickness = kNaN;
       C.DrawRect(TRectF(2, 2, 18, 18), 0, 0, AllCorners, 1);
     }},
    {"StrokeInfiniteWidth",
     [](TCanvas& C) {
       // Taken literally, an infinite width would cover the whole bitmap; the row expects nothing.
       C.Stroke.Thickness = kInf;
       C.DrawLine(TPointF(2, 10), TPointF(18, 10), 1);
     }},
    {"FillNaNOpacity", [](TCanvas& C) { C.FillRect(TRectF(2, 2, 18, 18), 0, 0, AllCorners, kNaN); }},
    {"FillInfiniteOpacity", [](TCanvas& C) { C.FillRect(TRectF(2, 2, 18, 18), 0, 0, AllCorners, kInf); }},
    {"StrokeInfiniteOpacity", [](TCanvas& C) { C.DrawLine(TPointF(2, 10), TPointF(18, 10), kInf); }},
    {"MatrixNaNTranslation",
     [](TCanvas& C) {
       TMatrix m;
       // Only m31, the translation named by the row, is made non-finite.
       m.m31 = kNaN;
       C.SetMatrix(m);
       FillAll(C);
     }},
    {"MatrixInfiniteScale",
     [](TCanvas& C) {
       C.SetMatrix(TMatrix::CreateScaling(kInf, 1));
       FillAll(C);
     }},
    {"ClipNaNRect",
     [](TCanvas& C) {
       // FillAll paints the whole bitmap, and the row expects no pixel. A clip that cannot be
       // computed must therefore hide everything rather than be dropped.
       C.IntersectClipRect(TRectF(0, 0, kNaN, 20));
       FillAll(C);
     }},
    {"ClipPathNaNControlPoint",
     [](TCanvas& C) {
       // Same as the rectangle clip: the path clip must not be skipped when its control point is
       // NaN.
       C.IntersectClipPath(CurveThrough(TPointF(2, kNaN)));
       FillAll(C);
     }},
    {"ClearRectNaN", [](TCanvas& C) { C.ClearRect(TRectF(kNaN, 0, 20, 20), kRed); }},
    {"BitmapNaNDestination",
     [](TCanvas& C) {
       TBitmap source(2, 2);
       source.Clear(kRed);
       // A finite source drawn to a destination whose bottom edge is NaN.
       C.DrawBitmap(source, TRectF(0, 0, 2, 2), TRectF(2, 2, 18, kNaN), 1, true);
     }},
    {"BitmapInfiniteSource",
     [](TCanvas& C) {
       TBitmap source(2, 2);
       source.Clear(kRed);
       // Here the source rectangle is the bad input, with an infinite width.
       C.DrawBitmap(source, TRectF(0, 0, kInf, 2), TRectF(2, 2, 18, 18), 1, true);
     }},
    {"BitmapInfiniteOpacity",
     [](TCanvas& C) {
       TBitmap source(2, 2);
       source.Clear(kRed);
       // An opacity of 7 is clamped to full alpha in canvas_test, but an infinite opacity is
       // expected to draw nothing.
       C.DrawBitmap(source, TRectF(0, 0, 2, 2), TRectF(2, 2, 18, 18), kInf, true);
     }},
    {"TextNaNRect", [](TCanvas& C) { C.FillText(TRectF(0, kNaN, 20, 20), u"W", {}, 1); }},
    {"TextInfiniteOpacity", [](TCanvas& C) { C.FillText(TRectF(0, 0, 20, 20), u"W", {}, kInf); }},
};

class CanvasNonFinite : public ::testing::TestWithParam<TNonFiniteRow> {};

// Passes only if the row left no pixel and the canvas still draws after the restore.
TEST_P(CanvasNonFinite, DrawsNothingAndLeavesThePassUsable) {
  TBitmap bitmap(20, 20);
  TCanvas& canvas = *bitmap.Canvas();
  // ASSERT stops the test here, because nothing below means anything without a scene.
  ASSERT_TRUE(canvas.BeginScene());
  canvas.Fill.Color = kRed;
  canvas.Stroke.Color = kRed;
  canvas.Font.SetSize(16);
  // Saved after the setup so that the restore brings back this red fill, the stroke and the font,
  // as well as the untouched matrix and clip.
  auto state = canvas.SaveState();
  GetParam().Draw(canvas);
  // Without this restore, rows that set a NaN matrix or clip would also hide the blue square.
  canvas.RestoreState(*state);
  canvas.Fill.Color = kBlue;
  // The blue 4 x 4 square shows the pass still draws after the bad row.
  canvas.FillRect(TRectF(0, 0, 4, 4), 0, 0, AllCorners, 1);
  canvas.EndScene();
  // Only the blue square drawn after the restore.
  const std::vector<std::uint32_t> words = uitest::RawPixels(bitmap);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_COLOUR_EQ(words[y * 20 + x], x < 4 && y < 4 ? kBlue : 0u) << x << ", " << y;
}

// Test names come from the row names, which are unique and alphanumeric as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rows, CanvasNonFinite, ::testing::ValuesIn(kRows),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace fmx
