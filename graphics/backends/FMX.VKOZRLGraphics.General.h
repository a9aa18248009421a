#pragma once
// The general back end: draws on the drawing object's framework canvas (TCanvas). Without
// a canvas, or outside the canvas's scene, drawing calls do nothing. The shape rules are
// the shape base's (FMX.VKOZRLGraphics.Shapes.h). The canvas always antialiases and has its
// own size and scale, so those settings change nothing.
#include "graphics/backends/FMX.VKOZRLGraphics.Shapes.h"

namespace vkozrl {

class TVKOZRLGraphicsContextGeneral : public TVKOZRLShapeGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextGeneral, TVKOZRLShapeGraphicsContext)

 public:
  // The canvas (fmx::TCanvas*), nil when there is none.
  void* GetNativeCanvas() override;
  // Open and close the canvas's scene; drawing reaches the bitmap at EndScene.
  void BeginScene() override;
  void EndScene() override;
  // Clip and matrix: the canvas's own save state, kept in AState's CanvasState slot.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;
  void SaveState(TVKOZRLGraphicsSaveState* AState) override;
  void DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                  rtl::Single AOpacity) override;

 protected:
  TVKOZRLGraphicsContextGeneral() = default;

  // With the canvas's Fill and Stroke set to the brush and pen.
  void FillShape(const fmx::TPathData& APath, const fmx::TBrush& ABrush, rtl::Single AOpacity) override;
  void StrokeShape(const fmx::TPathData& APath, const fmx::TStrokeBrush& APen, rtl::Single AOpacity) override;
  // Until the canvas state saved before it is restored.
  void ClipShape(const fmx::TPathData& APath) override;
  // With the canvas's Font.
  void PaintText(const fmx::TFont& AFont, const rtl::String& AText, const TRectF& ARect,
                 const fmx::TTextOptions& AOptions, TAlphaColor AColor) override;
  // The canvas's matrix.
  fmx::TMatrix TargetMatrix() override;
  void SetTargetMatrix(const fmx::TMatrix& AMatrix) override;

 private:
  // The canvas when it can draw (a scene is open), else nil.
  fmx::TCanvas* DrawingCanvas() const;
};

}  // namespace vkozrl
