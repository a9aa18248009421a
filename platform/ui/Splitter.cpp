#include "platform/ui/Splitter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ControlLook.h"

namespace fmx {

namespace {

// How far AControl's far side (the one towards the splitter) lies before the splitter's near
// side, along the splitter's edge; negative when it lies beyond.
rtl::Single Gap(const TControl& AControl, const TControl& ASplitter) {
  const rtl::TRectF c = AControl.BoundsRect();
  const rtl::TRectF s = ASplitter.BoundsRect();
  switch (ASplitter.Align()) {
    case TAlignLayout::Left: return s.Left - c.Right;
    case TAlignLayout::Right: return c.Left - s.Right;
    case TAlignLayout::Top: return s.Top - c.Bottom;
    case TAlignLayout::Bottom: return c.Top - s.Bottom;
    default: return -1;
  }
}

}  // namespace

void TSplitter::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 5, 100);
  SetAlign(TAlignLayout::Left);
  SetCursor(crSizeWE);
}

TControl* TSplitter::Neighbour() const {
  if (!Parent()) return nullptr;
  TControl* best = nullptr;
  rtl::Single bestGap = 0;
  for (rtl::Integer i = 0; i < Parent()->ChildrenCount(); ++i) {
    auto* sibling = rtl::Is<TControl>(Parent()->Children(i)) ? rtl::As<TControl>(Parent()->Children(i)) : nullptr;
    if (!sibling || sibling == this || !sibling->Visible() || sibling->Align() != Align()) continue;
    // Margins may keep the sibling a little away from the bar.
    const rtl::Single gap = Gap(*sibling, *this);
    if (gap < -0.5f || (best && gap >= bestGap)) continue;
    best = sibling;
    bestGap = gap;
  }
  return best;
}

rtl::Single TSplitter::AxisAt(rtl::Single X, rtl::Single Y) const {
  const rtl::TPointF p = LocalToAbsolute(rtl::TPointF(X, Y));
  return Horizontal() ? p.Y : p.X;
}

void TSplitter::DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !(FDragged = Neighbour())) return;
  FDragStart = AxisAt(X, Y);
  FStartSize = Horizontal() ? FDragged->Height() : FDragged->Width();
  Capture();
}

void TSplitter::DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseMove(Shift, X, Y);
  if (!FDragged) return;
  // The bar follows the pointer: a sibling before it (Left, Top) grows as it moves on.
  const rtl::Single moved = AxisAt(X, Y) - FDragStart;
  const bool before = Align() == TAlignLayout::Left || Align() == TAlignLayout::Top;
  const rtl::Single size = std::max(FMinSize, FStartSize + (before ? moved : -moved));
  const rtl::Single old = Horizontal() ? FDragged->Height() : FDragged->Width();
  if (size == old) return;
  if (Horizontal())
    FDragged->SetHeight(size);
  else
    FDragged->SetWidth(size);
  DoMoved();
}

void TSplitter::DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseUp(Button, Shift, X, Y);
  if (!FDragged) return;
  FDragged = nullptr;
  ReleaseCapture();
}

void TSplitter::DoMoved() {
  if (FOnMoved) FOnMoved(this);
}

void TSplitter::Paint(TCanvas& ACanvas) { look::PaintBox(ACanvas, LocalRect(), look::kTrack, 0); }

}  // namespace fmx
