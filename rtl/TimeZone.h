#pragma once
// The local time zone: UTC offsets with daylight saving, and conversion between local
// time and UTC. The process reads it through LocalTimeZone(); by default that is the C
// library's zone (TZ, else the system's setting), and tests install a TFakeTimeZone.
#include <memory>
#include <optional>

#include "rtl/DateTime.h"

namespace rtl {

// What a zone says about one instant.
struct TTimeZoneState {
  Integer UtcOffset = 0;       // seconds east of UTC, daylight saving included
  Integer DaylightOffset = 0;  // the daylight-saving share of UtcOffset; 0 in standard time
  bool IsDaylight = false;
  String Abbreviation;  // "CEST", "EST", "+1030"
};

class TTimeZone {
 public:
  virtual ~TTimeZone() = default;

  // The zone's name, such as "Europe/Berlin".
  virtual String DisplayName() const = 0;
  // The zone at a UTC instant given in whole seconds since 1970-01-01 00:00:00.
  virtual TTimeZoneState StateAtUnixTime(Int64 seconds) const = 0;

  TTimeZoneState StateAtUtc(TDateTime utc) const;
  // The zone at a local wall-clock time. A time that occurs twice (clocks set back)
  // reads as the earlier instant; a time that is skipped (clocks set forward) reads
  // with the offset from before the change, so 02:30 on a day that jumps from 02:00
  // to 03:00 is the instant shown afterwards as 03:30.
  TTimeZoneState StateAtLocal(TDateTime local) const;

  TDateTime ToLocalTime(TDateTime utc) const;
  TDateTime ToUniversalTime(TDateTime local) const;
};

// The C library's zone. A change of TZ applies once tzset() has been called.
class TSystemTimeZone final : public TTimeZone {
 public:
  // TZ when set (without a leading ':'), else the zone the system's /etc/localtime links
  // to, else the current abbreviation.
  String DisplayName() const override;
  TTimeZoneState StateAtUnixTime(Int64 seconds) const override;
};

// A yearly daylight-saving period of a fake zone. Start and end are wall-clock times of
// standard time; a start later in the year than the end gives a southern-hemisphere
// period that spans the new year.
struct TDaylightRule {
  Word StartMonth = 0, StartDay = 0, StartHour = 0;
  Word EndMonth = 0, EndDay = 0, EndHour = 0;
  Integer Save = 3600;  // seconds added to the standard offset
  String Abbreviation;
};

// A zone with a fixed standard offset and an optional daylight-saving rule, for tests.
class TFakeTimeZone final : public TTimeZone {
 public:
  // Raises EArgumentException for a rule whose dates or hours do not exist in every year.
  TFakeTimeZone(String name, Integer utcOffset, String abbreviation,
                std::optional<TDaylightRule> daylight = std::nullopt);

  String DisplayName() const override { return FName; }
  TTimeZoneState StateAtUnixTime(Int64 seconds) const override;

 private:
  String FName;
  Integer FUtcOffset;
  String FAbbreviation;
  std::optional<TDaylightRule> FDaylight;
};

using TTimeZonePtr = std::shared_ptr<const TTimeZone>;

// The zone used for local time; never null.
TTimeZonePtr LocalTimeZone();
// Installs a zone for the whole process (null: the system zone again) and returns the one
// installed before (null when that was the system zone).
TTimeZonePtr SetLocalTimeZone(TTimeZonePtr zone);

// Installs a zone for the lifetime of the scope.
using TLocalTimeZoneScope = TInstallScope<TTimeZonePtr, SetLocalTimeZone>;

}  // namespace rtl
