/*
 * TCanvas draws on a bitmap through a cairo context that exists only during the outermost
 * BeginScene/EndScene pass. Each shape call builds a TPathData and hands it to the CairoPaint
 * helpers. SaveState records the cairo save depth and the pass serial, so that RestoreState
 * unwinds only saves made in the same pass. The canvas Matrix is combined with the bitmap's scale,
 * and a singular result blocks drawing through CanDraw.
 */
#include "platform/fmx/Canvas.h"

#include "platform/fmx/Bitmap.h"
#include "platform/fmx/CairoPaint.h"

namespace fmx {

namespace {

// A plain rectangle: zero radii and no rounded corners.
TPathData RectanglePath(const rtl::TRectF& ARect) {
  TPathData path;
  path.AddRectangle(ARect, 0, 0, {});
  return path;
}

}  // namespace

TCanvas::TCanvas(TBitmap& ABitmap) : FBitmap(ABitmap) {}

TCanvas::~TCanvas() {
  // Covers a canvas destroyed while a pass is still open.
  if (FContext) cairo_destroy(FContext);
}

rtl::Single TCanvas::Scale() const { return FBitmap.BitmapScale(); }

bool TCanvas::BeginScene() {
  // A nested BeginScene only counts the nesting; the context, clip and saves of the open pass
  // carry on.
  if (FSceneCount > 0) {
    ++FSceneCount;
    return true;
  }
  // With no context, every drawing call stays a no-op.
  if (FBitmap.IsEmpty()) return false;
  FContext = cairo_create(FBitmap.Surface());
  FSceneCount = 1;
  // A fresh serial for each outermost pass lets RestoreState recognise states recorded in an
  // earlier pass. A new context has no saves, hence depth 0.
  FScene = ++FSceneSerial;
  FSaveDepth = 0;
  // Must follow cairo_create, because ApplyMatrix does nothing without a context.
  ApplyMatrix();
  return true;
}

void TCanvas::EndScene() {
  // An unbalanced EndScene is ignored; only the outermost one destroys the context, which drops
  // all of its clips and saves.
  if (FSceneCount == 0 || --FSceneCount > 0) return;
  cairo_destroy(FContext);
  FContext = nullptr;
  FScene = 0;
  // The bitmap is told of the change only after the context is gone and the drawing is complete.
  FBitmap.SurfaceChanged();
}

void TCanvas::SetMatrix(const TMatrix& AMatrix) {
  FMatrix = AMatrix;
  // Outside a pass the matrix is only stored; BeginScene applies it.
  ApplyMatrix();
}

// Device = user * Matrix * scale(BitmapScale), in row-vector order.
void TCanvas::ApplyMatrix() {
  if (!FContext) return;
  cairo_matrix_t m;
  const double s = Scale();
  // Row-vector order gives x' = m11*x + m21*y + m31, scaled by s. With the identity Matrix and
  // scale 2, the user point (10,5) reaches device (20,10).
  cairo_matrix_init(&m, FMatrix.m11 * s, FMatrix.m12 * s, FMatrix.m21 * s, FMatrix.m22 * s,
                    FMatrix.m31 * s, FMatrix.m32 * s);
  cairo_matrix_t inverse = m;
  // The inverted copy only tests invertibility. A singular matrix, such as a zero scale, is never
  // handed to cairo; FMatrixValid turns false, and CanDraw then blocks drawing.
  FMatrixValid = cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (FMatrixValid) cairo_set_matrix(FContext, &m);
}

std::unique_ptr<TCanvasSaveState> TCanvas::SaveState() {
  auto state = std::make_unique<TCanvasSaveState>();
  state->Fill = Fill;
  state->Stroke = Stroke;
  state->Font.Assign(&Font);
  state->Matrix = FMatrix;
  state->FScene = FScene;
  state->FDepth = FSaveDepth;
  // Only a pass has a cairo stack to push. The depth recorded before the increment is the level
  // RestoreState returns to.
  if (FContext) {
    cairo_save(FContext);
    ++FSaveDepth;
  }
  return state;
}

void TCanvas::RestoreState(const TCanvasSaveState& AState) {
  Fill = AState.Fill;
  Stroke = AState.Stroke;
  Font.Assign(const_cast<TFont*>(&AState.Font));
  // A state from another pass, or from outside one, leaves the current cairo stack alone.
  // Restoring an older state pops every newer save too, and an already-restored state pops
  // nothing.
  if (FContext && AState.FScene == FScene) {
    for (; FSaveDepth > AState.FDepth; --FSaveDepth) cairo_restore(FContext);
  }
  // Applied after the restores, which bring back cairo's own saved matrix; this keeps cairo and
  // FMatrixValid in step with the restored Matrix.
  SetMatrix(AState.Matrix);
}

void TCanvas::IntersectClipRect(const rtl::TRectF& ARect) { IntersectClipPath(RectanglePath(ARect)); }

void TCanvas::IntersectClipPath(const TPathData& APath) {
  if (!CanDraw()) return;
  AppendCairoPath(FContext, APath);
  // cairo_clip consumes the path, so no later fill picks it up.
  cairo_clip(FContext);
}

void TCanvas::Clear(TAlphaColor AColor) {
  // Checks only for a context, not for CanDraw: a full-surface paint ignores the matrix, so it
  // works even when the matrix is singular. Save and restore undo the SOURCE operator.
  if (!FContext) return;
  cairo_save(FContext);
  cairo_set_operator(FContext, CAIRO_OPERATOR_SOURCE);
  SetCairoColor(FContext, AColor);
  cairo_paint(FContext);
  cairo_restore(FContext);
}

void TCanvas::ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor) {
  // The rectangle goes through the matrix, so unlike Clear this needs an invertible one.
  if (!CanDraw()) return;
  cairo_save(FContext);
  AppendCairoPath(FContext, RectanglePath(ARect));
  cairo_clip(FContext);
  cairo_set_operator(FContext, CAIRO_OPERATOR_SOURCE);
  SetCairoColor(FContext, AColor);
  cairo_paint(FContext);
  cairo_restore(FContext);
}

void TCanvas::FillShape(const TPathData& APath, const TBrush& ABrush, rtl::Single AOpacity) {
  if (!CanDraw()) return;
  AppendCairoPath(FContext, APath);
  FillCairoPath(FContext, ABrush, AOpacity);
}

void TCanvas::StrokeShape(const TPathData& APath, rtl::Single AOpacity) {
  if (!CanDraw()) return;
  AppendCairoPath(FContext, APath);
  StrokeCairoPath(FContext, Stroke, AOpacity);
}

void TCanvas::FillRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius,
                       TCorners ACorners, rtl::Single AOpacity) {
  TPathData path;
  path.AddRectangle(ARect, XRadius, YRadius, ACorners);
  FillShape(path, Fill, AOpacity);
}

void TCanvas::DrawRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius,
                       TCorners ACorners, rtl::Single AOpacity) {
  DrawRectSides(ARect, XRadius, YRadius, ACorners, AOpacity, AllSides);
}

void TCanvas::DrawRectSides(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius,
                            TCorners ACorners, rtl::Single AOpacity, TSides ASides) {
  TPathData path;
  path.AddRectangleSides(ARect, XRadius, YRadius, ACorners, ASides);
  StrokeShape(path, AOpacity);
}

void TCanvas::FillEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity) {
  TPathData path;
  path.AddEllipse(ARect);
  FillShape(path, Fill, AOpacity);
}

void TCanvas::DrawEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity) {
  TPathData path;
  path.AddEllipse(ARect);
  StrokeShape(path, AOpacity);
}

// Moving to the centre first makes ClosePath draw back through it, which gives a pie slice.
void TCanvas::FillArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                      rtl::Single SweepAngle, rtl::Single AOpacity) {
  TPathData path;
  path.MoveTo(Center);
  path.AddArc(Center, Radius, StartAngle, SweepAngle);
  path.ClosePath();
  FillShape(path, Fill, AOpacity);
}

void TCanvas::DrawArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                      rtl::Single SweepAngle, rtl::Single AOpacity) {
  TPathData path;
  // No MoveTo here, so only the curve is outlined.
  path.AddArc(Center, Radius, StartAngle, SweepAngle);
  StrokeShape(path, AOpacity);
}

void TCanvas::FillPath(const TPathData& APath, rtl::Single AOpacity) { FillShape(APath, Fill, AOpacity); }

void TCanvas::DrawPath(const TPathData& APath, rtl::Single AOpacity) { StrokeShape(APath, AOpacity); }

void TCanvas::DrawLine(const rtl::TPointF& P1, const rtl::TPointF& P2, rtl::Single AOpacity) {
  TPathData path;
  path.MoveTo(P1);
  path.LineTo(P2);
  StrokeShape(path, AOpacity);
}

void TCanvas::DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                         rtl::Single AOpacity, bool HighSpeed) {
  if (!CanDraw()) return;
  PaintCairoBitmap(FContext, ABitmap, ASrcRect, ADstRect, AOpacity, HighSpeed);
}

void TCanvas::FillText(const rtl::TRectF& ARect, const rtl::String& AText, const TTextOptions& AOptions,
                       rtl::Single AOpacity) {
  if (!CanDraw()) return;
  // Uses only Fill.Color; gradient and bitmap brushes do not apply to text.
  TTextLayout(Font, AText, ARect, AOptions).Render(FContext, Fill.Color, AOpacity);
}

rtl::TRectF TCanvas::MeasureText(const rtl::TRectF& ARect, const rtl::String& AText,
                                 const TTextOptions& AOptions) const {
  // Needs no pass, so text can be measured outside a scene.
  return TTextLayout(Font, AText, ARect, AOptions).TextRect();
}

rtl::Single TCanvas::TextWidth(const rtl::String& AText) const { return fmx::TextWidth(Font, AText); }

rtl::Single TCanvas::TextHeight(const rtl::String& AText) const { return fmx::TextHeight(Font, AText); }

}  // namespace fmx
