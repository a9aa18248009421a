// The drawing object's text: every measuring overload ends in InternalCalculateText, every
// drawing overload in InternalDrawText; plain text goes to the back end, HTML to the engine.
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.Rects.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.TextRules.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "rtl/Numbers.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;

namespace {

// Width and height of the rectangle used by the forms without a rectangle and by DrawText at a
// point. Its width passes the rounds-to-0 check in InternalCalculateText. Unwrapped HTML ignores
// it as a wrap width (HTMLWrapWidth gives -1), but HTML drawn at a point is still clipped to this
// square.
constexpr Single kUnboundedExtent = 10000;

// Where a box of ASize starts in the span from AStart of AExtent under AAlign.
Single AlignedStart(Single AStart, Single AExtent, Single ASize, TVKOZRLGraphicsTextAlign AAlign) {
  // Example with AStart 10 and AExtent 100 for a box of 40: centre gives 10 + 30 = 40, trailing
  // gives 70, leading or any other value gives 10. A box wider than the span starts before AStart:
  // centre with extent 20 and size 40 gives 0.
  switch (AAlign) {
    case gtaCenter: return AStart + (AExtent - ASize) / 2;
    case gtaTrailing: return AStart + AExtent - ASize;
    default: return AStart;
  }
}

// The HTML engine draws through the drawing object's back end: runs in their own font and
// colour, backgrounds and rules as solid rectangles. Once a run changed the back end's font,
// Finish gives it the drawing object's font again.
class THTMLGraphicsCanvas final : public TVKOZRLHTMLCanvas {
 public:
  // Holds a reference, so the canvas must not outlive the drawing object; InternalDrawText keeps
  // it as a local.
  explicit THTMLGraphicsCanvas(TVKOZRLGraphics& AGraphics) : FGraphics(AGraphics) {}

  // Only when a run set its own font does the back end get the drawing object's font again.
  // Clearing FLastFont makes the next run pass its font even if it is the same object as before.
  void Finish() {
    if (FLastFont) FGraphics.GetContext()->SetFont(FGraphics.Font());
    FLastFont = nullptr;
  }

  // The base font is always the drawing object's own font, not the font of the last run.
  const TVKOZRLGraphicsFont& TextFont() const override { return *FGraphics.Font(); }

  // One solid fill is made on first use and recoloured for every rectangle, so many backgrounds
  // allocate only once.
  void FillRect(const TRectF& ARect, TAlphaColor AColor) override {
    if (!FFill) FFill.reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, AColor));
    FFill->SetColor(AColor);
    FGraphics.GetContext()->FillRect(FFill.get(), ARect, gcrmNone);
  }

  // The run is drawn into a zero-size rectangle at AOrigin, unwrapped, with leading alignment, no
  // trimming and angle 0, so the back end places it from the origin alone.
  void DrawTextRun(const String& AText, const fmx::TFont& AFont, const TPointF& AOrigin, TAlphaColor AColor) override {
    TVKOZRLGraphicsContext& context = *FGraphics.GetContext();
    // The runs of one text share few fonts: pass a font on only when it changes.
    if (&AFont != FLastFont) {
      // The back end gets FRunFont, a copy made on first use and reassigned, never the engine's
      // font itself; const_cast only because Assign takes a non-const pointer.
      if (!FRunFont) FRunFont.reset(rtl::New<TVKOZRLGraphicsFont>());
      FRunFont->Assign(const_cast<fmx::TFont*>(&AFont));
      // Goes to the back end directly, not through TVKOZRLGraphics::SetFont, so the own font stays
      // untouched and Finish can hand it back.
      context.SetFont(FRunFont.get());
      FLastFont = &AFont;
    }
    // Set for every run because runs differ in colour; InternalDrawText sets the fill colour to
    // the font colour for the same purpose.
    context.SetFillColor(AColor);
    context.DrawText(AText, TRectF(AOrigin.X, AOrigin.Y, AOrigin.X, AOrigin.Y), false, gtaLeading, gtaLeading, gttNone,
                     0);
  }

  // The source is the whole bitmap, from (0, 0) to its width and height, drawn into ARect at
  // opacity 1.
  void DrawBitmap(const fmx::TBitmap& ABitmap, const TRectF& ARect) override {
    const TRectF source(0, 0, Single(ABitmap.Width()), Single(ABitmap.Height()));
    // The contract takes a mutable bitmap; drawing only reads it.
    FGraphics.GetContext()->DrawBitmap(const_cast<fmx::TBitmap*>(&ABitmap), source, ARect, 1);
  }

 private:
  // Not owned: the drawing object the runs and rectangles are drawn through.
  TVKOZRLGraphics& FGraphics;
  // Made by the first FillRect.
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  // Made by the first run that changes the font.
  std::unique_ptr<TVKOZRLGraphicsFont> FRunFont;
  // Address of the engine font last passed on; nullptr means the back end still has the drawing
  // object's font.
  const fmx::TFont* FLastFont = nullptr;
};

// The engine's looks of anchors, highlights and images as the drawing object sets them.
TVKOZRLHTMLLooks HTMLLooks(TVKOZRLGraphics& AGraphics) {
  // Read anew for every layout, so changing the URL colour or highlight settings takes effect at
  // the next measure or draw.
  return {AGraphics.URLColor(),           AGraphics.URLUnderline(),       AGraphics.HighlightColor(),
          AGraphics.HighlightTextColor(), AGraphics.HighlightFontStyle(), AGraphics.BitmapContainer()};
}

// HTML wraps to the rectangle's width when word wrapping, else only where its lines break.
Single HTMLWrapWidth(const TRectF& ARect, bool AWordWrapping) { return AWordWrapping ? ARect.Width() : -1; }

// Makes a new layout the caller owns, in the drawing object's current font. Example: a 120-wide
// ARect gives a wrap width of 120 when wrapping and -1 otherwise.
std::unique_ptr<TVKOZRLHTMLLayout> LayOutHTML(TVKOZRLGraphics& AGraphics, const String& AText, const TRectF& ARect,
                                              bool AWordWrapping) {
  return std::make_unique<TVKOZRLHTMLLayout>(AText, *AGraphics.Font(), HTMLLooks(AGraphics),
                                             HTMLWrapWidth(ARect, AWordWrapping));
}

}  // namespace

// --- Measuring

TRectF TVKOZRLGraphics::InternalCalculateText(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                              bool ASupportHTML) {
  // Starts from ARect so the branches only move Right and Bottom, except the back-end branch,
  // which replaces it.
  TRectF result = ARect;
  // Tested before the empty text, so a too narrow rectangle keeps its width. Example: (5, 5, 5.4,
  // 50) rounds to width 0 and gives (5, 5, 5.4, 5).
  if (rtl::Round(ARect.Width()) <= 0) {
    result.Bottom = result.Top;
  } else if (AText.empty()) {
    // Empty text gives a zero-size rectangle at ARect's top-left.
    result.Right = result.Left;
    result.Bottom = result.Top;
  } else if (IsHTMLText(AText, ASupportHTML)) {
    const std::unique_ptr<TVKOZRLHTMLLayout> measured = LayOutHTML(*this, AText, ARect, AWordWrapping);
    // Unwrapped HTML can report a width beyond ARect; it is not cut to ARect.
    result.Right = result.Left + measured->Width();
    // Example: the engine reports 40 x 15 for ARect at (10, 20), which gives (10, 20, 50, 36).
    result.Bottom = result.Top + measured->Height() + 1;
  } else {
    // The back end's rectangle replaces the result entirely; only its Bottom is adjusted, by the
    // same one unit HTML gets.
    result = GetContext()->CalculateText(AText, ARect, AWordWrapping);
    result.Bottom += 1;
  }
  return result;
}

// HTML is measured whole even in the optimised mode: the engine breaks its lines itself, so
// tags that span a break keep their effect and the measured width is reported.
TRectF TVKOZRLGraphics::CalculateText(const String& AText, const TRectF& ARect, bool AWordWrapping, bool ASupportHTML) {
  // OptimizedHTMLDrawing is never consulted; every measurement takes the same path.
  return InternalCalculateText(AText, ARect, AWordWrapping, ASupportHTML);
}

rtl::TSizeF TVKOZRLGraphics::CalculateTextSize(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                               bool ASupportHTML) {
  // Size, width and height all derive from the one rectangle CalculateText gives, so overriding
  // InternalCalculateText changes all of them.
  const TRectF r = CalculateText(AText, ARect, AWordWrapping, ASupportHTML);
  return rtl::TSizeF(r.Width(), r.Height());
}

Single TVKOZRLGraphics::CalculateTextWidth(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                           bool ASupportHTML) {
  return CalculateText(AText, ARect, AWordWrapping, ASupportHTML).Width();
}

Single TVKOZRLGraphics::CalculateTextHeight(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                            bool ASupportHTML) {
  return CalculateText(AText, ARect, AWordWrapping, ASupportHTML).Height();
}

rtl::TSizeF TVKOZRLGraphics::CalculateTextSize(const String& AText) {
  // Unwrapped with HTML allowed, in the square kUnboundedExtent gives.
  return CalculateTextSize(AText, TRectF(0, 0, kUnboundedExtent, kUnboundedExtent), false, true);
}

Single TVKOZRLGraphics::CalculateTextWidth(const String& AText) {
  return CalculateTextWidth(AText, TRectF(0, 0, kUnboundedExtent, kUnboundedExtent), false, true);
}

Single TVKOZRLGraphics::CalculateTextHeight(const String& AText) {
  return CalculateTextHeight(AText, TRectF(0, 0, kUnboundedExtent, kUnboundedExtent), false, true);
}

TRectF TVKOZRLGraphics::CalculateText(const String& AText) {
  return CalculateText(AText, TRectF(0, 0, kUnboundedExtent, kUnboundedExtent), false, true);
}

rtl::TSize TVKOZRLGraphics::CalculateTextSize(const String& AText, const TRect& ARect, bool AWordWrapping,
                                              bool ASupportHTML) {
  // The float result is converted with ConvertToSize, so its rounding is that of ConvertToSize.
  return ConvertToSize(CalculateTextSize(AText, ConvertToRectF(ARect), AWordWrapping, ASupportHTML));
}

Integer TVKOZRLGraphics::CalculateTextWidth(const String& AText, const TRect& ARect, bool AWordWrapping,
                                            bool ASupportHTML) {
  // Rounded first, then clamped into Integer's range, so a huge float width cannot overflow.
  // Example: 12.6 becomes 13.
  return rtl::ClampToInteger(rtl::Round(CalculateTextWidth(AText, ConvertToRectF(ARect), AWordWrapping, ASupportHTML)));
}

Integer TVKOZRLGraphics::CalculateTextHeight(const String& AText, const TRect& ARect, bool AWordWrapping,
                                             bool ASupportHTML) {
  return rtl::ClampToInteger(
      rtl::Round(CalculateTextHeight(AText, ConvertToRectF(ARect), AWordWrapping, ASupportHTML)));
}

TRect TVKOZRLGraphics::CalculateText(const String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML) {
  return ConvertToRect(CalculateText(AText, ConvertToRectF(ARect), AWordWrapping, ASupportHTML));
}

rtl::TSize TVKOZRLGraphics::CalculateTextSizeInt(const String& AText) {
  // Measures in floats through the rectangle-less form and converts only at the end.
  return ConvertToSize(CalculateTextSize(AText));
}

Integer TVKOZRLGraphics::CalculateTextWidthInt(const String& AText) {
  return rtl::ClampToInteger(rtl::Round(CalculateTextWidth(AText)));
}

Integer TVKOZRLGraphics::CalculateTextHeightInt(const String& AText) {
  return rtl::ClampToInteger(rtl::Round(CalculateTextHeight(AText)));
}

TRect TVKOZRLGraphics::CalculateTextInt(const String& AText) { return ConvertToRect(CalculateText(AText)); }

// --- Drawing

String TVKOZRLGraphics::InternalDrawText(const TRectF& ARect, const String& AText, String& AControlID,
                                         String& AControlValue, String& AControlType, bool AWordWrapping,
                                         TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                         TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                         Single AAngle, Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                         bool ATestAnchor, Single AX, Single AY) {
  // Taken once: the back end chosen at creation serves the whole call, restore included.
  TVKOZRLGraphicsContext& context = *GetContext();
  // Brought back by the restore scope.
  const TAlphaColor savedFillColor = context.GetFillColor();
  // The back end draws text in its fill colour, so the font's colour becomes the fill colour for
  // this call.
  context.SetFillColor(FFont->Color());
  // Example: ARect (0, 0, 50, 10) with minimum width 80 and minimum height -1 gives (0, 0, 80,
  // 10).
  TRectF r = TextRectAtLeast(ARect, AMinWidth, AMinHeight);
  // Declared before the restore scope so it still exists when the scope runs at exit.
  THTMLGraphicsCanvas canvas(*this);
  // Stays empty unless the HTML branch clips; only then is a canvas state restored.
  std::unique_ptr<TVKOZRLGraphicsSaveState> clipState;
  // Undoes the text angle, the clip, the engine's fonts and the fill colour, also when the
  // engine or the back end raised.
  const rtl::TRestoreScope finish([&] {
    // The true argument restores the canvas only, so fill, stroke and font keep any changes.
    if (clipState) RestoreState(clipState.get(), true);
    canvas.Finish();
    context.ResetTextAngle(AAngle);
    context.SetFillColor(savedFillColor);
  });
  String result;
  // Everything after works in the rectangle SetTextAngle returns for the angle, not in the one
  // given.
  r = context.SetTextAngle(r, AAngle);
  if (IsHTMLText(AText, ASupportHTML)) {
    // The markup has no controls.
    AControlID.clear();
    AControlValue.clear();
    AControlType.clear();
    std::unique_ptr<TVKOZRLHTMLLayout> layout = LayOutHTML(*this, AText, r, AWordWrapping);
    // One unit added to each side, as in measuring.
    const Single w = layout->Width() + 1, h = layout->Height() + 1;
    TRectF output = r;
    // Unwrapped or one-line HTML shrinks to its box and is aligned; wrapped text of two or more
    // lines fills r from its top-left. Example: r (0, 0, 200, 100) and a 79 x 19 layout give w 80
    // and h 20; centred both ways that is (60, 40, 140, 60).
    if (!AWordWrapping || layout->LineCount() < 2) {
      output.Left = AlignedStart(r.Left, r.Width(), w, AHorizontalAlign);
      output.Top = AlignedStart(r.Top, r.Height(), h, AVerticalAlign);
      output.Right = output.Left + w;
      output.Bottom = output.Top + h;
    }
    // Saved before ClipRect, so restoring this state takes the clip away again.
    clipState = SaveState(true);
    // The clip is r, not output, so text aligned partly outside r is cut at r's edges.
    ClipRect(r);
    // The measuring layout is drawn unless the width to wrap to changed with the alignment.
    if (layout->WrapWidth() != HTMLWrapWidth(output, AWordWrapping))
      layout = LayOutHTML(*this, AText, output, AWordWrapping);
    // Draws through the canvas at output's top-left, so runs, backgrounds and images reach the
    // back end.
    layout->Draw(canvas, TPointF(output.Left, output.Top));
    // The engine takes the point in whole pixels.
    const auto pixel = [](Single AValue) { return Single(rtl::ClampToInteger(rtl::Round(AValue))); };
    String anchor;
    // The point is made relative to output, so AX 112.6 with output.Left 100 becomes 13. The text
    // is drawn first, so HTML is drawn even while testing anchors.
    if (ATestAnchor && layout->AnchorAt(TPointF(pixel(AX) - output.Left, pixel(AY) - output.Top), anchor))
      result = anchor;
  } else if (!ATestAnchor) {
    // Plain text is drawn only without ATestAnchor; with it nothing is drawn, the result stays
    // empty and the control outputs keep their values.
    context.DrawText(AText, r, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle);
  }
  return result;
}

// HTML is drawn whole even in the optimised mode, for the reasons CalculateText gives.
String TVKOZRLGraphics::DrawText(const TRectF& ARect, const String& AText, String& AControlID, String& AControlValue,
                                 String& AControlType, bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                 TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                 Single AAngle, Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                 bool ATestAnchor, Single AX, Single AY) {
  // Like CalculateText, this never consults OptimizedHTMLDrawing.
  return InternalDrawText(ARect, AText, AControlID, AControlValue, AControlType, AWordWrapping, AHorizontalAlign,
                          AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(double ALeft, double ATop, double ARight, double ABottom, const String& AText,
                                 String& AControlID, String& AControlValue, String& AControlType, bool AWordWrapping,
                                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                                 TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle, Single AMinWidth,
                                 Single AMinHeight, bool ASupportHTML, bool ATestAnchor, Single AX, Single AY) {
  // The double coordinates become a TRectF through NarrowedRect before reaching the core.
  return DrawText(NarrowedRect(ALeft, ATop, ARight, ABottom), AText, AControlID, AControlValue, AControlType,
                  AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight,
                  ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(const TRect& ARect, const String& AText, String& AControlID, String& AControlValue,
                                 String& AControlType, bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                 TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                 Single AAngle, Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                 bool ATestAnchor, Single AX, Single AY) {
  // An integer rectangle is converted to floats and takes the same path as the float form.
  return DrawText(ConvertToRectF(ARect), AText, AControlID, AControlValue, AControlType, AWordWrapping,
                  AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor,
                  AX, AY);
}

String TVKOZRLGraphics::DrawText(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, const String& AText,
                                 String& AControlID, String& AControlValue, String& AControlType, bool AWordWrapping,
                                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                                 TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle, Single AMinWidth,
                                 Single AMinHeight, bool ASupportHTML, bool ATestAnchor, Single AX, Single AY) {
  // The four integers make a TRect, which then goes through the TRect form.
  return DrawText(TRect(ALeft, ATop, ARight, ABottom), AText, AControlID, AControlValue, AControlType, AWordWrapping,
                  AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor,
                  AX, AY);
}

String TVKOZRLGraphics::DrawText(const TRectF& ARect, const String& AText, bool AWordWrapping,
                                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                                 TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle, Single AMinWidth,
                                 Single AMinHeight, bool ASupportHTML, bool ATestAnchor, Single AX, Single AY) {
  // The control outputs go into locals and are discarded.
  String controlID, controlValue, controlType;
  return DrawText(ARect, AText, controlID, controlValue, controlType, AWordWrapping, AHorizontalAlign, AVerticalAlign,
                  ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(double ALeft, double ATop, double ARight, double ABottom, const String& AText,
                                 bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                 TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                 Single AAngle, Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                 bool ATestAnchor, Single AX, Single AY) {
  // The doubles are narrowed the same way as in the control-output form.
  return DrawText(NarrowedRect(ALeft, ATop, ARight, ABottom), AText, AWordWrapping, AHorizontalAlign, AVerticalAlign,
                  ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(const TRect& ARect, const String& AText, bool AWordWrapping,
                                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                                 TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle, Single AMinWidth,
                                 Single AMinHeight, bool ASupportHTML, bool ATestAnchor, Single AX, Single AY) {
  // Converted to floats, then joins the float form without control outputs.
  return DrawText(ConvertToRectF(ARect), AText, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle,
                  AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, const String& AText,
                                 bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                 TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                 Single AAngle, Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                 bool ATestAnchor, Single AX, Single AY) {
  // The integers make a TRect; every form ends in InternalDrawText.
  return DrawText(TRect(ALeft, ATop, ARight, ABottom), AText, AWordWrapping, AHorizontalAlign, AVerticalAlign,
                  ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::DrawText(const TPointF& APoint, const String& AText, Single AAngle, bool ASupportHTML,
                                 bool ATestAnchor, Single AX, Single AY) {
  // The rectangle extends 10000 units right and down from APoint; minimums of -1 leave it
  // unchanged.
  const TRectF r(APoint.X, APoint.Y, APoint.X + kUnboundedExtent, APoint.Y + kUnboundedExtent);
  String controlID, controlValue, controlType;
  return DrawText(r, AText, controlID, controlValue, controlType, false, gtaLeading, gtaLeading, gttNone, AAngle, -1,
                  -1, ASupportHTML, ATestAnchor, AX, AY);
}

String TVKOZRLGraphics::ApplyHilight(const String& AText, const String& AHilight, const String& ATag, bool ADoCase) {
  // Only forwards to the HTML engine's HiLight, with its last argument false.
  return HiLight(AText, AHilight, ATag, ADoCase, false);
}

}  // namespace vkozrl
