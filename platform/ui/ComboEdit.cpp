/*
 * Combo edit: FText holds the typed text apart from the chosen line. StoreText keeps the two in
 * step by choosing the line that matches the text, and DoItemIndexChanged copies a chosen line's
 * text back. Typing fires OnChange only when StoreText reports a change.
 */
#include "platform/ui/ComboEdit.h"

namespace fmx {

bool TComboEdit::StoreText(const rtl::String& AText) {
  if (AText == FText) return false;
  FText = AText;
  // IndexOf gives -1 when no line matches, which clears the choice and keeps the typed text.
  SetItemIndex(IndexOf(FText));
  Repaint();
  return true;
}

void TComboEdit::SetText(const rtl::String& Value) { StoreText(Value); }

void TComboEdit::DoItemIndexChanged() {
  if (ItemIndex() >= 0) FText = Items(ItemIndex());
  inherited::DoItemIndexChanged();
}

void TComboEdit::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  // The arrows, Home and End choose a line there.
  inherited::DoKeyDown(Key, KeyChar, Shift);
  rtl::String text = FText;
  if (Key == vkBack) {
    if (!text.empty()) text.pop_back();
  } else if (KeyChar >= u' ' && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    text += KeyChar;
  } else {
    return;
  }
  Key = 0;
  KeyChar = 0;
  if (StoreText(text)) DoChange();
}

}  // namespace fmx
