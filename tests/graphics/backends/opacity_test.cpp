// Opacity through both back ends: every brush and shape painted with an opacity below 1
// gives the pixels of the same drawing made at full opacity and composited as a whole with
// that opacity, within 1 per channel (2 at some anti-aliased edges of translucent colours).
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "graphics/backends/BackEndDrawing.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/GroupedOpacity.h"

namespace vkozrl {
namespace {

using backend_testing::TBackEnd;

constexpr int kOpacityCanvasSize = 64;

// What a row draws with: fill and stroke at the opacity under test, and a texture.
struct TOpacityPaint {
  std::unique_ptr<TVKOZRLGraphicsFill> Fill{rtl::New<TVKOZRLGraphicsFill>()};
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke{rtl::New<TVKOZRLGraphicsStroke>()};
  fmx::TBitmap Texture;
  rtl::Single Opacity;

  explicit TOpacityPaint(rtl::Single AOpacity) : Opacity(AOpacity) {
    fmx::uitest::PaintOpacityTexture(Texture);
    Fill->SetOpacity(AOpacity);
    Stroke->SetOpacity(AOpacity);
  }
};

struct TBrushRow {
  const char* Name;
  std::function<void(TOpacityPaint&)> Apply;
  int Tolerance = 1;
};

void PrintTo(const TBrushRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

struct TShapeRow {
  const char* Name;
  std::function<void(TVKOZRLGraphicsContext&, TOpacityPaint&)> Draw;
};

void PrintTo(const TShapeRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

TVKOZRLGraphicsMatrix Rotated(rtl::Single AAngle, rtl::Single ADx, rtl::Single ADy) {
  return MatrixMultiply(MatrixCreateRotation(AAngle), MatrixCreateTranslation(ADx, ADy));
}

const TBrushRow kFillBrushes[] = {
    {"Solid", [](TOpacityPaint& P) { P.Fill->SetColor(0xFFE01010); }},
    // The colour's own alpha and the opacity multiply. Where the shape covers a pixel in
    // part, the coverage meets them in another order than in a group: the alpha can round
    // a step apart from the colour, which over an opaque pixel shows as 2.
    {"TranslucentSolid", [](TOpacityPaint& P) { P.Fill->SetColor(0x9010A0E0); }, 2},
    {"LinearGradient",
     [](TOpacityPaint& P) {
       P.Fill->SetKind(gfkGradient);
       P.Fill->SetColor(0xFFFF0000);
       P.Fill->SetColorTo(0x600000FF);
     }},
    {"RadialGradient",
     [](TOpacityPaint& P) {
       P.Fill->SetKind(gfkGradient);
       P.Fill->SetGradientType(gfgtRadial);
       P.Fill->SetColor(0xFFFFFFFF);
       P.Fill->SetColorTo(0xFF000080);
     }},
    {"TiledTexture",
     [](TOpacityPaint& P) {
       P.Fill->SetKind(gfkTexture);
       P.Fill->SetTexture(&P.Texture);
       P.Fill->SetTextureMode(gtmTile);
     }},
    {"StretchedTexture",
     [](TOpacityPaint& P) {
       P.Fill->SetKind(gfkTexture);
       P.Fill->SetTexture(&P.Texture);
     }},
};

const TShapeRow kFillShapes[] = {
    // Edges across pixels.
    {"Rect", [](auto& C, TOpacityPaint& P) { C.FillRect(P.Fill.get(), TRectF(8.5f, 6.25f, 41, 50.75f), gcrmNone); }},
    {"RotatedEllipse",
     [](auto& C, TOpacityPaint& P) {
       C.SetMatrix(Rotated(0.6f, 32, 30));
       C.FillEllipse(P.Fill.get(), TRectF(-26, -14, 26, 14), gcrmNone);
     }},
    // A star whose points overlap: the opacity applies once where the winding is 2.
    {"OverlappingStar",
     [](auto& C, TOpacityPaint& P) {
       C.FillPolygon(P.Fill.get(), {{32, 4}, {49, 58}, {4, 24}, {60, 24}, {15, 58}});
     }},
    // The clip's edges are anti-aliased: they must count once, as at full opacity.
    {"UnderRotatedClip",
     [](auto& C, TOpacityPaint& P) {
       C.SetMatrix(Rotated(0.4f, 30, 4));
       C.ClipRect(TRectF(0, 0, 36, 40));
       C.SetMatrix(MatrixIdentity());
       C.FillRect(P.Fill.get(), TRectF(2, 2, 62, 62), gcrmNone);
     }},
};

const TBrushRow kStrokeBrushes[] = {
    {"Solid", [](TOpacityPaint& P) { P.Stroke->SetColor(0xFF2040F0); }},
    {"TranslucentSolid", [](TOpacityPaint& P) { P.Stroke->SetColor(0xA0F08000); }, 2},
};

const TShapeRow kStrokeShapes[] = {
    // A wide line over itself: the crossing is painted once.
    {"CrossingPolyline",
     [](auto& C, TOpacityPaint& P) {
       P.Stroke->SetWidth(8);
       C.DrawPolyline(P.Stroke.get(), {{12, 56}, {56, 12}, {56, 56}, {12, 12}});
     }},
    {"DashedRotatedRect",
     [](auto& C, TOpacityPaint& P) {
       P.Stroke->SetKind(gskDashDot);
       P.Stroke->SetWidth(3);
       C.SetMatrix(Rotated(-0.3f, 28, 34));
       C.DrawRect(P.Stroke.get(), TRectF(-20, -16, 22, 18), AllSides, gcrmNone);
     }},
    {"EllipseUnderClip",
     [](auto& C, TOpacityPaint& P) {
       P.Stroke->SetWidth(5);
       C.ClipRect(TRectF(10.5f, 4, 60, 44.5f));
       C.DrawEllipse(P.Stroke.get(), TRectF(8, 8, 56, 56), gcrmNone);
     }},
};

// DrawBitmap takes the opacity itself; the brush does not matter.
const TBrushRow kNoBrush[] = {{"Texture", [](TOpacityPaint&) {}}};

const TShapeRow kBitmapShapes[] = {
    {"RotatedBitmap",
     [](auto& C, TOpacityPaint& P) {
       C.SetMatrix(Rotated(0.5f, 34, 6));
       C.DrawBitmap(&P.Texture, TRectF(0, 0, 4, 4), TRectF(0, 0, 40, 30), P.Opacity);
     }},
};

using TOpacityCase = std::tuple<TBrushRow, TShapeRow, rtl::Single, TBackEnd>;

class OpacityTest : public ::testing::TestWithParam<TOpacityCase> {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }
};

TEST_P(OpacityTest, MatchesTheDrawingCompositedAsAWhole) {
  const TBrushRow& brush = std::get<0>(GetParam());
  const TShapeRow& shape = std::get<1>(GetParam());
  const TBackEnd backEnd = std::get<3>(GetParam());
  const auto draw = [&](fmx::TBitmap& ABitmap, rtl::Single AOpacity) {
    TOpacityPaint paint(AOpacity);
    brush.Apply(paint);
    backend_testing::DrawThrough(backEnd, ABitmap, [&](TVKOZRLGraphicsContext& C) { shape.Draw(C, paint); });
  };
  EXPECT_TRUE(fmx::uitest::MatchesGroupedOpacity(kOpacityCanvasSize, draw, std::get<2>(GetParam()), brush.Tolerance));
}

std::string CaseName(const ::testing::TestParamInfo<TOpacityCase>& AInfo) {
  const auto& [brush, shape, opacity, backEnd] = AInfo.param;
  return std::string(brush.Name) + "_" + shape.Name + "_" + std::to_string(int(opacity * 100)) + "_" +
         (backEnd == TBackEnd::General ? "General" : "Native");
}

const auto kOpacities = ::testing::Values(0.3f, 0.75f);
const auto kBackEnds = ::testing::Values(TBackEnd::General, TBackEnd::Native);

INSTANTIATE_TEST_SUITE_P(Fills, OpacityTest,
                         ::testing::Combine(::testing::ValuesIn(kFillBrushes), ::testing::ValuesIn(kFillShapes),
                                            kOpacities, kBackEnds),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Strokes, OpacityTest,
                         ::testing::Combine(::testing::ValuesIn(kStrokeBrushes), ::testing::ValuesIn(kStrokeShapes),
                                            kOpacities, kBackEnds),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Bitmaps, OpacityTest,
                         ::testing::Combine(::testing::ValuesIn(kNoBrush), ::testing::ValuesIn(kBitmapShapes),
                                            kOpacities, kBackEnds),
                         CaseName);

}  // namespace
}  // namespace vkozrl
