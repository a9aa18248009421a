#include "rtl/FloatDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "rtl/PowersOfTen.h"

namespace rtl {
namespace {

// Where rounding cuts the digits: after Places significant digits, or, for the fixed
// formats, after Places decimals.
struct TCut {
  int Places;
  bool AfterPoint;

  // The leading digits that stay of a value whose first digit stands for 10^(Exponent - 1);
  // none, or fewer than none, when the whole value lies after the cut.
  int Keep(int exponent) const { return AfterPoint ? exponent + Places : Places; }
};

struct TWords {
  std::uint64_t High, Low;
};

// The 128-bit product of two 64-bit numbers.
TWords Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, highLow = aHigh * bLow, lowHigh = aLow * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFF)};
#endif
}

// The scaling gives 18 integer digits, or 19 beginning with a 1: all that the highest
// precision asks for.
constexpr int kScaledDigits = 18;

// 10^0 to 10^19: a unit may span all 19 digits.
constexpr std::array<std::uint64_t, kScaledDigits + 2> kPowersOf10 = [] {
  std::array<std::uint64_t, kScaledDigits + 2> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// |value|, nonzero and finite, rounded half away from zero at the cut, trailing zeros
// kept, when the cut falls within the digits the scaling gives. The value is scaled by a
// power of ten to 18 or 19 integer digits in 192-bit arithmetic: the power is cut below
// its 128 bits and the product's lowest word is dropped, so top:middle falls short of the
// exact product by less than two units of middle. The digits are then exact, and so is
// the rounding, unless the fraction lies just below 1 or (when the cut falls right after
// the last integer digit) just below one half, with middle all ones: the shortfall could
// reach either. False then, or when the cut needs more digits, and the caller takes the
// exact way. (An exact half needs an exact power, which falls short of nothing.)
bool ScaledDigits(double value, TCut cut, TDecimalDigits& d) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = int(bits >> 52) & 0x7FF;
  std::uint64_t significand = bits & ((std::uint64_t(1) << 52) - 1);
  if (biased != 0) significand |= std::uint64_t(1) << 52;
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  // |value| = significand x 2^binary, and 2^(binary + 63) <= |value| < 2^(binary + 64).
  const int binary = std::max(biased, 1) - 1075 - shift;
  // floor((binary + 63) x log10(2)): 10^decimal <= |value| < 2 x 10^(decimal + 1).
  const int decimal = ((binary + 63) * 78913) >> 18;
  const int k = kScaledDigits - 1 - decimal;
  const TPowerOfTen& power = PowerOfTen(k);
  // |value| x 10^k, from 10^17 to 2 x 10^18, is top:middle:(a lowest word, unused) over
  // 2^(128 + fractionInTop).
  const TWords low = Multiply(significand, power.Low), high = Multiply(significand, power.High);
  const std::uint64_t middle = high.Low + low.High;
  const std::uint64_t top = high.High + (middle < low.High ? 1 : 0);
  const int fractionInTop = -(binary + power.Exponent) - 128;  // 3 to 6 bits
  const std::uint64_t half = std::uint64_t(1) << (fractionInTop - 1);
  const std::uint64_t fraction = top & (2 * half - 1);
  const std::uint64_t integer = top >> fractionInTop;
  const int digits = integer >= kPowersOf10[kScaledDigits] ? kScaledDigits + 1 : kScaledDigits;
  const int exponent = digits - k;
  const int keep = cut.Keep(exponent);
  if (keep > digits) return false;
  const bool belowOne = fraction == 2 * half - 1, belowHalf = fraction == half - 1 && keep == digits;
  if ((belowOne || belowHalf) && middle == ~std::uint64_t(0)) return false;
  d.Exponent = exponent;
  d.Count = 0;
  if (keep < 0) return true;
  const std::uint64_t unit = kPowersOf10[digits - keep];
  std::uint64_t kept = integer / unit;
  // The exact rest is the integer rest and a fraction below 1: half a unit is whole, or
  // one half where the unit is 1.
  const bool up = unit > 1 ? integer % unit >= unit / 2 : fraction >= half;
  int count = keep;
  if (up && ++kept == kPowersOf10[keep]) {  // 9.95 to 10.0: a digit more, one place higher
    ++count;
    ++d.Exponent;
  }
  d.Count = count;
  for (int i = count - 1; i >= 0; --i, kept /= 10) d.Digits[i] = char('0' + kept % 10);
  return true;
}

// |value|, nonzero and finite, rounded half away from zero at the cut from its exact
// decimal expansion: to_chars writes all of it when asked for as many digits as the
// longest has, and the first digit cut off alone decides.
void ExactDigits(double value, TCut cut, TDecimalDigits& d) {
  char buffer[TDecimalDigits::kMaxDigits + 16];
  char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                  TDecimalDigits::kMaxDigits - 1)
                        .ptr;
  char* const e = std::find(buffer, end, 'e');
  d.Digits[0] = buffer[0];
  d.Count = int(std::copy(buffer + 2, e, d.Digits + 1) - d.Digits);  // skip the point
  int exponent = 0;
  for (const char* p = e + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');  // after "e+" or "e-"
  d.Exponent = (e[1] == '-' ? -exponent : exponent) + 1;
  const int keep = cut.Keep(d.Exponent);
  if (keep >= d.Count) return;
  const bool up = keep >= 0 && d.Digits[keep] >= '5';
  d.Count = std::max(keep, 0);
  if (!up) return;
  while (d.Count > 0 && d.Digits[d.Count - 1] == '9') --d.Count;
  if (d.Count == 0) {
    d.Digits[d.Count++] = '1';
    ++d.Exponent;
  } else {
    ++d.Digits[d.Count - 1];
  }
}

void StripTrailingZeros(TDecimalDigits& d) {
  while (d.Count > 0 && d.Digits[d.Count - 1] == '0') --d.Count;
  if (d.Count == 0) d.Exponent = 0;
}

// Every format's digits: the short way where it is sure, the exact one elsewhere.
TDecimalDigits RoundedDigits(double value, TCut cut) {
  TDecimalDigits d;
  d.Negative = std::signbit(value);
  if (value != 0 && !ScaledDigits(value, cut, d)) ExactDigits(value, cut, d);
  StripTrailingZeros(d);
  return d;
}

}  // namespace

TDecimalDigits DecimalDigitsSignificant(double Value, int Significant) {
  return RoundedDigits(Value, TCut{Significant, false});
}

TDecimalDigits DecimalDigitsFixed(double Value, int Decimals) { return RoundedDigits(Value, TCut{Decimals, true}); }

Char* WriteExponent(Char* Out, Char Letter, int Exponent, bool ForceSign, int MinDigits) {
  *Out++ = Letter;
  if (Exponent < 0) {
    *Out++ = u'-';
  } else if (ForceSign) {
    *Out++ = u'+';
  }
  char digits[10];
  const char* const end = std::to_chars(digits, digits + sizeof digits, std::abs(int64_t(Exponent))).ptr;
  Out = std::fill_n(Out, std::max(0, MinDigits - int(end - digits)), u'0');
  return std::copy(static_cast<const char*>(digits), end, Out);
}

void AppendExponent(String& Out, Char Letter, int Exponent, bool ForceSign, int MinDigits) {
  Char buffer[kLongestExponent];
  Out.append(buffer, WriteExponent(buffer, Letter, Exponent, ForceSign, MinDigits));
}

}  // namespace rtl
