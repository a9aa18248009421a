/*
 * Tests TRichTextLayout, which lays out one string cut into styled spans and reports its size,
 * line count, the box and origin of each run, and the character index under a point. Most checks
 * compare the rich layout with the plain measures, TextWidth and TextHeight, or with a TTextLayout
 * built at a run's origin, so the two layout paths must agree within kTolerance. Spans store a
 * font's address, so every font a test passes must live at least as long as its spans and layout.
 * The cases cover colour and object spans, wrapping, mixed scripts, UTF-16 indexing and text too
 * large to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/RichTextLayout.h"
#include "platform/ui/TextLayout.h"
#include "rtl/Utf8.h"

namespace fmx_rich_text_layout_test {

using namespace fmx;
using rtl::Single;
using rtl::String;
using rtl::TPointF;
using rtl::TRectF;

// Positions are summed from unrounded advances in floats.
constexpr Single kTolerance = 0.01f;

// Fixes the family so that every width and height compared across layouts comes from the same
// face; size and style come from the caller.
struct TestFont : TFont {
  explicit TestFont(Single ASize = 16, TFontStyles AStyle = {}) {
    SetFamily(u"DejaVu Sans");
    SetSize(ASize);
    SetStyle(AStyle);
  }
};

// Makes a span over ALength UTF-16 units from AStart; it keeps only AFont's address, so AFont must
// outlive the span. Background and Object keep their defaults.
TTextSpan Span(int AStart, int ALength, const TFont& AFont, TAlphaColor AColor = TAlphaColors::Black) {
  TTextSpan span;
  span.Start = AStart;
  span.Length = ALength;
  span.Font = &AFont;
  span.Color = AColor;
  return span;
}

TPointF Centre(const TRectF& R) { return TPointF((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// The base font given to the constructor is a plain TestFont and the span's font is italic, so
// matching the italic measures exactly shows that the span's font wins over the base. The empty
// layout must report no lines and no runs, not one empty line.
TEST(RichTextLayout, OneStyleMeasuresAsThePlainLayout) {
  const TestFont font(16, {fsItalic});
  const String text = u"Sphinx of black quartz";
  const TRichTextLayout layout(TestFont(), text, {Span(0, int(text.size()), font)}, -1);
  EXPECT_EQ(layout.Width(), TextWidth(font, text));
  EXPECT_EQ(layout.Height(), TextHeight(font, text));
  EXPECT_EQ(layout.LineCount(), 1);
  const TRichTextLayout empty(font, u"", {}, -1);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 0);
  EXPECT_EQ(empty.LineCount(), 0);
  EXPECT_TRUE(empty.Runs().empty());
}

// A change of colour alone ends a run; each run, drawn alone at its origin, covers its box.
TEST(RichTextLayout, RunsFollowTheSpansAndTheirOriginsCoverThem) {
  // The first two spans differ only in colour and the third only in font, so there must be three
  // runs, matching span indices 0, 1 and 2.
  const TestFont small(12), large(30, {fsBold});
  const String text = u"red blue BIG";
  const TRichTextLayout layout(
      small, text, {Span(0, 4, small, TAlphaColors::Red), Span(4, 5, small, TAlphaColors::Blue), Span(9, 3, large)},
      -1);
  const std::vector<TTextRun> runs = layout.Runs();
  ASSERT_EQ(runs.size(), 3u);
  const TFont* fonts[] = {&small, &small, &large};
  for (int i = 0; i < 3; ++i) {
    const TTextRun& run = runs[size_t(i)];
    EXPECT_EQ(run.Span, i);
    const String runText = text.substr(size_t(run.Start), size_t(run.Length));
    // A zero-size rectangle at the run's origin lays the run's text out alone from that point, so
    // its TextRect must land on the run's box.
    const TTextLayout alone(*fonts[i], runText, TRectF(run.Origin.X, run.Origin.Y, run.Origin.X, run.Origin.Y));
    EXPECT_NEAR(alone.TextRect().Left, run.Bounds.Left, kTolerance) << i;
    EXPECT_NEAR(alone.TextRect().Right, run.Bounds.Right, kTolerance) << i;
    EXPECT_NEAR(alone.TextRect().Top, run.Bounds.Top, kTolerance) << i;
    EXPECT_NEAR(alone.TextRect().Bottom, run.Bounds.Bottom, kTolerance) << i;
  }
  // Together the runs cover every unit of the text: 4 + 5 + 3 = 12.
  EXPECT_EQ(runs[0].Length + runs[1].Length + runs[2].Length, int(text.size()));
  // Neighbouring runs on one line touch: the blue run starts where the red one ends.
  EXPECT_NEAR(runs[1].Bounds.Left, runs[0].Bounds.Right, kTolerance);
  // The tolerance is looser here because the two pieces are measured separately.
  EXPECT_NEAR(layout.Width(), TextWidth(small, u"red blue ") + TextWidth(large, u"BIG"), 0.5);
  // The small text shares the large one's baseline, so it starts lower.
  EXPECT_GT(runs[0].Origin.Y, runs[2].Origin.Y);
}

// Any change of colour ends a run: its alpha alone, or the background's.
TEST(RichTextLayout, EveryColourChannelEndsARun) {
  const TestFont font;
  // faint differs from the first span only in the alpha byte of its colour; marked keeps the
  // default colour and adds a background, so each neighbour pair differs in one channel.
  TTextSpan faint = Span(2, 2, font, 0x80000000), marked = Span(4, 2, font);
  marked.Background = 0xFFFFFF00;
  const TRichTextLayout layout(font, u"aabbcc", {Span(0, 2, font), faint, marked}, -1);
  const std::vector<TTextRun> runs = layout.Runs();
  ASSERT_EQ(runs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[size_t(i)].Span, i);
    // Each run starts where its span does: 0, 2 and 4.
    EXPECT_EQ(runs[size_t(i)].Start, 2 * i);
    EXPECT_EQ(runs[size_t(i)].Length, 2);
  }
}

// Runs of other scripts and styles, each drawn alone at its origin, cover their boxes too.
struct TPiece {
  const char16_t* Text;
  Single Size;
  TFontStyles Style;
};
// WrapWidth defaults to -1, the value the other tests pass for an unwrapped layout.
struct TCoverCase {
  const char* What;
  std::vector<TPiece> Pieces;  // one span each, in its own colour
  Single WrapWidth = -1;
};
// Lets gtest name a case by its description.
void PrintTo(const TCoverCase& ARow, std::ostream* AOut) { *AOut << ARow.What; }

class RunOrigins : public ::testing::TestWithParam<TCoverCase> {};
// Appends the pieces into one text and gives each its own span and font. The colour steps for each
// span, so neighbouring spans never merge into one run. A run's Span index then picks the font to
// lay its text out alone with.
TEST_P(RunOrigins, CoverTheRunsDrawnAlone) {
  // The fonts live behind unique_ptr so their addresses stay put while the vector grows; the spans
  // keep those addresses.
  std::vector<std::unique_ptr<TestFont>> fonts;
  std::vector<TTextSpan> spans;
  String text;
  TAlphaColor color = TAlphaColors::Black;
  for (const TPiece& piece : GetParam().Pieces) {
    fonts.push_back(std::make_unique<TestFont>(piece.Size, piece.Style));
    const String part = piece.Text;
    spans.push_back(Span(int(text.size()), int(part.size()), *fonts.back(), color++));
    text += part;
  }
  const TestFont base;
  const TRichTextLayout layout(base, text, spans, GetParam().WrapWidth);
  const std::vector<TTextRun> runs = layout.Runs();
  ASSERT_FALSE(runs.empty());
  for (const TTextRun& run : runs) {
    // A negative Span would not select any font, so the loop stops before indexing.
    ASSERT_GE(run.Span, 0);
    const String runText = text.substr(size_t(run.Start), size_t(run.Length));
    const TTextLayout alone(*fonts[size_t(run.Span)], runText,
                            TRectF(run.Origin.X, run.Origin.Y, run.Origin.X, run.Origin.Y));
    EXPECT_NEAR(alone.TextRect().Left, run.Bounds.Left, kTolerance) << rtl::StringToUtf8(runText);
    EXPECT_NEAR(alone.TextRect().Top, run.Bounds.Top, kTolerance) << rtl::StringToUtf8(runText);
    EXPECT_NEAR(alone.TextRect().Bottom, run.Bounds.Bottom, kTolerance) << rtl::StringToUtf8(runText);
  }
}
// Only the last case wraps, at 90 pixels; the others keep WrapWidth at -1.
INSTANTIATE_TEST_SUITE_P(
    RichTextLayout, RunOrigins,
    ::testing::Values(
        // Right-to-left runs between left-to-right ones.
        TCoverCase{"hebrew and arabic",
                   {{u"abc ", 16, {}},
                    {u"\u05E9\u05DC\u05D5\u05DD", 20, {fsBold}},
                    {u" \u0645\u0631\u062D\u0628\u0627", 12, {fsItalic}}}},
        // Combining marks shape onto their base letters.
        TCoverCase{"combining marks", {{u"e\u0301te\u0308", 16, {}}, {u"A\u030A", 24, {fsUnderline}}}},
        // Digits and spaces take the script of their neighbours.
        TCoverCase{"greek, cyrillic, digits",
                   {{u"\u03A9\u03BC\u03B5\u03B3\u03B1 ", 16, {fsItalic}},
                    {u"123", 30, {}},
                    {u" \u0416\u0443\u043A", 10, {fsBold, fsStrikeOut}}}},
        // A line broken inside a span splits its run.
        TCoverCase{"wrapped", {{u"one two three ", 16, {}}, {u"four five six", 22, {fsBold}}}, 90}));

// A span with Object set stands for an inline 30 by 40 box at U+FFFC. Its run takes exactly that
// size, and the line grows by 30 between the two letters.
TEST(RichTextLayout, AnObjectTakesTheRoomOfItsBoxOnTheBaseline) {
  const TestFont font;
  TTextSpan object = Span(1, 1, font);
  object.Object = rtl::TSizeF(30, 40);
  const TRichTextLayout layout(font, u"a\uFFFCb", {Span(0, 1, font), object, Span(2, 1, font)}, -1);
  EXPECT_NEAR(layout.Width(), TextWidth(font, u"a") + 30 + TextWidth(font, u"b"), kTolerance);
  const std::vector<TTextRun> runs = layout.Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].Span, 1);
  EXPECT_NEAR(runs[1].Bounds.Width(), 30, kTolerance);
  EXPECT_NEAR(runs[1].Bounds.Height(), 40, kTolerance);
  // Taller than the font, it starts the line; its bottom is the baseline, which the
  // descent of the text hangs below.
  EXPECT_NEAR(runs[1].Bounds.Top, 0, kTolerance);
  // The margin of 2 asks for a real descent below the box's bottom, not a rounding difference.
  EXPECT_GT(layout.Height(), runs[1].Bounds.Bottom + 2);
  // For an object, the origin is the box's top-left corner.
  EXPECT_EQ(runs[1].Origin, TPointF(runs[1].Bounds.Left, runs[1].Bounds.Top));
}

// The wrap width is one pixel more than "one two", so a line holds at most two of the six words,
// which gives at least three lines.
TEST(RichTextLayout, WrapsAtWordsAndCountsLines) {
  const TestFont font;
  const String text = u"one two three four five six";
  const TRichTextLayout layout(font, text, {Span(0, int(text.size()), font)}, TextWidth(font, u"one two") + 1);
  EXPECT_GE(layout.LineCount(), 3);
  EXPECT_LE(layout.Width(), TextWidth(font, u"one two") + 1);
  // The height should be the line count times one line's height, within a pixel.
  EXPECT_NEAR(layout.Height(), layout.LineCount() * TextHeight(font, u"x"), 1);
  // Hard breaks make lines even with no spans and no wrap width; "\r\n" counts as one break, so
  // the result is three lines, not four.
  const TRichTextLayout breaks(font, u"a\nb\r\nc", {}, -1);
  EXPECT_EQ(breaks.LineCount(), 3);
}

// Positions count UTF-16 units: the pair before "y" counts two.
TEST(RichTextLayout, IndexAtFindsTheCharacterUnderAPoint) {
  // The character between the letters lies outside the BMP, so it takes units 1 and 2, and "y" is
  // unit 3.
  const TestFont font;
  const String text = u"x\U0001F600y";
  const TRichTextLayout layout(font, text, {Span(0, int(text.size()), font)}, -1);
  // xEnd and yStart bound the middle character's glyph; middle keeps each point on the only line.
  const Single xEnd = TextWidth(font, u"x");
  const Single yStart = layout.Width() - TextWidth(font, u"y");
  const Single middle = layout.Height() / 2;
  EXPECT_EQ(layout.IndexAt(TPointF(xEnd / 2, middle)), 0);
  // A point inside the pair reports its first unit, 1.
  EXPECT_EQ(layout.IndexAt(TPointF((xEnd + yStart) / 2, middle)), 1);
  EXPECT_EQ(layout.IndexAt(TPointF(layout.Width() - 1, middle)), 3);
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  // Points left of, right of or below the text, and NaN coordinates, give -1 instead of the
  // nearest index.
  for (const TPointF& outside : {TPointF(-1, middle), TPointF(layout.Width() + 1, middle),
                                 TPointF(1, layout.Height() + 1), TPointF(nan, middle), TPointF(1, nan)})
    EXPECT_EQ(layout.IndexAt(outside), -1) << outside.X << ", " << outside.Y;
}

// Pango's 32-bit sums would overflow: the layout drops such text instead of reporting garbage.
TEST(RichTextLayout, DropsTextPastAMillionPixels) {
  // At TFont::MaxSize, ten lines already pass 500000 pixels and still measure.
  const TestFont huge(TFont::MaxSize);
  String lines;
  for (int i = 0; i < 10; ++i) lines += u"x\n";
  const TRichTextLayout tall(huge, lines, {}, -1);
  EXPECT_GT(tall.Height(), 500000);
  // The ten newlines end with an empty eleventh line, which counts.
  EXPECT_EQ(tall.LineCount(), 11);
  // Thirty lines pass the limit in height, forty letters on one line pass it in width; both give
  // an empty layout.
  for (const String& text : {lines + lines + lines, String(40, u'x')}) {
    const TRichTextLayout dropped(huge, text, {Span(0, int(text.size()), huge)}, -1);
    EXPECT_EQ(dropped.Width(), 0);
    EXPECT_EQ(dropped.Height(), 0);
    EXPECT_EQ(dropped.LineCount(), 0);
    EXPECT_TRUE(dropped.Runs().empty());
    EXPECT_EQ(dropped.IndexAt(TPointF(1, 1)), -1);
  }
}

}  // namespace fmx_rich_text_layout_test
