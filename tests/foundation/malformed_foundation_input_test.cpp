// Malformed and mutated input against the utility class's parsers and the library's
// bitmap loader: each call returns or raises its documented error, never anything else.
#include <gtest/gtest.h>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Bitmap.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/Malformed.h"

namespace vkozrl {
namespace {

using namespace testsupport;
using U = TVKOZRLUtils;

// Every ForEachMalformed call in this file gets this round count, so one change scales all the
// tests here alike.
constexpr int kRounds = 400;

TEST(MalformedUtilsJSON, UnescapeRaisesOnlyItsErrorAndReadsEscapedTextBack) {
  const std::vector<String> samples = {u"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00E9\\uD83D\\uDE00 end", u"plain \u20AC"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    // UnescapeString may raise only rtl::Exception. Any other outcome fails the case before the
    // round-trip check runs.
    if (auto r = EndsCleanly<rtl::Exception>([&] { U::UnescapeString(text); }); !r) return r;
    // Whatever the mutated text is, escaping it and then unescaping must give it back unchanged,
    // even when the text was not valid escaped input.
    if (U::UnescapeString(U::EscapeString(text)) != text) return AssertionFailure() << "escaped text reads back wrong";
    return AssertionSuccess();
  }));
}

TEST(MalformedUtilsJSON, ParseJSONGivesNilAndNeverRaises) {
  const std::vector<String> samples = {u"{\"a\":[1,2.5,\"\\u0041\",{\"b\":null}],\"a\":true}"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    bool parsed = false, isJSON = false;
    // With no exception types listed, neither call may raise anything.
    if (auto r = EndsCleanly<>([&] {
          parsed = U::ParseJSON(text) != nullptr;
          isJSON = U::IsJSON(text);
        });
        !r)
      return r;
    // IsJSON must accept exactly the texts that ParseJSON turns into a document. A change to one
    // parser that the other does not mirror shows up here.
    if (parsed != isJSON) return AssertionFailure() << "IsJSON disagrees with ParseJSON";
    return AssertionSuccess();
  }));
}

// Writes the bytes back as hex text. The check below compares the result with the upper-cased
// input, so it expects upper-case digits.
String HexOf(const rtl::TBytes& bytes) {
  rtl::TBytesStream stream(bytes);
  return U::SaveStreamToHexStr(stream);
}

TEST(MalformedEncodings, HexRaisesOnlyConvertOrRangeErrorsAndReadsWhatItAccepts) {
  // The first sample mixes upper-case and lower-case digits. The second has nine digits, an odd
  // count, so it tests input that cannot pair up.
  const std::vector<String> samples = {u"00ff7F80aBcD", u"DEADBEEF0"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    rtl::TBytes bytes;
    bool converted = false;
    // Only conversion and range errors may escape. converted is set after the call, so it stays
    // false when the call raises.
    if (auto r = EndsCleanly<rtl::EConvertError, rtl::ERangeError>([&] {
          bytes = U::HexStrToBytes(text);
          converted = true;
        });
        !r)
      return r;
    // Accepted text must write back the same apart from case. For example, "00ff7F80aBcD" gives
    // six bytes that are expected back as "00FF7F80ABCD". Anything accepted that does not write
    // back this way fails.
    if (converted && HexOf(bytes) != rtl::UpperCase(text)) return AssertionFailure() << "accepted non-hex text";
    rtl::TBytesStream stream;
    // The stream loader reads the same text, but here only a conversion error is allowed, not a
    // range error.
    return EndsCleanly<rtl::EConvertError>([&] { U::LoadStreamFromHexStr(text, stream); });
  }));
}

TEST(MalformedEncodings, Base64RaisesOnlyConvertErrorsInBothAlphabets) {
  // The samples are standard padded text; a mix of URL-safe '-' and '_' with '+', '/', whitespace,
  // line breaks and stray '='; and unpadded text.
  const std::vector<String> samples = {u"SGVsbG8sIFdvcmxkIQ==", u" -_8_ AB\r\ncd+/= = ", u"4pyTIMOgIGxhIG1vZGU"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    // Each text is decoded with both alphabets. A failure in either one returns at once.
    for (const bool url : {false, true}) {
      rtl::TBytes bytes;
      bool converted = false;
      if (auto r = EndsCleanly<rtl::EConvertError>([&] {
            bytes = U::Decode64ToBytes(text, url);
            converted = true;
          });
          !r)
        return r;
      // Decode64 must equal the UTF-8 reading of the bytes that Decode64ToBytes gives for the same
      // text and alphabet.
      if (converted && U::Decode64(text, url) != rtl::Utf8ToString(bytes))
        return AssertionFailure() << "Decode64 and Decode64ToBytes disagree";
      // Re-encoding in the same alphabet and decoding again must give the same bytes, even when
      // the input had padding or whitespace the encoder would not write.
      if (converted && U::Decode64ToBytes(U::Encode64(bytes, url), url) != bytes)
        return AssertionFailure() << "decoded bytes do not survive a round trip";
    }
    return AssertionSuccess();
  }));
}

TEST(MalformedEncodings, URLDecodeNeverRaises) {
  // The escapes have non-hex digits, a lone digit, runs of '%', and a multi-byte sequence cut
  // short at the very end.
  const std::vector<String> samples = {u" a%20b%zz%4%E2%82%AC+%F0%9F%98%80%C3%", u"%%%25%2"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) {
    return EndsCleanly<>([&] {
      // The same text goes through both values of the flag.
      U::URLDecode(text, false);
      U::URLDecode(text, true);
    });
  }));
}

TEST(MalformedDates, ISOReadersRaiseOnlyConvertErrors) {
  // The samples are a leap day with fractions and an offset, an all-zero date, and the extreme
  // years and offsets.
  const std::vector<String> samples = {u"2024-02-29T23:59:59.123456+05:30", u"0000-00-00T00:00:00Z",
                                       u"9999-12-31T23:59:59-23:59", u"0001-01-01T00:00:00+23:59"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) {
    return EndsCleanly<rtl::EConvertError>([&] {
      // Both flag values are tried. The second call runs only when the first one returned.
      U::ISOToDateTime(text, true);
      U::ISOToDateTime(text, false);
    });
  }));
  // ISOToDate gets its own loop, so an error raised by ISOToDateTime cannot hide it.
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) {
    return EndsCleanly<rtl::EConvertError>([&] { U::ISOToDate(text); });
  }));
}

TEST(MalformedFilter, MatcherRaisesOnlyConvertErrors) {
  // The filters combine grouping, quoting, every operator character used here, date and number
  // comparisons, and unbalanced parentheses and quotes.
  const std::vector<String> samples = {u"=(a*|\"b c\")&!x?z;>=10&<20^(>01/02/2020 10:00:00)|\"(q\"",
                                       u"<=\"12/31/1999\"&>\"1.5\"|?*?*?*?*!", u"(((a|(b&(\"c)\"|(d^(e;f)))))&(g)|((h"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& filter) {
    return EndsCleanly<rtl::EConvertError>([&] {
      // Each filter is matched against a word, a number, a date, the empty string and a value
      // holding a space. MatchStrEx runs with both flag values.
      for (const String value : {u"abc", u"15", u"01/03/2020", u"", u"B C"}) {
        U::MatchStrEx(filter, value, false);
        U::MatchStrEx(filter, value, true);
        U::MatchStr(filter, value, false);
      }
    });
  }));
}

TEST(MalformedMarkup, UnFixMarkupAndHTMLStripNeverRaise) {
  const std::vector<String> samples = {
      u"<p class=\"x\">a &amp; b &lt;c&gt; &quot;&eacute;&Eacute;&nbsp;&#233;<BR>x<hr/>y < z",
      u"&amp;lt;&&;&lt&gt;>><<br><BR"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    String stripped;
    if (auto r = EndsCleanly<>([&] {
          // All four flag combinations of UnFixMarkup run on the text.
          for (const bool special : {false, true})
            for (const bool only : {false, true}) U::UnFixMarkup(text, special, only);
          stripped = U::HTMLStrip(text);
        });
        !r)
      return r;
    // Only a '<' followed later by '>' counts as a surviving tag. A lone '<', as in "y < z", may
    // remain.
    if (const size_t open = stripped.find(u'<'); open != String::npos && stripped.find(u'>', open) != String::npos)
      return AssertionFailure() << "a tag survived HTMLStrip";
    // FixMarkup followed by UnFixMarkup with the flags off must give the mutated text back
    // exactly.
    if (U::UnFixMarkup(U::FixMarkup(text, false), false, false) != text)
      return AssertionFailure() << "fixed markup does not read back";
    return AssertionSuccess();
  }));
}

// Makes the bytes by way of a String, so they are what StringToUtf8Bytes writes for the decoded
// literal.
rtl::TBytes Utf8Bytes(const char* text) { return rtl::StringToUtf8Bytes(rtl::Utf8ToString(text)); }

// A decodable 6 x 5 navy PNG, so the mutations start from a valid image.
rtl::TBytes PngBytes() {
  rtl::TBytesStream stream;
  bitmaptest::WritePng(stream, fmx::TAlphaColors::Navy, 6, 5);
  return stream.Bytes();
}

TEST(MalformedLibraryBitmap, DamagedImagesAndSVGWithoutImporterRaiseAndChangeNothing) {
  // No SVG importer may be registered here, so the SVG samples must raise instead of loading.
  ASSERT_FALSE(GetSVGImportClass());
  // The samples are a PNG, SVG markup after a byte-order mark and whitespace, a GIF header cut
  // short, and the first eight bytes of a little-endian TIFF file.
  const std::vector<rtl::TBytes> samples = {PngBytes(), Utf8Bytes("\xEF\xBB\xBF \r\n<svg width=\"4\"><rect/></svg>"),
                                            Utf8Bytes("GIF89a\x01"), rtl::TBytes{'I', 'I', '*', 0, 8, 0, 0, 0}};
  EXPECT_TRUE(ForEachMalformed(samples, ByteSpecials(), kRounds, [](const rtl::TBytes& bytes) -> AssertionResult {
    TVKOZRLBitmap bitmap;
    // The size is set first, so a failed load can be caught by a changed size.
    bitmap.SetSize(3, 3);
    rtl::TBytesStream stream(bytes);
    bool loaded = false;
    // The only errors allowed are a loading failure and the invalid-operation error raised for SVG
    // content when no importer is registered.
    if (auto r = EndsCleanly<fmx::EBitmapLoadingFailed, rtl::EInvalidOperation>([&] {
          bitmap.LoadFromStream(stream);
          loaded = true;
        });
        !r)
      return r;
    // A successful load may change the size. Only a load that raised must leave the bitmap at 3 x
    // 3.
    if (!loaded && (bitmap.Width() != 3 || bitmap.Height() != 3))
      return AssertionFailure() << "a failed load changed the size";
    return AssertionSuccess();
  }));
}

}  // namespace
}  // namespace vkozrl
