/*
 * Connects the editor list's item collection to the framework list view. TVKOZRLEditorListItems
 * counts, fetches, adds and deletes through the list it wraps. CreateItem makes every row a
 * TVKOZRLEditorListItem, so the casts to that type in the item accessors and the selection event
 * find the editor's own item.
 */
#include "editors/FMX.VKOZRLEditorListView.h"

#include <cmath>

namespace vkozrl {

rtl::Integer TVKOZRLEditorListItems::Count() const { return FList.ItemCount(); }

TVKOZRLEditorListItem* TVKOZRLEditorListItems::GetItemEx(rtl::Integer Index) const {
  return rtl::As<TVKOZRLEditorListItem>(FList.Item(Index));
}

TVKOZRLEditorListItem* TVKOZRLEditorListItems::Add() { return rtl::As<TVKOZRLEditorListItem>(FList.AddItem()); }

void TVKOZRLEditorListItems::Delete(rtl::Integer Index) { FList.DeleteItem(Index); }

void TVKOZRLEditorList::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetMultiSelect(true);
  SetItemHeight(28);
}

std::unique_ptr<fmx::TListViewItem> TVKOZRLEditorList::CreateItem() {
  return std::make_unique<TVKOZRLEditorListItem>();
}

void TVKOZRLEditorList::UpdateList() {
  Realign();
  Repaint();
}

// Rounds up so that a fractional content height still fits; for example, 84.2 becomes 85.
rtl::Integer TVKOZRLEditorList::GetItemsHeight() const { return rtl::Integer(std::ceil(ContentHeight())); }

void TVKOZRLEditorList::DoItemSelectedChange(rtl::Integer AIndex, fmx::TListViewItem* AItem, bool ASelected) {
  // The framework's own handling runs first. The editor's event follows and is skipped when no
  // handler is set.
  inherited::DoItemSelectedChange(AIndex, AItem, ASelected);
  if (FOnItemSelected) FOnItemSelected(this, AIndex, rtl::As<TVKOZRLEditorListItem>(AItem), ASelected);
}

}  // namespace vkozrl
