/*
 * Tests db::Variant conversions and equality. One table of rows pairs a value with a conversion
 * lambda and either the expected Variant or Null, and a Null expectation means the conversion must
 * raise rtl::Exception. The rows cover Null, 64-bit integers, rounding, Boolean text, date text
 * and UTF-8 bytes. The last test checks that equality needs the same type on both sides.
 */
#include "platform/data/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace {

using db::Int64;
using db::Variant;

struct TConversionCase {
  const char* Why;
  Variant Value;
  std::function<Variant(const Variant&)> Convert;
  Variant Expected;  // Null: the conversion raises
};

void PrintTo(const TConversionCase& ACase, std::ostream* AOut) { *AOut << ACase.Why; }

// Each lambda wraps the converted value in a Variant again, so every row compares Variants.
const auto asString = [](const Variant& V) { return Variant(V.AsString()); };
const auto asInt = [](const Variant& V) { return Variant(V.AsInt64()); };
const auto asDouble = [](const Variant& V) { return Variant(V.AsDouble()); };
const auto asBool = [](const Variant& V) { return Variant(V.AsBoolean()); };
const auto asDate = [](const Variant& V) { return Variant(V.AsDateTime()); };
// Reads the value as a date, then writes it back as date text, to test parsing and formatting
// together.
const auto dateText = [](const Variant& V) { return Variant(Variant::FromDateTime(V.AsDateTime()).AsString()); };

class VariantConversion : public testing::TestWithParam<TConversionCase> {};

// Because Null marks a raise, no row can expect a Null result from its conversion.
TEST_P(VariantConversion, GivesTheExpectedValueOrRaises) {
  const TConversionCase& row = GetParam();
  if (row.Expected.IsNull()) {
    EXPECT_THROW(row.Convert(row.Value), rtl::Exception);
  } else {
    EXPECT_EQ(row.Convert(row.Value), row.Expected);
  }
}

// Traces: 2.5 rounds to the even 2, and 1e19 is above the Int64 maximum of about 9.22e18, so it
// raises. A fraction of 0.5 is noon, 0.25 is 06:00, and a whole day number prints without a time.
// February 30 raises instead of rolling over into March.
INSTANTIATE_TEST_SUITE_P(
    Rows, VariantConversion,
    testing::Values(
        TConversionCase{"Null reads as the empty text", Variant(), asString, Variant(u"")},
        TConversionCase{"Null reads as 0", Variant(), asInt, Variant(Int64(0))},
        TConversionCase{"64-bit integers keep all their bits", Variant(Int64(1) << 62), asString,
                        Variant(u"4611686018427387904")},
        TConversionCase{"text of a 64-bit integer", Variant(u"-9223372036854775808"), asInt,
                        Variant(std::numeric_limits<Int64>::min())},
        TConversionCase{"text that is no integer raises", Variant(u"12a"), asInt, Variant()},
        TConversionCase{"floats round halves to even", Variant(2.5), asInt, Variant(Int64(2))},
        TConversionCase{"a float beyond 64 bits raises instead of wrapping", Variant(1e19), asInt, Variant()},
        TConversionCase{"float text", Variant(u"0.25"), asDouble, Variant(0.25)},
        TConversionCase{"Boolean text ignores case", Variant(u"true"), asBool, Variant(true)},
        TConversionCase{"a number is True unless 0", Variant(u"0"), asBool, Variant(false)},
        TConversionCase{"other text is no Boolean", Variant(u"yes"), asBool, Variant()},
        TConversionCase{"a date reads as its text", Variant::FromDateTime(45000.5), asString,
                        Variant(u"2023-03-15 12:00:00")},
        TConversionCase{"a date without time of day", Variant::FromDateTime(45000), asString, Variant(u"2023-03-15")},
        TConversionCase{"date text with T and milliseconds reads back", Variant(u"2023-03-15T12:00:00.250"), dateText,
                        Variant(u"2023-03-15 12:00:00.250")},
        TConversionCase{"time text alone", Variant(u"06:00"), asDate, Variant(0.25)},
        TConversionCase{"a day that does not exist raises", Variant(u"2023-02-30"), asDate, Variant()},
        TConversionCase{"bytes read as UTF-8", Variant(rtl::TBytes{0xC3, 0xA9}), asString, Variant(u"\u00e9")}));

// Int64 1 and double 1.0 are not equal, and neither are a date and a double of the same number.
// Text read as bytes gives its UTF-8 encoding.
TEST(Variant, EqualityNeedsTheSameType) {
  EXPECT_EQ(Variant(), Variant());
  EXPECT_NE(Variant(Int64(1)), Variant(1.0));
  EXPECT_NE(Variant::FromDateTime(1.0), Variant(1.0));
  EXPECT_EQ(Variant(u"a").AsBytes(), rtl::TBytes{'a'});
}

}  // namespace
