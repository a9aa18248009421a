#pragma once
// Decimal digits of a double as the number formatters need them: the exact value of the
// double rounded half away from zero at the requested place, as the platform's
// formatters round (0.125 to two decimals is 0.13, 2.5 to none is 3, but 2.675, stored
// as 2.67499999..., is 2.67).
#include <string>

#include "rtl/BaseTypes.h"

namespace rtl {

struct TDecimalDigits {
  bool Negative = false;  // sign of the value, also when the rounded digits are zero
  std::string Digits;     // ASCII significant digits, no trailing zeros; empty for zero
  int Exponent = 0;       // value = 0.Digits x 10^Exponent

  bool IsZero() const { return Digits.empty(); }
  // Digit I of the endless sequence, digit 0 standing for 10^(Exponent - 1); '0' outside.
  char DigitAt(int I) const { return I >= 0 && size_t(I) < Digits.size() ? Digits[size_t(I)] : '0'; }
};

// Rounded to at most Significant digits (1 or more). Value must be finite.
TDecimalDigits DecimalDigitsSignificant(double Value, int Significant);
// Rounded to Decimals places after the decimal point (0 or more). Value must be finite.
TDecimalDigits DecimalDigitsFixed(double Value, int Decimals);

// Appends Letter, the sign ("-", or "+" too when ForceSign) and at least MinDigits
// digits of Exponent.
void AppendExponent(String& Out, Char Letter, int Exponent, bool ForceSign, int MinDigits);

}  // namespace rtl
