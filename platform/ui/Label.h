#pragma once
// The framework's label: one text in a font and colour, painted from the control's top-left
// corner, wrapping at its width. A label takes no input.
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"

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

 protected:
  TLabel();
  void Paint(TCanvas& ACanvas) override;

 private:
  rtl::String FText;
  TFont FFont;
  TAlphaColor FFontColor = TAlphaColors::Black;
};

}  // namespace fmx
