/*
 * Connects the shape base to the drawing object's framework canvas. The native canvas, the scene,
 * the paint target and the matrix all come from GetCanvas(), and each call does nothing, or falls
 * back, when it returns nil.
 */
#include "graphics/backends/FMX.VKOZRLGraphics.General.h"

namespace vkozrl {

void* TVKOZRLGraphicsContextGeneral::GetNativeCanvas() { return GetCanvas(); }

void TVKOZRLGraphicsContextGeneral::BeginScene() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->BeginScene();
}

void TVKOZRLGraphicsContextGeneral::EndScene() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->EndScene();
}

fmx::TPaintContext* TVKOZRLGraphicsContextGeneral::PaintTarget() {
  fmx::TCanvas* canvas = GetCanvas();
  return canvas ? canvas->PaintContext() : nullptr;
}

fmx::TMatrix TVKOZRLGraphicsContextGeneral::TargetMatrix() {
  const fmx::TCanvas* canvas = GetCanvas();
  // Without a canvas the identity is reported, and SetTargetMatrix stores nothing, so transform
  // calls have no lasting effect.
  return canvas ? canvas->Matrix() : fmx::TMatrix::Identity();
}

void TVKOZRLGraphicsContextGeneral::SetTargetMatrix(const fmx::TMatrix& AMatrix) {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->SetMatrix(AMatrix);
}

}  // namespace vkozrl
