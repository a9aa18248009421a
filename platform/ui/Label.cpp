/*
 * Makes a label repaint whenever its text, colour or font changes. It paints the text word-wrapped
 * within its local rectangle, using a solid brush of the font colour.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Canvas.h"

namespace fmx {

TLabel::TLabel() {
  SetHitTest(false);
  FFont.SetOnChanged([this](rtl::TObject*) { Repaint(); });
}

void TLabel::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  Repaint();
}

void TLabel::SetFontColor(TAlphaColor Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  Repaint();
}

void TLabel::Paint(TCanvas& ACanvas) {
  ACanvas.Font.Assign(&FFont);
  ACanvas.Fill.Kind = TBrushKind::Solid;
  ACanvas.Fill.Color = FFontColor;
  TTextOptions options;
  options.WordWrap = true;
  ACanvas.FillText(LocalRect(), FText, options, 1);
}

}  // namespace fmx
