#pragma once
// The framework's combo edit: a combo box whose Text the user may also type. Typed
// characters add to the text and Backspace takes the last one off; a text equal to a line
// chooses that line, any other text chooses none. Choosing a line with the keys or the wheel
// puts its text in. Each change by the user fires OnChange; SetText and SetItemIndex in code
// fire nothing.
#include "platform/ui/ComboBox.h"

namespace fmx {

class TComboEdit : public TComboBox {
  RTL_CLASS(TComboEdit, TComboBox)

 public:
  rtl::String Text() const override { return FText; }
  void SetText(const rtl::String& Value);

 protected:
  TComboEdit() = default;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) override;
  // The chosen line's text becomes the text; choosing none keeps it.
  void DoItemIndexChanged() override;

 private:
  // Stores AText and chooses its line; true when the text changed.
  bool StoreText(const rtl::String& AText);

  rtl::String FText;
};

}  // namespace fmx
