#pragma once
// The framework's track bar: a Value in Min..Max chosen by dragging a thumb along a track, or
// by the arrow keys (steps of Frequency, 1 when 0), Home and End when focused. The user's
// change fires OnChange; setting Value in code fires nothing.
#include "platform/ui/Controls.h"

namespace fmx {

class TTrackBar : public TControl {
  RTL_CLASS(TTrackBar, TControl)

 public:
  static constexpr rtl::Single kThumbSize = 10;

  // Min..Max, 0..10 at first; each change repaints.
  double Min() const { return FMin; }
  void SetMin(double Value);
  double Max() const { return FMax; }
  void SetMax(double Value);
  // Kept within Min..Max.
  double Value() const { return FValue; }
  void SetValue(double AValue);
  // The step of a key; 0 moves by 1. Dragging snaps to it too.
  double Frequency() const { return FFrequency; }
  void SetFrequency(double Value) { FFrequency = Value; }
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TTrackBar() = default;
  using inherited::Create;
  // 100 x 20, focusable.
  void Create(rtl::TComponent* AOwner) override;
  void DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) override;
  // Fires OnChange.
  virtual void DoChange();
  void Paint(TCanvas& ACanvas) override;

 private:
  // The user moved the value: store, repaint, tell when it changed.
  void UserValue(double AValue);
  double ValueAt(rtl::Single X) const;
  rtl::Single ThumbCentre() const;

  double FMin = 0;
  double FMax = 10;
  double FValue = 0;
  double FFrequency = 0;
  bool FTracking = false;
  rtl::TNotifyEvent FOnChange;
};

}  // namespace fmx
