// Checks the date encoder and the local-time conversion of the C library zone against
// python3's datetime and zoneinfo, which read the same zone files independently.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/TimeZone.h"
#include "rtl/Utf8.h"
#include "support/DateFields.h"
#include "support/Python.h"
#include "support/ScopedTZ.h"

namespace rtl {
namespace {

using testsupport::DateFields;

// Reads lines "utc|local ZONE y m d h n s ms". For "utc": the milliseconds since
// 1899-12-30, the local fields, the UTC offset and daylight share in seconds and the
// abbreviation. For "local" (the earlier reading where a time repeats or is skipped):
// the UTC fields and the UTC offset.
constexpr char kDateTimeJudge[] = R"(
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

EPOCH = datetime(1899, 12, 30)
MS = timedelta(milliseconds=1)
SECOND = timedelta(seconds=1)
zones = {}
out = []

def fields(t):
    return f"{t.year} {t.month} {t.day} {t.hour} {t.minute} {t.second} {t.microsecond // 1000}"

for line in sys.stdin:
    kind, name, *numbers = line.split()
    y, mo, d, h, mi, s, ms = map(int, numbers)
    zone = zones.setdefault(name, ZoneInfo(name))
    naive = datetime(y, mo, d, h, mi, s, ms * 1000)
    if kind == "utc":
        local = naive.replace(tzinfo=timezone.utc).astimezone(zone)
        out.append(f"{(naive - EPOCH) // MS} {fields(local)} {local.utcoffset() // SECOND} "
                   f"{local.dst() // SECOND} {local.tzname()}")
    else:
        local = naive.replace(tzinfo=zone, fold=0)
        out.append(f"{fields(local.astimezone(timezone.utc))} {local.utcoffset() // SECOND}")
sys.stdout.write("\n".join(out) + "\n")
)";

const char* const kZones[] = {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"};

std::string Row(const char* kind, const char* zone, const DateFields& f) {
  std::ostringstream row;
  row << kind << ' ' << zone << ' ' << f.year << ' ' << f.month << ' ' << f.day << ' ' << f.hour << ' ' << f.minute
      << ' ' << f.second << ' ' << f.msec << '\n';
  return row.str();
}

// Instants from 1850 to 2100 at an odd step, so that every time of day, weekday and
// millisecond shows up, plus the ends of the supported range.
std::vector<DateFields> SpreadInstants() {
  std::vector<DateFields> instants{{1, 1, 1, 12}, {1899, 12, 29, 23, 59, 59, 999}, {9999, 12, 30, 12}};
  constexpr Int64 kStep = ((13 * 24 + 7) * 60 + 11) * Int64(60000) + 17123;
  const Int64 end = DateTimeToMSecs(EncodeDate(2100, 1, 1));
  for (Int64 ms = DateTimeToMSecs(EncodeDate(1850, 1, 1)); ms < end; ms += kStep)
    instants.push_back(DateFields::Decode(MSecsToDateTime(ms)));
  return instants;
}

// Every half hour of the weekends in the months when these zones change their clocks.
std::vector<DateFields> ChangeWeekendTimes() {
  std::vector<DateFields> times;
  for (const Word year : {1945, 1975, 1996, 2007, 2024, 2040})
    for (const Word month : {3, 4, 10, 11})
      for (Word day = 1; day <= DaysInAMonth(year, month); ++day) {
        const Word weekday = DayOfWeek(EncodeDate(year, month, day));
        if (weekday != 1 && weekday != 7) continue;
        for (Word minutes = 0; minutes < 24 * 60; minutes += 30)
          times.push_back({year, month, day, Word(minutes / 60), Word(minutes % 60)});
      }
  return times;
}

TEST(DateTimeOracle, EncoderAndLocalTimeAgreeWithPython) {
  const std::vector<DateFields> instants = SpreadInstants();
  std::vector<DateFields> locals = ChangeWeekendTimes();
  const std::vector<DateFields> utcs = [&] {
    std::vector<DateFields> all = instants;
    all.insert(all.end(), locals.begin(), locals.end());
    return all;
  }();
  locals.push_back({1, 1, 2});
  locals.push_back({9999, 12, 30, 12});

  std::string input;
  for (const char* zone : kZones) {
    for (const DateFields& f : utcs) input += Row("utc", zone, f);
    for (const DateFields& f : locals) input += Row("local", zone, f);
  }
  std::istringstream judged(testsupport::RunPython(kDateTimeJudge, input));

  int mismatches = 0;
  auto report = [&](const char* zone, const DateFields& f, const std::string& what) {
    if (++mismatches <= 20) ADD_FAILURE() << zone << ' ' << f << ": " << what;
  };
  for (const char* zone : kZones) {
    testsupport::ScopedTZ tz(zone);
    const TTimeZonePtr local = LocalTimeZone();
    for (const DateFields& f : utcs) {
      Int64 lineMs = 0;
      DateFields localFields;
      Integer offset = 0, daylight = 0;
      std::string abbreviation;
      ASSERT_TRUE(judged >> lineMs >> localFields >> offset >> daylight >> abbreviation);
      const TDateTime utc = f.Encode();
      if (DateTimeToMSecs(utc) != lineMs) report(zone, f, "encoded instant");
      const TTimeZoneState state = local->StateAtUtc(utc);
      if (DateFields::Decode(local->ToLocalTime(utc)) != localFields) report(zone, f, "local time");
      if (state.UtcOffset != offset) report(zone, f, "offset");
      // Double summer time (Berlin 1945 and 1947) saves two hours over standard time; the
      // judge counts one, from the summer time before it.
      if (f.year >= 1950 && state.DaylightOffset != daylight) report(zone, f, "daylight offset");
      if (StringToUtf8(state.Abbreviation) != abbreviation) report(zone, f, "abbreviation");
    }
    for (const DateFields& f : locals) {
      DateFields utcFields;
      Integer offset = 0;
      ASSERT_TRUE(judged >> utcFields >> offset);
      if (DateFields::Decode(local->ToUniversalTime(f.Encode())) != utcFields) report(zone, f, "universal time");
      if (local->StateAtLocal(f.Encode()).UtcOffset != offset) report(zone, f, "local offset");
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace rtl
