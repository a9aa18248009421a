/*
 * TCanvas draws on a bitmap by forwarding every call to a TPaintContext that exists only while the
 * outermost scene is open. Shape calls build a TPathData and end in FillPath or DrawPath, which
 * paint with Fill or Stroke. Because each drawing call checks FPaint first, calls made outside a
 * scene do nothing. SaveState records the brushes, font and matrix together with the paint
 * context's level. RestoreState returns to that level and then reapplies the saved matrix.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/Bitmap.h"

namespace fmx {

namespace {

TPathData RectanglePath(const rtl::TRectF& ARect) {
  TPathData path;
  path.AddRectangle(ARect, 0, 0, {});
  return path;
}

}  // namespace

TCanvas::TCanvas(TBitmap& ABitmap) : FBitmap(ABitmap) {}

TCanvas::~TCanvas() = default;

rtl::Single TCanvas::Scale() const { return FBitmap.BitmapScale(); }

bool TCanvas::BeginScene() {
  // A nested BeginScene only counts; the open pass and its clip carry on.
  if (FSceneCount > 0) {
    ++FSceneCount;
    return true;
  }
  if (FBitmap.IsEmpty()) return false;
  FPaint = std::make_unique<TPaintContext>(FBitmap.Surface());
  FSceneCount = 1;
  // The transform is set here because ApplyMatrix does nothing until FPaint exists.
  ApplyMatrix();
  return true;
}

void TCanvas::EndScene() {
  // An unbalanced EndScene stops at a count of 0. Only the outermost call frees the context and
  // tells the bitmap its surface changed.
  if (FSceneCount == 0 || --FSceneCount > 0) return;
  FPaint.reset();
  FBitmap.SurfaceChanged();
}

void TCanvas::SetMatrix(const TMatrix& AMatrix) {
  FMatrix = AMatrix;
  ApplyMatrix();
}

// Device = user * Matrix * scale(BitmapScale), in row-vector order.
void TCanvas::ApplyMatrix() {
  // Example: with Matrix a translation by (10, 0) and BitmapScale 2, the user point (1, 1) becomes
  // (11, 1) and then device (22, 2).
  if (FPaint) FPaint->SetTransform(FMatrix * TMatrix::CreateScaling(Scale(), Scale()));
}

std::unique_ptr<TCanvasSaveState> TCanvas::SaveState() {
  auto state = std::make_unique<TCanvasSaveState>();
  state->Fill = Fill;
  state->Stroke = Stroke;
  state->Font.Assign(&Font);
  state->Matrix = FMatrix;
  // Outside a pass FLevel keeps its default value, so a later restore has no level to return to.
  if (FPaint) state->FLevel = FPaint->Save();
  return state;
}

void TCanvas::RestoreState(const TCanvasSaveState& AState) {
  Fill = AState.Fill;
  Stroke = AState.Stroke;
  Font.Assign(const_cast<TFont*>(&AState.Font));
  if (FPaint) FPaint->RestoreTo(AState.FLevel);
  // SetMatrix runs after RestoreTo, so the recorded matrix is the last transform sent to the
  // context, whatever the restored level held.
  SetMatrix(AState.Matrix);
}

// A rectangle clip is a rectangle path with no rounded corners, so it goes through the same path
// clip.
void TCanvas::IntersectClipRect(const rtl::TRectF& ARect) { IntersectClipPath(RectanglePath(ARect)); }

void TCanvas::IntersectClipPath(const TPathData& APath) {
  if (FPaint) FPaint->IntersectClip(APath);
}

void TCanvas::Clear(TAlphaColor AColor) {
  if (FPaint) FPaint->Clear(AColor);
}

void TCanvas::ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor) {
  if (FPaint) FPaint->ClearRect(ARect, AColor);
}

void TCanvas::FillRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                       rtl::Single AOpacity) {
  TPathData path;
  path.AddRectangle(ARect, XRadius, YRadius, ACorners);
  FillPath(path, AOpacity);
}

void TCanvas::DrawRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                       rtl::Single AOpacity) {
  DrawRectSides(ARect, XRadius, YRadius, ACorners, AOpacity, AllSides);
}

void TCanvas::DrawRectSides(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                            rtl::Single AOpacity, TSides ASides) {
  TPathData path;
  path.AddRectangleSides(ARect, XRadius, YRadius, ACorners, ASides);
  DrawPath(path, AOpacity);
}

void TCanvas::FillEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity) {
  TPathData path;
  path.AddEllipse(ARect);
  FillPath(path, AOpacity);
}

void TCanvas::DrawEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity) {
  TPathData path;
  path.AddEllipse(ARect);
  DrawPath(path, AOpacity);
}

void TCanvas::FillArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                      rtl::Single SweepAngle, rtl::Single AOpacity) {
  TPathData path;
  path.AddPie(Center, Radius, StartAngle, SweepAngle);
  FillPath(path, AOpacity);
}

void TCanvas::DrawArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                      rtl::Single SweepAngle, rtl::Single AOpacity) {
  TPathData path;
  path.AddArc(Center, Radius, StartAngle, SweepAngle);
  DrawPath(path, AOpacity);
}

void TCanvas::FillPath(const TPathData& APath, rtl::Single AOpacity) {
  if (FPaint) FPaint->FillPath(APath, Fill, AOpacity);
}

void TCanvas::DrawPath(const TPathData& APath, rtl::Single AOpacity) {
  if (FPaint) FPaint->StrokePath(APath, Stroke, AOpacity);
}

// The two-point path is open and is only stroked.
void TCanvas::DrawLine(const rtl::TPointF& P1, const rtl::TPointF& P2, rtl::Single AOpacity) {
  TPathData path;
  path.MoveTo(P1);
  path.LineTo(P2);
  DrawPath(path, AOpacity);
}

void TCanvas::DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                         rtl::Single AOpacity, bool HighSpeed) {
  if (FPaint) FPaint->DrawBitmap(ABitmap, ASrcRect, ADstRect, AOpacity, HighSpeed);
}

void TCanvas::FillText(const rtl::TRectF& ARect, const rtl::String& AText, const TTextOptions& AOptions,
                       rtl::Single AOpacity) {
  // Only Fill.Color is used, so a gradient or bitmap Fill gives text in that brush's Color field.
  if (FPaint && FPaint->CanDraw()) FPaint->DrawText(TTextLayout(Font, AText, ARect, AOptions), Fill.Color, AOpacity);
}

rtl::TRectF TCanvas::MeasureText(const rtl::TRectF& ARect, const rtl::String& AText,
                                 const TTextOptions& AOptions) const {
  // The fmx:: qualifier calls the free function rather than this member of the same name.
  return fmx::MeasureText(Font, AText, ARect, AOptions);
}

rtl::Single TCanvas::TextWidth(const rtl::String& AText) const { return fmx::TextWidth(Font, AText); }

rtl::Single TCanvas::TextHeight(const rtl::String& AText) const { return fmx::TextHeight(Font, AText); }

}  // namespace fmx
