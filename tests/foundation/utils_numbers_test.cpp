/*
 * Checks the numeric helpers of TVKOZRLUtils against tables of inputs and expected results:
 * integer and float multiply-then-divide, byte counts turned into unit text, and float parsing and
 * printing that use a full stop whatever the locale. Each table-driven suite pairs a case struct
 * with a PrintTo overload, so a failing row is printed field by field. The dot conversions run
 * once per decimal separator, with the settings changed in SetUp and checked in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::Integer;
using U = TVKOZRLUtils;

// Used to push the intermediate product past 32 bits.
constexpr Integer kMax = std::numeric_limits<Integer>::max();

// --- MulDivInt / MulDivSingle ----------------------------------------------------------

struct MulDivCase {
  // Field order follows MulDivInt's arguments, with the expected result last.
  Integer number, numerator, denominator, expected;
};

void PrintTo(const MulDivCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.number, ARow.numerator, ARow.denominator, ARow.expected);
}

class MulDivInteger : public testing::TestWithParam<MulDivCase> {};

// The rows trace the rounding. 5*1/2 = 2.5 gives 3 and -5*1/2 gives -3. -7*1/-2 = 3.5 gives 4.
// 2*1/3 ≈ 0.67 gives 1, while 1*1/3 gives 0. 12*96/72 = 1152/72 = 16. A zero denominator yields -1
// whatever the number. kMax*kMax/kMax returning kMax shows the product is held wider than 32 bits
// before the division.
TEST_P(MulDivInteger, RoundsHalvesAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(U::MulDivInt(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MulDivInteger,
                         testing::Values(MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3}, MulDivCase{5, -1, 2, -3},
                                         MulDivCase{-7, 1, -2, 4}, MulDivCase{7, 3, 0, -1}, MulDivCase{0, 5, 0, -1},
                                         MulDivCase{1, 1, 3, 0}, MulDivCase{2, 1, 3, 1}, MulDivCase{-2, 1, 3, -1},
                                         MulDivCase{12, 96, 72, 16}, MulDivCase{100000, 100000, 100000, 100000},
                                         MulDivCase{kMax, kMax, kMax, kMax},
                                         // A quotient beyond 32 bits keeps its low 32 bits: 2^32 - 2.
                                         MulDivCase{kMax, 2, 1, -2}));

// A zero denominator gives -1 here as well.
TEST(MulDivSingle, ComputesInDoublePrecision) {
  EXPECT_EQ(U::MulDivSingle(1, 1, 0), -1.0f);
  EXPECT_EQ(U::MulDivSingle(1, 2, 4), 0.5f);
  // The expected value is formed in double and only then narrowed, matching the helper's
  // precision.
  EXPECT_EQ(U::MulDivSingle(10, 96, 72), static_cast<float>(10.0 * 96 / 72));
  // The float product alone would overflow.
  EXPECT_EQ(U::MulDivSingle(1e30f, 1e30f, 1e30f), 1e30f);
}

// --- FormatBytesAsString ---------------------------------------------------------------

struct BytesCase {
  double size;
  const char16_t* expected;
};

void PrintTo(const BytesCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.size, ARow.expected); }

class BytesText : public testing::TestWithParam<BytesCase> {};

// The table shows that -1 and below give empty text, while -0.5 is still printed in Bytes. Below
// 1024 the value prints as is, with a fraction only when it has one. From 1024 up it is divided by
// 1024 per unit and shown with two decimals. 1048575 / 1024 ≈ 1023.999 rounds to 1024.00 yet stays
// KB, because it is under 1048576. TB is the largest unit, so larger sizes only grow the number.
TEST_P(BytesText, PicksTheUnitAtEach1024) { EXPECT_EQ(U::FormatBytesAsString(GetParam().size), GetParam().expected); }

const double kTB = std::pow(1024.0, 4);

INSTANTIATE_TEST_SUITE_P(Table, BytesText,
                         testing::Values(BytesCase{-1, u""}, BytesCase{-2048, u""}, BytesCase{-0.5, u"-0.5 Bytes"},
                                         BytesCase{0, u"0 Bytes"}, BytesCase{512, u"512 Bytes"},
                                         BytesCase{1023, u"1023 Bytes"}, BytesCase{1023.5, u"1023.5 Bytes"},
                                         BytesCase{1024, u"1.00 KB"}, BytesCase{1536, u"1.50 KB"},
                                         BytesCase{1048575, u"1024.00 KB"}, BytesCase{1048576, u"1.00 MB"},
                                         BytesCase{1024.0 * 1048576 * 2.25, u"2.25 GB"}, BytesCase{kTB, u"1.00 TB"},
                                         BytesCase{kTB * 1024, u"1024.00 TB"},
                                         BytesCase{kTB * 1048576, u"1048576.00 TB"}));

// The two-decimal and the plain formats both take their separator from the current settings.
TEST(BytesText, UsesTheLocaleDecimalSeparator) {
  rtl::TFormatSettingsScope scope;
  rtl::FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(U::FormatBytesAsString(1536), u"1,50 KB");
  EXPECT_EQ(U::FormatBytesAsString(-0.5), u"-0,5 Bytes");
}

// --- "Dot" conversions -------------------------------------------------------------------

// Runs each check with the default locale and with one that has "," as decimal separator.
class DotConversions : public testing::TestWithParam<rtl::Char> {
 protected:
  // The thousands separator is set to the other mark, so the two separators never coincide.
  void SetUp() override {
    rtl::FormatSettings().DecimalSeparator = GetParam();
    rtl::FormatSettings().ThousandSeparator = GetParam() == u',' ? u'.' : u',';
  }
  // Fails if a conversion left the global decimal separator different from the one SetUp chose.
  void TearDown() override { EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, GetParam()) << "settings changed"; }

 private:
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so every
  // settings change happens within its lifetime.
  rtl::TFormatSettingsScope FSaved;
};

TEST_P(DotConversions, ReadWithAFullStop) {
  EXPECT_EQ(U::StrToFloatDot(u"1.5"), 1.5);
  // Leading blanks and an exponent are accepted.
  EXPECT_EQ(U::StrToFloatDot(u" -2.5E3"), -2500.0);
  double value = 7;
  EXPECT_TRUE(U::TryStrToFloatDot(u"0.125", value));
  EXPECT_EQ(value, 0.125);
}

TEST_P(DotConversions, RefuseOtherSeparators) {
  // A comma is rejected even when the locale's decimal separator is a comma, and so is a number
  // with grouping.
  EXPECT_THROW(U::StrToFloatDot(u"1,5"), rtl::EConvertError);
  EXPECT_THROW(U::StrToFloatDot(u"1,000.5"), rtl::EConvertError);
  EXPECT_THROW(U::StrToFloatDot(u"abc"), rtl::EConvertError);
  double value = 7;
  // On failure the output argument keeps its earlier value of 7.
  EXPECT_FALSE(U::TryStrToFloatDot(u"1,5", value));
  EXPECT_EQ(value, 7);
}

TEST_P(DotConversions, WriteWithAFullStop) {
  EXPECT_EQ(U::FloatToStrDot(1.5), u"1.5");
  EXPECT_EQ(U::FloatToStrDot(-1234567.25), u"-1234567.25");
  // Large and small magnitudes switch to exponent form, with no plus sign and no leading zeros in
  // the exponent.
  EXPECT_EQ(U::FloatToStrDot(1e20), u"1E20");
  EXPECT_EQ(U::FloatToStrDot(1.5e-5), u"1.5E-5");
  EXPECT_EQ(U::FloatToStrDot(0.1), u"0.1");
}

INSTANTIATE_TEST_SUITE_P(Locales, DotConversions, testing::Values(u'.', u','));

}  // namespace
}  // namespace vkozrl
