#pragma once
// The panel of the editor dialogs: a face with a separator line on the side that faces the
// dialog's content (a top panel's bottom edge, a bottom panel's top edge, ...), or a rounded
// frame all round for a panel that stands alone or in the centre.
#include "components/FMX.VKOZRLCustomControl.h"

namespace vkozrl {

// Where a panel sits in its dialog; the values match TVKOZRLEditorButtonPosition.
enum TVKOZRLEditorPanelPosition : rtl::Byte { eppAlone, eppLeft, eppTop, eppCenter, eppRight, eppBottom };

class TVKOZRLEditorPanel : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLEditorPanel, TVKOZRLCustomControl)

 public:
  // Each setter repaints on a change.
  TVKOZRLEditorPanelPosition PanelPosition() const { return FPanelPosition; }
  void SetPanelPosition(TVKOZRLEditorPanelPosition Value);
  // The separator or frame; 0 draws none.
  TAlphaColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TAlphaColor Value);
  // Of the frame of a panel alone or in the centre.
  rtl::Integer Rounding() const { return FRounding; }
  void SetRounding(rtl::Integer Value);

 protected:
  TVKOZRLEditorPanel() = default;
  using inherited::Create;
  // 200 x 37, no border of the base's own.
  void Create(rtl::TComponent* AOwner) override;
  // The face in Color, then the separator or frame.
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

 private:
  TVKOZRLEditorPanelPosition FPanelPosition = eppAlone;
  TAlphaColor FBorderColor = 0;
  rtl::Integer FRounding = 0;
};

}  // namespace vkozrl
