#pragma once
// A back end for tests: it draws nothing and logs every call with its arguments. Fill,
// stroke, font and path arguments are copied, so a log stays valid after the caller changed
// or freed them. Text is measured with fixed metrics (kCharWidth x kLineHeight per
// character), so layouts can be checked without fonts.
#include <memory>
#include <string>
#include <vector>

#include "graphics/FMX.VKOZRLGraphics.h"

namespace vkozrl {

// The native path of the recording back end: the path calls it received, in order (PathOpen
// counts figures; PathClose adds a ppkClose point at (0, 0)).
class TVKOZRLRecordedPath : public TVKOZRLNativePath {
 public:
  rtl::Integer Figures = 0;
  std::vector<TVKOZRLGraphicsPathPoint> Points;
};

struct TVKOZRLRecordedCall {
  std::string Name;
  // Scalar arguments in call order, separated by ";" (rectangles as l,t,r,b, points as
  // x,y, sets as their ordinals, text as UTF-8).
  std::string Args;
  std::unique_ptr<TVKOZRLGraphicsFill> Fill;
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke;
  std::unique_ptr<TVKOZRLGraphicsFont> Font;
  std::unique_ptr<TVKOZRLGraphicsPath> Path;
  TVKOZRLGraphicsPathPolygon Points;
};

class TVKOZRLGraphicsContextRecording : public TVKOZRLGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextRecording, TVKOZRLGraphicsContext)

 public:
  static constexpr rtl::Single kCharWidth = 8;
  static constexpr rtl::Single kLineHeight = 16;

  const std::vector<TVKOZRLRecordedCall>& Calls() const { return FCalls; }
  // The names of the logged calls, in order.
  std::vector<std::string> CallNames() const;
  void ClearCalls() { FCalls.clear(); }

  void* GetNativeCanvas() override;
  // A new TVKOZRLRecordedPath.
  TVKOZRLNativePathPtr CreatePath() override;
  TAlphaColor GetFillColor() override;
  // Lines break at line feeds and, with AWordWrapping, after as many characters as fit
  // ARect's width (at least one).
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override;
  TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle) override;
  TVKOZRLGraphicsMatrix GetMatrix() override;
  void Render() override;
  void PathOpen(TVKOZRLNativePath* APath) override;
  void PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint) override;
  void PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint) override;
  void SetScale(rtl::Single AScale) override;
  void PathClose(TVKOZRLNativePath* APath) override;
  void ResetClip() override;
  void ResetTransform() override;
  void ScaleTransform(rtl::Single AX, rtl::Single AY) override;
  void RotateTransform(rtl::Single AAngle) override;
  void TranslateTransform(rtl::Single AX, rtl::Single AY) override;
  void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) override;
  void SetAntiAliasing(bool AAntiAliasing) override;
  void SetShowAcceleratorChar(bool AShowAcceleratorChar) override;
  void SetSize(rtl::Single AWidth, rtl::Single AHeight) override;
  void ResetTextAngle(rtl::Single AAngle) override;
  void BeginScene() override;
  void EndScene() override;
  void BeginPrinting() override;
  void EndPrinting() override;
  void StartSpecialPen() override;
  void StopSpecialPen() override;
  // The matrix is saved in the state's CanvasState slot and restored from it.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;
  void SaveState(TVKOZRLGraphicsSaveState* AState) override;
  void SetFontSize(rtl::Integer ASize) override;
  void SetFontColor(TAlphaColor AColor) override;
  void SetFontName(const rtl::String& AName) override;
  void SetFont(TVKOZRLGraphicsFont* AFont) override;
  void SetFontStyles(fmx::TFontStyles AStyle) override;
  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override;
  void SetFill(TVKOZRLGraphicsFill* AFill) override;
  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override;
  void SetFillColor(TAlphaColor AColor) override;
  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override;
  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override;
  void SetStrokeColor(TAlphaColor AColor) override;
  void SetStrokeWidth(rtl::Single AWidth) override;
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
  void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) override;
  void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle) override;
  void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;
  void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;

 protected:
  TVKOZRLGraphicsContextRecording() = default;

 private:
  // Appends a call named AName with the arguments joined by ";".
  template <class... A>
  TVKOZRLRecordedCall& Log(const char* AName, const A&... AArgs);
  // A call whose argument is a polygon or polyline, kept as its points.
  TVKOZRLRecordedCall& LogPoints(const char* AName, const TVKOZRLGraphicsPathPolygon& APoints);

  std::vector<TVKOZRLRecordedCall> FCalls;
  TAlphaColor FFillColor = 0;
  TVKOZRLGraphicsMatrix FMatrix = MatrixIdentity();
};

}  // namespace vkozrl
