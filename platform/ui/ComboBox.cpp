/*
 * Combo box: the lines sit in FItems, and FItemIndex picks one of them or is -1. SetItemIndex is
 * the one path that changes the index and calls DoItemIndexChanged, which subclasses override.
 * UserIndex wraps it for user input, clamping the index and firing OnChange only on an actual
 * change; keys and the wheel both go through UserIndex.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>

#include "platform/ui/ControlLook.h"
#include "rtl/Exceptions.h"

namespace fmx {

TComboBox::TComboBox() {
  FFont.SetOnChanged([this](rtl::TObject*) { Repaint(); });
}

void TComboBox::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 120, 22);
  SetCanFocus(true);
}

void TComboBox::AddItem(const rtl::String& AText, rtl::TObject* AObject) { FItems.push_back({AText, AObject}); }

void TComboBox::Clear() {
  FItems.clear();
  // Lines are removed first, then the index is reset; -1 skips the range check, so this works on
  // the now empty list.
  SetItemIndex(-1);
}

const TComboBox::TItem& TComboBox::Item(rtl::Integer Index) const {
  // The range check that every indexed read shares.
  if (Index < 0 || Index >= Count()) rtl::RaiseListIndexError(Index);
  return FItems[size_t(Index)];
}

const rtl::String& TComboBox::Items(rtl::Integer Index) const { return Item(Index).Text; }
rtl::TObject* TComboBox::Objects(rtl::Integer Index) const { return Item(Index).Object; }

void TComboBox::SetItemIndex(rtl::Integer Value) {
  // Validates before storing, so FItemIndex stays within -1..Count - 1.
  if (Value != -1) Item(Value);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  DoItemIndexChanged();
}

void TComboBox::DoItemIndexChanged() { Repaint(); }

rtl::Integer TComboBox::IndexOf(const rtl::String& AText) const {
  const auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& AItem) { return AItem.Text == AText; });
  return it == FItems.end() ? -1 : rtl::Integer(it - FItems.begin());
}

rtl::String TComboBox::Text() const { return FItemIndex >= 0 ? FItems[size_t(FItemIndex)].Text : rtl::String(); }

void TComboBox::UserIndex(rtl::Integer AIndex) {
  // With no lines the clamp range would be 0..-1, so nothing is chosen.
  if (FItems.empty()) return;
  // Example: on the first of 5 lines, Up gives -1, which clamps to 0, equal to the current index,
  // so OnChange stays silent. From none (-1), Down gives 0.
  const rtl::Integer index = std::clamp<rtl::Integer>(AIndex, 0, Count() - 1);
  if (index == FItemIndex) return;
  SetItemIndex(index);
  DoChange();
}

void TComboBox::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TComboBox::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  switch (Key) {
    case vkUp:
    case vkLeft: UserIndex(FItemIndex - 1); break;
    case vkDown:
    case vkRight: UserIndex(FItemIndex + 1); break;
    case vkHome: UserIndex(0); break;
    case vkEnd: UserIndex(Count() - 1); break;
    // Other keys leave Key untouched.
    default: return;
  }
  // Zeroed after any navigation key, even when the index did not move.
  Key = 0;
}

void TComboBox::DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  inherited::DoMouseWheel(Shift, WheelDelta, Handled);
  // An OnMouseWheel handler that sets Handled stops the list from moving.
  if (Handled || WheelDelta == 0) return;
  // The wheel turned away from the user (a positive delta) goes up the list.
  UserIndex(FItemIndex + (WheelDelta > 0 ? -1 : 1));
  Handled = true;
}

void TComboBox::Paint(TCanvas& ACanvas) {
  const rtl::TRectF r = LocalRect();
  look::PaintBox(ACanvas, r, look::kFace, look::kBorder, 2);
  // The text runs from x 4 to 18 units short of the right edge; that strip holds the arrow.
  look::PaintLine(ACanvas, rtl::TRectF(4, 0, r.Right - 18, r.Bottom), Text(), FFont,
                  AbsoluteEnabled() ? look::kText : look::kDisabledText);
  look::PaintDropArrow(ACanvas, rtl::TRectF(r.Right - 18, 0, r.Right, r.Bottom), look::kText);
}

}  // namespace fmx
