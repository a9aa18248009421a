#pragma once
// The native back end: draws with cairo on a cairo context handed over from outside
// (a printer's PDF page, a window's surface). Without a context every drawing call does
// nothing. Native paths are cairo paths (TVKOZRLNativePath) of straight lines.
#include <memory>
#include <vector>

#include <cairo.h>

#include "family/backends/FMX.VKOZRLGraphics.Settings.h"

namespace vkozrl {

// A cairo path grown by the back end's Path* operations.
class TVKOZRLNativePath {
 public:
  void MoveTo(const TPointF& APoint);
  // Without a current point the line starts the figure at APoint.
  void LineTo(const TPointF& APoint);
  void Close();
  // The path as cairo reads it; valid until the next change.
  const cairo_path_t* Path();

 private:
  void Add(cairo_path_data_type_t AType, const TPointF* APoint);

  std::vector<cairo_path_data_t> FData;
  cairo_path_t FPath{};
  bool FHasCurrentPoint = false;
};

class TVKOZRLGraphicsContextNative : public TVKOZRLSettingsGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextNative, TVKOZRLSettingsGraphicsContext)

 public:
  ~TVKOZRLGraphicsContextNative() override;

  // Later drawing goes to AContext (a reference is kept); nil releases the context. The
  // context handed back is as it was received: the back end's saved states, clips and
  // settings on it are undone. The matrix operations are relative to the transformation
  // AContext had when it was handed over; states saved on an earlier context are not
  // restored on a later one.
  void SetNativeContext(cairo_t* AContext);
  // The bound cairo context (cairo_t*), nil when there is none.
  void* GetNativeCanvas() override;

  // Frees a native path made by CreatePath or ConvertToPath (nil is ignored).
  static void DestroyPath(void* APath);

  void* CreatePath() override;
  // The text's room when laid out from the top-left of ARect with the current font.
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override;
  // DrawText turns the text itself, so the rectangle stays as it is.
  TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle) override;
  TVKOZRLGraphicsMatrix GetMatrix() override;
  // Flushes the drawing to the context's surface.
  void Render() override;
  // Figures start with PathMoveTo, as in cairo; PathOpen adds nothing.
  void PathOpen(void* APath) override;
  void PathMoveTo(void* APath, const TPointF& APoint) override;
  void PathLineTo(void* APath, const TPointF& APoint) override;
  // A scaling applied after the matrix (device units per drawing unit).
  void SetScale(rtl::Single AScale) override;
  void PathClose(void* APath) override;
  void ResetClip() override;
  void ResetTransform() override;
  // The transformations below apply to the drawing's own coordinates, before the matrix;
  // angles in degrees, clockwise on the screen.
  void ScaleTransform(rtl::Single AX, rtl::Single AY) override;
  void RotateTransform(rtl::Single AAngle) override;
  void TranslateTransform(rtl::Single AX, rtl::Single AY) override;
  // Text is drawn with the context's own font options whatever the quality.
  void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) override;
  void SetAntiAliasing(bool AAntiAliasing) override;
  // Plain text has no accelerator marks to show.
  void SetShowAcceleratorChar(bool AShowAcceleratorChar) override;
  // Nothing: the context's surface has its own size.
  void SetSize(rtl::Single AWidth, rtl::Single AHeight) override;
  void ResetTextAngle(rtl::Single AAngle) override;
  // Passes, print output and the special pen need nothing from a context handed over.
  void BeginScene() override;
  void EndScene() override;
  void BeginPrinting() override;
  void EndPrinting() override;
  void StartSpecialPen() override;
  void StopSpecialPen() override;
  // Clip and transformation: cairo_save and cairo_restore on the bound context.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;
  void SaveState(TVKOZRLGraphicsSaveState* AState) override;
  // A matrix that cannot be inverted stops drawing until a usable one is set.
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
  void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                     TAlphaColor AColor) override;
  void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  // In the current fill colour; AAngle in degrees, clockwise about the rectangle's centre.
  void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle) override;
  // pdmPolygon closes every figure, pdmPolyline and pdmPath draw the figures as they are.
  void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;
  void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;

 protected:
  TVKOZRLGraphicsContextNative() = default;

 private:
  // Flatness of the curves of library paths, in drawing units.
  static constexpr rtl::Single kPathFlatness = 0.25f;

  void ReleaseContext();
  void ApplyMatrix();
  void ApplyAntiAliasing();
  // A bound context and a usable matrix.
  bool CanDraw() const { return FContext && FMatrixValid; }
  // The library path as the context's current path.
  void AppendPath(const TVKOZRLGraphicsPath* APath, bool ACloseFigures);
  void FillShape(const fmx::TPathData& APath, TVKOZRLGraphicsFill* AFill);
  void StrokeShape(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke);
  // Fill or stroke the current path.
  void FillCurrentPath(TVKOZRLGraphicsFill* AFill);
  void StrokeCurrentPath(TVKOZRLGraphicsStroke* AStroke);
  void StrokeFocus(TVKOZRLGraphicsStroke* AStroke, TAlphaColor AColor);

  cairo_t* FContext = nullptr;  // one reference held
  cairo_matrix_t FBaseMatrix{};  // the context's own transformation when handed over
  int FBinding = 0;              // serial of the binding, to tell states of other contexts
  int FSaveDepth = 0;            // cairo_save calls of this binding not yet restored
  TVKOZRLGraphicsMatrix FMatrix = MatrixIdentity();
  rtl::Single FScale = 1;
  bool FMatrixValid = true;
  bool FAntiAliasing = true;
};

// The class of the native back end, for the drawing object's virtual construction.
TVKOZRLGraphicsContextClass GetNativeContextClass();

}  // namespace vkozrl
