#include "platform/ui/PaintContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "platform/ui/CairoPaint.h"
#include "platform/ui/TextLayout.h"

namespace fmx {

namespace {

std::atomic<std::uint64_t> gLastLevel{0};

// Non-finite geometry paints nothing: cairo would take a NaN for 0 (a shape from the
// origin) and an infinity for its largest coordinate.
bool IsFinite(const rtl::TPointF& P) { return std::isfinite(P.X) && std::isfinite(P.Y); }

bool IsFinite(const rtl::TRectF& R) {
  return IsFinite(rtl::TPointF(R.Left, R.Top)) && IsFinite(rtl::TPointF(R.Right, R.Bottom));
}

bool IsFinite(const TPathData& APath) {
  return std::all_of(APath.Points().begin(), APath.Points().end(),
                     [](const TPathPoint& P) { return IsFinite(P.Point); });
}

// The six entries cairo uses. cairo's own check looks at the determinant only, so a
// translation that is not finite would pass it.
bool IsFinite(const TMatrix& M) {
  const rtl::Single used[] = {M.m11, M.m12, M.m21, M.m22, M.m31, M.m32};
  return std::all_of(std::begin(used), std::end(used), [](rtl::Single V) { return std::isfinite(V); });
}

}  // namespace

TPaintContext::TPaintContext(cairo_surface_t* ASurface) : FCairo(cairo_create(ASurface)) {}

TPaintContext::~TPaintContext() {
  for (std::size_t i = 0; i < FLevels.size(); ++i) cairo_restore(FCairo);
  cairo_destroy(FCairo);
}

TPaintLevel TPaintContext::Save() {
  cairo_save(FCairo);
  FLevels.push_back({++gLastLevel, FTransform, FTransformValid});
  return {FLevels.back().Id};
}

void TPaintContext::RestoreTo(TPaintLevel ALevel) {
  const auto level = std::find_if(FLevels.begin(), FLevels.end(), [&](const TLevel& L) { return L.Id == ALevel.Id; });
  if (level == FLevels.end()) return;
  FTransform = level->Transform;
  FTransformValid = level->TransformValid;
  for (auto n = FLevels.end() - level; n > 0; --n) cairo_restore(FCairo);
  FLevels.erase(level, FLevels.end());
}

void TPaintContext::SetTransform(const TMatrix& AMatrix) {
  FTransform = AMatrix;
  cairo_matrix_t m;
  cairo_matrix_init(&m, AMatrix.m11, AMatrix.m12, AMatrix.m21, AMatrix.m22, AMatrix.m31, AMatrix.m32);
  cairo_matrix_t inverse = m;
  // cairo takes a singular matrix as a lasting error of the context: refuse it here.
  FTransformValid = IsFinite(AMatrix) && cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (FTransformValid) cairo_set_matrix(FCairo, &m);
}

bool TPaintContext::CanPaint(rtl::Single AOpacity) const { return CanDraw() && std::isfinite(AOpacity); }

void TPaintContext::SetAntialias(bool AAntialias) {
  cairo_set_antialias(FCairo, AAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void TPaintContext::IntersectClip(const TPathData& APath) {
  if (!CanDraw()) return;
  // A clip of unknown extent hides everything, like an empty one: nothing shows that it
  // might have hidden.
  if (IsFinite(APath))
    AppendCairoPath(FCairo, APath);
  else
    cairo_new_path(FCairo);
  cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
  cairo_clip(FCairo);
}

void TPaintContext::ResetClip() { cairo_reset_clip(FCairo); }

void TPaintContext::Clear(TAlphaColor AColor) {
  cairo_save(FCairo);
  cairo_set_operator(FCairo, CAIRO_OPERATOR_SOURCE);
  SetCairoColor(FCairo, AColor);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
}

void TPaintContext::ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor) {
  if (!CanDraw() || !IsFinite(ARect)) return;
  cairo_save(FCairo);
  cairo_new_path(FCairo);
  cairo_rectangle(FCairo, ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  cairo_clip(FCairo);
  cairo_set_operator(FCairo, CAIRO_OPERATOR_SOURCE);
  SetCairoColor(FCairo, AColor);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
}

void TPaintContext::FillPath(const TPathData& APath, const TBrush& ABrush, rtl::Single AOpacity) {
  if (!CanPaint(AOpacity) || !IsFinite(APath)) return;
  AppendCairoPath(FCairo, APath);
  FillCairoPath(FCairo, ABrush, AOpacity);
}

void TPaintContext::StrokePath(const TPathData& APath, const TStrokeBrush& APen, rtl::Single AOpacity) {
  if (!CanPaint(AOpacity) || !std::isfinite(APen.Thickness) || !IsFinite(APath)) return;
  AppendCairoPath(FCairo, APath);
  StrokeCairoPath(FCairo, APen, AOpacity);
}

void TPaintContext::DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                               rtl::Single AOpacity, bool AHighSpeed) {
  if (CanPaint(AOpacity) && IsFinite(ASrcRect) && IsFinite(ADstRect))
    PaintCairoBitmap(FCairo, ABitmap, ASrcRect, ADstRect, AOpacity, AHighSpeed);
}

void TPaintContext::DrawText(const TTextLayout& ALayout, TAlphaColor AColor, rtl::Single AOpacity) {
  // The layout itself refuses a rectangle or an angle that is not finite.
  if (CanPaint(AOpacity)) ALayout.Render(FCairo, AColor, AOpacity);
}

bool TPaintContext::Failed() const { return cairo_status(FCairo) != CAIRO_STATUS_SUCCESS; }

void TPaintContext::Flush() { cairo_surface_flush(cairo_get_target(FCairo)); }

void TPaintContext::ShowPage() { cairo_show_page(FCairo); }

}  // namespace fmx
