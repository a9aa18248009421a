/*
 * TPaintContext owns a cairo context created on a given surface. Save pushes a cairo save and
 * records the current transform under a level id. RestoreTo pops back to any recorded level. A
 * transform that cannot be inverted is kept out of cairo and turns off the calls that depend on
 * it. The destructor pops the saves still open before it destroys the context.
 */
#include "platform/fmx/PaintContext.h"

#include <algorithm>
#include <atomic>

#include "platform/fmx/CairoPaint.h"
#include "platform/fmx/TextLayout.h"

namespace fmx {

namespace {

// Shared by every context, so each level id is unique across all of them; a level token from one
// context never matches a level of another.
std::atomic<std::uint64_t> gLastLevel{0};

}  // namespace

TPaintContext::TPaintContext(cairo_surface_t* ASurface) : FCairo(cairo_create(ASurface)) {}

TPaintContext::~TPaintContext() {
  // Levels still open are popped before the context is destroyed.
  for (std::size_t i = 0; i < FLevels.size(); ++i) cairo_restore(FCairo);
  cairo_destroy(FCairo);
}

TPaintLevel TPaintContext::Save() {
  cairo_save(FCairo);
  // The pre-increment makes the first id 1. The stored transform lets RestoreTo bring back
  // FTransform and its validity as well as cairo's state.
  FLevels.push_back({++gLastLevel, FTransform, FTransformValid});
  return {FLevels.back().Id};
}

void TPaintContext::RestoreTo(TPaintLevel ALevel) {
  const auto level = std::find_if(FLevels.begin(), FLevels.end(), [&](const TLevel& L) { return L.Id == ALevel.Id; });
  // An unknown or already restored level does nothing.
  if (level == FLevels.end()) return;
  FTransform = level->Transform;
  FTransformValid = level->TransformValid;
  // Pops the chosen level and every newer one. With levels [A, B, C], RestoreTo(B) restores twice
  // and leaves [A].
  for (auto n = FLevels.end() - level; n > 0; --n) cairo_restore(FCairo);
  FLevels.erase(level, FLevels.end());
}

void TPaintContext::SetTransform(const TMatrix& AMatrix) {
  FTransform = AMatrix;
  cairo_matrix_t m;
  cairo_matrix_init(&m, AMatrix.m11, AMatrix.m12, AMatrix.m21, AMatrix.m22, AMatrix.m31, AMatrix.m32);
  cairo_matrix_t inverse = m;
  // cairo takes a singular matrix as a lasting error of the context: refuse it here.
  FTransformValid = cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (FTransformValid) cairo_set_matrix(FCairo, &m);
}

void TPaintContext::SetAntialias(bool AAntialias) {
  cairo_set_antialias(FCairo, AAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void TPaintContext::IntersectClip(const TPathData& APath) {
  if (!CanDraw()) return;
  AppendCairoPath(FCairo, APath);
  // Set on each call, because cairo_clip uses the current fill rule.
  cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
  cairo_clip(FCairo);
}

// Only the current clip is removed; a later RestoreTo brings back whatever clip was saved with
// that level.
void TPaintContext::ResetClip() { cairo_reset_clip(FCairo); }

// No CanDraw check: painting the whole clip does not depend on the transform.
void TPaintContext::Clear(TAlphaColor AColor) {
  cairo_save(FCairo);
  cairo_set_operator(FCairo, CAIRO_OPERATOR_SOURCE);
  SetCairoColor(FCairo, AColor);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
}

void TPaintContext::ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor) {
  if (!CanDraw()) return;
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
  if (!CanDraw()) return;
  AppendCairoPath(FCairo, APath);
  FillCairoPath(FCairo, ABrush, AOpacity);
}

void TPaintContext::StrokePath(const TPathData& APath, const TStrokeBrush& APen, rtl::Single AOpacity) {
  if (!CanDraw()) return;
  AppendCairoPath(FCairo, APath);
  StrokeCairoPath(FCairo, APen, AOpacity);
}

void TPaintContext::DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                               rtl::Single AOpacity, bool AHighSpeed) {
  if (CanDraw()) PaintCairoBitmap(FCairo, ABitmap, ASrcRect, ADstRect, AOpacity, AHighSpeed);
}

void TPaintContext::DrawText(const TTextLayout& ALayout, TAlphaColor AColor, rtl::Single AOpacity) {
  if (CanDraw()) ALayout.Render(FCairo, AColor, AOpacity);
}

// Pushes pending drawing to the surface before its pixels are read directly.
void TPaintContext::Flush() { cairo_surface_flush(cairo_get_target(FCairo)); }

void TPaintContext::ShowPage() { cairo_show_page(FCairo); }

}  // namespace fmx
