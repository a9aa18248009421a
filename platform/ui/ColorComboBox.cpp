/*
 * Colour combo box: Create fills the inherited lines with colour names and FColors with the
 * matching colours in the same order, so a line index is also an index into FColors. Color and
 * SetColor translate between ItemIndex and a colour through that parallel list. Paint adds a
 * swatch to the left of the text.
 */
#include "platform/ui/ColorComboBox.h"

#include <algorithm>

#include "platform/ui/ControlLook.h"

namespace fmx {

void TColorComboBox::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  static const std::pair<const char16_t*, TAlphaColor> kNamed[] = {
      {u"Black", TAlphaColors::Black},   {u"White", TAlphaColors::White},   {u"Red", TAlphaColors::Red},
      {u"Lime", TAlphaColors::Lime},     {u"Green", TAlphaColors::Green},   {u"Blue", TAlphaColors::Blue},
      {u"Yellow", TAlphaColors::Yellow}, {u"Gray", TAlphaColors::Gray},     {u"Silver", TAlphaColors::Silver},
      {u"Navy", TAlphaColors::Navy},     {u"Orange", TAlphaColors::Orange},
  };
  for (const auto& [name, color] : kNamed) {
    AddItem(name);
    FColors.push_back(color);
  }
}

TAlphaColor TColorComboBox::Colors(rtl::Integer AIndex) const {
  // Called only for its range check, since FColors is then indexed without one.
  Items(AIndex);  // raises outside the lines
  return FColors[size_t(AIndex)];
}

TAlphaColor TColorComboBox::Color() const { return ItemIndex() >= 0 ? FColors[size_t(ItemIndex())] : 0; }

void TColorComboBox::SetColor(TAlphaColor AValue) {
  // The first match wins if a colour appears twice; SetItemIndex repaints only when the index
  // actually changes.
  const auto found = std::find(FColors.begin(), FColors.end(), AValue);
  SetItemIndex(found == FColors.end() ? -1 : rtl::Integer(found - FColors.begin()));
}

void TColorComboBox::Paint(TCanvas& ACanvas) {
  const rtl::TRectF r = LocalRect();
  look::PaintBox(ACanvas, r, look::kFace, look::kBorder, 2);
  // The swatch is 16 units wide and inset 4 units from the top and bottom.
  if (ItemIndex() >= 0) look::PaintBox(ACanvas, rtl::TRectF(4, 4, 20, r.Bottom - 4), Color(), look::kBorder);
  look::PaintLine(ACanvas, rtl::TRectF(24, 0, r.Right - 18, r.Bottom), Text(), Font(),
                  AbsoluteEnabled() ? look::kText : look::kDisabledText);
  look::PaintDropArrow(ACanvas, rtl::TRectF(r.Right - 18, 0, r.Right, r.Bottom), look::kText);
}

}  // namespace fmx
