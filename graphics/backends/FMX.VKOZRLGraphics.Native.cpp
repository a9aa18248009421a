#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"

#include "platform/ios/CoreGraphics.h"

namespace vkozrl {

using rtl::Single;

namespace {

// What SaveState records in the drawing object's state.
class TNativeCanvasState : public rtl::TObject {
 public:
  fmx::TPaintLevel Level;
  fmx::TMatrix Matrix;
  Single Scale = 1;
};

}  // namespace

TVKOZRLGraphicsContextNative::~TVKOZRLGraphicsContextNative() { ReleaseContext(); }

void TVKOZRLGraphicsContextNative::SetNativeContext(ios::CGContext* AContext) {
  ReleaseContext();
  if (!AContext) return;
  FContext = ios::CGContextRetain(AContext);
  // One save level of our own, so the context goes back as it came.
  FBindingLevel = FContext->Save();
  FBaseMatrix = FContext->Transform();
  ApplyTransform();
  FContext->SetAntialias(FAntiAliasing);
}

void TVKOZRLGraphicsContextNative::ReleaseContext() {
  if (!FContext) return;
  FContext->RestoreTo(FBindingLevel);
  ios::CGContextRelease(FContext);
  FContext = nullptr;
}

void* TVKOZRLGraphicsContextNative::GetNativeCanvas() { return FContext; }

void TVKOZRLGraphicsContextNative::Render() {
  if (FContext) FContext->Flush();
}

// Device = user * matrix * scale * the context's own transformation (row vectors).
void TVKOZRLGraphicsContextNative::ApplyTransform() {
  if (FContext) FContext->SetTransform(FMatrix * fmx::TMatrix::CreateScaling(FScale, FScale) * FBaseMatrix);
}

fmx::TMatrix TVKOZRLGraphicsContextNative::TargetMatrix() { return FMatrix; }

void TVKOZRLGraphicsContextNative::SetTargetMatrix(const fmx::TMatrix& AMatrix) {
  FMatrix = AMatrix;
  ApplyTransform();
}

void TVKOZRLGraphicsContextNative::SetScale(Single AScale) {
  FScale = AScale;
  ApplyTransform();
}

void TVKOZRLGraphicsContextNative::ResetClip() {
  if (FContext) FContext->ResetClip();
}

void TVKOZRLGraphicsContextNative::SaveState(TVKOZRLGraphicsSaveState* AState) {
  if (!AState) return;
  auto state = std::make_unique<TNativeCanvasState>();
  if (FContext) state->Level = FContext->Save();
  state->Matrix = FMatrix;
  state->Scale = FScale;
  AState->SetCanvasState(std::move(state));
}

void TVKOZRLGraphicsContextNative::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  const auto* state = AState ? dynamic_cast<const TNativeCanvasState*>(AState->CanvasState()) : nullptr;
  if (!state) return;
  if (FContext) FContext->RestoreTo(state->Level);
  FMatrix = state->Matrix;
  FScale = state->Scale;
  ApplyTransform();
  if (FContext) FContext->SetAntialias(FAntiAliasing);
}

void TVKOZRLGraphicsContextNative::SetAntiAliasing(bool AAntiAliasing) {
  FAntiAliasing = AAntiAliasing;
  if (FContext) FContext->SetAntialias(FAntiAliasing);
}

void TVKOZRLGraphicsContextNative::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                                              Single AOpacity) {
  if (FContext && ABitmap) FContext->DrawBitmap(*ABitmap, ASrcRect, ADstRect, AOpacity, false);
}

void TVKOZRLGraphicsContextNative::FillShape(const fmx::TPathData& APath, const fmx::TBrush& ABrush, Single AOpacity) {
  if (FContext) FContext->FillPath(APath, ABrush, AOpacity);
}

void TVKOZRLGraphicsContextNative::StrokeShape(const fmx::TPathData& APath, const fmx::TStrokeBrush& APen,
                                               Single AOpacity) {
  if (FContext) FContext->StrokePath(APath, APen, AOpacity);
}

void TVKOZRLGraphicsContextNative::ClipShape(const fmx::TPathData& APath) {
  if (FContext) FContext->IntersectClip(APath);
}

void TVKOZRLGraphicsContextNative::PaintText(const fmx::TFont& AFont, const rtl::String& AText, const TRectF& ARect,
                                             const fmx::TTextOptions& AOptions, TAlphaColor AColor) {
  if (FContext && FContext->CanDraw()) FContext->DrawText(fmx::TTextLayout(AFont, AText, ARect, AOptions), AColor, 1);
}

}  // namespace vkozrl
