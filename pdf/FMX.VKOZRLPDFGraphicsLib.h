#pragma once
// The PDF graphics library: what a PDF back end and the graphics-to-PDF engine draw a page
// with (shapes, paths, text, images, the fill, stroke and font), and how a back end tells
// it where the page is. It draws through a native drawing object on the page's drawing
// context that the back end hands over at each page start; without one it draws nothing
// and measures with the general back end.
#include <memory>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFRichTextLib.h"

namespace ios {
class CGContext;
}

namespace vkozrl {

struct IVKOZRLCustomPDFLib;

// Shapes are filled and stroked with the library's fill and stroke; a path is built with
// the path operations and consumed by DrawPathEnd or DrawPathEndClip.
struct IVKOZRLCustomPDFGraphicsLib : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{1ED960FF-A397-4489-948E-24C06CF624F9}");

  virtual void DrawRectangle(const TRectF& ARect) = 0;
  virtual void DrawEllipse(const TRectF& ARect) = 0;
  virtual void DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint) = 0;
  // Applies the transformation before the current one.
  virtual void DrawTransform(double A, double B, double C, double D, double TX, double TY) = 0;
  // Replaces the current transformation.
  virtual void DrawSetTransform(const TVKOZRLGraphicsMatrix& AMatrix) = 0;
  virtual void DrawSaveState() = 0;
  // Brings back the last saved transformation, clip, fill, stroke and font; nothing without
  // a saved state.
  virtual void DrawRestoreState() = 0;
  virtual void DrawPathBegin() = 0;
  // Clips to the current path (until the enclosing DrawRestoreState) and empties it.
  virtual void DrawPathEndClip() = 0;
  virtual void DrawPathMoveToPoint(const TPointF& APoint) = 0;
  virtual void DrawPathAddLineToPoint(const TPointF& APoint) = 0;
  virtual void DrawPathAddRectangle(const TRectF& ARect) = 0;
  virtual void DrawPathClose() = 0;
  // Fills and/or strokes the current path as AMode says and empties it.
  virtual void DrawPathEnd(TVKOZRLPDFGraphicsLibPathDrawingMode AMode) = 0;
  virtual TVKOZRLGraphicsTextAlign GetAlignment() = 0;
  virtual void SetAlignment(TVKOZRLGraphicsTextAlign AValue) = 0;
  // The size of AText on one line, at (0, 0).
  virtual TRectF CalculateText(const rtl::String& AText) = 0;
  // The rectangle AText takes wrapped to ARect's width.
  virtual TRectF CalculateText(const rtl::String& AText, const TRectF& ARect) = 0;
  // HTML text wrapped in ARect; ATestAnchor only hit-tests, ACalculate only measures. The
  // rectangle the text takes.
  virtual TRectF DrawHTMLText(const rtl::String& AText, const TRectF& ARect, rtl::Single AScale, bool ATestAnchor,
                              bool ACalculate) = 0;
  // Draws ABitmap into ARect as the drawing object places bitmaps; the rectangle it took.
  // AImageType and AQuality say how a PDF writer stores the image.
  virtual TRectF DrawImage(fmx::TBitmap* ABitmap, const TRectF& ARect, bool AStretch, bool AAspectRatio,
                           TVKOZRLPDFGraphicsLibImageType AImageType, bool ACenter, rtl::Single AQuality) = 0;
  // Text on one line from APoint; the rectangle it takes (only measured with ACalculate).
  virtual TRectF DrawText(const rtl::String& AText, const TPointF& APoint, bool ACalculate = false) = 0;
  // Text wrapped in ARect in the alignment; the rectangle it takes.
  virtual TRectF DrawText(const rtl::String& AText, const TRectF& ARect, bool ACalculate = false) = 0;
  // The two DrawText forms without measuring, for callers that have no use for the
  // rectangle: laying a text out costs as much as drawing it.
  virtual void DrawTextUnmeasured(const rtl::String& AText, const TPointF& APoint) = 0;
  virtual void DrawTextUnmeasured(const rtl::String& AText, const TRectF& ARect) = 0;
  // The live fill, stroke and font: changing them changes the next drawing.
  virtual TVKOZRLPDFGraphicsFill* GetFill() = 0;
  virtual TVKOZRLPDFGraphicsStroke* GetStroke() = 0;
  virtual TVKOZRLPDFGraphicsLibFont* GetFont() = 0;
  virtual TVKOZRLBitmapContainer* GetBitmapContainer() = 0;
  virtual void SetBitmapContainer(TVKOZRLBitmapContainer* AValue) = 0;
};
using IVKOZRLCustomPDFGraphicsLibPtr = rtl::TIntfPtr<IVKOZRLCustomPDFGraphicsLib>;

struct IVKOZRLCustomPDFGraphicsExLib : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{07AE350E-C1AD-4422-93CF-2B03ADA1126C}");

  // The rich-text library of the registered rich-text service, made on first use; nil
  // when no service is registered.
  virtual IVKOZRLCustomPDFRichTextLibPtr GetRichText() = 0;
};
using IVKOZRLCustomPDFGraphicsExLibPtr = rtl::TIntfPtr<IVKOZRLCustomPDFGraphicsExLib>;

// What a back end tells the library about its pages.
struct IVKOZRLCustomPDFInitializationLib : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{4EBCE5BD-7FED-4A7D-A08F-1CA3450E62E8}");

  // Not counted: the back end lives as long as its holders decide; whoever ends its life
  // first sets nil here.
  virtual void SetPDFLib(IVKOZRLCustomPDFLib* AValue) = 0;
  virtual IVKOZRLCustomPDFLib* GetPDFLib() = 0;
  // The drawing context of the current page (a reference is held until the next one; nil
  // releases it).
  virtual void SetCanvas(ios::CGContext* AValue) = 0;
  virtual void SetPageWidth(rtl::Single AValue) = 0;
  virtual rtl::Single GetPageWidth() = 0;
  virtual void SetPageHeight(rtl::Single AValue) = 0;
  virtual rtl::Single GetPageHeight() = 0;
  // Called when the library needs a new page (text flowing past the page end).
  virtual void SetOnNotifyNewPage(rtl::TNotifyEvent AValue) = 0;
  virtual rtl::TNotifyEvent GetOnNotifyNewPage() = 0;
  // A page starts on the context set last: drawing begins from the library's fill,
  // stroke, font and an identity transformation.
  virtual void InitializePage() = 0;
};
using IVKOZRLCustomPDFInitializationLibPtr = rtl::TIntfPtr<IVKOZRLCustomPDFInitializationLib>;

class TVKOZRLCustomPDFGraphicsLib : public TVKOZRLPDFGraphicsLibBase,
                                    public IVKOZRLCustomPDFGraphicsLib,
                                    public IVKOZRLCustomPDFGraphicsExLib,
                                    public IVKOZRLCustomPDFInitializationLib {
  RTL_CLASS(TVKOZRLCustomPDFGraphicsLib, TVKOZRLPDFGraphicsLibBase)
  RTL_INTERFACES(TVKOZRLPDFGraphicsLibBase, IVKOZRLCustomPDFGraphicsLib, IVKOZRLCustomPDFGraphicsExLib,
                 IVKOZRLCustomPDFInitializationLib)

 public:
  ~TVKOZRLCustomPDFGraphicsLib() override;

  // This object's three interfaces.
  IVKOZRLCustomPDFGraphicsLibPtr GetPDFGraphicsLib();
  IVKOZRLCustomPDFGraphicsExLibPtr GetPDFGraphicsExLib();
  IVKOZRLCustomPDFInitializationLibPtr GetPDFInitializationLib();
  // The flag the library was created with: true for a native back end.
  bool Native() const { return FNative; }

  void DrawRectangle(const TRectF& ARect) override;
  void DrawEllipse(const TRectF& ARect) override;
  void DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint) override;
  void DrawTransform(double A, double B, double C, double D, double TX, double TY) override;
  void DrawSetTransform(const TVKOZRLGraphicsMatrix& AMatrix) override;
  void DrawSaveState() override;
  void DrawRestoreState() override;
  void DrawPathBegin() override;
  void DrawPathEndClip() override;
  void DrawPathMoveToPoint(const TPointF& APoint) override;
  void DrawPathAddLineToPoint(const TPointF& APoint) override;
  void DrawPathAddRectangle(const TRectF& ARect) override;
  void DrawPathClose() override;
  void DrawPathEnd(TVKOZRLPDFGraphicsLibPathDrawingMode AMode) override;
  TVKOZRLGraphicsTextAlign GetAlignment() override;
  void SetAlignment(TVKOZRLGraphicsTextAlign AValue) override;
  TRectF CalculateText(const rtl::String& AText) override;
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect) override;
  TRectF DrawHTMLText(const rtl::String& AText, const TRectF& ARect, rtl::Single AScale, bool ATestAnchor,
                      bool ACalculate) override;
  TRectF DrawImage(fmx::TBitmap* ABitmap, const TRectF& ARect, bool AStretch, bool AAspectRatio,
                   TVKOZRLPDFGraphicsLibImageType AImageType, bool ACenter, rtl::Single AQuality) override;
  TRectF DrawText(const rtl::String& AText, const TPointF& APoint, bool ACalculate = false) override;
  TRectF DrawText(const rtl::String& AText, const TRectF& ARect, bool ACalculate = false) override;
  void DrawTextUnmeasured(const rtl::String& AText, const TPointF& APoint) override;
  void DrawTextUnmeasured(const rtl::String& AText, const TRectF& ARect) override;
  TVKOZRLPDFGraphicsFill* GetFill() override;
  TVKOZRLPDFGraphicsStroke* GetStroke() override;
  TVKOZRLPDFGraphicsLibFont* GetFont() override;
  TVKOZRLBitmapContainer* GetBitmapContainer() override;
  void SetBitmapContainer(TVKOZRLBitmapContainer* AValue) override;

  IVKOZRLCustomPDFRichTextLibPtr GetRichText() override;

  void SetPDFLib(IVKOZRLCustomPDFLib* AValue) override;
  IVKOZRLCustomPDFLib* GetPDFLib() override;
  void SetCanvas(ios::CGContext* AValue) override;
  void SetPageWidth(rtl::Single AValue) override;
  rtl::Single GetPageWidth() override;
  void SetPageHeight(rtl::Single AValue) override;
  rtl::Single GetPageHeight() override;
  void SetOnNotifyNewPage(rtl::TNotifyEvent AValue) override;
  rtl::TNotifyEvent GetOnNotifyNewPage() override;
  void InitializePage() override;

 protected:
  TVKOZRLCustomPDFGraphicsLib() = default;
  using inherited::Create;
  // ANative: the back end is the native one.
  virtual void Create(bool ANative);

  // The drawing object follows the library's font, fill and stroke.
  void UpdateFont() override;
  void UpdateFill() override;
  void UpdateStroke() override;

 private:
  // Binds FGraphics to the current context with the library's appearance.
  void BindGraphics();
  // The drawing object of the current page; nil without a context.
  TVKOZRLGraphics* PageGraphics() const;
  // A drawing object to measure text with: the page's, else one of the general back end.
  TVKOZRLGraphics& MeasureGraphics();
  void DrawCurrentPath(bool AFill, bool AStroke);

  bool FNative = false;
  IVKOZRLCustomPDFLib* FPDFLib = nullptr;  // not counted
  ios::CGContext* FCanvas = nullptr;       // one reference held
  rtl::Single FPageWidth = 0;
  rtl::Single FPageHeight = 0;
  rtl::TNotifyEvent FOnNotifyNewPage;
  std::unique_ptr<TVKOZRLGraphics> FGraphics;
  std::unique_ptr<TVKOZRLGraphics> FMeasureGraphics;
  std::unique_ptr<TVKOZRLGraphicsPath> FPath;
  std::vector<std::unique_ptr<TVKOZRLGraphicsSaveState>> FSavedStates;
  IVKOZRLCustomPDFRichTextLibPtr FRichText;
};

// The class PDF library components create.
class TVKOZRLPDFGraphicsLib : public TVKOZRLCustomPDFGraphicsLib {
  RTL_CLASS(TVKOZRLPDFGraphicsLib, TVKOZRLCustomPDFGraphicsLib)

 protected:
  TVKOZRLPDFGraphicsLib() = default;
};

}  // namespace vkozrl
