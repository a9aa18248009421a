/*
 * Table-driven gtest cases pin TVKOZRLUtils' hexadecimal, Base64, URL and character-scrambling
 * conversions to exact texts, bytes and error messages. Each table row is a small struct with a
 * PrintTo, so a failing row prints its fields, and each parameterised suite runs one check over
 * its rows. StreamOf builds a TBytesStream at a chosen position, which lets the stream tests show
 * which conversions read from the start and which write at the current position. The Scrambler
 * fixture restores the default key after each test, because the key set by SetEnDeCryptKey
 * outlives a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using rtl::TBytes;
using namespace std::string_literals;
using U = TVKOZRLUtils;

// Makes one byte per char, so zeros and bytes above 0x7F are kept as long as the string_view
// carries an explicit length, as in std::string_view("\0", 1).
TBytes BytesOf(std::string_view raw) { return TBytes(raw.begin(), raw.end()); }

// A bytes stream holding raw, positioned at position.
std::unique_ptr<rtl::TBytesStream> StreamOf(std::string_view raw, rtl::Int64 position) {
  auto stream = std::make_unique<rtl::TBytesStream>(BytesOf(raw));
  stream->SetPosition(position);
  return stream;
}

// --- Hexadecimal ----------------------------------------------------------------

struct HexCase {
  const char16_t* text;
  std::string_view bytes;
};

// Lets gtest print a failing row field by field.
void PrintTo(const HexCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.bytes); }

class HexDecoding : public testing::TestWithParam<HexCase> {};

TEST_P(HexDecoding, GivesTheBytesOfEachPair) {
  EXPECT_EQ(U::HexStrToBytes(GetParam().text), BytesOf(GetParam().bytes));
}

// 0aFF and deadBEEF show that both cases of hex digit are accepted, and the empty text gives no
// bytes.
INSTANTIATE_TEST_SUITE_P(Table, HexDecoding,
                         testing::Values(HexCase{u"", ""}, HexCase{u"00", std::string_view("\0", 1)},
                                         HexCase{u"0aFF", "\x0a\xff"}, HexCase{u"deadBEEF", "\xde\xad\xbe\xef"},
                                         HexCase{u"7f80", "\x7f\x80"}));

struct HexErrorCase {
  const char16_t* text;
  bool rangeError;  // else a conversion error
};

void PrintTo(const HexErrorCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.rangeError);
}

class HexDecodingErrors : public testing::TestWithParam<HexErrorCase> {};

TEST_P(HexDecodingErrors, RaiseThePlatformErrors) {
  // Rows with rangeError expect ERangeError for an odd count of digits, and the others expect
  // EConvertError. zz0 is both odd and badly paired, and it is a conversion-error row.
  if (GetParam().rangeError)
    EXPECT_THROW(U::HexStrToBytes(GetParam().text), rtl::ERangeError);
  else
    EXPECT_THROW(U::HexStrToBytes(GetParam().text), rtl::EConvertError);
}

// A bad pair is reported before an unpaired last digit.
INSTANTIATE_TEST_SUITE_P(Table, HexDecodingErrors,
                         testing::Values(HexErrorCase{u"0", true}, HexErrorCase{u"abc", true},
                                         HexErrorCase{u"0g", false}, HexErrorCase{u"zz0", false},
                                         HexErrorCase{u"+1", false}, HexErrorCase{u"0\u0130", false}));

TEST(HexText, ConversionErrorNamesThePair) {
  try {
    // The first pair 00 is valid, so the message names the second pair, x1, with a '$' before it.
    U::HexStrToBytes(u"00x1");
    FAIL() << "no error";
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'$x1' is not a valid integer value");
  }
}

TEST(HexText, StreamRoundTripOfEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const auto source = StreamOf(all, 100);  // read from the start whatever the position
  const String hex = U::SaveStreamToHexStr(*source);
  // 256 bytes give 512 digits, two per byte, in upper case.
  ASSERT_EQ(hex.size(), 512u);
  EXPECT_EQ(hex.substr(0, 8), u"00010203");
  // substr(504) is the last eight digits, the bytes FC to FF.
  EXPECT_EQ(hex.substr(504), u"FCFDFEFF");
  rtl::TBytesStream target;
  // The new target's position is 0, so the written bytes must equal the source exactly.
  U::LoadStreamFromHexStr(hex, target);
  EXPECT_EQ(target.Bytes(), BytesOf(all));
}

TEST(HexText, EmptyStreamGivesEmptyText) {
  rtl::TBytesStream empty;
  EXPECT_EQ(U::SaveStreamToHexStr(empty), u"");
}

TEST(HexText, LoadingWritesAtThePositionAndIgnoresAnOddLastDigit) {
  const auto target = StreamOf("abcd", 1);
  // 58597 splits into the pairs 58 and 59 plus an odd 7. 0x58 and 0x59 overwrite bytes 1 and 2 of
  // abcd with X and Y, the 7 is dropped, and the position moves from 1 to 3.
  U::LoadStreamFromHexStr(u"58597", *target);
  EXPECT_EQ(target->Bytes(), BytesOf("aXYd"));
  EXPECT_EQ(target->Position(), 3);
  // Ignoring an odd last digit does not extend to bad digits, so G still raises EConvertError.
  EXPECT_THROW(U::LoadStreamFromHexStr(u"5G", *target), rtl::EConvertError);
}

// --- Base64 ---------------------------------------------------------------------

struct Base64Case {
  std::string_view bytes;
  const char16_t* standard;
  const char16_t* url;
};

void PrintTo(const Base64Case& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.bytes, ARow.standard, ARow.url);
}

class Base64Encoding : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Encoding, EncodesInBothForms) {
  const TBytes bytes = BytesOf(GetParam().bytes);
  EXPECT_EQ(U::Encode64(bytes, false), GetParam().standard);
  EXPECT_EQ(U::Encode64(bytes, true), GetParam().url);
}

TEST_P(Base64Encoding, DecodesBothFormsBack) {
  const TBytes bytes = BytesOf(GetParam().bytes);
  EXPECT_EQ(U::Decode64ToBytes(GetParam().standard, false), bytes);
  EXPECT_EQ(U::Decode64ToBytes(GetParam().url, true), bytes);
}

// Lengths 0 to 6 cover all three remainders. The standard form pads to a multiple of 4 with '=',
// while the URL-safe form drops the padding and uses '-' and '_' where the standard form has '+'
// and '/'.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Encoding,
    testing::Values(Base64Case{"", u"", u""}, Base64Case{"f", u"Zg==", u"Zg"}, Base64Case{"fo", u"Zm8=", u"Zm8"},
                    Base64Case{"foo", u"Zm9v", u"Zm9v"}, Base64Case{"foob", u"Zm9vYg==", u"Zm9vYg"},
                    Base64Case{"fooba", u"Zm9vYmE=", u"Zm9vYmE"}, Base64Case{"foobar", u"Zm9vYmFy", u"Zm9vYmFy"},
                    Base64Case{"\xfb\xff", u"+/8=", u"-_8"}, Base64Case{"\xfb\xef\xff", u"++//", u"--__"},
                    Base64Case{"\xfb\xff\xbf\xfe", u"+/+//g==", u"-_-__g"}));

struct Base64DecodeCase {
  const char16_t* text;
  bool url;
  std::string_view bytes;
};

void PrintTo(const Base64DecodeCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.url, ARow.bytes);
}

class Base64Decoding : public testing::TestWithParam<Base64DecodeCase> {};

TEST_P(Base64Decoding, AcceptsPaddingVariantsAndBlanks) {
  EXPECT_EQ(U::Decode64ToBytes(GetParam().text, GetParam().url), BytesOf(GetParam().bytes));
}

// Standard decoding accepts missing, short or extra '=' (Zg, Zg=, Zg===), skips spaces, tabs and
// line breaks, and reads ==== as no bytes. URL-safe decoding also accepts '+', '/' and extra
// padding.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decoding,
    testing::Values(Base64DecodeCase{u"Zg", false, "f"}, Base64DecodeCase{u"Zg=", false, "f"},
                    Base64DecodeCase{u"Zg===", false, "f"},
                    // URL-safe text of length 6 and 7: their preparation pads
                    // with two and three "=".
                    Base64DecodeCase{u"Zm9vYg", true, "foob"}, Base64DecodeCase{u"Zm9vYmE", true, "fooba"},
                    Base64DecodeCase{u"Zm9vYmE===", true, "fooba"}, Base64DecodeCase{u"+/8=", true, "\xfb\xff"},
                    Base64DecodeCase{u"Zm9v\r\nYmFy\n", false, "foobar"}, Base64DecodeCase{u" Zm 8 = \t", false, "fo"},
                    Base64DecodeCase{u"====", false, ""}));

struct Base64ErrorCase {
  const char16_t* text;
  bool url;
  const char16_t* message;
};

void PrintTo(const Base64ErrorCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.url, ARow.message);
}

class Base64DecodingErrors : public testing::TestWithParam<Base64ErrorCase> {};

TEST_P(Base64DecodingErrors, RaiseAConversionErrorWithThePosition) {
  try {
    U::Decode64ToBytes(GetParam().text, GetParam().url);
    FAIL() << "no error";
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

// Positions count characters from 1 and point at the offending one. The '!' is the fifth character
// of Zm9v!, the Z after == is the fifth of Zg==Zg, and a group holding a single character, the Y
// of Zm9vY or the Z of Z=, is reported at that character. '-' and '_' are invalid in standard
// text.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64DecodingErrors,
    testing::Values(Base64ErrorCase{u"Zm9v!", false, u"Base64 text: invalid character at position 5"},
                    Base64ErrorCase{u"-_8", false, u"Base64 text: invalid character at position 1"},
                    Base64ErrorCase{u"Zm\u00e99v", true, u"Base64 text: invalid character at position 3"},
                    Base64ErrorCase{u"Zg==Zg", false, u"Base64 text: data after the padding at position 5"},
                    Base64ErrorCase{u"Zm9vY", false, u"Base64 text: incomplete last group at position 5"},
                    Base64ErrorCase{u"Z=", true, u"Base64 text: incomplete last group at position 1"}));

TEST(Base64Text, TextsTravelAsUTF8) {
  const String text = u"Gr\u00fc\u00dfe \u65e5\u672c\u8a9e \U0001F600";
  // A String is encoded as its UTF-8 bytes, so both calls must give the same text.
  EXPECT_EQ(U::Encode64(text, false), U::Encode64(rtl::StringToUtf8Bytes(text), false));
  EXPECT_EQ(U::Encode64(u"\u65e5\u672c\u8a9e \U0001F600", false), u"5pel5pys6KqeIPCfmIA=");
  EXPECT_EQ(U::Decode64(U::Encode64(text, true), true), text);
  // /w== decodes to the single byte 0xFF, and Decode64 turns it into one U+FFFD.
  EXPECT_EQ(U::Decode64(u"/w==", false), u"\ufffd");  // no UTF-8
  EXPECT_EQ(U::Encode64(String(), true), u"");
  EXPECT_EQ(U::Decode64(u"", false), u"");
}

TEST(Base64Text, StreamsAreReadFromTheStartAndWrittenAtThePosition) {
  const auto source = StreamOf("foobar", 4);
  // Both calls encode all six bytes even though the position is 4. foobar needs no padding and no
  // '+' or '/', so the two forms match.
  EXPECT_EQ(U::SaveStreamToBase64(*source, false), u"Zm9vYmFy");
  EXPECT_EQ(U::SaveStreamToBase64(*source, true), u"Zm9vYmFy");
  rtl::TBytesStream empty;
  EXPECT_EQ(U::SaveStreamToBase64(empty, false), u"");

  const auto target = StreamOf("abcd", 1);
  // -_8 decodes to FB FF, which overwrites b and c from position 1 and leaves the position at 3.
  U::LoadStreamFromBase64(u"-_8", *target, true);
  EXPECT_EQ(target->Bytes(), BytesOf("a\xfb\xff"
                                     "d"));
  EXPECT_EQ(target->Position(), 3);
  // Empty text writes nothing, so the size stays 4.
  U::LoadStreamFromBase64(u"", *target, false);
  EXPECT_EQ(target->Size(), 4);
  // The x after '=' is data after the padding, so the call raises.
  EXPECT_THROW(U::LoadStreamFromBase64(u"Zg=x", *target, false), rtl::EConvertError);
}

TEST(Base64Text, FileToBase64ReadsTheWholeFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("data.bin");
  // The nine bytes include a zero in the middle, so the string is built with an explicit length.
  testsupport::WriteFileBytes(path, std::string("\xfb\xff\0foobar", 9));
  // FB FF 00 makes the first group, +/8A, and foobar gives Zm9vYmFy. Nine bytes divide into whole
  // groups, so there is no padding.
  EXPECT_EQ(U::FileToBase64(rtl::Utf8ToString(path)), u"+/8AZm9vYmFy");
  // A missing file raises EFOpenError instead of giving empty text.
  EXPECT_THROW(U::FileToBase64(rtl::Utf8ToString(dir.File("missing"))), rtl::EFOpenError);
}

// --- URL encoding ---------------------------------------------------------------

struct URLEncodeCase {
  const char16_t* text;
  const char16_t* encoded;
};

void PrintTo(const URLEncodeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.encoded); }

class URLEncoding : public testing::TestWithParam<URLEncodeCase> {};

TEST_P(URLEncoding, EscapesAllButUnreservedBytes) {
  EXPECT_EQ(U::URLEncode(GetParam().text), GetParam().encoded);
  EXPECT_EQ(U::URLDecode(GetParam().encoded, false), GetParam().text);
}

// Only letters, digits, '-', '_' and '.' stay as they are, and '~' is escaped too. Every other
// character is written as its UTF-8 bytes in upper-case %XX form, for example four escapes for
// U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Table, URLEncoding,
    testing::Values(URLEncodeCase{u"", u""}, URLEncodeCase{u" ", u"%20"}, URLEncodeCase{u"\u00e9", u"%C3%A9"},
                    URLEncodeCase{u"a-z_0.9", u"a-z_0.9"}, URLEncodeCase{u"~*+", u"%7E%2A%2B"},
                    URLEncodeCase{u"a/b?c=d&e#f", u"a%2Fb%3Fc%3Dd%26e%23f"}, URLEncodeCase{u"\u65e5", u"%E6%97%A5"},
                    URLEncodeCase{u"\U0001F600", u"%F0%9F%98%80"}, URLEncodeCase{u"\r\n\x7f", u"%0D%0A%7F"}));

struct URLDecodeCase {
  const char16_t* text;
  bool trim;
  const char16_t* decoded;
};

void PrintTo(const URLDecodeCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.trim, ARow.decoded);
}

class URLDecoding : public testing::TestWithParam<URLDecodeCase> {};

TEST_P(URLDecoding, ReadsEscapesAndDropsBrokenOnes) {
  EXPECT_EQ(U::URLDecode(GetParam().text, GetParam().trim), GetParam().decoded);
}

// a%%41 gives a1: the first '%' is followed by %4, which is not two hex digits, so the three
// characters %%4 are dropped and the 1 is kept. '+' is not read as a space. With trim, whitespace
// is removed after decoding, so the escaped tab and line feed at the ends go as well.
INSTANTIATE_TEST_SUITE_P(Table, URLDecoding,
                         testing::Values(URLDecodeCase{u"", true, u""}, URLDecodeCase{u"a%2Fb", false, u"a/b"},
                                         URLDecodeCase{u"a%2fb", false, u"a/b"},  // lower-case digits
                                         URLDecodeCase{u"%c3%A9", false, u"\u00e9"},
                                         URLDecodeCase{u"ab%", false, u"ab"},   // "%" as last character: dropped alone
                                         URLDecodeCase{u"ab%4", false, u"ab"},  // second-to-last: takes the last along
                                         URLDecodeCase{u"%", false, u""}, URLDecodeCase{u"a%zzb", false, u"ab"},
                                         URLDecodeCase{u"a%4zb", false, u"ab"}, URLDecodeCase{u"a%%41", false, u"a1"},
                                         URLDecodeCase{u"a+b", false, u"a+b"},
                                         // Unescaped characters keep their value, also above code 127 and 255.
                                         URLDecodeCase{u"\u00e9%20\u65e5\U0001F600", false, u"\u00e9 \u65e5\U0001F600"},
                                         URLDecodeCase{u"%E6%97%A5x", false, u"\u65e5x"},
                                         URLDecodeCase{u"%FF%E6%97", false, u"\ufffd\ufffd"},  // no UTF-8
                                         URLDecodeCase{u" %09a%20b%0A ", true, u"a b"},
                                         URLDecodeCase{u" a ", false, u" a "}));

TEST(URLText, DecodeUndoesEncodeForAnyText) {
  String text;
  // The characters include NUL, '%' and the ends of the one-, two- and three-byte UTF-8 ranges.
  // The %41 added after them must be escaped on encoding and come back as %41, not as A.
  for (char32_t c : {0x0u, 0x1Fu, 0x25u, 0x7Eu, 0x80u, 0xFFu, 0x100u, 0x7FFu, 0x800u, 0xFFFDu}) text += char16_t(c);
  text += u"\U0001F600\U0010FFFF%41";
  EXPECT_EQ(U::URLDecode(U::URLEncode(text), false), text);
}

// --- Character scrambler --------------------------------------------------------

class Scrambler : public testing::Test {
 protected:
  // The key is shared static state, so each test restores the default; otherwise a later test
  // would start with 0 or 0x1F.
  ~Scrambler() override { U::SetEnDeCryptKey(U::kDefaultEnDeCryptKey); }
};

TEST_F(Scrambler, FlipsTheLowFiveBitsWithTheKey) {
  EXPECT_EQ(U::GetEnDeCryptKey(), U::kDefaultEnDeCryptKey);
  EXPECT_EQ(U::EnDeCrypt(u"A"), String(1, char16_t(u'A' ^ U::kDefaultEnDeCryptKey)));
  U::SetEnDeCryptKey(0x1F);
  // With key 0x1F, 'A' (0x41) becomes 0x5E '^', 0xFF becomes 0xE0 and 0x4E2D becomes 0x4E32. Only
  // the low five bits flip.
  EXPECT_EQ(U::EnDeCrypt(u"A\u00ff\u4e2d"), u"^\u00e0\u4e32");
  U::SetEnDeCryptKey(0);
  EXPECT_EQ(U::EnDeCrypt(u"same"), u"same");
  // 32 needs a sixth bit, so it is refused, and the key keeps its previous value, 0.
  EXPECT_THROW(U::SetEnDeCryptKey(32), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(U::GetEnDeCryptKey(), 0);
}

TEST_F(Scrambler, SecondPassRestoresAnyText) {
  // The s suffix keeps the embedded NUL, so the String also holds the x after it.
  const String text = u"Hello, W\u00f6rld \u65e5\u672c \U0001F600\0x"s;
  const String scrambled = U::EnDeCrypt(text);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(scrambled.size(), text.size());
  // XOR with the same key twice restores each unit, so a second pass gives the text back.
  EXPECT_EQ(U::EnDeCrypt(scrambled), text);
}

}  // namespace
}  // namespace vkozrl
