#pragma once
// The list of the editor dialogs: the framework's list view with items that carry a name and
// a data object of the caller's (not owned), several selectable at first, and an
// item-selection event that hands over the editor's own item. The user's clicks and keys
// fire the events; selecting in code fires nothing.
#include <functional>
#include <memory>

#include "platform/ui/ListView.h"
#include "rtl/Geometry.h"

namespace vkozrl {

class TVKOZRLEditorListItem : public fmx::TListViewItem {
  RTL_CLASS(TVKOZRLEditorListItem, TListViewItem)

 public:
  TVKOZRLEditorListItem() = default;
  // The text the row shows.
  const rtl::String& Name() const { return Text(); }
  void SetName(const rtl::String& Value) { SetText(Value); }
  rtl::TObject* DataObject() const { return Data(); }
  void SetDataObject(rtl::TObject* Value) { SetData(Value); }
};

class TVKOZRLEditorList;

// The items of a list, as the editors walk them.
class TVKOZRLEditorListItems {
 public:
  explicit TVKOZRLEditorListItems(TVKOZRLEditorList& AList) : FList(AList) {}
  rtl::Integer Count() const;
  // Raises EListError "List index out of bounds (Index)".
  TVKOZRLEditorListItem* GetItemEx(rtl::Integer Index) const;
  // A new item at the end.
  TVKOZRLEditorListItem* Add();
  void Delete(rtl::Integer Index);

 private:
  TVKOZRLEditorList& FList;
};

using TVKOZRLEditorListItemSelectedEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem, bool ASelected)>;

class TVKOZRLEditorList : public fmx::TListView {
  RTL_CLASS(TVKOZRLEditorList, TListView)

 public:
  TVKOZRLEditorListItems GetItems() { return TVKOZRLEditorListItems(*this); }
  // The height of every row.
  void SetDefaultItemHeight(rtl::Single Value) { SetItemHeight(Value); }
  // The rows offer no editing in place, so they are read-only either way; the flag is kept
  // for the dialogs that ask for it.
  bool ItemsReadOnly() const { return FItemsReadOnly; }
  void SetItemsReadOnly(bool Value) { FItemsReadOnly = Value; }
  // Lays the rows out again after the items or the row height changed.
  void UpdateList();
  // The rows' height together, rounded up.
  rtl::Integer GetItemsHeight() const;
  // Fired, after OnItemSelectedChange, for each selection the user changes.
  const TVKOZRLEditorListItemSelectedEvent& OnItemSelected() const { return FOnItemSelected; }
  void SetOnItemSelected(TVKOZRLEditorListItemSelectedEvent Value) { FOnItemSelected = std::move(Value); }

 protected:
  TVKOZRLEditorList() = default;
  using inherited::Create;
  // Several items selectable, rows 28 high.
  void Create(rtl::TComponent* AOwner) override;
  std::unique_ptr<fmx::TListViewItem> CreateItem() override;
  void DoItemSelectedChange(rtl::Integer AIndex, fmx::TListViewItem* AItem, bool ASelected) override;

 private:
  bool FItemsReadOnly = false;
  TVKOZRLEditorListItemSelectedEvent FOnItemSelected;
};

}  // namespace vkozrl
