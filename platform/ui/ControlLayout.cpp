// Alignment of child controls: docked edges first, then the room they leave.
#include <vector>

#include "platform/ui/Controls.h"
#include "rtl/ValueScope.h"

namespace fmx {

namespace {

// The control fills ARoom less its own margins.
void PlaceIn(TControl& AControl, const rtl::TRectF& ARoom) {
  const rtl::TRectF r = AControl.Margins().PaddingRect(ARoom);
  AControl.SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// Docks AControl to one edge of ARoom and takes the strip it covers, margins included,
// out of the room.
void Dock(TControl& AControl, rtl::TRectF& ARoom) {
  // m holds the margin sizes per side; inner is ARoom less those margins and gives the docked
  // position.
  const rtl::TRectF m = AControl.Margins().Rect();
  const rtl::TRectF inner = AControl.Margins().PaddingRect(ARoom);
  switch (AControl.Align()) {
    case TAlignLayout::Top:
      AControl.SetBounds(inner.Left, inner.Top, inner.Width(), AControl.Height());
      // Example: with room top 0, margins of 2 at the top and 3 at the bottom, and height 20, the
      // control sits at y 2 and the room's top becomes 25.
      ARoom.Top += m.Top + AControl.Height() + m.Bottom;
      break;
    case TAlignLayout::Bottom:
      AControl.SetBounds(inner.Left, inner.Bottom - AControl.Height(), inner.Width(), AControl.Height());
      ARoom.Bottom -= m.Top + AControl.Height() + m.Bottom;
      break;
    case TAlignLayout::Left:
      AControl.SetBounds(inner.Left, inner.Top, AControl.Width(), inner.Height());
      ARoom.Left += m.Left + AControl.Width() + m.Right;
      break;
    case TAlignLayout::Right:
      AControl.SetBounds(inner.Right - AControl.Width(), inner.Top, AControl.Width(), inner.Height());
      ARoom.Right -= m.Left + AControl.Width() + m.Right;
      break;
    default: break;
  }
}

}  // namespace

void TControl::AlignControls(const TFmxObject& AParent, bool& ARealigning, const rtl::TRectF& AWhole,
                             const rtl::TRectF& AContent) {
  // ARealigning blocks re-entry when a child's SetBounds calls back into its parent's Realign; a
  // parent that is being destroyed skips layout.
  if (ARealigning || AParent.ComponentState().Contains(rtl::csDestroying)) return;
  const rtl::TValueScope<bool> realigning(ARealigning, true);
  std::vector<TControl*> aligned;
  for (rtl::Integer i = 0; i < AParent.ChildrenCount(); ++i) {
    auto* control = rtl::AsOrNil<TControl>(AParent.Children(i));
    // Hidden and unaligned children keep their bounds.
    if (control && control->FVisible && control->FAlign != TAlignLayout::None) aligned.push_back(control);
  }
  rtl::TRectF room = AContent;
  // Every Top control docks before any Bottom, then Left, then Right, each group in child order.
  // So top and bottom strips span the full width, and side strips fit between them.
  for (TAlignLayout edge : {TAlignLayout::Top, TAlignLayout::Bottom, TAlignLayout::Left, TAlignLayout::Right})
    for (TControl* control : aligned)
      if (control->FAlign == edge) Dock(*control, room);
  for (TControl* control : aligned) {
    // Client controls each fill the whole room left after docking; Contents controls ignore
    // docking and fill AWhole, padding included.
    if (control->FAlign == TAlignLayout::Client) PlaceIn(*control, room);
    if (control->FAlign == TAlignLayout::Contents) PlaceIn(*control, AWhole);
  }
}

}  // namespace fmx
