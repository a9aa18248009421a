/*
 * Pins the filter language of TVKOZRLUtils::MatchStrEx and of Matches, its one-operand form:
 * wildcards, negation, the operators applied strictly left to right, parentheses, quotes, case
 * folding, and numeric and date comparisons that follow the locale. It also covers IsDate, which
 * reads day, month, year and an optional time in the order the short date format gives, and the
 * helpers the filter code exposes: space stripping, operator search, parenthesis balancing,
 * thousand-separator removal and character sets. Tests that change the locale do so under a
 * TFormatSettingsScope; the others rely on the default month/day/year order with ',' as thousand
 * separator.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Utf8.h"
#include "support/DateFields.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::String;
using testsupport::DateFields;
using U = TVKOZRLUtils;

// Converts for gtest's << so a failing row prints its value readably.
std::string Utf8(const String& s) { return rtl::StringToUtf8(s); }

// --- Filter expressions --------------------------------------------------------------------

struct FilterCase {
  String filter, value;
  bool caseSensitive, expected;
};

void PrintTo(const FilterCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.filter, ARow.value, ARow.caseSensitive, ARow.expected);
}

class MatchStrExTest : public testing::TestWithParam<FilterCase> {};

TEST_P(MatchStrExTest, EvaluatesTheFilter) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(U::MatchStrEx(c.filter, c.value, c.caseSensitive), c.expected);
}

// Named flags for the case argument of MatchStrEx; MatchesTest takes no case argument and ignores
// the field.
constexpr bool CS = true, CI = false;

// '*' matches even the empty value, an empty or all-space filter matches only the empty value, and
// a lone '=' matches nothing here.
INSTANTIATE_TEST_SUITE_P(EmptyFiltersAndValues, MatchStrExTest,
                         testing::Values(FilterCase{u"*", u"", CS, true}, FilterCase{u"*", u"anything", CS, true},
                                         FilterCase{u"a", u"", CS, false}, FilterCase{u"a*", u"", CS, false},
                                         FilterCase{u"", u"", CS, true}, FilterCase{u"   ", u"", CS, true},
                                         FilterCase{u"", u"x", CS, false}, FilterCase{u"=", u"x", CS, false}));

// In these rows '|', ';' and '^' each let either side match and '&' needs both; a leading '=' asks
// for equality, spaces outside quotes are dropped before matching, and a quoted operand is matched
// literally, its spaces and '&' included.
INSTANTIATE_TEST_SUITE_P(
    Operators, MatchStrExTest,
    testing::Values(FilterCase{u"a*|b*", u"apple", CS, true}, FilterCase{u"a*|b*", u"berry", CS, true},
                    FilterCase{u"a*|b*", u"cherry", CS, false}, FilterCase{u"a;b", u"b", CS, true},
                    FilterCase{u"a^b", u"b", CS, true}, FilterCase{u"a*&*e", u"apple", CS, true},
                    FilterCase{u"a*&*e", u"apply", CS, false},
                    // Trailing operators: the empty operand matches everything.
                    FilterCase{u"a|", u"zzz", CS, true}, FilterCase{u"a&", u"a", CS, true},
                    FilterCase{u"a&", u"b", CS, false}, FilterCase{u"=abc", u"abc", CS, true},
                    FilterCase{u" a b ", u"ab", CS, true}, FilterCase{u"\"a b\"", u"a b", CS, true},
                    FilterCase{u"\"a b\"", u"ab", CS, false}, FilterCase{u"\"a&b\"", u"a&b", CS, true},
                    FilterCase{u"\"a&b\"", u"a", CS, false}));

// Worked: 'a|b&c' on 'a' is (a|b), true, then &c, false; 'c&a|b' on 'b' is (c&a), false, then |b,
// true.
INSTANTIATE_TEST_SUITE_P(PrecedenceAndGroups, MatchStrExTest,
                         testing::Values(
                             // Strictly left to right: (a|b)&c, not a|(b&c).
                             FilterCase{u"a|b&c", u"a", CS, false}, FilterCase{u"c&a|b", u"b", CS, true},
                             FilterCase{u"(a*|b*)&*y", u"berry", CS, true},
                             FilterCase{u"(a*|b*)&*y", u"apple", CS, false}, FilterCase{u"a*&(*b|*c)", u"ab", CS, true},
                             FilterCase{u"a*&(*b|*c)", u"ac", CS, true}, FilterCase{u"a*&(*b|*c)", u"ad", CS, false},
                             FilterCase{u"a*&(*b|*c)", u"xb", CS, false}, FilterCase{u"((a))", u"a", CS, true},
                             FilterCase{u"(x|(y|a))&a*", u"a", CS, true},
                             // An unmatched "(" groups up to the end.
                             FilterCase{u"(a|b", u"a", CS, true}, FilterCase{u"(a|b", u"c", CS, false},
                             FilterCase{u"x|(", u"x", CS, true}));

// '?' stands for exactly one character and '*' for any run including none, so 'ab*b' needs a
// second b; a leading '!' negates the whole pattern, and a quoted part is matched as plain text
// alongside the rest.
INSTANTIATE_TEST_SUITE_P(Wildcards, MatchStrExTest,
                         testing::Values(FilterCase{u"*b", u"ab", CS, true}, FilterCase{u"*b", u"ba", CS, false},
                                         FilterCase{u"a?c", u"abc", CS, true}, FilterCase{u"a?c", u"ac", CS, false},
                                         FilterCase{u"ab*b", u"ab", CS, false}, FilterCase{u"ab*b", u"abb", CS, true},
                                         FilterCase{u"ab*b", u"abxyb", CS, true}, FilterCase{u"a**c", u"ac", CS, true},
                                         FilterCase{u"a*", u"a", CS, true}, FilterCase{u"a*b", u"a", CS, false},
                                         FilterCase{u"!a*", u"berry", CS, true},
                                         FilterCase{u"!a*", u"apple", CS, false}, FilterCase{u"a!b", u"ab", CS, false},
                                         FilterCase{u"a!b", u"abc", CS, true}, FilterCase{u"a!b", u"xyz", CS, true},
                                         FilterCase{u"*!a", u"xa", CS, false}, FilterCase{u"\"a\"b", u"ab", CS, true}));

// Without case sensitivity both texts are upper-cased before matching, so 'ß' becomes 'SS' and
// matches STRASSE; with it, 'C' sorts before 'b' in code order, so '>b' fails.
INSTANTIATE_TEST_SUITE_P(CaseRules, MatchStrExTest,
                         testing::Values(FilterCase{u"a*|b*", u"Apple", CS, false},
                                         FilterCase{u"a*|b*", u"Apple", CI, true}, FilterCase{u"ABC", u"abc", CI, true},
                                         FilterCase{u"\u00e9cole", u"\u00c9COLE", CI, true},
                                         FilterCase{u"stra\u00dfe", u"STRASSE", CI, true},
                                         FilterCase{u"stra\u00dfe", u"STRASSE", CS, false},
                                         // Comparisons see the upper-cased texts too.
                                         FilterCase{u">b", u"C", CI, true}, FilterCase{u">b", u"C", CS, false}));

// Both sides are read as numbers when they can be, after the thousand separator is removed:
// '1,000.5' is 1000.5 and exceeds 1000, while '99.5' fails '>=100'.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, MatchStrExTest,
    testing::Values(FilterCase{u">=100&<200", u"100", CS, true}, FilterCase{u">=100&<200", u"150", CS, true},
                    FilterCase{u">=100&<200", u"199", CS, true}, FilterCase{u">=100&<200", u"200", CS, false},
                    FilterCase{u">=100&<200", u"99.5", CS, false}, FilterCase{u"<=2.5", u"2.5", CS, true},
                    FilterCase{u">1,000", u"1500", CS, true}, FilterCase{u">1,000", u"999", CS, false},
                    FilterCase{u">1,000", u"1,000.5", CS, true},
                    // Numbers, not text: "10" sorts before "9" as text.
                    FilterCase{u">9", u"10", CS, true}, FilterCase{u">5", u"abc", CS, true},
                    FilterCase{u">5", u"3", CS, false}, FilterCase{u"<b", u"a", CS, true},
                    // Dates (month/day/year here), not text.
                    FilterCase{u">1/2/2020", u"1/3/2020", CS, true}, FilterCase{u">1/2/2020", u"12/1/2019", CS, false},
                    FilterCase{u">1/2/2020&<2/1/2020", u"1/15/2020", CS, true},
                    FilterCase{u"(>1/1/2020&<1/31/2020)|x", u"x", CS, true},
                    FilterCase{u">\"1/1/20 10:00\"", u"1/1/20 11:00", CS, true},
                    FilterCase{u">\"1/1/20 10:00\"", u"1/1/20 09:00", CS, false},
                    // A value that names no real date compares as text.
                    FilterCase{u">1/2/2020", u"2/30/2020", CS, true}, FilterCase{u"<1/2/2020", u"2/30/2020", CS, false},
                    FilterCase{u">1/2/2020", u"1/1/2020 10:30:60", CS, false}));

// The filter's own date must be real, unlike the value's; the whole filter is read, so the bad
// date raises even though 'x' alone already matches.
TEST(MatchStrEx, FilterThatNamesNoRealDateIsAnError) {
  EXPECT_THROW(U::MatchStrEx(u">2/30/2020", u"1/1/2020", true), rtl::EConvertError);
  EXPECT_THROW(U::MatchStrEx(u"x|>0/1/2020", u"x", true), rtl::EConvertError);
}

TEST(MatchStrEx, DeepGroupsAreRefused) {
  const auto nested = [](int depth) { return String(depth, u'(') + u"a" + String(depth, u')'); };
  // 150 nested levels still work while 5000 are refused with EConvertError, so the nesting limit
  // lies somewhere in between.
  EXPECT_TRUE(U::MatchStrEx(nested(150), u"a", true));
  EXPECT_THROW(U::MatchStrEx(nested(5000), u"a", true), rtl::EConvertError);
}

// Twelve stars against 20000 characters would take far too long with naive backtracking; the test
// only passes if matching finishes in reasonable time.
TEST(MatchStrEx, PathologicalWildcardPatternFinishes) {
  const String value(20000, u'a');
  EXPECT_FALSE(U::MatchStrEx(u"a*a*a*a*a*a*a*a*a*a*a*a*b", value, true));
  EXPECT_TRUE(U::MatchStrEx(u"a*a*a*a*a*a*a*a*a*a*a*a*a", value, true));
  EXPECT_FALSE(U::MatchStrEx(u"*?*?*?*?*?*?*?*?*?*?*?*?b", value, false));
}

// A filter is read once for the values matched after it: switching filters or the case rule in
// between, or the filter raising, changes no answer.
struct RereadCase {
  String value;
  bool caseSensitive, caseInsensitive;  // the answers of "(a*|b*)&*y"
};

TEST(MatchStrEx, ReadingAFilterOnceChangesNoAnswer) {
  const String filter = u"(a*|b*)&*y";
  const RereadCase rows[] = {{u"berry", true, true}, {u"Berry", false, true}, {u"apple", false, false},
                             {u"", false, false},    {u"ay", true, true},     {u"BAY", false, true}};
  // The first pass asks case-sensitively alone; the second puts a case-insensitive match, another
  // filter and a raising one before asking the first question again.
  for (const RereadCase& row : rows)
    EXPECT_EQ(U::MatchStrEx(filter, row.value, CS), row.caseSensitive) << Utf8(row.value);
  for (const RereadCase& row : rows) {
    EXPECT_EQ(U::MatchStrEx(filter, row.value, CI), row.caseInsensitive) << Utf8(row.value);
    EXPECT_TRUE(U::MatchStrEx(u"*", row.value, CS));
    EXPECT_THROW(U::MatchStrEx(u"x|>2/30/2020", u"x", CS), rtl::EConvertError);
    EXPECT_EQ(U::MatchStrEx(filter, row.value, CS), row.caseSensitive) << Utf8(row.value);
  }
}

// The locale is read at every match, not with the filter.
TEST(MatchStrEx, SameFilterFollowsALocaleChange) {
  rtl::TFormatSettingsScope restore;
  EXPECT_TRUE(U::MatchStrEx(u">1/2/2020", u"2/1/2020", true));  // 1 February after 2 January
  rtl::FormatSettings().ShortDateFormat = u"dd/mm/yyyy";
  EXPECT_FALSE(U::MatchStrEx(u">1/2/2020", u"2/1/2020", true));  // 2 January after 1 February
}

TEST(MatchStrEx, ThreadsMatchTheirOwnFilters) {
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  // Each thread captures its own copy of the filter, and two threads share each pattern, so any
  // cross-talk between concurrent matches shows up as a wrong answer.
  for (const String filter : {u"a*", u"*a", u"a*", u"*a"}) {
    threads.emplace_back([&wrong, filter] {
      // 'a*' must match 'ab' but not 'ba', and '*a' the reverse; prefix picks which answer is
      // expected.
      const bool prefix = filter.front() == u'a';
      for (int i = 0; i < 2000; ++i) {
        if (U::MatchStrEx(filter, u"ab", CS) != prefix || U::MatchStrEx(filter, u"ba", CS) == prefix) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

// Dates follow the locale: its field order and separators; numbers keep "." as decimal
// separator and drop the locale's thousand separator.
TEST(MatchStrEx, FollowsTheLocale) {
  rtl::TFormatSettingsScope restore;
  rtl::FormatSettings().ShortDateFormat = u"dd/mm/yyyy";
  // Day first now: 3/2/2020 is 3 February, after 1 February, while 31/1/2020 comes before it.
  EXPECT_TRUE(U::MatchStrEx(u">1/2/2020", u"3/2/2020", true));
  EXPECT_FALSE(U::MatchStrEx(u">1/2/2020", u"31/1/2020", true));
  rtl::FormatSettings().ShortDateFormat = u"dd.MM.yyyy";
  rtl::FormatSettings().DateSeparator = u'.';
  // With '.' as thousand separator, '1.000' reads as 1000, so 1500 passes and 999 does not.
  rtl::FormatSettings().ThousandSeparator = u'.';
  EXPECT_TRUE(U::MatchStrEx(u"<1.2.2020", u"31.1.2020", true));
  EXPECT_TRUE(U::MatchStrEx(u">1.000", u"1500", true));
  EXPECT_FALSE(U::MatchStrEx(u">1.000", u"999", true));
}

// --- One operand ------------------------------------------------------------------------

class MatchesTest : public testing::TestWithParam<FilterCase> {};

TEST_P(MatchesTest, DecidesOneOperand) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(U::Matches(c.filter, c.value), c.expected);
  // The String overload and the raw-pointer overload must give the same answer for each row.
  EXPECT_EQ(U::Matches(c.filter.c_str(), c.value.c_str()), c.expected);
}

// An empty filter, any operand against an empty value and a lone '!' all match, but a quoted empty
// text does not match 'abc'; comparison operands may be quoted and may follow the operator after a
// space.
INSTANTIATE_TEST_SUITE_P(
    Operands, MatchesTest,
    testing::Values(FilterCase{u">=100&<200", u"150", CS, true}, FilterCase{u">=100&<200", u"200", CS, false},
                    FilterCase{u">200^<100", u"50", CS, true}, FilterCase{u">200^<100", u"150", CS, false},
                    FilterCase{u"> 5", u"6", CS, true}, FilterCase{u">\"New York\"", u"Oslo", CS, true},
                    FilterCase{u">=\"a b\"", u"a b", CS, true}, FilterCase{u">\"x\"", u"y", CS, true},
                    FilterCase{u"", u"x", CS, true}, FilterCase{u"abc", u"", CS, true},
                    FilterCase{u"!", u"abc", CS, true}, FilterCase{u"\"\"", u"abc", CS, false}));

TEST(Matches, NullPointersAreEmptyTexts) {
  // A null pointer on either side is treated as an empty text, and each case gives true.
  EXPECT_TRUE(U::Matches(nullptr, u"x"));
  EXPECT_TRUE(U::Matches(u"x", nullptr));
}

// --- Dates -----------------------------------------------------------------------------------

struct DateCase {
  String text;
  bool isDate;
  DateFields expected;  // all zero: not checked
};

void PrintTo(const DateCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.isDate, ARow.expected);
}

class IsDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(IsDateTest, ReadsDayMonthYear) {
  rtl::TFormatSettingsScope restore;
  rtl::FormatSettings().ShortDateFormat = u"dd/mm/yyyy";
  // Starts at -1 so that the rows which check a date see the value IsDate wrote.
  rtl::TDateTime date = -1;
  EXPECT_EQ(U::IsDate(GetParam().text, date), GetParam().isDate);
  if (GetParam().expected != DateFields{}) {
    EXPECT_EQ(DateFields::Decode(date), GetParam().expected);
  }
}

// Day comes first here; surrounding spaces are trimmed and a two-digit year stays year 20, not
// expanded. '12/1/2020 10' still writes its date although the call returns false.
INSTANTIATE_TEST_SUITE_P(
    Dates, IsDateTest,
    testing::Values(DateCase{u"12/1/2020", true, {2020, 1, 12}},
                    DateCase{u"12/1/2020 10:30", true, {2020, 1, 12, 10, 30}},
                    DateCase{u"12/1/2020 10:30:15", true, {2020, 1, 12, 10, 30, 15}},
                    DateCase{u"  3/4/2020  ", true, {2020, 4, 3}}, DateCase{u"1/1/20", true, {20, 1, 1}},
                    DateCase{u"1/1/20 6:00", true, {20, 1, 1, 6}},
                    // No time separator: the date is read, but the text is no date.
                    DateCase{u"12/1/2020 10", false, {2020, 1, 12}}, DateCase{u"31/13/2020", false, {}},
                    DateCase{u"32/1/2020", false, {}}, DateCase{u"1/2", false, {}}, DateCase{u"a/1/2020", false, {}},
                    DateCase{u"-1/1/2020", false, {}}, DateCase{u"12/1/2020 24:00", false, {}},
                    DateCase{u"12/1/2020 10:60", false, {}}, DateCase{u"12/1/2020 10:30:61", false, {}},
                    DateCase{u"12/1/2020 x:30", false, {}}));

// Fields inside the accepted ranges that form no calendar date raise EConvertError, while
// out-of-range fields such as month 13, day 32 or second 61 only make IsDate return false.
TEST(IsDate, FieldsThatNameNoRealDateRaise) {
  rtl::TFormatSettingsScope restore;
  rtl::FormatSettings().ShortDateFormat = u"dd/mm/yyyy";
  rtl::TDateTime date = 0;
  for (const String text : {u"31/2/2020", u"0/1/2020", u"1/0/2020", u"1/1/0", u"1/1/2020 10:30:60"})
    EXPECT_THROW(U::IsDate(text, date), rtl::EConvertError) << Utf8(text);
}

TEST(IsDate, FieldOrderComesFromTheShortDateFormat) {
  rtl::TFormatSettingsScope restore;
  rtl::TDateTime date = 0;
  ASSERT_TRUE(U::IsDate(u"1/12/2020", date));  // default month/day/year
  EXPECT_EQ(DateFields::Decode(date), (DateFields{2020, 1, 12}));
  // Year-first order with '-' is read once both the format and the separator are changed.
  rtl::FormatSettings().ShortDateFormat = u"yyyy-mm-dd";
  rtl::FormatSettings().DateSeparator = u'-';
  ASSERT_TRUE(U::IsDate(u"2020-1-12", date));
  EXPECT_EQ(DateFields::Decode(date), (DateFields{2020, 1, 12}));
}

// --- Helpers ------------------------------------------------------------------------------

TEST(FilterHelpers, StripLogicSpacesKeepsQuotedSpaces) {
  // Spaces between tokens go and spaces inside quotes stay; the quote characters themselves are
  // kept.
  EXPECT_EQ(U::StripLogicSpaces(u" a b "), u"ab");
  EXPECT_EQ(U::StripLogicSpaces(u"\"a b\" c \"d"), u"\"a b\"c\"d");
  EXPECT_EQ(U::StripLogicSpaces(u""), u"");
}

TEST(FilterHelpers, FirstCharSkipsQuotedCharacters) {
  const TVKOZRLUtilsCharSet ops = U::CreateCharSet(u"&|");
  rtl::Integer pos = 0;
  // Positions are 1-based, so '&' is at 2; with no operator found the result is the NUL character
  // and pos is -1.
  EXPECT_EQ(U::FirstChar(ops, u"a&b", pos), u'&');
  EXPECT_EQ(pos, 2);
  // The '&' inside quotes is skipped, and '|' is the sixth character.
  EXPECT_EQ(U::FirstChar(ops, u"\"a&b\"|c", pos), u'|');
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(U::FirstChar(ops, u"abc", pos), u'\0');
  EXPECT_EQ(pos, -1);
}

TEST(FilterHelpers, ClosingParenthesisBalancesFromTheStart) {
  // Returns the 1-based position of the ')' matching the '(' at the start, e.g. 6 for '((a)b)c'; 0
  // when it never closes or the text starts otherwise.
  EXPECT_EQ(U::ClosingParenthesis(u"(a)"), 3);
  EXPECT_EQ(U::ClosingParenthesis(u"((a)b)c"), 6);
  EXPECT_EQ(U::ClosingParenthesis(u"(a"), 0);
  EXPECT_EQ(U::ClosingParenthesis(u")("), 0);
  EXPECT_EQ(U::ClosingParenthesis(u""), 0);
}

TEST(FilterHelpers, StripThousandSepUsesTheLocale) {
  rtl::TFormatSettingsScope restore;
  // Only the locale's thousand separator is removed; with '.' as separator, '1.234,5' keeps its
  // comma.
  EXPECT_EQ(U::StripThousandSep(u"1,234,567.5"), u"1234567.5");
  rtl::FormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(U::StripThousandSep(u"1.234,5"), u"1234,5");
}

TEST(CharSets, BuildCombineAndTest) {
  const auto set = [](const String& s) { return U::CreateCharSet(s); };
  EXPECT_FALSE(U::CharInSet(u'a', {}));
  EXPECT_TRUE(U::CharInSet(u'b', set(u"abc")));
  // Sets behave as ordered sequences: subtracting removes every copy ('abca' less 'a' gives 'bc'),
  // adding keeps duplicates ('ab' plus 'b' gives 'abb'), and equality compares the sequences.
  EXPECT_EQ(U::SubCharSet(set(u"abca"), set(u"a")), set(u"bc"));
  EXPECT_EQ(U::AddCharSet(set(u"ab"), set(u"b")), set(u"abb"));
  EXPECT_EQ(U::NumericCharSet(), set(u"0123456789"));
  // 52 letters, lower case a to z first, then A to Z.
  const TVKOZRLUtilsCharSet alpha = U::AlphaCharSet();
  ASSERT_EQ(alpha.size(), 52u);
  EXPECT_EQ(alpha.front(), u'a');
  EXPECT_EQ(alpha[26], u'A');
  EXPECT_EQ(alpha.back(), u'Z');
}

TEST(CharSets, IsLetterOrDigitIsASCIIOnly) {
  for (const rtl::Char c : String(u"azAZ09")) EXPECT_TRUE(U::IsLetterOrDigit(c));
  // Underscore, space, an accented Latin letter and a non-ASCII digit are all rejected.
  for (const rtl::Char c : String(u"_ \u00e9\u0661")) EXPECT_FALSE(U::IsLetterOrDigit(c));
}

}  // namespace
}  // namespace vkozrl
