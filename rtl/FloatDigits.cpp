#include "rtl/FloatDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rtl {
namespace {

constexpr int kShortDigits = 17;   // identify every double
constexpr int kExactDigits = 767;  // the longest exact decimal expansion of a double

// The first Count significant digits of |value|, correctly rounded, trailing zeros kept.
TDecimalDigits LeadingDigits(double value, int count) {
  TDecimalDigits result;
  result.Negative = std::signbit(value);
  if (value == 0) return result;
  char buffer[kExactDigits + 16];  // "d.ddd...de-308"
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, count - 1).ptr;
  char* e = std::find(buffer, end, 'e');
  result.Digits.push_back(buffer[0]);
  if (e - buffer > 2) result.Digits.append(buffer + 2, e);  // skip the point
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, result.Exponent);
  ++result.Exponent;
  return result;
}

void StripTrailingZeros(TDecimalDigits& d) {
  const size_t last = d.Digits.find_last_not_of('0');
  d.Digits.resize(last == std::string::npos ? 0 : last + 1);
  if (d.Digits.empty()) d.Exponent = 0;
}

// Keeps the first Keep digits of D, the leading digits of Value, rounding half away from
// zero. The short digits decide unless they read "5000..." after the cut: they may have
// been rounded up to that, so the exact expansion decides then.
void RoundTo(TDecimalDigits& d, int keep, double value) {
  if (keep < 0) {
    d.Digits.clear();
  } else if (size_t(keep) < d.Digits.size()) {
    bool up = d.Digits[size_t(keep)] >= '5';
    if (d.Digits[size_t(keep)] == '5' && d.Digits.find_first_not_of('0', size_t(keep) + 1) == std::string::npos) {
      up = LeadingDigits(value, kExactDigits).Digits[size_t(keep)] >= '5';
    }
    d.Digits.resize(size_t(keep));
    if (up) {
      while (!d.Digits.empty() && d.Digits.back() == '9') d.Digits.pop_back();
      if (d.Digits.empty()) {
        d.Digits.push_back('1');
        ++d.Exponent;
      } else {
        ++d.Digits.back();
      }
    }
  }
  StripTrailingZeros(d);
}

}  // namespace

TDecimalDigits DecimalDigitsSignificant(double Value, int Significant) {
  TDecimalDigits d = LeadingDigits(Value, kShortDigits);
  RoundTo(d, Significant, Value);
  return d;
}

TDecimalDigits DecimalDigitsFixed(double Value, int Decimals) {
  TDecimalDigits d = LeadingDigits(Value, kShortDigits);
  if (!d.IsZero()) RoundTo(d, d.Exponent + Decimals, Value);
  return d;
}

void AppendExponent(String& Out, Char Letter, int Exponent, bool ForceSign, int MinDigits) {
  Out.push_back(Letter);
  if (Exponent < 0) {
    Out.push_back(u'-');
  } else if (ForceSign) {
    Out.push_back(u'+');
  }
  const std::string digits = std::to_string(std::abs(Exponent));
  Out.append(size_t(std::max(0, MinDigits - int(digits.size()))), u'0');
  Out.append(digits.begin(), digits.end());
}

}  // namespace rtl
