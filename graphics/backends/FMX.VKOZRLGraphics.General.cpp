#include "graphics/backends/FMX.VKOZRLGraphics.General.h"

namespace vkozrl {

using rtl::Single;

namespace {

// The canvas's save state, kept in a library save state's CanvasState slot.
class TGeneralCanvasState : public rtl::TObject {
 public:
  explicit TGeneralCanvasState(std::unique_ptr<fmx::TCanvasSaveState> AState) : State(std::move(AState)) {}
  const std::unique_ptr<fmx::TCanvasSaveState> State;
};

}  // namespace

fmx::TCanvas* TVKOZRLGraphicsContextGeneral::DrawingCanvas() const {
  fmx::TCanvas* canvas = GetCanvas();
  return canvas && canvas->InScene() ? canvas : nullptr;
}

void* TVKOZRLGraphicsContextGeneral::GetNativeCanvas() { return GetCanvas(); }

void TVKOZRLGraphicsContextGeneral::BeginScene() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->BeginScene();
}

void TVKOZRLGraphicsContextGeneral::EndScene() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->EndScene();
}

void TVKOZRLGraphicsContextGeneral::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  fmx::TCanvas* canvas = GetCanvas();
  const auto* saved = AState ? dynamic_cast<const TGeneralCanvasState*>(AState->CanvasState()) : nullptr;
  if (canvas && saved) canvas->RestoreState(*saved->State);
}

void TVKOZRLGraphicsContextGeneral::SaveState(TVKOZRLGraphicsSaveState* AState) {
  fmx::TCanvas* canvas = GetCanvas();
  if (canvas && AState) AState->SetCanvasState(std::make_unique<TGeneralCanvasState>(canvas->SaveState()));
}

void TVKOZRLGraphicsContextGeneral::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                                               Single AOpacity) {
  fmx::TCanvas* canvas = DrawingCanvas();
  if (canvas && ABitmap) canvas->DrawBitmap(*ABitmap, ASrcRect, ADstRect, AOpacity);
}

void TVKOZRLGraphicsContextGeneral::FillShape(const fmx::TPathData& APath, const fmx::TBrush& ABrush,
                                              Single AOpacity) {
  if (fmx::TCanvas* canvas = DrawingCanvas()) {
    canvas->Fill = ABrush;
    canvas->FillPath(APath, AOpacity);
  }
}

void TVKOZRLGraphicsContextGeneral::StrokeShape(const fmx::TPathData& APath, const fmx::TStrokeBrush& APen,
                                                Single AOpacity) {
  if (fmx::TCanvas* canvas = DrawingCanvas()) {
    canvas->Stroke = APen;
    canvas->DrawPath(APath, AOpacity);
  }
}

void TVKOZRLGraphicsContextGeneral::ClipShape(const fmx::TPathData& APath) {
  if (fmx::TCanvas* canvas = DrawingCanvas()) canvas->IntersectClipPath(APath);
}

void TVKOZRLGraphicsContextGeneral::PaintText(const fmx::TFont& AFont, const rtl::String& AText, const TRectF& ARect,
                                              const fmx::TTextOptions& AOptions, TAlphaColor AColor) {
  fmx::TCanvas* canvas = DrawingCanvas();
  if (!canvas) return;
  canvas->Font.Assign(const_cast<fmx::TFont*>(&AFont));
  canvas->Fill = fmx::TBrush();
  canvas->Fill.Color = AColor;
  canvas->FillText(ARect, AText, AOptions, 1);
}

fmx::TMatrix TVKOZRLGraphicsContextGeneral::TargetMatrix() {
  const fmx::TCanvas* canvas = GetCanvas();
  return canvas ? canvas->Matrix() : fmx::TMatrix::Identity();
}

void TVKOZRLGraphicsContextGeneral::SetTargetMatrix(const fmx::TMatrix& AMatrix) {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->SetMatrix(AMatrix);
}

}  // namespace vkozrl
