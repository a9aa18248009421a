/*
 * Exercises the JSON helpers of TVKOZRLUtils against one parsed fixture document and several
 * literal tables. The fixture holds one member of each kind, and the accessor tests read it for
 * member text, compact JSON text, kind-based boolean and number reads, and indexed access with
 * out-of-range and nil arguments. Separate suites check three more things. ParseJSON answers nil
 * for invalid or over-nested text. Every value kind writes back compactly. EscapeString and
 * UnescapeString undo each other, and malformed escapes raise messages that carry a position.
 */
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::TJSONArray;
using rtl::TJSONObject;
using rtl::TJSONValue;
using U = TVKOZRLUtils;

class JSONAccessors : public testing::Test {
 protected:
  // Parsed again for each test. The member order s, n, i, sn, st, t, f, z, a, o fixes the object
  // indexes used below: index 0 is "s", index 9 is "o", and the size is 10. Members sn and st hold
  // a number and a boolean as strings, so the kind checks can tell them from the real n and t.
  std::unique_ptr<TJSONValue> doc = U::ParseJSON(
      u"{\"s\":\"abc\",\"n\":12.75,\"i\":-3,\"sn\":\"12\",\"st\":\"true\",\"t\":true,\"f\":false,"
      u"\"z\":null,\"a\":[1,\"x\"],\"o\":{\"k\":\"v\"}}");
};

TEST_F(JSONAccessors, MemberTextAndJSONText) {
  ASSERT_NE(doc, nullptr);
  // GetJSONProp gives the member's plain text, without quotes. GetJSONValueAsString on the same
  // value gives JSON text, so the string comes back quoted.
  EXPECT_EQ(U::GetJSONProp(doc.get(), u"s"), u"abc");
  EXPECT_EQ(U::GetJSONValueAsString(U::GetJSONValue(doc.get(), u"s")), u"\"abc\"");
  EXPECT_EQ(U::GetJSONProp(doc.get(), u"n"), u"12.75");
  EXPECT_EQ(U::GetJSONProp(doc.get(), u"t"), u"true");
  // A null member and a missing member both answer empty text, so an empty result cannot tell them
  // apart.
  EXPECT_EQ(U::GetJSONProp(doc.get(), u"z"), u"");
  EXPECT_EQ(U::GetJSONProp(doc.get(), u"missing"), u"");
  // Asking an array for the property "0" answers empty rather than indexing into it.
  EXPECT_EQ(U::GetJSONProp(U::GetJSONValue(doc.get(), u"a"), u"0"), u"");  // not an object
  EXPECT_EQ(U::GetJSONValueAsString(U::GetJSONValue(doc.get(), u"o")), u"{\"k\":\"v\"}");
  EXPECT_EQ(U::GetJSONValueAsString(nullptr), u"");
  EXPECT_EQ(U::GetJSONValue(nullptr, u"s"), nullptr);
  EXPECT_EQ(U::FindJSONValue(nullptr, u"a"), nullptr);
  // FindJSONValue follows a dotted path through nested objects. The next line reads an array
  // element with a bracketed index.
  EXPECT_EQ(U::FindJSONValue(doc.get(), u"o.k")->Value(), u"v");
  EXPECT_EQ(TJSONValueOpen(doc.get()).Find(u"a[1]")->Value(), u"x");
}

TEST_F(JSONAccessors, KindsDecideBooleansAndNumbers) {
  const auto member = [&](const char16_t* name) { return U::GetJSONValue(doc.get(), name); };
  EXPECT_TRUE(U::GetJSONValueAsBoolean(member(u"t")));
  // GetJSONValueAsBoolean goes by kind, so the string "true" in st reads as false. IsJSONTrue
  // below accepts both the string and the boolean.
  EXPECT_FALSE(U::GetJSONValueAsBoolean(member(u"st")));
  EXPECT_FALSE(U::GetJSONValueAsBoolean(nullptr));
  EXPECT_TRUE(U::IsJSONTrue(member(u"st")));
  EXPECT_TRUE(U::IsJSONTrue(member(u"t")));
  EXPECT_FALSE(U::IsJSONTrue(nullptr));
  EXPECT_TRUE(U::IsJSONFalse(member(u"f")));
  // Null is neither true nor false.
  EXPECT_FALSE(U::IsJSONFalse(member(u"z")));
  EXPECT_DOUBLE_EQ(U::GetJSONDoubleValue(doc.get(), u"n"), 12.75);
  // Number reads also go by kind: the string "12" in sn gives 0, not 12.
  EXPECT_EQ(U::GetJSONDoubleValue(doc.get(), u"sn"), 0.0);
  EXPECT_EQ(U::GetJSONIntegerValue(doc.get(), u"i"), -3);
  // The fraction is dropped, so 12.75 gives 12, not 13.
  EXPECT_EQ(U::GetJSONIntegerValue(doc.get(), u"n"), 12);
  EXPECT_EQ(U::GetJSONIntegerValue(doc.get(), u"sn"), 0);
  EXPECT_EQ(U::GetJSONIntegerValue(doc.get(), u"t"), 0);
}

TEST_F(JSONAccessors, IndexedAccessStaysInRange) {
  // Casts the members to container types for the indexed helpers. The array is [1,"x"], so its
  // size is 2.
  const auto* array = rtl::AsOrNil<TJSONArray>(U::GetJSONValue(doc.get(), u"a"));
  const auto* object = rtl::AsOrNil<TJSONObject>(doc.get());
  EXPECT_EQ(U::GetJSONArraySize(array), 2);
  EXPECT_EQ(U::GetJSONArrayItem(array, 1)->Value(), u"x");
  // Both -1 and 2 (equal to the size) lie outside the valid indexes 0..1 and give nil.
  for (int index : {-1, 2}) EXPECT_EQ(U::GetJSONArrayItem(array, index), nullptr);
  EXPECT_EQ(U::GetJSONObjectSize(object), 10);
  EXPECT_EQ(U::GetJSONObjectName(object, 9), u"o");
  EXPECT_EQ(U::GetJSONObjectItem(object, 0)->Value(), u"abc");
  // Index 10 equals the member count, one past the last valid index 9, so the name is empty.
  EXPECT_EQ(U::GetJSONObjectName(object, 10), u"");
  EXPECT_EQ(U::GetJSONObjectItem(object, -1), nullptr);
  // nil containers answer 0 and nil instead of crashing
  EXPECT_EQ(U::GetJSONArraySize(nullptr), 0);
  EXPECT_EQ(U::GetJSONObjectSize(nullptr), 0);
  EXPECT_EQ(U::GetJSONArrayItem(nullptr, 0), nullptr);
  EXPECT_EQ(U::GetJSONObjectName(nullptr, 0), u"");
}

TEST(JSONParseWrapper, InvalidOrTooDeepTextGivesNil) {
  EXPECT_TRUE(U::IsJSON(u"[1,{\"a\":null}]"));
  // A bare string is accepted as a whole JSON document.
  EXPECT_TRUE(U::IsJSON(u"\"text\""));
  EXPECT_FALSE(U::IsJSON(u"{\"a\":}"));
  EXPECT_FALSE(U::IsJSON(u""));
  // One hundred thousand opening brackets nest past what the parser accepts, and the result is nil
  // rather than a crash.
  EXPECT_EQ(U::ParseJSON(rtl::String(100000, u'[')), nullptr);
}

struct ParsedCase {
  const char16_t* text;
  const char16_t* json;  // GetJSONValueAsString of the parsed value
};

// Lets gtest print both fields of a failing row.
void PrintTo(const ParsedCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.json); }

class JSONParsedKinds : public testing::TestWithParam<ParsedCase> {};

TEST_P(JSONParsedKinds, EveryKindParsesAndWritesCompactly) {
  const std::unique_ptr<TJSONValue> value = U::ParseJSON(GetParam().text);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(U::GetJSONValueAsString(value.get()), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONParsedKinds,
                         testing::Values(ParsedCase{u" { } ", u"{}"}, ParsedCase{u"[ ]", u"[]"},
                                         ParsedCase{u"[ 1 , \"x\" , { \"k\" : [ ] } ]", u"[1,\"x\",{\"k\":[]}]"},
                                         ParsedCase{u"{ \"a\" : { \"b\" : null } }", u"{\"a\":{\"b\":null}}"},
                                         ParsedCase{u"\"a\\\"b\\\\c\"", u"\"a\\\"b\\\\c\""},
                                         ParsedCase{u" 12.5 ", u"12.5"}, ParsedCase{u"true", u"true"},
                                         ParsedCase{u"false", u"false"}, ParsedCase{u"null", u"null"}));

struct EscapeCase {
  rtl::String plain, escaped;
};

void PrintTo(const EscapeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.plain, ARow.escaped); }

class JSONEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(JSONEscape, EscapesAndUnescapesBack) {
  EXPECT_EQ(U::EscapeString(GetParam().plain), GetParam().escaped);
  EXPECT_EQ(U::UnescapeString(GetParam().escaped), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONEscape,
                         testing::Values(EscapeCase{u"", u""}, EscapeCase{u"a\"b", u"a\\u0022b"},
                                         EscapeCase{u"\u00e9", u"\\u00E9"}, EscapeCase{u"a/b", u"a/b"},
                                         EscapeCase{u"\\\b\f\n\r\t", u"\\u005C\\u0008\\u000C\\u000A\\u000D\\u0009"},
                                         EscapeCase{u"\u0001\u001f\u007f", u"\\u0001\\u001F\u007f"},
                                         EscapeCase{u"\U0001F600", u"\\uD83D\\uDE00"}));

TEST(JSONUnescape, ReadsShortFormsAndBothHexCases) {
  // Hex digits are read in either case: "00e9" and "00C9" both decode.
  EXPECT_EQ(U::UnescapeString(u"a\\u00e9\\u00C9"), u"a\u00e9\u00c9");
  // The short escapes, including \/ and \", decode to their single characters.
  EXPECT_EQ(U::UnescapeString(u"\\\\\\/\\b\\f\\n\\r\\t\\\""), u"\\/\b\f\n\r\t\"");
}

TEST(JSONUnescape, MalformedEscapesRaiseWithThePosition) {
  struct Case {
    rtl::String text, message;
  };
  for (const Case& c :
       {Case{u"abc\\", u"Unexpected end of string"}, Case{u"ab\\x", u"Invalid code at position 3"},
        Case{u"\\u12", u"Invalid code at position 1"}, Case{u"x\\u12g4", u"Invalid code at position 2"}}) {
    try {
      U::UnescapeString(c.text);
      // Reached only when no exception was raised; the failure names the input.
      ADD_FAILURE() << rtl::StringToUtf8(c.text);
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace vkozrl
