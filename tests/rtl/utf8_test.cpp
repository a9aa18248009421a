#include "rtl/Utf8.h"
#include "support/PrintFields.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

struct DecodeCase {
  std::string utf8;
  String expected;
};

void PrintTo(const DecodeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.utf8, ARow.expected); }

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesUtf16WithReplacementForInvalidSequences) {
  EXPECT_EQ(Utf8ToString(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decode,
                         testing::Values(DecodeCase{"", u""}, DecodeCase{"abc", u"abc"},
                                         DecodeCase{"Gr\xC3\xBC\xC3\x9F"
                                                    "e",
                                                    u"Grüße"},
                                         DecodeCase{"\xE2\x82\xAC", u"€"},
                                         DecodeCase{"\xF0\x9F\x98\x80", u"\U0001F600"},      // surrogate pair
                                         DecodeCase{"a\xFFz", u"a\uFFFDz"},                  // byte that never starts
                                         DecodeCase{"\xC3", u"\uFFFD"},                      // truncated at the end
                                         DecodeCase{"\xE2\x82z", u"\uFFFDz"},                // truncated inside
                                         DecodeCase{"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
                                         DecodeCase{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
                                         DecodeCase{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // > U+10FFFF
                                         DecodeCase{std::string("a\0b", 3), String(u"a\0b", 3)}));

// Each maximal subpart once, the edges of every sequence length, and bad bytes inside and
// after ASCII runs long enough for the eight-byte steps.
INSTANTIATE_TEST_SUITE_P(
    MaximalSubparts, Utf8Decode,
    testing::Values(DecodeCase{"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
                    DecodeCase{"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF"},
                    DecodeCase{"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
                    DecodeCase{"\xEF\xBF\xBD", u"\uFFFD"},                        // U+FFFD itself
                    DecodeCase{"\xF0\x9F\x98", u"\uFFFD"},                        // truncated at the end
                    DecodeCase{"\xF0\x9F\x98z", u"\uFFFDz"},                      // truncated inside
                    DecodeCase{"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
                    DecodeCase{"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, four bytes
                    DecodeCase{"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // lead above U+10FFFF
                    DecodeCase{"\xF8\x88\x80\x80\x80", String(5, u'\uFFFD')},     // five-byte form
                    DecodeCase{"\xE1\x80\xE1\x80\x80", u"\uFFFD\u1000"},          // subpart, then whole
                    DecodeCase{std::string(20, '\x80'), String(20, u'\uFFFD')},   // continuation bytes only
                    DecodeCase{"\xF0\x9F\x98\x80" + std::string(9, '\xBF'), u"\U0001F600" + String(9, u'\uFFFD')},
                    DecodeCase{"0123456789\xC3\xA9xyz0123456789", u"0123456789\u00E9xyz0123456789"},
                    DecodeCase{"abcdefg\xFFhijklmnop", u"abcdefg\uFFFDhijklmnop"},
                    DecodeCase{"abcdefgh\xE2\x82", u"abcdefgh\uFFFD"}));

struct EncodeCase {
  String text;
  std::string utf8;
};

void PrintTo(const EncodeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.utf8); }

class Utf8EncodeTable : public testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8EncodeTable, GivesUtf8WithReplacementForLoneSurrogates) {
  EXPECT_EQ(StringToUtf8(GetParam().text), GetParam().utf8);
  const TBytes bytes = StringToUtf8Bytes(GetParam().text);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), GetParam().utf8);
}

constexpr Char kHigh = 0xD83D, kLow = 0xDE00;  // the pair of U+1F600

// The edges of every sequence length, surrogates paired and alone, and other units at each
// place of the four-unit ASCII steps.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8EncodeTable,
    testing::Values(EncodeCase{u"", ""}, EncodeCase{u"\u007F\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
                    EncodeCase{u"\uD7FF\uE000\uFFFF", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
                    EncodeCase{u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
                    EncodeCase{String{kHigh, kHigh, kLow}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                    EncodeCase{String{kLow, kHigh}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    EncodeCase{u"abcdefgh" + String{kHigh}, "abcdefgh\xEF\xBF\xBD"},
                    EncodeCase{u"abcdefg" + String{kHigh, kLow} + u"h", "abcdefg\xF0\x9F\x98\x80h"},
                    EncodeCase{u"\u00E9ghijklm", "\xC3\xA9ghijklm"}, EncodeCase{u"abcd\u00E9ghi", "abcd\xC3\xA9ghi"},
                    EncodeCase{u"abcdefg\u4E2D", "abcdefg\xE4\xB8\xAD"}));

TEST(Utf8Encode, RoundTripsEveryPlaneAndReplacesLoneSurrogates) {
  const String text = u"A\u00E9\u4E2D\U0001F600\uFFFF";
  EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
  EXPECT_EQ(StringToUtf8(String(1, Char(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(StringToUtf8(String{Char(0xDC00), u'x'}), "\xEF\xBF\xBDx");
  const TBytes bytes = StringToUtf8Bytes(u"\u00E9");
  EXPECT_EQ(bytes, (TBytes{0xC3, 0xA9}));
  EXPECT_EQ(Utf8ToString(bytes), u"\u00E9");
}

// Long texts are converted in blocks and chunks: each piece, whatever block or chunk
// boundary it falls on, converts as it does alone.
TEST(Utf8LongText, ConvertsAsItsPiecesDo) {
  const std::string bytePieces[] = {"plain ASCII text ", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xFF",
                                    "\xE2\x82",          "\xC0\xAF", "\xF0\x9F\x98"};
  const String unitPieces[] = {u"plain ASCII text ", u"\u00E9", u"\u4E2D", u"\U0001F600", String{kHigh}, String{kLow}};
  for (size_t shift = 0; shift < 20; ++shift) {
    std::string bytes(shift, 'a');
    String decoded(shift, u'a'), units(shift, u'a');
    std::string encoded(shift, 'a');
    for (int n = 0; bytes.size() < 5000; ++n) {
      const std::string& piece = bytePieces[size_t(n * 7 + n / 3) % std::size(bytePieces)];
      // An ASCII byte ends a maximal subpart, so each piece stands alone.
      bytes += piece + 'x';
      decoded += Utf8ToString(piece) + u'x';
      const String& unitPiece = unitPieces[size_t(n * 5 + n / 4) % std::size(unitPieces)];
      units += unitPiece + u'y';
      encoded += StringToUtf8(unitPiece) + 'y';
    }
    EXPECT_EQ(Utf8ToString(bytes), decoded) << shift;
    EXPECT_EQ(StringToUtf8(units), encoded) << shift;
  }
}

}  // namespace
}  // namespace rtl
