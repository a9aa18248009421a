#pragma once
// The base of the library's scrollable controls. A descendant reports its content size (or,
// in item mode, its item counts and page), draws its content in DrawContent and reacts to
// scrolling in UpdateControlScroll; the base owns the scroll bars and keeps the scroll
// offsets in them, lays the bars out, clips painting to the content area and, with
// TouchScrolling, turns pointer drags into scrolling with a fling.
//
// Of its four bars one pair shows at most: the framework's (native) bars or the library's
// custom-drawn ones (CustomScrollBars). The scroll offset of an axis is the Value of the bar
// in use. A native bar runs from 0 to Max - ViewportSize with Max the content size, a custom
// bar from Min to Max with Max already the content less the page; the scroll value
// operations hide the difference.
//
// Layout (UpdateControlScrollBars) runs on Loaded, EndUpdate, a setting, a resize or a
// descendant's UpdateControl, never by itself: a change of content size must be reported.
// Touch scrolling: a press, a drag beyond 3 pixels scrolls one to one, a drag released
// within 300 ms flings on the application's timers, a release without drag selects
// (HandleSelection), a press held 200 timer ticks is a long press (FRangeSelection).
#include "controls/FMX.VKOZRLScrollBar.h"
#include "platform/ui/ScrollBar.h"
#include "rtl/DateTime.h"
#include "rtl/Timers.h"

namespace vkozrl {

enum TVKOZRLCustomScrollControlMode : rtl::Byte { scmPixelScrolling, scmItemScrolling };
// Whether the custom bars report value changes while their thumb is dragged or at its end.
enum TVKOZRLCustomScrollControlUpdate : rtl::Byte { scuContinuous, scuOnce };

namespace scrollcontrol {
// Milliseconds since local midnight of the run-time library's clock (Now); wraps at midnight.
inline rtl::Cardinal GetTickCountX() { return rtl::MilliSecondOfTheDay(rtl::Now()); }
}  // namespace scrollcontrol
// Moves APosition toward ATarget by Max(AMargin, AStep) and answers true, or, when it is
// already strictly within AMargin of ATarget, sets it to ATarget and answers false.
bool AnimateDouble(double& APosition, double ATarget, double AStep, double AMargin);

class TVKOZRLCustomScrollControl : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLCustomScrollControl, TVKOZRLCustomControl)

 public:
  // Drag threshold in pixels, fling window in milliseconds, long press in press-timer ticks.
  static constexpr double kDragThreshold = 3;
  static constexpr double kFlingWindow = 300;
  static constexpr rtl::Integer kLongPressTicks = 200;
  // Both timers ask for this interval.
  static constexpr rtl::Cardinal kTimerInterval = 1;

  ~TVKOZRLCustomScrollControl() override;
  // StretchScrollBars, ScrollMode, ScrollUpdate and ApplyClipRect of another scroll control
  // as plain values: no layout follows and the custom bars' Tracking stays.
  void Assign(rtl::TPersistent* Source) override;
  void BeginUpdate() override;
  // The outermost EndUpdate runs UpdateControl; one without a matching BeginUpdate does
  // nothing and leaves the count at 0.
  void EndUpdate() override;
  rtl::Integer UpdateCount() const { return FUpdateCount; }

  // Keeps the two scroll values; the restore scrolls to them, clamped to the ranges then.
  virtual void SaveScrollPosition();
  virtual void RestoreScrollPosition();
  virtual double GetVerticalScrollPosition();
  virtual double GetHorizontalScrollPosition();
  virtual double GetHorizontalScrollMax();
  virtual double GetVerticalScrollMax();

  fmx::TScrollBar* VerticalScrollBar() const { return FVerticalScrollBar; }
  fmx::TScrollBar* HorizontalScrollBar() const { return FHorizontalScrollBar; }
  TVKOZRLScrollBar* CustomVerticalScrollBar() const { return FCustomVerticalScrollBar; }
  TVKOZRLScrollBar* CustomHorizontalScrollBar() const { return FCustomHorizontalScrollBar; }

  // An empty text.
  String GetVersion() override;
  // The inherited content rectangle less each visible bar in use and a 1-pixel gap.
  TRectF GetContentRect() override;

 protected:
  TVKOZRLCustomScrollControl() = default;
  using inherited::Create;
  // The timers and the four bars; no layout yet (both native bars visible until then).
  void Create(rtl::TComponent* AOwner) override;
  void Loaded() override;

  // --- Settings (each setter does nothing for an unchanged value).
  TVKOZRLCustomScrollControlMode ScrollMode() const { return FScrollMode; }
  void SetScrollMode(TVKOZRLCustomScrollControlMode AValue);
  // Sets the custom bars' Tracking (on for scuContinuous).
  TVKOZRLCustomScrollControlUpdate ScrollUpdate() const { return FScrollUpdate; }
  void SetScrollUpdate(TVKOZRLCustomScrollControlUpdate AValue);
  bool CustomScrollBars() const { return FCustomScrollBars; }
  void SetCustomScrollBars(bool AValue);
  // Off: the bars run along the calculation rectangle instead of the whole control.
  bool StretchScrollBars() const { return FStretchScrollBars; }
  void SetStretchScrollBars(bool AValue);
  // Repaints, no layout.
  bool ApplyClipRect() const { return FApplyClipRect; }
  void SetApplyClipRect(bool AValue);
  bool VerticalScrollBarVisible() const { return FVerticalScrollBarVisible; }
  virtual void SetVerticalScrollBarVisible(bool Value);
  bool HorizontalScrollBarVisible() const { return FHorizontalScrollBarVisible; }
  virtual void SetHorizontalScrollBarVisible(bool Value);
  bool TouchScrolling() const { return FTouchScrolling; }
  void SetTouchScrolling(bool AValue) { FTouchScrolling = AValue; }

  // --- Overrides of the control base.
  void HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  // Keeps the scroll values across the new layout, unless updating, loading or destroying.
  void UpdateControlAfterResize() override;
  // The inherited painting, then DrawContent clipped to GetContentClipRect (ApplyClipRect).
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

  // --- The contract of descendants.
  // True keeps both horizontal bars hidden.
  virtual bool ColumnStretchingActive() = 0;
  // Repaint.
  virtual void FillChanged(rtl::TObject* Sender);
  virtual void StrokeChanged(rtl::TObject* Sender);
  // After Scroll wrote both values: the values before and the requested ones.
  virtual void UpdateControlScroll(double AHorizontalPos, double AVerticalPos, double ANewHorizontalPos,
                                   double ANewVerticalPos);
  // The user moved a bar of that axis.
  virtual void VerticalScrollPositionChanged();
  virtual void HorizontalScrollPositionChanged();
  // A release that selects.
  virtual void HandleSelection(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y);
  // The start of a calculating layout pass.
  virtual void UpdateControlScrollBarCalculations();
  // UpdateControlCache, UpdateControlScrollBars(true, true), UpdateControlDisplay; the base
  // ignores both flags (UpdateControlAfterResize passes false, true).
  virtual void UpdateControl(bool AFirst, bool ASecond);
  virtual void UpdateControlCache();
  virtual void UpdateControlDisplay();
  // Stops the fling timer; the axis flags stay.
  virtual void StopAnimationTimer();
  // With custom bars the bar clamps; with native bars the value goes within
  // 0..Max - ViewportSize, and nothing happens while the viewport is 0 or less.
  virtual void SetHScrollValue(rtl::Single AValue);
  virtual void SetVScrollValue(rtl::Single AValue);
  virtual void DrawContent(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Stores the mode without an update.
  virtual void UpdateScrollingMode(TVKOZRLCustomScrollControlMode AMode);
  // Content size in pixels; 0 in the base.
  virtual double GetTotalContentWidth();
  virtual double GetTotalContentHeight();
  // Item mode: page and range of each axis; 0 in the base.
  virtual double GetHorizontalContentViewPortSize();
  virtual double GetVerticalContentViewPortSize();
  virtual rtl::Integer GetHorizontalContentCount();
  virtual rtl::Integer GetVerticalContentCount();
  // LocalRect.
  virtual TRectF GetCalculationRect();
  // GetContentRect.
  virtual TRectF GetContentClipRect();
  virtual rtl::Single GetHScrollValue();
  virtual rtl::Single GetVScrollValue();
  // The page of the bar in use (custom PageSize, native ViewportSize).
  virtual rtl::Single GetVViewPortSize();
  virtual rtl::Single GetHViewPortSize();
  virtual rtl::Single GetVMax();
  virtual rtl::Single GetHMax();
  virtual bool GetHVisible();
  virtual bool GetVVisible();
  // Whether touch scrolling applies to a pointer event at X, Y: FTouchScrolling.
  virtual bool ProcessTouchScrolling(rtl::Single X, rtl::Single Y);

  // Writes both values (guarded, so no bar event reaches a descendant), then
  // UpdateControlScroll.
  void Scroll(double AHorizontal, double AVertical);
  // The layout pass: with ACalculate visibility is judged against GetCalculationRect, else
  // against GetContentRect; ARepeat runs one more pass without either flag.
  void UpdateControlScrollBars(bool ARepeat, bool ACalculate);
  // The fling tick and the press timer tick.
  void Animate(rtl::TObject* Sender);
  void DownTime(rtl::TObject* Sender);

  // Gesture and fling state (see the top of this file).
  rtl::Integer FDownTime = 0;
  bool FMouseUp = false;
  bool FAnimateVerticalPos = false;
  bool FAnimateHorizontalPos = false;
  bool FAnimating = false;
  double FSpX = 0;
  double FSpY = 0;
  bool FDoubleSelection = false;
  bool FRangeSelection = false;
  bool FScrolling = false;
  double FScrollX = 0, FScrollY = 0;  // at the press
  double FDownX = 0, FDownY = 0;      // at the last drag step
  double FMouseX = 0, FMouseY = 0;    // at the press: the drag threshold's reference
  double FScrollVTo = 0, FScrollHTo = 0;
  double FTimeStart = 0, FTimeStop = 0;
  rtl::TTimer* FAnimateTimer = nullptr;  // owned as a component
  rtl::TTimer* FDownTimer = nullptr;     // owned as a component
  bool FIsMouseDown = false;

 private:
  // The bar in use of each axis, as a control.
  fmx::TControl* HorizontalBarInUse() const;
  fmx::TControl* VerticalBarInUse() const;
  bool HasScrollBars() const;
  // The bars' change handlers: a user move of the bar in use.
  void VScrollChanged(rtl::TObject* Sender);
  void HScrollChanged(rtl::TObject* Sender);
  void VCustomScrollChanged(rtl::TObject* Sender, double Value);
  void HCustomScrollChanged(rtl::TObject* Sender, double Value);
  void UserScrolled(bool AVertical);
  // Layout steps (.Layout.cpp).
  void LayoutScrollBars(bool ACalculate);
  void SetNativeRange(fmx::TScrollBar& ABar, double APage, double ACount, double AContent, double AView);
  void SetCustomRange(TVKOZRLScrollBar& ABar, double APage, double ACount, double AContent, double AView);
  // The fling of one axis after a release (.Touch.cpp).
  void StartFling(double ADelta, double AElapsed, double& ASpeed, double& ATarget, double AMax, double AViewport,
                  bool& AAnimate);

  rtl::Single FSaveHScrollPos = 0;
  rtl::Single FSaveVScrollPos = 0;
  bool FBlockScrollingUpdate = false;
  bool FStretchScrollBars = true;
  rtl::Integer FUpdateCount = 0;
  fmx::TScrollBar* FVerticalScrollBar = nullptr;           // owned as a component
  fmx::TScrollBar* FHorizontalScrollBar = nullptr;         // owned as a component
  TVKOZRLScrollBar* FCustomVerticalScrollBar = nullptr;    // owned as a component
  TVKOZRLScrollBar* FCustomHorizontalScrollBar = nullptr;  // owned as a component
  bool FVerticalScrollBarVisible = true;
  bool FHorizontalScrollBarVisible = true;
  TVKOZRLCustomScrollControlMode FScrollMode = scmPixelScrolling;
  bool FApplyClipRect = true;
  TVKOZRLCustomScrollControlUpdate FScrollUpdate = scuContinuous;
  bool FCustomScrollBars = false;
  bool FTouchScrolling = false;
};

}  // namespace vkozrl
