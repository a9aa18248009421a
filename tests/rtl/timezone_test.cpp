/*
 * Tests time-zone conversion against three sources: the system zone named by TZ, fake zones with a
 * fixed offset and an optional yearly daylight rule, and the process-wide local zone that can be
 * replaced. Most cases are table rows. Each row sets TZ through ScopedTZ, takes LocalTimeZone()
 * after that, and checks the zone's state and conversions in both directions around one-second
 * clock changes. The setter test hands the override back with SetLocalTimeZone(nullptr) and a
 * scope, so later tests again get the TSystemTimeZone fallback.
 */
#include "rtl/TimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/Exceptions.h"
#include "support/DateFields.h"
#include "support/PrintFields.h"
#include "support/ScopedTZ.h"

namespace rtl {
namespace {

using testsupport::DateFields;
using testsupport::ScopedTZ;

// One row: a UTC instant in a named zone, the wall time expected there, the total offset in
// seconds and its daylight part. The total includes daylight, so Berlin's CEST is 7200 = 3600
// standard + 3600 daylight.
struct UtcCase {
  std::string zone;
  DateFields utc;
  DateFields local;
  Integer offset;
  Integer daylightOffset;
  String abbreviation;
};

// Lets gtest print a failing row by its fields instead of raw bytes.
void PrintTo(const UtcCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.zone, ARow.utc, ARow.local, ARow.offset, ARow.daylightOffset, ARow.abbreviation);
}

class SystemZoneAtUtc : public testing::TestWithParam<UtcCase> {};

// The zone is fetched only after ScopedTZ has set TZ, so it is the zone this row names.
TEST_P(SystemZoneAtUtc, GivesOffsetDaylightAndLocalTime) {
  const UtcCase& c = GetParam();
  ScopedTZ tz(c.zone);
  const TTimeZonePtr zone = LocalTimeZone();
  const TTimeZoneState state = zone->StateAtUtc(c.utc.Encode());
  EXPECT_EQ(state.UtcOffset, c.offset);
  EXPECT_EQ(state.DaylightOffset, c.daylightOffset);
  // IsDaylight is expected exactly when the row gives a nonzero daylight part.
  EXPECT_EQ(state.IsDaylight, c.daylightOffset != 0);
  EXPECT_EQ(state.Abbreviation, c.abbreviation);
  // At the autumn change the wall clock repeats: New York 05:59:59 UTC gives 01:59:59 at -14400,
  // and one second later 06:00 UTC gives 01:00 again at -18000.
  EXPECT_EQ(DateFields::Decode(zone->ToLocalTime(c.utc.Encode())), c.local);
}

// Each pair of rows straddles a change of the clocks by one second.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemZoneAtUtc,
    testing::Values(
        UtcCase{"UTC", {2024, 6, 1, 12}, {2024, 6, 1, 12}, 0, 0, u"UTC"},
        UtcCase{"Europe/Berlin", {2024, 3, 31, 0, 59, 59}, {2024, 3, 31, 1, 59, 59}, 3600, 0, u"CET"},
        UtcCase{"Europe/Berlin", {2024, 3, 31, 1}, {2024, 3, 31, 3}, 7200, 3600, u"CEST"},
        UtcCase{"Europe/Berlin", {2024, 10, 27, 0, 59, 59}, {2024, 10, 27, 2, 59, 59}, 7200, 3600, u"CEST"},
        UtcCase{"Europe/Berlin", {2024, 10, 27, 1}, {2024, 10, 27, 2}, 3600, 0, u"CET"},
        UtcCase{"America/New_York", {2024, 3, 10, 6, 59, 59}, {2024, 3, 10, 1, 59, 59}, -18000, 0, u"EST"},
        UtcCase{"America/New_York", {2024, 3, 10, 7}, {2024, 3, 10, 3}, -14400, 3600, u"EDT"},
        UtcCase{"America/New_York", {2024, 11, 3, 5, 59, 59}, {2024, 11, 3, 1, 59, 59}, -14400, 3600, u"EDT"},
        UtcCase{"America/New_York", {2024, 11, 3, 6}, {2024, 11, 3, 1}, -18000, 0, u"EST"},
        UtcCase{"Asia/Kolkata", {2024, 7, 14, 20}, {2024, 7, 15, 1, 30}, 19800, 0, u"IST"},
        // Half-hour daylight saving.
        UtcCase{"Australia/Lord_Howe", {2024, 4, 6, 14, 59, 59}, {2024, 4, 7, 1, 59, 59}, 39600, 1800, u"+11"},
        UtcCase{"Australia/Lord_Howe", {2024, 4, 6, 15}, {2024, 4, 7, 1, 30}, 37800, 0, u"+1030"},
        UtcCase{"Australia/Lord_Howe", {2024, 10, 5, 15, 29, 59}, {2024, 10, 6, 1, 59, 59}, 37800, 0, u"+1030"},
        UtcCase{"Australia/Lord_Howe", {2024, 10, 5, 15, 30}, {2024, 10, 6, 2, 30}, 39600, 1800, u"+11"}));

// One row for the reverse direction: a wall time, the UTC instant it must resolve to, and the
// offset used.
struct LocalCase {
  std::string zone;
  DateFields local;
  DateFields utc;
  Integer offset;
};

void PrintTo(const LocalCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.zone, ARow.local, ARow.utc, ARow.offset);
}

class SystemZoneAtLocal : public testing::TestWithParam<LocalCase> {};

// A skipped wall time such as Berlin 02:30 on 31 March is read at the old +3600, giving 01:30 UTC,
// which is the same instant as 03:30 read at +7200. A repeated time such as 02:30 on 27 October
// takes +7200 and so resolves to 00:30 UTC.
TEST_P(SystemZoneAtLocal, ResolvesRepeatedAndSkippedTimes) {
  const LocalCase& c = GetParam();
  ScopedTZ tz(c.zone);
  const TTimeZonePtr zone = LocalTimeZone();
  // The offset from StateAtLocal must match the conversion, utc = local - offset.
  EXPECT_EQ(zone->StateAtLocal(c.local.Encode()).UtcOffset, c.offset);
  EXPECT_EQ(DateFields::Decode(zone->ToUniversalTime(c.local.Encode())), c.utc);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemZoneAtLocal,
    testing::Values(LocalCase{"UTC", {2024, 1, 1, 5, 30}, {2024, 1, 1, 5, 30}, 0},
                    LocalCase{"Asia/Kolkata", {2024, 1, 1, 5, 30}, {2024, 1, 1}, 19800},
                    // Skipped: read with the offset from before the change.
                    LocalCase{"Europe/Berlin", {2024, 3, 31, 2, 30}, {2024, 3, 31, 1, 30}, 3600},
                    LocalCase{"Europe/Berlin", {2024, 3, 31, 3, 30}, {2024, 3, 31, 1, 30}, 7200},
                    // Repeated: the earlier instant.
                    LocalCase{"Europe/Berlin", {2024, 10, 27, 2, 30}, {2024, 10, 27, 0, 30}, 7200},
                    LocalCase{"Europe/Berlin", {2024, 10, 27, 3, 30}, {2024, 10, 27, 2, 30}, 3600},
                    LocalCase{"America/New_York", {2024, 3, 10, 2, 30}, {2024, 3, 10, 7, 30}, -18000},
                    LocalCase{"America/New_York", {2024, 11, 3, 1, 30}, {2024, 11, 3, 5, 30}, -14400},
                    LocalCase{"Australia/Lord_Howe", {2024, 4, 7, 1, 45}, {2024, 4, 6, 14, 45}, 39600},
                    LocalCase{"Australia/Lord_Howe", {2024, 10, 6, 2, 15}, {2024, 10, 5, 15, 45}, 37800}));

// DisplayName echoes TZ without a leading colon, so ":Asia/Kolkata" reads as "Asia/Kolkata".
TEST(SystemZone, DisplayNameIsTheZoneInTZ) {
  {
    // The inner block restores TZ before the second ScopedTZ is set.
    ScopedTZ tz("Europe/Berlin");
    EXPECT_EQ(TSystemTimeZone().DisplayName(), u"Europe/Berlin");
  }
  ScopedTZ tz(":Asia/Kolkata");
  EXPECT_EQ(TSystemTimeZone().DisplayName(), u"Asia/Kolkata");
  // Unix time 0 falls in 1970, when Kolkata is already at +05:30 (19800 s).
  EXPECT_EQ(TSystemTimeZone().StateAtUnixTime(0).UtcOffset, 19800);
}

TEST(SystemZone, NegativeDatesConvertAcrossDayZero) {
  ScopedTZ tz("Asia/Kolkata");  // +05:30 since 1945
  const TTimeZonePtr zone = LocalTimeZone();
  // 1899-12-29 21:00 UTC lies before day zero of TDateTime; adding 5:21:10 crosses midnight to 30
  // December 02:21:10.
  const TDateTime local = zone->ToLocalTime(EncodeDateTime(1899, 12, 29, 21, 0, 0, 0));
  EXPECT_EQ(DateFields::Decode(local).day, 30);  // LMT of 1899 is +05:21:10
  // The conversion back must land on the same instant, 21:00 on the 29th.
  EXPECT_EQ(DateFields::Decode(zone->ToUniversalTime(local)), (DateFields{1899, 12, 29, 21}));
}

TEST(FakeZone, FixedOffsetAndName) {
  // A fixed offset of -12600 is -3:30, so midnight UTC on 1 July is 20:30 on 30 June. Without a
  // rule the zone is never in daylight.
  const TFakeTimeZone zone(u"Test/Fixed", -12600, u"TST");
  EXPECT_EQ(zone.DisplayName(), u"Test/Fixed");
  const TTimeZoneState state = zone.StateAtUtc(EncodeDate(2024, 7, 1));
  EXPECT_EQ(state.UtcOffset, -12600);
  EXPECT_FALSE(state.IsDaylight);
  EXPECT_EQ(state.Abbreviation, u"TST");
  EXPECT_EQ(DateFields::Decode(zone.ToLocalTime(EncodeDate(2024, 7, 1))), (DateFields{2024, 6, 30, 20, 30}));
}

struct FakeCase {
  DateFields utc;
  bool daylight;
};

void PrintTo(const FakeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.utc, ARow.daylight); }

class FakeZoneWithDaylight : public testing::TestWithParam<FakeCase> {};

// Northern rule: daylight saving from 15 March 02:00 to 15 October 03:00 standard time,
// at UTC+1, so from 01:00 to 02:00 UTC.
TEST_P(FakeZoneWithDaylight, FollowsItsRule) {
  // The rule fields are start month, day and hour, end month, day and hour, the saving and its
  // abbreviation. The rows show the start is inclusive (01:00 UTC is daylight) and the end
  // exclusive (02:00 UTC is not).
  const TFakeTimeZone zone(u"Test/North", 3600, u"FST", TDaylightRule{3, 15, 2, 10, 15, 3, 3600, u"FDT"});
  const TTimeZoneState state = zone.StateAtUtc(GetParam().utc.Encode());
  EXPECT_EQ(state.IsDaylight, GetParam().daylight);
  EXPECT_EQ(state.UtcOffset, GetParam().daylight ? 7200 : 3600);
  EXPECT_EQ(state.DaylightOffset, GetParam().daylight ? 3600 : 0);
  EXPECT_EQ(state.Abbreviation, GetParam().daylight ? u"FDT" : u"FST");
}

INSTANTIATE_TEST_SUITE_P(Table, FakeZoneWithDaylight,
                         testing::Values(FakeCase{{2024, 3, 15, 0, 59, 59}, false}, FakeCase{{2024, 3, 15, 1}, true},
                                         FakeCase{{2024, 10, 15, 1, 59, 59}, true}, FakeCase{{2024, 10, 15, 2}, false},
                                         FakeCase{{2024, 12, 31, 23, 30}, false}));

TEST(FakeZone, SouthernRuleSpansTheNewYear) {
  // The start month (10) comes after the end month (4), so daylight spans the new year: January
  // and December are inside and June outside. Inside, the offset is 36000 + 1800 = 37800.
  const TFakeTimeZone zone(u"Test/South", 36000, u"SST", TDaylightRule{10, 1, 2, 4, 1, 3, 1800, u"SDT"});
  EXPECT_TRUE(zone.StateAtUtc(EncodeDate(2024, 1, 15)).IsDaylight);
  EXPECT_TRUE(zone.StateAtUtc(EncodeDate(2024, 12, 15)).IsDaylight);
  EXPECT_FALSE(zone.StateAtUtc(EncodeDate(2024, 6, 15)).IsDaylight);
  EXPECT_EQ(zone.StateAtUtc(EncodeDate(2024, 1, 15)).UtcOffset, 37800);
}

TEST(FakeZone, RuleDaysThatDoNotExistEveryYearAreRefused) {
  // Refused in turn: 29 February, hour 24, month 13 and 31 April, each at construction time.
  for (const TDaylightRule& rule :
       {TDaylightRule{2, 29, 2, 10, 1, 3, 3600, u"D"}, TDaylightRule{3, 1, 24, 10, 1, 3, 3600, u"D"},
        TDaylightRule{13, 1, 2, 10, 1, 3, 3600, u"D"}, TDaylightRule{3, 1, 2, 4, 31, 3, 3600, u"D"}}) {
    EXPECT_THROW(TFakeTimeZone(u"Test/Bad", 0, u"B", rule), EArgumentException);
  }
}

// SetLocalTimeZone returns the override it replaces, nullptr when none was set. Passing nullptr
// clears the override, and LocalTimeZone() then falls back to a TSystemTimeZone.
TEST(LocalTimeZone, SetterReturnsThePreviousZone) {
  const auto fake = std::make_shared<TFakeTimeZone>(u"Test/One", 60, u"ONE");
  EXPECT_EQ(SetLocalTimeZone(fake), nullptr);
  EXPECT_EQ(LocalTimeZone(), fake);
  EXPECT_EQ(SetLocalTimeZone(nullptr), fake);
  EXPECT_NE(dynamic_cast<const TSystemTimeZone*>(LocalTimeZone().get()), nullptr);
  {
    // TLocalTimeZoneScope installs the fake only for its lifetime; after the block LocalTimeZone()
    // no longer returns it.
    TLocalTimeZoneScope scope(fake);
    EXPECT_EQ(LocalTimeZone()->DisplayName(), u"Test/One");
  }
  EXPECT_NE(LocalTimeZone(), fake);
}

}  // namespace
}  // namespace rtl
