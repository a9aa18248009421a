/*
 * Markup is read once into a THTMLDocument, and the document's text and spans are handed to
 * fmx::TRichTextLayout; measuring, drawing and hit-testing then all query that layout. Drawing
 * walks the layout's runs twice, each run's Span indexing the document's spans or being negative
 * for none. HTMLDrawEx builds a fresh layout per call, empties the outputs it does not fill,
 * reports sizes and plain text, draws unless measuring, and hit-tests only when asked.
 */
#include "graphics/html/FMX.VKOZRLHTMLEngine.h"

#include "graphics/html/FMX.VKOZRLHTMLEngine.Markup.h"
#include "platform/ui/RichTextLayout.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;
using rtl::TPointF;
using rtl::TRectF;

namespace {

using namespace htmlengine;

// Layout coordinates start at the block's top-left corner, so every rectangle is shifted by the
// drawing origin.
TRectF Offset(const TRectF& ARect, const TPointF& AOrigin) {
  return TRectF(ARect.Left + AOrigin.X, ARect.Top + AOrigin.Y, ARect.Right + AOrigin.X, ARect.Bottom + AOrigin.Y);
}

void DrawDocument(TVKOZRLHTMLCanvas& ACanvas, const THTMLDocument& ADocument, const fmx::TRichTextLayout& ALayout,
                  const TPointF& AOrigin) {
  // The runs are fetched once because both passes below walk them.
  const std::vector<fmx::TTextRun> runs = ALayout.Runs();
  for (const fmx::TTextRun& run : runs) {
    // A run with no span, or a span whose background is 0, gets no fill.
    const TAlphaColor background = run.Span < 0 ? 0 : ADocument.Spans[size_t(run.Span)].Layout.Background;
    // All backgrounds are filled before anything else, so text and images drawn later stay on top.
    if (background != 0) ACanvas.FillRect(Offset(run.Bounds, AOrigin), background);
  }
  for (const fmx::TTextRun& run : runs) {
    if (run.Span < 0) continue;
    const THTMLSpan& span = ADocument.Spans[size_t(run.Span)];
    switch (span.Kind) {
      case THTMLSpanKind::Text:
        ACanvas.DrawTextRun(ADocument.Text.substr(size_t(run.Start), size_t(run.Length)), *span.Layout.Font,
                            TPointF(run.Origin.X + AOrigin.X, run.Origin.Y + AOrigin.Y), span.Layout.Color);
        break;
      case THTMLSpanKind::Image: ACanvas.DrawBitmap(*span.Bitmap, Offset(run.Bounds, AOrigin)); break;
      case THTMLSpanKind::Rule: {
        // One unit thick across the block, in the middle of the rule's line.
        const Single middle = (run.Bounds.Top + run.Bounds.Bottom) / 2;
        // The rule spans the whole layout width from x = 0, not just its run. For example, run
        // bounds 20 to 34 give middle 27 and a bar from 26.5 to 27.5.
        ACanvas.FillRect(Offset(TRectF(0, middle - 0.5f, ALayout.Width(), middle + 0.5f), AOrigin), span.Layout.Color);
        break;
      }
    }
  }
}

}  // namespace

// FDocument must be initialised before FLayout, which reads its Text and spans; this works only
// because FDocument is declared first in the class.
TVKOZRLHTMLLayout::TVKOZRLHTMLLayout(const String& AText, const TVKOZRLGraphicsFont& AFont,
                                     const TVKOZRLHTMLLooks& ALooks, Single AWrapWidth)
    : FDocument(std::make_unique<THTMLDocument>(ReadMarkup(AText, AFont, ALooks))),
      FLayout(std::make_unique<fmx::TRichTextLayout>(AFont, FDocument->Text, FDocument->LayoutSpans(), AWrapWidth)),
      FWrapWidth(AWrapWidth) {}

// The destructor is defined here, where THTMLDocument and TRichTextLayout are complete, as the
// unique_ptr members require.
TVKOZRLHTMLLayout::~TVKOZRLHTMLLayout() = default;

Single TVKOZRLHTMLLayout::Width() const { return FLayout->Width(); }

Single TVKOZRLHTMLLayout::Height() const { return FLayout->Height(); }

Integer TVKOZRLHTMLLayout::LineCount() const { return FLayout->LineCount(); }

const String& TVKOZRLHTMLLayout::PlainText() const { return FDocument->PlainText; }

void TVKOZRLHTMLLayout::Draw(TVKOZRLHTMLCanvas& ACanvas, const TPointF& AOrigin) const {
  DrawDocument(ACanvas, *FDocument, *FLayout, AOrigin);
}

bool TVKOZRLHTMLLayout::AnchorAt(const TPointF& APoint, String& AHref) const {
  AHref.clear();
  // A point maps to a character index and then to a span; a negative span, or a span with Anchor
  // -1, is no anchor.
  const int span = FLayout->SpanAt(FLayout->IndexAt(APoint));
  const int anchor = span < 0 ? -1 : FDocument->Spans[size_t(span)].Anchor;
  if (anchor < 0) return false;
  AHref = FDocument->Anchors[size_t(anchor)];
  return true;
}

bool HTMLDrawEx(TVKOZRLHTMLCanvas& ACanvas, const String& AText, const TRectF& ARect, Integer AXPos, Integer AYPos,
                Integer /*AReserved6*/, Integer /*AReserved7*/, Integer /*AReserved8*/, bool ACheckAnchor,
                bool ACheckHeight, bool /*AReserved11*/, bool /*AReserved12*/, bool /*AReserved13*/,
                bool /*AReserved14*/, bool AWordWrap, bool /*AReserved16*/, const String& /*AReserved17*/,
                double /*AReserved18*/, TAlphaColor AURLColor, TAlphaColor /*AReserved20*/, TAlphaColor /*AReserved21*/,
                TAlphaColor /*AReserved22*/, String& AAnchorVal, String& AStripVal, String& AReserved25, Single& AXSize,
                Single& AYSize, Integer& AReserved28, Integer& AReserved29, TRectF& AReserved30, TRectF& AReserved31,
                String& AControlID, String& AControlValue, String& AControlType, Integer& ALineCount,
                Integer /*AReserved36*/, const TVKOZRLHTMLBitmapLookup* ABitmaps, Single /*AReserved38*/,
                bool AURLUnderline, TAlphaColor AHighlightColor, TAlphaColor AHighlightTextColor,
                fmx::TFontStyles AHighlightFontStyle) {
  AAnchorVal.clear();
  AReserved25.clear();
  AReserved28 = 0;
  AReserved29 = 0;
  AReserved30 = TRectF();
  AReserved31 = TRectF();
  AControlID.clear();
  AControlValue.clear();
  AControlType.clear();

  const TVKOZRLHTMLLooks looks{AURLColor,           AURLUnderline,       AHighlightColor,
                               AHighlightTextColor, AHighlightFontStyle, ABitmaps};
  // A width of -1 turns wrapping off; lines then break only where the text breaks them.
  const TVKOZRLHTMLLayout layout(AText, ACanvas.TextFont(), looks, AWordWrap ? ARect.Width() : -1);
  AStripVal = layout.PlainText();
  AXSize = layout.Width();
  AYSize = layout.Height();
  ALineCount = layout.LineCount();

  const TPointF origin(ARect.Left, ARect.Top);
  // Measuring skips only the drawing; the sizes above are reported either way.
  if (!ACheckHeight) layout.Draw(ACanvas, origin);
  if (!ACheckAnchor) return false;
  // The point is made relative to ARect's corner. For example, Left 10 and AXPos 25 give 15.
  return layout.AnchorAt(TPointF(Single(AXPos) - origin.X, Single(AYPos) - origin.Y), AAnchorVal);
}

}  // namespace vkozrl
