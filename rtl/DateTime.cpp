/*
 * Converts TDateTime values, days from 1899-12-30 with the time as a fraction, to and from
 * calendar fields, milliseconds and the current clock. Decoding goes through DateTimeToMSecs, then
 * a floored day number, then CivilFromDays; encoding goes through DaysFromCivil. A negative value
 * keeps a positive time subtracted from its day, and SplitDateTime and JoinDateTime translate
 * between that form and the straight time line used for arithmetic. The current time comes from
 * the installed UTC clock when one is set, otherwise from the system clock.
 */
#include "rtl/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/TimeZone.h"

namespace rtl {
namespace {

using std::chrono::milliseconds;

// 0001-01-01 and 9999-12-31 as TDateTime day numbers.
constexpr Int64 kMinDay = -693593;
constexpr Int64 kMaxDay = 2958465;
// Keeps DateTimeToMSecs and differences of its results inside Int64.
constexpr double kMaxLineDays = 5e10;
// Day numbers here count from 1899-12-30; the civil-date arithmetic counts from 1970-01-01.
constexpr Int64 kUnixEpochDay = 25569;

// Whole day and time of day of a TDateTime; the time stays positive before 1899-12-30.
struct TDayAndTime {
  double Day;
  double Time;
};

TDayAndTime SplitDateTime(TDateTime value) {
  const double day = std::trunc(value);
  // For example, -1.25 splits into day -1 and time 0.25, which is 06:00 on 1899-12-29.
  return {day, std::fabs(value - day)};
}

TDateTime JoinDateTime(double day, double time) { return day < 0 ? day - time : day + time; }

// Moves a TDateTime along the straight time line by a number of days.
TDateTime ShiftDays(TDateTime value, double days) {
  const TDayAndTime parts = SplitDateTime(value);
  // For example, -1.25 plus half a day gives the line -1 + 0.25 + 0.5 = -0.25; its floor is -1
  // with time 0.75, which joins to -1.75.
  const double line = parts.Day + parts.Time + days;
  const double day = std::floor(line);
  return JoinDateTime(day, line - day);
}

// Flooring rather than truncating puts -1 ms on day -1.
Int64 FloorDays(Int64 msecs) { return std::chrono::floor<std::chrono::days>(milliseconds(msecs)).count(); }

// Proleptic Gregorian calendar over days since 1970-01-01, valid for any year.
Int64 DaysFromCivil(Int64 year, Int64 month, Int64 day) {
  // Years are counted from March so the leap day comes last; January and February belong to the
  // year before.
  year -= month <= 2;
  const Int64 era = (year >= 0 ? year : year - 399) / 400;
  const Int64 yearOfEra = year - era * 400;
  // For example, March 1 gives 0 and January 1 gives (153*10+2)/5 = 306.
  const Int64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const Int64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct TFields {
  Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

void CivilFromDays(Int64 days, TFields& fields) {
  days += 719468;
  const Int64 era = (days >= 0 ? days : days - 146096) / 146097;
  const Int64 dayOfEra = days - era * 146097;
  const Int64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const Int64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const Int64 shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
  const Int64 month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  fields.Year = static_cast<Word>(yearOfEra + era * 400 + (month <= 2));
  fields.Month = static_cast<Word>(month);
  fields.Day = static_cast<Word>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
}

TFields DecodeFields(TDateTime value) {
  TFields fields;
  // NaN, infinities and days outside years 1 to 9999 leave every field zero.
  if (!std::isfinite(value)) return fields;
  const Int64 msecs = DateTimeToMSecs(value);
  const Int64 day = FloorDays(msecs);
  if (day < kMinDay || day > kMaxDay) return fields;
  CivilFromDays(day - kUnixEpochDay, fields);
  // Because the day is floored, msOfDay is never negative: -64800000 ms is day -1, which leaves
  // 21600000 ms, that is 06:00.
  Int64 msOfDay = msecs - day * MSecsPerDay;
  fields.MSec = static_cast<Word>(msOfDay % 1000);
  msOfDay /= 1000;
  fields.Second = static_cast<Word>(msOfDay % 60);
  msOfDay /= 60;
  fields.Minute = static_cast<Word>(msOfDay % 60);
  fields.Hour = static_cast<Word>(msOfDay / 60);
  return fields;
}

TServiceSlot<TUtcClock>& InstalledClock() {
  static TServiceSlot<TUtcClock> clock;
  return clock;
}

TDateTime SystemClock() {
  const auto sinceUnixEpoch =
      std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return MSecsToDateTime(kUnixEpochDay * MSecsPerDay + sinceUnixEpoch.count());
}

}  // namespace

bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

Word DaysInAMonth(Word year, Word month) {
  static constexpr Word kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& value) {
  // DaysInAMonth returns 0 for a bad month, so the day test also rejects month 0 or 13.
  if (year < 1 || year > 9999 || day < 1 || day > DaysInAMonth(year, month)) return false;
  value = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
  return true;
}

bool TryEncodeTime(Word hour, Word minute, Word second, Word msec, TDateTime& value) {
  if (hour >= 24 || minute >= 60 || second >= 60 || msec >= 1000) return false;
  // For example, 12:30:00.500 is 45000500 ms, about 0.5208 of a day.
  const Int64 msOfDay = ((hour * 60 + minute) * 60 + second) * Int64(1000) + msec;
  value = static_cast<double>(msOfDay) / MSecsPerDay;
  return true;
}

bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word msec,
                       TDateTime& value) {
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time)) return false;
  // Joining the parts, rather than adding them, subtracts the time from a day before 1899-12-30:
  // 1899-12-29 06:00 becomes -1.25.
  value = JoinDateTime(date, time);
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime value = 0;
  if (!TryEncodeDate(year, month, day, value)) throw EConvertError(messages::kInvalidDateEncode);
  return value;
}

TDateTime EncodeTime(Word hour, Word minute, Word second, Word msec) {
  TDateTime value = 0;
  if (!TryEncodeTime(hour, minute, second, msec, value)) throw EConvertError(messages::kInvalidTimeEncode);
  return value;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word msec) {
  return JoinDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
  const TFields fields = DecodeFields(value);
  year = fields.Year;
  month = fields.Month;
  day = fields.Day;
}

void DecodeTime(TDateTime value, Word& hour, Word& minute, Word& second, Word& msec) {
  const TFields fields = DecodeFields(value);
  hour = fields.Hour;
  minute = fields.Minute;
  second = fields.Second;
  msec = fields.MSec;
}

void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute, Word& second,
                    Word& msec) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
}

Word DayOfWeek(TDateTime value) {
  const Int64 day = FloorDays(DateTimeToMSecs(value));
  // Day 0 gives ((-1)%7+7)%7+1 = 7, so Saturday is 7 and Sunday is 1; adding 7 corrects C++'s
  // negative remainders.
  return static_cast<Word>(((day - 1) % 7 + 7) % 7 + 1);  // day 0 was a Saturday
}

Int64 DateTimeToMSecs(TDateTime value) {
  if (std::isnan(value)) return 0;
  const TDayAndTime parts = SplitDateTime(std::clamp(value, -kMaxLineDays, kMaxLineDays));
  // The day keeps its sign and the positive time is added: -1.25 gives -86400000 + 21600000 =
  // -64800000.
  return static_cast<Int64>(parts.Day) * MSecsPerDay + Round(parts.Time * MSecsPerDay);
}

TDateTime MSecsToDateTime(Int64 msecs) {
  const Int64 day = FloorDays(msecs);
  // Going back, -64800000 floors to day -1 with 21600000 ms left, which is time 0.25, and joins to
  // -1.25 again.
  return JoinDateTime(static_cast<double>(day), static_cast<double>(msecs - day * MSecsPerDay) / MSecsPerDay);
}

TDateTime IncHour(TDateTime value, Int64 hours) { return ShiftDays(value, static_cast<double>(hours) / 24); }

TDateTime IncSecond(TDateTime value, Int64 seconds) { return ShiftDays(value, static_cast<double>(seconds) / 86400); }

Int64 MilliSecondsBetween(TDateTime a, TDateTime b) {
  const Int64 difference = DateTimeToMSecs(a) - DateTimeToMSecs(b);
  return difference < 0 ? -difference : difference;
}

Cardinal MilliSecondOfTheDay(TDateTime value) {
  Word hour = 0, minute = 0, second = 0, msec = 0;
  DecodeTime(value, hour, minute, second, msec);
  // This is built from the decoded fields, so a value that decodes to zeros gives 0.
  return msec + second * 1000u + minute * 60000u + hour * 3600000u;
}

TDateTime UnixToDateTime(Int64 seconds) { return IncSecond(UnixDateDelta, seconds); }

// The clock it replaces is returned, so the caller can install that one again.
TUtcClock SetUtcClock(TUtcClock clock) { return InstalledClock().Exchange(std::move(clock)); }

TDateTime NowUTC() {
  const TUtcClock clock = InstalledClock().Get();
  // An empty installed clock falls back to the system clock.
  return clock ? clock() : SystemClock();
}

TDateTime Now() { return LocalTimeZone()->ToLocalTime(NowUTC()); }

// The whole day part of local Now; taking the floor means a negative value rounds down to the
// earlier day.
TDateTime Date() { return std::floor(Now()); }

TDateTime Time() {
  const TDateTime now = Now();
  return now - std::floor(now);
}

}  // namespace rtl
