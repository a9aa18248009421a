#pragma once
// The framework's vertical scroll box: its Content (a control as wide as the box, as high as
// ContentHeight) holds the children and is moved up by ViewportPosition; the box clips it.
// The user scrolls with the wheel, which fires OnViewportPositionChange; setting the position
// in code fires nothing. Children go on Content(); their aligning happens there.
#include "platform/ui/Controls.h"

namespace fmx {

class TVertScrollBox : public TControl {
  RTL_CLASS(TVertScrollBox, TControl)

 public:
  // A wheel notch (120) moves this far.
  static constexpr rtl::Single kWheelStep = 20;

  TControl* Content() const { return FContent; }
  // The height of what can be scrolled; 0 at first.
  rtl::Single ContentHeight() const { return FContent->Height(); }
  void SetContentHeight(rtl::Single Value);
  // 0..max(0, ContentHeight - Height); the content's top is at -ViewportPosition.
  rtl::Single ViewportPosition() const { return FViewportPosition; }
  void SetViewportPosition(rtl::Single Value);
  const rtl::TNotifyEvent& OnViewportPositionChange() const { return FOnViewportPositionChange; }
  void SetOnViewportPositionChange(rtl::TNotifyEvent Value) { FOnViewportPositionChange = std::move(Value); }

 protected:
  TVertScrollBox() = default;
  using inherited::Create;
  // 120 x 100, clipping its children.
  void Create(rtl::TComponent* AOwner) override;
  void DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) override;
  // The content keeps the box's width and the position stays in range.
  void DoResize() override;
  // Fires OnViewportPositionChange.
  virtual void DoViewportPositionChange();

 private:
  TControl* FContent = nullptr;
  rtl::Single FViewportPosition = 0;
  rtl::TNotifyEvent FOnViewportPositionChange;
};

}  // namespace fmx
