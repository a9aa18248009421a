#pragma once
// The drawing object TVKOZRLGraphics and its back-end contract.
//
// The back-end contract: TVKOZRLGraphicsContext is the only place that touches a
// real canvas. Concrete back ends (graphics/backends/) override the virtual operations; an
// operation a back end does not implement raises EAbstractError "Abstract Error" when
// called. The drawing object finds the back-end classes in two service slots that the
// back-end module fills at start-up, so nothing here includes a back end.
//
// Native paths are objects of the back end's own path class (TVKOZRLNativePath): made by
// CreatePath, grown by the Path* operations, owned by whoever holds the smart pointer.
#include <memory>
#include <type_traits>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "rtl/Geometry.h"
#include "rtl/Interfaces.h"
#include "rtl/Object.h"
#include "rtl/ServiceSlot.h"

namespace vkozrl {

using rtl::TPoint;
using rtl::TRect;

class TVKOZRLGraphics;
class TVKOZRLBitmap;
class TVKOZRLScaledBitmaps;

// The base of the back ends' native paths.
class TVKOZRLNativePath : public rtl::TObject {
 protected:
  TVKOZRLNativePath() = default;
};
using TVKOZRLNativePathPtr = std::unique_ptr<TVKOZRLNativePath>;

class TVKOZRLGraphicsContext : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLGraphicsContext> {
  RTL_CLASS(TVKOZRLGraphicsContext, rtl::TObject)

 public:
  // The owner's canvas; nil when there is no owner.
  fmx::TCanvas* GetCanvas() const;
  TVKOZRLGraphics* GetGraphics() const { return FGraphics; }

  // A native path of this back end built from APath, curves flattened into lines of about
  // Flatness length (at least TVKOZRLGraphicsPath::kMinFlatness); nil APath gives an empty one.
  TVKOZRLNativePathPtr ConvertToPath(const TVKOZRLGraphicsPath* APath, rtl::Single Flatness);

  // The operations, in the contract's slot order.
  virtual void* GetNativeCanvas();

 protected:
  TVKOZRLGraphicsContext() = default;
  using inherited::Create;
  // Keeps AGraphics as the weak owner reference.
  virtual void Create(TVKOZRLGraphics* AGraphics);

 public:
  virtual TVKOZRLNativePathPtr CreatePath();
  virtual TAlphaColor GetFillColor();
  virtual TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping);
  virtual TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle);
  virtual TVKOZRLGraphicsMatrix GetMatrix();
  virtual void Render();
  virtual void PathOpen(TVKOZRLNativePath* APath);
  virtual void PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint);
  virtual void PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint);
  virtual void SetScale(rtl::Single AScale);
  virtual void PathClose(TVKOZRLNativePath* APath);
  virtual void ResetClip();
  virtual void ResetTransform();
  virtual void ScaleTransform(rtl::Single AX, rtl::Single AY);
  virtual void RotateTransform(rtl::Single AAngle);
  virtual void TranslateTransform(rtl::Single AX, rtl::Single AY);
  virtual void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality);
  virtual void SetAntiAliasing(bool AAntiAliasing);
  virtual void SetShowAcceleratorChar(bool AShowAcceleratorChar);
  virtual void SetSize(rtl::Single AWidth, rtl::Single AHeight);
  virtual void ResetTextAngle(rtl::Single AAngle);
  virtual void BeginScene();
  virtual void EndScene();
  virtual void BeginPrinting();
  virtual void EndPrinting();
  virtual void StartSpecialPen();
  virtual void StopSpecialPen();
  virtual void RestoreState(TVKOZRLGraphicsSaveState* AState);
  virtual void SaveState(TVKOZRLGraphicsSaveState* AState);
  virtual void SetFontSize(rtl::Integer ASize);
  virtual void SetFontColor(TAlphaColor AColor);
  virtual void SetFontName(const rtl::String& AName);
  virtual void SetFont(TVKOZRLGraphicsFont* AFont);
  virtual void SetFontStyles(fmx::TFontStyles AStyle);
  virtual void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix);
  virtual void SetFill(TVKOZRLGraphicsFill* AFill);
  virtual void SetFillKind(TVKOZRLGraphicsFillKind AKind);
  virtual void SetFillColor(TAlphaColor AColor);
  virtual void SetStroke(TVKOZRLGraphicsStroke* AStroke);
  virtual void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind);
  virtual void SetStrokeColor(TAlphaColor AColor);
  virtual void SetStrokeWidth(rtl::Single AWidth);
  virtual void DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint, const TPointF& AToPoint,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeTo);
  virtual void DrawPolygon(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolygon);
  virtual void FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon);
  virtual void DrawPolyline(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolyline);
  virtual void FillPolyline(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolyline);
  virtual void FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter, const TPointF& ARadius,
                       rtl::Single AStartAngle, rtl::Single ASweepAngle);
  virtual void DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter, const TPointF& ARadius,
                       rtl::Single AStartAngle, rtl::Single ASweepAngle);
  virtual void FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TVKOZRLGraphicsSides ASides,
                        TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, rtl::Single ARounding,
                             TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, rtl::Single ARounding,
                             TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                           TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                           TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect, rtl::Single AOpacity);
  virtual void ClipRect(const TRectF& ARect);
  virtual void ClipPath(const TVKOZRLGraphicsPath* APath);
  virtual void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath, TAlphaColor AColor);
  virtual void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                        TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                        TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle);
  virtual void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                        TVKOZRLGraphicsPathDrawMode APathMode);
  virtual void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                        TVKOZRLGraphicsPathDrawMode APathMode);

 private:
  TVKOZRLGraphics* FGraphics = nullptr;  // weak: the drawing object owns the back end
};

using TVKOZRLGraphicsContextClass = rtl::TClassOf<TVKOZRLGraphicsContext>;

// The back-end classes the drawing object creates: the general one, drawing on the
// framework canvas, and the native one, drawing on the native graphics context. The
// back-end module installs both at start-up (InitializeVKOZRLGraphicsBackends); nil until
// then. Each setter returns the class it replaces.
TVKOZRLGraphicsContextClass GetGeneralContextClass();
TVKOZRLGraphicsContextClass SetGeneralContextClass(TVKOZRLGraphicsContextClass AClass);
using TVKOZRLGeneralContextClassScope = rtl::TInstallScope<TVKOZRLGraphicsContextClass, SetGeneralContextClass>;
TVKOZRLGraphicsContextClass GetNativeContextClass();
TVKOZRLGraphicsContextClass SetNativeContextClass(TVKOZRLGraphicsContextClass AClass);
using TVKOZRLNativeContextClassScope = rtl::TInstallScope<TVKOZRLGraphicsContextClass, SetNativeContextClass>;

class TVKOZRLGraphicsClass;

// The drawing object: it owns a fill, a stroke and a font and one back end (the general or
// the native one, chosen at creation and kept), and keeps the back end in step with them.
//
// Every drawing overload converts its arguments and calls the one virtual core operation of
// its family; only the cores decide what to fill and stroke and talk to the back end, so a
// descendant that overrides the cores receives every drawing. A descendant that overrides
// one member of an overload family brings the others into scope (using inherited::...).
//
// Fill, Stroke and Font may be changed in place: each change reaches the back end through
// the change handlers (SetFill, SetStroke, SetFont with the object's own fill, stroke, font).
class TVKOZRLGraphics : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLGraphics> {
  RTL_CLASS(TVKOZRLGraphics, rtl::TObject)
  friend class TVKOZRLGraphicsClass;

 public:
  ~TVKOZRLGraphics() override;

  // The class operations of AClass (this class or a descendant): one object per class, made
  // on first use without running a Create step and kept for the process. Only the const
  // class operations (colours, hit tests) may be called on it. Raises rtl::EInvalidOperation
  // for nil.
  static const TVKOZRLGraphics& Of(TVKOZRLGraphicsClass AClass);

  // --- Back-end state: forwarded unchanged.
  virtual TVKOZRLGraphicsMatrix GetMatrix();
  virtual void BeginPrinting();
  virtual void EndPrinting();
  virtual void BeginScene();
  virtual void EndScene();
  virtual void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix);
  // Takes over fill, stroke and font of Source (one change notification each); nil changes
  // nothing.
  virtual void Assign(TVKOZRLGraphics* Source);
  // The state setters: each passes its value to the back end, then copies it into the own
  // fill, stroke or font. A setter called while another one runs (the copy's own change
  // notification) does nothing. What the back end raises passes through, leaving the own
  // object unchanged.
  virtual void SetFill(TVKOZRLGraphicsFill* AFill);
  virtual void SetStroke(TVKOZRLGraphicsStroke* AStroke);
  // Unless ACanvasOnly, sets fill, stroke and font from AState; then the back end brings
  // back its canvas state. AState stays with the caller; nil restores nothing.
  virtual void RestoreState(TVKOZRLGraphicsSaveState* AState, bool ACanvasOnly);
  virtual void SetFillKind(TVKOZRLGraphicsFillKind AKind);
  virtual void SetFillColor(TAlphaColor AColor);
  virtual void SetFontColor(TAlphaColor AColor);
  virtual void SetFontName(const rtl::String& AName);
  virtual void SetFont(TVKOZRLGraphicsFont* AFont);
  // The back end's rule for sizes applies first (the painting back ends refuse sizes the
  // framework font refuses); the own font takes the Integer as Single.
  virtual void SetFontSize(rtl::Integer ASize);
  virtual void SetFontStyles(fmx::TFontStyles AStyles);
  virtual void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind);
  virtual void SetStrokeColor(TAlphaColor AColor);
  virtual void SetStrokeWidth(rtl::Single AWidth);

  // --- Shapes. A stroke is drawn when the stroke's Color and Kind are not 0; a fill when
  // its Color and Kind are not 0, or, for polygons, paths, rectangles, ellipses and rounded
  // rectangles, when its Kind is texture. Fill first, then stroke. A texture fill paints
  // the fill's texture into the shape's bounds, clipped to the shape (a rounded rectangle to
  // its rectangle); a polyline passes a texture fill to the back end like any other. Focus
  // outlines are always drawn.
  virtual void DrawLine(const TPoint& AFromPoint, const TPoint& AToPoint,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeTo);
  virtual void DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                        TVKOZRLGraphicsModifyPointMode AModifyPointModeTo);
  virtual void DrawFocusRectangle(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                                  TAlphaColor AColor, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawFocusRectangle(const TRect& ARect, TAlphaColor AColor,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawFocusRectangle(double ALeft, double ATop, double ARight, double ABottom, TAlphaColor AColor,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawFocusRectangle(const TRectF& ARect, TAlphaColor AColor,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawFocusPath(const TVKOZRLGraphicsPath* APath, TAlphaColor AColor);
  virtual void DrawPolygon(const TVKOZRLGraphicsPathPolygon& APolygon);
  virtual void DrawPolyline(const TVKOZRLGraphicsPathPolygon& APolyline);
  // A nil path draws nothing.
  virtual void DrawPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode);
  // Angles in degrees (TVKOZRLGraphicsPath::AddArc); the fill paints the pie slice.
  virtual void DrawArc(const TPointF& Center, const TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle);
  virtual void DrawArc(const TPoint& Center, const TPoint& Radius, rtl::Integer StartAngle, rtl::Integer SweepAngle);
  virtual void DrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                             TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides,
                             TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                           TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(const TRectF& ARect, TVKOZRLGraphicsSides ASides,
                             TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                             TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                             TVKOZRLGraphicsSides ASides, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawEllipse(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                           TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(const TRect& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRectangle(const TRect& ARect, TVKOZRLGraphicsSides ASides,
                             TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  // ARounding applies to the corners in ACorners; the others stay square.
  virtual void DrawRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                                  TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRoundRectangle(const TRectF& ARect, rtl::Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRoundRectangle(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                                  rtl::Integer ARounding, TVKOZRLGraphicsCorners ACorners,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawRoundRectangle(const TRect& ARect, rtl::Integer ARounding, TVKOZRLGraphicsCorners ACorners,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawEllipse(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode);
  virtual void DrawEllipse(const TRect& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode);

  // --- Bitmaps. The flags, in this order: AAspectRatio, AStretch, ACenter, ACropping (see
  // GetAspectSize and GetBitmapDrawRectangle). A bitmap holding SVG content with elements is
  // drawn as vectors by its importer, else as pixels with opacity 1. Nil or empty bitmaps and
  // names the container does not hold draw nothing; nothing raises but the bitmap of
  // DrawBitmapPart, for a source part larger than a bitmap may be.
  // Core: ABitmap into GetBitmapDrawRectangle of the rectangle.
  virtual void DrawBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap* ABitmap,
                          bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmap(const TRectF& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                          bool ACropping);
  virtual void DrawBitmap(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                          fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmap(const TRect& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                          bool ACropping);
  // At its own size with its top-left corner at (ALeft, ATop).
  virtual void DrawBitmap(rtl::Integer ALeft, rtl::Integer ATop, fmx::TBitmap* ABitmap);
  virtual void DrawBitmap(rtl::Single ALeft, rtl::Single ATop, fmx::TBitmap* ABitmap);
  // Core: the source part of ABitmap, rendered on a bitmap of its rounded size, drawn into
  // the destination with the flags; SVG content is drawn whole into the destination. Nothing
  // for an empty source or destination, or a source that rounds to no pixel.
  virtual void DrawBitmapPart(double ASourceLeft, double ASourceTop, double ASourceRight, double ASourceBottom,
                              double ADestinationLeft, double ADestinationTop, double ADestinationRight,
                              double ADestinationBottom, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                              bool ACenter, bool ACropping);
  virtual void DrawBitmapPart(const TRectF& ASource, const TRectF& ADestination, fmx::TBitmap* ABitmap,
                              bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmapPart(rtl::Integer ASourceLeft, rtl::Integer ASourceTop, rtl::Integer ASourceRight,
                              rtl::Integer ASourceBottom, rtl::Integer ADestinationLeft, rtl::Integer ADestinationTop,
                              rtl::Integer ADestinationRight, rtl::Integer ADestinationBottom, fmx::TBitmap* ABitmap,
                              bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmapPart(const TRect& ASource, const TRect& ADestination, fmx::TBitmap* ABitmap, bool AAspectRatio,
                              bool AStretch, bool ACenter, bool ACropping);
  // Each: the bitmap GetBitmapFromBitmapContainer finds in BitmapContainer, drawn with DrawBitmap.
  virtual void DrawBitmapWithName(double ALeft, double ATop, double ARight, double ABottom,
                                  const rtl::String& ABitmapName, bool AApplyScale, rtl::Single AScale,
                                  bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmapWithName(const TRectF& ARect, const rtl::String& ABitmapName, bool AApplyScale,
                                  rtl::Single AScale, bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  // Each: the item of ABitmaps for AScale (the screen's when 0 or less): its own bitmap, else
  // the container's bitmap of its name with the scale suffix, else of its name at its scale.
  virtual void DrawScaledBitmap(const TRectF& ARect, TVKOZRLScaledBitmaps* ABitmaps, rtl::Single AScale,
                                bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawScaledBitmap(double ALeft, double ATop, double ARight, double ABottom,
                                TVKOZRLScaledBitmaps* ABitmaps, rtl::Single AScale, bool AAspectRatio, bool AStretch,
                                bool ACenter, bool ACropping);
  virtual void DrawBitmapWithName(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                                  const rtl::String& ABitmapName, bool AApplyScale, rtl::Single AScale,
                                  bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawBitmapWithName(const TRect& ARect, const rtl::String& ABitmapName, bool AApplyScale,
                                  rtl::Single AScale, bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawScaledBitmap(const TRect& ARect, TVKOZRLScaledBitmaps* ABitmaps, rtl::Single AScale,
                                bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual void DrawScaledBitmap(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                                TVKOZRLScaledBitmaps* ABitmaps, rtl::Single AScale, bool AAspectRatio, bool AStretch,
                                bool ACenter, bool ACropping);
  // Core: where DrawBitmap places ABitmap: the size GetAspectSize gives, at the rectangle's
  // top-left or, with ACenter or ACropping, centred (offsets rounded, halves to even);
  // (0, 0, 0, 0) for nil. The integer forms round the result.
  virtual TRectF GetBitmapDrawRectangle(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap* ABitmap,
                                        bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  virtual TRectF GetBitmapDrawRectangle(const TRectF& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                                        bool ACenter, bool ACropping);
  virtual TRect GetBitmapDrawRectangle(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                                       fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                                       bool ACropping);
  virtual TRect GetBitmapDrawRectangle(const TRect& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                                       bool ACenter, bool ACropping);

  // --- Clipping: narrows the clip until the next RestoreState.
  virtual void ClipRect(const TRectF& ARect);
  virtual void ClipRect(const TRect& ARect);

  // The source part as DrawBitmapPart renders it, as a new bitmap the caller owns; nil for
  // an empty source or destination, a source that rounds to no pixel and SVG content. The
  // destination only decides emptiness; the flags are not used.
  virtual std::unique_ptr<TVKOZRLBitmap> DrawBitmapPartSync(double ASourceLeft, double ASourceTop, double ASourceRight,
                                                            double ASourceBottom, double ADestinationLeft,
                                                            double ADestinationTop, double ADestinationRight,
                                                            double ADestinationBottom, fmx::TBitmap* ABitmap,
                                                            bool AAspectRatio, bool AStretch, bool ACenter,
                                                            bool ACropping);

  // --- Text measuring: the rectangle AText takes laid out from ARect's top-left, wrapped to
  // ARect's width when AWordWrapping. A text is HTML when ASupportHTML and
  // TVKOZRLUtils::IsHTML hold; HTML is laid out whole by the HTML engine, line breaks
  // included, whether or not OptimizedHTMLDrawing is set. An empty text gives the empty
  // rectangle at ARect's top-left; a rectangle whose width rounds to 0 or less gives zero
  // height. The forms without a rectangle measure in (0, 0, 10000, 10000) unwrapped with HTML
  // allowed; the integer forms round (halves to even).
  virtual rtl::TSizeF CalculateTextSize(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                        bool ASupportHTML);
  virtual rtl::Single CalculateTextWidth(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                         bool ASupportHTML);
  virtual rtl::Single CalculateTextHeight(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                          bool ASupportHTML);
  virtual TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping, bool ASupportHTML);
  virtual rtl::TSizeF CalculateTextSize(const rtl::String& AText);
  virtual rtl::Single CalculateTextWidth(const rtl::String& AText);
  virtual rtl::Single CalculateTextHeight(const rtl::String& AText);
  virtual TRectF CalculateText(const rtl::String& AText);
  virtual rtl::TSize CalculateTextSize(const rtl::String& AText, const TRect& ARect, bool AWordWrapping,
                                       bool ASupportHTML);
  virtual rtl::Integer CalculateTextWidth(const rtl::String& AText, const TRect& ARect, bool AWordWrapping,
                                          bool ASupportHTML);
  virtual rtl::Integer CalculateTextHeight(const rtl::String& AText, const TRect& ARect, bool AWordWrapping,
                                           bool ASupportHTML);
  virtual TRect CalculateText(const rtl::String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML);
  virtual rtl::TSize CalculateTextSizeInt(const rtl::String& AText);
  virtual rtl::Integer CalculateTextWidthInt(const rtl::String& AText);
  virtual rtl::Integer CalculateTextHeightInt(const rtl::String& AText);
  virtual TRect CalculateTextInt(const rtl::String& AText);

  // --- Text drawing, in the font's colour. Each returns the anchor under (AX, AY) when
  // ATestAnchor and the text is HTML, else the empty string; plain text with ATestAnchor is
  // not drawn. A minimum width or height above -1 widens or heightens ARect to it. HTML text
  // is clipped to ARect; unwrapped or one-line HTML is placed in ARect by the alignments.
  // The control outputs are emptied for HTML (the markup has no controls) and kept for
  // plain text. What the back end or the HTML engine raises passes through, after the back
  // end's fill colour, text angle, font and canvas state are brought back.
  // At APoint, unwrapped, leading alignments, in a rectangle of 10000 x 10000.
  virtual rtl::String DrawText(const TPointF& APoint, const rtl::String& AText, rtl::Single AAngle, bool ASupportHTML,
                               bool ATestAnchor, rtl::Single AX, rtl::Single AY);
  virtual rtl::String DrawText(const TRectF& ARect, const rtl::String& AText, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY);
  virtual rtl::String DrawText(double ALeft, double ATop, double ARight, double ABottom, const rtl::String& AText,
                               bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                               TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                               rtl::Single AAngle, rtl::Single AMinWidth, rtl::Single AMinHeight, bool ASupportHTML,
                               bool ATestAnchor, rtl::Single AX, rtl::Single AY);
  virtual rtl::String DrawText(const TRect& ARect, const rtl::String& AText, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY);
  virtual rtl::String DrawText(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                               const rtl::String& AText, bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                               TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                               rtl::Single AAngle, rtl::Single AMinWidth, rtl::Single AMinHeight, bool ASupportHTML,
                               bool ATestAnchor, rtl::Single AX, rtl::Single AY);
  virtual rtl::String DrawText(const TRectF& ARect, const rtl::String& AText, rtl::String& AControlID,
                               rtl::String& AControlValue, rtl::String& AControlType, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY);
  virtual rtl::String DrawText(double ALeft, double ATop, double ARight, double ABottom, const rtl::String& AText,
                               rtl::String& AControlID, rtl::String& AControlValue, rtl::String& AControlType,
                               bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                               TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                               rtl::Single AAngle, rtl::Single AMinWidth, rtl::Single AMinHeight, bool ASupportHTML,
                               bool ATestAnchor, rtl::Single AX, rtl::Single AY);
  virtual rtl::String DrawText(const TRect& ARect, const rtl::String& AText, rtl::String& AControlID,
                               rtl::String& AControlValue, rtl::String& AControlType, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY);
  virtual rtl::String DrawText(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer ARight, rtl::Integer ABottom,
                               const rtl::String& AText, rtl::String& AControlID, rtl::String& AControlValue,
                               rtl::String& AControlType, bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                               TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                               rtl::Single AAngle, rtl::Single AMinWidth, rtl::Single AMinHeight, bool ASupportHTML,
                               bool ATestAnchor, rtl::Single AX, rtl::Single AY);
  // AText with the occurrences of AHilight (matching case when ADoCase) enclosed in ATag:
  // the HTML engine's HiLight.
  static rtl::String ApplyHilight(const rtl::String& AText, const rtl::String& AHilight, const rtl::String& ATag,
                                  bool ADoCase);

  // A new state (the caller owns it) holding, unless ACanvasOnly, copies of fill, stroke
  // and font, and the back end's record of the canvas.
  virtual std::unique_ptr<TVKOZRLGraphicsSaveState> SaveState(bool ACanvasOnly);

  // --- Built-in glyphs. Each draws with the own fill, stroke and font and leaves them as it
  // set them (the progress bar restores the fill colour and the font colour); the TRect
  // forms convert the rectangle. A missing image draws nothing; the unstyled symbols are SVG
  // images, which raise rtl::EInvalidOperation while no SVG importer is registered.
  // The colours styled glyphs use: all 0 until SetDefaultGraphicColors.
  static inline TAlphaColor DefaultPopupFillColor = 0;
  static inline TAlphaColor DefaultPopupStrokeColor = 0;
  static inline TAlphaColor DefaultButtonFillColor = 0;
  static inline TAlphaColor DefaultButtonStrokeColor = 0;
  static inline TAlphaColor DefaultTextFontColor = 0;
  static inline TAlphaColor DefaultSelectionFillColor = 0;
  static inline TAlphaColor DefaultButtonFillColorFocused = 0;
  static inline TAlphaColor DefaultButtonStrokeColorFocused = 0;
  static inline TAlphaColor DefaultButtonStrokeColorDisabled = 0;
  static inline TAlphaColor DefaultButtonFillColorDisabled = 0;
  // AScaleFactor is not used by check boxes and radio buttons.
  virtual void DrawCheckBox(const TRectF& ARect, bool AChecked, bool AFocused, bool AEnabled, rtl::Single AScaleFactor);
  virtual void DrawCheckBox(const TRect& ARect, bool AChecked, bool AFocused, bool AEnabled, rtl::Single AScaleFactor);
  // With AAdaptToStyle the colours come from the Default... class variables.
  virtual void DrawButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                          rtl::Single AScaleFactor);
  virtual void DrawButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                          rtl::Single AScaleFactor);
  // The symbol buttons: a button, then a symbol drawn in lines (AAdaptToStyle) or from the
  // unit's SVG images.
  virtual void DrawCloseButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                               rtl::Single AScaleFactor);
  virtual void DrawCloseButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                               rtl::Single AScaleFactor);
  // A state other than expanded or collapsed draws the button without symbol.
  virtual void DrawExpanderButton(const TRectF& ARect, TVKOZRLGraphicsExpanderState AState, bool ADown, bool AFocused,
                                  bool AEnabled, bool AAdaptToStyle, rtl::Single AScaleFactor);
  virtual void DrawExpanderButton(const TRect& ARect, TVKOZRLGraphicsExpanderState AState, bool ADown, bool AFocused,
                                  bool AEnabled, bool AAdaptToStyle, rtl::Single AScaleFactor);
  virtual void DrawCompactButton(const TRectF& ARect, TVKOZRLGraphicsCompactState AState, bool ADown, bool AFocused,
                                 bool AEnabled, bool AAdaptToStyle, rtl::Single AScaleFactor);
  virtual void DrawCompactButton(const TRect& ARect, TVKOZRLGraphicsCompactState AState, bool ADown, bool AFocused,
                                 bool AEnabled, bool AAdaptToStyle, rtl::Single AScaleFactor);
  // Without ACenter the arrow sits at the right end of ARect.
  virtual void DrawDropDownButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool ACenter,
                                  bool AAdaptToStyle, rtl::Single AScaleFactor);
  virtual void DrawDropDownButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool ACenter,
                                  bool AAdaptToStyle, rtl::Single AScaleFactor);
  virtual void DrawRadioButton(const TRectF& ARect, bool AChecked, bool AFocused, bool AEnabled,
                               rtl::Single AScaleFactor);
  virtual void DrawRadioButton(const TRect& ARect, bool AChecked, bool AFocused, bool AEnabled,
                               rtl::Single AScaleFactor);
  // A bar for AValue limited to 0..AMax (none when AMax is not above 0), with the
  // percentage formatted by AFormat (rtl::Format, one floating-point argument; a mismatching
  // format raises rtl::EConvertError).
  virtual void DrawProgressBar(const TRectF& ARect, rtl::Single AValue, const rtl::String& AFormat, rtl::Single AMax,
                               TAlphaColor AColor, TAlphaColor ATextColor, bool AShowText, bool AEnabled,
                               rtl::Single AScaleFactor);
  virtual void DrawProgressBar(const TRect& ARect, rtl::Single AValue, const rtl::String& AFormat, rtl::Single AMax,
                               TAlphaColor AColor, TAlphaColor ATextColor, bool AShowText, bool AEnabled,
                               rtl::Single AScaleFactor);

  // --- Class operations (call them through Of(AClass) or on any drawing object).
  // The entry AName of ABitmapContainer; with AApplyScale first AName + "_" + the scale
  // (AScale when above 0, else the screen's) as FloatToStr writes it. Nil for a nil
  // container, an empty name or no entry.
  virtual fmx::TBitmap* GetBitmapFromBitmapContainer(const TVKOZRLBitmapContainer* ABitmapContainer,
                                                     const rtl::String& AName, bool AApplyScale,
                                                     rtl::Single AScale) const;
  // The size at which an AOriginalWidth x AOriginalHeight bitmap is drawn into ANewWidth x
  // ANewHeight: with AAspectRatio the bitmap's proportions, enlarged only with AStretch (0 x 0
  // when any size is 0 or less); without it the target size with AStretch, else the bitmap's.
  virtual void GetAspectSize(rtl::Single& AWidth, rtl::Single& AHeight, rtl::Single AOriginalWidth,
                             rtl::Single AOriginalHeight, rtl::Single ANewWidth, rtl::Single ANewHeight,
                             bool AAspectRatio, bool AStretch, bool ACropping) const;
  // A preview: a drawing object of this class on ACanvas paints ARect with a gradient and
  // the text "Sample".
  virtual void DrawSample(fmx::TCanvas* ACanvas, const TRectF& ARect) const;
  // Sets the Default... class variables to the built-in colour set.
  virtual void SetDefaultGraphicColors() const;
  // Whether APoint lies in the circle (its edge included); never for a radius of 0 or less.
  virtual bool PointInCircle(const TPointF& APoint, const TPointF& ACenter, rtl::Single ARadius) const;
  // The path's IsPointVisible (even-odd rule).
  virtual bool PointInPath(const TPointF& APoint, const TVKOZRLGraphicsPath& APath) const;
  virtual bool PointInPath(const TPoint& APoint, const TVKOZRLGraphicsPath& APath) const;
  // PointInPoly (even-odd rule).
  virtual bool PointInPolygon(const TPointF& APoint, const TVKOZRLGraphicsPathPolygon& APolygon) const;
  virtual bool PointInPolygon(const TPoint& APoint, const TVKOZRLGraphicsPathPolygon& APolygon) const;
  // Left and top inclusive, right and bottom exclusive.
  virtual bool PointInRect(const TPointF& APoint, const TRectF& ARect) const;
  virtual bool PointInRect(const TPoint& APoint, const TRect& ARect) const;
  // The channels of $AARRGGBB.
  virtual rtl::Byte GetColorRed(TAlphaColor AColor) const;
  virtual rtl::Byte GetColorGreen(TAlphaColor AColor) const;
  virtual rtl::Byte GetColorBlue(TAlphaColor AColor) const;
  virtual rtl::Byte GetColorAlpha(TAlphaColor AColor) const;
  // "#RRGGBB" in upper-case digits; alpha is dropped.
  virtual rtl::String ColorToHTML(TAlphaColor AColor) const;
  // An opaque colour from "#RGB" (four characters, each digit doubled) or "#RRGGBB" (the
  // first character is not examined); 0 for the empty text. Raises rtl::EConvertError
  // "'$..' is not a valid integer value" where a digit pair is missing or not hexadecimal.
  virtual TAlphaColor HTMLToColor(const rtl::String& AHTML) const;
  // The colour of a CSS colour name in any letter case, with or without one of the prefixes
  // "cla", "cl" and then "gc"; opaque black ($FF000000) for a name the table does not hold.
  virtual TAlphaColor TextToColor(const rtl::String& AText) const;
  // The bitmap of ABitmaps for AScale (the screen's when 0 or less): the item's own when not
  // empty, else the container's entry of its name with the scale suffix, else without; nil
  // when there is none.
  fmx::TBitmap* GetScaledBitmap(TVKOZRLScaledBitmaps* ABitmaps, rtl::Single AScale,
                                const TVKOZRLBitmapContainer* ABitmapContainer) const;

  void StartSpecialPen();
  void StopSpecialPen();
  // The canvas drawn on; nil when there is none.
  fmx::TCanvas* GetCanvas() const { return FActiveCanvas; }
  // The back end.
  TVKOZRLGraphicsContext* GetContext() const;

  TVKOZRLGraphicsFill* Fill() const { return FFill.get(); }
  TVKOZRLGraphicsStroke* Stroke() const { return FStroke.get(); }
  TVKOZRLGraphicsFont* Font() const { return FFont.get(); }
  // The own bitmap of a bitmap canvas; nil otherwise.
  fmx::TBitmap* Bitmap() const { return FBitmap.get(); }
  bool OptimizedHTMLDrawing() const { return FOptimizedHTMLDrawing; }
  void SetOptimizedHTMLDrawing(bool Value) { FOptimizedHTMLDrawing = Value; }
  TAlphaColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TAlphaColor Value) { FHighlightColor = Value; }
  TAlphaColor HighlightTextColor() const { return FHighlightTextColor; }
  void SetHighlightTextColor(TAlphaColor Value) { FHighlightTextColor = Value; }
  fmx::TFontStyles HighlightFontStyle() const { return FHighlightFontStyles; }
  void SetHighlightFontStyle(fmx::TFontStyles Value) { FHighlightFontStyles = Value; }
  TAlphaColor URLColor() const { return FURLColor; }
  void SetURLColor(TAlphaColor Value) { FURLColor = Value; }
  bool URLUnderline() const { return FURLUnderline; }
  void SetURLUnderline(bool Value) { FURLUnderline = Value; }
  // Where bitmaps are looked up by name; not owned.
  TVKOZRLBitmapContainer* BitmapContainer() const { return FBitmapContainer; }
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) { FBitmapContainer = Value; }

 protected:
  TVKOZRLGraphics() = default;
  using inherited::Create;
  // Draws on ACanvas (nil is allowed: a native back end is then bound to a context from
  // outside) through the native back end when ANative, else the general one. Raises
  // rtl::EInvalidOperation when the service slot holds no back-end class of that kind.
  virtual void Create(fmx::TCanvas* ACanvas, bool ANative);
  // Create with ANative true.
  virtual void CreateNative(fmx::TCanvas* ACanvas);
  // Draws on an own bitmap of AWidth x AHeight pixels whose scale, when AHighDPI, is the
  // screen's. The highlight colours stay 0. Raises what the bitmap raises for its size.
  virtual void CreateBitmapCanvas(rtl::Integer AWidth, rtl::Integer AHeight, bool ANative, bool AHighDPI);
  // CreateBitmapCanvas with ANative and AHighDPI true.
  virtual void CreateNativeBitmapCanvas(rtl::Integer AWidth, rtl::Integer AHeight);

  // The cores of text measuring and drawing, which every overload ends in (see CalculateText
  // and DrawText). Plain text measured by the back end gets one unit more height; HTML is
  // measured by the HTML engine, one unit more high than it reports.
  virtual TRectF InternalCalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                       bool ASupportHTML);
  virtual rtl::String InternalDrawText(const TRectF& ARect, const rtl::String& AText, rtl::String& AControlID,
                                       rtl::String& AControlValue, rtl::String& AControlType, bool AWordWrapping,
                                       TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                       TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                       rtl::Single AAngle, rtl::Single AMinWidth, rtl::Single AMinHeight,
                                       bool ASupportHTML, bool ATestAnchor, rtl::Single AX, rtl::Single AY);

  // URL colour and underline; then the back end takes over the own fill, stroke and font.
  void InitializeDefaultAppearance();
  // The change handlers of the own fill, stroke and font.
  void FillChanged(rtl::TObject* Sender);
  void StrokeChanged(rtl::TObject* Sender);
  void FontChanged(rtl::TObject* Sender);
  // Paints ABitmap into ARect as ATextureMode says (own size at the top-left, fit, stretch,
  // centre, tiles); never outside ARect. Nil or empty bitmaps, a rectangle that is not
  // finite and unknown modes paint nothing.
  void DrawTexture(const TRectF& ARect, fmx::TBitmap* ABitmap, TVKOZRLGraphicsTextureMode ATextureMode);
  // Draws ABitmap's SVG content into ARect through its importer when HasSVG; returns what the
  // importer returns, false without drawing otherwise.
  bool DrawSVG(fmx::TBitmap* ABitmap, const TRectF& ARect);
  // ABitmap is a library bitmap whose SVG content has elements.
  bool HasSVG(fmx::TBitmap* ABitmap) const;
  // Every pixel becomes grey (0.21 R + 0.71 G + 0.07 B, rounded), alpha kept; nil, empty and
  // unmappable bitmaps are left alone.
  void ConvertBitmapToGrayScale(TVKOZRLBitmap* ABitmap);

 private:
  // The back end of the kind ANative names, sized to AWidth x AHeight.
  void CreateContext(bool ANative, rtl::Single AWidth, rtl::Single AHeight);
  // The own fill, stroke and font with their change handlers.
  void CreateAppearance();
  // Passes AValue to the back end's ABackEnd and then to ACopy of the own AOwn, unless a
  // state setter is running already.
  template <class V, class TOwn, class TMember, class W>
  void ChangeState(void (TVKOZRLGraphicsContext::*ABackEnd)(V), TOwn& AOwn, void (TMember::*ACopy)(W),
                   std::type_identity_t<V> AValue);
  // The fill's texture into ABounds, clipped to AShape when given, else to ABounds.
  void FillTexture(const TRectF& ABounds, const TVKOZRLGraphicsPath* AShape);
  // DrawTexture without its clip.
  void PaintTexture(const TRectF& ARect, fmx::TBitmap* ABitmap, TVKOZRLGraphicsTextureMode ATextureMode);
  // The source part of ABitmap rendered on a new bitmap of its rounded size; nil when that
  // size has no pixel.
  std::unique_ptr<TVKOZRLBitmap> RenderBitmapPart(const TRectF& ASource, fmx::TBitmap* ABitmap);

  fmx::TCanvas* FActiveCanvas = nullptr;  // not owned
  rtl::Integer FBlockUpdate = 0;
  bool FNative = false;
  std::unique_ptr<TVKOZRLGraphicsContext> FContextNative;
  std::unique_ptr<TVKOZRLGraphicsContext> FContextGeneral;
  std::unique_ptr<fmx::TBitmap> FBitmap;
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  std::unique_ptr<TVKOZRLGraphicsFont> FFont;
  TAlphaColor FHighlightColor = 0;
  bool FOptimizedHTMLDrawing = false;
  TAlphaColor FHighlightTextColor = 0;
  fmx::TFontStyles FHighlightFontStyles;
  bool FURLUnderline = false;
  TAlphaColor FURLColor = 0;
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;  // not owned
};

// The class reference of the drawing object with its four factories. Each makes an instance
// of the referenced class and runs the Create step of the same name on it, so a descendant's
// steps run; the instance is freed when the step raises. A nil reference raises
// rtl::EInvalidOperation.
class TVKOZRLGraphicsClass : public rtl::TClassOf<TVKOZRLGraphics> {
 public:
  using TClassOf::TClassOf;

  TVKOZRLGraphics* Create(fmx::TCanvas* ACanvas, bool ANative) const;
  TVKOZRLGraphics* CreateNative(fmx::TCanvas* ACanvas) const;
  TVKOZRLGraphics* CreateBitmapCanvas(rtl::Integer AWidth, rtl::Integer AHeight, bool ANative, bool AHighDPI) const;
  TVKOZRLGraphics* CreateNativeBitmapCanvas(rtl::Integer AWidth, rtl::Integer AHeight) const;

 private:
  template <class F>
  TVKOZRLGraphics* Make(F AStep) const;
};

// An object that can draw itself into ARect with a given drawing object, for export and
// printing.
struct IVKOZRLGraphicsExport : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{481CA803-8B50-4545-B212-57AC0D065D09}");
  virtual void Export(TVKOZRLGraphics* AGraphics, const TRectF& ARect) = 0;
};

}  // namespace vkozrl
