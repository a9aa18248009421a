#pragma once
// Broken-down date and time fields for table-driven tests of TDateTime values.
#include <istream>
#include <ostream>

#include "rtl/DateTime.h"

namespace testsupport {

struct DateFields {
  rtl::Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;

  bool operator==(const DateFields&) const = default;

  rtl::TDateTime Encode() const { return rtl::EncodeDateTime(year, month, day, hour, minute, second, msec); }
  static DateFields Decode(rtl::TDateTime value) {
    DateFields f;
    rtl::DecodeDateTime(value, f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec);
    return f;
  }
};

inline std::ostream& operator<<(std::ostream& out, const DateFields& f) {
  return out << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':' << f.second << '.'
             << f.msec;
}

// Reads the seven fields separated by blanks.
inline std::istream& operator>>(std::istream& in, DateFields& f) {
  return in >> f.year >> f.month >> f.day >> f.hour >> f.minute >> f.second >> f.msec;
}

}  // namespace testsupport
