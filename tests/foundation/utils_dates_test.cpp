/*
 * Pins the date and time conversions of TVKOZRLUtils: writing ISO 8601 texts, reading them as UTC
 * or as local time, reading date-only ISO texts, writing local times as offset texts and Unix
 * milliseconds, reporting the current zone in whole hours, and reading Unix seconds as UTC. Each
 * behaviour is a table of rows run through one parameterised test, and the PrintTo overloads give
 * gtest readable names for failing rows. Fake zones built from TFakeTimeZone are installed with
 * TLocalTimeZoneScope, and a fixed "now" is set with TUtcClockScope, both as scope objects living
 * for one test or block. ScopedTZ switches the real system zone by name, for the tests that check
 * it is followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/TimeZone.h"
#include "support/DateFields.h"
#include "support/PrintFields.h"
#include "support/ScopedTZ.h"

namespace vkozrl {
namespace {

using rtl::TDateTime;
using testsupport::DateFields;
using testsupport::ScopedTZ;
using U = TVKOZRLUtils;

// Builds DateFields from year down to millisecond; omitted time parts are zero, so Fields(2024, 3,
// 5) is midnight of that day.
DateFields Fields(rtl::Word y, rtl::Word mo, rtl::Word d, rtl::Word h = 0, rtl::Word mi = 0, rtl::Word s = 0,
                  rtl::Word ms = 0) {
  return {y, mo, d, h, mi, s, ms};
}

// A zone one hour east of UTC with daylight saving (+1 h) from 31 March 02:00 to
// 27 October 03:00 of standard time, as in Europe in 2024.
std::shared_ptr<rtl::TFakeTimeZone> EuropeLikeZone() {
  return std::make_shared<rtl::TFakeTimeZone>(u"Test/Europe", 3600, u"TST",
                                              rtl::TDaylightRule{3, 31, 2, 10, 27, 2, 3600, u"TDT"});
}

// A zone with one offset all year and no daylight rule; AOffsetSeconds counts east of UTC as
// positive, so 7200 is written as +02:00.
std::shared_ptr<rtl::TFakeTimeZone> FixedZone(rtl::Integer AOffsetSeconds) {
  return std::make_shared<rtl::TFakeTimeZone>(u"Test/Fixed", AOffsetSeconds, u"TFX");
}

// --- Writing ISO 8601 --------------------------------------------------------------

struct IsoWriteCase {
  DateFields value;
  // delimiters chooses between 2024-03-05T07:08:09 and 20240305T070809; milliseconds adds the
  // fraction and, as the rows show, the trailing Z.
  bool delimiters, milliseconds;
  const char16_t* expected;
};

void PrintTo(const IsoWriteCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.value, ARow.delimiters, ARow.milliseconds, ARow.expected);
}

class IsoWriting : public testing::TestWithParam<IsoWriteCase> {};

TEST_P(IsoWriting, WritesTheFieldsAsGiven) {
  const IsoWriteCase& c = GetParam();
  EXPECT_EQ(U::DateTimeToISO(c.value.Encode(), c.delimiters, c.milliseconds), c.expected);
}

// Years are zero-padded to four digits, so year 5 gives 0005, and the Z appears only together with
// milliseconds, never after a plain seconds text.
INSTANTIATE_TEST_SUITE_P(
    Table, IsoWriting,
    testing::Values(IsoWriteCase{Fields(2024, 3, 5, 7, 8, 9, 45), true, true, u"2024-03-05T07:08:09.045Z"},
                    IsoWriteCase{Fields(2024, 3, 5, 7, 8, 9, 45), false, false, u"20240305T070809"},
                    IsoWriteCase{Fields(2024, 3, 5, 7, 8, 9, 45), true, false, u"2024-03-05T07:08:09"},
                    IsoWriteCase{Fields(2024, 3, 5, 7, 8, 9, 45), false, true, u"20240305T070809.045Z"},
                    IsoWriteCase{Fields(5, 1, 2), true, true, u"0005-01-02T00:00:00.000Z"},
                    IsoWriteCase{Fields(1850, 6, 1, 18), true, false, u"1850-06-01T18:00:00"},
                    IsoWriteCase{Fields(9999, 12, 31, 23, 59, 59, 999), true, true, u"9999-12-31T23:59:59.999Z"}));

TEST(IsoWriting, MillisecondsCarryIntoTheNextDay) {
  // 0.999999999 of a day is 86399.9999136 s, which rounds to a whole 86400 s; the carry must move
  // date and year on, rather than give 23:59:60 or 24:00.
  const TDateTime almostMidnight = rtl::EncodeDate(2023, 12, 31) + 0.999999999;
  EXPECT_EQ(U::DateTimeToISO(almostMidnight, true, true), u"2024-01-01T00:00:00.000Z");
}

TEST(IsoWriting, DateOnly) {
  EXPECT_EQ(U::DateToISO(Fields(2024, 3, 5, 23, 59).Encode(), true), u"2024-03-05");
  // Year 812 is padded to 0812, and the 23:59 time of the first value is dropped, not rounded into
  // the next day.
  EXPECT_EQ(U::DateToISO(Fields(812, 11, 9).Encode(), false), u"08121109");
}

// --- Reading ISO 8601 as UTC --------------------------------------------------------

struct IsoReadCase {
  const char16_t* text;
  std::optional<DateFields> utc;  // none: 0.0, the text cannot be read
};

void PrintTo(const IsoReadCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.utc); }

class IsoReadingAsUtc : public testing::TestWithParam<IsoReadCase> {};

TEST_P(IsoReadingAsUtc, GivesTheInstantOrZero) {
  const IsoReadCase& c = GetParam();
  // true reads the text as a UTC instant, so an offset is subtracted: 10:00+02:00 gives 08:00, and
  // 00:30+01:00 steps back to 23:30 of the day before.
  const TDateTime value = U::ISOToDateTime(c.text, true);
  if (c.utc)
    EXPECT_EQ(DateFields::Decode(value), *c.utc);
  else
    EXPECT_EQ(value, 0.0);
}

// Offsets with minutes move both fields (+05:45 gives 04:15), a text without offset is taken as
// UTC already, a space may stand for T, and crossing midnight rolls day, month and year, so
// 2100-12-31T23:00-01:00 becomes 2101-01-01.
INSTANTIATE_TEST_SUITE_P(Offsets, IsoReadingAsUtc,
                         testing::Values(IsoReadCase{u"2024-03-05T10:00:00+02:00", Fields(2024, 3, 5, 8)},
                                         IsoReadCase{u"2024-03-05T10:00:00-02:00", Fields(2024, 3, 5, 12)},
                                         IsoReadCase{u"2024-03-05T10:00:00+05:45", Fields(2024, 3, 5, 4, 15)},
                                         IsoReadCase{u"2024-03-05T10:00:00-00:30", Fields(2024, 3, 5, 10, 30)},
                                         IsoReadCase{u"2024-03-05T10:00:00Z", Fields(2024, 3, 5, 10)},
                                         IsoReadCase{u"2024-03-05T10:00:00", Fields(2024, 3, 5, 10)},
                                         IsoReadCase{u"2024-03-05 10:00:00+01:00", Fields(2024, 3, 5, 9)},
                                         IsoReadCase{u"2024-03-05T00:30:00+01:00", Fields(2024, 3, 4, 23, 30)},
                                         IsoReadCase{u"1850-01-01T00:30:00+01:00", Fields(1849, 12, 31, 23, 30)},
                                         IsoReadCase{u"2100-12-31T23:00:00-01:00", Fields(2101, 1, 1)}));

// The fraction is skipped whatever its length, and the offset after it still counts.
INSTANTIATE_TEST_SUITE_P(Fractions, IsoReadingAsUtc,
                         testing::Values(IsoReadCase{u"2024-03-05T10:00:00.123Z", Fields(2024, 3, 5, 10)},
                                         IsoReadCase{u"2024-03-05T10:00:00.999", Fields(2024, 3, 5, 10)},
                                         IsoReadCase{u"2024-03-05T10:00:00.123+02:00", Fields(2024, 3, 5, 8)},
                                         IsoReadCase{u"2024-03-05T10:00:00.5-01:00", Fields(2024, 3, 5, 11)},
                                         IsoReadCase{u"2024-03-05T10:00:00.123456+05:30", Fields(2024, 3, 5, 4, 30)}));

// Out-of-range fields, a date-only text, the compact form without delimiters, a non-numeric offset
// or one without minutes all give 0.0 rather than raising; all-zero fields instead read as 1
// January of year 1.
INSTANTIATE_TEST_SUITE_P(Invalid, IsoReadingAsUtc,
                         testing::Values(IsoReadCase{u"0000-00-00T00:00:00", Fields(1, 1, 1)},
                                         IsoReadCase{u"2024-13-05T10:00:00", std::nullopt},
                                         IsoReadCase{u"2023-02-29T10:00:00", std::nullopt},
                                         IsoReadCase{u"2024-03-05T24:00:00", std::nullopt},
                                         IsoReadCase{u"2024-03-05T10:60:00", std::nullopt},
                                         IsoReadCase{u"2024-03-05T10:00:xx", std::nullopt},
                                         IsoReadCase{u"2024-03-05", std::nullopt}, IsoReadCase{u"", std::nullopt},
                                         IsoReadCase{u"20240305T100000", std::nullopt},
                                         IsoReadCase{u"2024-03-05T10:00:00+ab:00", std::nullopt},
                                         IsoReadCase{u"2024-03-05T10:00:00+02", std::nullopt}));

// An offset that is well formed but out of range raises EConvertError instead of giving 0.0,
// whether the text is read as UTC or as local time.
TEST(IsoReading, OffsetsOfADayOrMoreRaise) {
  EXPECT_THROW(U::ISOToDateTime(u"2024-03-05T10:00:00+24:00", true), rtl::EConvertError);
  EXPECT_THROW(U::ISOToDateTime(u"2024-03-05T10:00:00-02:60", false), rtl::EConvertError);
}

// --- Reading ISO 8601 as local time ------------------------------------------------

struct IsoLocalCase {
  const char16_t* text;
  DateFields local;
};

void PrintTo(const IsoLocalCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.local); }

class IsoReadingAsLocalTime : public testing::TestWithParam<IsoLocalCase> {
 protected:
  // Installed for each test of the fixture, so every row reads against the same daylight zone,
  // whatever zone the machine has.
  rtl::TLocalTimeZoneScope FZone{EuropeLikeZone()};
};

// The zone's offset is the one at the instant the text names, also next to a change.
TEST_P(IsoReadingAsLocalTime, UsesTheOffsetAtThatInstant) {
  EXPECT_EQ(DateFields::Decode(U::ISOToDateTime(GetParam().text, false)), GetParam().local);
}

// Around the March change 00:30Z gives 01:30 but 01:30Z gives 03:30, so local 02:00 to 03:00 never
// occurs; around the October change both 00:30Z and 01:30Z give 02:30, the repeated hour. The last
// row is 01:30Z written with +02:00, so it also lands on 03:30.
INSTANTIATE_TEST_SUITE_P(Table, IsoReadingAsLocalTime,
                         testing::Values(IsoLocalCase{u"2024-01-15T12:00:00Z", Fields(2024, 1, 15, 13)},
                                         IsoLocalCase{u"2024-01-15T12:00:00+05:00", Fields(2024, 1, 15, 8)},
                                         IsoLocalCase{u"2024-07-15T12:00:00Z", Fields(2024, 7, 15, 14)},
                                         IsoLocalCase{u"2024-03-31T00:30:00Z", Fields(2024, 3, 31, 1, 30)},
                                         IsoLocalCase{u"2024-03-31T01:30:00Z", Fields(2024, 3, 31, 3, 30)},
                                         IsoLocalCase{u"2024-10-27T00:30:00Z", Fields(2024, 10, 27, 2, 30)},
                                         IsoLocalCase{u"2024-10-27T01:30:00Z", Fields(2024, 10, 27, 2, 30)},
                                         IsoLocalCase{u"2024-03-31T03:30:00+02:00", Fields(2024, 3, 31, 3, 30)}));

TEST(IsoReadingAsLocalTimeWithTZ, FollowsTheSystemZone) {
  // Kolkata is UTC+05:30 without daylight saving, so 10:00Z reads as 15:30.
  ScopedTZ tz("Asia/Kolkata");
  EXPECT_EQ(DateFields::Decode(U::ISOToDateTime(u"2024-03-05T10:00:00Z", false)), Fields(2024, 3, 5, 15, 30));
  // The second zone replaces the first for the rest of the test; in July St John's is on daylight
  // time at UTC-02:30, so 10:00+01:00, which is 09:00Z, reads as 06:30.
  ScopedTZ newfoundland("America/St_Johns");
  EXPECT_EQ(DateFields::Decode(U::ISOToDateTime(u"2024-07-05T10:00:00+01:00", false)), Fields(2024, 7, 5, 6, 30));
}

// --- ISOToDate ----------------------------------------------------------------------

TEST(IsoDateReading, ReadsTheFirstTenCharacters) {
  // Only the first ten characters are read; the time and offset after them are ignored, so no
  // shift to UTC can move the date.
  EXPECT_EQ(DateFields::Decode(U::ISOToDate(u"2024-03-05T10:11:12+02:00")), Fields(2024, 3, 5));
  EXPECT_EQ(DateFields::Decode(U::ISOToDate(u"2024-03-05")), Fields(2024, 3, 5));
  EXPECT_EQ(DateFields::Decode(U::ISOToDate(u"0000-00-00")), Fields(1, 1, 1));
}

class IsoDateErrors : public testing::TestWithParam<const char16_t*> {};

TEST_P(IsoDateErrors, Raise) { EXPECT_THROW(U::ISOToDate(GetParam()), rtl::EConvertError); }

// Any text that is too short, non-numeric or names an invalid month or day raises here, whereas
// ISOToDateTime returns 0.0 for texts like these.
INSTANTIATE_TEST_SUITE_P(Table, IsoDateErrors,
                         testing::Values(u"2024-13-01", u"2023-02-29", u"abcd-01-01", u"2024-1x-01", u"2024-03", u"",
                                         u"2024--1-01"));

// --- Offset texts and milliseconds of local times ------------------------------------

struct LocalTextCase {
  rtl::Integer offsetSeconds;  // of a fixed fake zone
  DateFields local;
  const char16_t* text;
  // Milliseconds since 1970-01-01T00:00:00Z of the instant the local time names in that zone,
  // negative for instants before it.
  rtl::Int64 milliseconds;
};

void PrintTo(const LocalTextCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.offsetSeconds, ARow.local, ARow.text, ARow.milliseconds);
}

class LocalTimeInFixedZone : public testing::TestWithParam<LocalTextCase> {};

TEST_P(LocalTimeInFixedZone, WritesTheOffsetAndCountsMilliseconds) {
  const LocalTextCase& c = GetParam();
  // Installed inside the test body, not in a fixture, because each row brings its own offset.
  rtl::TLocalTimeZoneScope zone(FixedZone(c.offsetSeconds));
  EXPECT_EQ(U::DateTimeToUTC(c.local.Encode()), c.text);
  EXPECT_EQ(U::DateTimeToMilliSeconds(c.local.Encode()), c.milliseconds);
}

// Row four: 07:08:09.045 at +02:00 is 05:08:09.045Z; 2024-03-05 is 19787 days after 1970,
// 1709596800 s, plus 18489 s gives 1709615289 s and with the 45 ms 1709615289045. The text drops
// the milliseconds, and year 999 is written with three digits, unlike the padded years of
// DateTimeToISO.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalTimeInFixedZone,
    testing::Values(LocalTextCase{0, Fields(1970, 1, 1), u"1970-01-01T00:00:00+00:00", 0},
                    LocalTextCase{0, Fields(1969, 12, 31, 23, 59, 59, 999), u"1969-12-31T23:59:59+00:00", -1},
                    LocalTextCase{7200, Fields(1970, 1, 1, 2), u"1970-01-01T02:00:00+02:00", 0},
                    LocalTextCase{7200, Fields(2024, 3, 5, 7, 8, 9, 45), u"2024-03-05T07:08:09+02:00", 1709615289045},
                    LocalTextCase{-5 * 3600, Fields(1900, 1, 1), u"1900-01-01T00:00:00-05:00", -2208970800000},
                    LocalTextCase{19800, Fields(2040, 1, 1, 5, 30), u"2040-01-01T05:30:00+05:30", 2208988800000},
                    LocalTextCase{-12600, Fields(2024, 7, 1), u"2024-07-01T00:00:00-03:30", 1719804600000},
                    LocalTextCase{0, Fields(1800, 1, 1), u"1800-01-01T00:00:00+00:00", -5364662400000},
                    LocalTextCase{0, Fields(999, 5, 6, 7, 8, 9), u"999-05-06T07:08:09+00:00", -30630934311000}));

// Winter and summer times get their own offsets, whatever the season is now.
TEST(LocalTimeInDaylightZone, TakesTheOffsetOfThatTime) {
  rtl::TLocalTimeZoneScope zone(EuropeLikeZone());
  // The clock is fixed in summer, so the January row proves that the offset comes from the value's
  // own date, not from the current one.
  rtl::TUtcClockScope clock([] { return rtl::EncodeDate(2024, 7, 1); });
  EXPECT_EQ(U::DateTimeToUTC(Fields(2024, 1, 15, 12).Encode()), u"2024-01-15T12:00:00+01:00");
  EXPECT_EQ(U::DateTimeToUTC(Fields(2024, 7, 15, 12).Encode()), u"2024-07-15T12:00:00+02:00");
  // 12:00 at +01:00 is 11:00Z, and 12:00 in July at +02:00 is 10:00Z.
  EXPECT_EQ(U::DateTimeToMilliSeconds(Fields(2024, 1, 15, 12).Encode()), 1705316400000);
  EXPECT_EQ(U::DateTimeToMilliSeconds(Fields(2024, 7, 15, 12).Encode()), 1721037600000);
}

TEST(LocalTimeWithTZ, FollowsTheSystemZone) {
  ScopedTZ tz("America/New_York");
  EXPECT_EQ(U::DateTimeToUTC(Fields(2024, 1, 15, 12).Encode()), u"2024-01-15T12:00:00-05:00");
  EXPECT_EQ(U::DateTimeToUTC(Fields(2024, 7, 15, 12).Encode()), u"2024-07-15T12:00:00-04:00");
  // 12:00 at -04:00 is 16:00Z; 1960-07-15 is 3457 days, 298684800 s, before 1970, and adding 16
  // hours (57600 s) gives -298627200 s.
  EXPECT_EQ(U::DateTimeToMilliSeconds(Fields(1960, 7, 15, 12).Encode()), -298627200000);
}

// --- Time-zone information ---------------------------------------------------------

struct ZoneInfoCase {
  std::shared_ptr<rtl::TFakeTimeZone> zone;
  DateFields nowUtc;
  // Whole hours expected from GetTimeZoneInfo: the total offset now, the daylight part of it, and
  // whether daylight saving is in force now.
  rtl::Integer utcOffsetHours, daylightOffsetHours;
  bool daylight;
};

void PrintTo(const ZoneInfoCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.zone->DisplayName(), ARow.nowUtc, ARow.utcOffsetHours, ARow.daylightOffsetHours,
                           ARow.daylight);
}

class TimeZoneInfo : public testing::TestWithParam<ZoneInfoCase> {};

// Worked rounding: 19800 s is 5.5 h and gives 6, 16200 s is 4.5 h and gives 4, -12600 s gives -4
// and -9000 s gives -2; the half-hour zone is 10.5 h in July, giving 10, and 11 h in January with
// a 0.5 h daylight part that rounds to 0 although daylight is true.
TEST_P(TimeZoneInfo, GivesWholeHoursOfNow) {
  const ZoneInfoCase& c = GetParam();
  rtl::TLocalTimeZoneScope zone(c.zone);
  rtl::TUtcClockScope clock([&] { return c.nowUtc.Encode(); });
  // Sentinels no row expects, so an output the call leaves unwritten fails the row; daylight
  // starts as the opposite of the expected answer for the same reason.
  rtl::Integer offset = -99, daylightOffset = -99;
  bool daylight = !c.daylight;
  U::GetTimeZoneInfo(offset, daylightOffset, daylight);
  EXPECT_EQ(offset, c.utcOffsetHours);
  EXPECT_EQ(daylightOffset, c.daylightOffsetHours);
  EXPECT_EQ(daylight, c.daylight);
}

// Its rule runs from October to April, so daylight saving is in force in January.
std::shared_ptr<rtl::TFakeTimeZone> HalfHourDaylightZone() {  // +10:30, +30 min in summer
  return std::make_shared<rtl::TFakeTimeZone>(u"Test/HalfHour", 37800, u"THS",
                                              rtl::TDaylightRule{10, 6, 2, 4, 7, 2, 1800, u"THD"});
}

// Halves of an hour go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Table, TimeZoneInfo,
                         testing::Values(ZoneInfoCase{FixedZone(0), Fields(2024, 7, 1), 0, 0, false},
                                         ZoneInfoCase{FixedZone(7200), Fields(2024, 7, 1), 2, 0, false},
                                         ZoneInfoCase{EuropeLikeZone(), Fields(2024, 1, 15), 1, 0, false},
                                         ZoneInfoCase{EuropeLikeZone(), Fields(2024, 7, 15), 2, 1, true},
                                         ZoneInfoCase{EuropeLikeZone(), Fields(2050, 7, 15), 2, 1, true},
                                         ZoneInfoCase{FixedZone(19800), Fields(2024, 7, 1), 6, 0, false},
                                         ZoneInfoCase{FixedZone(16200), Fields(2024, 7, 1), 4, 0, false},
                                         ZoneInfoCase{FixedZone(-12600), Fields(2024, 7, 1), -4, 0, false},
                                         ZoneInfoCase{FixedZone(-9000), Fields(2024, 7, 1), -2, 0, false},
                                         ZoneInfoCase{HalfHourDaylightZone(), Fields(2024, 1, 1), 11, 0, true},
                                         ZoneInfoCase{HalfHourDaylightZone(), Fields(2024, 7, 1), 10, 0, false}));

TEST(TimeZoneInfoWithTZ, FollowsTheSystemZone) {
  rtl::Integer offset = 0, daylightOffset = 0;
  bool daylight = false;
  {
    // Berlin in July is UTC+2, one hour of it daylight saving; the block ends this zone before New
    // York is set.
    ScopedTZ tz("Europe/Berlin");
    rtl::TUtcClockScope clock([] { return rtl::EncodeDate(2024, 7, 1); });
    U::GetTimeZoneInfo(offset, daylightOffset, daylight);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(daylightOffset, 1);
    EXPECT_TRUE(daylight);
  }
  // New York in January is on standard time, UTC-5, with no daylight part.
  ScopedTZ tz("America/New_York");
  rtl::TUtcClockScope clock([] { return rtl::EncodeDate(2024, 1, 15); });
  U::GetTimeZoneInfo(offset, daylightOffset, daylight);
  EXPECT_EQ(offset, -5);
  EXPECT_EQ(daylightOffset, 0);
  EXPECT_FALSE(daylight);
}

// --- Unix times -------------------------------------------------------------------

struct EpochCase {
  const char16_t* text;
  DateFields utc;
};

void PrintTo(const EpochCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.text, ARow.utc); }

class EpochReading : public testing::TestWithParam<EpochCase> {};

// The text is a count of Unix seconds, and the result is a UTC TDateTime with no local shift
// applied.
TEST_P(EpochReading, GivesTheUtcDateTime) {
  EXPECT_EQ(DateFields::Decode(U::EpochToDateTime(GetParam().text)), GetParam().utc);
}

// Values past 2^31-1 must not wrap, the range runs from year 1 to the last second of 9999, and
// -2209161601 lands before 1899-12-30, the zero of TDateTime, so negative day numbers must decode
// correctly too. A leading space is accepted.
INSTANTIATE_TEST_SUITE_P(Table, EpochReading,
                         testing::Values(EpochCase{u"0", Fields(1970, 1, 1)},
                                         EpochCase{u"-1", Fields(1969, 12, 31, 23, 59, 59)},
                                         EpochCase{u" 86400", Fields(1970, 1, 2)},
                                         EpochCase{u"2147483647", Fields(2038, 1, 19, 3, 14, 7)},
                                         EpochCase{u"2147483648", Fields(2038, 1, 19, 3, 14, 8)},
                                         EpochCase{u"-2208988800", Fields(1900, 1, 1)},
                                         EpochCase{u"-2209161601", Fields(1899, 12, 29, 23, 59, 59)},
                                         EpochCase{u"-62135596800", Fields(1, 1, 1)},
                                         EpochCase{u"253402300799", Fields(9999, 12, 31, 23, 59, 59)}));

class EpochErrors : public testing::TestWithParam<const char16_t*> {};

TEST_P(EpochErrors, Raise) { EXPECT_THROW(U::EpochToDateTime(GetParam()), rtl::EConvertError); }

// A trailing space, a fraction, a value beyond Int64 and seconds just outside years 1 to 9999 all
// raise rather than being clamped.
INSTANTIATE_TEST_SUITE_P(Table, EpochErrors,
                         testing::Values(u"", u"abc", u"1.5", u"12 ", u"9223372036854775808", u"253402300800",
                                         u"-62135596801"));

TEST(EpochReading, DoesNotDependOnTheLocalZone) {
  rtl::TLocalTimeZoneScope zone(EuropeLikeZone());
  // 1720000000 s is 2024-07-03 09:46:40Z; read as local time under this zone it would be 11:46:40.
  EXPECT_EQ(DateFields::Decode(U::EpochToDateTime(u"1720000000")), Fields(2024, 7, 3, 9, 46, 40));
}

}  // namespace
}  // namespace vkozrl
