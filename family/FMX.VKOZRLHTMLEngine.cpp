/*
 * Renders a small markup string onto a canvas and reports its measured size, plain text and, when
 * asked, the link anchor under a point. HTMLDrawEx clears the outputs it never fills, parses the
 * markup with the canvas's text font into a document of text, spans and anchors, and lays that
 * text out, wrapped to the rectangle's width or unwrapped. It then draws the layout unless only
 * measuring, and finally hit-tests the given point. Draw walks the layout's runs twice, painting
 * every background before any text, image or rule, so a later run's background never covers
 * earlier content.
 */
#include "family/FMX.VKOZRLHTMLEngine.h"

#include "family/FMX.VKOZRLHTMLEngine.Markup.h"
#include "platform/fmx/RichTextLayout.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;
using rtl::TPointF;
using rtl::TRectF;

namespace {

using namespace htmlengine;

// Moves a layout-relative rectangle to the drawing origin; e.g. (0,0,10,5) at origin (20,30)
// becomes (20,30,30,35).
TRectF Offset(const TRectF& ARect, const TPointF& AOrigin) {
  return TRectF(ARect.Left + AOrigin.X, ARect.Top + AOrigin.Y, ARect.Right + AOrigin.X, ARect.Bottom + AOrigin.Y);
}

void Draw(TVKOZRLHTMLCanvas& ACanvas, const THTMLDocument& ADocument, const fmx::TRichTextLayout& ALayout,
          const TPointF& AOrigin) {
  const std::vector<fmx::TTextRun> runs = ALayout.Runs();
  for (const fmx::TTextRun& run : runs) {
    // A run with a negative span has no span entry to read and gets no background; a zero colour
    // also means nothing is filled.
    const TAlphaColor background = run.Span < 0 ? 0 : ADocument.Spans[size_t(run.Span)].Layout.Background;
    if (background != 0) ACanvas.FillRect(Offset(run.Bounds, AOrigin), background);
  }
  for (const fmx::TTextRun& run : runs) {
    if (run.Span < 0) continue;
    const THTMLSpan& span = ADocument.Spans[size_t(run.Span)];
    switch (span.Kind) {
      case THTMLSpanKind::Text:
        // Start and Length index document.Text, the same string the layout was built from, so the
        // substring is exactly this run's characters.
        ACanvas.DrawTextRun(ADocument.Text.substr(size_t(run.Start), size_t(run.Length)), *span.Layout.Font,
                            TPointF(run.Origin.X + AOrigin.X, run.Origin.Y + AOrigin.Y), span.Layout.Color);
        break;
      case THTMLSpanKind::Image: ACanvas.DrawBitmap(*span.Bitmap, Offset(run.Bounds, AOrigin)); break;
      case THTMLSpanKind::Rule: {
        // One unit thick across the block, in the middle of the rule's line.
        const Single middle = (run.Bounds.Top + run.Bounds.Bottom) / 2;
        // The rule spans the whole layout width from x 0, not only the run's own bounds.
        ACanvas.FillRect(Offset(TRectF(0, middle - 0.5f, ALayout.Width(), middle + 0.5f), AOrigin), span.Layout.Color);
        break;
      }
    }
  }
}

}  // namespace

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

  const TVKOZRLGraphicsFont& font = ACanvas.TextFont();
  const THTMLLooks looks{AURLColor, AURLUnderline, AHighlightColor, AHighlightTextColor, AHighlightFontStyle, ABitmaps};
  const THTMLDocument document = ReadMarkup(AText, font, looks);
  // A width of -1 is passed when word wrap is off.
  const fmx::TRichTextLayout layout(font, document.Text, document.LayoutSpans(), AWordWrap ? ARect.Width() : -1);
  AStripVal = document.PlainText;
  AXSize = layout.Width();
  AYSize = layout.Height();
  ALineCount = layout.LineCount();

  const TPointF origin(ARect.Left, ARect.Top);
  // With ACheckHeight set nothing is drawn, yet the sizes, plain text and line count above are
  // still filled in, so callers can measure without painting.
  if (!ACheckHeight) Draw(ACanvas, document, layout, origin);
  if (!ACheckAnchor) return false;
  // The point is made layout-relative by subtracting the rectangle's top-left; e.g. AXPos 50 with
  // ARect.Left 20 tests x 30.
  const int span = layout.SpanAt(layout.IndexAt(TPointF(Single(AXPos) - origin.X, Single(AYPos) - origin.Y)));
  const int anchor = span < 0 ? -1 : document.Spans[size_t(span)].Anchor;
  // Returns true only when the point lies on a span carrying an anchor index, after copying that
  // anchor's text into AAnchorVal.
  if (anchor < 0) return false;
  AAnchorVal = document.Anchors[size_t(anchor)];
  return true;
}

}  // namespace vkozrl
