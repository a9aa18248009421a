/*
 * Paints the scroll bar and recolours its appearance from the current style. Draw layers the
 * control background first, then the thumb and, unless the appearance fixes the thumb, its two end
 * buttons, then the two scroll buttons. Each button takes the fill and stroke of the element that
 * matches the down and hovered state the input code records. Each arrow is stroked over its button
 * in the appearance's arrow colour. ResetToDefaultStyle restores a fresh appearance but keeps the
 * bar's FixedThumb.
 */
#include "components/FMX.VKOZRLStyles.h"
#include "controls/FMX.VKOZRLScrollBar.h"

namespace vkozrl {

void TVKOZRLCustomScrollBar::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  inherited::Draw(AGraphics, ARect);
  DrawThumb(AGraphics);
  DrawScrollButtons(AGraphics);
}

TVKOZRLScrollBarElement TVKOZRLCustomScrollBar::ButtonElement(TVKOZRLScrollBarElement ANormal, bool ADown,
                                                              bool AHovered) const {
  // Each button's hover element follows its normal one by 2, its down element by 4.
  const int offset = ADown ? 4 : AHovered ? 2 : 0;
  // Example: sbeScrollButtonLeft is 1, so hovered gives 3 (sbeScrollButtonLeftHover) and down
  // gives 5 (sbeScrollButtonLeftDown); the cast holds only for the four normal button elements the
  // callers pass.
  return TVKOZRLScrollBarElement(ANormal + offset);
}

void TVKOZRLCustomScrollBar::DrawButton(TVKOZRLGraphics* AGraphics, const TRectF& ARect,
                                        TVKOZRLScrollBarElement ANormal, bool ADown, bool AHovered) {
  const TVKOZRLScrollBarElement element = ButtonElement(ANormal, ADown, AHovered);
  // Fill and stroke are assigned again for every button, because the previous button or arrow left
  // the drawing object's stroke in another state.
  AGraphics->Fill()->Assign(FAppearance->Fill(element));
  AGraphics->Stroke()->Assign(FAppearance->Stroke(element));
  AGraphics->DrawRectangle(ARect, gcrmExpandAll);
}

void TVKOZRLCustomScrollBar::DrawThumb(TVKOZRLGraphics* AGraphics) {
  AGraphics->Fill()->Assign(FAppearance->Fill(sbeThumb));
  AGraphics->Stroke()->Assign(FAppearance->Stroke(sbeThumb));
  AGraphics->DrawRectangle(GetThumbRectangle(), gcrmExpandAll);
  // With FixedThumb the thumb is one plain rectangle with no button elements at its ends.
  if (!FAppearance->FixedThumb()) DrawThumbButtons(AGraphics);
}

void TVKOZRLCustomScrollBar::DrawThumbButtons(TVKOZRLGraphics* AGraphics) {
  // Tests the stored size, not GetThumbButtonSize; a zero or negative size draws neither buttons
  // nor arrows.
  if (FAppearance->ThumbButtonSize() <= 0) return;
  const TRectF first = GetMinThumbButton();
  const TRectF last = GetMaxThumbButton();
  DrawButton(AGraphics, first, sbeThumbButtonLeft, FDownButton == sdbThumbMin, FHoveredButton == shbThumbMin);
  DrawButton(AGraphics, last, sbeThumbButtonRight, FDownButton == sdbThumbMax, FHoveredButton == shbThumbMax);
  // Arrows come after both buttons so they lie on top; DrawArrow changes only the stroke colour,
  // which the next DrawButton assigns over again.
  DrawArrow(AGraphics, first, true);
  DrawArrow(AGraphics, last, false);
}

void TVKOZRLCustomScrollBar::DrawScrollButtons(TVKOZRLGraphics* AGraphics) {
  if (FAppearance->ScrollButtonSize() <= 0) return;
  const TRectF first = GetMinScrollButton();
  const TRectF last = GetMaxScrollButton();
  DrawButton(AGraphics, first, sbeScrollButtonLeft, FDownButton == sdbScrollMin, FHoveredButton == shbScrollMin);
  DrawButton(AGraphics, last, sbeScrollButtonRight, FDownButton == sdbScrollMax, FHoveredButton == shbScrollMax);
  DrawArrow(AGraphics, first, true);
  DrawArrow(AGraphics, last, false);
}

void TVKOZRLCustomScrollBar::DrawArrow(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool AMin) {
  // Only the colour is set; the stroke keeps the rest of what the last DrawButton assigned.
  AGraphics->Stroke()->SetColor(FAppearance->ArrowColor());
  TRectF r = ARect;
  // The 4-unit inset is taken only along the bar, so the thirds below span the button's full cross
  // width.
  if (FKind == sbkVertical) {
    r.Top += 4;
    r.Bottom -= 4;
  } else {
    r.Left += 4;
    r.Right -= 4;
  }
  const double x0 = r.Left, y0 = r.Top, w = r.Width(), h = r.Height();
  // The chevron's tip and its two tails.
  TPointF tip, tail1, tail2;
  if (FKind == sbkVertical) {
    // Example: a vertical button at Top 0 with Height 18 becomes y0 4 and h 10; the min arrow gets
    // its tip at y 7.33 and its tails at y 10.67, so it points up.
    const double tipY = AMin ? y0 + h / 3 : y0 + 2 * h / 3;
    const double tailY = AMin ? y0 + 2 * h / 3 : y0 + h / 3;
    tip = TPointF(x0 + w / 2, tipY);
    tail1 = TPointF(x0 + w / 3, tailY);
    tail2 = TPointF(x0 + 2 * w / 3, tailY);
  } else {
    const double tipX = AMin ? x0 + w / 3 : x0 + 2 * w / 3;
    const double tailX = AMin ? x0 + 2 * w / 3 : x0 + w / 3;
    tip = TPointF(tipX, y0 + h / 2);
    tail1 = TPointF(tailX, y0 + h / 3);
    tail2 = TPointF(tailX, y0 + 2 * h / 3);
  }
  if (FKind == sbkVertical) {
    AGraphics->DrawLine(tip, tail1, gcpmRightDown, gcpmRightDown);
    AGraphics->DrawLine(tip, tail2, gcpmRightDown, gcpmRightDown);
  } else {
    AGraphics->DrawLine(tail1, tip, gcpmRightDown, gcpmRightDown);
    AGraphics->DrawLine(tail2, tip, gcpmRightDown, gcpmRightDown);
  }
}

// --- Styles

void TVKOZRLCustomScrollBar::ApplyStyle() {
  inherited::ApplyStyle();
  TAlphaColor color;
  // Each of the three style colours is applied only when the style supplies it, and that part of
  // the appearance is left as it is otherwise; the background goes to the five normal fills.
  if (TVKOZRLStyles::GetStyleBackgroundFillColor(color))
    for (TVKOZRLScrollBarElement element :
         {sbeThumb, sbeThumbButtonLeft, sbeThumbButtonRight, sbeScrollButtonLeft, sbeScrollButtonRight})
      FAppearance->Fill(element)->SetColor(color);
  // The line colour goes to all 13 strokes, hover and down ones included.
  if (TVKOZRLStyles::GetStyleLineFillColor(color))
    for (int i = 0; i < kScrollBarElementCount; ++i) FAppearance->Stroke(TVKOZRLScrollBarElement(i))->SetColor(color);
  if (TVKOZRLStyles::GetStyleSelectionFillColor(color)) {
    // Hover and down fills blend the bar's own fill colour with the selection colour, by 70 and by
    // 50, so the two states get different shades.
    const TAlphaColor face = Fill()->Color();
    for (TVKOZRLScrollBarElement element :
         {sbeScrollButtonLeftHover, sbeScrollButtonRightHover, sbeThumbButtonLeftHover, sbeThumbButtonRightHover})
      FAppearance->Fill(element)->SetColor(Blend(face, color, 70));
    for (TVKOZRLScrollBarElement element :
         {sbeScrollButtonLeftDown, sbeScrollButtonRightDown, sbeThumbButtonLeftDown, sbeThumbButtonRightDown})
      FAppearance->Fill(element)->SetColor(Blend(face, color, 50));
    FAppearance->SetArrowColor(color);
  }
}

void TVKOZRLCustomScrollBar::ResetToDefaultStyle() {
  inherited::ResetToDefaultStyle();
  // The defaults have no owner, so building and adjusting them repaints nothing; only the Assign
  // below repaints this bar, and the temporary is freed on return.
  const std::unique_ptr<TVKOZRLScrollBarAppearance> defaults(
      rtl::New<TVKOZRLScrollBarAppearance>(static_cast<TVKOZRLCustomScrollBar*>(nullptr)));
  // FixedThumb is behaviour, not style: the bar keeps its own.
  defaults->FFixedThumb = FAppearance->FixedThumb();
  FAppearance->Assign(defaults.get());
}

}  // namespace vkozrl
