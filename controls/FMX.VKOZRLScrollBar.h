#pragma once
// A scroll bar drawn with the drawing object: a track between two scroll buttons, a thumb
// whose length shows PageSize and, unless the appearance fixes it, a thumb button at each
// end of the thumb that drags the page size. Value stays within Min..Max, PageSize within
// 0..GetRange/2; OnValueChanged reports the value as requested, before clamping.
//
// Input: a press on a scroll button or the track steps on release, and every 100 ms from
// the fourth timer tick while held; the thumb drags the value (on release only without
// Tracking); arrow, page, Home and End keys and the wheel step too.
#include <functional>
#include <memory>

#include "components/FMX.VKOZRLCustomControl.h"
#include "rtl/Timers.h"

namespace vkozrl {

class TVKOZRLCustomScrollBar;

// The elements that have a fill and a stroke, in the order of the published properties;
// "Left" is the minimum end of the bar (the top of a vertical one).
enum TVKOZRLScrollBarElement : rtl::Byte {
  sbeThumb,
  sbeScrollButtonLeft,
  sbeScrollButtonRight,
  sbeScrollButtonLeftHover,
  sbeScrollButtonRightHover,
  sbeScrollButtonLeftDown,
  sbeScrollButtonRightDown,
  sbeThumbButtonLeft,
  sbeThumbButtonRight,
  sbeThumbButtonLeftHover,
  sbeThumbButtonRightHover,
  sbeThumbButtonLeftDown,
  sbeThumbButtonRightDown,
};
inline constexpr int kScrollBarElementCount = sbeThumbButtonRightDown + 1;

// How a scroll bar looks. Every change, also inside one of its fills or strokes, repaints
// the owning bar (none for an appearance without owner).
class TVKOZRLScrollBarAppearance : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLScrollBarAppearance, rtl::TPersistent)
  friend class TVKOZRLCustomScrollBar;

 public:
  static constexpr rtl::Single kDefaultButtonSize = 18;

  // The 13 fills, the 13 strokes, ThumbButtonSize, ScrollButtonSize, FixedThumb,
  // ArrowColor, OnChange.
  static void PublishProperties(rtl::TPublisher<TVKOZRLScrollBarAppearance>& P);

  ~TVKOZRLScrollBarAppearance() override;
  // Another appearance: its fills, strokes, sizes, FixedThumb and ArrowColor, then one
  // repaint. Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  // Owned, never nil; the setters copy into them.
  TVKOZRLGraphicsFill* Fill(TVKOZRLScrollBarElement AElement) const { return FFills[AElement].get(); }
  void SetFill(TVKOZRLScrollBarElement AElement, TVKOZRLGraphicsFill* AValue);
  TVKOZRLGraphicsStroke* Stroke(TVKOZRLScrollBarElement AElement) const { return FStrokes[AElement].get(); }
  void SetStroke(TVKOZRLScrollBarElement AElement, TVKOZRLGraphicsStroke* AValue);
  rtl::Single ScrollButtonSize() const { return FScrollButtonSize; }
  void SetScrollButtonSize(rtl::Single AValue);
  // The stored size; GetThumbButtonSize is the one the geometry uses.
  rtl::Single ThumbButtonSize() const { return FThumbButtonSize; }
  void SetThumbButtonSize(rtl::Single AValue);
  // 0 with FixedThumb.
  rtl::Single GetThumbButtonSize() const;
  // No thumb buttons: the page size cannot be dragged.
  bool FixedThumb() const { return FFixedThumb; }
  void SetFixedThumb(bool AValue);
  TAlphaColor ArrowColor() const { return FArrowColor; }
  void SetArrowColor(TAlphaColor AValue);
  // Published only: the owner hooks it, the appearance never fires it.
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TVKOZRLScrollBarAppearance() = default;
  using inherited::Create;
  // AOwner may be nil.
  virtual void Create(TVKOZRLCustomScrollBar* AOwner);
  // Repaints the owner.
  void Changed();
  void FillChanged(rtl::TObject* Sender);
  void StrokeChanged(rtl::TObject* Sender);

 private:
  // Multiplies both sizes by M/D without repainting.
  void ScaleSizes(rtl::Integer M, rtl::Integer D);

  TVKOZRLCustomScrollBar* FOwner = nullptr;
  rtl::Single FScrollButtonSize = kDefaultButtonSize;
  rtl::Single FThumbButtonSize = kDefaultButtonSize;
  rtl::TNotifyEvent FOnChange;
  bool FFixedThumb = false;
  TAlphaColor FArrowColor = 0xFF000000;
  std::unique_ptr<TVKOZRLGraphicsFill> FFills[kScrollBarElementCount];
  std::unique_ptr<TVKOZRLGraphicsStroke> FStrokes[kScrollBarElementCount];
};

enum TVKOZRLScrollBarKind : rtl::Byte { sbkHorizontal, sbkVertical };
// What a drag does.
enum TVKOZRLScrollBarMode : rtl::Byte { sbmNone, sbmScroll, sbmChangePageSize };
// What a held press repeats.
enum TVKOZRLScrollButtonChange : rtl::Byte { sbcNone, sbcSmallSubstract, sbcSmallAdd, sbcLargeSubstract, sbcLargeAdd };
enum TVKOZRLScrollBarHoveredButton : rtl::Byte { shbNone, shbScrollMin, shbScrollMax, shbThumbMin, shbThumbMax };
enum TVKOZRLScrollBarDownButton : rtl::Byte { sdbNone, sdbScrollMin, sdbScrollMax, sdbThumbMin, sdbThumbMax };

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLScrollBarKind>);

using TVKOZRLScrollBarValueChanged = std::function<void(rtl::TObject* Sender, double Value)>;
using TVKOZRLScrollBarPageSizeChanged = std::function<void(rtl::TObject* Sender, double PageSize)>;

class TVKOZRLCustomScrollBar : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLCustomScrollBar, TVKOZRLCustomControl)

 public:
  static constexpr rtl::Cardinal kRepeatInterval = 100;
  // Timer ticks of a held press before it repeats.
  static constexpr rtl::Integer kRepeatDelayTicks = 4;

  // Another TVKOZRLScrollBar: the value fields as they are (no events, no clamping), the
  // appearance and Tracking, then one repaint. Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;
  // Rescales the button sizes; a D of 0 changes nothing.
  void ChangeDPIScale(rtl::Integer M, rtl::Integer D) override;
  // The style's background, line and selection colours for the normal fills, the strokes,
  // and the hover and down fills with the arrows.
  void ApplyStyle() override;
  // The default appearance.
  void ResetToDefaultStyle() override;

  // Repaints.
  void Changed();
  // Max(2, Max - Min).
  double GetRange() const;

  TVKOZRLScrollBarAppearance* Appearance() const { return FAppearance.get(); }
  void SetAppearance(TVKOZRLScrollBarAppearance* AValue);
  TVKOZRLScrollBarKind Kind() const { return FKind; }
  // Swaps width and height, unless the bar is loading or being read (from JSON too).
  void SetKind(TVKOZRLScrollBarKind AValue);
  double LargeChange() const { return FLargeChange; }
  void SetLargeChange(double AValue) { FLargeChange = AValue; }
  double SmallChange() const { return FSmallChange; }
  void SetSmallChange(double AValue) { FSmallChange = AValue; }
  // Setting Min or Max clamps Value and PageSize into the new range.
  double Max() const { return FMax; }
  void SetMax(double AValue);
  double Min() const { return FMin; }
  void SetMin(double AValue);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool AValue);
  // Stored as Min(GetRange / 2, Max(0, AValue)); reported with the stored value.
  double PageSize() const { return FPageSize; }
  void SetPageSize(double AValue);
  // Stored within Min..Max; reported with AValue as requested.
  double Value() const { return FValue; }
  void SetValue(double AValue);
  // A handler that changes Value or PageSize of the same bar is ignored.
  const TVKOZRLScrollBarValueChanged& OnValueChanged() const { return FOnValueChange; }
  void SetOnValueChanged(TVKOZRLScrollBarValueChanged Value) { FOnValueChange = std::move(Value); }
  const TVKOZRLScrollBarPageSizeChanged& OnPageSizeChanged() const { return FOnPageSizeChanged; }
  void SetOnPageSizeChanged(TVKOZRLScrollBarPageSizeChanged Value) { FOnPageSizeChanged = std::move(Value); }

  // --- Geometry, in local coordinates.
  // The rectangle the bar lays itself out in; the local rectangle.
  virtual TRectF GetCalculationRect();
  TRectF GetMinScrollButton();
  TRectF GetMaxScrollButton();
  // The track between the scroll buttons (never of negative length).
  TRectF GetScrollRectangle();
  // At least 2 thumb buttons plus 10 (scaled) long, never longer than the track.
  TRectF GetThumbRectangle();
  TRectF GetMinThumbButton();
  TRectF GetMaxThumbButton();
  // The track before and after the thumb.
  TRectF GetScrollAreaMin();
  TRectF GetScrollAreaMax();
  // The track's length less the thumb's.
  double GetScrollSize();
  // The thumb's offset from the track's start for Value (FTempValue without Tracking),
  // within 0..GetScrollSize.
  double GetValue();
  // The value for a thumb offset, within Min..Max; 0 when the thumb cannot travel.
  double GetValue(double APosition);
  bool MouseOnThumbButtons(rtl::Single X, rtl::Single Y);
  bool MouseOnThumb(rtl::Single X, rtl::Single Y);

  // For tests and the scroll control: the interaction state.
  TVKOZRLScrollBarMode ScrollBarMode() const { return FScrollBarMode; }
  TVKOZRLScrollBarHoveredButton HoveredButton() const { return FHoveredButton; }
  TVKOZRLScrollBarDownButton DownButton() const { return FDownButton; }

 protected:
  TVKOZRLCustomScrollBar() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;

  void HandleMouseLeave() override;
  void HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleKeyDown(rtl::Word& Key, fmx::TShiftState Shift) override;
  // A positive delta scrolls towards Min, a negative one towards Max, 0 not at all.
  void HandleMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) override;
  // The background, the thumb with its buttons, then the scroll buttons.
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

  void DrawThumb(TVKOZRLGraphics* AGraphics);
  void DrawThumbButtons(TVKOZRLGraphics* AGraphics);
  void DrawScrollButtons(TVKOZRLGraphics* AGraphics);
  // A chevron pointing to the minimum end (AMin) or the maximum end, in ArrowColor.
  void DrawArrow(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool AMin);
  // The auto-repeat tick.
  void TimerChanged(rtl::TObject* Sender);

 private:
  // Value and PageSize into the current range, reported as their setters do.
  void ClampToRange();
  // The track's length along the bar, never negative.
  double TrackLength();
  double ThumbLength();
  // A button's element in its state: pressed beats hovered.
  TVKOZRLScrollBarElement ButtonElement(TVKOZRLScrollBarElement ANormal, bool ADown, bool AHovered) const;
  void DrawButton(TVKOZRLGraphics* AGraphics, const TRectF& ARect, TVKOZRLScrollBarElement ANormal, bool ADown,
                  bool AHovered);
  // The page-size drag for a pointer at X, Y.
  void DragPageSize(rtl::Single X, rtl::Single Y);
  // Applies AChange once.
  void Step(TVKOZRLScrollButtonChange AChange);
  // What a press or release at X, Y on a scroll button or the track steps.
  TVKOZRLScrollButtonChange StepAt(rtl::Single X, rtl::Single Y);
  TVKOZRLScrollBarHoveredButton HoveredAt(rtl::Single X, rtl::Single Y);
  // Ends a press: timer, drag, step and resize cursor.
  void EndPress();
  fmx::TCursor ResizeCursor() const;

  bool FBlockChange = false;
  double FSavedPageSize = 0;
  bool FDesignTime = false;
  bool FMinThumb = false;
  bool FMaxThumb = false;
  double FMx = 0;
  double FMy = 0;
  double FCx = 0;
  double FCy = 0;
  rtl::TTimer* FTimer = nullptr;  // owned as a component
  rtl::Integer FTime = 0;
  TVKOZRLScrollBarMode FScrollBarMode = sbmNone;
  TVKOZRLScrollButtonChange FScrollButtonChange = sbcNone;
  TVKOZRLScrollBarHoveredButton FHoveredButton = shbNone;
  TVKOZRLScrollBarDownButton FDownButton = sdbNone;
  TVKOZRLScrollBarKind FKind = sbkVertical;
  double FValue = 0;
  double FTempValue = 0;
  double FMin = 0;
  double FMax = 100;
  double FPageSize = 20;
  double FSmallChange = 1;
  double FLargeChange = 20;
  std::unique_ptr<TVKOZRLScrollBarAppearance> FAppearance;
  TVKOZRLScrollBarValueChanged FOnValueChange;
  TVKOZRLScrollBarPageSizeChanged FOnPageSizeChanged;
  bool FTracking = true;
};

// The scroll bar with its properties published.
class TVKOZRLScrollBar : public TVKOZRLCustomScrollBar {
  RTL_CLASS(TVKOZRLScrollBar, TVKOZRLCustomScrollBar)

 public:
  // Fill, Stroke, Appearance, Kind, LargeChange, Max, Tracking, Min, PageSize, Value,
  // SmallChange, OnValueChanged, OnPageSizeChanged.
  static void PublishProperties(rtl::TPublisher<TVKOZRLScrollBar>& P);

 protected:
  TVKOZRLScrollBar() = default;
  // Registers TVKOZRLScrollBar only.
  void RegisterRuntimeClasses() override;
};

}  // namespace vkozrl
