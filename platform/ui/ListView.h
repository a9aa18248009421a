#pragma once
// The framework's list view: rows of one height, each an item with a text, an object of the
// caller's (not owned) and a selected flag; one item is current (ItemIndex). The user clicks
// a row or moves with the arrow keys, Home and End when focused: without MultiSelect that
// selects the row alone; with it a click flips the row's selection and Space flips the
// current row's. A change of the current row fires OnChange, and each selection the user
// changes fires OnItemSelectedChange; setting ItemIndex or Selected in code fires nothing.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"

namespace fmx {

class TListView;

class TListViewItem : public rtl::TObject {
  RTL_CLASS(TListViewItem, TObject)

 public:
  TListViewItem() = default;
  // The row of the item in its list.
  rtl::Integer Index() const;
  // Each change repaints the list.
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value);
  rtl::TObject* Data() const { return FData; }
  void SetData(rtl::TObject* Value) { FData = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);

 private:
  friend class TListView;
  TListView* FList = nullptr;
  rtl::String FText;
  rtl::TObject* FData = nullptr;
  bool FSelected = false;
};

using TListViewItemSelectedEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer AIndex, TListViewItem* AItem, bool ASelected)>;

// The colours of the rows; 0 paints nothing.
struct TListViewLook {
  TAlphaColor Color = 0xFFFFFFFF;           // behind the rows
  TAlphaColor SelectionColor = 0xFFCCE4F7;  // a selected row's face
  TAlphaColor FontColor = 0xFF000000;
  TAlphaColor SelectedFontColor = 0xFF000000;
  rtl::Single SelectionRounding = 0;
};

class TListView : public TControl {
  RTL_CLASS(TListView, TControl)

 public:
  ~TListView() override;

  rtl::Integer ItemCount() const { return rtl::Integer(FItems.size()); }
  // Raises EListError "List index out of bounds (Index)" outside 0..ItemCount - 1.
  TListViewItem* Item(rtl::Integer Index) const;
  // A new item at the end.
  TListViewItem* AddItem();
  // Frees the item; the current row moves up with the rows after it.
  void DeleteItem(rtl::Integer Index);
  void ClearItems();
  rtl::Integer SelectedCount() const;

  // -1 for none; a value outside -1..ItemCount - 1 raises EListError. Without MultiSelect
  // the current row is also the one selected.
  rtl::Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(rtl::Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  // 22 at first.
  rtl::Single ItemHeight() const { return FItemHeight; }
  void SetItemHeight(rtl::Single Value);
  // The rows' height together.
  rtl::Single ContentHeight() const { return FItemHeight * rtl::Single(ItemCount()); }
  // The row at Y (local), -1 past the rows.
  rtl::Integer ItemAt(rtl::Single Y) const;
  TFont& Font() { return FFont; }
  const TListViewLook& Look() const { return FLook; }
  void SetLook(const TListViewLook& Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TListViewItemSelectedEvent& OnItemSelectedChange() const { return FOnItemSelectedChange; }
  void SetOnItemSelectedChange(TListViewItemSelectedEvent Value) { FOnItemSelectedChange = std::move(Value); }

 protected:
  TListView();
  using inherited::Create;
  // 200 x 200, focusable.
  void Create(rtl::TComponent* AOwner) override;
  // The item AddItem makes.
  virtual std::unique_ptr<TListViewItem> CreateItem();
  void DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) override;
  // Fire OnChange and OnItemSelectedChange.
  virtual void DoChange();
  virtual void DoItemSelectedChange(rtl::Integer AIndex, TListViewItem* AItem, bool ASelected);
  void Paint(TCanvas& ACanvas) override;

 private:
  // The user made AIndex current: select it alone or, with AFlip, flip its selection.
  void UserPick(rtl::Integer AIndex, bool AFlip);
  // The user set AItem's selection; tells when it changed.
  void UserSelect(TListViewItem& AItem, bool ASelected);

  std::vector<std::unique_ptr<TListViewItem>> FItems;
  rtl::Integer FItemIndex = -1;
  bool FMultiSelect = false;
  rtl::Single FItemHeight = 22;
  TFont FFont;
  TListViewLook FLook;
  rtl::TNotifyEvent FOnChange;
  TListViewItemSelectedEvent FOnItemSelectedChange;
};

}  // namespace fmx
