/*
 * Table-driven gtest checks of the rtl string routines: one-based search and slicing (Pos, Copy,
 * Delete), blank trimming, ASCII-only versus full-Unicode case mapping and folding, the four
 * comparison families with their Same* counterparts, flag-driven replacement, and integer
 * formatting and parsing. Each parameterised suite pairs a plain row struct with a PrintTo
 * overload, a TestWithParam fixture and an INSTANTIATE_TEST_SUITE_P table. The PrintTo overload
 * hands the row's fields to testsupport::PrintFields so that a failing row prints readably. Rows
 * hold char16_t literals that become String at the call, and no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

// Reduces a comparison result to -1, 0 or 1 so that rows state only the order, e.g. Sign(-37) = 0
// - 1 = -1 and Sign(5) = 1 - 0 = 1.
int Sign(int value) { return (value > 0) - (value < 0); }

// One Pos row: sub is searched in text from the one-based offset, and expected is the one-based
// index of the first hit, or 0 when there is none.
struct PosCase {
  const char16_t* sub;
  const char16_t* text;
  int offset;
  int expected;
};

void PrintTo(const PosCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.sub, ARow.text, ARow.offset, ARow.expected);
}

class PosTable : public testing::TestWithParam<PosCase> {};

TEST_P(PosTable, FindsOneBasedPositions) {
  const PosCase& c = GetParam();
  EXPECT_EQ(Pos(c.sub, c.text, c.offset), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PosTable,
                         testing::Values(PosCase{u"b", u"abc", 1, 2}, PosCase{u"abc", u"abc", 1, 1},
                                         PosCase{u"x", u"abc", 1, 0}, PosCase{u"", u"abc", 1, 0},
                                         PosCase{u"abcd", u"abc", 1, 0}, PosCase{u"a", u"abca", 2, 4},
                                         PosCase{u"c", u"abc", 3, 3}, PosCase{u"a", u"abc", 0, 0},
                                         PosCase{u"a", u"abc", 4, 0}, PosCase{u"é", u"aé", 1, 2},
                                         PosCase{u"/", u"https://h/x", 9, 10}));

// One Copy row: count characters taken from the one-based index, clamped as the table shows.
struct CopyCase {
  const char16_t* text;
  int index, count;
  const char16_t* expected;
};

void PrintTo(const CopyCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.index, ARow.count, ARow.expected);
}

class CopyTable : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTable, ClampsLikeThePlatform) {
  const CopyCase& c = GetParam();
  EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected);
}

// An index below 1 acts as 1 (-5 still yields "ab"), and a count past the end stops at the end
// (index 5, count 10 gives "ef"). An index past the end or a count of 0 or less yields an empty
// string.
INSTANTIATE_TEST_SUITE_P(Table, CopyTable,
                         testing::Values(CopyCase{u"abcdef", 2, 3, u"bcd"}, CopyCase{u"abcdef", 0, 2, u"ab"},
                                         CopyCase{u"abcdef", -5, 2, u"ab"}, CopyCase{u"abcdef", 5, 10, u"ef"},
                                         CopyCase{u"abcdef", 7, 1, u""}, CopyCase{u"abcdef", 2, 0, u""},
                                         CopyCase{u"abcdef", 2, -1, u""}, CopyCase{u"", 1, 1, u""}));

// Two-argument Copy takes everything from the index to the end; index 0 counts as 1, and 9 lies
// past all 6 characters.
TEST(Copy, WithoutCountRunsToTheEnd) {
  EXPECT_EQ(Copy(u"abcdef", 3), u"cdef");
  EXPECT_EQ(Copy(u"abcdef", 0), u"abcdef");
  EXPECT_EQ(Copy(u"abcdef", 9), u"");
}

// Trace: removing 2 characters at 2 from "abcdef" leaves "adef", and 100 from 3 clips at the end,
// leaving "ad". Index 0, index 3 (one past "ad") and a count of 0 all leave the string unchanged.
TEST(Delete, RemovesInsideTheTextOnly) {
  String s = u"abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, u"adef");
  Delete(s, 3, 100);
  EXPECT_EQ(s, u"ad");
  for (int index : {0, 3}) {
    Delete(s, index, 1);
    EXPECT_EQ(s, u"ad");
  }
  Delete(s, 1, 0);
  EXPECT_EQ(s, u"ad");
}

// One trim row: the input and the expected results of Trim, TrimLeft and TrimRight.
struct TrimCase {
  const char16_t* text;
  const char16_t* both;
  const char16_t* left;
  const char16_t* right;
};

void PrintTo(const TrimCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.both, ARow.left, ARow.right);
}

class TrimTable : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTable, StripsCodesUpToBlank) {
  const TrimCase& c = GetParam();
  EXPECT_EQ(Trim(c.text), c.both);
  EXPECT_EQ(TrimLeft(c.text), c.left);
  EXPECT_EQ(TrimRight(c.text), c.right);
}

// Every code unit up to and including the space (0x20) counts as blank, so tab, CR, LF, 0x01 and
// 0x1F go, while U+00A0 above that range stays on both sides.
INSTANTIATE_TEST_SUITE_P(Table, TrimTable,
                         testing::Values(TrimCase{u" \t a b \r\n", u"a b", u"a b \r\n", u" \t a b"},
                                         TrimCase{u"\x01x\x1F", u"x", u"x\x1F", u"\x01x"},
                                         TrimCase{u"   ", u"", u"", u""}, TrimCase{u"", u"", u"", u""},
                                         // a no-break space is no blank by the platform's rule
                                         TrimCase{u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0",
                                                  u"\u00A0x\u00A0"}));

// UpperCase and LowerCase touch only 'a'-'z' and 'A'-'Z'; é, ß and ж pass through unchanged.
TEST(Case, PlainFunctionsChangeAsciiLettersOnly) {
  EXPECT_EQ(UpperCase(u"abcXYZ é ß ж"), u"ABCXYZ é ß ж");
  EXPECT_EQ(LowerCase(u"ABCxyz É Ж"), u"abcxyz É Ж");
}

// The Ansi variants apply full Unicode mapping: ß uppercases to "SS", which lengthens the string,
// ǆ maps to Ǆ, and a letter written as a surrogate pair is mapped as one code point.
TEST(Case, AnsiFunctionsMapAllOfUnicode) {
  EXPECT_EQ(AnsiUpperCase(u"straße é ж ǆ"), u"STRASSE É Ж Ǆ");
  EXPECT_EQ(AnsiLowerCase(u"ÀÉЖ ABC Ǆ"), u"àéж abc ǆ");
  EXPECT_EQ(AnsiUpperCase(u""), u"");
  EXPECT_EQ(AnsiUpperCase(u"\U00010428"), u"\U00010400");  // outside the 16-bit range
}

// Every index stays valid: a fold that would change the length ("ß" to "ss") keeps the letter.
TEST(Case, FoldCaseKeepsTheLength) {
  // Both Σ fold to σ, the supplementary letter folds through its surrogate pair, and ß stays
  // because its fold would lengthen the text.
  EXPECT_EQ(FoldCase(u"ÉCOLE Straße ΣΑΣ \U00010400"), u"école straße σασ \U00010428");
  EXPECT_EQ(FoldCase(u"\xD800x"), u"\xD800x");  // a lone surrogate stays as it is
}

// One comparison row; the four ints are the expected signs of CompareStr, CompareText,
// AnsiCompareStr and AnsiCompareText for (a, b).
struct CompareCase {
  const char16_t* a;
  const char16_t* b;
  int str, text, ansiStr, ansiText;  // expected signs
};

void PrintTo(const CompareCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.a, ARow.b, ARow.str, ARow.text, ARow.ansiStr, ARow.ansiText);
}

class CompareTable : public testing::TestWithParam<CompareCase> {};

// Each Same* function must agree with a zero sign from its Compare* counterpart, and swapping the
// arguments of the Ansi comparisons must negate their sign.
TEST_P(CompareTable, GiveTheSignOfTheOrder) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Sign(CompareStr(c.a, c.b)), c.str);
  EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.text);
  EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.ansiStr);
  EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.ansiText);
  EXPECT_EQ(SameStr(c.a, c.b), c.str == 0);
  EXPECT_EQ(SameText(c.a, c.b), c.text == 0);
  EXPECT_EQ(AnsiSameStr(c.a, c.b), c.ansiStr == 0);
  EXPECT_EQ(AnsiSameText(c.a, c.b), c.ansiText == 0);
  // antisymmetric
  EXPECT_EQ(Sign(AnsiCompareStr(c.b, c.a)), -c.ansiStr);
  EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.ansiText);
}

// The "abc"/"ABC" row shows the split: CompareStr orders by code unit, so 'a' (0x61) above 'A'
// (0x41) gives 1, while AnsiCompareStr puts lower case first and gives -1. For "é" against "f",
// code-unit order puts é (0xE9) after f, but the Ansi order puts it before. CompareText keeps é
// and É apart (0xE9 over 0xC9 gives 1), while AnsiCompareText finds them equal.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareTable,
    testing::Values(CompareCase{u"abc", u"abc", 0, 0, 0, 0}, CompareCase{u"abc", u"ABC", 1, 0, -1, 0},
                    CompareCase{u"a", u"B", 1, -1, -1, -1}, CompareCase{u"ab", u"abc", -1, -1, -1, -1},
                    CompareCase{u"", u"a", -1, -1, -1, -1},
                    // CompareText folds to upper case, so '_' (0x5F) sorts after letters
                    CompareCase{u"_", u"a", -1, 1, -1, -1}, CompareCase{u"é", u"É", 1, 1, -1, 0},
                    CompareCase{u"a", u"á", -1, -1, -1, -1}, CompareCase{u"é", u"f", 1, 1, -1, -1},
                    // canonically equivalent and ignorable-only differences stay distinct
                    CompareCase{u"\u00E9", u"e\u0301", 1, 1, 1, 1}, CompareCase{u"a\u0001", u"a", 1, 1, 1, 1}));

// One replacement row; all and ignoreCase select rfReplaceAll and rfIgnoreCase.
struct ReplaceCase {
  const char16_t* text;
  const char16_t* oldPattern;
  const char16_t* newPattern;
  bool all, ignoreCase;
  const char16_t* expected;
};

void PrintTo(const ReplaceCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.oldPattern, ARow.newPattern, ARow.all, ARow.ignoreCase, ARow.expected);
}

class ReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTable, HonoursTheFlags) {
  const ReplaceCase& c = GetParam();
  // Builds the flag set from the two booleans; the empty set replaces only the first
  // case-sensitive match.
  TReplaceFlags flags{};
  if (c.all && c.ignoreCase)
    flags = {rfReplaceAll, rfIgnoreCase};
  else if (c.all)
    flags = {rfReplaceAll};
  else if (c.ignoreCase)
    flags = {rfIgnoreCase};
  EXPECT_EQ(StringReplace(c.text, c.oldPattern, c.newPattern, flags), c.expected);
}

// Matching scans left to right without overlap, so "aaa" with "aa" gives "ba". The scan resumes
// after the inserted text, so replacing "c" with "cc" does not loop. An empty old pattern leaves
// the text as it is, and rfIgnoreCase also covers non-ASCII letters, so Ä matches ä.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceTable,
                         testing::Values(ReplaceCase{u"aXbXc", u"X", u"-", false, false, u"a-bXc"},
                                         ReplaceCase{u"aXbXc", u"X", u"-", true, false, u"a-b-c"},
                                         ReplaceCase{u"axbXc", u"X", u"-", true, false, u"axb-c"},
                                         ReplaceCase{u"axbXc", u"X", u"-", false, true, u"a-bXc"},
                                         ReplaceCase{u"axbXc", u"X", u"-", true, true, u"a-b-c"},
                                         ReplaceCase{u"a<BR>b<br>c", u"<br>", u"\r\n", true, true, u"a\r\nb\r\nc"},
                                         ReplaceCase{u"ÄbäB", u"ä", u"x", true, true, u"xbxB"},
                                         ReplaceCase{u"aaa", u"aa", u"b", true, false, u"ba"},
                                         ReplaceCase{u"abc", u"c", u"cc", true, false, u"abcc"},
                                         ReplaceCase{u"abc", u"", u"-", true, false, u"abc"},
                                         ReplaceCase{u"abc", u"b", u"", true, false, u"ac"},
                                         ReplaceCase{u"", u"a", u"b", true, false, u""}));

// The Int64 minimum is the one value whose magnitude no Int64 can hold, and the UInt64 maximum
// exceeds every Int64; both must print in full.
TEST(IntToStr, WritesDecimal) {
  EXPECT_EQ(IntToStr(0), u"0");
  EXPECT_EQ(IntToStr(-42), u"-42");
  EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), u"-9223372036854775808");
  EXPECT_EQ(UIntToStr(std::numeric_limits<UInt64>::max()), u"18446744073709551615");
}

// The digits argument is a minimum width: shorter results are padded with zeros and longer ones
// are never cut. A negative value prints its two's-complement bits at the width of its argument
// type: 8 digits for -1 as an int, 16 as Int64, and 2 for a Byte.
TEST(IntToHex, PadsAndUsesTheWidthOfTheType) {
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  EXPECT_EQ(IntToHex(0xE9, 4), u"00E9");
  EXPECT_EQ(IntToHex(0x1234ABCD, 2), u"1234ABCD");
  EXPECT_EQ(IntToHex(0, 0), u"0");
  EXPECT_EQ(IntToHex(-1, 1), u"FFFFFFFF");
  EXPECT_EQ(IntToHex(Int64(-1), 1), u"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(Byte(0xAB), 0), u"AB");
}

// One parse row: the text, whether it parses, and the value when it does.
struct IntCase {
  const char16_t* text;
  bool valid;
  Int64 value;
};

void PrintTo(const IntCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.valid, ARow.value);
}

class StrToIntTable : public testing::TestWithParam<IntCase> {};

// TryStrToInt must leave its output at the 12345 sentinel on failure, StrToIntDef must return its
// default -7, and StrToInt must raise EConvertError quoting the text.
TEST_P(StrToIntTable, ReadsDecimalAndHexadecimal) {
  const IntCase& c = GetParam();
  Integer value = 12345;
  EXPECT_EQ(TryStrToInt(c.text, value), c.valid);
  EXPECT_EQ(value, c.valid ? c.value : 12345);
  EXPECT_EQ(StrToIntDef(c.text, -7), c.valid ? c.value : -7);
  if (c.valid) {
    EXPECT_EQ(StrToInt(c.text), c.value);
  } else {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"'" + String(c.text) + u"' is not a valid integer value");
    }
  }
}

// The 32-bit Integer minimum, widened to Int64 so that it fits the value field.
constexpr Int64 kIntMin = std::numeric_limits<Integer>::min();

// Hexadecimal, marked by '$' or "0x"/"0X", reads as a 32-bit pattern: "$FFFFFFFF" is -1 and
// "$80000000" is the minimum, but "$100000000" needs 33 bits and fails. Decimal must fit the
// signed range, so 2147483648 fails. Leading spaces pass, but a leading tab or any trailing
// character fails, and only ASCII digits count.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTable,
    testing::Values(IntCase{u"0", true, 0}, IntCase{u"123", true, 123}, IntCase{u"-123", true, -123},
                    IntCase{u"+7", true, 7}, IntCase{u"  42", true, 42}, IntCase{u"00012", true, 12},
                    IntCase{u"$FF", true, 255}, IntCase{u"$00e9", true, 233}, IntCase{u"0x1F", true, 31},
                    IntCase{u"0X1f", true, 31}, IntCase{u"-$10", true, -16}, IntCase{u"$FFFFFFFF", true, -1},
                    IntCase{u"$80000000", true, kIntMin}, IntCase{u"2147483647", true, 2147483647},
                    IntCase{u"-2147483648", true, kIntMin}, IntCase{u"2147483648", false, 0},
                    IntCase{u"-2147483649", false, 0}, IntCase{u"$100000000", false, 0}, IntCase{u"42 ", false, 0},
                    IntCase{u"", false, 0}, IntCase{u" ", false, 0}, IntCase{u"-", false, 0}, IntCase{u"$", false, 0},
                    IntCase{u"0x", false, 0}, IntCase{u"1.5", false, 0}, IntCase{u"12a", false, 0},
                    IntCase{u"$G1", false, 0}, IntCase{u"\t1", false, 0},
                    IntCase{u"\u0663", false, 0}));  // an Arabic-Indic digit

// StrToInt64 reads hex as a 64-bit pattern, so "$FFFFFFFF" stays positive (4294967295) while
// sixteen F digits give -1. One step past the range in decimal or hex fails and leaves value
// untouched at 5.
TEST(StrToInt64, UsesTheFull64BitRange) {
  EXPECT_EQ(StrToInt64(u"9223372036854775807"), std::numeric_limits<Int64>::max());
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), std::numeric_limits<Int64>::min());
  EXPECT_EQ(StrToInt64(u"$FFFFFFFF"), 4294967295);
  EXPECT_EQ(StrToInt64(u"$FFFFFFFFFFFFFFFF"), -1);
  Int64 value = 5;
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", value));
  EXPECT_FALSE(TryStrToInt64(u"$10000000000000000", value));
  EXPECT_EQ(value, 5);
  EXPECT_THROW(StrToInt64(u"x"), EConvertError);
}

}  // namespace
}  // namespace rtl
