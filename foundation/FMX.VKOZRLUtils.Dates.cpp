// ISO 8601 dates, UTC offsets of the local time zone and Unix times.
#include <cstdlib>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"
#include "rtl/TimeZone.h"

namespace vkozrl {

using namespace rtl;

namespace {

// Unix seconds of 0001-01-01 00:00:00 and of 9999-12-31 23:59:59.
constexpr Int64 kFirstUnixSecond = -62135596800;
constexpr Int64 kLastUnixSecond = 253402300799;

String IntToZStr(Integer AValue, size_t ALength) {
  String text = IntToStr(AValue);
  if (text.size() < ALength) text.insert(0, ALength - text.size(), u'0');
  return text;
}

String IsoDate(Word AYear, Word AMonth, Word ADay, bool AAddDelimiters) {
  const String d = AAddDelimiters ? u"-" : u"";
  return IntToZStr(AYear, 4) + d + IntToZStr(AMonth, 2) + d + IntToZStr(ADay, 2);
}

// "+hh:mm" / "-hh:mm" of an offset in minutes east of UTC.
String IsoOffset(Integer AMinutes) {
  const Integer magnitude = std::abs(AMinutes);
  return (AMinutes < 0 ? u"-" : u"+") + IntToZStr(magnitude / 60, 2) + u":" + IntToZStr(magnitude % 60, 2);
}

// The integer of ACount characters at one-based AIndex; false when they hold none.
bool TryReadInteger(const String& AText, int AIndex, int ACount, Integer& AValue) {
  return TryStrToInt(Copy(AText, AIndex, ACount), AValue);
}

bool TryToWord(Integer AValue, Word& AWord) {
  if (AValue < 0 || AValue > 0xFFFF) return false;
  AWord = static_cast<Word>(AValue);
  return true;
}

// Date and time fields at their fixed places; 0 in year, month or day reads as 1.
bool TryReadIsoDateTime(const String& AText, TDateTime& AValue) {
  static constexpr int kStarts[6] = {1, 6, 9, 12, 15, 18};
  Word fields[6];
  for (int i = 0; i < 6; ++i) {
    Integer value;
    if (!TryReadInteger(AText, kStarts[i], i == 0 ? 4 : 2, value) || !TryToWord(value, fields[i])) return false;
    if (i < 3 && fields[i] == 0) fields[i] = 1;
  }
  // Not date + time: before 1899-12-30 the time of day counts away from the negative day.
  return TryEncodeDateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], 0, AValue);
}

// One-based position of the zone offset: right after the seconds, or after the digits of
// a fraction that follows them.
int OffsetPosition(const String& AText) {
  size_t at = 19;  // zero-based index of the character after the seconds
  if (at < AText.size() && AText[at] == u'.') {
    ++at;
    while (at < AText.size() && AText[at] >= u'0' && AText[at] <= u'9') ++at;
  }
  return static_cast<int>(at) + 1;
}

}  // namespace

String TVKOZRLUtils::DateTimeToISO(TDateTime ADateTime, bool AAddDelimiters, bool AAddMilliSeconds) {
  Word year, month, day, hour, minute, second, msec;
  DecodeDateTime(ADateTime, year, month, day, hour, minute, second, msec);
  const String c = AAddDelimiters ? u":" : u"";
  String result = IsoDate(year, month, day, AAddDelimiters) + u"T" + IntToZStr(hour, 2) + c + IntToZStr(minute, 2) + c +
                  IntToZStr(second, 2);
  if (AAddMilliSeconds) result += u"." + IntToZStr(msec, 3) + u"Z";
  return result;
}

String TVKOZRLUtils::DateToISO(TDateTime ADate, bool AAddDelimiters) {
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  return IsoDate(year, month, day, AAddDelimiters);
}

TDateTime TVKOZRLUtils::ISOToDateTime(const String& AISOString, bool AIsUTC) {
  TDateTime wallClock;
  if (!TryReadIsoDateTime(AISOString, wallClock)) return 0.0;

  Integer offsetHours = 0, offsetMinutes = 0;
  const int p = OffsetPosition(AISOString);
  if (AISOString.size() > size_t(p) && (AISOString[p - 1] == u'+' || AISOString[p - 1] == u'-')) {
    if (!TryReadInteger(AISOString, p + 1, 2, offsetHours) || !TryReadInteger(AISOString, p + 4, 2, offsetMinutes))
      return 0.0;
    if (AISOString[p - 1] == u'-') {
      offsetHours = -offsetHours;
      offsetMinutes = -offsetMinutes;
    }
  }
  if (std::abs(offsetHours) >= 24 || std::abs(offsetMinutes) >= 60) throw EConvertError(messages::kInvalidTimeEncode);

  // The text's wall clock minus its offset; the sign of hours and minutes together
  // decides the direction.
  const Int64 shift = Int64(std::abs(offsetHours)) * 60 + std::abs(offsetMinutes);
  const bool east = offsetHours * 60 + offsetMinutes > 0;
  const TDateTime utc = IncSecond(wallClock, (east ? -shift : shift) * 60);
  return AIsUTC ? utc : LocalTimeZone()->ToLocalTime(utc);
}

TDateTime TVKOZRLUtils::ISOToDate(const String& AISOString) {
  Word fields[3];
  static constexpr int kStarts[3] = {1, 6, 9};
  for (int i = 0; i < 3; ++i) {
    const Integer value = StrToInt(Copy(AISOString, kStarts[i], i == 0 ? 4 : 2));
    if (!TryToWord(value, fields[i])) throw EConvertError(messages::kInvalidDateEncode);
    if (fields[i] == 0) fields[i] = 1;
  }
  return EncodeDate(fields[0], fields[1], fields[2]);
}

String TVKOZRLUtils::DateTimeToUTC(TDateTime ADateTime) {
  Word year, month, day, hour, minute, second, msec;
  DecodeDateTime(ADateTime, year, month, day, hour, minute, second, msec);
  // Whole minutes: an offset text has no seconds (only some zones before 1940 had them).
  const Integer offset = LocalTimeZone()->StateAtLocal(ADateTime).UtcOffset / 60;
  return IntToStr(year) + u"-" + IntToZStr(month, 2) + u"-" + IntToZStr(day, 2) + u"T" + IntToZStr(hour, 2) + u":" +
         IntToZStr(minute, 2) + u":" + IntToZStr(second, 2) + IsoOffset(offset);
}

Int64 TVKOZRLUtils::DateTimeToMilliSeconds(TDateTime ADateTime) {
  return DateTimeToMSecs(LocalTimeZone()->ToUniversalTime(ADateTime)) - DateTimeToMSecs(UnixDateDelta);
}

void TVKOZRLUtils::GetTimeZoneInfo(Integer& AUtcOffsetHours, Integer& ADaylightOffsetHours, bool& AIsDaylight) {
  const TTimeZoneState state = LocalTimeZone()->StateAtUtc(NowUTC());
  AUtcOffsetHours = ClampToInteger(Round(state.UtcOffset / 3600.0));
  ADaylightOffsetHours = ClampToInteger(Round(state.DaylightOffset / 3600.0));
  AIsDaylight = state.IsDaylight;
}

TDateTime TVKOZRLUtils::EpochToDateTime(const String& AEpoch) {
  const Int64 seconds = StrToInt64(AEpoch);
  if (seconds < kFirstUnixSecond || seconds > kLastUnixSecond)
    throw EConvertError(u"'" + AEpoch + u"' is outside the supported date range");
  return UnixToDateTime(seconds);
}

}  // namespace vkozrl
