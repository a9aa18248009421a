/*
 * Paints the editor panel. Each setter stores a value and repaints only when the value changed.
 * Draw chooses between two layouts from the panel position: a rounded frame for a panel that
 * stands alone or in the centre, or a flat face with one separator line for the other positions.
 */
#include "editors/FMX.VKOZRLEditorPanel.h"

namespace vkozrl {

void TVKOZRLEditorPanel::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  DisableBackground();
  SetWidth(200);
  SetHeight(37);
}

void TVKOZRLEditorPanel::SetPanelPosition(TVKOZRLEditorPanelPosition Value) {
  if (Value == FPanelPosition) return;
  FPanelPosition = Value;
  Repaint();
}

void TVKOZRLEditorPanel::SetBorderColor(TAlphaColor Value) {
  if (Value == FBorderColor) return;
  FBorderColor = Value;
  Repaint();
}

void TVKOZRLEditorPanel::SetRounding(rtl::Integer Value) {
  if (Value == FRounding) return;
  FRounding = Value;
  Repaint();
}

void TVKOZRLEditorPanel::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // A colour of 0 leaves the face unfilled, and a border colour of 0 leaves the frame unstroked.
  AGraphics->SetFillKind(Color() != 0 ? gfkSolid : gfkNone);
  AGraphics->SetFillColor(Color());
  AGraphics->SetStrokeKind(FBorderColor != 0 ? gskSolid : gskNone);
  AGraphics->SetStrokeColor(FBorderColor);
  AGraphics->SetStrokeWidth(1);
  // The frame rounds all four corners by FRounding and returns early, so these panels never get a
  // separator.
  const bool framed = FPanelPosition == eppAlone || FPanelPosition == eppCenter;
  if (framed) {
    AGraphics->DrawRoundRectangle(ARect, rtl::Single(FRounding), {gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight},
                                  gcrmShrinkAll);
    return;
  }
  // The face is drawn without a stroke so that only the one separator line appears afterwards.
  AGraphics->SetStrokeKind(gskNone);
  AGraphics->DrawRectangle(ARect, gcrmNone);
  if (FBorderColor == 0) return;
  AGraphics->SetStrokeKind(gskSolid);
  // The side towards the content, drawn half a unit in so it covers whole pixels.
  const TPointF topLeft(ARect.Left, ARect.Top), topRight(ARect.Right, ARect.Top);
  const TPointF bottomLeft(ARect.Left, ARect.Bottom - 1), bottomRight(ARect.Right, ARect.Bottom - 1);
  // The default branch is reached only by eppRight, because eppAlone and eppCenter returned above.
  // It draws the left edge, at Left.
  switch (FPanelPosition) {
    case eppTop: AGraphics->DrawLine(bottomLeft, bottomRight, gcpmRightDown, gcpmRightDown); break;
    case eppBottom: AGraphics->DrawLine(topLeft, topRight, gcpmRightDown, gcpmRightDown); break;
    case eppLeft:
      // A left panel's separator is its right edge, drawn at Right - 1 so that it stays inside the
      // rectangle.
      AGraphics->DrawLine(TPointF(ARect.Right - 1, ARect.Top), TPointF(ARect.Right - 1, ARect.Bottom), gcpmRightDown,
                          gcpmRightDown);
      break;
    default: AGraphics->DrawLine(topLeft, TPointF(ARect.Left, ARect.Bottom), gcpmRightDown, gcpmRightDown); break;
  }
}

}  // namespace vkozrl
