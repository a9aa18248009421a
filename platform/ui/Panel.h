#pragma once
// The framework's panel: a container that paints a face under its children.
#include "platform/ui/Controls.h"
#include "platform/ui/Pixels.h"

namespace fmx {

class TPanel : public TControl {
  RTL_CLASS(TPanel, TControl)

 public:
  // The face ($FFF0F0F0 at first) and its outline ($FFA0A0A0; 0 for none); a change repaints.
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  TAlphaColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TAlphaColor Value);

 protected:
  TPanel() = default;
  using inherited::Create;
  // 120 x 100.
  void Create(rtl::TComponent* AOwner) override;
  void Paint(TCanvas& ACanvas) override;

 private:
  TAlphaColor FColor = 0xFFF0F0F0;
  TAlphaColor FBorderColor = 0xFFA0A0A0;
};

}  // namespace fmx
