/*
 * Table tests for the conversions between doubles and text: FloatToStr's general form,
 * FloatToStrF's formats, StrToFloat with its Try and Def forms, and FormatFloat's pictures. Each
 * table is a parameterized suite whose rows hold an input and its expected text, with a PrintTo
 * that shows a failing row by its fields. Other tests change the separators, either through a
 * settings object passed in or by altering the global settings while a TFormatSettingsScope is
 * held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ToStrCase {
  double value;
  const char16_t* expected;
};

void PrintTo(const ToStrCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.value, ARow.expected); }

class FloatToStrTable : public testing::TestWithParam<ToStrCase> {};

TEST_P(FloatToStrTable, WritesGeneralFormatWith15Digits) {
  EXPECT_EQ(FloatToStr(GetParam().value), GetParam().expected);
}

// Fifteen significant digits are kept, so 0.1 + 0.2 prints as 0.3. The exponent form takes over
// once the rounded value needs sixteen integer digits: 1e14 is written out, while
// 999999999999999.9 rounds to 10^15 and becomes 1E15. Exponents carry no plus sign or padding, and
// negative zero prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrTable,
    testing::Values(ToStrCase{0.0, u"0"}, ToStrCase{-0.0, u"0"}, ToStrCase{1, u"1"}, ToStrCase{-2.5, u"-2.5"},
                    ToStrCase{0.1, u"0.1"}, ToStrCase{100, u"100"}, ToStrCase{12345.678, u"12345.678"},
                    ToStrCase{0.1 + 0.2, u"0.3"}, ToStrCase{1.0 / 3, u"0.333333333333333"},
                    ToStrCase{2.0 / 3, u"0.666666666666667"}, ToStrCase{1e20, u"1E20"}, ToStrCase{1.5e-5, u"1.5E-5"},
                    ToStrCase{0.0001, u"0.0001"}, ToStrCase{0.00012345, u"0.00012345"}, ToStrCase{1e15, u"1E15"},
                    ToStrCase{1e14, u"100000000000000"}, ToStrCase{123456789012345, u"123456789012345"},
                    ToStrCase{1234567890123456, u"1.23456789012346E15"}, ToStrCase{999999999999999.9, u"1E15"},
                    ToStrCase{-1.25e-300, u"-1.25E-300"},
                    ToStrCase{std::numeric_limits<double>::max(), u"1.79769313486232E308"},
                    ToStrCase{std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
                    ToStrCase{double(0.1f), u"0.100000001490116"}, ToStrCase{kNaN, u"NAN"}, ToStrCase{kInf, u"INF"},
                    ToStrCase{-kInf, u"-INF"}));

// FloatToStr without settings reads the global ones, so the comma shows in both the fixed and the
// exponent form. A default-constructed TFormatSettings passed in still gives a dot.
TEST(FloatToStr, UsesTheDecimalSeparatorOfTheSettings) {
  TFormatSettingsScope restore;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FloatToStr(0.5), u"0,5");
  EXPECT_EQ(FloatToStr(1.5e-5), u"1,5E-5");
  TFormatSettings dot;
  EXPECT_EQ(FloatToStr(0.5, dot), u"0.5");
}

// Precision is the count of significant digits the value is rounded to. Digits is the count of
// decimals in the fixed, number and currency formats, and the least count of exponent digits in
// the exponent and general formats.
struct ToStrFCase {
  double value;
  TFloatFormat format;
  int precision, digits;
  const char16_t* expected;
};

void PrintTo(const ToStrFCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.value, ARow.format, ARow.precision, ARow.digits, ARow.expected);
}

class FloatToStrFTable : public testing::TestWithParam<ToStrFCase> {};

TEST_P(FloatToStrFTable, WritesEachFormat) {
  const ToStrFCase& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected);
}

// A value that rounds to zero loses its minus sign. 9.99 at two significant digits carries into a
// new leading digit and a larger exponent, unpadded when digits is 0. The default settings put
// currency behind a leading $, with negatives in parentheses.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrFTable,
    testing::Values(ToStrFCase{1234.5, ffFixed, 15, 2, u"1234.50"}, ToStrFCase{1234.5, ffNumber, 15, 2, u"1,234.50"},
                    ToStrFCase{-1234.5, ffNumber, 15, 0, u"-1,235"},  // half away from zero
                    ToStrFCase{0.125, ffFixed, 15, 2, u"0.13"},
                    ToStrFCase{2.675, ffFixed, 15, 2, u"2.67"},  // stored below the half
                    ToStrFCase{-0.001, ffFixed, 15, 2, u"0.00"}, ToStrFCase{0.5, ffFixed, 15, 0, u"1"},
                    ToStrFCase{123, ffNumber, 15, 0, u"123"},
                    ToStrFCase{1e20, ffFixed, 15, 2, u"1E20"},  // more integer digits than precision
                    ToStrFCase{1.5, ffExponent, 3, 3, u"1.50E+000"},
                    ToStrFCase{-0.000123, ffExponent, 3, 3, u"-1.23E-004"},
                    ToStrFCase{0, ffExponent, 4, 2, u"0.000E+00"}, ToStrFCase{9.99, ffExponent, 2, 0, u"1.0E+1"},
                    ToStrFCase{1711428604908953.25, ffExponent, 17, 0, u"1.7114286049089533E+15"},  // exact half
                    ToStrFCase{0.000811100006103515625, ffExponent, 18, 0, u"8.11100006103515625E-4"},
                    ToStrFCase{0.1, ffGeneral, 18, 0, u"0.100000000000000006"},  // 18th digit of the exact value
                    // exact halves at the 17th significant digit
                    ToStrFCase{1.00000762939453125, ffFixed, 15, 16, u"1.0000076293945313"},
                    ToStrFCase{1234567890123456.25, ffNumber, 18, 1, u"1,234,567,890,123,456.3"},
                    ToStrFCase{1e-5, ffGeneral, 15, 2, u"1E-05"}, ToStrFCase{1234.5678, ffGeneral, 6, 0, u"1234.57"},
                    ToStrFCase{1234.5, ffCurrency, 15, 2, u"$1,234.50"},
                    ToStrFCase{-1234.5, ffCurrency, 15, 2, u"($1,234.50)"}, ToStrFCase{kNaN, ffFixed, 15, 2, u"NAN"}));

// As the expectations show, CurrencyFormat 3 puts the symbol after the amount behind a space.
// NegCurrFormat 8 adds a leading minus to that layout, and 15 wraps it in parentheses.
TEST(FloatToStrF, CurrencyFollowsTheLayoutsOfTheSettings) {
  TFormatSettings s;
  s.CurrencyString = u"€";
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, s), u"1.234,50 €");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, s), u"-1.234,50 €");
  s.NegCurrFormat = 15;
  EXPECT_EQ(FloatToStrF(-2, ffCurrency, 15, 0, s), u"(2 €)");
}

struct FromStrCase {
  const char16_t* text;
  bool valid;
  double value;
};

void PrintTo(const FromStrCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.valid, ARow.value);
}

class StrToFloatTable : public testing::TestWithParam<FromStrCase> {};

// NaN never equals itself, so two NaNs count as the same here. Under == a row also cannot tell 0
// from -0.
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST_P(StrToFloatTable, ReadsThePlatformsNumberForm) {
  const FromStrCase& c = GetParam();
  double value = 42;
  EXPECT_EQ(TryStrToFloat(c.text, value), c.valid);
  EXPECT_TRUE(SameDouble(StrToFloatDef(c.text, -7), c.valid ? c.value : -7));
  if (c.valid) {
    EXPECT_TRUE(SameDouble(value, c.value)) << value;
    EXPECT_TRUE(SameDouble(StrToFloat(c.text), c.value));
    return;
  }
  // The starting 42 must survive a failed parse, so TryStrToFloat leaves its output untouched when
  // it returns false.
  EXPECT_EQ(value, 42);
  try {
    StrToFloat(c.text);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'" + String(c.text) + u"' is not a valid floating point value");
  }
}

// Spaces may surround the number, but a tab may not, and no space may sit inside it. Points may
// lead or trail. NAN and INF are read in any case, but infinity is not. An exponent too large
// fails, while one too small gives zero. With the default settings a comma is neither separator.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatTable,
    testing::Values(FromStrCase{u"1.5", true, 1.5}, FromStrCase{u" -2.5e3 ", true, -2500},
                    FromStrCase{u"+.5", true, 0.5}, FromStrCase{u"5.", true, 5}, FromStrCase{u"1E-3", true, 0.001},
                    FromStrCase{u"1e+2", true, 100}, FromStrCase{u"0.1", true, 0.1}, FromStrCase{u"007", true, 7},
                    FromStrCase{u"1e-400", true, 0}, FromStrCase{u"nan", true, kNaN}, FromStrCase{u"-INF", true, -kInf},
                    FromStrCase{u" Inf ", true, kInf}, FromStrCase{u"1e400", false, 0}, FromStrCase{u"1,5", false, 0},
                    FromStrCase{u"1,000", false, 0}, FromStrCase{u"", false, 0}, FromStrCase{u"  ", false, 0},
                    FromStrCase{u".", false, 0}, FromStrCase{u"-", false, 0}, FromStrCase{u"1e", false, 0},
                    FromStrCase{u"e5", false, 0}, FromStrCase{u"1.5.2", false, 0}, FromStrCase{u"0x10", false, 0},
                    FromStrCase{u"1 5", false, 0}, FromStrCase{u"\t1", false, 0}, FromStrCase{u"\uFF11", false, 0},
                    FromStrCase{u"infinity", false, 0}));

// Once the global separator is a comma, the overload reading the global settings rejects the dot.
// A default TFormatSettings passed in still accepts it.
TEST(StrToFloat, UsesTheDecimalSeparatorOfTheSettings) {
  TFormatSettingsScope restore;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(StrToFloat(u"1,5"), 1.5);
  double value;
  EXPECT_FALSE(TryStrToFloat(u"1.5", value));
  TFormatSettings dot;
  EXPECT_TRUE(TryStrToFloat(u"1.5", value, dot));
  EXPECT_EQ(value, 1.5);
}

struct PictureCase {
  const char16_t* picture;
  double value;
  const char16_t* expected;
};

void PrintTo(const PictureCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.picture, ARow.value, ARow.expected);
}

class FormatFloatTable : public testing::TestWithParam<PictureCase> {};

// In an exponent section, E+ always writes the exponent's sign and E- writes only a minus. The
// case of the E is kept, and the zeros after the sign set the least count of exponent digits.
// Integer placeholders set how many digits precede the point, so 00.00E+00 gives 12.35E+03.
TEST_P(FormatFloatTable, FollowsThePicture) {
  EXPECT_EQ(FormatFloat(GetParam().picture, GetParam().value), GetParam().expected);
}

// 0 always writes a digit and # only a significant one, so # writes nothing for zero and #.##
// drops the leading zero of 0.5. A comma in the integer part turns on grouping. Sections split by
// ; give the positive, negative and zero layouts. An empty negative section falls back to the
// first with a minus. The zero section is chosen when the value rounds to zero under the first, as
// -0.001 does. An empty picture gives the FloatToStr form, and % is text with no scaling.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTable,
    testing::Values(PictureCase{u"0.00", 1234.5678, u"1234.57"}, PictureCase{u"0.00", 1024.0 / 1024, u"1.00"},
                    PictureCase{u"#,##0.00", 1234567.891, u"1,234,567.89"}, PictureCase{u"#,##0", -1234, u"-1,234"},
                    PictureCase{u"#,##0.00", 0.5, u"0.50"}, PictureCase{u"#.##", 0.5, u".5"},
                    PictureCase{u"0.##", 1, u"1"}, PictureCase{u"0.0#", 1.5, u"1.5"}, PictureCase{u"#", 0, u""},
                    PictureCase{u"0", 0, u"0"}, PictureCase{u"0", 2.5, u"3"}, PictureCase{u"0", -2.5, u"-3"},
                    PictureCase{u"0.00", 0.125, u"0.13"}, PictureCase{u"000", 7, u"007"},
                    PictureCase{u"0", 12345, u"12345"}, PictureCase{u".00", 12.5, u"12.50"},
                    PictureCase{u"0.00", 1e20, u"100000000000000000000.00"},
                    PictureCase{u"0.0", 1234567890123456.25, u"1234567890123456.3"},    // exact halves at the 17th
                    PictureCase{u"0.000", 83756579272687.8125, u"83756579272687.813"},  // significant digit
                    PictureCase{u"0.00", 1e23, u"99999999999999991611392.00"},          // every digit is exact
                    PictureCase{u"0.00;(0.00)", -5, u"(5.00)"}, PictureCase{u"0.00;", -5, u"-5.00"},
                    PictureCase{u"0.00;(0.00);\"zero\"", 0, u"zero"}, PictureCase{u"0.00;(0.00);zero", -0.001, u"zero"},
                    PictureCase{u"0.00", -0.001, u"0.00"}, PictureCase{u"0.0E+00", 12345, u"1.2E+04"},
                    PictureCase{u"0.00E-0", 0.000123, u"1.23E-4"}, PictureCase{u"0.00e-00", 12345, u"1.23e04"},
                    PictureCase{u"00.00E+00", 12345, u"12.35E+03"}, PictureCase{u"0.0E+0", 0, u"0.0E+0"},
                    PictureCase{u"\"Total: \"0.0", 3.14159, u"Total: 3.1"},
                    PictureCase{u"'x'#,##0'y'", 1000, u"x1,000y"}, PictureCase{u"0.00 %", 12.3, u"12.30 %"},
                    PictureCase{u"\"a;b\"0", 1, u"a;b1"}, PictureCase{u"\"open", 1, u"open"},
                    PictureCase{u"", 0.1, u"0.1"}, PictureCase{u"0.00", kNaN, u"NAN"},
                    PictureCase{u"0.00", -kInf, u"-INF"}));

// The number ends with its exponent: what follows the exponent's digits is text, placeholders
// included, so a picture can never ask for more digits than were computed.
class FormatFloatAfterExponent : public testing::TestWithParam<PictureCase> {};

// With E-, 2500 at one digit becomes 3E3, with no plus sign and no padding.
TEST_P(FormatFloatAfterExponent, IsCopiedAsText) {
  EXPECT_EQ(FormatFloat(GetParam().picture, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatAfterExponent,
    testing::Values(PictureCase{u"0E+0 0", 1, u"1E+0 0"},  // the picture the over-read was found with
                    PictureCase{u"0.0E+00 #,##0.00", 12345, u"1.2E+04 #,##0.00"},  // a second number is text
                    PictureCase{u"0E-0 units", 2500, u"3E3 units"},                // letters after it stay letters
                    PictureCase{u"0.0E+0000000", 1, u"1.0E+0000000"},              // four exponent digits, then text
                    PictureCase{u"0E+0'x'0", 5, u"5E+0x0"}));                      // quotes still work after it

// Ten thousand zeros after the exponent come back unchanged rather than asking for more digits.
TEST(FormatFloat, ManyPlaceholdersAfterTheExponentAreText) {
  const String picture = u"0E+0 " + String(10000, u'0');
  EXPECT_EQ(FormatFloat(picture, 1.0), u"1E+0 " + String(10000, u'0'));
}

// An explicit settings object affects only its own call. Replacing the global settings whole makes
// the picture-only overload use their comma.
TEST(FormatFloat, UsesTheSeparatorsOfTheSettings) {
  TFormatSettings s;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  EXPECT_EQ(FormatFloat(u"#,##0.00", 1234.5, s), u"1.234,50");
  TFormatSettingsScope restore;
  FormatSettings() = s;
  EXPECT_EQ(FormatFloat(u"0.00", 1.5), u"1,50");
}

}  // namespace
}  // namespace rtl
