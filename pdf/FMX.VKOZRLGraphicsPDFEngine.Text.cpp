// The graphics-to-PDF engine: text measuring and drawing.
#include "foundation/FMX.VKOZRLUtils.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"

namespace vkozrl {

using rtl::Single;
using rtl::String;

namespace {

bool IsHTMLText(const String& AText, bool ASupportHTML) { return ASupportHTML && TVKOZRLUtils::IsHTML(AText); }

// Where a block of ASize starts within the span from AStart to AEnd.
Single Aligned(TVKOZRLGraphicsTextAlign AAlign, Single AStart, Single AEnd, Single ASize) {
  switch (AAlign) {
    case gtaCenter: return AStart + (AEnd - AStart - ASize) / 2;
    case gtaTrailing: return AEnd - ASize;
    case gtaLeading: break;
  }
  return AStart;
}

// The library's measuring, 2 units wider.
TRectF Widened(TRectF ARect) {
  ARect.Right += 2;
  return ARect;
}

}  // namespace

TRectF TVKOZRLGraphicsPDFEngine::InternalCalculateText(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                                       bool ASupportHTML) {
  if (!FGraphicsLib) return ARect;
  if (AText.empty()) return TRectF(ARect.Left, ARect.Top, ARect.Left, ARect.Top);
  if (IsHTMLText(AText, ASupportHTML))
    return inherited::InternalCalculateText(AText, ARect, AWordWrapping, ASupportHTML);
  return Widened(FGraphicsLib->CalculateText(AText, AWordWrapping ? ARect : TRectF(0, 0, 10000, 10000)));
}

String TVKOZRLGraphicsPDFEngine::InternalDrawText(const TRectF& ARect, const String& AText, String& AControlID,
                                                  String& AControlValue, String& AControlType, bool AWordWrapping,
                                                  TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                                  TVKOZRLGraphicsTextAlign AVerticalAlign,
                                                  TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle,
                                                  Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                                  bool ATestAnchor, Single AX, Single AY) {
  if (!FGraphicsLib) return String();
  const bool html = IsHTMLText(AText, ASupportHTML);
  if (ATestAnchor && !html) return String();
  TRectF r = ARect;
  if (AMinHeight > -1 && r.Height() < AMinHeight) r.Bottom = r.Top + AMinHeight;
  if (AMinWidth > -1 && r.Width() < AMinWidth) r.Right = r.Left + AMinWidth;
  InSavedState([&] {
    r = SetTextAngle(r, AAngle);
    if (html)
      DrawHTMLText(r, AText, AWordWrapping, AHorizontalAlign, AVerticalAlign);
    else
      DrawPlainText(r, AText, AWordWrapping, AHorizontalAlign, AVerticalAlign);
    ResetTextAngle(AAngle);
  });
  if (!ATestAnchor) return String();
  // The anchor under the hit point: the drawing object's HTML layout on the hidden canvas
  // finds it (what it paints there is not part of the page).
  return inherited::InternalDrawText(ARect, AText, AControlID, AControlValue, AControlType, AWordWrapping,
                                     AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight,
                                     ASupportHTML, ATestAnchor, AX, AY);
}

void TVKOZRLGraphicsPDFEngine::InSavedState(const std::function<void()>& ADraw) {
  FGraphicsLib->DrawSaveState();
  try {
    ADraw();
  } catch (...) {
    FGraphicsLib->DrawRestoreState();
    throw;
  }
  FGraphicsLib->DrawRestoreState();
}

void TVKOZRLGraphicsPDFEngine::DrawHTMLText(const TRectF& ARect, const String& AText, bool AWordWrapping,
                                            TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                            TVKOZRLGraphicsTextAlign AVerticalAlign) {
  // Measured as the library lays it out, unwrapped first: a text wider than the rectangle
  // wraps into several lines and then fills it.
  const TRectF line = FGraphicsLib->DrawHTMLText(AText, TRectF(0, 0, 10000, 10000), 1.0f, false, true);
  TRectF block = ARect;
  if (!AWordWrapping || line.Width() + 1 <= ARect.Width()) {
    const Single w = line.Width() + 1, h = line.Height() + 1;
    block.Left = Aligned(AHorizontalAlign, ARect.Left, ARect.Right, w);
    block.Top = Aligned(AVerticalAlign, ARect.Top, ARect.Bottom, h);
    block.Right = block.Left + w;
    block.Bottom = block.Top + h;
  }
  InSavedState([&] {
    ClipRect(ARect);
    FGraphicsLib->DrawHTMLText(AText, block, 1.0f, false, false);
  });
}

void TVKOZRLGraphicsPDFEngine::DrawPlainText(const TRectF& ARect, const String& AText, bool AWordWrapping,
                                             TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                             TVKOZRLGraphicsTextAlign AVerticalAlign) {
  if (AWordWrapping) {
    const Single th = FGraphicsLib->CalculateText(AText, ARect).Height();
    FGraphicsLib->SetAlignment(AHorizontalAlign);
    const Single top = Aligned(AVerticalAlign, ARect.Top, ARect.Bottom, th);
    FGraphicsLib->DrawTextUnmeasured(AText, TRectF(ARect.Left, top, ARect.Right, top + th));
    return;
  }
  // A block aligned leading both ways starts at the corner; only other alignments need its
  // size, and laying the text out costs as much as drawing it.
  TRectF measured;
  if (AHorizontalAlign != gtaLeading || AVerticalAlign != gtaLeading)
    measured = Widened(FGraphicsLib->CalculateText(AText));
  const TPointF start(Aligned(AHorizontalAlign, ARect.Left, ARect.Right, measured.Width()),
                      Aligned(AVerticalAlign, ARect.Top, ARect.Bottom, measured.Height()));
  FGraphicsLib->DrawTextUnmeasured(AText, start);
}

}  // namespace vkozrl
