#pragma once
// FMX.VKOZRLHTMLEngine: lays out, measures and draws text written in the library's small
// HTML-like markup, and marks search hits in such text.
//
// The markup (tag and attribute names in any letter case):
//   <b> <i> <u> <s>   bold, italic, underlined, struck out
//   <font color=.. bgcolor=.. size=.. face=..>
//                     text and background colour ("#RRGGBB", "#RGB" or a CSS colour name),
//                     the em size in pixels (above 0, at most fmx::TFont::MaxSize) and the
//                     font family; a value that does not read is ignored
//   <a href=..>       an anchor: the link colour, underlined when asked
//   <hi>              highlighted: the highlight colours and font styles (see HiLight)
//   <br>              a line break
//   <hr>              a rule across the block, on a line of its own
//   <img src=..>      the bitmap of that name, at its size, standing on the baseline (none
//                     when the lookup has none)
//   and the entities of MarkupEntities(), also in attribute values.
// Attribute values are quoted with " or ' or run up to a blank. Unknown tags are dropped with
// their attributes; their text shows. A "<" not followed by a letter or by "/" and a letter
// is text, as is a "&" that begins no entity of the table; a tag that does not end (no ">",
// or a quote that does not close) leaves the rest of the markup as text. Line breaks in the
// text break lines. A closing tag closes the innermost open tag of its name and every tag
// opened inside it, one with no such open tag is ignored, and tags still open end with the
// text. At most kHTMLMaxDepth tags are open at once: deeper ones are ignored and
// their text shows in the enclosing style.
//
// The text is laid out by pango with the spans as attributes (fmx::TRichTextLayout), so it
// measures as the drawing back ends measure plain text.
#include <array>
#include <memory>
#include <string_view>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Font.h"
#include "rtl/Geometry.h"

namespace fmx {
class TRichTextLayout;
}

namespace vkozrl {

namespace htmlengine {
struct THTMLDocument;
}

inline constexpr int kHTMLMaxDepth = 64;

// One row of the library's table of character entities.
struct TVKOZRLMarkupEntity {
  std::u16string_view Text;
  std::u16string_view Character;
};
inline constexpr int kMarkupEntityCount = 92;
// The rows in their fixed order, shared with the utility class's markup functions. Rows 0-3
// carry no "&"; "&nbsp;" stands for the plain space; "&Otilde" and "&middot" have no ";";
// "&sect;" and "&para;" repeat.
const std::array<TVKOZRLMarkupEntity, kMarkupEntityCount>& MarkupEntities();

// What the engine draws on. The drawing object implements it with its own operations.
class TVKOZRLHTMLCanvas {
 public:
  virtual ~TVKOZRLHTMLCanvas() = default;
  // The font of the text outside every tag; its Color is the text colour.
  virtual const TVKOZRLGraphicsFont& TextFont() const = 0;
  virtual void FillRect(const rtl::TRectF& ARect, TAlphaColor AColor) = 0;
  // AText on one line in AFont and AColor, laid out as fmx::TTextLayout does with leading
  // alignments and no wrapping, the top-left corner of its layout rectangle at AOrigin. AFont
  // lives until HTMLDrawEx returns; the runs of one call share few fonts.
  virtual void DrawTextRun(const rtl::String& AText, const fmx::TFont& AFont, const rtl::TPointF& AOrigin,
                           TAlphaColor AColor) = 0;
  // All of ABitmap into ARect.
  virtual void DrawBitmap(const fmx::TBitmap& ABitmap, const rtl::TRectF& ARect) = 0;
};

// Where images named in the markup come from: the bitmap container implements it.
class TVKOZRLHTMLBitmapLookup {
 public:
  virtual ~TVKOZRLHTMLBitmapLookup() = default;
  // The bitmap named AName; nil when there is none.
  virtual const fmx::TBitmap* FindBitmap(const rtl::String& AName) const = 0;
};

// How the tags whose looks the caller chooses look.
struct TVKOZRLHTMLLooks {
  TAlphaColor URLColor = 0;  // 0 keeps the text colour, as do the highlight colours
  bool URLUnderline = false;
  TAlphaColor HighlightColor = 0;
  TAlphaColor HighlightTextColor = 0;
  fmx::TFontStyles HighlightFontStyle{};
  const TVKOZRLHTMLBitmapLookup* Bitmaps = nullptr;
};

// AText read and laid out once, so that it can be measured, drawn and hit-tested without
// reading or laying it out again. AFont (the text outside every tag; must outlive the layout)
// and ALooks as in HTMLDrawEx; wrapped to AWrapWidth unless it is negative. Malformed markup
// never raises.
class TVKOZRLHTMLLayout {
 public:
  TVKOZRLHTMLLayout(const rtl::String& AText, const TVKOZRLGraphicsFont& AFont, const TVKOZRLHTMLLooks& ALooks,
                    rtl::Single AWrapWidth);
  ~TVKOZRLHTMLLayout();
  TVKOZRLHTMLLayout(const TVKOZRLHTMLLayout&) = delete;
  TVKOZRLHTMLLayout& operator=(const TVKOZRLHTMLLayout&) = delete;

  // The room the lines take and their number, as HTMLDrawEx reports them.
  rtl::Single Width() const;
  rtl::Single Height() const;
  rtl::Integer LineCount() const;
  rtl::Single WrapWidth() const { return FWrapWidth; }
  // The text without markup: HTMLDrawEx's AStripVal.
  const rtl::String& PlainText() const;
  // Draws the text through ACanvas with its top-left corner at AOrigin, as HTMLDrawEx does.
  void Draw(TVKOZRLHTMLCanvas& ACanvas, const rtl::TPointF& AOrigin) const;
  // Whether APoint (relative to the top-left corner) lies on a character or image of an
  // anchor; AHref receives its href, else it is emptied.
  bool AnchorAt(const rtl::TPointF& APoint, rtl::String& AHref) const;

 private:
  std::unique_ptr<htmlengine::THTMLDocument> FDocument;
  std::unique_ptr<fmx::TRichTextLayout> FLayout;
  rtl::Single FWrapWidth;
};

// Lays AText out in ARect with ACanvas's font: wrapped to ARect's width when AWordWrap,
// else on lines as the text breaks them. Parameters named AReserved<position> have no
// effect (callers pass 0, -1, false, empty or 1.0); outputs with no role are set empty.
//
// Measuring (ACheckHeight) draws nothing. Drawing draws the text with its top-left corner
// at ARect's, through ACanvas: backgrounds first, then text, images and rules. Either way
// AXSize, AYSize and ALineCount report the room the lines take (0, 0 and 0 for markup
// without content, and for text wider or taller than a million pixels, which is not drawn
// either: see fmx::TRichTextLayout), AStripVal the text without markup (line breaks and
// rules as line feeds, images as nothing), and the three control outputs are emptied: the
// markup has no controls. With ACheckAnchor, the result tells whether (AXPos, AYPos), in
// the coordinates of ARect, lies on a character or image of an anchor, and AAnchorVal holds
// that anchor's href (else it is empty). Malformed markup never raises; failures of ACanvas
// and ABitmaps pass through.
bool HTMLDrawEx(TVKOZRLHTMLCanvas& ACanvas, const rtl::String& AText, const rtl::TRectF& ARect, rtl::Integer AXPos,
                rtl::Integer AYPos, rtl::Integer AReserved6, rtl::Integer AReserved7, rtl::Integer AReserved8,
                bool ACheckAnchor, bool ACheckHeight, bool AReserved11, bool AReserved12, bool AReserved13,
                bool AReserved14, bool AWordWrap, bool AReserved16, const rtl::String& AReserved17, double AReserved18,
                TAlphaColor AURLColor, TAlphaColor AReserved20, TAlphaColor AReserved21, TAlphaColor AReserved22,
                rtl::String& AAnchorVal, rtl::String& AStripVal, rtl::String& AReserved25, rtl::Single& AXSize,
                rtl::Single& AYSize, rtl::Integer& AReserved28, rtl::Integer& AReserved29, rtl::TRectF& AReserved30,
                rtl::TRectF& AReserved31, rtl::String& AControlID, rtl::String& AControlValue,
                rtl::String& AControlType, rtl::Integer& ALineCount, rtl::Integer AReserved36,
                const TVKOZRLHTMLBitmapLookup* ABitmaps, rtl::Single AReserved38, bool AURLUnderline,
                TAlphaColor AHighlightColor, TAlphaColor AHighlightTextColor, fmx::TFontStyles AHighlightFontStyle);

// AText with every occurrence of AHilight in its text (not in its tags; entities count as
// the characters they stand for) enclosed in <ATag> and the closing tag of ATag's first word,
// matched with letter case when ADoCase, else under Unicode simple case folding; left to
// right, not overlapping, and none after a tag that does not end (the tags put there would
// be read). The text the markup shows stays the same. An empty AHilight or ATag changes
// nothing. AReserved has no effect.
rtl::String HiLight(const rtl::String& AText, const rtl::String& AHilight, const rtl::String& ATag, bool ADoCase,
                    bool AReserved);

}  // namespace vkozrl
