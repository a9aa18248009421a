/*
 * Tests TTextLayout and the measuring functions it is built on, which use pango and cairo: widths
 * and heights, line breaks, wrapping, alignment, trimming with an ellipsis, rotation, colour, bad
 * characters, and non-finite or oversized geometry. Drawing tests render into a Surface, a
 * transparent ARGB32 image, and read back the bounds of its covered pixels to compare with the
 * layout's TextRect. The ellipsis tests call TrimByMeasuring and EllipsizedLine directly while
 * holding PangoMutex. Several tests read stderr or cairo_status to show that bad input leaves the
 * cairo context usable.
 */
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "platform/ui/TextTrimming.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace fmx_text_layout_test {

using namespace fmx;
using rtl::Single;
using rtl::String;
using rtl::TRectF;

// Glyph edges differ by a pixel or so with hinting and antialiasing.
constexpr Single kTolerance = 2;
const String kSentence = u"The quick brown fox jumps over the lazy dog";

// Fonts are not copyable: a font with the test's family made in place.
struct TestFont : TFont {
  // The family is fixed so that widths do not depend on the default family; size and style come
  // from the caller.
  explicit TestFont(Single ASize = 16, TFontStyles AStyle = {}) {
    SetFamily(u"DejaVu Sans");
    SetSize(ASize);
    SetStyle(AStyle);
  }
};

// A transparent ARGB32 surface with a cairo context on it.
class Surface {
 public:
  // The context holds the image surface; the destructor destroys the context first, then the
  // surface.
  Surface(int AWidth, int AHeight)
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AWidth, AHeight)), FCairo(cairo_create(FSurface)) {}
  ~Surface() {
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }
  cairo_t* Cairo() const { return FCairo; }

  // Alpha of pixel (X, Y).
  int Alpha(int X, int Y) const {
    // Flushing makes pending drawing reach the pixel data before it is read.
    cairo_surface_flush(FSurface);
    // Rows are stride bytes apart, which can be more than four times the width. ARGB32 keeps alpha
    // in the top byte of each 32-bit pixel.
    const unsigned char* row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
    return reinterpret_cast<const std::uint32_t*>(row)[X] >> 24;
  }
  // Gives 0 when nothing was drawn and 255 where some pixel is fully covered.
  int MaxAlpha() const {
    int result = 0;
    ForEachPixel([&](int x, int y) { result = std::max(result, Alpha(x, y)); });
    return result;
  }
  // Bounds of the pixels with more than faint coverage; empty when nothing was drawn.
  TRectF Ink() const {
    // Starts with an inverted box; right stays -1 only if no pixel reaches alpha 64.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    ForEachPixel([&](int x, int y) {
      if (Alpha(x, y) < 64) return;
      left = std::min(left, x);
      top = std::min(top, y);
      // Right and bottom are exclusive: a single inked pixel at (5, 7) gives TRectF(5, 7, 6, 8).
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    });
    if (right < 0) return TRectF();
    return TRectF(Single(left), Single(top), Single(right), Single(bottom));
  }

 private:
  template <class F>
  void ForEachPixel(F AVisit) const {
    for (int y = 0; y < cairo_image_surface_get_height(FSurface); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(FSurface); ++x) AVisit(x, y);
  }

  cairo_surface_t* FSurface;
  cairo_t* FCairo;
};

// Renders AText in a 16-pixel TestFont in black on a square surface of ASurfaceSize pixels, 200 by
// default, and returns the ink bounds; ink outside the surface is lost.
TRectF DrawAndGetInk(const String& AText, const TRectF& ARect, const TTextOptions& AOptions, int ASurfaceSize = 200) {
  Surface surface(ASurfaceSize, ASurfaceSize);
  TTextLayout(TestFont(), AText, ARect, AOptions).Render(surface.Cairo(), TAlphaColors::Black);
  return surface.Ink();
}

Single CenterX(const TRectF& R) { return (R.Left + R.Right) / 2; }
Single CenterY(const TRectF& R) { return (R.Top + R.Bottom) / 2; }

// U+2026 is the ellipsis that trimming appends.
bool EndsWithEllipsis(const String& AText) { return !AText.empty() && AText.back() == u'\u2026'; }

// The width of kSentence's first n characters must not shrink as n grows from 1 to 12.
TEST(TextLayout, WidthGrowsWithTextLength) {
  const TestFont font;
  Single previous = 0;
  for (size_t n = 1; n <= 12; ++n) {
    const Single width = TextWidth(font, kSentence.substr(0, n));
    EXPECT_GE(width, previous) << n;  // a space may add little, never take away
    previous = width;
  }
  EXPECT_GT(TextWidth(font, u"abcdef"), TextWidth(font, u"abc"));
}

TEST(TextLayout, SizesScaleWithTheFontSize) {
  const Single w12 = TextWidth(TestFont(12), kSentence);
  const Single w24 = TextWidth(TestFont(24), kSentence);
  EXPECT_GT(TextWidth(TestFont(8), kSentence), 0);
  EXPECT_LT(TextWidth(TestFont(8), kSentence), w12);
  // Doubling the size from 12 to 24 must double the width within 1%.
  EXPECT_NEAR(w24 / w12, 2.0, 0.02);  // unhinted metrics scale linearly
  const Single h12 = TextHeight(TestFont(12), u"Hg");
  // Line heights get a looser ratio tolerance, 0.1.
  EXPECT_NEAR(TextHeight(TestFont(24), u"Hg") / h12, 2.0, 0.1);
  EXPECT_GT(h12, 12);  // the line is taller than the em
  EXPECT_LT(h12, 20);
}

TEST(TextLayout, BoldIsWiderThanRegular) {
  EXPECT_GT(TextWidth(TestFont(16, {fsBold}), kSentence), TextWidth(TestFont(16), kSentence));
}

// An unknown family, or an empty one, still measures: kSentence stays wider than 100 pixels
// instead of dropping to zero.
TEST(TextLayout, MissingFamilyFallsBack) {
  TestFont font;
  font.SetFamily(u"No Such Family 4711");
  EXPECT_GT(TextWidth(font, kSentence), 100);
  font.SetFamily(u"");
  EXPECT_GT(TextWidth(font, kSentence), 100);
}

// With trailing and centred alignment, the empty text's rectangle shrinks to a point at the right
// edge and the vertical middle: x = 110, y = (20 + 220) / 2 = 120.
TEST(TextLayout, EmptyTextTakesNoRoomAndDrawsNothing) {
  const TestFont font;
  EXPECT_EQ(TextWidth(font, u""), 0);
  EXPECT_EQ(TextHeight(font, u""), 0);
  TTextOptions options;
  options.HorzAlign = TTextAlign::Trailing;
  options.VertAlign = TTextAlign::Center;
  TTextLayout layout(font, u"", TRectF(10, 20, 110, 220), options);
  EXPECT_EQ(layout.TextRect(), TRectF(110, 120, 110, 120));
  Surface surface(50, 50);
  layout.Render(surface.Cairo(), TAlphaColors::Black);
  EXPECT_EQ(surface.MaxAlpha(), 0);
}

TEST(TextLayout, NulCharactersDoNotEndTheText) {
  // The explicit length of 5 keeps the NUL. The text must be wider than the four units "ab",
  // U+FFFD, "c", so the "d" after the NUL is laid out too.
  const String text(u"ab\0cd", 5);
  EXPECT_GT(TextWidth(TestFont(), text), TextWidth(TestFont(), u"ab\uFFFDc"));
}

// cairo refuses noncharacters when it writes text into a PDF, and then stops drawing for
// good; they show as U+FFFD, unit for unit, on every surface.
TEST(TextLayout, NoncharactersShowAsTheReplacementCharacter) {
  for (const char16_t* text : {u"a\uFFFFb", u"a\uFFFEb", u"a\uFDD0b", u"a\uFDEFb"})
    EXPECT_EQ(TextWidth(TestFont(), text), TextWidth(TestFont(), u"a\uFFFDb")) << rtl::StringToUtf8(text);
  // U+10FFFF is a surrogate pair of two units, so it shows as two replacement characters.
  EXPECT_EQ(TextWidth(TestFont(), u"a\U0010FFFFb"), TextWidth(TestFont(), u"a\uFFFD\uFFFDb"));
  // Only the cairo status matters on this PDF surface; its output is not read.
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 100, 100);
  cairo_t* cr = cairo_create(pdf);
  TTextLayout(TestFont(), u"a\uFFFF\U0001FFFEb", TRectF(0, 0, 100, 100)).Render(cr, TAlphaColors::Black);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

// Both "\n" and "\r\n" double the height of one line within half a pixel and keep its width.
TEST(TextLayout, LineBreaksStartNewLines) {
  const TestFont font;
  const TRectF rect(0, 0, 1000, 1000);
  const TRectF one = TTextLayout(font, u"abc", rect).TextRect();
  for (const String text : {u"abc\nabc", u"abc\r\nabc"}) {
    const TRectF two = TTextLayout(font, text, rect).TextRect();
    EXPECT_NEAR(two.Height(), 2 * one.Height(), 0.5);
    EXPECT_NEAR(two.Width(), one.Width(), 0.5);
  }
}

// At 120 pixels wide, the wrapped kSentence takes at least three lines and stays inside the
// rectangle, while the unwrapped one overflows it.
TEST(TextLayout, WrappingIncreasesHeightWithinTheWidth) {
  const TestFont font;
  const TRectF rect(5, 5, 125, 1000);
  TTextOptions wrap;
  wrap.WordWrap = true;
  const TRectF wrapped = TTextLayout(font, kSentence, rect, wrap).TextRect();
  const TRectF single = TTextLayout(font, kSentence, rect).TextRect();
  EXPECT_GT(single.Width(), rect.Width());
  EXPECT_LE(wrapped.Width(), rect.Width());
  EXPECT_GE(wrapped.Left, rect.Left);
  EXPECT_GE(wrapped.Height(), 3 * single.Height() - 0.5);
}

// A single word wider than 40 pixels is broken inside so that each line fits, giving more than two
// lines.
TEST(TextLayout, WrappingBreaksWordsTooLongForALine) {
  TTextOptions wrap;
  wrap.WordWrap = true;
  const TRectF rect(0, 0, 40, 1000);
  const TRectF r = TTextLayout(TestFont(), u"Supercalifragilistic", rect, wrap).TextRect();
  EXPECT_LE(r.Width(), rect.Width());
  EXPECT_GT(r.Height(), TextHeight(TestFont(), u"S") * 2);
}

struct AlignCase {
  TTextAlign horz;
  TTextAlign vert;
  bool wrap;
};

void PrintTo(const AlignCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.horz, ARow.vert, ARow.wrap);
}

class TextLayoutAlign : public testing::TestWithParam<AlignCase> {};

// The ink lands where the alignment puts it, and inside the reported text rectangle.
TEST_P(TextLayoutAlign, MovesInk) {
  const AlignCase c = GetParam();
  const TRectF rect(20, 30, 180, 170);
  TTextOptions options;
  options.HorzAlign = c.horz;
  options.VertAlign = c.vert;
  options.WordWrap = c.wrap;
  const String text = c.wrap ? String(u"Wide text\nin two") : String(u"Hello");
  const TRectF ink = DrawAndGetInk(text, rect, options);
  const TRectF box = TTextLayout(TestFont(), text, rect, options).TextRect();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left, box.Left - kTolerance);
  EXPECT_LE(ink.Right, box.Right + kTolerance);
  EXPECT_GE(ink.Top, box.Top - kTolerance);
  EXPECT_LE(ink.Bottom, box.Bottom + kTolerance);
  switch (c.horz) {
    case TTextAlign::Leading: EXPECT_NEAR(ink.Left, rect.Left, kTolerance); break;
    case TTextAlign::Center: EXPECT_NEAR(CenterX(ink), CenterX(rect), kTolerance); break;
    case TTextAlign::Trailing: EXPECT_NEAR(ink.Right, rect.Right, kTolerance); break;
  }
  // The line box holds room above and below the glyphs: compare with the text rectangle.
  switch (c.vert) {
    case TTextAlign::Leading:
      EXPECT_NEAR(box.Top, rect.Top, 0.01);
      // The rectangle runs from 30 to 170, centre 100; top-aligned ink must start at least 20
      // pixels above that centre.
      EXPECT_LT(ink.Top, CenterY(rect) - 20);
      break;
    case TTextAlign::Center:
      EXPECT_NEAR(CenterY(box), CenterY(rect), 0.01);
      // The text rectangle must be centred within 0.01, the ink only within 4 pixels.
      EXPECT_NEAR(CenterY(ink), CenterY(rect), 4);
      break;
    case TTextAlign::Trailing:
      EXPECT_NEAR(box.Bottom, rect.Bottom, 0.01);
      EXPECT_GT(ink.Bottom, CenterY(rect) + 20);
      break;
  }
}

// The unwrapped cases use equal horizontal and vertical alignment; the wrapped ones mix them.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutAlign,
                         testing::Values(AlignCase{TTextAlign::Leading, TTextAlign::Leading, false},
                                         AlignCase{TTextAlign::Center, TTextAlign::Center, false},
                                         AlignCase{TTextAlign::Trailing, TTextAlign::Trailing, false},
                                         AlignCase{TTextAlign::Leading, TTextAlign::Trailing, true},
                                         AlignCase{TTextAlign::Center, TTextAlign::Leading, true},
                                         AlignCase{TTextAlign::Trailing, TTextAlign::Center, true}));

struct TrimCase {
  TTextTrimming trimming;
  bool wrap;
};

void PrintTo(const TrimCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.trimming, ARow.wrap); }

class TextLayoutTrim : public testing::TestWithParam<TrimCase> {};

// The rectangle is 150 pixels wide and 2.5 line heights tall, so wrapped text shows two whole
// lines and unwrapped text one. Either way, what is shown is a prefix of kSentence followed by a
// single ellipsis.
TEST_P(TextLayoutTrim, ShortensToTheRectangleWithAnEllipsis) {
  const TrimCase c = GetParam();
  const TestFont font;
  const Single lineHeight = TextHeight(font, u"Hg");
  const TRectF rect(0, 0, 150, 2.5f * lineHeight);  // room for two lines
  TTextOptions options;
  options.Trimming = c.trimming;
  options.WordWrap = c.wrap;
  TTextLayout layout(font, kSentence, rect, options);
  const String& shown = layout.Text();
  ASSERT_TRUE(EndsWithEllipsis(shown)) << rtl::StringToUtf8(shown);
  EXPECT_LT(shown.size(), kSentence.size());
  const String kept = shown.substr(0, shown.size() - 1);
  EXPECT_EQ(kSentence.compare(0, kept.size(), kept), 0);  // a prefix of the text
  EXPECT_LE(layout.TextRect().Width(), rect.Width());
  EXPECT_LE(layout.TextRect().Height(), rect.Height());
  EXPECT_NEAR(layout.TextRect().Height(), (c.wrap ? 2 : 1) * lineHeight, 0.5);
  if (c.trimming == TTextTrimming::Word) {
    // Word trimming cuts at a word boundary: the character of kSentence right after the kept
    // prefix is a space.
    EXPECT_EQ(kSentence[kept.size()], u' ');
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutTrim,
                         testing::Values(TrimCase{TTextTrimming::Character, false},
                                         TrimCase{TTextTrimming::Word, false}, TrimCase{TTextTrimming::Character, true},
                                         TrimCase{TTextTrimming::Word, true}));

// Text that fits is kept unchanged, and with Trimming set to None even overflowing text is kept.
TEST(TextLayout, TrimmingKeepsTextThatFits) {
  TTextOptions options;
  options.Trimming = TTextTrimming::Word;
  EXPECT_EQ(TTextLayout(TestFont(), u"Short", TRectF(0, 0, 500, 50), options).Text(), u"Short");
  options.Trimming = TTextTrimming::None;
  EXPECT_EQ(TTextLayout(TestFont(), kSentence, TRectF(0, 0, 50, 50), options).Text(), kSentence);
}

// At the same width, character trimming keeps at least as many units as word trimming.
TEST(TextLayout, CharacterTrimmingKeepsMoreThanWordTrimming) {
  TTextOptions options;
  const TRectF rect(0, 0, 150, 50);
  options.Trimming = TTextTrimming::Character;
  const String byChar = TTextLayout(TestFont(), kSentence, rect, options).Text();
  options.Trimming = TTextTrimming::Word;
  const String byWord = TTextLayout(TestFont(), kSentence, rect, options).Text();
  EXPECT_GE(byChar.size(), byWord.size());
}

// When the first word does not fit, word trimming cuts inside it instead of showing the ellipsis
// alone.
TEST(TextLayout, WordTrimmingCutsALongFirstWordInside) {
  TTextOptions options;
  options.Trimming = TTextTrimming::Word;
  const String shown = TTextLayout(TestFont(), u"Supercalifragilistic word", TRectF(0, 0, 60, 50), options).Text();
  EXPECT_TRUE(EndsWithEllipsis(shown));
  EXPECT_GT(shown.size(), 1u);
  EXPECT_EQ(shown.compare(0, 2, u"Su"), 0);
}

// Each unwrapped line is trimmed on its own: the first ends in an ellipsis before its newline, the
// short middle line is left whole, and the last ends in an ellipsis.
TEST(TextLayout, TrimmingTrimsEveryUnwrappedLine) {
  TTextOptions options;
  options.Trimming = TTextTrimming::Character;
  const String text = kSentence + u"\nok\n" + kSentence;
  const String shown = TTextLayout(TestFont(), text, TRectF(0, 0, 120, 50), options).Text();
  const size_t first = shown.find(u'\n');
  ASSERT_NE(first, String::npos);
  EXPECT_EQ(shown[first - 1], u'\u2026');
  EXPECT_EQ(shown.substr(first, 4), u"\nok\n");
  EXPECT_TRUE(EndsWithEllipsis(shown));
}

// With zero width, all that remains is the ellipsis.
TEST(TextLayout, TrimmingWithNoRoomLeavesTheEllipsis) {
  TTextOptions options;
  options.Trimming = TTextTrimming::Character;
  EXPECT_EQ(TTextLayout(TestFont(), kSentence, TRectF(0, 0, 0, 50), options).Text(), u"\u2026");
}

// Pango's ellipsizing against measuring every cut: where the layout comes from pango, it shows
// the same text as measuring gives and measures as wide as that text laid out anew.
struct EllipsisCase {
  const char* name;
  String text;
  String room;  // the width: this text's
  double less;  // pixels off that width
  TTextTrimming trimming;
  bool wrap;
  bool underline;
  bool byPango;  // pango's layout is taken
};

void PrintTo(const EllipsisCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.text, ARow.room, ARow.less, ARow.trimming, ARow.wrap, ARow.underline,
                           ARow.byPango);
}

class TextLayoutEllipsis : public testing::TestWithParam<EllipsisCase> {};

// The room is the measured width of c.room minus c.less. EllipsizedLine returns null when pango's
// layout is not used; byPango says which outcome to expect.
TEST_P(TextLayoutEllipsis, PangoShowsWhatMeasuringGives) {
  const EllipsisCase& c = GetParam();
  const TestFont font(16, c.underline ? TFontStyles{fsUnderline} : TFontStyles{});
  const double width = TextWidth(font, c.room) - c.less;
  const std::string text = rtl::StringToUtf8(c.text);
  TTextOptions options;
  options.Trimming = c.trimming;
  options.WordWrap = c.wrap;
  // The lock is held until the test returns, so it also covers the NewLayout call at the end.
  std::lock_guard lock(PangoMutex());
  const std::string measured = TrimByMeasuring(font, text, width, 2 * width, options);
  std::string shown;
  const TLayoutPtr layout = EllipsizedLine(font, text, width, options, shown);
  ASSERT_EQ(layout != nullptr, c.byPango) << measured;
  if (!layout) return;
  EXPECT_EQ(shown, measured);
  // Pango's ellipsized line must measure exactly as wide as the measured text laid out fresh.
  EXPECT_EQ(LayoutWidth(layout.get()), LayoutWidth(NewLayout(font, measured).get())) << measured;
}

constexpr TTextTrimming kByChar = TTextTrimming::Character;

// A less of 0.05 sets the room just below the width of "AVA" plus the ellipsis. A less of -2e6
// widens the room by two million pixels, more than pango's integer units can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutEllipsis,
    testing::Values(
        EllipsisCase{"half", kSentence, u"The quick brown fox\u2026", 0, kByChar, false, false, true},
        EllipsisCase{"fits exactly", kSentence, kSentence, 0, kByChar, false, false, true},
        EllipsisCase{"one character too long", kSentence, kSentence.substr(0, kSentence.size() - 1), 0, kByChar, false,
                     false, true},
        // Pango keeps the blank before its ellipsis and stretches the ellipsis over the rest.
        EllipsisCase{"blank at the cut", kSentence, u"The quick \u2026", 0, kByChar, false, false, true},
        EllipsisCase{"blanks at the end", u"Short text        ", u"Short text \u2026", 0, kByChar, false, false, true},
        EllipsisCase{"no room", kSentence, u"", 0, kByChar, false, false, true},
        EllipsisCase{"room for the ellipsis only", kSentence, u"T\u2026", 0, kByChar, false, false, true},
        EllipsisCase{"empty", u"", u"", 0, kByChar, false, false, true},
        // Pango measures "V" kerned against the "A" it drops; measuring lays "V…" out anew.
        EllipsisCase{"kerned pair at the cut", u"AVAVAVAVAVAVAV", u"AVAVAV\u2026", 0, kByChar, false, false, true},
        // Pango keeps "AVA", its last "A" kerned against the "V" it drops; "AVA…" is wider.
        EllipsisCase{"kerned pair before the cut", u"AVAVAVAV", u"AVA\u2026", 0.05, kByChar, false, false, true},
        EllipsisCase{"combining marks", u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
                     u"e\u0301e\u0301e\u0301\u2026", 0, kByChar, false, false, true},
        // Pango drops a ligature whole; measuring may keep its first letter.
        EllipsisCase{"ligature at the cut", u"office office", u"of\u2026", 0, kByChar, false, false, false},
        EllipsisCase{"right to left", u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05e9\u05dc\u05d5\u05dd",
                     u"\u05e9\u05dc\u05d5\u05dd\u2026", 0, kByChar, false, false, false},
        EllipsisCase{"two lines", kSentence + u"\n" + kSentence, u"The quick\u2026", 0, kByChar, false, false, false},
        EllipsisCase{"by word", kSentence, u"The quick brown fox\u2026", 0, TTextTrimming::Word, false, false, false},
        EllipsisCase{"wrapped", kSentence, u"The quick brown fox\u2026", 0, kByChar, true, false, false},
        EllipsisCase{"underlined", kSentence, u"The quick brown fox\u2026", 0, kByChar, false, true, false},
        EllipsisCase{"room past pango units", kSentence, u"", -2e6, kByChar, false, false, false}),
    [](const auto& info) {
      // Spaces become underscores because gtest parameter names allow only letters, digits and
      // underscores.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Turned 90 degrees, the ink's tall side must match the flat width within kTolerance and stay
// centred on the rectangle's centre at (100, 100).
TEST(TextLayout, RotationTurnsTheInkAboutTheRectangleCentre) {
  const TRectF rect(40, 40, 160, 160);
  TTextOptions options;
  options.HorzAlign = TTextAlign::Center;
  options.VertAlign = TTextAlign::Center;
  const TRectF flat = DrawAndGetInk(u"Rotated", rect, options);
  options.Angle = 90;
  const TRectF turned = DrawAndGetInk(u"Rotated", rect, options);
  EXPECT_GT(flat.Width(), 2 * flat.Height());
  EXPECT_GT(turned.Height(), 2 * turned.Width());
  EXPECT_NEAR(turned.Height(), flat.Width(), kTolerance);
  EXPECT_NEAR(CenterX(turned), CenterX(rect), 4);
  EXPECT_NEAR(CenterY(turned), CenterY(rect), kTolerance);
  // Clockwise on the screen: text at the left of the centre turns to above it.
  options.HorzAlign = TTextAlign::Leading;
  // "Hi" with leading alignment sits left of the centre, so after the turn it must be more than 20
  // pixels above it.
  const TRectF leading = DrawAndGetInk(u"Hi", rect, options);
  EXPECT_LT(CenterY(leading), CenterY(rect) - 20);
  EXPECT_NEAR(CenterX(leading), CenterX(rect), 6);
}

struct ScriptCase {
  const char* name;
  const char16_t* text;
};

void PrintTo(const ScriptCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.name, ARow.text); }

class TextLayoutScript : public testing::TestWithParam<ScriptCase> {};

// Each script must measure wider than 20 pixels, grow when doubled, and put ink within 4 pixels of
// the rectangle's left edge at 10.
TEST_P(TextLayoutScript, MeasuresAndDraws) {
  const String text = GetParam().text;
  EXPECT_GT(TextWidth(TestFont(), text), 20);
  EXPECT_GT(TextWidth(TestFont(), text + text), TextWidth(TestFont(), text));
  const TRectF ink = DrawAndGetInk(text, TRectF(10, 10, 190, 190), {});
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_NEAR(ink.Left, 10, 4);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextLayoutScript,
                         testing::Values(ScriptCase{"Cyrillic", u"Съешь же ещё"},
                                         ScriptCase{"Greek", u"Καλημέρα κόσμε"}, ScriptCase{"Hebrew", u"שלום עולם"},
                                         ScriptCase{"Arabic", u"مرحبا بالعالم"},
                                         ScriptCase{"Accents", u"Ça déjà vu, naïve"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, ColourAndOpacityReachThePixels) {
  const TRectF rect(0, 0, 100, 100);
  // The maximum alpha of the solid block shows the effective opacity: 255 when opaque; about 128
  // for an opacity argument of 0.5 and for an alpha byte of 0x80; nothing at all for opacity 0.
  TTextLayout layout(TestFont(40), u"\u2588", rect);  // a full block: solid pixels
  Surface opaque(100, 100);
  layout.Render(opaque.Cairo(), 0xFF336699);
  EXPECT_EQ(opaque.MaxAlpha(), 255);
  Surface half(100, 100);
  layout.Render(half.Cairo(), 0xFF336699, 0.5f);
  EXPECT_NEAR(half.MaxAlpha(), 128, 1);
  Surface halfColour(100, 100);
  layout.Render(halfColour.Cairo(), 0x80336699);
  EXPECT_NEAR(halfColour.MaxAlpha(), 128, 1);
  Surface none(100, 100);
  layout.Render(none.Cairo(), 0xFF336699, 0);
  EXPECT_EQ(none.MaxAlpha(), 0);
}

// Render is given a 30-degree angle and a red colour, yet the context must keep its translation
// (3, 4), zero shear, its green source and no current point.
TEST(TextLayout, RenderLeavesTheCairoStateAlone) {
  Surface surface(100, 100);
  cairo_t* cr = surface.Cairo();
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_translate(cr, 3, 4);
  TTextOptions options;
  options.Angle = 30;
  TTextLayout(TestFont(), u"Text", TRectF(0, 0, 100, 100), options).Render(cr, TAlphaColors::Red);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  EXPECT_EQ(m.x0, 3);
  EXPECT_EQ(m.y0, 4);
  EXPECT_EQ(m.xy, 0);
  double r, g, b, a;
  ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(cairo_has_current_point(cr), false);
}

// A NaN angle, or a NaN rectangle with wrapping, must draw nothing and leave cairo's status at
// success.
TEST(TextLayout, NonFiniteGeometryDrawsNothingAndKeepsCairoUsable) {
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  TTextOptions turned;
  turned.Angle = nan;
  TTextOptions wrapped;
  wrapped.WordWrap = true;
  for (const auto& [rect, options] :
       {std::pair{TRectF(0, 0, 100, 100), turned}, std::pair{TRectF(nan, 0, nan, 100), wrapped}}) {
    Surface surface(100, 100);
    TTextLayout(TestFont(), u"Text", rect, options).Render(surface.Cairo(), TAlphaColors::Black);
    EXPECT_EQ(cairo_status(surface.Cairo()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(surface.MaxAlpha(), 0);
  }
}

// At TFont::MaxSize, measuring and drawing must print nothing to stderr. The width must scale by
// MaxSize / 16 within 1, and the block must fully cover the 100-pixel surface.
TEST(TextLayout, LargestSizeMeasuresAndDrawsWithoutWarnings) {
  const TestFont font(TFont::MaxSize);
  Surface surface(100, 100);
  // The full block's middle covers the surface.
  const TRectF rect(-TFont::MaxSize / 4, -TFont::MaxSize / 2, TFont::MaxSize, TFont::MaxSize);
  testing::internal::CaptureStderr();
  const Single width = TextWidth(font, u"Hg");
  TTextLayout(font, u"\u2588", rect).Render(surface.Cairo(), TAlphaColors::Black);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NEAR(width / TextWidth(TestFont(16), u"Hg"), TFont::MaxSize / 16, 1);
  EXPECT_EQ(surface.MaxAlpha(), 255);
  EXPECT_EQ(warnings, "");
}

// The engine cannot make a font larger than TFont::MaxSize on the surface either.
TEST(TextLayout, TextEnlargedPastTheLargestSizeDrawsNothingAndKeepsCairoUsable) {
  Surface surface(100, 100);
  cairo_t* cr = surface.Cairo();
  // The scale of 2 doubles the size on the surface: MaxSize / 2 + 1 would pass MaxSize and draws
  // nothing, while MaxSize / 2 reaches it exactly and draws.
  cairo_scale(cr, 2, 2);
  const TRectF rect(-TFont::MaxSize / 4, -TFont::MaxSize / 2, TFont::MaxSize, TFont::MaxSize);
  testing::internal::CaptureStderr();
  TTextLayout(TestFont(TFont::MaxSize / 2 + 1), u"\u2588", rect).Render(cr, TAlphaColors::Black);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(surface.MaxAlpha(), 0);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  TTextLayout(TestFont(TFont::MaxSize / 2), u"\u2588", rect).Render(cr, TAlphaColors::Black);
  EXPECT_EQ(surface.MaxAlpha(), 255);
}

}  // namespace fmx_text_layout_test
