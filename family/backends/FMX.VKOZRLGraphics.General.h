#pragma once
// The general back end: draws on the drawing object's framework canvas (TCanvas). Without
// a canvas, or outside the canvas's scene, drawing calls do nothing. Native paths are
// fmx::TPathData objects of straight lines.
//
// Pixel alignment: ShrinkAll/ExpandAll move rectangle edges half a unit in or out, LeftUp/
// RightDown move line ends half a unit; nothing else snaps to pixels.
#include "family/backends/FMX.VKOZRLGraphics.Settings.h"

namespace vkozrl {

class TVKOZRLGraphicsContextGeneral : public TVKOZRLSettingsGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextGeneral, TVKOZRLSettingsGraphicsContext)

 public:
  // The canvas (fmx::TCanvas*), nil when there is none.
  void* GetNativeCanvas() override;
  void* CreatePath() override;
  // The text's room when laid out from the top-left of ARect with the current font.
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override;
  // DrawText turns the text itself, so the rectangle stays as it is.
  TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle) override;
  void ResetTextAngle(rtl::Single AAngle) override;
  TVKOZRLGraphicsMatrix GetMatrix() override;
  // Drawing reaches the bitmap at EndScene; nothing is left to render.
  void Render() override;
  // Figures start with PathMoveTo; PathOpen adds nothing.
  void PathOpen(void* APath) override;
  void PathMoveTo(void* APath, const TPointF& APoint) override;
  void PathLineTo(void* APath, const TPointF& APoint) override;
  void PathClose(void* APath) override;
  // The transformations apply to the drawing's own coordinates, before the current matrix;
  // angles in degrees, clockwise on the screen.
  void ResetTransform() override;
  void ScaleTransform(rtl::Single AX, rtl::Single AY) override;
  void RotateTransform(rtl::Single AAngle) override;
  void TranslateTransform(rtl::Single AX, rtl::Single AY) override;
  // The canvas always antialiases, lays text out with its own font options and draws
  // plain text without accelerator marks; its bitmap has its own size and scale.
  void SetScale(rtl::Single AScale) override;
  void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) override;
  void SetAntiAliasing(bool AAntiAliasing) override;
  void SetShowAcceleratorChar(bool AShowAcceleratorChar) override;
  void SetSize(rtl::Single AWidth, rtl::Single AHeight) override;
  void BeginScene() override;
  void EndScene() override;
  // Print output and the special pen need nothing from a framework canvas.
  void BeginPrinting() override;
  void EndPrinting() override;
  void StartSpecialPen() override;
  void StopSpecialPen() override;
  // Clip and matrix: the canvas's own save state, kept in AState's CanvasState slot.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;
  void SaveState(TVKOZRLGraphicsSaveState* AState) override;
  // The all-zero matrix stands for no transformation.
  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override;

  // The shape operations draw with the fill or stroke passed (nil: the back end's own).
  void DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint, const TPointF& AToPoint,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) override;
  void DrawPolygon(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void DrawPolyline(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void FillPolyline(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter, const TPointF& ARadius,
               rtl::Single AStartAngle, rtl::Single ASweepAngle) override;
  void DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter, const TPointF& ARadius,
               rtl::Single AStartAngle, rtl::Single ASweepAngle) override;
  void FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TVKOZRLGraphicsSides ASides,
                TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, rtl::Single ARounding,
                     TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, rtl::Single ARounding,
                     TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                  rtl::Single AOpacity) override;
  void ClipRect(const TRectF& ARect) override;
  void ClipPath(const TVKOZRLGraphicsPath* APath) override;
  // Focus outlines: a dotted line of the stroke's width in AColor.
  void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) override;
  void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  // In the current fill colour; AAngle in degrees, clockwise about the rectangle's centre.
  void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle) override;
  // Polygon closes every figure, polyline leaves every figure open, path keeps them as given.
  void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;
  void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;

 protected:
  TVKOZRLGraphicsContextGeneral() = default;

 private:
  // The canvas when it can draw (a scene is open), else nil.
  fmx::TCanvas* DrawingCanvas() const;
  // In an open scene: selects the paint on the canvas and calls ADraw(canvas, the shape's
  // opacity).
  template <class F>
  void Filled(TVKOZRLGraphicsFill* AFill, F ADraw);
  template <class F>
  void Stroked(TVKOZRLGraphicsStroke* AStroke, F ADraw);
  // APath flattened into the canvas's terms, its figures closed or opened per APathMode.
  fmx::TPathData FrameworkPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode);
  void PrependTransform(const TVKOZRLGraphicsMatrix& AMatrix);
};

}  // namespace vkozrl
