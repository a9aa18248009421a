#pragma once
// Text measuring and drawing through pango on cairo.
//
// Every layout uses one process-wide font map with a fixed resolution of 96 dpi and
// unhinted metrics, and is laid out independently of the surface it is drawn on, so a
// text measures the same for a bitmap, a PDF page or a printer. Positions and sizes are
// in device-independent pixels; the font's Size is its em size in those pixels.
#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"
#include "rtl/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace fmx {

// Leading is the left (top), trailing the right (bottom), whatever the script: lines are
// laid out with a left-to-right base direction; right-to-left runs inside are reordered.
enum class TTextAlign { Center, Leading, Trailing };
// How a line that does not fit is shortened: it is cut at any character or at a word
// start, and "…" marks the cut.
enum class TTextTrimming { None, Character, Word };

struct TTextOptions {
  // Wrap lines at word boundaries (inside words too long for a line) to the width of
  // the layout rectangle; line breaks in the text always start a new line.
  bool WordWrap = false;
  TTextAlign HorzAlign = TTextAlign::Leading;
  TTextAlign VertAlign = TTextAlign::Leading;
  // Without WordWrap every line is trimmed to the rectangle's width; with WordWrap the
  // lines below the rectangle are dropped and the last one that fits ends in "…".
  TTextTrimming Trimming = TTextTrimming::None;
  // Degrees, clockwise on the screen, about the centre of the layout rectangle. Only
  // drawing turns; TextRect stays unrotated.
  rtl::Single Angle = 0;
};

// Releases a pango layout (the deleter of the layouts held below).
struct TPangoLayoutUnref {
  void operator()(PangoLayout* ALayout) const;
};

class TTextLayout {
 public:
  // Lays AText out in ARect with AFont. Text that does not fit and is not trimmed runs
  // over the rectangle's edges (as placed by the alignments). NUL and the noncharacters
  // (U+FDD0 to U+FDEF, U+FFFE, U+FFFF and their kin in every plane) show as U+FFFD.
  TTextLayout(const TFont& AFont, const rtl::String& AText, const rtl::TRectF& ARect,
              const TTextOptions& AOptions = {});
  ~TTextLayout();
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  // The text as laid out: the given one, or its trimmed form.
  const rtl::String& Text() const { return FText; }
  // The room the lines take, placed in the layout rectangle by the alignments. An empty
  // text takes no room: a zero-size rectangle at the aligned position.
  const rtl::TRectF& TextRect() const { return FTextRect; }

  // Draws the text in AColor ($AARRGGBB) with its alpha multiplied by AOpacity (clamped
  // to 0..1). The state of ACairo (source, matrix) is left as it was; its current path is
  // cleared. Nothing is drawn when the rectangle or the angle is not finite, or when
  // ACairo's transformation makes the em larger than TFont::MaxSize pixels: the engine
  // cannot make that font, and ACairo would stop drawing for good.
  void Render(cairo_t* ACairo, TAlphaColor AColor, rtl::Single AOpacity = 1) const;

 private:
  rtl::String FText;
  rtl::TRectF FRect;
  rtl::Single FAngle = 0;
  rtl::Single FFontSize = 0;
  std::unique_ptr<PangoLayout, TPangoLayoutUnref> FLayout;  // nil for an empty text
  rtl::TPointF FOrigin;                                     // where the layout's top-left corner goes
  rtl::TRectF FTextRect;
};

// The TextRect of a TTextLayout of the same arguments, without a layout kept to draw.
rtl::TRectF MeasureText(const TFont& AFont, const rtl::String& AText, const rtl::TRectF& ARect,
                        const TTextOptions& AOptions = {});

// The width and the height of AText on unwrapped lines; 0 for an empty text.
rtl::Single TextWidth(const TFont& AFont, const rtl::String& AText);
rtl::Single TextHeight(const TFont& AFont, const rtl::String& AText);

}  // namespace fmx
