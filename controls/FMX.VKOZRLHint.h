#pragma once
// The hint: a component holding the look of a custom-drawn hint (a filled, outlined box with
// HTML-capable text) and the window object that measures and paints a hint text with it.
// Hints are never shown on screen here: showing and hiding do nothing and IsShowing is false;
// measuring and painting, also into a bitmap, work.
#include <functional>
#include <memory>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"

namespace vkozrl {

using TVKOZRLHintCalculateHintRectEvent = std::function<void(rtl::TObject* Sender, const String& AHint, TRect& ARect)>;
using TVKOZRLHintBeforeDrawHintEvent = std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics,
                                                          const String& AHint, const TRect& ARect, bool& ADefaultDraw)>;
using TVKOZRLHintAfterDrawHintEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const String& AHint, const TRect& ARect)>;

class TVKOZRLCustomHint : public TVKOZRLCustomComponent, public IVKOZRLBitmapContainer {
  RTL_CLASS(TVKOZRLCustomHint, TVKOZRLCustomComponent)
  RTL_INTERFACES(TVKOZRLCustomComponent, IVKOZRLBitmapContainer)

 public:
  // The box fill: solid white, colour-to grey, no mirror colours.
  static constexpr TAlphaColor kDefaultFillColor = 0xFFFFFFFF;
  static constexpr TAlphaColor kDefaultStrokeColor = 0xFFC0C0C0;

  ~TVKOZRLCustomHint() override;
  // Another hint's fill, stroke, font and Shadow; not its container or events. Other
  // sources are ignored.
  void Assign(rtl::TPersistent* Source) override;
  // Rescales the font's pixel height by M/D; a D of 0 changes nothing.
  void ChangeDPIScale(rtl::Integer M, rtl::Integer D) override;

  // The box for AHint: its text measured unwrapped with HTML in 10000 x 10000, rounded,
  // 4 wider and 2 higher, then as OnCalculateHintRect makes it.
  virtual TRect Calculate(const String& AHint);

  TVKOZRLBitmapContainer* GetBitmapContainer() override { return FBitmapContainer; }
  // Not owned; cleared when the container is freed.
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) override;
  TVKOZRLBitmapContainer* BitmapContainer() const { return FBitmapContainer; }
  // Owned, never nil; the setters copy into them.
  TVKOZRLGraphicsFill* Fill() const { return FFill.get(); }
  void SetFill(TVKOZRLGraphicsFill* Value) { FFill->Assign(Value); }
  TVKOZRLGraphicsStroke* Stroke() const { return FStroke.get(); }
  void SetStroke(TVKOZRLGraphicsStroke* Value) { FStroke->Assign(Value); }
  TVKOZRLGraphicsFont* Font() const { return FFont.get(); }
  void SetFont(TVKOZRLGraphicsFont* Value) { FFont->Assign(Value); }
  // Stored only: nothing draws a shadow.
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value) { FShadow = Value; }

  const TVKOZRLHintCalculateHintRectEvent& OnCalculateHintRect() const { return FOnCalculateHintRect; }
  void SetOnCalculateHintRect(TVKOZRLHintCalculateHintRectEvent Value) { FOnCalculateHintRect = std::move(Value); }
  const TVKOZRLHintBeforeDrawHintEvent& OnBeforeDrawHint() const { return FOnBeforeDrawHint; }
  void SetOnBeforeDrawHint(TVKOZRLHintBeforeDrawHintEvent Value) { FOnBeforeDrawHint = std::move(Value); }
  const TVKOZRLHintAfterDrawHintEvent& OnAfterDrawHint() const { return FOnAfterDrawHint; }
  void SetOnAfterDrawHint(TVKOZRLHintAfterDrawHintEvent Value) { FOnAfterDrawHint = std::move(Value); }

 protected:
  friend class TVKOZRLHintWindow;
  TVKOZRLCustomHint() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  // Each calls its event with the hint as Sender when it is assigned.
  virtual void DoCalculateHintRect(const String& AHint, TRect& ARect);
  virtual void DoBeforeDrawHint(TVKOZRLGraphics* AGraphics, const String& AHint, const TRect& ARect,
                                bool& ADefaultDraw);
  virtual void DoAfterDrawHint(TVKOZRLGraphics* AGraphics, const String& AHint, const TRect& ARect);

 private:
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;  // not owned
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  std::unique_ptr<TVKOZRLGraphicsFont> FFont;
  TVKOZRLHintCalculateHintRectEvent FOnCalculateHintRect;
  TVKOZRLHintBeforeDrawHintEvent FOnBeforeDrawHint;
  TVKOZRLHintAfterDrawHintEvent FOnAfterDrawHint;
  bool FShadow = true;
};

// The hint component with its settings published.
class TVKOZRLHint : public TVKOZRLCustomHint {
  RTL_CLASS(TVKOZRLHint, TVKOZRLCustomHint)

 public:
  // OnCalculateHintRect, OnBeforeDrawHint, OnAfterDrawHint, BitmapContainer, Fill, Stroke,
  // Font, Shadow.
  static void PublishProperties(rtl::TPublisher<TVKOZRLHint>& P);

  // Calls HideHint first.
  ~TVKOZRLHint() override;
  // False: hints are not shown on screen here.
  bool IsShowing() const { return false; }
  // Do nothing here.
  void ShowHintAt(const String& AHint, rtl::Integer X, rtl::Integer Y);
  void HideHint();

 protected:
  TVKOZRLHint() = default;
  // The inherited registrations, then TVKOZRLHint.
  void RegisterRuntimeClasses() override;
};

// Measures and paints hint texts with the settings of FHint (not owned; nil does nothing).
class TVKOZRLHintWindow : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLHintWindow> {
  RTL_CLASS(TVKOZRLHintWindow, rtl::TObject)

 public:
  TVKOZRLCustomHint* FHint = nullptr;

  TVKOZRLHintWindow() = default;
  // FHint's Calculate; (0, 0, 0, 0) without a hint.
  virtual TRect Calculate(const String& AHint);
  // Paints the box and the centred text into ARect of ACanvas and answers nil; without a
  // canvas paints them into a new bitmap of ARect's size (times the screen scale), with the
  // box at the bitmap's origin, and answers it (the caller owns it). Nil without a hint.
  virtual std::unique_ptr<fmx::TBitmap> Draw(fmx::TCanvas* ACanvas, const TRect& ARect, const String& AHint);
  // Do nothing here.
  virtual void ShowHintAt(TVKOZRLCustomHint* AHintControl, const String& AHint, rtl::Integer X, rtl::Integer Y);
  virtual void HideHint();

  // The first hint component owned by the main form, in its component order; nil without
  // one. The stand-in framework has no active form to ask first.
  TVKOZRLCustomHint* FindHintControl();

  // ToJSON and FromJSON.
  String JSON() { return ToJSON(); }
  void SetJSON(const String& Value) { FromJSON(Value); }
};

}  // namespace vkozrl
