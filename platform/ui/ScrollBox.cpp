/*
 * Scrolls a content control vertically inside a clipping box by placing the content's top at minus
 * the viewport position. Every path that changes sizes re-clamps the position, and only the wheel
 * fires OnViewportPositionChange, and only when the position moved.
 */
#include "platform/ui/ScrollBox.h"

#include <algorithm>
#include <cmath>

namespace fmx {

void TVertScrollBox::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetClipChildren(true);
  FContent = rtl::New<TControl>(this);
  FContent->SetParent(this);
  SetBounds(0, 0, 120, 100);
}

void TVertScrollBox::SetContentHeight(rtl::Single Value) {
  FContent->SetHeight(Value);
  // Re-clamps, so shrinking the content pulls the position back into range.
  SetViewportPosition(FViewportPosition);
}

void TVertScrollBox::SetViewportPosition(rtl::Single Value) {
  if (std::isnan(Value)) return;
  // Content 300 high in a box 100 high allows 0..200; content shorter than the box allows only 0.
  const rtl::Single position = std::clamp<rtl::Single>(Value, 0, std::max<rtl::Single>(0, ContentHeight() - Height()));
  FContent->SetPosition(rtl::TPointF(0, -position));
  if (position == FViewportPosition) return;
  FViewportPosition = position;
  Repaint();
}

void TVertScrollBox::DoResize() {
  inherited::DoResize();
  // Resizes can arrive before Create has made the content.
  if (!FContent) return;
  FContent->SetWidth(Width());
  SetViewportPosition(FViewportPosition);
}

void TVertScrollBox::DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  inherited::DoMouseWheel(Shift, WheelDelta, Handled);
  if (Handled) return;
  const rtl::Single before = FViewportPosition;
  // A delta of 120 moves 20 pixels towards the top; -240 moves 40 down.
  SetViewportPosition(FViewportPosition - rtl::Single(WheelDelta) / 120 * kWheelStep);
  Handled = true;
  // At either end the wheel is still handled but fires nothing.
  if (FViewportPosition != before) DoViewportPositionChange();
}

void TVertScrollBox::DoViewportPositionChange() {
  if (FOnViewportPositionChange) FOnViewportPositionChange(this);
}

}  // namespace fmx
