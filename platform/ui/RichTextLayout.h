#pragma once
// Text in several styles laid out by pango as one paragraph block: each span of the text
// becomes pango attributes (font, colours), objects take the room of their boxes. The
// layout is made in the same pango context as TTextLayout (TextLayout.h), so it measures
// the same. It draws nothing itself: it hands out the runs it laid out, each in one style,
// with where to draw them.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"
#include "platform/ui/TextLayout.h"
#include "rtl/Geometry.h"

namespace fmx {

// How one stretch of the text looks. Start and Length count UTF-16 units.
struct TTextSpan {
  int Start = 0;
  int Length = 0;
  const TFont* Font = nullptr;  // not owned; must outlive the layout; nil: the base font
  TAlphaColor Color = 0;
  TAlphaColor Background = 0;
  // An object instead of text (the span should be one U+FFFC): it takes this room, its
  // bottom on the baseline.
  std::optional<rtl::TSizeF> Object;
};

// A piece of one line in one style. Positions are relative to the layout's top-left.
struct TTextRun {
  int Span = -1;  // the span that holds the run's first unit; -1 for none
  int Start = 0;
  int Length = 0;
  rtl::TRectF Bounds;  // the logical box: the advance of the run and the height of its font
  // Where the top-left corner of a TTextLayout of the run's text alone (unwrapped, leading
  // alignments, the span's font) goes so that it covers the run.
  rtl::TPointF Origin;
};

class TRichTextLayout {
 public:
  // Lays AText out with ABaseFont (not owned; must outlive the layout) under ASpans (sorted,
  // not overlapping; text outside every span takes ABaseFont), wrapped at word boundaries to AWrapWidth
  // pixels unless it is negative. Lines are left-aligned; line breaks in the text start
  // new lines. Text that would be wider or taller than a million pixels is dropped, as if
  // empty: pango's sums of 1/1024 pixels overflow soon after.
  TRichTextLayout(const TFont& ABaseFont, const rtl::String& AText, std::vector<TTextSpan> ASpans,
                  rtl::Single AWrapWidth);
  ~TRichTextLayout();
  TRichTextLayout(const TRichTextLayout&) = delete;
  TRichTextLayout& operator=(const TRichTextLayout&) = delete;

  // The room the lines take and their number; 0 for an empty text.
  rtl::Single Width() const { return FWidth; }
  rtl::Single Height() const { return FHeight; }
  int LineCount() const { return FLineCount; }

  // The runs, line by line, left to right.
  std::vector<TTextRun> Runs() const;
  // The UTF-16 position of the character whose box holds APoint; -1 when none does.
  int IndexAt(const rtl::TPointF& APoint) const;
  // The span that holds the UTF-16 unit AIndex; -1 when none does.
  int SpanAt(int AIndex) const;

 private:
  int IndexOfByte(int AByte) const;

  std::vector<TTextSpan> FSpans;
  const TFont* FBaseFont;
  std::vector<int> FByteOf;  // UTF-8 offset of each UTF-16 unit, and of the end
  std::string FUtf8;
  std::unique_ptr<PangoLayout, TPangoLayoutUnref> FLayout;  // nil for an empty text
  rtl::TPointF FOffset;                                     // the layout's logical top-left
  rtl::Single FWidth = 0;
  rtl::Single FHeight = 0;
  int FLineCount = 0;
};

}  // namespace fmx
