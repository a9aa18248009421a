/*
 * Keeps the list view's owned items in order, along with the current row and the selection flags,
 * and turns clicks and keys into UserPick. The setters used from code repaint but fire nothing;
 * here only UserPick and UserSelect fire OnChange and OnItemSelectedChange. Rows are FItemHeight
 * tall from local Y 0, and ItemAt and Paint share that mapping.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ControlLook.h"
#include "rtl/Exceptions.h"

namespace fmx {

rtl::Integer TListViewItem::Index() const {
  // Linear search of the owner's list; -1 for an item in no list.
  for (rtl::Integer i = 0; FList && i < FList->ItemCount(); ++i)
    if (FList->Item(i) == this) return i;
  return -1;
}

void TListViewItem::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  // A detached item just stores the text.
  if (FList) FList->Repaint();
}

void TListViewItem::SetSelected(bool Value) {
  if (Value == FSelected) return;
  FSelected = Value;
  if (FList) FList->Repaint();
}

TListView::TListView() {
  FFont.SetOnChanged([this](rtl::TObject*) { Repaint(); });
}

TListView::~TListView() = default;

void TListView::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 200, 200);
  SetCanFocus(true);
}

std::unique_ptr<TListViewItem> TListView::CreateItem() { return std::make_unique<TListViewItem>(); }

TListViewItem* TListView::Item(rtl::Integer Index) const {
  if (Index < 0 || Index >= ItemCount()) rtl::RaiseListIndexError(Index);
  return FItems[size_t(Index)].get();
}

TListViewItem* TListView::AddItem() {
  FItems.push_back(CreateItem());
  // The back-pointer is set after insertion so that the item's setters repaint this list.
  FItems.back()->FList = this;
  Repaint();
  return FItems.back().get();
}

void TListView::DeleteItem(rtl::Integer Index) {
  // Called only for its range check, which raises EListError before anything is erased.
  Item(Index);
  FItems.erase(FItems.begin() + Index);
  // Example: with 3 items and current row 2, deleting row 2 leaves count 2, so current becomes 1.
  // With a single item and current row 0, deleting it leaves current at -1.
  if (FItemIndex > Index || FItemIndex == ItemCount()) --FItemIndex;
  Repaint();
}

void TListView::ClearItems() {
  FItems.clear();
  FItemIndex = -1;
  Repaint();
}

rtl::Integer TListView::SelectedCount() const {
  return rtl::Integer(std::count_if(FItems.begin(), FItems.end(), [](const auto& AItem) { return AItem->Selected(); }));
}

void TListView::SetItemIndex(rtl::Integer Value) {
  // Range check only; -1 is allowed and means no current row.
  if (Value != -1) Item(Value);
  // Runs even when the index is unchanged, so setting it again restores a selection changed in
  // code.
  if (!FMultiSelect)
    for (rtl::Integer i = 0; i < ItemCount(); ++i) Item(i)->SetSelected(i == Value);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  Repaint();
}

void TListView::SetItemHeight(rtl::Single Value) {
  // Zero, negative and NaN heights are ignored, which keeps the division in ItemAt finite.
  if (Value == FItemHeight || !(Value > 0)) return;
  FItemHeight = Value;
  Repaint();
}

rtl::Integer TListView::ItemAt(rtl::Single Y) const {
  // A negative or NaN Y gives -1.
  if (!(Y >= 0)) return -1;
  const double row = std::floor(Y / FItemHeight);
  // Example: with height 22 and Y 50, floor(2.27) = 2, the third row, if there are at least 3
  // items.
  return row < ItemCount() ? rtl::Integer(row) : -1;
}

void TListView::SetLook(const TListViewLook& Value) {
  FLook = Value;
  Repaint();
}

void TListView::UserSelect(TListViewItem& AItem, bool ASelected) {
  if (AItem.Selected() == ASelected) return;
  AItem.SetSelected(ASelected);
  DoItemSelectedChange(AItem.Index(), &AItem, ASelected);
}

void TListView::UserPick(rtl::Integer AIndex, bool AFlip) {
  // With no items nothing changes and no event fires.
  if (FItems.empty()) return;
  // Clamped, so Up at row 0 or Down at the last row stays put, and Up from -1 picks row 0.
  const rtl::Integer index = std::clamp<rtl::Integer>(AIndex, 0, ItemCount() - 1);
  const bool moved = index != FItemIndex;
  FItemIndex = index;
  Repaint();
  if (FMultiSelect) {
    // Keyboard moves (AFlip false) leave the selection alone in MultiSelect mode.
    if (AFlip) UserSelect(*Item(index), !Item(index)->Selected());
  } else {
    // Cleared first, so a handler sees the one selected row at the end.
    for (rtl::Integer i = 0; i < ItemCount(); ++i)
      if (i != index) UserSelect(*Item(i), false);
    // UserSelect fires only if the row was not already selected.
    UserSelect(*Item(index), true);
  }
  // OnChange fires last, after the selection events, and only when the current row moved.
  if (moved) DoChange();
}

void TListView::DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseDown(Button, Shift, X, Y);
  const rtl::Integer row = ItemAt(Y);
  // The base handling runs first; a left click past the last row is ignored.
  if (Button == mbLeft && row >= 0) UserPick(row, true);
}

void TListView::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  switch (Key) {
    case vkUp: UserPick(FItemIndex - 1, false); break;
    case vkDown: UserPick(FItemIndex + 1, false); break;
    case vkHome: UserPick(0, false); break;
    case vkEnd: UserPick(ItemCount() - 1, false); break;
    case vkSpace:
      // Without MultiSelect or a current row, Space is left unconsumed.
      if (!FMultiSelect || FItemIndex < 0) return;
      UserPick(FItemIndex, true);
      // Both Key and KeyChar are cleared for Space, so the space character is taken too.
      KeyChar = 0;
      break;
    default: return;
  }
  // Navigation keys are marked handled even when UserPick changed nothing, as with Down on the
  // last row.
  Key = 0;
}

void TListView::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TListView::DoItemSelectedChange(rtl::Integer AIndex, TListViewItem* AItem, bool ASelected) {
  if (FOnItemSelectedChange) FOnItemSelectedChange(this, AIndex, AItem, ASelected);
}

void TListView::Paint(TCanvas& ACanvas) {
  look::PaintBox(ACanvas, LocalRect(), FLook.Color, 0);
  // 0 means enabled, and each row then uses its own font colour; when disabled, every row uses the
  // disabled text colour.
  const TAlphaColor disabled = AbsoluteEnabled() ? 0 : look::kDisabledText;
  for (rtl::Integer i = 0; i < ItemCount(); ++i) {
    const TListViewItem& item = *Item(i);
    // Row i spans FItemHeight * i to FItemHeight * (i + 1), the inverse of ItemAt.
    const rtl::TRectF row(0, FItemHeight * rtl::Single(i), Width(), FItemHeight * rtl::Single(i + 1));
    if (item.Selected()) look::PaintBox(ACanvas, row, FLook.SelectionColor, 0, FLook.SelectionRounding);
    const TAlphaColor color = disabled ? disabled : item.Selected() ? FLook.SelectedFontColor : FLook.FontColor;
    // The text is inset 6 units from each side of the row.
    look::PaintLine(ACanvas, rtl::TRectF(row.Left + 6, row.Top, row.Right - 6, row.Bottom), item.Text(), FFont, color);
  }
}

}  // namespace fmx
