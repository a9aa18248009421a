#pragma once
// The framework's colour combo box: a combo box whose lines are named colours, each painted
// with a swatch. The user's choice fires OnChange as in the combo box; SetColor in code
// chooses the line of that colour and fires nothing.
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Pixels.h"

namespace fmx {

class TColorComboBox : public TComboBox {
  RTL_CLASS(TColorComboBox, TComboBox)

 public:
  // The chosen line's colour; Null for none.
  TAlphaColor Color() const;
  // The line of AValue; none (ItemIndex -1) for a colour the list does not hold.
  void SetColor(TAlphaColor AValue);
  // The colour of line AIndex; raises EListError outside the lines.
  TAlphaColor Colors(rtl::Integer AIndex) const;

 protected:
  TColorComboBox() = default;
  using inherited::Create;
  // The named colours of TAlphaColors, Black first.
  void Create(rtl::TComponent* AOwner) override;
  void Paint(TCanvas& ACanvas) override;

 private:
  std::vector<TAlphaColor> FColors;
};

}  // namespace fmx
