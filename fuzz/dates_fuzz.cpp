// Date texts: one option byte (bits 0-1: the locale, bits 2-3: the local time zone), then
// UTF-8 text read as ISO 8601 date-time and date, as Unix seconds and as a locale date.
// Each fails only with the conversion error the header names. A date-time or date that
// was read, written back as ISO text, reads as the same instant; Unix seconds give that
// many seconds after 1970 within the years 1 to 9999. A local time written with its offset
// reads as the instant it is.
#include <memory>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "rtl/TimeZone.h"

namespace {

using U = vkozrl::TVKOZRLUtils;

// The system's zone and three with offsets that are not whole hours or that have daylight
// saving in either half of the year.
void UseTimeZone(std::uint8_t AChoice) {
  static const rtl::TTimeZonePtr kZones[] = {
      nullptr, std::make_shared<rtl::TFakeTimeZone>(u"Fuzz/HalfHour", 19800, u"FHH"),
      std::make_shared<rtl::TFakeTimeZone>(u"Fuzz/North", 3600, u"FNS",
                                           rtl::TDaylightRule{3, 31, 2, 10, 27, 2, 3600, u"FND"}),
      std::make_shared<rtl::TFakeTimeZone>(u"Fuzz/South", -10800, u"FSS",
                                           rtl::TDaylightRule{10, 6, 2, 3, 2, 2, 1800, u"FSD"})};
  rtl::SetLocalTimeZone(kZones[AChoice % 4]);
}

// 0 outside the supported years 1 to 9999.
rtl::Word YearOf(rtl::TDateTime AValue) {
  rtl::Word year, month, day;
  rtl::DecodeDate(AValue, year, month, day);
  return year;
}

// A local time written with its zone's offset reads as the instant that local time is, for
// four-digit years and offsets of whole minutes (the text has no seconds).
void CheckLocalWritten(rtl::TDateTime ALocal) {
  if (YearOf(ALocal) < 1000 || rtl::LocalTimeZone()->StateAtLocal(ALocal).UtcOffset % 60 != 0) return;
  const rtl::Int64 utc = U::DateTimeToMilliSeconds(ALocal) + rtl::DateTimeToMSecs(rtl::UnixDateDelta);
  if (rtl::DateTimeToMSecs(U::ISOToDateTime(U::DateTimeToUTC(ALocal), true)) != utc) fuzzing::Finding();
}

void CheckIsoDateTime(const rtl::String& AText) {
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    U::ISOToDateTime(AText, false);
    const rtl::TDateTime utc = U::ISOToDateTime(AText, true);
    if (YearOf(utc) == 0) return;
    for (const bool milliseconds : {false, true}) {
      const rtl::TDateTime again = U::ISOToDateTime(U::DateTimeToISO(utc, true, milliseconds), true);
      if (rtl::DateTimeToMSecs(again) != rtl::DateTimeToMSecs(utc)) fuzzing::Finding();
    }
    CheckLocalWritten(utc);
  });
}

void CheckIsoDate(const rtl::String& AText) {
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    const rtl::TDateTime date = U::ISOToDate(AText);
    if (U::ISOToDate(U::DateToISO(date, true)) != date) fuzzing::Finding();
  });
}

void CheckEpoch(const rtl::String& AText) {
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    const rtl::TDateTime date = U::EpochToDateTime(AText);
    const rtl::Int64 seconds = rtl::StrToInt64(AText);
    if (YearOf(date) == 0 || rtl::DateTimeToMSecs(date) - rtl::DateTimeToMSecs(rtl::UnixDateDelta) != seconds * 1000)
      fuzzing::Finding();
  });
}

void CheckLocaleDate(const rtl::String& AText) {
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    rtl::TDateTime date = 0;
    if (U::IsDate(AText, date) && YearOf(date) == 0) fuzzing::Finding();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const std::uint8_t options = input.Byte();
  fuzzing::UseLocale(options);
  UseTimeZone(options >> 2);
  const rtl::String text = input.RestAsUtf8();
  CheckIsoDateTime(text);
  CheckIsoDate(text);
  CheckEpoch(text);
  CheckLocaleDate(text);
  return 0;
}
