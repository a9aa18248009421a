#pragma once
// Decimal digits of a double as the number formatters need them: the exact value of the
// double rounded half away from zero at the requested place, as the platform's
// formatters round (0.125 to two decimals is 0.13, 2.5 to none is 3, but 2.675, stored
// as 2.67499999..., is 2.67). Every digit is a digit of the exact value, however many are
// asked for: 0.1 to 18 significant digits is 0.100000000000000006.
#include "rtl/BaseTypes.h"

namespace rtl {

struct TDecimalDigits {
  // The longest exact decimal expansion of a double (the largest subnormal's).
  static constexpr int kMaxDigits = 767;

  bool Negative = false;  // sign of the value, also when the rounded digits are zero
  // ASCII significant digits, no trailing zeros. Only the first Count are ever written:
  // clearing all of them would cost the short numbers more than their digits do.
  char Digits[kMaxDigits];
  int Count = 0;     // number of Digits; 0 for zero
  int Exponent = 0;  // value = 0.Digits x 10^Exponent

  bool IsZero() const { return Count == 0; }
  // Digit I of the endless sequence, digit 0 standing for 10^(Exponent - 1); '0' outside.
  char DigitAt(int I) const { return I >= 0 && I < Count ? Digits[I] : '0'; }
};

// Rounded to at most Significant digits (1 or more). Value must be finite.
TDecimalDigits DecimalDigitsSignificant(double Value, int Significant);
// Rounded to Decimals places after the decimal point (0 or more). Value must be finite.
TDecimalDigits DecimalDigitsFixed(double Value, int Decimals);

// The most exponent digits a format can ask for.
constexpr int kMaxExponentDigits = 4;
// The longest exponent WriteExponent writes: letter, sign and the digits of any int.
constexpr int kLongestExponent = 12;
// Writes Letter, the sign ("-", or "+" too when ForceSign) and at least MinDigits (at most
// 10) digits of Exponent at Out; returns the end of what it wrote.
Char* WriteExponent(Char* Out, Char Letter, int Exponent, bool ForceSign, int MinDigits);
// The same appended to Out.
void AppendExponent(String& Out, Char Letter, int Exponent, bool ForceSign, int MinDigits);

}  // namespace rtl
