#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "platform/ui/TextLayout.h"
#include "support/Colours.h"
#include "support/HTMLCanvas.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using fmx::fsBold;
using fmx::fsItalic;
using fmx::fsStrikeOut;
using fmx::fsUnderline;
using fmx::TFontStyles;
using rtl::Single;
using rtl::String;
using rtl::TPointF;
using rtl::TRectF;
using testsupport::HTMLDraw;
using testsupport::TBitmapHTMLCanvas;
using testsupport::THTMLCanvasCall;
using testsupport::THTMLDrawArguments;
using testsupport::TRecordingHTMLCanvas;

constexpr TAlphaColor kLink = 0xFF0000EE;
constexpr TAlphaColor kMarker = 0xFFFFFF00;
constexpr TAlphaColor kMarked = 0xFF800000;

// A font like the canvases' text font (DejaVu Sans, 16) with other settings.
struct TestFont : fmx::TFont {
  explicit TestFont(Single ASize = 16, TFontStyles AStyle = {}, const String& AFamily = u"DejaVu Sans") {
    SetFamily(AFamily);
    SetSize(ASize);
    SetStyle(AStyle);
  }
};

Single LineHeight(const fmx::TFont& AFont) { return fmx::TextHeight(AFont, u"x"); }

// --- Measuring: pango measuring the same text in plain runs, one font each, agrees.

struct TPlainRun {
  const char16_t* Text;
  Single Size = 16;
  TFontStyles Style{};
  const char16_t* Family = u"DejaVu Sans";
};

struct TMeasureCase {
  const char16_t* Markup;
  std::vector<std::vector<TPlainRun>> Lines;  // empty: no content
};

void PrintTo(const TMeasureCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Markup); }

class MeasureCases : public ::testing::TestWithParam<TMeasureCase> {};
TEST_P(MeasureCases, MeasuresAsItsPlainRuns) {
  Single width = 0, height = 0;
  for (const std::vector<TPlainRun>& line : GetParam().Lines) {
    Single lineWidth = 0, lineHeight = 0;
    for (const TPlainRun& run : line) {
      const TestFont font(run.Size, run.Style, run.Family);
      lineWidth += fmx::TextWidth(font, run.Text);
      lineHeight = std::max(lineHeight, LineHeight(font));
    }
    width = std::max(width, lineWidth);
    height += lineHeight;
  }
  TRecordingHTMLCanvas canvas;
  const testsupport::THTMLDrawResult result = HTMLDraw(canvas, GetParam().Markup);
  EXPECT_NEAR(result.Width, width, 0.5);  // runs are shaped apart: no kerning between them
  EXPECT_NEAR(result.Height, height, 0.01);
  EXPECT_EQ(result.Lines, int(GetParam().Lines.size()));
  EXPECT_TRUE(canvas.Calls.empty());  // measuring draws nothing
}
INSTANTIATE_TEST_SUITE_P(
    HTMLEngine, MeasureCases,
    ::testing::Values(
        // Entities measure as their characters.
        TMeasureCase{u"plain &amp; caf&eacute; &euro;5", {{{u"plain & caf\u00e9 \u20ac5"}}}},
        TMeasureCase{u"&lt;b&gt; is not a tag", {{{u"<b> is not a tag"}}}},
        TMeasureCase{u"<b>bold</b>", {{{u"bold", 16, {fsBold}}}}},
        TMeasureCase{u"<i>italic</i> and <B>BOLD</B>",
                     {{{u"italic", 16, {fsItalic}}, {u" and "}, {u"BOLD", 16, {fsBold}}}}},
        TMeasureCase{u"<b><i>both</i></b>", {{{u"both", 16, {fsBold, fsItalic}}}}},
        // Lines do not change the advance.
        TMeasureCase{u"<u>under</u><s>struck</s>", {{{u"under", 16, {fsUnderline}}, {u"struck", 16, {fsStrikeOut}}}}},
        // The line is as tall as its largest font.
        TMeasureCase{u"<font size=\"32\">big</font> small", {{{u"big", 32}, {u" small"}}}},
        TMeasureCase{u"<font size=7.5 face='DejaVu Serif'>serif</font>", {{{u"serif", 7.5f, {}, u"DejaVu Serif"}}}},
        TMeasureCase{u"<a href=\"x\">link</a> and <hi>mark</hi>", {{{u"link and mark"}}}},
        TMeasureCase{u"first<br>second line", {{{u"first"}}, {{u"second line"}}}},
        TMeasureCase{u"a<BR/><br />b", {{{u"a"}}, {{u""}}, {{u"b"}}}},
        TMeasureCase{u"text\nbreaks", {{{u"text"}}, {{u"breaks"}}}},
        // No content, no room.
        TMeasureCase{u"", {}}, TMeasureCase{u"<b></b><img src=none>", {}}));

TEST(HTMLEngine, WrapsToTheRectangleWidthOnlyWhenAsked) {
  const TestFont font;
  const String text = u"<b>one</b> two three four";
  const Single width = fmx::TextWidth(TestFont(16, {fsBold}), u"one") + fmx::TextWidth(font, u" two") + 1;
  TRecordingHTMLCanvas canvas;
  const auto wrapped = HTMLDraw(canvas, text, {.Rect = TRectF(5, 5, 5 + width, 500), .WordWrap = true});
  EXPECT_EQ(wrapped.Lines, 3);
  EXPECT_LE(wrapped.Width, width);
  EXPECT_NEAR(wrapped.Height, 3 * LineHeight(font), 0.01);
  const auto unwrapped = HTMLDraw(canvas, text, {.Rect = TRectF(5, 5, 5 + width, 500)});
  EXPECT_EQ(unwrapped.Lines, 1);
  EXPECT_GT(unwrapped.Width, width);
}

// A rule takes a line of its own as tall as the em, in the text colour, across the block.
TEST(HTMLEngine, RuleStandsOnItsOwnLineAcrossTheBlock) {
  const TestFont font;
  TRecordingHTMLCanvas canvas;
  const auto result =
      HTMLDraw(canvas, u"ab<hr>wide line<hr><hr>", {.Rect = TRectF(10, 20, 500, 500), .Measure = false});
  EXPECT_EQ(result.Lines, 5);
  EXPECT_NEAR(result.Width, fmx::TextWidth(font, u"wide line"), 0.01);
  EXPECT_NEAR(result.Height, 2 * LineHeight(font) + 3 * 16, 0.01);
  EXPECT_EQ(result.Strip, u"ab\nwide line\n\n");
  std::vector<TRectF> rules;
  for (const THTMLCanvasCall& call : canvas.Calls)
    if (call.Kind == THTMLCanvasCall::kFillRect) rules.push_back(call.Rect);
  ASSERT_EQ(rules.size(), 3u);
  const Single line = LineHeight(font);
  const Single middles[] = {20 + line + 8, 20 + 2 * line + 16 + 8, 20 + 2 * line + 32 + 8};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rules[i].Left, 10);
    EXPECT_NEAR(rules[i].Right, 10 + result.Width, 0.01);
    EXPECT_NEAR(rules[i].Top, middles[i] - 0.5f, 0.01) << i;
    EXPECT_NEAR(rules[i].Bottom, middles[i] + 0.5f, 0.01) << i;
  }
}

// --- Drawing: what reaches the canvas.

std::string Describe(const THTMLCanvasCall& ACall) {
  std::ostringstream out;
  out << ACall.Kind << ' ' << testsupport::QuotedText(ACall.Text) << " (" << ACall.Rect.Left << ", " << ACall.Rect.Top
      << ", " << ACall.Rect.Right << ", " << ACall.Rect.Bottom << ") " << testsupport::HexColour{ACall.Color} << ' '
      << rtl::StringToUtf8(ACall.Family) << ' ' << ACall.Size << " styles " << ACall.Style.Bits() << " bitmap "
      << ACall.Picture;
  return out.str();
}

std::vector<std::string> Drawing(const String& AMarkup, THTMLDrawArguments AArguments = {}) {
  AArguments.Measure = false;
  TRecordingHTMLCanvas canvas;
  HTMLDraw(canvas, AMarkup, AArguments);
  std::vector<std::string> calls;
  for (const THTMLCanvasCall& call : canvas.Calls) calls.push_back(Describe(call));
  return calls;
}

TEST(HTMLEngine, DrawsEachRunInItsStyleAtTheRectanglesCorner) {
  TRecordingHTMLCanvas canvas;
  const TRectF rect(30, 40, 1000, 1000);
  HTMLDraw(canvas,
           u"<b>B</b><font color=red size=20 face=\"DejaVu Serif\">F</font><a href=go>A</a><hi>H</hi>"
           u"<font bgcolor=#0f0>G</font>",
           {.Rect = rect,
            .Measure = false,
            .URLColor = kLink,
            .URLUnderline = true,
            .HighlightColor = kMarker,
            .HighlightTextColor = kMarked,
            .HighlightFontStyle = {fsItalic}});
  std::vector<THTMLCanvasCall> texts, fills;
  for (const THTMLCanvasCall& call : canvas.Calls)
    (call.Kind == THTMLCanvasCall::kText ? texts : fills).push_back(call);
  // Backgrounds come first, behind the text runs of the highlight and of the bgcolor.
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(canvas.Calls[0].Kind, THTMLCanvasCall::kFillRect);
  EXPECT_EQ(canvas.Calls[1].Kind, THTMLCanvasCall::kFillRect);
  EXPECT_COLOUR_EQ(fills[0].Color, kMarker);
  EXPECT_COLOUR_EQ(fills[1].Color, 0xFF00FF00u);

  struct TExpected {
    const char16_t* Text;
    TAlphaColor Color;
    const char16_t* Family;
    Single Size;
    TFontStyles Style;
  };
  const TExpected expected[] = {{u"B", 0xFF000000, u"DejaVu Sans", 16, {fsBold}},
                                {u"F", 0xFFFF0000, u"DejaVu Serif", 20, {}},
                                {u"A", kLink, u"DejaVu Sans", 16, {fsUnderline}},
                                {u"H", kMarked, u"DejaVu Sans", 16, {fsItalic}},
                                {u"G", 0xFF000000, u"DejaVu Sans", 16, {}}};
  ASSERT_EQ(texts.size(), std::size(expected));
  Single x = rect.Left;
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].Text, expected[i].Text);
    EXPECT_COLOUR_EQ(texts[i].Color, expected[i].Color);
    EXPECT_EQ(texts[i].Family, expected[i].Family);
    EXPECT_EQ(texts[i].Size, expected[i].Size);
    EXPECT_EQ(texts[i].Style, expected[i].Style);
    // Runs follow each other along the line, starting at the rectangle's left.
    EXPECT_NEAR(texts[i].Rect.Left, x, 0.01);
    x += fmx::TextWidth(TestFont(expected[i].Size, expected[i].Style, expected[i].Family), expected[i].Text);
  }
  // All of them share one baseline: the smaller fonts start lower than the 20-pixel one.
  EXPECT_GT(texts[0].Rect.Top, texts[1].Rect.Top);
  EXPECT_GE(texts[1].Rect.Top, rect.Top);
  EXPECT_EQ(fills[1].Rect.Left, texts[4].Rect.Left);
}

TEST(HTMLEngine, ImagesComeFromTheLookupAtTheirSizeOnTheBaseline) {
  fmx::TBitmap dot(8, 6), scaled(20, 20);
  scaled.SetBitmapScale(2);
  testsupport::THTMLBitmaps bitmaps;
  bitmaps.Entries = {{u"dot", &dot}, {u"scaled", &scaled}};
  TRecordingHTMLCanvas canvas;
  const auto result = HTMLDraw(canvas, u"a<img src=\"dot\"><IMG SRC=scaled><img src=missing>b",
                               {.Rect = TRectF(0, 0, 500, 500), .Measure = false, .Bitmaps = &bitmaps});
  const TestFont font;
  EXPECT_NEAR(result.Width, fmx::TextWidth(font, u"ab") + 8 + 10, 0.5);
  EXPECT_EQ(result.Strip, u"ab");
  std::vector<THTMLCanvasCall> images, texts;
  for (const THTMLCanvasCall& call : canvas.Calls)
    (call.Kind == THTMLCanvasCall::kBitmap ? images : texts).push_back(call);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Picture, &dot);
  EXPECT_NEAR(images[0].Rect.Width(), 8, 0.01);
  EXPECT_NEAR(images[0].Rect.Height(), 6, 0.01);
  EXPECT_EQ(images[1].Picture, &scaled);
  EXPECT_NEAR(images[1].Rect.Width(), 10, 0.01);  // the bitmap's scale divides its pixels
  EXPECT_NEAR(images[0].Rect.Left, fmx::TextWidth(font, u"a"), 0.01);
  EXPECT_NEAR(images[0].Rect.Bottom, images[1].Rect.Bottom, 0.01);
  // Without a lookup an image is no content.
  EXPECT_EQ(HTMLDraw(canvas, u"<img src=dot>").Lines, 0);
}

TEST(HTMLEngine, MeasuringDrawsNothingAndBothModesReportTheSameRoom) {
  TRecordingHTMLCanvas canvas;
  const String text = u"<font bgcolor=red>x</font><hr>y";
  const auto measured = HTMLDraw(canvas, text, {.TestAnchor = true});
  EXPECT_TRUE(canvas.Calls.empty());
  const auto drawn = HTMLDraw(canvas, text, {.Measure = false});
  EXPECT_FALSE(canvas.Calls.empty());
  EXPECT_EQ(measured.Width, drawn.Width);
  EXPECT_EQ(measured.Height, drawn.Height);
  EXPECT_EQ(measured.Lines, drawn.Lines);
  // The markup has no form controls: their outputs are emptied.
  for (const auto& result : {measured, drawn}) {
    EXPECT_EQ(result.ControlID, u"");
    EXPECT_EQ(result.ControlValue, u"");
    EXPECT_EQ(result.ControlType, u"");
  }
}

// --- Anchors under hit points.

TEST(HTMLEngine, ReportsTheAnchorUnderTheHitPoint) {
  const TestFont font;
  const Single line = LineHeight(font);
  const TRectF rect(10, 20, 1000, 1000);
  fmx::TBitmap picture(30, 30);
  testsupport::THTMLBitmaps bitmaps;
  bitmaps.Entries = {{u"pic", &picture}};
  const String text =
      u"go <a href=\"first\">here</a> or<br><a href='second'>there</a> "
      u"<a href=\"p\"><img src=pic></a><a>plain</a>";
  const Single here = 10 + fmx::TextWidth(font, u"go ") + fmx::TextWidth(font, u"here") / 2;
  const Single picX = 10 + fmx::TextWidth(font, u"there ") + 15;
  const Single plainX = 10 + fmx::TextWidth(font, u"there ") + 30 + 5;
  // The second line is as tall as the picture, which stands on its baseline.
  struct TCase {
    const char* What;
    Single X, Y;
    bool TestAnchor;
    const char16_t* Anchor;  // nil: no hit
  };
  const TCase cases[] = {{"first anchor", here, 20 + line / 2, true, u"first"},
                         {"no hit test asked", here, 20 + line / 2, false, nullptr},
                         {"plain text before it", 12, 20 + line / 2, true, nullptr},
                         {"right of the first line", 400, 20 + line / 2, true, nullptr},
                         {"above the rectangle", here, 10, true, nullptr},
                         {"anchor on the second line", 14, 20 + line + 28, true, u"second"},
                         {"image inside an anchor", picX, 20 + line + 15, true, u"p"},
                         {"an <a> without href", plainX, 20 + line + 28, true, nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingHTMLCanvas canvas;
    const auto result = HTMLDraw(canvas, text,
                                 {.Rect = rect,
                                  .Measure = false,
                                  .TestAnchor = c.TestAnchor,
                                  .X = rtl::Integer(std::lround(c.X)),
                                  .Y = rtl::Integer(std::lround(c.Y)),
                                  .Bitmaps = &bitmaps});
    EXPECT_EQ(result.Hit, c.Anchor != nullptr);
    EXPECT_EQ(result.Anchor, c.Anchor ? String(c.Anchor) : String());
    EXPECT_FALSE(canvas.Calls.empty());  // testing draws as well
  }
}

// --- A layout read once serves every measuring, drawing and hit test of its text.

TEST(HTMLEngine, OneLayoutMeasuresDrawsAndHitTestsAsTheEngineCall) {
  TRecordingHTMLCanvas canvas;
  const String text =
      u"go <a href=\"first\">here</a> <font bgcolor=red size=20>or</font><hr>"
      u"<hi>there</hi> <a href=second>wide</a>";
  const TVKOZRLHTMLLooks looks{.URLColor = kLink, .URLUnderline = true, .HighlightColor = kMarker};
  // Wrapped to 120 pixels the text takes three lines or more.
  const TVKOZRLHTMLLayout layout(text, canvas.Font(), looks, 120);
  const THTMLDrawArguments arguments{.Rect = TRectF(0, 0, 120, 1000),
                                     .WordWrap = true,
                                     .URLColor = kLink,
                                     .URLUnderline = true,
                                     .HighlightColor = kMarker};
  const auto measured = HTMLDraw(canvas, text, arguments);
  EXPECT_EQ(layout.Width(), measured.Width);
  EXPECT_EQ(layout.Height(), measured.Height);
  EXPECT_EQ(layout.LineCount(), measured.Lines);
  EXPECT_GE(layout.LineCount(), 3);
  EXPECT_EQ(layout.WrapWidth(), 120);
  EXPECT_EQ(layout.PlainText(), measured.Strip);
  // Drawn at two places, the same layout draws what the engine draws there.
  for (const TPointF origin : {TPointF(0, 0), TPointF(7.5f, -3)}) {
    TRecordingHTMLCanvas engine, prepared;
    THTMLDrawArguments at = arguments;
    at.Rect = TRectF(origin.X, origin.Y, origin.X + 120, origin.Y + 1000);
    at.Measure = false;
    HTMLDraw(engine, text, at);
    layout.Draw(prepared, origin);
    std::vector<std::string> expected, actual;
    for (const THTMLCanvasCall& call : engine.Calls) expected.push_back(Describe(call));
    for (const THTMLCanvasCall& call : prepared.Calls) actual.push_back(Describe(call));
    EXPECT_EQ(actual, expected);
  }
  // Every point of a grid hits what the engine's hit test finds there.
  for (int y = -5; y < int(layout.Height()) + 5; y += 4)
    for (int x = -5; x < 125; x += 6) {
      THTMLDrawArguments at = arguments;
      at.Measure = false;
      at.TestAnchor = true;
      at.X = x;
      at.Y = y;
      const auto engine = HTMLDraw(canvas, text, at);
      String href = u"stale";
      EXPECT_EQ(layout.AnchorAt(TPointF(Single(x), Single(y)), href), engine.Hit) << x << "," << y;
      EXPECT_EQ(href, engine.Anchor) << x << "," << y;
    }
}

// --- Malformed markup reads as the well-formed markup it comes closest to.

struct TEquivalentCase {
  String Markup;
  String Reads;
};

void PrintTo(const TEquivalentCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Markup, ARow.Reads);
}

String Repeated(const String& AText, int ACount) {
  String result;
  for (int i = 0; i < ACount; ++i) result += AText;
  return result;
}

class EquivalentMarkup : public ::testing::TestWithParam<TEquivalentCase> {};
TEST_P(EquivalentMarkup, DrawsTheSame) {
  const THTMLDrawArguments arguments{.URLColor = kLink, .URLUnderline = true};
  EXPECT_EQ(Drawing(GetParam().Markup, arguments), Drawing(GetParam().Reads, arguments));
}
INSTANTIATE_TEST_SUITE_P(
    HTMLEngine, EquivalentMarkup,
    ::testing::Values(
        // Letter case and quoting do not matter.
        TEquivalentCase{u"<B>x</B><FONT COLOR='#ff0000'>y</FONT>", u"<b>x</b><font color=\"#FF0000\">y</font>"},
        TEquivalentCase{u"<font color=red>x</font><font color=#f00>y</font>", u"<font color=#FF0000>xy</font>"},
        TEquivalentCase{u"<br/><hr />", u"<br><hr>"},
        // Tags left open end with the text; a stray closing tag is ignored.
        TEquivalentCase{u"<b>never closed", u"<b>never closed</b>"}, TEquivalentCase{u"</i>stray</b>", u"stray"},
        // A closing tag closes the tags opened inside it too.
        TEquivalentCase{u"<b><i>x</b>y</i>", u"<b><i>x</i></b>y"},
        // Values that do not read are ignored.
        TEquivalentCase{u"<font color=#GG0000 bgcolor=nocolour>x</font>", u"x"},
        TEquivalentCase{u"<font color=#12345>x</font><font color=\"\">y</font>", u"xy"},
        TEquivalentCase{u"<font size=1e9>a</font><font size=-3>b</font><font size=0>c</font>", u"abc"},
        TEquivalentCase{u"<font size=nan>a</font><font size=inf>b</font><font size=12px>c</font>", u"abc"},
        TEquivalentCase{u"<font size=65536>a</font>", u"a"}, TEquivalentCase{u"<a>x</a><a href=''>y</a>", u"xy"},
        // Unknown tags are dropped, their text shows.
        TEquivalentCase{u"<blink attr=1>x</blink><script>y</script>", u"xy"},
        // Nesting past the limit is ignored: the text keeps the enclosing style.
        TEquivalentCase{Repeated(u"<b>", 10000) + u"x", u"<b>x</b>"},
        TEquivalentCase{Repeated(u"<font color=red>", kHTMLMaxDepth) + u"<font color=blue>x", u"<font color=red>x"},
        // What opens no tag, or no entity, is text.
        TEquivalentCase{u"a < b & c", u"a &lt; b &amp; c"}, TEquivalentCase{u"<1> </ >", u"&lt;1&gt; &lt;/ &gt;"},
        TEquivalentCase{u"&unknown; &amp &AMP;", u"&amp;unknown; &amp;amp &amp;AMP;"},
        TEquivalentCase{u"&Otilde;&Otilde", u"\u00d5\u00d5"},
        // A tag that does not end leaves the rest as text.
        TEquivalentCase{u"<b>x<i", u"<b>x&lt;i</b>"},
        TEquivalentCase{u"<a href=\"open>x<b>y</b>", u"&lt;a href=&quot;open&gt;x&lt;b&gt;y&lt;/b&gt;"}));

// --- HiLight.

struct THiLightCase {
  String Text;
  String Hilight;
  String Tag;
  bool DoCase;
  String Expected;
};

void PrintTo(const THiLightCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Text, ARow.Hilight, ARow.Tag, ARow.DoCase, ARow.Expected);
}

class HiLightCases : public ::testing::TestWithParam<THiLightCase> {};
TEST_P(HiLightCases, MarksTheOccurrencesInTheText) {
  const THiLightCase& c = GetParam();
  EXPECT_EQ(HiLight(c.Text, c.Hilight, c.Tag, c.DoCase, false), c.Expected);
}
INSTANTIATE_TEST_SUITE_P(
    HTMLEngine, HiLightCases,
    ::testing::Values(THiLightCase{u"Hello world", u"o", u"hi", true, u"Hell<hi>o</hi> w<hi>o</hi>rld"},
                      // Letter case matters only when asked, and folds beyond ASCII.
                      THiLightCase{u"Hello", u"HELLO", u"hi", false, u"<hi>Hello</hi>"},
                      THiLightCase{u"Hello", u"HELLO", u"hi", true, u"Hello"},
                      THiLightCase{u"\u00c9cole", u"\u00e9COLE", u"hi", false, u"<hi>\u00c9cole</hi>"},
                      // Left to right, never overlapping.
                      THiLightCase{u"aaaaa", u"aa", u"hi", true, u"<hi>aa</hi><hi>aa</hi>a"},
                      // Tags and their attributes are not text.
                      THiLightCase{u"<b>bold</b> b", u"b", u"hi", true, u"<b><hi>b</hi>old</b> <hi>b</hi>"},
                      THiLightCase{u"<a href=\"abc\">abc</a>", u"abc", u"hi", true,
                                   u"<a href=\"abc\"><hi>abc</hi></a>"},
                      // A hit does not reach across a tag.
                      THiLightCase{u"bo<b>ld</b>", u"bold", u"hi", true, u"bo<b>ld</b>"},
                      // Entities count as their characters and are marked whole.
                      THiLightCase{u"Tom &amp; Jerry", u"m & J", u"hi", true, u"To<hi>m &amp; J</hi>erry"},
                      THiLightCase{u"&amp;", u"amp", u"hi", true, u"&amp;"},
                      // The closing tag is the first word of the tag.
                      THiLightCase{u"x", u"x", u"font color=red", true, u"<font color=red>x</font>"},
                      // Nothing is marked after a tag that does not end.
                      THiLightCase{u"ab <b ab", u"ab", u"hi", true, u"<hi>ab</hi> <b ab"},
                      THiLightCase{u"text", u"", u"hi", true, u"text"},
                      THiLightCase{u"text", u"t", u"", true, u"text"}));

TEST(HTMLEngine, HighlightedTextDrawsInTheHighlightLooks) {
  TRecordingHTMLCanvas canvas;
  HTMLDraw(
      canvas, HiLight(u"abc", u"B", u"hi", false, false),
      {.Measure = false, .HighlightColor = kMarker, .HighlightTextColor = kMarked, .HighlightFontStyle = {fsBold}});
  ASSERT_EQ(canvas.Calls.size(), 4u);
  EXPECT_EQ(canvas.Calls[0].Kind, THTMLCanvasCall::kFillRect);
  EXPECT_COLOUR_EQ(canvas.Calls[0].Color, kMarker);
  EXPECT_EQ(canvas.Calls[2].Text, u"b");
  EXPECT_COLOUR_EQ(canvas.Calls[2].Color, kMarked);
  EXPECT_EQ(canvas.Calls[2].Style, TFontStyles{fsBold});
  EXPECT_EQ(canvas.Calls[0].Rect.Left, canvas.Calls[2].Rect.Left);
}

// --- Pixels.

TAlphaColor PixelAt(fmx::TBitmap& ABitmap, Single AX, Single AY) {
  fmx::TBitmapData data;
  EXPECT_TRUE(ABitmap.Map(fmx::TMapAccess::Read, data));
  const TAlphaColor color = data.GetPixel(int(AX), int(AY));
  ABitmap.Unmap(data);
  return color;
}

// Every call the recording canvas sees shows in the painted pixels, in its colour, at its place.
TEST(HTMLEngine, PaintsTextBackgroundsImagesAndRules) {
  fmx::TBitmap dot(6, 30);
  dot.Clear(0xFF0000FF);
  testsupport::THTMLBitmaps bitmaps;
  bitmaps.Entries = {{u"dot", &dot}};
  const String text = u"<font color=#FF0000>\u2588</font><font bgcolor=lime> </font><img src=dot><hr>\u2588";
  const THTMLDrawArguments arguments{.Rect = TRectF(4, 4, 200, 90), .Measure = false, .Bitmaps = &bitmaps};
  TRecordingHTMLCanvas recording;
  HTMLDraw(recording, text, arguments);
  TBitmapHTMLCanvas painting(200, 90);
  HTMLDraw(painting, text, arguments);
  fmx::TBitmap& bitmap = painting.EndPainting();

  const TestFont font;
  ASSERT_EQ(recording.Calls.size(), 6u);  // the background, three texts, the image, the rule
  for (const THTMLCanvasCall& call : recording.Calls) {
    SCOPED_TRACE(Describe(call));
    if (call.Text == u" ") continue;  // shows only its background
    TRectF box = call.Rect;
    if (call.Kind == THTMLCanvasCall::kText)
      box = TRectF(box.Left, box.Top, box.Left + fmx::TextWidth(font, call.Text), box.Top + LineHeight(font));
    const Single x = (box.Left + box.Right) / 2, y = (box.Top + box.Bottom) / 2;
    const TAlphaColor expected = call.Kind == THTMLCanvasCall::kBitmap ? 0xFF0000FF : call.Color;
    if (box.Height() > 1) {
      EXPECT_COLOUR_EQ(PixelAt(bitmap, x, y), expected);
    } else {
      // The rule, one unit thick: of the two pixel rows it may cross, one is mostly covered.
      const TAlphaColor above = PixelAt(bitmap, x, y - 0.5f), below = PixelAt(bitmap, x, y + 0.49f);
      EXPECT_LE(std::min(fmx::RedOf(above), fmx::RedOf(below)), 128);
      EXPECT_COLOUR_EQ(PixelAt(bitmap, x, y - 4), 0xFFFFFFFFu);
    }
  }
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 150, 10), 0xFFFFFFFFu);  // right of the block
}

}  // namespace
}  // namespace vkozrl
