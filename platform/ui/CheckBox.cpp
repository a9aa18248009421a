/*
 * Check box behaviour: a click or Space goes through Toggle, which sets IsChecked (repainting only
 * when it changes) and then fires OnChange, while the setters called from code only repaint. Paint
 * draws a 14-unit square centred vertically, a two-stroke tick inside it when checked, and the
 * text to its right.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/ControlLook.h"

namespace fmx {

namespace {

constexpr rtl::Single kBoxSize = 14;

}  // namespace

TCheckBox::TCheckBox() {
  // The font's change handler repaints, so an edit to Font shows without a separate call.
  FFont.SetOnChanged([this](rtl::TObject*) { Repaint(); });
}

void TCheckBox::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 120, 19);
  SetCanFocus(true);
}

void TCheckBox::SetIsChecked(bool Value) {
  if (Value == FIsChecked) return;
  FIsChecked = Value;
  Repaint();
}

void TCheckBox::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  Repaint();
}

void TCheckBox::SetFontColor(TAlphaColor Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  Repaint();
}

void TCheckBox::SetCheckColor(TAlphaColor Value) {
  if (Value == FCheckColor) return;
  FCheckColor = Value;
  Repaint();
}

void TCheckBox::DoClick() {
  inherited::DoClick();
  Toggle();
}

void TCheckBox::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  // Either the virtual key or the typed character counts as Space; both are then zeroed in the
  // caller's variables.
  if (Key != vkSpace && KeyChar != u' ') return;
  Key = 0;
  KeyChar = 0;
  Toggle();
}

void TCheckBox::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TCheckBox::Toggle() {
  SetIsChecked(!FIsChecked);
  DoChange();
}

void TCheckBox::Paint(TCanvas& ACanvas) {
  // Example: at the default height 19, top is (19 - 14) / 2 = 2.5, so the box spans y 2.5 to 16.5
  // and x 1 to 15.
  const rtl::Single top = (Height() - kBoxSize) / 2;
  const rtl::TRectF box(1, top, 1 + kBoxSize, top + kBoxSize);
  look::PaintBox(ACanvas, box, look::kFace, FIsChecked ? FCheckColor : look::kBorder, 2);
  if (FIsChecked) {
    ACanvas.Stroke.Kind = TBrushKind::Solid;
    ACanvas.Stroke.Color = FCheckColor;
    ACanvas.Stroke.Thickness = 2;
    // The tick is two strokes at fixed offsets inside the box: from (3, 7) down to (6, 10), then
    // up to (11, 4).
    ACanvas.DrawLine(rtl::TPointF(box.Left + 3, box.Top + 7), rtl::TPointF(box.Left + 6, box.Top + 10), 1);
    ACanvas.DrawLine(rtl::TPointF(box.Left + 6, box.Top + 10), rtl::TPointF(box.Left + 11, box.Top + 4), 1);
  }
  // The text starts 5 units right of the box and runs to the control's right edge.
  const rtl::TRectF text(box.Right + 5, 0, Width(), Height());
  look::PaintLine(ACanvas, text, FText, FFont, AbsoluteEnabled() ? FFontColor : look::kDisabledText);
}

}  // namespace fmx
