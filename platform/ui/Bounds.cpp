/*
 * Keeps the four distances of a control's margins or padding in one rectangle and calls OnChange
 * only when a value really differs. SetRect and each side's setter end in DoChange, which derived
 * classes may override.
 */
#include "platform/ui/Bounds.h"

namespace fmx {

void TBounds::SetRect(const rtl::TRectF& Value) {
  if (FRect == Value) return;
  FRect = Value;
  DoChange();
}

// Example: distances (2, 3, 4, 5) on (0, 0, 100, 50) give (2, 3, 96, 45).
rtl::TRectF TBounds::PaddingRect(const rtl::TRectF& ARect) const {
  return rtl::TRectF(ARect.Left + FRect.Left, ARect.Top + FRect.Top, ARect.Right - FRect.Right,
                     ARect.Bottom - FRect.Bottom);
}

void TBounds::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TBounds::SetSide(rtl::Single& ASide, rtl::Single Value) {
  if (ASide == Value) return;
  ASide = Value;
  DoChange();
}

void TBounds::PublishProperties(rtl::TPublisher<TBounds>& P) {
  P.Property(u"Left", &TBounds::Left, &TBounds::SetLeft).Default(0);
  P.Property(u"Top", &TBounds::Top, &TBounds::SetTop).Default(0);
  P.Property(u"Right", &TBounds::Right, &TBounds::SetRight).Default(0);
  P.Property(u"Bottom", &TBounds::Bottom, &TBounds::SetBottom).Default(0);
}

}  // namespace fmx
