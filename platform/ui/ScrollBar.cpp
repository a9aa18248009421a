/*
 * Paints a scroll bar as a grey track with a darker thumb sized and placed from Min, Max,
 * ViewportSize and Value. SetValue repaints and then fires OnChange, and SetOrientation turns the
 * bar by swapping its width and height.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace fmx {

void TScrollBar::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, kDefaultLength, kDefaultThickness);
}

void TScrollBar::SetValue(double AValue) {
  // An equal value returns early, so neither repaint nor OnChange happens without a change.
  if (AValue == FValue) return;
  FValue = AValue;
  Repaint();
  DoChange();
}

void TScrollBar::SetOrientation(TOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  // The position stays and the sides swap, so a default 100 x 16 horizontal bar becomes 16 x 100.
  SetBounds(Position().X, Position().Y, Height(), Width());
}

void TScrollBar::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TScrollBar::Paint(TCanvas& ACanvas) {
  const rtl::TRectF track = LocalRect();
  ACanvas.Fill.Kind = TBrushKind::Solid;
  ACanvas.Fill.Color = 0xFFE8E8E8;
  ACanvas.FillRect(track, 0, 0, AllCorners, 1);
  const double range = FMax - FMin;
  // An empty or inverted range leaves the track without a thumb.
  if (range <= 0) return;
  const bool vertical = FOrientation == TOrientation::Vertical;
  const double length = vertical ? track.Height() : track.Width();
  // The thumb shows the page's share of the range at the value's place, inside the track.
  const double page = std::clamp(FViewportSize / range, 0.0, 1.0) * length;
  // With range 100, viewport 25 and length 200 the thumb is 50 long; a value of 90 would start it
  // at 180, clamped to 150.
  const double start = std::clamp((FValue - FMin) / range * length, 0.0, length - page);
  const rtl::TRectF thumb = vertical ? rtl::TRectF(track.Left, float(start), track.Right, float(start + page))
                                     : rtl::TRectF(float(start), track.Top, float(start + page), track.Bottom);
  ACanvas.Fill.Color = 0xFF9A9A9A;
  ACanvas.FillRect(thumb, 0, 0, AllCorners, 1);
}

}  // namespace fmx
