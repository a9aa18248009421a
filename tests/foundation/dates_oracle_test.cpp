// python3's datetime and zoneinfo judge the ISO 8601 texts, the local-time conversions and
// the Unix times, in several system time zones (TZ).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Utf8.h"
#include "support/DateFields.h"
#include "support/Python.h"
#include "support/ScopedTZ.h"

namespace vkozrl {
namespace {

using testsupport::DateFields;
using U = TVKOZRLUtils;

// Instants around daylight-saving changes (Europe, North America, Lord Howe's 30 minutes),
// before 1970 (St. John's was 3:30:52 behind UTC in 1920) and after 2038.
const std::vector<std::string> kInstants = {
    "1920-05-01T12:00:00Z",     "1940-05-01T12:00:00Z",      "1950-06-15T12:00:00Z",      "1969-12-31T23:59:59Z",
    "1970-01-01T00:00:00Z",     "2024-03-31T00:30:00Z",      "2024-03-31T01:30:00Z",      "2024-10-27T00:30:00Z",
    "2024-10-27T01:30:00Z",     "2024-03-10T06:30:00Z",      "2024-03-10T07:30:00Z",      "2024-11-03T05:30:00Z",
    "2024-11-03T06:30:00Z",     "2024-04-06T14:45:00Z",      "2024-10-05T15:45:00Z",      "2038-01-19T03:14:08Z",
    "2040-07-01T12:00:00.250Z", "2100-01-01T00:00:00+05:30", "1999-12-31T23:00:00-03:30", "2024-02-29T23:59:59+13:45",
    "2071-11-30T08:00:00-10:00"};

// Wall-clock times, some of them skipped or repeated by a change of the zone. From 1940 on
// these zones' offsets are whole minutes, all that an offset text can show.
const std::vector<DateFields> kLocalTimes = {
    {1940, 5, 1, 12, 0, 0, 0},  {1950, 6, 15, 12, 0, 0, 0},  {1969, 12, 31, 23, 59, 59, 0},
    {2024, 3, 31, 2, 30, 0, 0}, {2024, 10, 27, 2, 30, 0, 0}, {2024, 3, 10, 2, 30, 0, 0},
    {2024, 11, 3, 1, 30, 0, 0}, {2024, 4, 7, 1, 45, 0, 0},   {2024, 10, 6, 2, 15, 0, 0},
    {2040, 7, 1, 12, 0, 0, 0},  {2100, 1, 1, 0, 0, 0, 0},    {2024, 7, 1, 12, 34, 56, 789}};

// Each parameter is a zone name. FZone sets TZ to that name for the test's lifetime, and Ask sends
// python the same name so both sides work in one zone.
class DatesInZone : public testing::TestWithParam<const char*> {
 protected:
  // Python's script reads the zone name from its first input line.
  std::istringstream Ask(const std::string& AScript, const std::string& ALines) {
    const std::string prelude =
        "import sys\nfrom datetime import *\nfrom zoneinfo import ZoneInfo\n"
        "zone = ZoneInfo(sys.stdin.readline().strip())\n";
    // The zone name goes ahead of ALines, so the prelude's readline consumes it and leaves the
    // rest of stdin to the script's loop.
    return std::istringstream(testsupport::RunPython(prelude + AScript, GetParam() + ("\n" + ALines)));
  }

  testsupport::ScopedTZ FZone{GetParam()};
};

// Reads one line of python's space-separated fields through DateFields' stream operator. Answers
// must be read in the order python printed them.
DateFields ReadFields(std::istream& AIn) {
  DateFields fields;
  AIn >> fields;
  return fields;
}

TEST_P(DatesInZone, IsoTextReadsAsUtcAndAsLocalTime) {
  std::string lines;
  for (const std::string& instant : kInstants) lines += instant + "\n";
  // For each instant python prints two lines, first the UTC fields and then the zone's local
  // fields, with microseconds dropped and the millisecond field printed as 0. The loop below reads
  // them in that order.
  std::istringstream answers = Ask(R"(
def fields(t):
    print(t.year, t.month, t.day, t.hour, t.minute, t.second, 0)
for line in sys.stdin:
    t = datetime.fromisoformat(line.strip()).replace(microsecond=0)
    fields(t.astimezone(timezone.utc))
    fields(t.astimezone(zone))
)",
                                   lines);
  for (const std::string& instant : kInstants) {
    const rtl::String text = rtl::Utf8ToString(instant);
    // The true call is compared with python's UTC line and the false call with its local line.
    EXPECT_EQ(DateFields::Decode(U::ISOToDateTime(text, true)), ReadFields(answers)) << instant;
    EXPECT_EQ(DateFields::Decode(U::ISOToDateTime(text, false)), ReadFields(answers)) << instant;
  }
}

TEST_P(DatesInZone, LocalTimesGiveTheirOffsetAndUnixMilliseconds) {
  std::ostringstream lines;
  for (const DateFields& local : kLocalTimes) lines << local << '\n';
  // Python applies the zone with fold 0, so a skipped or repeated wall time takes the offset in
  // force before the change. DateTimeToUTC must make the same choice for those entries.
  std::istringstream answers = Ask(R"(
epoch = datetime(1970, 1, 1, tzinfo=timezone.utc)
for line in sys.stdin:
    date, time = line.split()
    y, mo, d = map(int, date.split('-'))
    h, mi, s = time.split(':')
    s, ms = s.split('.')
    t = datetime(y, mo, d, int(h), int(mi), int(s), int(ms) * 1000, tzinfo=zone)
    print(t.replace(microsecond=0).isoformat(), (t - epoch) // timedelta(milliseconds=1))
)",
                                   lines.str());
  for (const DateFields& local : kLocalTimes) {
    std::string text;
    rtl::Int64 milliseconds = 0;
    // Each answer line holds two tokens: the isoformat text and the Unix milliseconds.
    answers >> text >> milliseconds;
    // For 2024-07-01 12:34:56.789 in Europe/Berlin, python prints 2024-07-01T12:34:56+02:00,
    // without milliseconds, while its millisecond count keeps the 789, because only the text was
    // built from the replace.
    EXPECT_EQ(rtl::StringToUtf8(U::DateTimeToUTC(local.Encode())), text) << local;
    EXPECT_EQ(U::DateTimeToMilliSeconds(local.Encode()), milliseconds) << local;
  }
}

TEST_P(DatesInZone, TimeZoneInfoOfNow) {
  std::string lines;
  for (const std::string& instant : kInstants) lines += instant + "\n";
  // Python's round() also takes halves to the even neighbour.
  std::istringstream answers = Ask(R"(
for line in sys.stdin:
    t = datetime.fromisoformat(line.strip()).astimezone(zone)
    print(round(t.utcoffset() / timedelta(hours=1)), round(t.dst() / timedelta(hours=1)),
          int(bool(t.dst())))
)",
                                   lines);
  for (const std::string& instant : kInstants) {
    const rtl::TDateTime now = U::ISOToDateTime(rtl::Utf8ToString(instant), true);
    // The scope makes the clock return this instant, so GetTimeZoneInfo reports the zone as it was
    // at that moment.
    rtl::TUtcClockScope clock([now] { return now; });
    rtl::Integer offset = 0, daylightOffset = 0, expectedOffset = 0, expectedDaylightOffset = 0;
    bool daylight = false;
    int expectedDaylight = 0;
    // The expected values are rounded hours. An offset of 5:30 gives round(5.5) = 6 and -3:30
    // gives round(-3.5) = -4, so GetTimeZoneInfo must round halves the same way.
    U::GetTimeZoneInfo(offset, daylightOffset, daylight);
    answers >> expectedOffset >> expectedDaylightOffset >> expectedDaylight;
    EXPECT_EQ(offset, expectedOffset) << instant;
    EXPECT_EQ(daylightOffset, expectedDaylightOffset) << instant;
    // Python prints the daylight flag as 0 or 1, which is compared here as a bool.
    EXPECT_EQ(daylight, expectedDaylight != 0) << instant;
  }
}

// Runs every DatesInZone test once for each of these zones.
INSTANTIATE_TEST_SUITE_P(Zones, DatesInZone,
                         testing::Values("UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata", "America/St_Johns",
                                         "Australia/Lord_Howe", "Pacific/Chatham"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // Europe/Berlin becomes Europe_Berlin.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

// Unix times before 1970, around 2^31 and far beyond it.
TEST(EpochOracle, UnixSecondsGiveTheUtcDateTime) {
  // 2147483647 and 2147483648 sit on either side of 2^31. Python builds each answer by adding a
  // timedelta to the 1970 epoch, so its answers are not limited to 32-bit time.
  const std::vector<std::string> epochs = {"-62135596800", "-2208988801", "-1",         "0",           "951782400",
                                           "2147483647",   "2147483648",  "4102444800", "32503680000", "253402300799"};
  std::string lines;
  for (const std::string& epoch : epochs) lines += epoch + "\n";
  std::istringstream answers(testsupport::RunPython(R"(
import sys
from datetime import datetime, timedelta, timezone
for line in sys.stdin:
    t = datetime(1970, 1, 1, tzinfo=timezone.utc) + timedelta(seconds=int(line))
    print(t.year, t.month, t.day, t.hour, t.minute, t.second, 0)
)",
                                                    lines));
  for (const std::string& epoch : epochs)
    EXPECT_EQ(DateFields::Decode(U::EpochToDateTime(rtl::Utf8ToString(epoch))), ReadFields(answers)) << epoch;
}

// Python reads our ISO texts as the fields we wrote.
TEST(IsoOracle, PythonReadsOurTexts) {
  const std::vector<DateFields> values = {{1, 1, 1, 0, 0, 0, 0},           {1850, 6, 1, 18, 0, 0, 5},
                                          {1969, 12, 31, 23, 59, 59, 999}, {2024, 2, 29, 7, 8, 9, 45},
                                          {2100, 3, 1, 12, 0, 0, 500},     {9999, 12, 31, 23, 59, 59, 999}};
  std::string lines;
  for (const DateFields& value : values)
    lines += rtl::StringToUtf8(U::DateTimeToISO(value.Encode(), true, true)) + "\n";
  std::istringstream answers(testsupport::RunPython(R"(
import sys
from datetime import datetime, timedelta
for line in sys.stdin:
    t = datetime.fromisoformat(line.strip())
    assert t.utcoffset() == timedelta(0)
    print(t.year, t.month, t.day, t.hour, t.minute, t.second, t.microsecond // 1000)
)",
                                                    lines));
  // Python prints microsecond // 1000, so the milliseconds written must survive the trip:
  // 1850-06-01 18:00:00.005 must come back with 5.
  for (const DateFields& value : values) EXPECT_EQ(ReadFields(answers), value);
}

}  // namespace
}  // namespace vkozrl
