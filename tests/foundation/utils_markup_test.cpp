/*
 * Exercises the markup helpers of TVKOZRLUtils: HTML detection and tag stripping, entity escaping
 * with FixMarkup and its reverse UnFixMarkup, the shared entity table read through
 * HTMLSpecialChar, HTMLEncodedChar, GetMarkupIndex and GetSpecialChar, and the 1-based position,
 * character and replacement helpers. Most checks are gtest value-parameterised tables, each row
 * type paired with a PrintTo overload so a failing row prints its fields. The round-trip suite
 * ties FixMarkup and UnFixMarkup together, including a string made of every encoded character in
 * the table, so a change to either function or to the table shows up there.
 */
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::String;
using U = TVKOZRLUtils;

// --- HTML detection and tag stripping ---------------------------------------------

struct TextCase {
  String input;
  String expected;
};

void PrintTo(const TextCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.input, ARow.expected); }

class IsHTMLTest : public testing::TestWithParam<std::pair<String, bool>> {};

TEST_P(IsHTMLTest, FindsEndTagsSelfClosingTagsAndLineBreaks) {
  // Both detectors must give the same answer for every row.
  EXPECT_EQ(U::IsHTML(GetParam().first), GetParam().second);
  EXPECT_EQ(U::IsHTMLUnicode(GetParam().first), GetParam().second);
}

// An end tag, a self-closing tag or a line-break tag in any letter case marks text as HTML. An
// opening tag on its own, or angle brackets with spaces around them, does not.
INSTANTIATE_TEST_SUITE_P(Markup, IsHTMLTest,
                         testing::ValuesIn(std::vector<std::pair<String, bool>>{{u"a<br>b", true},
                                                                                {u"a<bR>b", true},
                                                                                {u"x</b>", true},
                                                                                {u"<img/>", true},
                                                                                {u"a < b > c", false},
                                                                                {u"<b>bold", false},
                                                                                {u"plain", false},
                                                                                {u"", false}}));

class HTMLStripTest : public testing::TestWithParam<TextCase> {};

TEST_P(HTMLStripTest, DropsTagsAndBreaksLines) { EXPECT_EQ(U::HTMLStrip(GetParam().input), GetParam().expected); }

// Tags vanish, and <br> and <hr> in any case become CRLF. A '<' with no later '>' is kept:
// "x<y>z<w" loses "<y>" but keeps "<w". Entities such as &amp; pass through untouched.
INSTANTIATE_TEST_SUITE_P(Markup, HTMLStripTest,
                         testing::Values(TextCase{u"<b>bold</b> text", u"bold text"}, TextCase{u"a<br>b", u"a\r\nb"},
                                         TextCase{u"a<HR>b<Br>c", u"a\r\nb\r\nc"}, TextCase{u"a < b", u"a < b"},
                                         TextCase{u"x<y>z<w", u"xz<w"},
                                         // The line tag goes first, so the tag around it disappears whole.
                                         TextCase{u"<a <br> b>c", u"c"}, TextCase{u"&amp;<i>x</i>", u"&amp;x"},
                                         TextCase{u"", u""}));

// --- Escaping ---------------------------------------------------------------------------

struct FixCase {
  String input;
  bool specialChars;
  String expected;
};

void PrintTo(const FixCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.input, ARow.specialChars, ARow.expected);
}

class FixMarkupTest : public testing::TestWithParam<FixCase> {};

TEST_P(FixMarkupTest, EscapesOnce) {
  EXPECT_EQ(U::FixMarkup(GetParam().input, GetParam().specialChars), GetParam().expected);
}

// Without specialChars only <, >, & and " are escaped, and é stays. With specialChars, spaces
// become &nbsp; and table characters take their table form, whether named, decimal or hex, and
// with or without a semicolon as the row is written. "&amp;" becomes "&amp;amp;" because its '&'
// is escaped again, while "*amp;" has no '&' and stays.
INSTANTIATE_TEST_SUITE_P(Markup, FixMarkupTest,
                         testing::Values(FixCase{u"a<b & c", false, u"a&lt;b &amp; c"},
                                         FixCase{u"a<b & c", true, u"a&lt;b&nbsp;&amp;&nbsp;c"},
                                         FixCase{u"\"q\">", false, u"&quot;q&quot;&gt;"},
                                         FixCase{u"\u00e9", false, u"\u00e9"},
                                         FixCase{u"\u00e9\u00c9\u20ac\u00df", true, u"&eacute;&Eacute;&euro;&szlig;"},
                                         FixCase{u"\u00d5\u00b7", true, u"&Otilde&middot"},
                                         FixCase{u"\u00a7\u00b6$'", true, u"&sect;&para;&#36;&#39;"},
                                         FixCase{u"\u00fd\u00dd", true, u"&#x00FD;&#221;"},
                                         // Above 256 without a row: decimal, one entity per UTF-16 unit.
                                         FixCase{u"\u0100\u0101\u03a9", true, u"\u0100&#257;&#937;"},
                                         FixCase{u"\U0001F600", true, u"&#55357;&#56832;"},
                                         FixCase{u"*amp;", false, u"*amp;"}, FixCase{u"&amp;", false, u"&amp;amp;"}));

struct UnFixCase {
  String input;
  bool specialChars, specialCharsOnly;
  String expected;
};

void PrintTo(const UnFixCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.input, ARow.specialChars, ARow.specialCharsOnly, ARow.expected);
}

class UnFixMarkupTest : public testing::TestWithParam<UnFixCase> {};

TEST_P(UnFixMarkupTest, ReadsEachEscapeOnce) {
  const UnFixCase& c = GetParam();
  EXPECT_EQ(U::UnFixMarkup(c.input, c.specialChars, c.specialCharsOnly), c.expected);
}

// &nbsp; and other table entities are read only with specialChars. Each escape is read once, so
// "&amp;lt;" gives "&lt;", not "<". Named entities must match a row's case, and references not in
// the table, such as &#37;, stay. With specialCharsOnly, &quot; and &eacute; are read while &lt;
// stays; with both flags false and true, nothing changes. A row stored without a semicolon leaves
// the input's ';' as text: "&Otilde;" gives "Õ;".
INSTANTIATE_TEST_SUITE_P(
    Markup, UnFixMarkupTest,
    testing::Values(UnFixCase{u"&lt;b&gt; &quot;&amp;", false, false, u"<b> \"&"},
                    UnFixCase{u"&nbsp;", true, false, u" "}, UnFixCase{u"&nbsp;", false, false, u"&nbsp;"},
                    UnFixCase{u"&amp;lt;", false, false, u"&lt;"}, UnFixCase{u"&amp;eacute;", true, false, u"&eacute;"},
                    UnFixCase{u"&Eacute;&eacute;&eacute;&Eacute;", true, false, u"\u00c9\u00e9\u00e9\u00c9"},
                    UnFixCase{u"&EACUTE;&hellip;&#37;", true, false, u"&EACUTE;&hellip;&#37;"},
                    UnFixCase{u"a quot; b", true, false, u"a quot; b"},
                    UnFixCase{u"&quot;&lt;&eacute;", true, true, u"\"&lt;\u00e9"},
                    UnFixCase{u"&lt;&eacute;", false, true, u"&lt;&eacute;"},
                    UnFixCase{u"&Otilde;&middot&copy;", true, false, u"\u00d5;\u00b7\u00a9"},
                    UnFixCase{u"&#36;&#39;&#x00FD;&#221;", true, false, u"$'\u00fd\u00dd"},
                    UnFixCase{u"a & b &", true, false, u"a & b &"}));

class MarkupRoundTripTest : public testing::TestWithParam<String> {};

TEST_P(MarkupRoundTripTest, UnFixMarkupRestoresFixMarkup) {
  // Each direction uses the same specialChars flag, so every escape written is one the reader
  // understands.
  EXPECT_EQ(U::UnFixMarkup(U::FixMarkup(GetParam(), false), false, false), GetParam());
  EXPECT_EQ(U::UnFixMarkup(U::FixMarkup(GetParam(), true), true, false), GetParam());
}

String EveryTableCharacter() {
  String all;
  // Joins every encoded character of the table into one string for the round trip.
  for (const String& c : HTMLEncodedChar()) all += c;
  return all;
}

INSTANTIATE_TEST_SUITE_P(Markup, MarkupRoundTripTest,
                         testing::Values(String(u"*amp;"), String(u"&eacute; &Eacute;"), String(u"quot;"),
                                         String(u"&amp;lt;"), String(u"a < b & \"c\" > 'd' $5"),
                                         EveryTableCharacter()));

// --- The entity table --------------------------------------------------------------------

TEST(MarkupTable, RowsKeepTheirFixedForm) {
  // The table has 92 rows whose forms are not uniform. Row 0 lacks the leading '&', row 4 has it,
  // and rows 59 and 89 lack the trailing semicolon. These fixed forms are what FixMarkup writes
  // and UnFixMarkup expects.
  ASSERT_EQ(HTMLSpecialChar().size(), 92u);
  EXPECT_EQ(HTMLSpecialChar()[0], u"amp;");
  EXPECT_EQ(HTMLSpecialChar()[3], u"quot;");
  EXPECT_EQ(HTMLSpecialChar()[4], u"&nbsp;");
  EXPECT_EQ(HTMLEncodedChar()[4], u" ");
  EXPECT_EQ(HTMLSpecialChar()[59], u"&Otilde");
  EXPECT_EQ(HTMLSpecialChar()[89], u"&middot");
  EXPECT_EQ(HTMLSpecialChar()[66], u"&sect;");
  EXPECT_EQ(HTMLSpecialChar()[88], u"&para;");
}

class GetMarkupIndexTest : public testing::TestWithParam<std::pair<String, int>> {};

TEST_P(GetMarkupIndexTest, FindsTheZeroBasedRow) { EXPECT_EQ(U::GetMarkupIndex(GetParam().first), GetParam().second); }

// Rows are 0-based and -1 means absent. Where both letter cases have rows, the exact case wins:
// "&Eacute;" is 25 while "&eacute;" is 5. Otherwise case is ignored, so "&COPY;" finds 51 and
// "AMP;" finds row 0, "amp;". The last row is 91.
INSTANTIATE_TEST_SUITE_P(Markup, GetMarkupIndexTest,
                         testing::ValuesIn(std::vector<std::pair<String, int>>{{u"&Eacute;", 25},
                                                                               {u"&eacute;", 5},
                                                                               {u"&COPY;", 51},
                                                                               {u"&copy;", 51},
                                                                               {u"AMP;", 0},
                                                                               {u"&para;", 62},
                                                                               {u"&sup3;", 91},
                                                                               {u"&bogus;", -1},
                                                                               {u"", -1}}));

TEST(MarkupTable, IndexOfTextInArrayStaysWithinHighAndTheArray) {
  const String values[] = {u"a", u"B", u"&Ecirc;"};
  // The third argument is the highest index searched. High 2 reaches "B" at 1, ignoring case; high
  // 0 checks only "a"; high -1 checks nothing. A high of 100 is held to the array's three entries.
  // "&ecirc;" does not match "&Ecirc;", while plain "b" matches "B".
  EXPECT_EQ(U::IndexOfTextInArray(u"b", values, 2), 1);
  EXPECT_EQ(U::IndexOfTextInArray(u"b", values, 0), -1);
  EXPECT_EQ(U::IndexOfTextInArray(u"a", values, -1), -1);
  EXPECT_EQ(U::IndexOfTextInArray(u"&ecirc;", values, 100), -1);
  EXPECT_EQ(U::IndexOfTextInArray(u"&Ecirc;", values, 100), 2);
}

TEST(MarkupTable, GetSpecialCharIsOneBasedAndChecked) {
  // The index is 1-based, one above the table row: 1 is row 0's "&", 5 is row 4's space, and 92 is
  // the last row. 0 and 93 fall outside and raise ERangeError.
  EXPECT_EQ(U::GetSpecialChar(1), u"&");
  EXPECT_EQ(U::GetSpecialChar(5), u" ");
  EXPECT_EQ(U::GetSpecialChar(92), u"\u00b3");
  EXPECT_THROW(U::GetSpecialChar(0), rtl::ERangeError);
  EXPECT_THROW(U::GetSpecialChar(93), rtl::ERangeError);
}

// --- Positions and characters --------------------------------------------------------------

struct PosCase {
  String sub, text;
  int exact, noCase;
};

void PrintTo(const PosCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.sub, ARow.text, ARow.exact, ARow.noCase);
}

class TextPositionTest : public testing::TestWithParam<PosCase> {};

TEST_P(TextPositionTest, IsOneBasedAndZeroWhenAbsent) {
  const PosCase& c = GetParam();
  // Seeded with -7 so the checks show the out parameter is overwritten even when the answer is 0.
  rtl::Integer result = -7;
  // VarPos returns the 1-based position and stores the same value in result. In "abcb", "b" is
  // found at 2, the first occurrence. VarPosNoCase and IPos ignore case for "B" in "abc" (2), but
  // É does not find é. An empty or longer substring gives 0.
  EXPECT_EQ(U::VarPos(c.sub, c.text, result), c.exact);
  EXPECT_EQ(result, c.exact);
  EXPECT_EQ(U::VarPosNoCase(c.sub, c.text, result), c.noCase);
  EXPECT_EQ(result, c.noCase);
  EXPECT_EQ(U::IPos(c.sub, c.text), c.noCase);
}

INSTANTIATE_TEST_SUITE_P(Markup, TextPositionTest,
                         testing::Values(PosCase{u"b", u"abcb", 2, 2}, PosCase{u"B", u"abc", 0, 2},
                                         PosCase{u"\u00c9", u"a\u00e9", 0, 0}, PosCase{u"x", u"abc", 0, 0},
                                         PosCase{u"", u"abc", 0, 0}, PosCase{u"abcd", u"abc", 0, 0}));

TEST(TextSearch, CharInStrIsZeroOutsideTheText) {
  // Positions are 1-based; 0, a position past the end, and any position in empty text give '\0'.
  EXPECT_EQ(U::CharInStr(u"abc", 1), u'a');
  EXPECT_EQ(U::CharInStr(u"abc", 3), u'c');
  EXPECT_EQ(U::CharInStr(u"abc", 0), u'\0');
  EXPECT_EQ(U::CharInStr(u"abc", 4), u'\0');
  EXPECT_EQ(U::CharInStr(u"", 1), u'\0');
}

TEST(TextSearch, TagReplaceStringReplacesTheFirstMatchIgnoringASCIICase) {
  String text = u"a<br>b<BR>";
  // Only the first match is replaced, ignoring ASCII case: "<br>" is replaced and the later "<BR>"
  // is left.
  EXPECT_TRUE(U::TagReplaceString(u"<BR>", u"|", text));
  EXPECT_EQ(text, u"a|b<BR>");
  // With no match the call returns false and leaves the text as it was; an empty pattern also
  // returns false.
  EXPECT_FALSE(U::TagReplaceString(u"zz", u"|", text));
  EXPECT_EQ(text, u"a|b<BR>");
  EXPECT_FALSE(U::TagReplaceString(u"", u"|", text));
}

}  // namespace
}  // namespace vkozrl
