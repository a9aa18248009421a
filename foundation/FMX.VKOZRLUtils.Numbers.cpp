// Integer and float scaling, byte counts and float texts with a fixed "." separator.
#include <array>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FloatText.h"
#include "rtl/Numbers.h"

namespace vkozrl {

using namespace rtl;

namespace {

constexpr std::array<const Char*, 5> kMeasure = {u"Bytes", u"KB", u"MB", u"GB", u"TB"};

// Private settings instead of switching the process-wide ones for the call: other
// threads never see a changed separator.
const TFormatSettings& DotSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings s;
    s.DecimalSeparator = u'.';
    s.ThousandSeparator = u',';
    return s;
  }();
  return settings;
}

}  // namespace

Integer TVKOZRLUtils::MulDivInt(Integer nNumber, Integer nNumerator, Integer nDenominator) {
  if (nDenominator == 0) return -1;
  const double quotient = static_cast<double>(Int64(nNumber) * nNumerator) / nDenominator;
  // Halves go away from zero here, unlike the platform's Round.
  const Int64 rounded = Trunc(quotient >= 0 ? quotient + 0.5 : quotient - 0.5);
  return static_cast<Integer>(static_cast<Cardinal>(rounded));
}

Single TVKOZRLUtils::MulDivSingle(Single nNumber, Single nNumerator, Single nDenominator) {
  if (nDenominator == 0.0f) return -1.0f;
  return static_cast<Single>(double(nNumber) * nNumerator / nDenominator);
}

String TVKOZRLUtils::FormatBytesAsString(double ASize) {
  if (ASize <= -1.0) return String();
  double value = ASize;
  size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < kMeasure.size()) {
    value /= 1024.0;
    ++unit;
  }
  return (unit == 0 ? FloatToStr(value) : FormatFloat(u"0.00", value)) + u" " + kMeasure[unit];
}

double TVKOZRLUtils::StrToFloatDot(const String& AValue) { return StrToFloat(AValue, DotSettings()); }

bool TVKOZRLUtils::TryStrToFloatDot(const String& AValue, double& AResult) {
  return TryStrToFloat(AValue, AResult, DotSettings());
}

String TVKOZRLUtils::FloatToStrDot(double AValue) { return FloatToStr(AValue, DotSettings()); }

}  // namespace vkozrl
