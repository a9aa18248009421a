// Malformed and mutated text against the run-time library's parsers: each call returns
// or raises its documented error, and the texts they accept survive a round trip.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/FloatText.h"
#include "rtl/Format.h"
#include "rtl/Guid.h"
#include "rtl/Json.h"
#include "rtl/JsonReaders.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"
#include "support/Malformed.h"

namespace rtl {
namespace {

using namespace testsupport;

// Round count handed to ForEachMalformed by each text test; the GUID test uses four times as many.
constexpr int kRounds = 400;

// The raising form must raise only E, and exactly when the quiet form fails.
template <class E, class Call>
AssertionResult RaisesWhenQuietFormFails(bool quietConverted, Call&& Raising) {
  // completed is set only when Raising returns, so comparing it with quietConverted checks that
  // the raising form raises exactly when the quiet form fails.
  bool completed = false;
  auto result = EndsCleanly<E>([&] {
    Raising();
    completed = true;
  });
  // A raise of anything other than E has already failed the result inside EndsCleanly.
  if (!result) return result;
  if (completed != quietConverted) return AssertionFailure() << "quiet and raising forms disagree";
  return AssertionSuccess();
}

// The simdjson reader accepts only what our own reader accepts and builds the same tree,
// so which of them ParseJSONValue uses never shows.
AssertionResult ReadersAgree(std::string_view utf8) {
  std::unique_ptr<TJSONValue> fast;
  if (auto r = EndsCleanly<>([&] { fast = ReadJSONWithSimdjson(utf8); }); !r) return r;
  // A refusal by the simdjson reader ends the check; text only the own reader accepts is not
  // compared here.
  if (!fast) return AssertionSuccess();
  std::unique_ptr<TJSONValue> own;
  // The own reader raising on text the simdjson reader took is reported with this note.
  if (auto r = EndsCleanly<>([&] { own = ReadJSON(utf8); }); !r) return r << " (only the simdjson reader accepts)";
  // Trees are compared through their written form.
  if (own->ToString() != fast->ToString()) return AssertionFailure() << "the readers build different trees";
  return AssertionSuccess();
}

// Both modes agree, an accepted text reparses to itself and the readers agree; Text is
// UTF-16 text or UTF-8 bytes.
template <class Text>
AssertionResult ParsesConsistently(const Text& text, std::string_view utf8) {
  std::unique_ptr<TJSONValue> quiet;
  // The quiet form may not raise at all; nullptr is its refusal.
  if (auto r = EndsCleanly<>([&] { quiet = ParseJSONValue(text); }); !r) return r;
  if (auto r = RaisesWhenQuietFormFails<EJSONParseException>(quiet != nullptr,
                                                             [&] {
                                                               try {
                                                                 // The raising form's error must carry a message and
                                                                 // a non-negative offset; it is thrown on so
                                                                 // RaisesWhenQuietFormFails still sees the raise.
                                                                 ParseJSONValue(text, true);
                                                               } catch (const EJSONParseException& e) {
                                                                 if (e.Message().empty() || e.Offset() < 0)
                                                                   ADD_FAILURE() << "error without message or offset";
                                                                 throw;
                                                               }
                                                             });
      !r)
    return r;
  if (auto r = ReadersAgree(utf8); !r) return r;
  if (!quiet) return AssertionSuccess();
  // The written form must parse and write to the same text again, so one write is enough to reach
  // a fixed form.
  const std::unique_ptr<TJSONValue> again = ParseJSONValue(quiet->ToString());
  if (!again || again->ToString() != quiet->ToString()) return AssertionFailure() << "written form does not reparse";
  return AssertionSuccess();
}

// Samples cover a duplicate key, escapes including a surrogate pair, a number above the 64-bit
// range, exponents far out of double range, non-ASCII text, an empty key and nesting exactly
// kMaxJSONDepth deep.
const std::vector<String> kJSONSamples = {
    u"{\"a\":[1,-2.5e+3,true,false,null,\"x\\u00e9\\n\"],\"b\":{\"c\":\"\\ud83d\\ude00\"},\"a\":0}",
    u" [[[[{}]]], \"\\\"\\\\\\/\\b\\f\\n\\r\\t\", 18446744073709551616, -0.0e-0 ] ",
    u"[-0, 1e999, -1E+999, 0.5e-999, 123456789012345678901234567890]",
    u"{\"name\":\"Z\u00fcrich \u65e5\u672c\", \"list\" : [ {\"name\":1} , {\"name\" :2}], \"\":\"\"}",
    String(kMaxJSONDepth, u'[') + String(kMaxJSONDepth, u']')};

TEST(MalformedJSON, BothModesAgreeAndAcceptedTextReparsesToItself) {
  EXPECT_TRUE(ForEachMalformed(kJSONSamples, TextSpecials(), kRounds,
                               [](const String& text) { return ParsesConsistently(text, StringToUtf8(text)); }));
}

// Tokens out of place: both readers refuse every one of these texts.
TEST(MalformedJSON, TokensOutOfPlaceAreRefused) {
  // Each text has one token missing, doubled or out of place, e.g. "[1.]" has a point without
  // digits and "[] []" holds two values.
  for (const std::string_view text : {"[1 2]", "[1,]", "[,1]", "[1,,2]", "{\"a\" 1}", "{\"a\":1 \"b\":2}", "{\"a\":1,}",
                                      "{,}", "{\"a\"::1}", "{\"a\":}", "{1:2}", "[\"a\" \"b\"]", "[] []", "{\"a\":1}}",
                                      "[[]", "[\"a\"x]", "{\"a\"x:1}", "[tru]", "[1.]"}) {
    EXPECT_EQ(ReadJSONWithSimdjson(text), nullptr) << text;
    EXPECT_EQ(ParseJSONValue(text), nullptr) << text;
  }
}

TEST(MalformedJSON, Utf8BytesParseConsistently) {
  const auto bytes = [](std::string_view utf8) { return TBytes(utf8.begin(), utf8.end()); };
  std::vector<TBytes> samples;
  for (const String& sample : kJSONSamples) samples.push_back(bytes(StringToUtf8(sample)));
  // A sample that starts with a byte order mark and holds broken UTF-8 inside its strings.
  samples.push_back(bytes("\xEF\xBB\xBF{\"bad \xC3(\":[\"\xF0\x9F\x98\",\"\xED\xA0\x80\xFF\"]}"));
  // Invalid, truncated and overlong sequences, and a byte order mark, besides the text specials.
  std::vector<TBytes> specials = {
      {0x80}, {0xC3}, {0xC0, 0xAF}, {0xE2, 0x82}, {0xF4, 0x90, 0x80, 0x80}, {0xFF}, {0xEF, 0xBB, 0xBF}};
  for (const String& special : TextSpecials()) specials.push_back(bytes(StringToUtf8(special)));
  EXPECT_TRUE(ForEachMalformed(samples, specials, kRounds, [](const TBytes& input) {
    // The bytes are viewed as char text without copying, and the same view serves as both Text and
    // UTF-8.
    const std::string_view utf8(reinterpret_cast<const char*>(input.data()), input.size());
    return ParsesConsistently(utf8, utf8);
  }));
}

TEST(MalformedNumbers, IntegersRaiseOnlyConvertErrorsAndAgreeWithTheTryForm) {
  // The last sample fits Int64 but not Integer, so it tests the Integer pair's agreement just past
  // its range.
  const std::vector<String> samples = {u"  -2147483648", u"$7FFFFFFF",  u"0x1f",
                                       u"+12",           u"-$FFFFFFFF", u"9223372036854775807"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    Integer value = 0;
    Int64 value64 = 0;
    if (auto r = RaisesWhenQuietFormFails<EConvertError>(TryStrToInt(text, value),
                                                         [&] {
                                                           // Runs only when StrToInt returns, and compares its
                                                           // result with the value TryStrToInt stored.
                                                           if (StrToInt(text) != value)
                                                             ADD_FAILURE() << "values differ";
                                                         });
        !r)
      return r;
    return RaisesWhenQuietFormFails<EConvertError>(TryStrToInt64(text, value64), [&] { StrToInt64(text); });
  }));
}

TEST(MalformedNumbers, FloatsRaiseOnlyConvertErrorsAndAgreeWithTheTryForm) {
  const std::vector<String> samples = {u" -1.5E-3 ", u"1.7976931348623157E308", u"4.9e-324", u"NaN",
                                       u"-INF",      u"0.000000000000000000001"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) {
    Extended value = 0;
    return RaisesWhenQuietFormFails<EConvertError>(TryStrToFloat(text, value), [&] { StrToFloat(text); });
  }));
}

TEST(MalformedFormat, BadDirectivesRaiseConvertErrors) {
  // target only supplies an address for %p.
  int target = 0;
  const String name = u"abc";
  const std::vector<String> samples = {u"%d|%8.3f|%-6s|%x|%p|%s|%*.*d%%",
                                       u"%1:g %1:e %1:n %1:m %3:u %3:d %0:.5d %2:10.1s %-*d"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [&](const String& format) {
    return EndsCleanly<EConvertError>([&] {
      // The nine arguments line up with the first sample: 42 for %d, 3.25 for %8.3f, name for
      // %-6s, Int64(-7) for %x, the pointer for %p, u'z' for %s, then 5, 3 and 99 as width,
      // precision and value of %*.*d.
      Format(format, {42, 3.25, name, Int64(-7), static_cast<const void*>(&target), u'z', 5, 3, 99});
    });
  }));
}

TEST(MalformedGUID, OnlyTheBracedFormConvertsAndItReadsBack) {
  // The sample mixes lower-case digits in, which is why the read-back is compared with
  // UpperCase(text).
  const std::vector<String> samples = {u"{6F9619FF-8B86-d011-B42D-00C04FC964FF}"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), 4 * kRounds, [](const String& text) -> AssertionResult {
    TGUID guid{};
    bool converted = false;
    if (auto r = EndsCleanly<EConvertError>([&] {
          guid = StringToGUID(text);
          converted = true;
        });
        !r)
      return r;
    // An accepted text must equal GUIDToString of the result after upper-casing, so accepting
    // anything other than the braced form fails.
    if (converted && GUIDToString(guid) != UpperCase(text)) return AssertionFailure() << "accepted a non-GUID";
    return AssertionSuccess();
  }));
}

// Splits the text with Split, writes the lines with Join and splits that again: the
// lines must come back, and nothing may raise.
template <class Split, class Join>
AssertionResult LinesSurviveARoundTrip(const String& text, Split split, Join join) {
  TStringList first, second;
  if (auto r = EndsCleanly<>([&] {
        split(first, text);
        // The second split reads join(first), so the check is that joining and splitting
        // round-trips what the first split produced, not that the original text comes back.
        split(second, join(first));
      });
      !r)
    return r;
  if (first.Count() != second.Count()) return AssertionFailure() << "line count changed";
  for (Integer i = 0; i < first.Count(); ++i)
    if (first.Strings(i) != second.Strings(i)) return AssertionFailure() << "line " << i << " changed";
  return AssertionSuccess();
}

TEST(MalformedStringList, DelimitedTextCommaTextAndTextNeverRaiseAndReadBack) {
  // Samples hold quoted fields, doubled quotes, an unclosed quote, empty fields and mixed CR, LF
  // and CR LF breaks.
  const std::vector<String> samples = {u"a,\"b,c\",\"d\"\"e\", f ,,\"open", u"x;'y;z';'it''s';; w",
                                       u"line1\r\nline2\rline3\n\nlast\r"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [](const String& text) -> AssertionResult {
    if (auto r = LinesSurviveARoundTrip(
            text, [](TStrings& s, const String& v) { s.SetCommaText(v); }, [](TStrings& s) { return s.CommaText(); });
        !r)
      return r;
    if (auto r = LinesSurviveARoundTrip(
            text,
            [](TStrings& s, const String& v) {
              // Delimiter, quote character and strictness are set before the text so they apply
              // while it is split.
              s.SetDelimiter(u';');
              s.SetQuoteChar(u'\'');
              s.SetStrictDelimiter(true);
              s.SetDelimitedText(v);
            },
            [](TStrings& s) { return s.DelimitedText(); });
        !r)
      return r;
    return LinesSurviveARoundTrip(
        text, [](TStrings& s, const String& v) { s.SetText(v); }, [](TStrings& s) { return s.Text(); });
  }));
}

}  // namespace
}  // namespace rtl
