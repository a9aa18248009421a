#include "rtl/TimeZone.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

constexpr Int64 kSecsPerDay = 86400;
// Zone offsets stay within +-18 hours, so every instant that a local time can stand for
// lies within this distance of the local time read as UTC.
constexpr Int64 kMaxZoneOffset = 18 * 3600;

// Whole seconds since 1970 (rounded down) of a TDateTime read on the UTC scale.
Int64 ToUnixSeconds(TDateTime value) {
  const Int64 msecs = DateTimeToMSecs(value) - DateTimeToMSecs(UnixDateDelta);
  return std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(msecs)).count();
}

// The C library's local time of an instant and its offset east of UTC in seconds; false
// when the instant is out of its range. Windows' C library has no offset field.
bool LocalTimeOf(std::time_t instant, std::tm& fields, Integer& offset) {
#if defined(_WIN32)
  if (localtime_s(&fields, &instant) != 0) return false;
  std::tm asUtc = fields;
  offset = static_cast<Integer>(_mkgmtime(&asUtc) - instant);
#else
  if (!localtime_r(&instant, &fields)) return false;
  offset = static_cast<Integer>(fields.tm_gmtoff);
#endif
  return true;
}

String AbbreviationOf(const std::tm& fields) {
#if defined(_WIN32)
  return Utf8ToString(_tzname[fields.tm_isdst > 0 ? 1 : 0]);
#else
  return fields.tm_zone ? Utf8ToString(fields.tm_zone) : String();
#endif
}

// The offset of standard time near a daylight-saving instant: the nearest instant in
// standard time, probed week by week in both directions. Four years reach past the
// longest stretches of all-year daylight saving (wartime).
std::optional<Integer> StandardOffsetNear(std::time_t instant) {
  constexpr std::time_t kWeek = 7 * kSecsPerDay;
  for (int week = 1; week <= 4 * 53; ++week) {
    for (const std::time_t probe : {instant - week * kWeek, instant + week * kWeek}) {
      std::tm fields{};
      Integer offset = 0;
      if (LocalTimeOf(probe, fields, offset) && fields.tm_isdst == 0) return offset;
    }
  }
  return std::nullopt;
}

String ZoneNameOfSystemLink() {
  std::error_code error;
  const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
  const std::string marker = "zoneinfo/";
  const auto at = target.find(marker);
  return error || at == std::string::npos ? String() : Utf8ToString(target.substr(at + marker.size()));
}

Int64 RuleInstant(Word year, Word month, Word day, Word hour) {
  return ToUnixSeconds(EncodeDate(year, month, day)) + hour * Int64(3600);
}

bool RuleDateExistsEveryYear(Word month, Word day, Word hour) {
  return hour < 24 && day >= 1 && day <= DaysInAMonth(2001, month);  // 2001: no 29 February
}

TServiceSlot<TTimeZonePtr>& InstalledZone() {
  static TServiceSlot<TTimeZonePtr> zone;
  return zone;
}

const TTimeZonePtr& SystemZone() {
  static const TTimeZonePtr zone = std::make_shared<TSystemTimeZone>();
  return zone;
}

}  // namespace

TTimeZoneState TTimeZone::StateAtUtc(TDateTime utc) const { return StateAtUnixTime(ToUnixSeconds(utc)); }

TTimeZoneState TTimeZone::StateAtLocal(TDateTime local) const {
  const Int64 wall = ToUnixSeconds(local);
  const TTimeZoneState before = StateAtUnixTime(wall - kMaxZoneOffset);
  const TTimeZoneState after = StateAtUnixTime(wall + kMaxZoneOffset);
  // An offset fits when the instant it gives shows that same offset; trying the earlier
  // offset first picks the earlier of two fitting instants.
  for (const TTimeZoneState* candidate : {&before, &after}) {
    TTimeZoneState state = StateAtUnixTime(wall - candidate->UtcOffset);
    if (state.UtcOffset == candidate->UtcOffset) return state;
  }
  return before;  // skipped wall time
}

TDateTime TTimeZone::ToLocalTime(TDateTime utc) const { return IncSecond(utc, StateAtUtc(utc).UtcOffset); }

TDateTime TTimeZone::ToUniversalTime(TDateTime local) const { return IncSecond(local, -StateAtLocal(local).UtcOffset); }

String TSystemTimeZone::DisplayName() const {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') return Utf8ToString(tz[0] == ':' ? tz + 1 : tz);
  const String linked = ZoneNameOfSystemLink();
  return linked.empty() ? StateAtUtc(NowUTC()).Abbreviation : linked;
}

TTimeZoneState TSystemTimeZone::StateAtUnixTime(Int64 seconds) const {
  const std::time_t instant = seconds;
  std::tm fields{};
  TTimeZoneState state;
  if (!LocalTimeOf(instant, fields, state.UtcOffset)) return {0, 0, false, u"UTC"};
  state.IsDaylight = fields.tm_isdst > 0;
  state.Abbreviation = AbbreviationOf(fields);
  if (state.IsDaylight) state.DaylightOffset = state.UtcOffset - StandardOffsetNear(instant).value_or(state.UtcOffset);
  return state;
}

TFakeTimeZone::TFakeTimeZone(String name, Integer utcOffset, String abbreviation, std::optional<TDaylightRule> daylight)
    : FName(std::move(name)),
      FUtcOffset(utcOffset),
      FAbbreviation(std::move(abbreviation)),
      FDaylight(std::move(daylight)) {
  if (FDaylight && !(RuleDateExistsEveryYear(FDaylight->StartMonth, FDaylight->StartDay, FDaylight->StartHour) &&
                     RuleDateExistsEveryYear(FDaylight->EndMonth, FDaylight->EndDay, FDaylight->EndHour)))
    throw EArgumentException(u"Fake time zone " + FName +
                             u": daylight-saving rule names a day or hour that does not exist every year");
}

TTimeZoneState TFakeTimeZone::StateAtUnixTime(Int64 seconds) const {
  const TTimeZoneState standard{FUtcOffset, 0, false, FAbbreviation};
  if (!FDaylight) return standard;
  const Int64 wall = seconds + FUtcOffset;  // on the standard-time clock
  Word year = 0, month = 0, day = 0;
  DecodeDate(UnixToDateTime(wall), year, month, day);
  if (year == 0) return standard;
  const TDaylightRule& rule = *FDaylight;
  const Int64 start = RuleInstant(year, rule.StartMonth, rule.StartDay, rule.StartHour);
  const Int64 end = RuleInstant(year, rule.EndMonth, rule.EndDay, rule.EndHour);
  const bool daylight = start < end ? (wall >= start && wall < end) : (wall >= start || wall < end);
  if (!daylight) return standard;
  return {FUtcOffset + rule.Save, rule.Save, true, rule.Abbreviation};
}

TTimeZonePtr LocalTimeZone() {
  TTimeZonePtr zone = InstalledZone().Get();
  return zone ? zone : SystemZone();
}

TTimeZonePtr SetLocalTimeZone(TTimeZonePtr zone) { return InstalledZone().Exchange(std::move(zone)); }

}  // namespace rtl
