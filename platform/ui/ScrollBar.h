#pragma once
// The framework's scroll bar, as far as a scrolling control drives it: a range Min..Max, a
// page ViewportSize and a Value, in one Orientation, with OnChange after each change of
// Value. It keeps Value as written: whoever drives the bar decides how to clamp it. It
// paints a track and a thumb.
#include "platform/ui/Controls.h"

namespace fmx {

enum class TOrientation { Horizontal, Vertical };

class TScrollBar : public TControl {
  RTL_CLASS(TScrollBar, TControl)

 public:
  // The thickness of a new bar across its orientation, and its default length.
  static constexpr rtl::Single kDefaultThickness = 16;
  static constexpr rtl::Single kDefaultLength = 100;

  double Min() const { return FMin; }
  void SetMin(double Value) { FMin = Value; }
  double Max() const { return FMax; }
  void SetMax(double Value) { FMax = Value; }
  double ViewportSize() const { return FViewportSize; }
  void SetViewportSize(double Value) { FViewportSize = Value; }
  // Fires OnChange when the value changed.
  double Value() const { return FValue; }
  void SetValue(double AValue);
  // Swaps width and height.
  TOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TOrientation Value);
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TScrollBar() = default;
  using inherited::Create;
  // A horizontal bar of kDefaultLength x kDefaultThickness.
  void Create(rtl::TComponent* AOwner) override;
  // Fires OnChange.
  virtual void DoChange();
  // A grey track with a darker thumb at Value's place.
  void Paint(TCanvas& ACanvas) override;

 private:
  double FMin = 0;
  double FMax = 100;
  double FViewportSize = 0;
  double FValue = 0;
  TOrientation FOrientation = TOrientation::Horizontal;
  rtl::TNotifyEvent FOnChange;
};

}  // namespace fmx
