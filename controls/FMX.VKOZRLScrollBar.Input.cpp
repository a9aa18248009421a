/*
 * Turns pointer, key, wheel and DPI events into value, page-size and state changes. A press
 * records where the thumb was grabbed and the page size at that moment, starts the repeat timer
 * and picks a mode: page-size drag on a thumb button, value drag on the thumb, or otherwise a step
 * kept for repeating. Moves drive that mode and track hover. Release commits a drag made without
 * Tracking or steps once, and EndPress clears the press state for release and leave alike.
 */
#include "controls/FMX.VKOZRLScrollBar.h"

#include <cmath>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/UITypes.h"

namespace vkozrl {

fmx::TCursor TVKOZRLCustomScrollBar::ResizeCursor() const {
  return FKind == sbkHorizontal ? fmx::crSizeWE : fmx::crSizeNS;
}

TVKOZRLScrollButtonChange TVKOZRLCustomScrollBar::StepAt(rtl::Single X, rtl::Single Y) {
  const TPointF p(X, Y);
  // Scroll buttons are tested before the track areas; a point on the thumb gives sbcNone.
  if (PtInRectEx(GetMinScrollButton(), p)) return sbcSmallSubstract;
  if (PtInRectEx(GetMaxScrollButton(), p)) return sbcSmallAdd;
  if (PtInRectEx(GetScrollAreaMin(), p)) return sbcLargeSubstract;
  if (PtInRectEx(GetScrollAreaMax(), p)) return sbcLargeAdd;
  return sbcNone;
}

TVKOZRLScrollBarHoveredButton TVKOZRLCustomScrollBar::HoveredAt(rtl::Single X, rtl::Single Y) {
  const TPointF p(X, Y);
  if (PtInRectEx(GetMinThumbButton(), p)) return shbThumbMin;
  if (PtInRectEx(GetMaxThumbButton(), p)) return shbThumbMax;
  if (PtInRectEx(GetMinScrollButton(), p)) return shbScrollMin;
  if (PtInRectEx(GetMaxScrollButton(), p)) return shbScrollMax;
  return shbNone;
}

void TVKOZRLCustomScrollBar::Step(TVKOZRLScrollButtonChange AChange) {
  switch (AChange) {
    case sbcSmallSubstract: return SetValue(FValue - FSmallChange);
    case sbcSmallAdd: return SetValue(FValue + FSmallChange);
    case sbcLargeSubstract: return SetValue(FValue - FLargeChange);
    case sbcLargeAdd: return SetValue(FValue + FLargeChange);
    case sbcNone: return;
  }
}

void TVKOZRLCustomScrollBar::HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                             rtl::Single Y) {
  // The inherited hook captures the pointer.
  inherited::HandleMouseDown(Button, Shift, X, Y);
  const TRectF thumb = GetThumbRectangle();
  const TRectF track = GetScrollRectangle();
  // Grab offset. Example: a thumb offset of 30 and a press at X 55 give FCx 25, so a move to X 65
  // asks GetValue for offset 40, keeping the grabbed point under the pointer.
  FCx = std::fabs(X - (thumb.Left - track.Left));
  FCy = std::fabs(Y - (thumb.Top - track.Top));
  FMx = X;
  FMy = Y;
  // DragPageSize measures every move from this start point and page size, not from the previous
  // move.
  FSavedPageSize = FPageSize;
  FTime = 0;
  FTimer->SetEnabled(true);

  const TPointF p(X, Y);
  // Thumb buttons lie on the thumb, so they are tested first; with FixedThumb MouseOnThumbButtons
  // is false and such a press drags the value.
  if (MouseOnThumbButtons(X, Y)) {
    FScrollBarMode = sbmChangePageSize;
    FMinThumb = PtInRectEx(GetMinThumbButton(), p);
    FMaxThumb = PtInRectEx(GetMaxThumbButton(), p);
  } else if (MouseOnThumb(X, Y)) {
    FScrollBarMode = sbmScroll;
  } else {
    // The mode stays sbmNone, so the release steps too; this change is what the timer repeats.
    FScrollButtonChange = StepAt(X, Y);
  }

  static constexpr TVKOZRLScrollBarDownButton kPressable[] = {sdbThumbMin, sdbThumbMax, sdbScrollMin, sdbScrollMax};
  const TRectF areas[] = {GetMinThumbButton(), GetMaxThumbButton(), GetMinScrollButton(), GetMaxScrollButton()};
  // The first area holding the point wins, and a repaint follows only when the down button
  // changes.
  for (int i = 0; i < 4; ++i)
    if (PtInRectEx(areas[i], p)) {
      if (kPressable[i] != FDownButton) {
        FDownButton = kPressable[i];
        Changed();
      }
      break;
    }
}

void TVKOZRLCustomScrollBar::DragPageSize(rtl::Single X, rtl::Single Y) {
  const double track = TrackLength();
  // No track, no scale from pointer to page size.
  if (track <= 0) return;
  const double range = GetRange();
  // Pointer distance in value units. Example: range 100 over a 200-long track and a move 20 to the
  // left give delta -10.
  const double delta = range / track * (FKind == sbkHorizontal ? X - FMx : Y - FMy);
  if (FMinThumb) {
    const double before = FValue - FMin;
    // With Value 50 and Min 0, that delta -10 on the min button scales to a page size 20 larger;
    // at Min the plain delta is used.
    SetPageSize(before > 0 ? FSavedPageSize - delta * range / before : FSavedPageSize - delta);
  } else if (FMaxThumb) {
    const double after = FMax - FValue;
    // The max button scales by range over the distance to Max, and uses the plain delta at Max or
    // when Value lies a whole range or more above Min.
    const bool scaled = FValue - FMin < range && after > 0;
    SetPageSize(scaled ? FSavedPageSize + delta * range / after : FSavedPageSize + delta);
  }
}

void TVKOZRLCustomScrollBar::HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::HandleMouseMove(Shift, X, Y);
  switch (FScrollBarMode) {
    case sbmChangePageSize:
      SetCursor(ResizeCursor());
      DragPageSize(X, Y);
      break;
    case sbmScroll: {
      // Without Tracking only FTempValue moves, which the thumb is drawn at; Value and
      // OnValueChanged wait for the release.
      const double v = GetValue(FKind == sbkHorizontal ? X - FCx : Y - FCy);
      if (FTracking) {
        SetValue(v);
      } else {
        FTempValue = v;
        Changed();
      }
      break;
    }
    case sbmNone: SetCursor(MouseOnThumbButtons(X, Y) ? ResizeCursor() : fmx::crDefault); break;
  }
  const TVKOZRLScrollBarHoveredButton hovered = HoveredAt(X, Y);
  if (hovered != FHoveredButton) {
    FHoveredButton = hovered;
    Changed();
  }
}

void TVKOZRLCustomScrollBar::HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                           rtl::Single Y) {
  // The inherited hook releases the capture.
  inherited::HandleMouseUp(Button, Shift, X, Y);
  if (FScrollBarMode == sbmScroll && !FTracking) SetValue(FTempValue);
  // Steps by the release position, so a held scroll button steps once more on release after any
  // timer repeats.
  if (FScrollBarMode == sbmNone) Step(StepAt(X, Y));
  EndPress();
  Changed();
}

void TVKOZRLCustomScrollBar::EndPress() {
  FDownButton = sdbNone;
  FMinThumb = false;
  FMaxThumb = false;
  FTimer->SetEnabled(false);
  FTime = 0;
  FScrollBarMode = sbmNone;
  FScrollButtonChange = sbcNone;
  SetCursor(fmx::crDefault);
}

void TVKOZRLCustomScrollBar::TimerChanged(rtl::TObject*) {
  ++FTime;
  // With the 100 interval, the first repeat comes at the fourth tick, then one per tick; drags
  // never repeat since their press left FScrollButtonChange at sbcNone.
  if (FTime < kRepeatDelayTicks || FScrollButtonChange == sbcNone) return;
  Step(FScrollButtonChange);
  Changed();
}

void TVKOZRLCustomScrollBar::HandleMouseLeave() {
  inherited::HandleMouseLeave();
  EndPress();
  FHoveredButton = shbNone;
  // A drag that leaves the bar ends here: nothing else would release the pointer.
  ReleaseCaptureEx();
  Changed();
}

void TVKOZRLCustomScrollBar::HandleKeyDown(rtl::Word& Key, fmx::TShiftState Shift) {
  inherited::HandleKeyDown(Key, Shift);
  switch (Key) {
    // Left and Up move towards Min, Right and Down towards Max, whatever the Kind.
    case fmx::vkPrior: return SetValue(FValue - FLargeChange);
    case fmx::vkNext: return SetValue(FValue + FLargeChange);
    case fmx::vkEnd: return SetValue(FMax);
    case fmx::vkHome: return SetValue(FMin);
    case fmx::vkLeft:
    case fmx::vkUp: return SetValue(FValue - FSmallChange);
    case fmx::vkRight:
    case fmx::vkDown: return SetValue(FValue + FSmallChange);
    default: return;
  }
}

void TVKOZRLCustomScrollBar::HandleMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  inherited::HandleMouseWheel(Shift, WheelDelta, Handled);
  // One large step per event, whatever the size of the delta.
  if (WheelDelta > 0) SetValue(FValue - FLargeChange);
  if (WheelDelta < 0) SetValue(FValue + FLargeChange);
}

void TVKOZRLCustomScrollBar::ChangeDPIScale(rtl::Integer M, rtl::Integer D) {
  inherited::ChangeDPIScale(M, D);
  // A zero divisor would make both sizes negative (MulDivSingle's -1).
  if (D != 0) FAppearance->ScaleSizes(M, D);
}

}  // namespace vkozrl
