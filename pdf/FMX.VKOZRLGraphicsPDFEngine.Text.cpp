// The graphics-to-PDF engine: text measuring and drawing.
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

using rtl::Single;
using rtl::String;

namespace {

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

TRectF TVKOZRLGraphicsPDFEngine::MeasureText(const String& AText, const TRectF& ARect, bool AWordWrapping) {
  if (AText.empty()) return TRectF(ARect.Left, ARect.Top, ARect.Left, ARect.Top);
  return Widened(FGraphicsLib->CalculateText(AText, AWordWrapping ? ARect : TRectF(0, 0, 10000, 10000)));
}

void TVKOZRLGraphicsPDFEngine::WriteText(const TRectF& ARect, const String& AText, bool AHTML, bool AWordWrapping,
                                         TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                         TVKOZRLGraphicsTextAlign AVerticalAlign, Single AAngle) {
  InSavedState([&] {
    const TRectF r = SetTextAngle(ARect, AAngle);
    if (AHTML)
      DrawHTMLText(r, AText, AWordWrapping, AHorizontalAlign, AVerticalAlign);
    else
      DrawPlainText(r, AText, AWordWrapping, AHorizontalAlign, AVerticalAlign);
    ResetTextAngle(AAngle);
  });
}

void TVKOZRLGraphicsPDFEngine::InSavedState(const std::function<void()>& ADraw) {
  FGraphicsLib->DrawSaveState();
  const rtl::TRestoreScope restore([&] { FGraphicsLib->DrawRestoreState(); });
  ADraw();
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
