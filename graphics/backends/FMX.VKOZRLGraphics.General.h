#pragma once
// The general back end: draws on the drawing object's framework canvas (TCanvas), through
// the paint context of the canvas's open scene. Without a canvas, or outside its scene,
// drawing calls do nothing. The shape rules are the shape base's
// (FMX.VKOZRLGraphics.Shapes.h). The canvas always antialiases and has its own size and
// scale, so those settings change nothing.
#include "graphics/backends/FMX.VKOZRLGraphics.ShapeContext.h"

namespace vkozrl {

class TVKOZRLGraphicsContextGeneral : public TVKOZRLShapeGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextGeneral, TVKOZRLShapeGraphicsContext)

 public:
  // The canvas (fmx::TCanvas*), nil when there is none.
  void* GetNativeCanvas() override;
  // Open and close the canvas's scene; drawing reaches the bitmap at EndScene.
  void BeginScene() override;
  void EndScene() override;

 protected:
  TVKOZRLGraphicsContextGeneral() = default;

  // The paint context of the canvas's scene.
  fmx::TPaintContext* PaintTarget() override;
  // The canvas's matrix.
  fmx::TMatrix TargetMatrix() override;
  void SetTargetMatrix(const fmx::TMatrix& AMatrix) override;
};

}  // namespace vkozrl
