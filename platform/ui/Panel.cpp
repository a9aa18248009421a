/*
 * Sets a new panel's bounds, repaints only when the face or outline colour actually changes, and
 * paints both over the local rectangle through look::PaintBox.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/ControlLook.h"

namespace fmx {

void TPanel::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 120, 100);
}

void TPanel::SetColor(TAlphaColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Repaint();
}

void TPanel::SetBorderColor(TAlphaColor Value) {
  if (Value == FBorderColor) return;
  FBorderColor = Value;
  Repaint();
}

void TPanel::Paint(TCanvas& ACanvas) { look::PaintBox(ACanvas, LocalRect(), FColor, FBorderColor); }

}  // namespace fmx
