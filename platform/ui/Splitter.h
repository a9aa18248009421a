#pragma once
// The framework's splitter: a bar docked to an edge (Left at first, 5 wide) right after the
// sibling it sizes, the visible one docked to the same edge whose far side touches it. The
// user drags the bar; that changes the sibling's width (Left, Right) or height (Top, Bottom),
// never below MinSize, and fires OnMoved. Sizing the sibling in code fires nothing.
#include "platform/ui/Controls.h"

namespace fmx {

class TSplitter : public TControl {
  RTL_CLASS(TSplitter, TControl)

 public:
  // 20 at first.
  rtl::Single MinSize() const { return FMinSize; }
  void SetMinSize(rtl::Single Value) { FMinSize = Value; }
  // The sibling the bar sizes now; nil for none.
  TControl* Neighbour() const;
  const rtl::TNotifyEvent& OnMoved() const { return FOnMoved; }
  void SetOnMoved(rtl::TNotifyEvent Value) { FOnMoved = std::move(Value); }

 protected:
  TSplitter() = default;
  using inherited::Create;
  // Docked Left, 5 x 100.
  void Create(rtl::TComponent* AOwner) override;
  void DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  // Fires OnMoved.
  virtual void DoMoved();
  void Paint(TCanvas& ACanvas) override;

 private:
  bool Horizontal() const { return Align() == TAlignLayout::Top || Align() == TAlignLayout::Bottom; }
  // The pointer's place along the dragging axis, in the form's coordinates.
  rtl::Single AxisAt(rtl::Single X, rtl::Single Y) const;

  rtl::Single FMinSize = 20;
  TControl* FDragged = nullptr;
  rtl::Single FDragStart = 0;
  rtl::Single FStartSize = 0;
  rtl::TNotifyEvent FOnMoved;
};

}  // namespace fmx
