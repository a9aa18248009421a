#pragma once
// Dates and times as the platform keeps them, and the clock that Now reads.
//
// A TDateTime counts days since 1899-12-30 00:00; its fraction is the time of day.
// Before that day the whole part is negative while the time of day stays a positive
// fraction: -1.25 is 1899-12-29 06:00. Values between -1 and 0 therefore read as
// 1899-12-30. Supported dates run from 0001-01-01 to 9999-12-31 (proleptic Gregorian).
//
// Decoding is millisecond-exact: the time of day is rounded to the nearest millisecond
// and a carry moves into seconds, minutes, hours and the day, so 23:59:59.9996 decodes
// as 00:00:00.000 of the next day.
#include <functional>

#include "rtl/BaseTypes.h"
#include "rtl/ServiceSlot.h"

namespace rtl {

using TDateTime = double;

inline constexpr Integer MSecsPerDay = 86400000;
// TDateTime of 1970-01-01 00:00:00.
inline constexpr TDateTime UnixDateDelta = 25569.0;

namespace messages {
inline constexpr char16_t kInvalidDateEncode[] = u"Invalid argument to date encode";
inline constexpr char16_t kInvalidTimeEncode[] = u"Invalid argument to time encode";
}  // namespace messages

bool IsLeapYear(Word year);
// 28 to 31; 0 for a month outside 1..12.
Word DaysInAMonth(Word year, Word month);

// False (and Value untouched) unless year is 1..9999, month 1..12 and day within the month.
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& value);
// False (and Value untouched) unless hour < 24, minute < 60, second < 60, msec < 1000.
bool TryEncodeTime(Word hour, Word minute, Word second, Word msec, TDateTime& value);
bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word msec,
                       TDateTime& value);

// As the Try forms; raise EConvertError with kInvalidDateEncode or kInvalidTimeEncode.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word minute, Word second, Word msec);
TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word msec);

// Values outside 0001-01-01 .. 9999-12-31 (after rounding), NaN and infinities decode
// with every field 0.
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& minute, Word& second, Word& msec);
void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute, Word& second,
                    Word& msec);

// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime value);

// The instant on a straight line: milliseconds since 1899-12-30 00:00:00.000, negative
// before it, rounded to the nearest millisecond. Differences on this line are plain
// subtraction, which TDateTime's negative form does not allow. NaN gives 0; values
// beyond +-5e10 days saturate, so any difference of two results fits in an Int64.
Int64 DateTimeToMSecs(TDateTime value);
TDateTime MSecsToDateTime(Int64 msecs);

// Shift along the time line, also across 1899-12-30 into negative values.
TDateTime IncHour(TDateTime value, Int64 hours = 1);
TDateTime IncSecond(TDateTime value, Int64 seconds = 1);
// The distance in whole milliseconds, never negative.
Int64 MilliSecondsBetween(TDateTime a, TDateTime b);
// Milliseconds since the midnight that begins value's day.
Cardinal MilliSecondOfTheDay(TDateTime value);

// Seconds since 1970-01-01 00:00:00 as a TDateTime of the same time scale (no zone).
TDateTime UnixToDateTime(Int64 seconds);

// The clock that Now reads: returns the current instant in UTC. An empty clock is the
// system clock.
using TUtcClock = std::function<TDateTime()>;
// Installs a clock for the whole process and returns the one it replaces.
TUtcClock SetUtcClock(TUtcClock clock);
// Installs a clock for the lifetime of the scope.
using TUtcClockScope = TInstallScope<TUtcClock, SetUtcClock>;

// The clock's instant in UTC.
TDateTime NowUTC();
// The clock's instant in the local time zone (see TimeZone.h), its date and its time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

}  // namespace rtl
