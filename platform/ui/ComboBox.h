#pragma once
// The framework's combo box: a list of texts, each with an object of its caller's (not
// owned), one of them shown as chosen. The user chooses with the arrow keys, Home and End
// when focused, or the wheel; that fires OnChange. Setting ItemIndex in code fires nothing.
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"

namespace fmx {

class TComboBox : public TControl {
  RTL_CLASS(TComboBox, TControl)

 public:
  // Adds a line; AObject stays the caller's.
  void AddItem(const rtl::String& AText, rtl::TObject* AObject = nullptr);
  // Removes every line; ItemIndex becomes -1.
  void Clear();
  rtl::Integer Count() const { return rtl::Integer(FItems.size()); }
  // Raise EListError "List index out of bounds (Index)" outside 0..Count - 1.
  const rtl::String& Items(rtl::Integer Index) const;
  rtl::TObject* Objects(rtl::Integer Index) const;
  // -1 for none; a value outside -1..Count - 1 raises EListError. A change repaints.
  rtl::Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(rtl::Integer Value);
  // The chosen line's text; "" for none.
  virtual rtl::String Text() const;
  TFont& Font() { return FFont; }
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TComboBox();
  using inherited::Create;
  // 120 x 22, focusable.
  void Create(rtl::TComponent* AOwner) override;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) override;
  void DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) override;
  // Fires OnChange.
  virtual void DoChange();
  // ItemIndex changed, by code or by the user; repaints.
  virtual void DoItemIndexChanged();
  void Paint(TCanvas& ACanvas) override;
  // The line whose text is AText, -1 for none.
  rtl::Integer IndexOf(const rtl::String& AText) const;

 private:
  struct TItem {
    rtl::String Text;
    rtl::TObject* Object;
  };
  const TItem& Item(rtl::Integer Index) const;
  // The user chose AIndex (clamped to the lines): store and tell when it changed.
  void UserIndex(rtl::Integer AIndex);

  std::vector<TItem> FItems;
  rtl::Integer FItemIndex = -1;
  TFont FFont;
  rtl::TNotifyEvent FOnChange;
};

}  // namespace fmx
