#pragma once
// The framework's popup menu: menu items as its children, sub-menus as the items' children.
// Nothing shows on this headless system: Popup asks the innermost TPopupMenuDriverScope to
// play the user, who answers the item picked or nil to dismiss the menu. A picked item that
// is visible and enabled (with every item above it) is clicked: an AutoCheck item flips
// IsChecked, a checked radio item unchecks the others of its GroupIndex beside it, then
// OnClick fires. Setting IsChecked in code fires nothing.
//
//   TPopupMenuDriverScope user([&](TPopupMenu&, const rtl::TPointF&) { return copyItem; });
#include <functional>
#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/FmxObject.h"
#include "rtl/Geometry.h"
#include "rtl/ServiceSlot.h"

namespace fmx {

class TPopupMenu;
class TMenuItem;
using TPopupMenuDriver = std::function<TMenuItem*(TPopupMenu& AMenu, const rtl::TPointF& AScreenPoint)>;

// Installs ADriver (empty: none) as what Popup runs and returns the one it replaces; the
// scope restores that one when it ends, so scopes nest.
TPopupMenuDriver SetPopupMenuDriver(TPopupMenuDriver ADriver);
using TPopupMenuDriverScope = rtl::TInstallScope<TPopupMenuDriver, SetPopupMenuDriver>;

class TMenuItem : public TFmxObject {
  RTL_CLASS(TMenuItem, TFmxObject)

 public:
  // The child menu items, in order.
  rtl::Integer ItemsCount() const;
  // Raises EListError "List index out of bounds (Index)".
  TMenuItem* Items(rtl::Integer Index) const;
  // "-" makes a separator line.
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value) { FText = Value; }
  bool IsChecked() const { return FIsChecked; }
  void SetIsChecked(bool Value) { FIsChecked = Value; }
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  rtl::Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(rtl::Integer Value) { FGroupIndex = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  // Empty at first.
  TBitmap& Bitmap() { return *FBitmap; }
  const rtl::TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(rtl::TNotifyEvent Value) { FOnClick = std::move(Value); }

 protected:
  TMenuItem();
  friend class TPopupMenu;
  // The user picked the item: checks as above, then fires OnClick.
  virtual void DoClick();

 private:
  // Visible and enabled here and in every item above.
  bool CanPick() const;

  rtl::String FText;
  bool FIsChecked = false;
  bool FAutoCheck = false;
  bool FRadioItem = false;
  rtl::Integer FGroupIndex = 0;
  bool FEnabled = true;
  bool FVisible = true;
  std::unique_ptr<TBitmap> FBitmap;
  rtl::TNotifyEvent FOnClick;
};

class TPopupMenu : public TFmxObject {
  RTL_CLASS(TPopupMenu, TFmxObject)

 public:
  rtl::Integer ItemsCount() const;
  TMenuItem* Items(rtl::Integer Index) const;
  // Shows the menu at AScreenPoint; returns the item clicked, nil when none was.
  TMenuItem* Popup(const rtl::TPointF& AScreenPoint);

 protected:
  TPopupMenu() = default;
};

}  // namespace fmx
