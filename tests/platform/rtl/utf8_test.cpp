/*
 * Checks conversion from UTF-8 to UTF-16 and back. Decoding turns each malformed unit into U+FFFD,
 * and encoding turns a lone surrogate into the three-byte UTF-8 form of U+FFFD. The table shows
 * how many replacements each kind of error gives. A truncated sequence gives one. An overlong
 * form, an encoded surrogate or a code point above U+10FFFF gives one per byte.
 */
#include "platform/rtl/Utf8.h"
#include "support/PrintFields.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

struct DecodeCase {
  std::string utf8;
  String expected;
};

// Prints both fields so that a failing row shows its bytes and its expected text.
void PrintTo(const DecodeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.utf8, ARow.expected); }

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesUtf16WithReplacementForInvalidSequences) {
  EXPECT_EQ(Utf8ToString(GetParam().utf8), GetParam().expected);
}

// The last row keeps its embedded zero because both sides are built with explicit lengths.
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

TEST(Utf8Encode, RoundTripsEveryPlaneAndReplacesLoneSurrogates) {
  const String text = u"A\u00E9\u4E2D\U0001F600\uFFFF";
  EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
  // "\xEF\xBF\xBD" is U+FFFD in UTF-8; a low surrogate with no high one before it is replaced in
  // the same way.
  EXPECT_EQ(StringToUtf8(String(1, Char(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(StringToUtf8(String{Char(0xDC00), u'x'}), "\xEF\xBF\xBDx");
  const TBytes bytes = StringToUtf8Bytes(u"\u00E9");
  EXPECT_EQ(bytes, (TBytes{0xC3, 0xA9}));
  EXPECT_EQ(Utf8ToString(bytes), u"\u00E9");
}

}  // namespace
}  // namespace rtl
