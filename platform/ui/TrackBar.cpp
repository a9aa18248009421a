/*
 * Implements a slider whose value stays clamped to FMin up to the larger of FMin and FMax. Mouse
 * presses, drags and arrow, Home and End keys turn positions or steps into values and pass them
 * through UserValue. UserValue calls DoChange only when the value really moved. A left press
 * captures the mouse until the matching release. Paint places the thumb with ThumbCentre, which
 * inverts ValueAt's mapping.
 */
#include "platform/ui/TrackBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ControlLook.h"

namespace fmx {

void TTrackBar::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 100, 20);
  SetCanFocus(true);
}

void TTrackBar::SetMin(double Value) {
  if (Value == FMin) return;
  FMin = Value;
  // Re-clamps the current value to the new range; Repaint follows because the thumb moves even
  // when the value stays.
  SetValue(FValue);
  Repaint();
}

void TTrackBar::SetMax(double Value) {
  if (Value == FMax) return;
  FMax = Value;
  SetValue(FValue);
  Repaint();
}

void TTrackBar::SetValue(double AValue) {
  // NaN compares false everywhere: it would stick; keep the old value.
  if (std::isnan(AValue)) return;
  // The upper bound is at least FMin, which std::clamp needs; with FMax below FMin the value is
  // pinned to FMin.
  const double value = std::clamp(AValue, FMin, std::max(FMin, FMax));
  if (value == FValue) return;
  FValue = value;
  Repaint();
}

void TTrackBar::UserValue(double AValue) {
  const double before = FValue;
  SetValue(AValue);
  // Only user input fires the change event; programmatic SetValue never does.
  if (FValue != before) DoChange();
}

void TTrackBar::DoChange() {
  if (FOnChange) FOnChange(this);
}

double TTrackBar::ValueAt(rtl::Single X) const {
  // Clamped to 1 so a control narrower than the thumb does not divide by zero.
  const double travel = std::max<double>(Width() - kThumbSize, 1);
  double value = FMin + (X - kThumbSize / 2) / travel * (FMax - FMin);
  // Snaps to multiples of FFrequency from FMin: with FMin 0 and FFrequency 5, 12.4 gives
  // round(2.48) = 2, so 10. The result is not clamped here; SetValue does that.
  if (FFrequency > 0) value = FMin + std::round((value - FMin) / FFrequency) * FFrequency;
  return value;
}

rtl::Single TTrackBar::ThumbCentre() const {
  const double range = FMax - FMin;
  // An empty or inverted range puts the thumb at the start.
  const double part = range > 0 ? (FValue - FMin) / range : 0;
  return rtl::Single(kThumbSize / 2 + part * std::max<double>(Width() - kThumbSize, 0));
}

void TTrackBar::DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FTracking = true;
  Capture();
  UserValue(ValueAt(X));
}

void TTrackBar::DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseMove(Shift, X, Y);
  if (FTracking) UserValue(ValueAt(X));
}

void TTrackBar::DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseUp(Button, Shift, X, Y);
  if (!FTracking) return;
  FTracking = false;
  ReleaseCapture();
}

void TTrackBar::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  const double step = FFrequency > 0 ? FFrequency : 1;
  switch (Key) {
    case vkLeft:
    case vkDown: UserValue(FValue - step); break;
    case vkRight:
    case vkUp: UserValue(FValue + step); break;
    case vkHome: UserValue(FMin); break;
    case vkEnd: UserValue(FMax); break;
    default: return;
  }
  // Zeroing Key marks it handled; unhandled keys return above and keep it.
  Key = 0;
}

void TTrackBar::Paint(TCanvas& ACanvas) {
  const rtl::Single middle = Height() / 2;
  look::PaintBox(ACanvas, rtl::TRectF(kThumbSize / 2, middle - 2, Width() - kThumbSize / 2, middle + 2), look::kTrack,
                 0, 2);
  const rtl::Single x = ThumbCentre();
  const rtl::TRectF thumb(x - kThumbSize / 2, middle - kThumbSize, x + kThumbSize / 2, middle + kThumbSize);
  look::PaintBox(ACanvas, thumb, AbsoluteEnabled() ? look::kAccent : look::kBorder, 0, 3);
}

}  // namespace fmx
