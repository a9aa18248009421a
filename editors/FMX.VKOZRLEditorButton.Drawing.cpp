// How the editor button paints: face, selection line, image and text, each step drawing with
// the fill, font and stroke the face left on the drawing object.
#include <algorithm>

#include "editors/FMX.VKOZRLEditorButton.h"
#include "rtl/Numbers.h"

namespace vkozrl {

void TVKOZRLCustomEditorButton::DrawBackground(TVKOZRLGraphics*, const TRectF&) {}

// The face goes down first and image and text go on top; each step after the face draws with
// whatever fill, font and stroke the last UseLook left on AGraphics.
void TVKOZRLCustomEditorButton::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  DrawStandardBackGround(AGraphics, ARect);
  DrawSelectionLine(AGraphics, ARect);
  DrawButtonImage(AGraphics, ARect);
  DrawButtonText(AGraphics, ARect);
}

// Only AGraphics gets the truncated width, and the appearance keeps its own: a width of 1.5 draws
// as 1.
void TVKOZRLCustomEditorButton::UseLook(TVKOZRLGraphics* AGraphics, TVKOZRLEditorButtonAppearance::TLook ALook) {
  AGraphics->SetFill(FAppearance->LookFill(ALook));
  AGraphics->SetFont(FAppearance->LookFont(ALook));
  AGraphics->SetStroke(FAppearance->LookStroke(ALook));
  AGraphics->SetStrokeWidth(rtl::Single(rtl::Trunc(AGraphics->Stroke()->Width())));
}

void TVKOZRLCustomEditorButton::DrawStandardBackGround(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  using A = TVKOZRLEditorButtonAppearance;
  // With a selection line the face stays normal: the line alone shows the state.
  const A::TLook look = !Enabled()                     ? A::lkDisabled
                        : FAppearance->SelectionLine() ? A::lkNormal
                        : FSelected                    ? A::lkSelected
                        : FDown                        ? A::lkDown
                        : FHover                       ? A::lkHover
                                                       : A::lkNormal;
  UseLook(AGraphics, look);
  // The radius is capped at half the height: Rounding 6 on a 10-high button draws radius 5.
  const rtl::Integer r = std::min<rtl::Integer>(FAppearance->Rounding(), rtl::Integer(rtl::Round(Height() / 2)));
  AGraphics->DrawRoundRectangle(ARect, rtl::Single(r), FButtonPositionCorners, gcrmExpandAll);
}

void TVKOZRLCustomEditorButton::DrawSelectionLine(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  using A = TVKOZRLEditorButtonAppearance;
  if (!(FSelected || FDown || FHover) || !FAppearance->SelectionLine()) return;
  UseLook(AGraphics, FSelected ? A::lkSelected : FDown ? A::lkDown : A::lkHover);
  // The bar sits on the bottom border: a 25-high rect, a visible stroke of 1 and
  // SelectionLineWidth 4 give 20..24; with gskNone it reaches 25.
  const rtl::Single sw = AGraphics->Stroke()->Kind() != gskNone ? AGraphics->Stroke()->Width() : 0;
  TRectF line(ARect.Left, ARect.Bottom - sw - rtl::Single(rtl::Trunc(FAppearance->SelectionLineWidth())), ARect.Right,
              ARect.Bottom - sw);
  // Rounding 6 with a 4-high bar gives min(3, 2) = 2.
  const rtl::Single r =
      rtl::Single(rtl::Round(std::min(double(FAppearance->Rounding()) / 2, (double(line.Bottom) - line.Top) / 2)));
  // Only ends at an outer side are pulled in by r; ebpTop, ebpCenter and ebpBottom keep the full
  // width.
  if (FButtonPosition == ebpAlone || FButtonPosition == ebpLeft) line.Left += r;
  if (FButtonPosition == ebpAlone || FButtonPosition == ebpRight) line.Right -= r;
  AGraphics->DrawRoundRectangle(line, r, FButtonPositionCorners, gcrmExpandAll);
}

void TVKOZRLCustomEditorButton::DrawButtonImage(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  TVKOZRLBitmap* image = !Enabled() && !IsBitmapEmpty(FDisabledBitmap.get()) ? FDisabledBitmap.get() : FBitmap.get();
  if (IsBitmapEmpty(image)) return;
  // This radius is capped by half the smaller side: Rounding 6 on 80 x 24 keeps the image at least
  // 0.75 from each edge, even with zero margins.
  const double r = std::min<rtl::Integer>(FAppearance->Rounding(),
                                          rtl::Integer(rtl::Round(std::min(Height() / 2.0, Width() / 2.0))));
  const double inset = r / 8;
  const TRectF rect(rtl::Single(ARect.Left + std::max<double>(FBitmapMargins->Left(), inset)),
                    rtl::Single(ARect.Top + std::max<double>(FBitmapMargins->Top(), inset)),
                    rtl::Single(ARect.Right - std::max<double>(FBitmapMargins->Right(), inset)),
                    rtl::Single(ARect.Bottom - std::max<double>(FBitmapMargins->Bottom(), inset)));
  AGraphics->DrawBitmap(rect, image, true, true, true, false);
}

namespace {

// Places the span [ALow, AHigh] of AExtent inside itself by AAlign, as the caption needs.
void PlaceSpan(rtl::Single& ALow, rtl::Single& AHigh, double AExtent, TVKOZRLGraphicsTextAlign AAlign) {
  // Leading keeps ALow and trailing keeps AHigh, and a larger AExtent reaches past the other end.
  // Centred, 2..78 with extent 40 gives 20..60; with extent 100 the max and min clamp it back to
  // 2..78.
  switch (AAlign) {
    case gtaLeading: AHigh = rtl::Single(ALow + AExtent); break;
    case gtaTrailing: ALow = rtl::Single(AHigh - AExtent); break;
    default: {
      const double room = double(AHigh) - ALow;
      ALow = rtl::Single(std::max<double>(ALow, ALow + (room - AExtent) / 2));
      AHigh = rtl::Single(std::min<double>(AHigh, ALow + AExtent));
    }
  }
}

}  // namespace

void TVKOZRLCustomEditorButton::DrawButtonText(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  if (FText.empty()) return;
  // FAcceleratorCharPos is the 1-based place of the '&'; once the '&' is erased, the character
  // sits at that place in s. For "E&xit": pos 2, s "Exit", pw the width of "E", aw that of "x".
  const bool accelerated = ShowAccelerators() && FAcceleratorCharPos >= 1;
  rtl::String s = FText;
  double pw = 0, aw = 0;
  if (accelerated) {
    std::erase(s, u'&');
    const auto pos = size_t(FAcceleratorCharPos);
    if (pos > 1) pw = AGraphics->CalculateTextWidth(s.substr(0, pos - 1));
    if (s.size() >= pos) aw = AGraphics->CalculateTextWidth(s.substr(pos - 1, 1));
  }
  const rtl::Integer r = std::min<rtl::Integer>(FAppearance->Rounding(), rtl::Integer(rtl::Round(Height() / 2)));
  // The width gets two extra units; the height is measured on a fixed sample, so it stays the same
  // for any caption.
  const double tw = double(AGraphics->CalculateTextWidth(s)) + 2.0;
  const double th = AGraphics->CalculateTextHeight(u"Hg");
  // Rounding 6 on a 24-high button gives an inset of 1.5.
  const rtl::Single inset = rtl::Single(r) / 4;
  TRectF rect(ARect.Left + inset, ARect.Top + inset, ARect.Right - inset, ARect.Bottom - inset);
  PlaceSpan(rect.Left, rect.Right, tw, FAppearance->TextAlignHorizontal());
  PlaceSpan(rect.Top, rect.Bottom, th, FAppearance->TextAlignVertical());
  AGraphics->DrawText(rect, s, false, gtaLeading, gtaCenter, gttNone, 0, -1, -1, true, false, -1, -1);
  if (!accelerated || FSelected || FDown) return;
  // The underline lies under the accelerator character at the text box's bottom, in the font
  // colour; it replaces the stroke UseLook set.
  AGraphics->SetStrokeWidth(rtl::Single(rtl::Trunc(ScalePaintValue(1.0))));
  AGraphics->SetStrokeKind(gskSolid);
  AGraphics->SetStrokeColor(AGraphics->Font()->Color());
  AGraphics->DrawLine(TPointF(rtl::Single(rect.Left + pw), rect.Bottom),
                      TPointF(rtl::Single(rect.Left + pw + aw), rect.Bottom), gcpmRightDown, gcpmRightDown);
}

}  // namespace vkozrl
