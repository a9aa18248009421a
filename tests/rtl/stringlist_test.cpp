/*
 * Exercises TStringList: splitting and joining delimited, comma and line-broken text, name=value
 * access, sorted insertion under the three duplicate policies, bulk loads into sorted lists,
 * object ownership, index checks, change events, Assign, and file and stream I/O. LinesOf and Fill
 * move lines between a list and a std::vector<String>, and Show renders lines as UTF-8 for failure
 * messages. The bulk-load suite runs each load through Loaded, which records the final lines, any
 * EListError message and the order of OnChanging and OnChange calls in an Outcome. Every such load
 * is then compared with adding lines one at a time. File tests use a fixture that owns a temporary
 * directory.
 */
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/FileReplacement.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace rtl {
namespace {

using Lines = std::vector<String>;

// Copies every line in index order into a vector, the form the expectations use.
Lines LinesOf(const TStrings& list) {
  Lines lines;
  for (Integer i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// Clears first, so afterwards the list holds exactly these lines, in this order unless the list is
// sorted.
void Fill(TStrings& list, const Lines& lines) {
  list.Clear();
  for (const String& line : lines) list.Add(line);
}

// Readable failure output for UTF-16 lines.
std::string Show(const Lines& lines) {
  // Each line sits in angle brackets so that empty lines and blanks at the edges stay visible:
  // {"a", ""} prints as [<a><>].
  std::string text = "[";
  for (const String& line : lines) text += "<" + StringToUtf8(line) + ">";
  return text + "]";
}

// ---- delimited text ----

struct SplitCase {
  String text;
  bool strict;
  Lines expected;
  // Delimiter and quote default to comma and double quote, so most rows set only text, strict and
  // expected.
  Char delimiter = u',';
  Char quote = u'"';
};

void PrintTo(const SplitCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.strict, ARow.expected, ARow.delimiter, ARow.quote);
}

class DelimitedTextSplit : public testing::TestWithParam<SplitCase> {};

// The list starts with "old", so each row also checks that SetDelimitedText replaces earlier lines
// rather than appending to them.
TEST_P(DelimitedTextSplit, GivesTheItems) {
  const SplitCase& c = GetParam();
  TStringList list;
  list.Add(u"old");
  list.SetDelimiter(c.delimiter);
  list.SetQuoteChar(c.quote);
  list.SetStrictDelimiter(c.strict);
  list.SetDelimitedText(c.text);
  EXPECT_EQ(LinesOf(list), c.expected) << StringToUtf8(c.text) << " gave " << Show(LinesOf(list));
}

// Strict mode splits only at the delimiter and keeps blanks. A quote opens a quoted item only as
// the item's first character, and a doubled quote inside stands for one. Text after the closing
// quote starts a new item, so "\"ab\"cd,e" gives ab, cd, e. An unterminated quote runs to the end,
// and embedded NUL characters are kept.
INSTANTIATE_TEST_SUITE_P(Strict, DelimitedTextSplit,
                         testing::Values(SplitCase{u"", true, {}}, SplitCase{u"a", true, {u"a"}},
                                         SplitCase{u"a,b,c", true, {u"a", u"b", u"c"}},
                                         SplitCase{u"a,,b", true, {u"a", u"", u"b"}},
                                         SplitCase{u"a,", true, {u"a", u""}},  // trailing delimiter
                                         SplitCase{u",a", true, {u"", u"a"}}, SplitCase{u",", true, {u"", u""}},
                                         SplitCase{u"\"\"", true, {u""}},
                                         SplitCase{u" a b , c", true, {u" a b ", u" c"}},
                                         SplitCase{u"\"a,b\",c", true, {u"a,b", u"c"}},
                                         SplitCase{u"\"say \"\"hi\"\"\",x", true, {u"say \"hi\"", u"x"}},
                                         SplitCase{u"x\"y,z", true, {u"x\"y", u"z"}},  // quote only counts first
                                         SplitCase{u"\"ab\"cd,e", true, {u"ab", u"cd", u"e"}},
                                         SplitCase{u"a,\"open", true, {u"a", u"open"}},  // unterminated quote
                                         SplitCase{u"a;'b;c';'it''s'", true, {u"a", u"b;c", u"it's"}, u';', u'\''},
                                         SplitCase{String(u"a\0b,c", 5), true, {String(u"a\0b", 3), u"c"}}));

// Non-strict mode also splits at every character up to the space and drops runs of them around
// items. Blanks after a trailing delimiter are dropped too: "a," gives an empty last item, but "a,
// " gives none.
INSTANTIATE_TEST_SUITE_P(NonStrict, DelimitedTextSplit,
                         testing::Values(SplitCase{u" ", false, {}}, SplitCase{u"a b", false, {u"a", u"b"}},
                                         SplitCase{u"  a  b ,c ", false, {u"a", u"b", u"c"}},
                                         SplitCase{u"a,\tb\r\nc", false, {u"a", u"b", u"c"}},
                                         SplitCase{u"a\x01"
                                                   u"b",
                                                   false,
                                                   {u"a", u"b"}},
                                         SplitCase{u"\"a b\" c", false, {u"a b", u"c"}},
                                         SplitCase{u"a,,b", false, {u"a", u"", u"b"}},
                                         SplitCase{u"a,", false, {u"a", u""}},
                                         SplitCase{u"a, ", false, {u"a"}},  // blanks after the last delimiter
                                         SplitCase{u"\"x, \"\"y\"\"\" , z", false, {u"x, \"y\"", u"z"}}));

// With a blank as the delimiter, the two spaces count as one split, not as an empty item between
// them.
TEST(DelimitedText, BlankDelimiterMergesRuns) {
  TStringList list;
  list.SetDelimiter(u' ');
  list.SetDelimitedText(u"a  b");
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b"}));
}

struct JoinCase {
  Lines lines;
  bool strict;
  String expected;
};

void PrintTo(const JoinCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.lines, ARow.strict, ARow.expected);
}

class DelimitedTextJoin : public testing::TestWithParam<JoinCase> {};

// Checks the joined text and also that splitting it again with the same strictness gives back the
// original lines.
TEST_P(DelimitedTextJoin, QuotesWhatWouldSplitAndRoundTrips) {
  const JoinCase& c = GetParam();
  TStringList list;
  list.SetStrictDelimiter(c.strict);
  Fill(list, c.lines);
  EXPECT_EQ(list.DelimitedText(), c.expected);
  TStringList back;
  back.SetStrictDelimiter(c.strict);
  back.SetDelimitedText(list.DelimitedText());
  EXPECT_EQ(LinesOf(back), c.lines) << Show(LinesOf(back));
}

// A lone empty line is quoted because bare empty text would split into no lines, while two empty
// lines need only the comma. Non-strict joins quote items that hold blanks or control characters.
// Strict joins quote only items that hold the delimiter or the quote, doubling embedded quotes.
// Non-ASCII text needs no quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, DelimitedTextJoin,
    testing::Values(JoinCase{{}, false, u""}, JoinCase{{u""}, false, u"\"\""}, JoinCase{{u""}, true, u"\"\""},
                    JoinCase{{u"", u""}, false, u","}, JoinCase{{u"a", u"", u"b"}, false, u"a,,b"},
                    JoinCase{{u"a b", u"c"}, false, u"\"a b\",c"}, JoinCase{{u"a b", u"c"}, true, u"a b,c"},
                    JoinCase{{u" lead", u"trail "}, true, u" lead,trail "}, JoinCase{{u"a,b"}, true, u"\"a,b\""},
                    JoinCase{{u"say \"hi\"", u"x"}, true, u"\"say \"\"hi\"\"\",x"},
                    JoinCase{{u"tab\there", u"line\nbreak"}, false, u"\"tab\there\",\"line\nbreak\""},
                    JoinCase{{String(u"nul\0in", 6)}, false, String(u"\"nul\0in\"", 8)},
                    JoinCase{{u"Grüße", u"€"}, false, u"Grüße,€"}));

// With ';' and '\'' set, "it's" is quoted with its apostrophe doubled and "a;b" is quoted, while
// the comma in "c,d" is plain text.
TEST(DelimitedText, UsesTheListsDelimiterAndQuote) {
  TStringList list;
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  Fill(list, {u"it's", u"a;b", u"c,d"});
  EXPECT_EQ(list.DelimitedText(), u"'it''s';'a;b';c,d");
}

// CommaText uses comma, double quote and non-strict splitting whatever the list's settings, so the
// item of two blanks is quoted and "one two" splits at the blank. '\'' is no quote here, and the
// list's own delimiter, quote and strictness read back as they were set.
TEST(CommaText, IgnoresTheListsSettingsAndRoundTrips) {
  TStringList list;
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  list.SetStrictDelimiter(true);
  const Lines lines{u"a b", u"", u"it's", u"x;y", u"q\"uote", u"c,d", u"  "};
  Fill(list, lines);
  EXPECT_EQ(list.CommaText(), u"\"a b\",,it's,x;y,\"q\"\"uote\",\"c,d\",\"  \"");
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_EQ(LinesOf(back), lines) << Show(LinesOf(back));
  list.SetCommaText(u"one two,'three'");
  EXPECT_EQ(LinesOf(list), (Lines{u"one", u"two", u"'three'"}));
  EXPECT_EQ(list.Delimiter(), u';');
  EXPECT_EQ(list.QuoteChar(), u'\'');
  EXPECT_TRUE(list.StrictDelimiter());
}

// ---- text lines ----

struct TextCase {
  String text;
  Lines expected;
  // Defaults to LF so that most rows need no break of their own.
  String lineBreak = u"\n";
};

void PrintTo(const TextCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.expected, ARow.lineBreak);
}

class TextSplit : public testing::TestWithParam<TextCase> {};

// SetText splits with the list's LineBreak in effect, set before the text.
TEST_P(TextSplit, SplitsAtLineEnds) {
  TStringList list;
  list.SetLineBreak(GetParam().lineBreak);
  list.SetText(GetParam().text);
  EXPECT_EQ(LinesOf(list), GetParam().expected) << Show(LinesOf(list));
}

// A final line end adds no empty line, so "a\n" is one line and "\n" is one empty line. "\r\r\n"
// is CR then CRLF, giving an empty line between, and "\n\r" is LF then CR. With CRLF set, a lone
// LF still ends a line, but with "|" set, LF stays inside the line and only '|' splits.
INSTANTIATE_TEST_SUITE_P(Table, TextSplit,
                         testing::Values(TextCase{u"", {}}, TextCase{u"a", {u"a"}}, TextCase{u"a\n", {u"a"}},
                                         TextCase{u"\n", {u""}}, TextCase{u"a\n\nb", {u"a", u"", u"b"}},
                                         TextCase{u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
                                         TextCase{u"a\r\r\nb", {u"a", u"", u"b"}}, TextCase{u"a\n\r", {u"a", u""}},
                                         TextCase{u"a\r\nb", {u"a", u"b"}, u"\r\n"},  // any of the usual ends
                                         TextCase{u"a\nb", {u"a", u"b"}, u"\r\n"},
                                         TextCase{u"a\nb|c||", {u"a\nb", u"c", u""}, u"|"},
                                         TextCase{String(u"a\0b\nc", 5), {String(u"a\0b", 3), u"c"}}));

// Text appends LineBreak after every line, the last one included; an empty list gives empty text.
TEST(Text, EveryLineEndsWithTheLineBreak) {
  TStringList list;
  EXPECT_EQ(list.Text(), u"");
  Fill(list, {u"a", u"", u"b"});
  EXPECT_EQ(list.Text(), u"a\n\nb\n");
  list.SetLineBreak(u"\r\n");
  EXPECT_EQ(list.Text(), u"a\r\n\r\nb\r\n");
}

// ---- name=value ----

TEST(NameValue, NamesAreCaseInsensitiveAndSplitAtTheFirstSeparator) {
  // Values and IndexOfName split each line at its first '=' and match the name without regard to
  // case, taking the first matching line. A line without a separator has an empty name and value,
  // and "=anonymous" has the empty name. After SetCaseSensitive(true), only the later "WIDTH" line
  // matches.
  TStringList list;
  Fill(list, {u"Width=10", u"plain", u"=anonymous", u"url=a=b", u"WIDTH=20"});
  EXPECT_EQ(list.Values(u"width"), u"10");  // the first match
  EXPECT_EQ(list.Values(u"URL"), u"a=b");
  EXPECT_EQ(list.Values(u""), u"anonymous");
  EXPECT_EQ(list.Values(u"plain"), u"");
  EXPECT_EQ(list.IndexOfName(u"Url"), 3);
  EXPECT_EQ(list.IndexOfName(u"missing"), -1);
  EXPECT_EQ(list.Names(0), u"Width");
  EXPECT_EQ(list.Names(1), u"");
  EXPECT_EQ(list.ValueFromIndex(1), u"");
  EXPECT_EQ(list.ValueFromIndex(3), u"a=b");
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values(u"WIDTH"), u"20");
  EXPECT_EQ(list.IndexOfName(u"width"), -1);
}

// SetValues rewrites the first matching line with the caller's spelling of the name ("A=x") and
// appends a missing name at the end. An empty value deletes the line, or does nothing if the name
// is absent, and SetValueFromIndex with an empty value deletes as well. A new separator governs
// both writing and lookup, and only its first occurrence splits, so "v=w" stays the value.
TEST(NameValue, SettingReplacesAddsAndDeletes) {
  TStringList list;
  Fill(list, {u"a=1", u"b=2"});
  list.SetValues(u"A", u"x");
  list.SetValues(u"c", u"3");
  list.SetValues(u"b", u"");
  list.SetValues(u"missing", u"");
  EXPECT_EQ(LinesOf(list), (Lines{u"A=x", u"c=3"}));
  list.SetValueFromIndex(1, u"three");
  EXPECT_EQ(list.Strings(1), u"c=three");
  list.SetValueFromIndex(0, u"");
  EXPECT_EQ(LinesOf(list), (Lines{u"c=three"}));
  list.SetNameValueSeparator(u':');
  list.SetValues(u"key", u"v=w");
  EXPECT_EQ(list.Strings(1), u"key:v=w");
  EXPECT_EQ(list.Values(u"KEY"), u"v=w");
}

// New names land at their sorted place; setting the value of an existing name in a sorted list
// raises EListError and leaves the lines as they were.
TEST(NameValue, NewNamesKeepASortedListSorted) {
  TStringList list;
  list.SetSorted(true);
  list.SetValues(u"m", u"1");
  list.SetValues(u"b", u"2");
  EXPECT_EQ(LinesOf(list), (Lines{u"b=2", u"m=1"}));
  EXPECT_THROW(list.SetValues(u"b", u"3"), EListError);  // would break the order
  EXPECT_EQ(LinesOf(list), (Lines{u"b=2", u"m=1"}));
}

// ---- sorting and duplicates ----

struct DuplicatesCase {
  TDuplicates duplicates;
  Lines expected;
};

void PrintTo(const DuplicatesCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.duplicates, ARow.expected);
}

class SortedAdd : public testing::TestWithParam<DuplicatesCase> {};

// In dupError mode the test predicts a duplicate through IndexOf and then expects the error
// message. Otherwise Add must return an index holding a line equal to s without regard to case;
// under dupIgnore that is the existing line.
TEST_P(SortedAdd, PlacesLinesAndTreatsEqualOnesByDuplicates) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(GetParam().duplicates);
  for (const String s : {u"b", u"a", u"B", u"c", u"a"}) {
    if (GetParam().duplicates == dupError && list.IndexOf(s) >= 0) {
      try {
        list.Add(s);
        ADD_FAILURE() << "duplicate accepted";
      } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), u"String list does not allow duplicates");
      }
    } else {
      const Integer index = list.Add(s);
      EXPECT_EQ(CompareText(list.Strings(index), s), 0);
    }
  }
  EXPECT_EQ(LinesOf(list), GetParam().expected) << Show(LinesOf(list));
}

// The list ignores case, so "B" counts as a duplicate of "b". Under dupAccept, the later equal
// line goes ahead of the one already there, giving B before b.
INSTANTIATE_TEST_SUITE_P(Table, SortedAdd,
                         testing::Values(DuplicatesCase{dupIgnore, {u"a", u"b", u"c"}},
                                         DuplicatesCase{dupAccept, {u"a", u"a", u"B", u"b", u"c"}},
                                         DuplicatesCase{dupError, {u"a", u"b", u"c"}}));

// With case sensitivity on, lower case sorts before upper (a, b, B), and "B" is no duplicate of
// "b". Turning sensitivity off sorts again, so "A" is then found at 0.
TEST(Sorted, CaseSensitiveListsKeepCaseVariantsApart) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupError);
  list.SetCaseSensitive(true);
  for (const String s : {u"b", u"B", u"a"}) list.Add(s);
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b", u"B"}));
  EXPECT_EQ(list.IndexOf(u"B"), 2);
  EXPECT_EQ(list.IndexOf(u"A"), -1);
  list.SetDuplicates(dupAccept);
  list.SetCaseSensitive(false);  // sorts again
  EXPECT_EQ(list.IndexOf(u"A"), 0);
}

// Setting Sorted on a filled list sorts it. Find matches without regard to case and, on a miss,
// sets index to where the string would go: 2 for "kiwi" between fig and pear, and 3 (Count) for
// "zzz". Insert and SetStrings at an explicit place are refused on a sorted list.
TEST(Sorted, FindGivesTheInsertionPointAndChangesInPlaceAreRefused) {
  TStringList list;
  Fill(list, {u"pear", u"apple", u"fig"});
  list.SetSorted(true);
  EXPECT_EQ(LinesOf(list), (Lines{u"apple", u"fig", u"pear"}));
  Integer index = -1;
  EXPECT_TRUE(list.Find(u"FIG", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find(u"kiwi", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find(u"zzz", index));
  EXPECT_EQ(index, 3);
  try {
    list.Insert(0, u"x");
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"Operation not allowed on sorted list");
  }
  EXPECT_THROW(list.SetStrings(0, u"x"), EListError);
}

// ---- bulk loads of sorted lists ----

struct BulkCase {
  Lines existing;
  Lines added;
  TDuplicates duplicates;
  bool caseSensitive;
};

void PrintTo(const BulkCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.existing, ARow.added, ARow.duplicates, ARow.caseSensitive);
}

// Crosses every input pair with each duplicate policy and both case modes: 9 inputs times 3 times
// 2 gives 54 cases.
std::vector<BulkCase> BulkCases() {
  const std::vector<std::pair<Lines, Lines>> inputs{
      {{}, {u"b", u"B", u"a", u"b", u"A", u"c"}},      // equal when case is ignored
      {{}, {u"a", u"b", u"c", u"d"}},                  // already sorted
      {{}, {u"d", u"c", u"b", u"a"}},                  // reversed
      {{}, {u"m", u"x", u"M", u"a", u"x", u"m"}},      // a duplicate midway
      {{}, {u"e", u"\u00E9", u"E", u"\u00C9", u"e"}},  // accents tell lines apart
      {{}, {u"", u"a", u"", u"b"}},                    // empty lines
      {{}, {u"k", u"K", u"k"}},                        // all equal
      {{u"b", u"m"}, {u"a", u"B", u"z", u"M", u"b"}},  // equal to lines already there
      {{u"b", u"m"}, {u"c", u"d"}}};
  std::vector<BulkCase> cases;
  for (const auto& [existing, added] : inputs)
    for (const TDuplicates duplicates : {dupIgnore, dupAccept, dupError})
      for (const bool caseSensitive : {false, true}) cases.push_back({existing, added, duplicates, caseSensitive});
  return cases;
}

// What a list ends as: its lines, the message of the EListError that ended the load and
// the events fired.
struct Outcome {
  Lines lines;
  String error;
  std::string events;
  // The defaulted comparison lets one EXPECT_EQ check lines, error and events together.
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& AOutcome, std::ostream* AOut) {
  testsupport::PrintFields(AOut, AOutcome.lines, AOutcome.error, AOutcome.events);
}

using Load = std::function<void(TStringList&, const Lines&)>;

// Builds a sorted list with the row's settings and existing lines before hooking the events, so
// only the load's own events are logged, '<' per OnChanging and '>' per OnChange. An EListError
// ends the load, but the lines left in the list are still recorded.
Outcome Loaded(const BulkCase& c, const Load& load) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(c.duplicates);
  list.SetCaseSensitive(c.caseSensitive);
  for (const String& line : c.existing) list.Add(line);
  Outcome outcome;
  list.SetOnChanging([&](TObject*) { outcome.events += "<"; });
  list.SetOnChange([&](TObject*) { outcome.events += ">"; });
  try {
    load(list, c.added);
  } catch (const EListError& e) {
    outcome.error = e.Message();
  }
  outcome.lines = LinesOf(list);
  return outcome;
}

// The reference: Add one line at a time inside an update block, after clearing the list
// for the loads that replace its lines.
Load OneByOne(bool replace) {
  // The update block is closed before rethrowing, so BeginUpdate and EndUpdate stay paired even
  // when a dupError load stops partway.
  return [replace](TStringList& list, const Lines& lines) {
    list.BeginUpdate();
    try {
      // The Text-style loads replace the lines, so the reference clears first for them; AddStrings
      // adds to what is there.
      if (replace) list.Clear();
      for (const String& line : lines) list.Add(line);
    } catch (const EListError&) {
      list.EndUpdate();
      throw;
    }
    list.EndUpdate();
  };
}

// Each line followed by LineBreak, as Text writes them.
String Terminated(const Lines& lines, const String& LineBreak) {
  String text;
  for (const String& line : lines) text += line + LineBreak;
  return text;
}

// Joins with bare commas and no quoting; the bulk inputs contain no commas, quotes or characters
// up to the space, so strict DelimitedText and CommaText split them back unchanged.
String Delimited(const Lines& lines) {
  String text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? u"," : u"") + lines[i];
  return text;
}

class SortedBulkLoad : public testing::TestWithParam<BulkCase> {};

// AddStrings into a sorted list must leave the same lines, error and event order as calling Add
// per line inside one update block.
TEST_P(SortedBulkLoad, AddStringsEndsAsAddingOneByOne) {
  EXPECT_EQ(Loaded(GetParam(), [](TStringList& list, const Lines& lines) { list.AddStrings(lines); }),
            Loaded(GetParam(), OneByOne(false)));
}

// Text with CRLF ends, a stream with LF ends, strict DelimitedText, CommaText and SetLines must
// each match clearing and adding one by one. That covers where a dupError load stops and which
// events fire.
TEST_P(SortedBulkLoad, TextLoadsEndAsAddingOneByOne) {
  const Outcome expected = Loaded(GetParam(), OneByOne(true));
  const std::vector<std::pair<const char*, Load>> loads{
      {"Text", [](TStringList& list, const Lines& lines) { list.SetText(Terminated(lines, u"\r\n")); }},
      {"LoadFromStream",
       [](TStringList& list, const Lines& lines) {
         TStringStream stream(Terminated(lines, u"\n"));
         list.LoadFromStream(stream);
       }},
      {"DelimitedText",
       [](TStringList& list, const Lines& lines) {
         list.SetStrictDelimiter(true);
         list.SetDelimitedText(Delimited(lines));
       }},
      {"CommaText", [](TStringList& list, const Lines& lines) { list.SetCommaText(Delimited(lines)); }},
      {"SetLines", [](TStringList& list, const Lines& lines) { list.SetLines(lines); }}};
  for (const auto& [name, load] : loads) {
    const Outcome outcome = Loaded(GetParam(), load);
    EXPECT_EQ(outcome, expected) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SortedBulkLoad, testing::ValuesIn(BulkCases()));

// Sort orders the lines once without setting Sorted, so later lookups such as IndexOf search
// linearly and still ignore case.
TEST(Sort, OrdersByLocaleIgnoringCase) {
  TStringList list;
  Fill(list, {u"c", u"é", u"B", u"e", u"a"});
  list.Sort();
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"B", u"c", u"e", u"é"}));
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(list.IndexOf(u"b"), 1);  // unsorted lists search linearly
}

// ---- objects, indexes, events, assignment ----

class TCounted : public TObject {
 public:
  explicit TCounted(int& freed) : FFreed(freed) {}
  ~TCounted() override { ++FFreed; }

 private:
  int& FFreed;
};

// An owning list, built with true, deletes the object of a line it deletes, an object it replaces,
// and every object on Clear and on destruction. Trace: Delete(0) frees 1, SetObjects frees the old
// object of "b" for 2, Clear frees the new one and that of "c" for 4, the nullptr of "d" costs
// nothing, and destruction frees that of "e" for 5. Setting the same object again frees nothing,
// and a non-owning list leaves kept alone.
TEST(Objects, AnOwningListFreesWhatItDropsAndOthersDoNot) {
  int freed = 0;
  {
    TStringList list(true);
    list.AddObject(u"a", new TCounted(freed));
    list.AddObject(u"b", new TCounted(freed));
    list.AddObject(u"c", new TCounted(freed));
    list.AddObject(u"d", nullptr);
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    list.SetObjects(0, new TCounted(freed));
    EXPECT_EQ(freed, 2);
    list.SetObjects(0, list.Objects(0));  // the same object stays
    EXPECT_EQ(freed, 2);
    list.Clear();
    EXPECT_EQ(freed, 4);
    list.AddObject(u"e", new TCounted(freed));
  }
  EXPECT_EQ(freed, 5);
  TCounted kept(freed);
  {
    TStringList list;
    list.AddObject(u"x", &kept);
    EXPECT_EQ(list.Objects(list.IndexOf(u"X")), &kept);
    list.Delete(0);
  }
  EXPECT_EQ(freed, 5);
}

// The sorted list treats "K" as equal to "k", returns the existing index 0 and keeps the first
// object, so second remains the caller's to free.
TEST(Objects, AnIgnoredDuplicateLeavesTheObjectWithTheCaller) {
  int freed = 0;
  TCounted first(freed);
  TCounted second(freed);
  TStringList list;
  list.SetSorted(true);
  list.AddObject(u"k", &first);
  EXPECT_EQ(list.AddObject(u"K", &second), 0);
  EXPECT_EQ(list.Objects(0), &first);
}

// Each accessor given an index outside 0..Count-1 raises EListError with the index in the message;
// Insert alone also accepts Count, as the final step shows.
TEST(Index, OutOfBoundsRaisesWithTheIndex) {
  TStringList list;
  Fill(list, {u"a", u"b"});
  const std::vector<std::pair<std::function<void()>, String>> cases{
      {[&] { list.Strings(2); }, u"List index out of bounds (2)"},
      {[&] { list.Strings(-1); }, u"List index out of bounds (-1)"},
      {[&] { list.SetStrings(5, u"x"); }, u"List index out of bounds (5)"},
      {[&] { list.Objects(2); }, u"List index out of bounds (2)"},
      {[&] { list.SetObjects(3, nullptr); }, u"List index out of bounds (3)"},
      {[&] { list.Delete(2); }, u"List index out of bounds (2)"},
      {[&] { list.Insert(3, u"x"); }, u"List index out of bounds (3)"},
      {[&] { list.Names(7); }, u"List index out of bounds (7)"},
      {[&] { list.ValueFromIndex(-2); }, u"List index out of bounds (-2)"}};
  for (const auto& [action, message] : cases) {
    try {
      action();
      ADD_FAILURE() << "no error for " << StringToUtf8(message);
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
  list.Insert(2, u"end");  // Count itself is a valid insertion point
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b", u"end"}));
}

// Each single change fires OnChanging and then OnChange, with the list as sender, and Clear on an
// empty list fires nothing. With nested BeginUpdate calls, OnChanging fires at the first change
// only and OnChange only at the outermost EndUpdate. SetText and SetCommaText each fire one pair
// for their whole load.
TEST(Events, FireAroundEachChangeAndOnceAroundAnUpdateBlock) {
  TStringList list;
  std::string log;
  list.SetOnChanging([&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    log += "<";
  });
  list.SetOnChange([&](TObject*) { log += ">"; });
  list.Add(u"a");
  list.SetStrings(0, u"b");
  list.Delete(0);
  list.Clear();  // nothing to clear, nothing fired
  EXPECT_EQ(log, "<><><>");
  log.clear();
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add(u"x");
  list.EndUpdate();
  list.Add(u"y");
  EXPECT_EQ(log, "<");
  list.EndUpdate();
  EXPECT_EQ(log, "<>");
  log.clear();
  list.SetText(u"1\n2\n3");
  list.SetCommaText(u"4,5");
  EXPECT_EQ(log, "<><>");
}

// Assign replaces the target's own lines with the source's lines, objects and every setting shown.
// Self-assignment keeps the three lines, and assigning from a plain TPersistent raises
// EConvertError.
TEST(Assign, CopiesLinesObjectsAndSettings) {
  int freed = 0;
  TCounted object(freed);
  TStringList source;
  source.SetDelimiter(u';');
  source.SetQuoteChar(u'\'');
  source.SetStrictDelimiter(true);
  source.SetNameValueSeparator(u':');
  source.SetLineBreak(u"\r\n");
  source.SetCaseSensitive(true);
  source.SetDuplicates(dupAccept);
  source.SetSorted(true);
  source.AddObject(u"b", &object);
  source.Add(u"a");
  source.Add(u"b");
  TStringList copy;
  copy.Add(u"old");
  copy.Assign(&source);
  EXPECT_EQ(LinesOf(copy), (Lines{u"a", u"b", u"b"}));
  EXPECT_EQ(copy.Objects(2), &object);  // dupAccept put the later "b" first
  EXPECT_EQ(copy.DelimitedText(), u"a;b;b");
  EXPECT_EQ(copy.Text(), u"a\r\nb\r\nb\r\n");
  EXPECT_EQ(copy.NameValueSeparator(), u':');
  EXPECT_TRUE(copy.StrictDelimiter());
  EXPECT_EQ(copy.QuoteChar(), u'\'');
  EXPECT_TRUE(copy.Sorted());
  EXPECT_TRUE(copy.CaseSensitive());
  EXPECT_EQ(copy.Duplicates(), dupAccept);
  copy.Assign(&copy);
  EXPECT_EQ(copy.Count(), 3);
  TPersistent other;
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

// ---- files and streams ----

class StringListFile : public testing::Test {
 protected:
  // Turns a temp-directory path into a String for the list's file methods.
  String Name(const std::string& name) const { return Utf8ToString(dir.File(name)); }
  testsupport::TempDir dir;
};

// SaveToFile writes UTF-8 with LF after each line and no byte-order mark; loading it back gives
// the same lines, the trailing empty one included.
TEST_F(StringListFile, SavesUtf8WithoutBom) {
  TStringList list;
  Fill(list, {u"Grüße", u"€ \U0001F600", u""});
  list.SaveToFile(Name("out.txt"));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("out.txt")),
            "Gr\xC3\xBC\xC3\x9F"
            "e\n\xE2\x82\xAC \xF0\x9F\x98\x80\n\n");
  TStringList back;
  back.LoadFromFile(Name("out.txt"));
  EXPECT_EQ(LinesOf(back), LinesOf(list));
}

TEST_F(StringListFile, SaveReplacesTheFile) {
  EXPECT_TRUE(testsupport::SaveReplacesTheFile([](const std::string& APath) {
    TStringList list;
    list.Add(u"new");
    list.SaveToFile(Utf8ToString(APath));
  }));
}

// The leading byte-order mark is skipped, CRLF, CR and LF all end lines, and a byte that is not
// valid UTF-8 becomes U+FFFD. Values then finds the name without regard to case.
TEST_F(StringListFile, LoadSkipsABomAndReadsAnyLineEnd) {
  testsupport::WriteFileBytes(dir.File("in.txt"), "\xEF\xBB\xBFname=\xC3\xA9t\xC3\xA9\r\nb\rc\xFF\n");
  TStringList list;
  list.LoadFromFile(Name("in.txt"));
  EXPECT_EQ(LinesOf(list), (Lines{u"name=été", u"b", u"c\uFFFD"}));
  EXPECT_EQ(list.Values(u"NAME"), u"été");
}

// LoadFromStream reads from the current position, so position 5 skips "skip\n", and SaveToStream
// writes at the position, which after the load is the end. A failed open raises EFOpenError and a
// failed create raises EFCreateError, and neither changes the lines.
TEST_F(StringListFile, StreamsReadFromThePositionAndMissingFilesRaise) {
  TStringStream stream(u"skip\nkeep\n");
  stream.SetPosition(5);
  TStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(LinesOf(list), (Lines{u"keep"}));
  list.SaveToStream(stream);  // appends at the position, the end
  EXPECT_EQ(stream.DataString(), u"skip\nkeep\nkeep\n");
  EXPECT_THROW(list.LoadFromFile(Name("missing.txt")), EFOpenError);
  EXPECT_THROW(list.SaveToFile(Name("no/dir/out.txt")), EFCreateError);
  EXPECT_EQ(LinesOf(list), (Lines{u"keep"}));
}

}  // namespace
}  // namespace rtl
