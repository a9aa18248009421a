/*
 * Lets drawing go either to a bound CoreGraphics context or, while none is bound, to the general
 * back end's canvas. Binding retains the context, takes a save level of its own and records its
 * transformation. The kept matrix, scale and anti-aliasing are combined into the context's
 * transform whenever one of them changes. Releasing restores that save level and drops the
 * reference.
 */
#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"

#include "platform/native/CoreGraphics.h"

namespace vkozrl {

using rtl::Single;

TVKOZRLGraphicsContextNative::~TVKOZRLGraphicsContextNative() { ReleaseContext(); }

void TVKOZRLGraphicsContextNative::SetNativeContext(ios::CGContext* AContext) {
  // Any earlier context is restored to its binding level and released before the new one is taken.
  ReleaseContext();
  if (!AContext) return;
  FContext = ios::CGContextRetain(AContext);
  // One save level of our own, so the context goes back as it came.
  FBindingLevel = FContext->Save();
  FBaseMatrix = FContext->Transform();
  // ApplyTransform needs FBaseMatrix, so it is read first; the kept matrix and scale then carry
  // over to the new context.
  ApplyTransform();
  FContext->SetAntialias(FAntiAliasing);
}

void TVKOZRLGraphicsContextNative::ReleaseContext() {
  if (!FContext) return;
  // Going back to the binding level undoes every save, clip and transform the back end made on the
  // context.
  FContext->RestoreTo(FBindingLevel);
  ios::CGContextRelease(FContext);
  FContext = nullptr;
}

void* TVKOZRLGraphicsContextNative::GetNativeCanvas() { return FContext; }

void TVKOZRLGraphicsContextNative::BeginScene() {
  if (!FContext) inherited::BeginScene();
}

void TVKOZRLGraphicsContextNative::EndScene() {
  if (!FContext) inherited::EndScene();
}

void TVKOZRLGraphicsContextNative::Render() {
  if (FContext) FContext->Flush();
}

// Device = user * matrix * scale * the context's own transformation (row vectors).
void TVKOZRLGraphicsContextNative::ApplyTransform() {
  // With FMatrix identity and FScale 2, a point (10, 5) becomes (20, 10) before the context's own
  // transformation applies.
  if (FContext) FContext->SetTransform(FMatrix * fmx::TMatrix::CreateScaling(FScale, FScale) * FBaseMatrix);
}

// Unbound on a canvas, the canvas's matrix is the one drawn with.
fmx::TMatrix TVKOZRLGraphicsContextNative::TargetMatrix() {
  // With neither a context nor a canvas, FMatrix is reported, so GetMatrix still reads back what
  // was set.
  return FContext || !GetCanvas() ? FMatrix : inherited::TargetMatrix();
}

void TVKOZRLGraphicsContextNative::SetTargetMatrix(const fmx::TMatrix& AMatrix) {
  if (!FContext) inherited::SetTargetMatrix(AMatrix);
  // FMatrix is kept even while unbound, so a context bound later starts from it.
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

void TVKOZRLGraphicsContextNative::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  inherited::RestoreState(AState);
  // The context's restore brings back the anti-aliasing it had when saved; the kept setting is
  // applied again.
  if (FContext) FContext->SetAntialias(FAntiAliasing);
}

void TVKOZRLGraphicsContextNative::SetAntiAliasing(bool AAntiAliasing) {
  FAntiAliasing = AAntiAliasing;
  if (FContext) FContext->SetAntialias(FAntiAliasing);
}

fmx::TPaintContext* TVKOZRLGraphicsContextNative::PaintTarget() {
  // The bound context itself serves as the paint context.
  return FContext ? FContext : inherited::PaintTarget();
}

}  // namespace vkozrl
