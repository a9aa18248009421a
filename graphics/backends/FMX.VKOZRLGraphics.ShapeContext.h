#pragma once
// The base of the back ends that paint. It keeps the back end's own fill, stroke and font,
// turns every shape of the contract into one framework path (fmx::TPathData) and paints
// shapes, clips, text and bitmaps on the paint context a concrete back end names. A
// concrete back end gives that target and its transformation.
//
// The rules every back end follows, decided here once:
// - Fill and stroke: a shape operation paints with the fill or stroke it is passed, nil with
//   the back end's own (SetFill, SetStroke and their single-value setters). Their Opacity
//   multiplies the whole shape. Fills use the non-zero winding rule.
// - Figures: a polygon, rectangle, round rectangle, ellipse and pie are closed; a line,
//   polyline, arc and a rectangle with only some sides are open. Filling an open figure
//   fills it as if closed.
// - Path modes: pdmPolygon closes every figure, pdmPolyline leaves every figure open (a
//   close in the path draws no closing line), pdmPath draws the figures as they were built.
//   Curves stay curves; the paint context flattens them.
// - A nil path draws and clips nothing; an empty path draws nothing and, as a clip, hides
//   everything.
// - Non-finite values (NaN, infinities) draw nothing, never a shape from a clamped 0: a
//   shape, line, bitmap destination or text with such a coordinate, size, radius or angle
//   (sweeps and roundings too), and a stroke width or opacity that is not finite. A clip
//   with such a value hides everything until the state saved before it is restored. A
//   matrix that is not finite (also one made so by Scale/Rotate/TranslateTransform) is
//   refused like a singular one: nothing is drawn until a usable one is set or restored.
//   The paint context decides this once for both back ends (PaintContext.h).
// - Pixel alignment: ShrinkAll and ExpandAll move rectangle edges half a unit in or out;
//   LeftUp and RightDown move a line end half a unit up-left or down-right. ClipRect and
//   the other shapes are taken as given.
// - Focus outlines: dots and gaps as long as the stroke's width (1 when the width is 0 or
//   below; one that is not finite draws nothing), opaque, in the colour passed, along the
//   path as built.
// - Text: in the back end's font and fill colour (SetFillColor), laid out by the framework
//   text layout; DrawText turns it about the rectangle's centre. SetTextAngle returns the
//   rectangle unchanged and turns everything drawn until ResetTextAngle about its centre
//   (the runs of HTML text too); DrawText in between is not turned again. Font sizes
//   follow fmx::TFont::SetSize (Font.h).
// - Transformation: SetMatrix replaces it (the all-zero matrix stands for none) and GetMatrix
//   reads it back; Scale/Rotate/TranslateTransform apply before it, angles in degrees,
//   clockwise on the screen.
// - Saved states: SaveState records the clip and the matrix in the state's CanvasState
//   slot; RestoreState brings both back and drops the clips and states saved after it. A
//   state saved on another target (an earlier scene, another context) brings back the
//   matrix only. Other settings (anti-aliasing, scale) are kept across states.
#include <memory>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Matrix.h"
#include "platform/ui/PaintContext.h"
#include "platform/ui/PathData.h"
#include "platform/ui/TextLayout.h"

namespace vkozrl {

// The native path of the painting back ends: the framework path the Path* operations grow.
class TVKOZRLFrameworkPath : public TVKOZRLNativePath {
 public:
  fmx::TPathData Data;
};

class TVKOZRLShapeGraphicsContext : public TVKOZRLGraphicsContext {
  RTL_CLASS(TVKOZRLShapeGraphicsContext, TVKOZRLGraphicsContext)

 public:
  ~TVKOZRLShapeGraphicsContext() override;

  // A new TVKOZRLFrameworkPath. The Path* operations raise EInvalidCast for a path of
  // another back end; figures start with PathMoveTo, so PathOpen adds nothing.
  TVKOZRLNativePathPtr CreatePath() override;
  void PathOpen(TVKOZRLNativePath* APath) override;
  void PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint) override;
  void PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint) override;
  void PathClose(TVKOZRLNativePath* APath) override;

  TAlphaColor GetFillColor() override;
  // Raises EArgumentOutOfRangeException, keeping the font, for a size fmx::TFont refuses
  // (not above 0 or above TFont::MaxSize).
  void SetFontSize(rtl::Integer ASize) override;
  void SetFontColor(TAlphaColor AColor) override;
  void SetFontName(const rtl::String& AName) override;
  // nil changes nothing (also for SetFill and SetStroke).
  void SetFont(TVKOZRLGraphicsFont* AFont) override;
  void SetFontStyles(fmx::TFontStyles AStyle) override;
  void SetFill(TVKOZRLGraphicsFill* AFill) override;
  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override;
  void SetFillColor(TAlphaColor AColor) override;
  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override;
  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override;
  void SetStrokeColor(TAlphaColor AColor) override;
  void SetStrokeWidth(rtl::Single AWidth) override;

  // The text's room when laid out from the top-left of ARect with the current font.
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override;
  TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle) override;
  void ResetTextAngle(rtl::Single AAngle) override;
  void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle) override;

  // What a target needs nothing for does nothing unless a back end says otherwise: no
  // drawing is left to render, there is no scale, text quality, anti-aliasing switch,
  // accelerator mark or size to set, and passes, print output and the special pen need
  // no preparation.
  void Render() override;
  void SetScale(rtl::Single AScale) override;
  void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) override;
  void SetAntiAliasing(bool AAntiAliasing) override;
  void SetShowAcceleratorChar(bool AShowAcceleratorChar) override;
  void SetSize(rtl::Single AWidth, rtl::Single AHeight) override;
  void BeginScene() override;
  void EndScene() override;
  void BeginPrinting() override;
  void EndPrinting() override;
  void StartSpecialPen() override;
  void StopSpecialPen() override;

  void SaveState(TVKOZRLGraphicsSaveState* AState) override;
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override;

  TVKOZRLGraphicsMatrix GetMatrix() override;
  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override;
  void ResetTransform() override;
  void ScaleTransform(rtl::Single AX, rtl::Single AY) override;
  void RotateTransform(rtl::Single AAngle) override;
  void TranslateTransform(rtl::Single AX, rtl::Single AY) override;

  void DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint, const TPointF& AToPoint,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) override;
  void DrawPolygon(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void DrawPolyline(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void FillPolyline(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle,
               rtl::Single ASweepAngle) override;
  void DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle,
               rtl::Single ASweepAngle) override;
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
  void DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect, rtl::Single AOpacity) override;
  void ClipRect(const TRectF& ARect) override;
  void ClipPath(const TVKOZRLGraphicsPath* APath) override;
  void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) override;
  void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;
  void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override;

 protected:
  TVKOZRLShapeGraphicsContext() = default;
  using inherited::Create;
  void Create(TVKOZRLGraphics* AGraphics) override;

  // Where shapes, text and bitmaps are painted; nil where the back end cannot draw.
  virtual fmx::TPaintContext* PaintTarget() = 0;
  // The transformation from drawing units to the target's own (identity when none is set).
  virtual fmx::TMatrix TargetMatrix() = 0;
  virtual void SetTargetMatrix(const fmx::TMatrix& AMatrix) = 0;

 private:
  const TVKOZRLGraphicsFill& FillOf(TVKOZRLGraphicsFill* AFill) const { return AFill ? *AFill : *FFill; }
  const TVKOZRLGraphicsStroke& StrokeOf(TVKOZRLGraphicsStroke* AStroke) const { return AStroke ? *AStroke : *FStroke; }
  void Fill(const fmx::TPathData& APath, TVKOZRLGraphicsFill* AFill);
  void Stroke(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke);
  void StrokeFocus(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke, TAlphaColor AColor);
  // APath's figures, curves kept, as the mode says.
  fmx::TPathData ShapeOf(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode);
  void PrependTransform(const TVKOZRLGraphicsMatrix& AMatrix);

  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  std::unique_ptr<TVKOZRLGraphicsFont> FFont;
  // The angle SetTextAngle turned by (0 when none) and the matrix it turned.
  rtl::Single FTextAngle = 0;
  fmx::TMatrix FMatrixBeforeText;
};

}  // namespace vkozrl
