/*
 * Menu items are found by scanning a parent's children for TMenuItem on each call, so non-item
 * children are skipped and changes show at once. Popup copies the installed driver and lets it
 * pick. It accepts the pick only if the item belongs to this menu and it and every menu item above
 * it are visible and enabled, then clicks it.
 */
#include "platform/ui/PopupMenu.h"

#include <utility>
#include <vector>

#include "rtl/Exceptions.h"

namespace fmx {

namespace {

// A function-local static, so the slot exists on first use whatever order statics are initialised
// in.
rtl::TServiceSlot<TPopupMenuDriver>& PopupMenuDriver() {
  static rtl::TServiceSlot<TPopupMenuDriver> driver;
  return driver;
}

// The menu items among AParent's children, in order.
std::vector<TMenuItem*> MenuItems(const TFmxObject& AParent) {
  std::vector<TMenuItem*> items;
  for (rtl::Integer i = 0; i < AParent.ChildrenCount(); ++i)
    if (rtl::Is<TMenuItem>(AParent.Children(i))) items.push_back(rtl::As<TMenuItem>(AParent.Children(i)));
  return items;
}

TMenuItem* MenuItem(const TFmxObject& AParent, rtl::Integer Index) {
  const std::vector<TMenuItem*> items = MenuItems(AParent);
  // Index counts menu items only: with children [other, A, B], index 1 gives B.
  if (Index < 0 || size_t(Index) >= items.size()) rtl::RaiseListIndexError(Index);
  return items[size_t(Index)];
}

}  // namespace

TPopupMenuDriver SetPopupMenuDriver(TPopupMenuDriver ADriver) { return PopupMenuDriver().Exchange(std::move(ADriver)); }

TMenuItem::TMenuItem() : FBitmap(std::make_unique<TBitmap>()) {}

rtl::Integer TMenuItem::ItemsCount() const { return rtl::Integer(MenuItems(*this).size()); }
TMenuItem* TMenuItem::Items(rtl::Integer Index) const { return MenuItem(*this, Index); }

bool TMenuItem::CanPick() const {
  if (!FVisible || !FEnabled) return false;
  return !rtl::Is<TMenuItem>(Parent()) || rtl::As<TMenuItem>(Parent())->CanPick();
}

void TMenuItem::DoClick() {
  // The flip comes before the radio step, so an unchecked AutoCheck radio item becomes checked and
  // then clears the others of its GroupIndex.
  if (FAutoCheck) FIsChecked = !FIsChecked;
  if (FRadioItem && FIsChecked && Parent())
    for (TMenuItem* other : MenuItems(*Parent()))
      if (other != this && other->FRadioItem && other->FGroupIndex == FGroupIndex) other->FIsChecked = false;
  if (FOnClick) FOnClick(this);
}

rtl::Integer TPopupMenu::ItemsCount() const { return rtl::Integer(MenuItems(*this).size()); }
TMenuItem* TPopupMenu::Items(rtl::Integer Index) const { return MenuItem(*this, Index); }

TMenuItem* TPopupMenu::Popup(const rtl::TPointF& AScreenPoint) {
  // A copy: the driver may install another one for a menu of its own.
  const TPopupMenuDriver driver = PopupMenuDriver().Get();
  TMenuItem* picked = driver ? driver(*this, AScreenPoint) : nullptr;
  // Only an item of this menu counts.
  if (!picked || !IsParentOf(picked) || !picked->CanPick()) return nullptr;
  picked->DoClick();
  return picked;
}

}  // namespace fmx
