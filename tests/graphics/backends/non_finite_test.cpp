// Non-finite geometry through the contract, on both back ends: every row draws nothing,
// and the back end draws again once the state saved before the row is restored.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/backends/BackEndDrawing.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using backend_testing::TBackEnd;
using rtl::Single;

// The canvas is 20 pixels square, so FillAll's (0, 0)-(20, 20) rectangle covers all of it.
constexpr int kNonFiniteCanvasSize = 20;
constexpr Single kNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single kInf = std::numeric_limits<Single>::infinity();
using testsupport::kBlue, testsupport::kRed;

// Red fill and stroke for a row.
struct TNonFinitePaint {
  // Each case builds a fresh paint, so rows that set a NaN width or opacity cannot affect another
  // row.
  std::unique_ptr<TVKOZRLGraphicsFill> Fill{rtl::New<TVKOZRLGraphicsFill>()};
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke{rtl::New<TVKOZRLGraphicsStroke>()};
  TNonFinitePaint() {
    Fill->SetColor(kRed);
    Stroke->SetColor(kRed);
    Stroke->SetWidth(2);
  }
};

// Each row draws with one non-finite value on the back end it is handed, using red paint, so any
// stray pixel shows up.
struct TNonFiniteRow {
  const char* Name;
  std::function<void(TVKOZRLGraphicsContext&, TNonFinitePaint&)> Draw;
};

// gtest uses PrintTo to show a row by its name rather than its bytes.
void PrintTo(const TNonFiniteRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

const TRectF kInside(2, 2, 18, 18);

void FillAll(TVKOZRLGraphicsContext& C, TNonFinitePaint& P) {
  C.FillRect(P.Fill.get(), TRectF(0, 0, 20, 20), gcrmNone);
}

// MatrixWith starts from the identity and sets the one entry chosen by the member pointer. For
// example, &TVKOZRLGraphicsMatrix::m22 with kInf changes only m22.
TVKOZRLGraphicsMatrix MatrixWith(Single TVKOZRLGraphicsMatrix::*AEntry, Single AValue) {
  TVKOZRLGraphicsMatrix m = MatrixIdentity();
  m.*AEntry = AValue;
  return m;
}

// There are 31 rows, and each one puts a single NaN or infinity into otherwise finite input.
const TNonFiniteRow kRows[] = {
    {"FillRectNaN", [](auto& C, auto& P) { C.FillRect(P.Fill.get(), TRectF(kNaN, 2, 18, 18), gcrmShrinkAll); }},
    {"DrawRectInfinite",
     [](auto& C, auto& P) { C.DrawRect(P.Stroke.get(), TRectF(2, 2, 18, kInf), AllSides, gcrmNone); }},
    {"FillRoundRectNaNRounding",
     [](auto& C, auto& P) { C.FillRoundRect(P.Fill.get(), kInside, kNaN, AllCorners, gcrmNone); }},
    {"DrawRoundRectInfiniteRounding",
     [](auto& C, auto& P) { C.DrawRoundRect(P.Stroke.get(), kInside, kInf, {gcTopLeft}, gcrmNone); }},
    {"FillEllipseNaN", [](auto& C, auto& P) { C.FillEllipse(P.Fill.get(), TRectF(2, 2, 18, kNaN), gcrmNone); }},
    {"FillArcNaNSweep",
     [](auto& C, auto& P) {
       C.FillArc(P.Fill.get(), {10, 10}, {8, 8}, 0, kNaN);
     }},
    {"FillArcInfiniteSweep",
     [](auto& C, auto& P) {
       // Negative infinity is checked as well as NaN because it is not a number the back end can
       // clamp into a sweep.
       C.FillArc(P.Fill.get(), {10, 10}, {8, 8}, 0, -kInf);
     }},
    {"DrawArcNaNStart",
     [](auto& C, auto& P) {
       C.DrawArc(P.Stroke.get(), {10, 10}, {8, 8}, kNaN, 90);
     }},
    {"DrawArcInfiniteRadius",
     [](auto& C, auto& P) {
       C.DrawArc(P.Stroke.get(), {10, 10}, {kInf, 8}, 0, 90);
     }},
    {"DrawLineNaN",
     [](auto& C, auto& P) {
       // Only the end point's x is NaN, and the start point (2, 2) is finite. The row still
       // expects nothing at all to be drawn.
       C.DrawLine(P.Stroke.get(), {2, 2}, {kNaN, 18}, gcpmNone, gcpmRightDown);
     }},
    {"FillPolygonInfinitePoint",
     [](auto& C, auto& P) {
       C.FillPolygon(P.Fill.get(), {{2, 2}, {18, 2}, {kInf, 18}});
     }},
    {"DrawPolylineNaNPoint",
     [](auto& C, auto& P) {
       C.DrawPolyline(P.Stroke.get(), {{2, 2}, {18, 2}, {2, kNaN}});
     }},
    {"FillPathNaNSweep",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       path.MoveTo({10, 10});
       // The arc's sweep is NaN, but MoveTo and ClosePath are finite. The whole path must still
       // paint nothing.
       path.AddArc({10, 10}, {8, 8}, 0, kNaN);
       path.ClosePath();
       C.FillPath(P.Fill.get(), &path, pdmPolygon);
     }},
    {"DrawPathNaNRounding",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       path.AddRectangle(kInside, kNaN, 4);
       C.DrawPath(P.Stroke.get(), &path, pdmPath);
     }},
    {"DrawPathNaNControlPoint",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       path.MoveTo({2, 2});
       // Only the first control point is NaN, and both end points are finite. Not even the
       // straight chord from (2, 2) to (18, 18) may show.
       path.CurveTo({kNaN, 2}, {18, 2}, {18, 18});
       C.DrawPath(P.Stroke.get(), &path, pdmPath);
     }},
    {"DrawPathNaNEllipseEdge",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       path.AddEllipse(TRectF(2, 2, kNaN, 18));
       C.DrawPath(P.Stroke.get(), &path, pdmPath);
     }},
    {"ClipRectNaN",
     [](auto& C, auto& P) {
       // After a NaN clip, even a fill over the whole canvas must stay blank, so a non-finite clip
       // must not behave like having no clip.
       C.ClipRect(TRectF(0, 0, 20, kNaN));
       FillAll(C, P);
     }},
    {"ClipPathInfinitePoint",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       // One infinite vertex makes the whole polygon clip empty, just as the NaN rectangle clip
       // does.
       path.AddPolygon({{0, 0}, {20, 0}, {20, kInf}});
       C.ClipPath(&path);
       FillAll(C, P);
     }},
    {"StrokeNaNWidth",
     [](auto& C, auto& P) {
       // The width set here lasts only for this case, because the paint is rebuilt for each case.
       P.Stroke->SetWidth(kNaN);
       C.DrawRect(P.Stroke.get(), kInside, AllSides, gcrmNone);
     }},
    {"StrokeInfiniteWidth",
     [](auto& C, auto& P) {
       P.Stroke->SetWidth(kInf);
       C.DrawLine(P.Stroke.get(), {2, 10}, {18, 10}, gcpmNone, gcpmNone);
     }},
    {"FocusRectangleNaNWidth",
     [](auto& C, auto& P) {
       P.Stroke->SetWidth(kNaN);
       C.DrawFocusRectangle(P.Stroke.get(), kInside, kRed, gcrmNone);
     }},
    {"FillNaNOpacity",
     [](auto& C, auto& P) {
       // The fill keeps its red colour. Only the NaN opacity must stop it from painting.
       P.Fill->SetOpacity(kNaN);
       C.FillRect(P.Fill.get(), kInside, gcrmNone);
     }},
    {"StrokeInfiniteOpacity",
     [](auto& C, auto& P) {
       P.Stroke->SetOpacity(kInf);
       C.DrawRect(P.Stroke.get(), kInside, AllSides, gcrmNone);
     }},
    {"MatrixNaNTranslation",
     [](auto& C, auto& P) {
       // Changing one entry of the matrix is enough to stop any painting until the state is
       // restored.
       C.SetMatrix(MatrixWith(&TVKOZRLGraphicsMatrix::m31, kNaN));
       FillAll(C, P);
     }},
    {"MatrixInfiniteScale",
     [](auto& C, auto& P) {
       C.SetMatrix(MatrixWith(&TVKOZRLGraphicsMatrix::m22, kInf));
       FillAll(C, P);
     }},
    {"RotateNaN",
     [](auto& C, auto& P) {
       C.RotateTransform(kNaN);
       FillAll(C, P);
     }},
    {"TranslateInfinite",
     [](auto& C, auto& P) {
       C.TranslateTransform(kInf, 0);
       FillAll(C, P);
     }},
    {"DrawBitmapNaNDestination",
     [](auto& C, auto&) {
       // The bitmap is local and lives until DrawBitmap returns. Only the destination rect is
       // non-finite.
       fmx::TBitmap bitmap(2, 2);
       bitmap.Clear(kRed);
       C.DrawBitmap(&bitmap, TRectF(0, 0, 2, 2), TRectF(2, 2, kNaN, 18), 1);
     }},
    {"DrawBitmapNaNOpacity",
     [](auto& C, auto&) {
       fmx::TBitmap bitmap(2, 2);
       bitmap.Clear(kRed);
       C.DrawBitmap(&bitmap, TRectF(0, 0, 2, 2), kInside, kNaN);
     }},
    {"DrawTextNaNAngle",
     [](auto& C, auto&) {
       C.SetFillColor(kRed);
       // The text itself is finite. Only its angle is NaN.
       C.DrawText(u"W", TRectF(0, 0, 20, 20), false, gtaCenter, gtaCenter, gttNone, kNaN);
     }},
    {"DrawTextInfiniteRect",
     [](auto& C, auto&) {
       C.SetFillColor(kRed);
       C.DrawText(u"W", TRectF(0, 0, kInf, 20), false, gtaLeading, gtaLeading, gttNone, 0);
     }},
};

// The back ends are initialised once for all 62 cases and finalised after the last one.
class BackEndNonFinite : public ::testing::TestWithParam<std::tuple<TBackEnd, TNonFiniteRow>> {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }
};

TEST_P(BackEndNonFinite, DrawsNothingAndLeavesTheBackEndUsable) {
  const TNonFiniteRow& row = std::get<1>(GetParam());
  fmx::TBitmap bitmap(kNonFiniteCanvasSize, kNonFiniteCanvasSize);
  // The same row runs once through each back end chosen by the first tuple element.
  backend_testing::DrawThrough(std::get<0>(GetParam()), bitmap, [&row](TVKOZRLGraphicsContext& AContext) {
    TNonFinitePaint paint;
    TVKOZRLGraphicsSaveState state;
    // The state is saved before the row so that any clip or matrix the row leaves behind is undone
    // by the restore.
    AContext.SaveState(&state);
    row.Draw(AContext, paint);
    AContext.RestoreState(&state);
    // The fill's colour and opacity are reset because rows such as FillNaNOpacity leave a NaN
    // opacity on this same fill.
    paint.Fill->SetColor(kBlue);
    paint.Fill->SetOpacity(1);
    // The 4x4 blue square shows the back end can draw again after the restore.
    AContext.FillRect(paint.Fill.get(), TRectF(0, 0, 4, 4), gcrmNone);
  });
  // Only the blue square drawn after the restore.
  const std::vector<std::uint32_t> words = fmx::uitest::RawPixels(bitmap);
  // Every pixel is checked: blue inside the 4x4 corner and zero everywhere else. ASSERT stops at
  // the first mismatch and reports its coordinates.
  for (int y = 0; y < kNonFiniteCanvasSize; ++y)
    for (int x = 0; x < kNonFiniteCanvasSize; ++x)
      ASSERT_COLOUR_EQ(words[y * kNonFiniteCanvasSize + x], x < 4 && y < 4 ? kBlue : 0u) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Rows, BackEndNonFinite,
                         ::testing::Combine(::testing::Values(TBackEnd::General, TBackEnd::Native),
                                            ::testing::ValuesIn(kRows)),
                         [](const auto& AInfo) {
                           // The name joins the back end with the row name. Row names are
                           // distinct, so each case gets its own name.
                           return ::testing::PrintToString(std::get<0>(AInfo.param)) + std::get<1>(AInfo.param).Name;
                         });

}  // namespace
}  // namespace vkozrl
