/*
 * Tests the JSON object model and parser. It checks round trips that keep number text as written,
 * ownership when parts move between parsed and built trees, path lookup, number conversion with
 * truncation and clamping, and malformed input with its error offset in both UTF-16 and UTF-8
 * input. It also covers the byte order mark, the nesting limit, invalid UTF-8, and large
 * documents. Table-driven cases use TEST_P with PrintTo overloads so that a failing row prints its
 * fields. Parse uses the raising form, so bad text fails a test through the exception.
 */
#include "rtl/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

// The second argument selects the raising form; EXPECT_NE also catches a null result that comes
// without an exception.
std::unique_ptr<TJSONValue> Parse(const String& text) {
  auto value = ParseJSONValue(text, true);
  EXPECT_NE(value, nullptr);
  return value;
}

TEST(JSONModel, RoundTripsEveryValueKindKeepingNumberText) {
  const String text =
      u"{\"s\":\"a\\\"b\\\\\\n\\t\u00e9/\",\"n\":-1.50e+3,\"i\":42,\"neg\":-7,"
      u"\"big\":123456789012345678901234,\"u\":18446744073709551615,"
      u"\"t\":true,\"f\":false,\"z\":null,\"a\":[1,[2,{}],[]],\"o\":{}}";
  // Surrounding whitespace is dropped. ToString writes the compact form and keeps number text such
  // as -1.50e+3 rather than -1500.
  const auto value = Parse(u" \n" + text + u"\t ");
  EXPECT_EQ(value->ToString(), text);
  EXPECT_EQ(value->Clone()->ToString(), text);
  // Value gives a string's unescaped content, a number's text, and "null" for null.
  EXPECT_EQ(value->FindValue(u"s")->Value(), u"a\"b\\\n\t\u00e9/");
  EXPECT_EQ(value->FindValue(u"n")->Value(), u"-1.50e+3");
  EXPECT_DOUBLE_EQ(static_cast<TJSONNumber*>(value->FindValue(u"n"))->AsDouble(), -1500.0);
  EXPECT_EQ(value->FindValue(u"z")->Value(), u"null");
  EXPECT_TRUE(static_cast<TJSONBool*>(value->FindValue(u"t"))->AsBoolean());
  EXPECT_TRUE(Is<TJSONTrue>(value->FindValue(u"t")));
  EXPECT_TRUE(Is<TJSONFalse>(value->FindValue(u"f")));
}

TEST(JSONModel, ObjectsKeepMemberOrderAndDuplicateNames) {
  // The duplicate name "b" is kept. GetValue and RemovePair act on the first one (value 1), so the
  // later "b" with 3 remains, and Pairs(2) is then out of range.
  const auto value = Parse(u"{\"b\":1,\"a\":2,\"b\":3}");
  auto* object = AsOrNil<TJSONObject>(value.get());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Count(), 3);
  EXPECT_EQ(object->Pairs(2)->Name(), u"b");
  EXPECT_EQ(object->GetValue(u"b")->Value(), u"1");  // the first of equal names
  EXPECT_EQ(object->ToString(), u"{\"b\":1,\"a\":2,\"b\":3}");
  const auto removed = object->RemovePair(u"b");
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->JsonValue()->Value(), u"1");
  EXPECT_EQ(object->ToString(), u"{\"a\":2,\"b\":3}");
  EXPECT_EQ(object->RemovePair(u"missing"), nullptr);
  EXPECT_THROW(object->Pairs(2), EListError);
}

TEST(JSONModel, BuildsTreesThatOwnTheirChildren) {
  TJSONObject root;
  auto* list = new TJSONArray;
  list->Add(new TJSONNumber(Int64(-5)))->Add(new TJSONNumber(0.1))->Add(new TJSONNull);
  root.AddPair(u"list", list)->AddPair(u"name", u"x\u0001y")->AddPair(u"ok", new TJSONTrue);
  EXPECT_EQ(root.ToString(), u"{\"list\":[-5,0.1,null],\"name\":\"x\\u0001y\",\"ok\":true}");
  // Remove hands the item to the caller and the count drops from 3 to 2.
  const auto item = list->Remove(0);
  EXPECT_EQ(item->Value(), u"-5");
  EXPECT_EQ(list->Count(), 2);
  EXPECT_THROW(list->Items(2), EListError);
  // FromText rejects a leading zero, as the parser does.
  EXPECT_THROW(TJSONNumber::FromText(u"01"), EConvertError);
  EXPECT_EQ(TJSONNumber::FromText(u"-0.5e-3")->Value(), u"-0.5e-3");
}

// A parsed tree lives in one arena: parts taken out of it outlive the tree, parts added to
// it are freed with it, and a part may move on into another tree (the sanitizer build
// checks that nothing is freed twice, too early or never).
TEST(JSONModel, PartsOfAParsedTreeFollowTheOwnershipRules) {
  auto root = Parse(u"{\"a\":[1,\"two\",{\"b\":null}],\"c\":\"x\",\"d\":{\"e\":[true]}}");
  auto* object = static_cast<TJSONObject*>(root.get());
  // The pair is taken out of the parsed tree and must stay usable after root.reset().
  std::unique_ptr<TJSONPair> a = object->RemovePair(u"a");
  // "two" leaves the detached pair's array, leaving [1,{"b":null}], as checked after the tree is
  // gone.
  std::unique_ptr<TJSONValue> two = static_cast<TJSONArray*>(a->JsonValue())->Remove(1);
  object->AddPair(u"added", new TJSONNumber(Int64(5)));
  object->Get(u"c")->SetJsonValue(std::make_unique<TJSONString>(u"y"));
  // The dotted path reaches the array under d; the added null is freed with the tree.
  static_cast<TJSONArray*>(object->FindValue(u"d.e"))->Add(new TJSONNull);
  EXPECT_EQ(root->ToString(), u"{\"c\":\"y\",\"d\":{\"e\":[true,null]},\"added\":5}");
  root.reset();
  EXPECT_EQ(a->Name(), u"a");
  EXPECT_EQ(a->JsonValue()->ToString(), u"[1,{\"b\":null}]");
  TJSONObject built;
  // release passes "two" to built, which then owns it.
  built.AddPair(u"moved", two.release());
  a.reset();
  EXPECT_EQ(built.ToString(), u"{\"moved\":\"two\"}");
  // Freed through the most basic class, as any object of the object model may be.
  const std::unique_ptr<TObject> asObject(ParseJSONValue(u"[[1],{\"a\":2}]").release());
  EXPECT_NE(asObject, nullptr);
}

// A parsed object's members, few (kept side by side) or many (kept in a list), can be
// removed, added and outlive their tree.
TEST(JSONModel, ParsedObjectsOfAnySizeChangeTheirMembers) {
  // Three members and three hundred cover both ways of storing members named in the comment above.
  for (const int count : {3, 300}) {
    String text = u"{";
    for (int i = 0; i < count; ++i)
      text += u"\"m" + Utf8ToString(std::to_string(i)) + u"\":[" + Utf8ToString(std::to_string(i)) + u"],";
    // Turns the trailing comma into the closing brace.
    text.back() = u'}';
    auto root = Parse(text);
    auto* object = static_cast<TJSONObject*>(root.get());
    // This pointer must stay the same object after the removals and the addition.
    const TJSONPair* second = object->Pairs(1);
    std::unique_ptr<TJSONPair> first = object->RemovePair(u"m0");
    object->AddPair(u"added", new TJSONTrue);
    std::unique_ptr<TJSONPair> last = object->RemovePair(u"m" + Utf8ToString(std::to_string(count - 1)));
    EXPECT_EQ(object->Pairs(0), second);
    // Two members are removed and one is added, so count - 1 remain and "added" sits last at count
    // - 2. With 3 members only m1 and added are left.
    EXPECT_EQ(object->Count(), count - 1);
    EXPECT_EQ(object->Pairs(count - 2)->Name(), u"added");
    // rest runs from "m1" to just before the last member. For count 3 that is "m1":[1], so the
    // expected text is {"m1":[1],"added":true}.
    String rest = text.substr(text.find(u"\"m1\""));
    rest.resize(rest.rfind(u",\"m"));
    EXPECT_EQ(object->ToString(), u"{" + rest + u",\"added\":true}");
    root.reset();
    EXPECT_EQ(first->JsonValue()->ToString(), u"[0]");
    EXPECT_EQ(last->Name(), u"m" + Utf8ToString(std::to_string(count - 1)));
  }
}

// Strings and number texts of every length around the eight bytes a node holds itself.
TEST(JSONModel, ShortAndLongTextsReadWhole) {
  // Lengths 0 to 18 cross the eight-byte boundary. Each é takes two UTF-8 bytes, so the accented
  // strings cross it at half the character count.
  for (std::size_t length = 0; length <= 18; ++length) {
    const String ascii = String(u"abcdefghijklmnopqr").substr(0, length);
    const String accented(length / 2, u'\u00e9');
    const String fraction = u"0." + String(u"1234567890123456").substr(0, length);
    // The fraction is left out for length 0, since "0." alone is no JSON number.
    const String text = u"[\"" + ascii + u"\",\"" + accented + u"\"" + (length > 0 ? u"," + fraction : u"") + u"]";
    const auto value = Parse(text);
    EXPECT_EQ(value->ToString(), text);
    EXPECT_EQ(value->FindValue(u"[0]")->Value(), ascii);
    EXPECT_EQ(value->FindValue(u"[1]")->Value(), accented);
    EXPECT_EQ(value->Clone()->ToString(), text);
  }
}

// Objects side by side whose members are named alike, or nearly: each keeps its own names.
TEST(JSONModel, ObjectsAtOneDepthKeepTheirOwnNames) {
  // Names that differ by one character, or repeat one another, check that no object takes another
  // object's names. The escaped name is written back plainly as abc, per the mapping below.
  const String names[] = {u"abc",
                          u"xbc",
                          u"abd",
                          u"ab",
                          u"abc",
                          u"a\\u0062c",
                          u"abcdefghijklmnopqrs",
                          u"abcdefghijklmnopqrt",
                          u"Abcdefghijklmnopqrt",
                          u"abcdefghijklmnopqrt",
                          u"x"};
  String text, written;
  for (const String& name : names) {
    // Each name is used both for the outer member and for the member of its inner object.
    text += (text.empty() ? u"[{\"" : u",{\"") + name + u"\":{\"" + name + u"\":0}}";
    const String plain = name == u"a\\u0062c" ? u"abc" : name;
    written += (written.empty() ? u"[{\"" : u",{\"") + plain + u"\":{\"" + plain + u"\":0}}";
  }
  EXPECT_EQ(Parse(text + u"]")->ToString(), written + u"]");
}

TEST(JSONModel, ToJSONEscapesEverythingAboveAscii) {
  const auto value = Parse(u"[\"\u00e9\u20ac\U0001F600\"]");
  EXPECT_EQ(value->ToJSON(), u"[\"\\u00E9\\u20AC\\uD83D\\uDE00\"]");
  EXPECT_EQ(value->ToString(), u"[\"\u00e9\u20ac\U0001F600\"]");
}

TEST(JSONModel, NumbersConvertWithTruncationAndClamping) {
  struct Case {
    String text;
    Int64 asInt64;
    Integer asInt;
  };
  // Fractions truncate toward zero (12.7 gives 12, -3.9 gives -3). 1e10 fits Int64 but clamps to
  // INT32_MAX for Integer, and -1e300 clamps to both minima.
  for (const Case& c : {Case{u"12", 12, 12}, Case{u"12.7", 12, 12}, Case{u"-3.9", -3, -3},
                        Case{u"1e10", 10000000000, 2147483647}, Case{u"-1e300", INT64_MIN, INT32_MIN}}) {
    const auto number = TJSONNumber::FromText(c.text);
    EXPECT_EQ(number->AsInt64(), c.asInt64) << StringToUtf8(c.text);
    EXPECT_EQ(number->AsInt(), c.asInt) << StringToUtf8(c.text);
  }
}

struct JSONPathCase {
  String path;
  String found;  // ToString of the result, empty for nil
};

// Lets gtest print a row's fields when a case fails.
void PrintTo(const JSONPathCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.path, ARow.found); }

class JSONPath : public testing::TestWithParam<JSONPathCase> {};

TEST_P(JSONPath, FindsMembersAndPositions) {
  // The member named "x.y" and the empty name test names that dotted paths cannot address.
  const auto value = Parse(u"{\"a\":{\"b\":[10,{\"c\":\"x\"}]},\"x.y\":1,\"\":{\"e\":2}}");
  const TJSONValue* result = value->FindValue(GetParam().path);
  EXPECT_EQ(result ? result->ToString() : String(), GetParam().found);
}

// The bracket-quoted form reaches "x.y". An index past the end, an index on an object, a name on
// an array, an unclosed bracket, a non-numeric index or an oversized index each give nil.
INSTANTIATE_TEST_SUITE_P(Table, JSONPath,
                         testing::Values(JSONPathCase{u"a.b[0]", u"10"}, JSONPathCase{u"a.b[1].c", u"\"x\""},
                                         JSONPathCase{u"a.b[1]['c']", u"\"x\""}, JSONPathCase{u"['x.y']", u"1"},
                                         JSONPathCase{u"a.b[2]", u""}, JSONPathCase{u"a.missing", u""},
                                         JSONPathCase{u"a.b.c", u""}, JSONPathCase{u"a[0]", u""},
                                         JSONPathCase{u"a.b[", u""}, JSONPathCase{u"a.b[x]", u""},
                                         JSONPathCase{u"a.b[99999999999]", u""}));

// Numbers keep their text through parsing and writing, whatever their size; only the
// conversions meet the limits of a double.
struct NumberCase {
  String text;
  std::optional<double> asDouble;  // nothing: AsDouble raises EConvertError
  Int64 asInt64;
};

void PrintTo(const NumberCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.asDouble, ARow.asInt64);
}

class JSONNumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(JSONNumberText, SurvivesParsingAndWritingAndConvertsWithinLimits) {
  const NumberCase& c = GetParam();
  const auto value = Parse(u"{\"n\":[" + c.text + u"]}");
  EXPECT_EQ(value->ToString(), u"{\"n\":[" + c.text + u"]}");
  const auto* number = AsOrNil<TJSONNumber>(value->FindValue(u"n[0]"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->Value(), c.text);
  // FromText keeps the text exactly, as the parser does.
  EXPECT_EQ(TJSONNumber::FromText(c.text)->Value(), c.text);
  if (c.asDouble) {
    EXPECT_EQ(number->AsDouble(), *c.asDouble);
    // == treats -0.0 and 0.0 as equal, so signbit checks the sign that "-0" and "-1e-999" must
    // keep.
    EXPECT_EQ(std::signbit(number->AsDouble()), std::signbit(*c.asDouble));
  } else {
    EXPECT_THROW(number->AsDouble(), EConvertError);
  }
  EXPECT_EQ(number->AsInt64(), c.asInt64);
}

// 1e999 overflows a double, so AsDouble raises while AsInt64 clamps to INT64_MAX. 1e-999
// underflows to zero. 9223372036854775808 is one past INT64_MAX and clamps to it.
INSTANTIATE_TEST_SUITE_P(
    Table, JSONNumberText,
    testing::Values(NumberCase{u"1e999", std::nullopt, INT64_MAX}, NumberCase{u"-1e999", std::nullopt, INT64_MIN},
                    NumberCase{u"1E+400", std::nullopt, INT64_MAX},
                    NumberCase{u"-123456789012345678901234567890e300", std::nullopt, INT64_MIN},
                    NumberCase{u"1e-999", 0.0, 0}, NumberCase{u"-1e-999", -0.0, 0},  // too small: zero
                    NumberCase{u"-0", -0.0, 0}, NumberCase{u"-0.0", -0.0, 0}, NumberCase{u"0e5", 0.0, 0},
                    NumberCase{u"1.7976931348623157e308", 1.7976931348623157e308, INT64_MAX},
                    NumberCase{u"-9223372036854775808", -9223372036854775808.0, INT64_MIN},
                    NumberCase{u"9223372036854775808", 9223372036854775808.0, INT64_MAX}));

// Malformed text and the zero-based offset (in the UTF-8 form) where parsing stopped.
struct MalformedCase {
  String text;
  Integer offset;
};

void PrintTo(const MalformedCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.offset); }

class JSONMalformed : public testing::TestWithParam<MalformedCase> {};

// The error of the raising form; the quiet form gives nil.
template <class TText>
EJSONParseException ParseError(const TText& AText) {
  EXPECT_EQ(ParseJSONValue(AText), nullptr);
  try {
    ParseJSONValue(AText, true);
  } catch (const EJSONParseException& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return EJSONParseException(String(), -1);
}

TEST_P(JSONMalformed, GivesNilOrAClearErrorAtTheOffset) {
  const MalformedCase& c = GetParam();
  const EJSONParseException error = ParseError(c.text);
  // rfind with position 0 matches only at the start, so this checks the message prefix.
  EXPECT_EQ(error.Message().rfind(u"JSON parser: ", 0), 0u) << error.what();
  EXPECT_EQ(error.Offset(), c.offset) << error.what();
  // The UTF-8 form fails alike: the offsets count its bytes.
  const EJSONParseException fromUtf8 = ParseError(std::string_view(StringToUtf8(c.text)));
  EXPECT_EQ(fromUtf8.Message(), error.Message());
  EXPECT_EQ(fromUtf8.Offset(), error.Offset());
}

// Errors point where parsing stopped: "[1,]" at 3, the ']' where a value was due, and "   " at 3,
// the end of the text. A bad number reports where the number starts, as in "[1.]" at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, JSONMalformed,
    testing::Values(MalformedCase{u"", 0}, MalformedCase{u"   ", 3}, MalformedCase{u"{", 1}, MalformedCase{u"[1,]", 3},
                    MalformedCase{u"{\"a\" 1}", 5}, MalformedCase{u"{'a':1}", 1}, MalformedCase{u"tru", 0},
                    MalformedCase{u"01", 0}, MalformedCase{u"1 2", 2}, MalformedCase{u"\"unterminated", 13},
                    MalformedCase{u"[1]x", 3}, MalformedCase{u"{\"a\":1}}", 7}, MalformedCase{u"\"\\x\"", 1},
                    MalformedCase{u"NaN", 0}, MalformedCase{u"Infinity", 0}, MalformedCase{u"[-Infinity]", 1},
                    // numbers: every part of the grammar is required where it starts
                    MalformedCase{u"-", 0}, MalformedCase{u"[1.]", 1}, MalformedCase{u".5", 0}, MalformedCase{u"+1", 0},
                    MalformedCase{u"1e", 0}, MalformedCase{u"[1e+]", 1}, MalformedCase{u"--1", 0},
                    MalformedCase{u"0x1F", 1}, MalformedCase{u"[1e999x]", 6}, MalformedCase{u"-01", 0},
                    MalformedCase{u"1.5e3.2", 0},
                    // strings: escapes, surrogates and raw control characters
                    MalformedCase{u"\"\\ud800\"", 1}, MalformedCase{u"\"\\udc00\"", 1},
                    MalformedCase{u"\"\\ud800\\u0041\"", 1}, MalformedCase{u"\"\\u12\"", 1},
                    MalformedCase{u"\"a\u0001\"", 2}, MalformedCase{u"\"\u00e9\\q\"", 3},
                    // structure
                    MalformedCase{u"{\"a\":}", 5}, MalformedCase{u"{,}", 1}, MalformedCase{u"[,1]", 1},
                    MalformedCase{u"{\"a\":1,}", 7}, MalformedCase{u"{1:2}", 1}, MalformedCase{u"nul", 0},
                    MalformedCase{u"truex", 4}, MalformedCase{u"[1 2]", 3}, MalformedCase{u"\"a\"\"b\"", 3},
                    // inside objects and arrays, where the text first goes to simdjson
                    MalformedCase{u"[\"name\":1]", 7}, MalformedCase{u"{\"a\":\"b\":1}", 8}, MalformedCase{u"[1:2]", 2},
                    MalformedCase{u"[[1]", 4}, MalformedCase{u"[1]]", 3}, MalformedCase{u"{\"a\":1,\"b\"}", 10},
                    MalformedCase{u"{\"a\":01}", 5}, MalformedCase{u"[\"a\u0001\"]", 3},
                    MalformedCase{u"{\"k\":[1,{\"x\":tru}]}", 13}, MalformedCase{u"[\"\\ud800x\"]", 2},
                    MalformedCase{u"{\"\\q\":1}", 2}));

// Only one leading mark is skipped; a mark after the value, or a second one, fails.
TEST(JSONParse, SkipsALeadingByteOrderMarkOnly) {
  EXPECT_EQ(Parse(u"\uFEFF [1]")->ToString(), u"[1]");
  EXPECT_EQ(ParseJSONValue(u"[1]\uFEFF"), nullptr);
  EXPECT_EQ(ParseJSONValue(u"\uFEFF\uFEFF[1]"), nullptr);
}

TEST(JSONParse, KeepsANestingLimit) {
  const auto arrays = [](int depth) { return String(depth, u'[') + String(depth, u']'); };
  const auto objects = [](int depth) {
    String text;
    for (int i = 0; i < depth; ++i) text += u"{\"a\":";
    // Depth 2 gives {"a":{"a":1}}.
    return text + u"1" + String(depth, u'}');
  };
  for (const auto& nested : {std::function<String(int)>(arrays), std::function<String(int)>(objects)}) {
    // Exactly kMaxJSONDepth levels parse and one more fails. The very deep text must fail as well,
    // and the raised message must name the nesting.
    EXPECT_NE(ParseJSONValue(nested(kMaxJSONDepth)), nullptr);
    EXPECT_EQ(ParseJSONValue(nested(kMaxJSONDepth + 1)), nullptr);
    EXPECT_EQ(ParseJSONValue(nested(100000)), nullptr);
    const EJSONParseException error = ParseError(nested(kMaxJSONDepth + 1));
    EXPECT_NE(error.Message().find(u"nesting"), String::npos) << error.what();
  }
}

// Bytes that are no UTF-8 read as at every edge: inside strings each bad sequence becomes
// U+FFFD, as in the UTF-16 form of the text; elsewhere they are no JSON.
struct Utf8Case {
  std::string text;
  String written;  // ToString, empty for malformed text
};

void PrintTo(const Utf8Case& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, Utf8ToString(ARow.text), ARow.written);
}

class JSONUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(JSONUtf8, ReadsAsItsUtf16Form) {
  const Utf8Case& c = GetParam();
  // The UTF-8 bytes and their conversion to String must give the same result.
  const std::unique_ptr<TJSONValue> value = ParseJSONValue(std::string_view(c.text));
  EXPECT_EQ(value ? value->ToString() : String(), c.written);
  const std::unique_ptr<TJSONValue> fromUtf16 = ParseJSONValue(Utf8ToString(c.text));
  EXPECT_EQ(fromUtf16 ? fromUtf16->ToString() : String(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONUtf8,
                         testing::Values(Utf8Case{"[\"Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80\"]",
                                                  u"[\"Z\u00fcrich \u20ac \U0001F600\"]"},
                                         Utf8Case{"\xEF\xBB\xBF{\"a\":1}", u"{\"a\":1}"},  // a byte order mark
                                         Utf8Case{"[\"\\u0041\\u00e9\\u20AC\\ud83d\\ude00\\u0000\"]",  // escapes
                                                  u"[\"A\u00e9\u20ac\U0001F600\\u0000\"]"},
                                         Utf8Case{"[\"a\xC3(\"]", u"[\"a\uFFFD(\"]"},  // a lead byte without its tail
                                         Utf8Case{"[\"\xF0\x9F\x98\"]", u"[\"\uFFFD\"]"},  // a truncated sequence
                                         Utf8Case{
                                             "{\"\xFF\xFE\":\"\xED\xA0\x80\"}",  // bytes no sequence starts with, and
                                             u"{\"\uFFFD\uFFFD\":\"\uFFFD\uFFFD\uFFFD\"}"},  // an encoded surrogate
                                         Utf8Case{"[1,\xFF]", u""}, Utf8Case{"{\"a\"\xC3\xBC:1}", u""}));

// Integers that fit an Int64 keep their value and their text.
TEST(JSONParse, IntegersKeepValueAndText) {
  // 9223372036854775808 clamps to INT64_MAX, -0 gives 0, and 1.0 and 1e2 give 1 and 100, while the
  // written text stays as given.
  const auto value = Parse(u"[0,-7,9223372036854775807,-9223372036854775808,-0,9223372036854775808,1.0,1e2]");
  const auto* array = static_cast<const TJSONArray*>(value.get());
  const Int64 expected[] = {0, -7, INT64_MAX, INT64_MIN, 0, INT64_MAX, 1, 100};
  for (Integer i = 0; i < array->Count(); ++i)
    EXPECT_EQ(static_cast<const TJSONNumber*>(array->Items(i))->AsInt64(), expected[i]) << i;
  EXPECT_EQ(value->ToString(), u"[0,-7,9223372036854775807,-9223372036854775808,-0,9223372036854775808,1.0,1e2]");
  EXPECT_EQ(TJSONNumber(Int64(-42)).Value(), u"-42");
  // A whole double is written without a fraction, so 2.0 becomes "2".
  EXPECT_EQ(TJSONNumber(2.0).Value(), u"2");
}

// Thousands of members and items, long strings and long lists: the whole document, across
// the many blocks of its memory.
TEST(JSONParse, ReadsLargeDocumentsWhole) {
  String members;
  for (int i = 0; i < 3000; ++i) {
    const String n = Utf8ToString(std::to_string(i));
    // Every hundredth member gets a 9000-character string, the others three characters, and each
    // holds an object with its own name.
    members += u"\"k" + n + u"\":[" + n + u",\"" + String(i % 100 == 0 ? 9000 : 3, Char(u'a' + i % 26)) +
               u"\u00e9\",{\"k" + n + u"\":null}],";
  }
  String items = u"\"x\"";
  for (int i = 1; i < 5000; ++i) items += u",\"x\"";
  const String text = u"{" + members + u"\"list\":[" + items + u"]}";
  EXPECT_EQ(Parse(text)->ToString(), text);
  // The UTF-8 form of the same text must read whole too.
  EXPECT_EQ(ParseJSONValue(std::string_view(StringToUtf8(text)))->ToString(), text);
}

}  // namespace
}  // namespace rtl
