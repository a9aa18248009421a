// Strokes with gradient and bitmap brushes at an opacity below 1 (the drawing back ends
// stroke with colours only): the pixels of the stroke made at full opacity and composited
// as a whole with that opacity, within 1 per channel.
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupedOpacity.h"

namespace fmx {
namespace {

using rtl::TPointF;
using rtl::TRectF;

// The side of the square bitmaps given to MatchesGroupedOpacity; every shape's coordinates lie
// inside 0..64.
constexpr int kSize = 64;

// Apply sets up the stroke brush. The bitmap rows point it at the texture, and the gradient rows
// ignore it.
struct TStrokeBrushRow {
  const char* Name;
  std::function<void(TStrokeBrush&, const TBitmap&)> Apply;
};

void PrintTo(const TStrokeBrushRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

struct TStrokeShapeRow {
  const char* Name;
  std::function<void(TCanvas&, rtl::Single)> Draw;
};

void PrintTo(const TStrokeShapeRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// Gradient and bitmap brushes only. The file's header says the back ends stroke with colours
// alone, so these are the cases that need the grouped compositing.
const TStrokeBrushRow kBrushes[] = {
    {"LinearGradient",
     [](TStrokeBrush& S, const TBitmap&) {
       S.Kind = TBrushKind::Gradient;
       // The half-transparent middle stop makes any pixel painted twice show a higher alpha than
       // the reference.
       S.Gradient.Points = {{0xFFFF0000, 0}, {0x8000FF00, 0.5f}, {0xFF0000FF, 1}};
       // Ends the gradient at the far corner, so it runs diagonally.
       S.Gradient.StopPosition = {1, 1};
     }},
    {"RadialGradient",
     [](TStrokeBrush& S, const TBitmap&) {
       S.Kind = TBrushKind::Gradient;
       S.Gradient.Style = TGradientStyle::Radial;
       S.Gradient.Points = {{0xFFFFFF00, 0}, {0xFF800080, 1}};
     }},
    {"TiledBitmap",
     [](TStrokeBrush& S, const TBitmap& ATexture) {
       S.Kind = TBrushKind::Bitmap;
       // The brush keeps only a pointer, and the texture lives in the test body for as long as
       // both draws take.
       S.Bitmap = &ATexture;
     }},
    {"StretchedBitmap",
     [](TStrokeBrush& S, const TBitmap& ATexture) {
       S.Kind = TBrushKind::Bitmap;
       S.Bitmap = &ATexture;
       S.WrapMode = TWrapMode::Stretch;
     }},
};

// Each shape overlaps itself or reaches past its path, where compositing stroke by stroke would
// differ from compositing the whole.
const TStrokeShapeRow kShapes[] = {
    // Wide, dashed and crossing itself: the crossing is painted once.
    {"CrossingDashedPath",
     [](TCanvas& C, rtl::Single AOpacity) {
       C.Stroke.Thickness = 7;
       C.Stroke.Cap = TStrokeCap::Round;
       C.Stroke.Dash = {12, 5};
       TPathData path;
       path.MoveTo(TPointF(8, 56));
       path.LineTo(TPointF(56, 8));
       path.LineTo(TPointF(56, 56));
       path.LineTo(TPointF(8, 8));
       C.DrawPath(path, AOpacity);
     }},
    // Square caps and miter joins reach beyond the path's own bounds.
    {"RotatedOpenRect",
     [](TCanvas& C, rtl::Single AOpacity) {
       C.Stroke.Thickness = 6;
       C.Stroke.Cap = TStrokeCap::Square;
       // Row order: rotate about the origin first, then move to (30, 28).
       C.SetMatrix(TMatrix::CreateRotation(0.35f) * TMatrix::CreateTranslation(30, 28));
       C.DrawRectSides(TRectF(-20, -14, 20, 14), 0, 0, {}, AOpacity, {TSide::Left, TSide::Top, TSide::Right});
     }},
    // The clip's anti-aliased edges count once, as at full opacity.
    {"ArcUnderRotatedClip",
     [](TCanvas& C, rtl::Single AOpacity) {
       C.Stroke.Thickness = 9;
       C.SetMatrix(TMatrix::CreateRotation(-0.5f) * TMatrix::CreateTranslation(6, 30));
       // The clip is set under the rotated matrix. It stays rotated after the matrix is reset,
       // while the arc itself is drawn unrotated.
       C.IntersectClipRect(TRectF(0, -20, 50, 24));
       C.SetMatrix(TMatrix::Identity());
       C.DrawArc(TPointF(32, 32), TPointF(24, 20), 30, 250, AOpacity);
     }},
};

using TStrokeCase = std::tuple<TStrokeBrushRow, TStrokeShapeRow, rtl::Single>;

class CanvasStrokeOpacityTest : public ::testing::TestWithParam<TStrokeCase> {};

TEST_P(CanvasStrokeOpacityTest, MatchesTheStrokeCompositedAsAWhole) {
  const TStrokeBrushRow& brush = std::get<0>(GetParam());
  const TStrokeShapeRow& shape = std::get<1>(GetParam());
  const rtl::Single opacity = std::get<2>(GetParam());
  TBitmap texture;
  uitest::PaintOpacityTexture(texture);
  // The helper calls this with a bitmap and an opacity. Brush and shape are applied afresh in each
  // scene, so both drawings start from the same state.
  const auto draw = [&](TBitmap& ABitmap, rtl::Single AOpacity) {
    TCanvas& canvas = *ABitmap.Canvas();
    ASSERT_TRUE(canvas.BeginScene());
    brush.Apply(canvas.Stroke, texture);
    shape.Draw(canvas, AOpacity);
    canvas.EndScene();
  };
  // A tolerance of 1 per channel, as stated in the file's header.
  EXPECT_TRUE(uitest::MatchesGroupedOpacity(kSize, draw, opacity, 1));
}

// The opacity goes in as a whole percentage: 0.3f * 100 truncates to 30 and 0.75f * 100 to 75,
// which keeps the names unique.
std::string CaseName(const ::testing::TestParamInfo<TStrokeCase>& AInfo) {
  const auto& [brush, shape, opacity] = AInfo.param;
  return std::string(brush.Name) + "_" + shape.Name + "_" + std::to_string(int(opacity * 100));
}

// Four brushes, three shapes and two opacities give 24 cases.
INSTANTIATE_TEST_SUITE_P(Table, CanvasStrokeOpacityTest,
                         ::testing::Combine(::testing::ValuesIn(kBrushes), ::testing::ValuesIn(kShapes),
                                            ::testing::Values(0.3f, 0.75f)),
                         CaseName);

}  // namespace
}  // namespace fmx
