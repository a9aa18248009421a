/*
 * Table-driven tests pin down the text helpers of TVKOZRLUtils: Split fills a string list,
 * SplitURL breaks a URL into host, path, query and port, and GetBestDelimiter picks a column
 * delimiter from two sample lines. Further tests check the word-packing functions and
 * ExtractFileNameEx. Each parameterised suite pairs a row struct with a PrintTo overload, so gtest
 * shows a failing row by its fields. Lines copies a list into a vector, so a whole list can be
 * compared with one EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::String;
using U = TVKOZRLUtils;

// Copies the items in index order, so a comparison also checks their order; an empty list gives an
// empty vector, which matches rows that expect {}.
std::vector<String> Lines(const rtl::TStrings& AList) {
  std::vector<String> lines;
  for (rtl::Integer i = 0; i < AList.Count(); ++i) lines.push_back(AList.Strings(i));
  return lines;
}

// --- Split ------------------------------------------------------------------------------

struct SplitCase {
  rtl::Char delimiter;
  const char16_t* input;
  bool clearEmpty;
  // The expected items in order after Split; an empty vector means the list must end up with no
  // items at all.
  std::vector<String> items;
};

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to
// print a failing row.
void PrintTo(const SplitCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.delimiter, ARow.input, ARow.clearEmpty, ARow.items);
}

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, ReplacesTheListByTheItems) {
  const SplitCase& c = GetParam();
  rtl::TStringList list;
  // A stale item: each row's expectation can only hold if Split empties the list before adding, so
  // "old" must be gone afterwards.
  list.Add(u"old");
  U::Split(c.delimiter, c.input, list, c.clearEmpty);
  EXPECT_EQ(Lines(list), c.items);
  // Split also leaves the list set to the row's delimiter with strict delimiting, which is why the
  // leading and trailing spaces in " a ; b c;" survive.
  EXPECT_EQ(list.Delimiter(), c.delimiter);
  EXPECT_TRUE(list.StrictDelimiter());
}

// Traced rows: with clearEmpty, "a,,b" loses its middle empty item; without it the empty item
// stays. A trailing delimiter adds one final empty item, an empty input gives no items, and quotes
// keep the comma inside "x,y".
INSTANTIATE_TEST_SUITE_P(Table, Splitting,
                         testing::Values(SplitCase{u',', u"a,,b", true, {u"a", u"b"}},
                                         SplitCase{u',', u"a,,b", false, {u"a", u"", u"b"}},
                                         SplitCase{u',', u"", false, {}}, SplitCase{u',', u"a,", false, {u"a", u""}},
                                         SplitCase{u',', u",,", true, {}},
                                         SplitCase{u';', u" a ; b c;", false, {u" a ", u" b c", u""}},
                                         SplitCase{u',', u"\"x,y\",z", false, {u"x,y", u"z"}},
                                         SplitCase{u' ', u"a b  c", true, {u"a", u"b", u"c"}},
                                         SplitCase{u'\t', u"1\t2", false, {u"1", u"2"}}));

// On a sorted list that refuses duplicates, a second empty item would be a refused duplicate; the
// expected result shows that empty items are dropped before they are added, and OnChange fires
// once for the whole split.
TEST(Split, DropsEmptyItemsBeforeASortedListSeesThem) {
  rtl::TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(rtl::dupError);
  std::string events;
  list.SetOnChange([&](rtl::TObject*) { events += ">"; });
  U::Split(u',', u"b,,a,,", list, true);  // the second empty item is no refused duplicate
  EXPECT_EQ(Lines(list), (std::vector<String>{u"a", u"b"}));
  EXPECT_EQ(events, ">");
}

// --- SplitURL -----------------------------------------------------------------------------

struct URLCase {
  const char16_t* url;
  const char16_t* host;
  const char16_t* path;
  const char16_t* query;
  // Expected port: 0 when the URL has no port or a non-numeric one.
  rtl::Integer port;
};

void PrintTo(const URLCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.url, ARow.host, ARow.path, ARow.query, ARow.port);
}

class URLSplitting : public testing::TestWithParam<URLCase> {};

TEST_P(URLSplitting, GivesHostPathQueryAndPort) {
  const URLCase& c = GetParam();
  // The outputs start with sentinel values, so each expectation proves that SplitURL overwrote
  // them, including with empty strings and 0.
  String host = u"x", path = u"x", query = u"x";
  rtl::Integer port = -1;
  U::SplitURL(c.url, host, path, query, port);
  EXPECT_EQ(host, c.host);
  EXPECT_EQ(path, c.path);
  EXPECT_EQ(query, c.query);
  EXPECT_EQ(port, c.port);
}

INSTANTIATE_TEST_SUITE_P(Table, URLSplitting,
                         testing::Values(URLCase{u"https://h:8080/a/b?x=1", u"https://h", u"/a/b", u"x=1", 8080},
                                         URLCase{u"h/x", u"https://h", u"/x", u"", 0},
                                         URLCase{u"http://example.com", u"http://example.com", u"", u"", 0},
                                         URLCase{u"HTTP://Example.com/P", u"HTTP://Example.com", u"/P", u"", 0},
                                         URLCase{u"example.com:81?q", u"https://example.com", u"", u"q", 81},
                                         URLCase{u"https://h:abc/x", u"https://h", u"/x", u"", 0},
                                         URLCase{u"https://h/a?b?c", u"https://h", u"/a", u"b?c", 0},
                                         URLCase{u"https://h/a:1", u"https://h", u"/a:1", u"", 0},
                                         URLCase{u"", u"https://", u"", u"", 0}));

// --- GetBestDelimiter -----------------------------------------------------------------------

struct DelimiterCase {
  const char16_t* line1;
  const char16_t* line2;
  rtl::Char expected;
};

void PrintTo(const DelimiterCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.line1, ARow.line2, ARow.expected);
}

class BestDelimiter : public testing::TestWithParam<DelimiterCase> {};

TEST_P(BestDelimiter, PrefersEqualCountsThenMostItems) {
  EXPECT_EQ(U::GetBestDelimiter(GetParam().line1, GetParam().line2), GetParam().expected);
}

// In "a;b|c|d", ';' gives two items and '|' gives three, so the one with more items wins. With
// "a,b,c" against "d;e", ',' gives 3 against 1 and ';' gives 1 against 2, so only a candidate
// absent from both lines gives equal counts.
INSTANTIATE_TEST_SUITE_P(Table, BestDelimiter,
                         testing::Values(DelimiterCase{u"a;b;c", u"d;e;f", u';'}, DelimiterCase{u"a;b|c|d", u"", u'|'},
                                         DelimiterCase{u"", u"", u','}, DelimiterCase{u"abc", u"", u','},
                                         // A candidate found in neither line splits both into one item: a match.
                                         DelimiterCase{u"a;b;c", u"d", u','}, DelimiterCase{u"a,b,c", u"d;e", u'#'},
                                         DelimiterCase{u"a\tb\tc", u"d\te\tf", u'\t'},
                                         DelimiterCase{u"a;b;c|d", u"e;f;g|h", u';'},
                                         DelimiterCase{u"a&b&c&d", u"", u'&'}, DelimiterCase{u"", u"a;b", u','}));

TEST(BestDelimiter, NeverTheLocaleDecimalSeparator) {
  rtl::TFormatSettingsScope scope;
  rtl::FormatSettings().DecimalSeparator = u',';
  // With ',' as the decimal separator, ',' is never tried, and ';' splits each line into two
  // items, equal counts.
  EXPECT_EQ(U::GetBestDelimiter(u"1,5;2,5", u"3,5;4,5"), u';');
  EXPECT_EQ(U::GetBestDelimiter(u"1,5,2", u""), u';');  // the first one left, one item
}

// --- Unit functions ---------------------------------------------------------------------------

TEST(WordFunctions, CombineAndTakeApart) {
  using namespace utils;
  // MakeWord(1, 2) is 1 + 2 * 256 = 513 and MakeLong(1, 2) is 1 + 2 * 65536 = 131073: the second
  // argument is the high half.
  EXPECT_EQ(MakeWord(1, 2), 513);
  EXPECT_EQ(MakeLong(1, 2), 131073);
  // MakeWord(4, 2) is 0x0204 and MakeWord(0, 1) is 0x0100, so the long is 0x0100 shifted up 16
  // bits with 0x0204 below it.
  EXPECT_EQ(MakeLong(MakeWord(4, 2), MakeWord(0, 1)), 0x01000204);
  // The high byte is combined by bitwise or: 0x1FF | 0x100 stays 0x1FF.
  EXPECT_EQ(MakeWord(0x1FF, 1), 0x1FF);  // A is not masked
  // Hiword and LoWord give the upper and the lower 16 bits of the 32-bit value.
  EXPECT_EQ(Hiword(0x12345678), 0x1234);
  EXPECT_EQ(LoWord(0x12345678), 0x5678);
}

TEST(FileNames, PartAfterTheLastSlash) {
  EXPECT_EQ(ExtractFileNameEx(u"/a/b/c.txt"), u"c.txt");
  EXPECT_EQ(ExtractFileNameEx(u"c.txt"), u"c.txt");
  // A path that ends in a slash has an empty name.
  EXPECT_EQ(ExtractFileNameEx(u"/a/"), u"");
}

}  // namespace
}  // namespace vkozrl
