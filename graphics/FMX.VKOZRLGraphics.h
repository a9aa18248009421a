#pragma once
// The drawing back-end contract: TVKOZRLGraphicsContext is the only place that touches a
// real canvas. Concrete back ends (graphics/backends/) override the virtual operations; an
// operation a back end does not implement raises EAbstractError "Abstract Error" when
// called. The drawing object finds the back-end classes in two service slots that the
// back-end module fills at start-up, so nothing here includes a back end.
//
// Native paths are objects of the back end's own path class (TVKOZRLNativePath): made by
// CreatePath, grown by the Path* operations, owned by whoever holds the smart pointer.
#include <memory>

#include "family/FMX.VKOZRLGraphicsTypes.h"
#include "platform/fmx/Bitmap.h"
#include "platform/fmx/Canvas.h"
#include "platform/fmx/Font.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/ServiceSlot.h"

namespace vkozrl {

class TVKOZRLGraphicsContext;

// The drawing object. Only what the back ends read is here so far: the canvas it draws on
// (nil when it draws on none).
class TVKOZRLGraphics : public rtl::TObject {
  RTL_CLASS(TVKOZRLGraphics, rtl::TObject)

 public:
  fmx::TCanvas* GetCanvas() const { return FActiveCanvas; }

 protected:
  TVKOZRLGraphics() = default;
  using inherited::Create;
  virtual void Create(fmx::TCanvas* ACanvas);

 private:
  fmx::TCanvas* FActiveCanvas = nullptr;  // not owned
};

// The base of the back ends' native paths.
class TVKOZRLNativePath : public rtl::TObject {
 protected:
  TVKOZRLNativePath() = default;
};
using TVKOZRLNativePathPtr = std::unique_ptr<TVKOZRLNativePath>;

class TVKOZRLGraphicsContext : public rtl::TObject {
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

}  // namespace vkozrl
