#pragma once
// The framework's label: one text in a font and colour, painted from the control's top-left
// corner (or its right edge or middle, by TextAlign), wrapping at its width. A label takes
// no input. With AutoSize its size follows its text on one line.
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"
#include "platform/ui/TextLayout.h"

namespace fmx {

class TLabel : public TControl {
  RTL_CLASS(TLabel, TControl)

 public:
  // Each change repaints the label.
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value);
  TFont& Font() { return FFont; }
  TAlphaColor FontColor() const { return FFontColor; }
  void SetFontColor(TAlphaColor Value);
  // Leading at first.
  TTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TTextAlign Value);
  // Off at first; switching it on sizes the label to its text now.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

 protected:
  TLabel();
  using inherited::Create;
  // 120 x 17.
  void Create(rtl::TComponent* AOwner) override;
  void Paint(TCanvas& ACanvas) override;

 private:
  void AdjustSize();

  rtl::String FText;
  TFont FFont;
  TAlphaColor FFontColor = TAlphaColors::Black;
  TTextAlign FTextAlign = TTextAlign::Leading;
  bool FAutoSize = false;
};

}  // namespace fmx
