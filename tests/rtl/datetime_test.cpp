/*
 * Tests the TDateTime functions, where a value counts days from 1899-12-30 and carries the time of
 * day as a fraction, with earlier moments negative. The parameter tables cover encoding and
 * decoding, leap years, refused fields, millisecond rounding with its carry, weekdays, the
 * millisecond line, hour and second shifts, Unix time, and the replaceable UTC clock with a local
 * zone. Each row type has a PrintTo so that failing rows print by their fields.
 */
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "rtl/Exceptions.h"
#include "rtl/TimeZone.h"
#include "support/DateFields.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

using testsupport::DateFields;

struct CodecCase {
  DateFields fields;
  TDateTime value;
};

void PrintTo(const CodecCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.fields, ARow.value); }

class DateCodec : public testing::TestWithParam<CodecCase> {};

TEST_P(DateCodec, EncodesToTheDayCountAndDecodesBack) {
  const auto& [f, expected] = GetParam();
  // Preset to a value no row expects, so a Try call that reports success without writing its
  // output fails the check.
  TDateTime value = -12345;
  ASSERT_TRUE(TryEncodeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec, value));
  EXPECT_DOUBLE_EQ(value, expected);
  EXPECT_DOUBLE_EQ(EncodeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec), expected);
  EXPECT_EQ(DateFields::Decode(value), f);
  // std::trunc drops the fraction toward zero, so -1.25 gives -1, which is the same day.
  EXPECT_DOUBLE_EQ(EncodeDate(f.year, f.month, f.day), std::trunc(expected));
}

// 1900-03-01 is 2 days to the end of 1899, plus 31 for January and 28 for February, giving 61.
// 07:08:09.045 is 7*3600000 + 8*60000 + 9045 = 25689045 of the day's 86400000 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, DateCodec,
    testing::Values(CodecCase{{1899, 12, 30, 0, 0, 0, 0}, 0.0}, CodecCase{{1899, 12, 31, 0, 0, 0, 0}, 1.0},
                    CodecCase{{1900, 3, 1, 0, 0, 0, 0}, 61.0},  // 1900 has no 29 February
                    CodecCase{{1970, 1, 1, 0, 0, 0, 0}, 25569.0}, CodecCase{{2000, 2, 29, 12, 0, 0, 0}, 36585.5},
                    CodecCase{{2024, 3, 5, 7, 8, 9, 45}, 45356 + 25689045.0 / 86400000},
                    CodecCase{{9999, 12, 31, 23, 59, 59, 999}, 2958465 + 86399999.0 / 86400000},
                    // Before 1899-12-30 the time of day is subtracted from the negative day.
                    CodecCase{{1899, 12, 29, 6, 0, 0, 0}, -1.25}, CodecCase{{1899, 12, 29, 18, 0, 0, 0}, -1.75},
                    CodecCase{{1800, 1, 1, 3, 0, 0, 0}, -36522.125},
                    CodecCase{{1600, 2, 29, 1, 30, 0, 0}, -109512.0625}, CodecCase{{1, 1, 1, 0, 0, 0, 0}, -693593.0},
                    CodecCase{{1, 1, 1, 18, 0, 0, 0}, -693593.75}));

struct LeapCase {
  Word year;
  bool leap;
};

void PrintTo(const LeapCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.year, ARow.leap); }

class LeapYears : public testing::TestWithParam<LeapCase> {};

TEST_P(LeapYears, DecideTheLengthOfFebruary) {
  const auto [year, leap] = GetParam();
  // Gregorian rule: years divisible by 4 are leap, except those divisible by 100 but not by 400.
  // So 1700, 1900 and 2100 are not leap years, while 1600 and 2000 are.
  EXPECT_EQ(IsLeapYear(year), leap);
  EXPECT_EQ(DaysInAMonth(year, 2), leap ? 29 : 28);
  TDateTime value = 0;
  // 29 February encodes only in a leap year.
  EXPECT_EQ(TryEncodeDate(year, 2, 29, value), leap);
}

INSTANTIATE_TEST_SUITE_P(Table, LeapYears,
                         testing::Values(LeapCase{1, false}, LeapCase{4, true}, LeapCase{1600, true},
                                         LeapCase{1700, false}, LeapCase{1900, false}, LeapCase{2000, true},
                                         LeapCase{2023, false}, LeapCase{2024, true}, LeapCase{2100, false},
                                         LeapCase{9996, true}));

TEST(DaysInAMonth, OtherMonthsAndInvalidMonths) {
  EXPECT_EQ(DaysInAMonth(2023, 1), 31);
  EXPECT_EQ(DaysInAMonth(2023, 4), 30);
  EXPECT_EQ(DaysInAMonth(2023, 12), 31);
  // A month outside 1 to 12 gives 0 instead of raising.
  EXPECT_EQ(DaysInAMonth(2023, 0), 0);
  EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

class InvalidDates : public testing::TestWithParam<DateFields> {};

TEST_P(InvalidDates, AreRefusedWithTheDateMessage) {
  const DateFields& f = GetParam();
  // 42 only marks the output, since a refused encode must leave it untouched.
  TDateTime value = 42;
  EXPECT_FALSE(TryEncodeDate(f.year, f.month, f.day, value));
  EXPECT_FALSE(TryEncodeDateTime(f.year, f.month, f.day, 0, 0, 0, 0, value));
  EXPECT_EQ(value, 42);
  try {
    // Bad date fields raise EConvertError carrying the date message constant.
    EncodeDateTime(f.year, f.month, f.day, 0, 0, 0, 0);
    FAIL() << "no error for " << f;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), messages::kInvalidDateEncode);
  }
  EXPECT_THROW(EncodeDate(f.year, f.month, f.day), EConvertError);
}

// Years 0 and 10000 fall outside 1 to 9999. The other rows name days or months that do not exist.
INSTANTIATE_TEST_SUITE_P(Table, InvalidDates,
                         testing::Values(DateFields{0, 1, 1}, DateFields{10000, 1, 1}, DateFields{2023, 2, 29},
                                         DateFields{1900, 2, 29}, DateFields{2024, 0, 1}, DateFields{2024, 13, 1},
                                         DateFields{2024, 4, 31}, DateFields{2024, 1, 0}, DateFields{2024, 1, 32}));

class InvalidTimes : public testing::TestWithParam<DateFields> {};

TEST_P(InvalidTimes, AreRefusedWithTheTimeMessage) {
  const DateFields& f = GetParam();
  TDateTime value = 42;
  EXPECT_FALSE(TryEncodeTime(f.hour, f.minute, f.second, f.msec, value));
  EXPECT_FALSE(TryEncodeDateTime(2024, 1, 1, f.hour, f.minute, f.second, f.msec, value));
  EXPECT_EQ(value, 42);
  try {
    EncodeDateTime(2024, 1, 1, f.hour, f.minute, f.second, f.msec);
    FAIL() << "no error for " << f;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), messages::kInvalidTimeEncode);
  }
  EXPECT_THROW(EncodeTime(f.hour, f.minute, f.second, f.msec), EConvertError);
}

// Each field is one past its largest value, so no leap second is accepted.
INSTANTIATE_TEST_SUITE_P(Table, InvalidTimes,
                         testing::Values(DateFields{0, 0, 0, 24, 0, 0, 0}, DateFields{0, 0, 0, 0, 60, 0, 0},
                                         DateFields{0, 0, 0, 0, 0, 60, 0}, DateFields{0, 0, 0, 0, 0, 0, 1000}));

TEST(EncodeTime, LastMillisecondOfTheDayIsBelowOne) {
  // The last millisecond stays below 1, so a time alone never reaches the next day.
  EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000);
  EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 0, 1), 1.0 / 86400000);
}

struct RoundingCase {
  TDateTime value;
  DateFields fields;
};

void PrintTo(const RoundingCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.value, ARow.fields); }

class MillisecondRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(MillisecondRounding, CarriesIntoEveryField) {
  // Decoding rounds to the nearest millisecond and carries upward. For example, 30999.6 ms past
  // 10:20 rounds to 31000 ms and reads as 10:20:31.
  EXPECT_EQ(DateFields::Decode(GetParam().value), GetParam().fields);
}

constexpr double kMs = 1.0 / 86400000;

INSTANTIATE_TEST_SUITE_P(
    Table, MillisecondRounding,
    testing::Values(RoundingCase{45356.5 + 0.4 * kMs, {2024, 3, 5, 12, 0, 0, 0}},
                    RoundingCase{45356.5 + 1.6 * kMs, {2024, 3, 5, 12, 0, 0, 2}},
                    RoundingCase{45356 + 37230999.6 * kMs, {2024, 3, 5, 10, 20, 31, 0}},  // 10:20:30.9996
                    RoundingCase{45356 + 37259999.6 * kMs, {2024, 3, 5, 10, 21, 0, 0}},   // 10:20:59.9996
                    RoundingCase{45356 + 39599999.6 * kMs, {2024, 3, 5, 11, 0, 0, 0}},    // 10:59:59.9996
                    RoundingCase{45350 + 86399999.6 * kMs, {2024, 2, 29, 0, 0, 0, 0}},    // leap day
                    RoundingCase{45291 + 86399999.6 * kMs, {2024, 1, 1, 0, 0, 0, 0}},     // new year
                    RoundingCase{-(1 + 86399999.6 * kMs), {1899, 12, 30, 0, 0, 0, 0}},    // into day 0
                    RoundingCase{-(2 + 86399999.6 * kMs), {1899, 12, 29, 0, 0, 0, 0}},    // negative days
                    RoundingCase{-(1.25 + 0.4 * kMs), {1899, 12, 29, 6, 0, 0, 0}},
                    RoundingCase{-0.25, {1899, 12, 30, 6, 0, 0, 0}},  // -1 < value < 0 reads as day 0
                    // Out of range after the carry, or no number at all: every field 0.
                    RoundingCase{2958465 + 86399999.6 * kMs, {0, 0, 0, 0, 0, 0, 0}},
                    RoundingCase{-693594.0, {0, 0, 0, 0, 0, 0, 0}}, RoundingCase{std::nan(""), {0, 0, 0, 0, 0, 0, 0}},
                    RoundingCase{std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0}}));

TEST(DecodeDateAndTime, AgreeWithDecodeDateTime) {
  // The time rounds up to midnight, so DecodeDate must apply the same carry and give the following
  // day, not the day of the whole part.
  const TDateTime value = 45291 + 86399999.6 * kMs;
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  EXPECT_EQ((DateFields{year, month, day, hour, minute, second, msec}), DateFields::Decode(value));
}

struct WeekdayCase {
  TDateTime value;
  Word dayOfWeek;
};

void PrintTo(const WeekdayCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.value, ARow.dayOfWeek);
}

class DaysOfTheWeek : public testing::TestWithParam<WeekdayCase> {};

// Day 1 is Sunday, so 0.0, a Saturday, gives 7. -1.25 is read as day -1, a Friday, not as day -2.
TEST_P(DaysOfTheWeek, CountFromSunday) { EXPECT_EQ(DayOfWeek(GetParam().value), GetParam().dayOfWeek); }

INSTANTIATE_TEST_SUITE_P(Table, DaysOfTheWeek,
                         testing::Values(WeekdayCase{0.0, 7}, WeekdayCase{1.0, 1}, WeekdayCase{-1.25, 6},
                                         WeekdayCase{45356.9, 3}, WeekdayCase{-36522.0, 4}, WeekdayCase{-693593.0, 2},
                                         WeekdayCase{2958465.0, 6}));

struct LineCase {
  TDateTime value;
  Int64 msecs;
};

void PrintTo(const LineCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.value, ARow.msecs); }

class MillisecondLine : public testing::TestWithParam<LineCase> {};

// The negative form maps onto one unbroken line. -1.25 is day -1 plus 6 hours, so -86400000 +
// 21600000 = -64800000. -1.75 is day -1 plus 18 hours, giving -21600000, which is later even
// though the number is smaller.
TEST_P(MillisecondLine, IsStraightAcrossDayZero) {
  EXPECT_EQ(DateTimeToMSecs(GetParam().value), GetParam().msecs);
  EXPECT_DOUBLE_EQ(MSecsToDateTime(GetParam().msecs), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, MillisecondLine,
                         testing::Values(LineCase{0.0, 0}, LineCase{0.25, 21600000}, LineCase{-1.25, -64800000},
                                         LineCase{-1.75, -21600000}, LineCase{-2.0, -172800000},
                                         LineCase{25569.5, Int64(25569) * 86400000 + 43200000}));

TEST(MillisecondLine, NotANumberAndHugeValuesStayInRange) {
  // NaN maps to 0, and a huge value is clamped to some positive bound. The distance check expects
  // -1e300 to clamp to the negative of that bound.
  EXPECT_EQ(DateTimeToMSecs(std::nan("")), 0);
  const Int64 far = DateTimeToMSecs(1e300);
  EXPECT_GT(far, 0);
  EXPECT_EQ(MilliSecondsBetween(1e300, -1e300), 2 * far);
}

TEST(Shifts, CrossDayZeroAndKeepTheNegativeForm) {
  // Day -1 with 23 hours in the negative form.
  EXPECT_DOUBLE_EQ(IncHour(0.0, -1), -(1 + 23.0 / 24));  // 1899-12-29 23:00
  // 06:00 on day -1 plus 42 hours is midnight of day 1.
  EXPECT_DOUBLE_EQ(IncHour(-1.25, 42), 1.0);
  // The hour count defaults to one.
  EXPECT_DOUBLE_EQ(IncHour(45356.5), 45356.5 + 1.0 / 24);
  EXPECT_EQ(DateFields::Decode(IncSecond(UnixDateDelta, -1)), (DateFields{1969, 12, 31, 23, 59, 59, 0}));
}

TEST(Shifts, MilliSecondsBetweenIsADistance) {
  // From 06:00 on day -1 to 06:00 on day 0 is one day, whichever argument comes first.
  EXPECT_EQ(MilliSecondsBetween(-1.25, 0.25), 86400000);
  EXPECT_EQ(MilliSecondsBetween(0.25, -1.25), 86400000);
  EXPECT_EQ(MilliSecondsBetween(45356.0, 45356 + 1234 * kMs), 1234);
}

TEST(UnixToDateTime, CoversTheSigned32BitRange) {
  // Unix time 0 is day 25569. The extremes of a signed 32-bit count must decode as well.
  EXPECT_DOUBLE_EQ(UnixToDateTime(0), 25569.0);
  EXPECT_EQ(DateFields::Decode(UnixToDateTime(2147483647)), (DateFields{2038, 1, 19, 3, 14, 7, 0}));
  EXPECT_EQ(DateFields::Decode(UnixToDateTime(-2147483648LL)), (DateFields{1901, 12, 13, 20, 45, 52, 0}));
}

TEST(Clock, NowReadsTheInstalledClockInTheLocalZone) {
  const TDateTime utc = EncodeDateTime(2024, 3, 5, 22, 15, 0, 0);
  // The clock returns a fixed UTC instant, and the zone is 19800 s (5 h 30 min) ahead, so 22:15
  // UTC becomes 03:45 on the next local day.
  TUtcClockScope clock([utc] { return utc; });
  TLocalTimeZoneScope zone(std::make_shared<TFakeTimeZone>(u"Test/Plus0530", 19800, u"TST"));
  EXPECT_DOUBLE_EQ(NowUTC(), utc);
  EXPECT_EQ(DateFields::Decode(Now()), (DateFields{2024, 3, 6, 3, 45, 0, 0}));
  EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 3, 6));
  EXPECT_NEAR(Time(), EncodeTime(3, 45, 0, 0), kMs / 10);
}

TEST(Clock, SetUtcClockReturnsThePreviousOneAndEmptyMeansTheSystemClock) {
  const TUtcClock fixed = [] { return 1.0; };
  // The previous clock is empty here, which stands for the system clock.
  EXPECT_FALSE(SetUtcClock(fixed));
  EXPECT_DOUBLE_EQ(NowUTC(), 1.0);
  // The returned function is the fixed clock, which yields 1.0. Passing nullptr puts the system
  // clock back, so later reads give the real time.
  EXPECT_DOUBLE_EQ(SetUtcClock(nullptr)(), 1.0);
  EXPECT_GT(NowUTC(), EncodeDate(2024, 1, 1));
}

}  // namespace
}  // namespace rtl
