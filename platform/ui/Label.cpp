#include "platform/ui/Label.h"

#include <cmath>

#include "platform/ui/Canvas.h"

namespace fmx {

TLabel::TLabel() {
  SetHitTest(false);
  FFont.SetOnChanged([this](rtl::TObject*) {
    AdjustSize();
    Repaint();
  });
}

void TLabel::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 120, 17);
}

void TLabel::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  AdjustSize();
  Repaint();
}

void TLabel::SetFontColor(TAlphaColor Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  Repaint();
}

void TLabel::SetTextAlign(TTextAlign Value) {
  if (Value == FTextAlign) return;
  FTextAlign = Value;
  Repaint();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  SetBounds(Position().X, Position().Y, std::ceil(TextWidth(FFont, FText)), std::ceil(TextHeight(FFont, FText)));
}

void TLabel::Paint(TCanvas& ACanvas) {
  ACanvas.Font.Assign(&FFont);
  ACanvas.Fill.Kind = TBrushKind::Solid;
  ACanvas.Fill.Color = FFontColor;
  TTextOptions options;
  options.WordWrap = true;
  options.HorzAlign = FTextAlign;
  ACanvas.FillText(LocalRect(), FText, options, 1);
}

}  // namespace fmx
