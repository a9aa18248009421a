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

constexpr int kShortDigits = TDecimalDigits::kMaxDigits;
constexpr int kExactDigits = 767;  // the longest exact decimal expansion of a double

// Writes |value| in scientific form with Count significant digits ("d.ddd...de-308"),
// correctly rounded, into Buffer; returns the end and sets E to the 'e'.
char* Scientific(double value, int count, char* buffer, size_t size, char*& e) {
  char* const end =
      std::to_chars(buffer, buffer + size, std::fabs(value), std::chars_format::scientific, count - 1).ptr;
  e = std::find(buffer, end, 'e');
  return end;
}

// The first Count (at most 17) significant digits of |value|, correctly rounded, trailing
// zeros kept.
TDecimalDigits LeadingDigits(double value, int count) {
  TDecimalDigits result;
  result.Negative = std::signbit(value);
  if (value == 0) return result;
  char buffer[kShortDigits + 16];
  char* e = nullptr;
  char* const end = Scientific(value, count, buffer, sizeof buffer, e);
  result.Digits[0] = buffer[0];
  result.Count = 1;
  for (const char* p = buffer + 2; p < e; ++p) result.Digits[result.Count++] = *p;  // skip the point
  int exponent = 0;
  for (const char* p = e + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');  // after "e+" or "e-"
  result.Exponent = (e[1] == '-' ? -exponent : exponent) + 1;
  return result;
}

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

constexpr std::array<std::uint64_t, kShortDigits + 1> kPowersOf10 = [] {
  std::array<std::uint64_t, kShortDigits + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// |value|, nonzero and finite, rounded half away from zero to Count (at most 17)
// significant digits, trailing zeros kept. The value is scaled by a power of ten to 17 or
// 18 integer digits in 192-bit arithmetic: the power is cut below its 128 bits, so the
// product falls short of the exact one by less than a unit in its lowest 64 bits. The
// digits are then exact, and so is the rounding, unless the fraction lies just below 1 or
// (when the rounding cuts no integer digit) just below one half: the shortfall could
// reach either. False then, and the caller takes the slow way. (An exact half needs an
// exact power, which falls short of nothing.)
bool ScaledDigits(double value, int count, TDecimalDigits& d) {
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
  const int k = 16 - decimal;
  const TPowerOfTen& power = PowerOfTen(k);
  // |value| x 10^k, from 10^16 to 2 x 10^17, is top:middle:(a lowest word, unused) over
  // 2^(128 + fractionInTop).
  const TWords low = Multiply(significand, power.Low), high = Multiply(significand, power.High);
  const std::uint64_t middle = high.Low + low.High;
  const std::uint64_t top = high.High + (middle < low.High ? 1 : 0);
  const int fractionInTop = -(binary + power.Exponent) - 128;  // 5 to 10 bits
  const std::uint64_t half = std::uint64_t(1) << (fractionInTop - 1);
  const std::uint64_t fraction = top & (2 * half - 1);
  const std::uint64_t integer = top >> fractionInTop;
  const int digits = integer >= kPowersOf10[17] ? 18 : 17;
  const bool belowOne = fraction == 2 * half - 1, belowHalf = fraction == half - 1 && digits == count;
  if ((belowOne || belowHalf) && middle == ~std::uint64_t(0)) return false;
  const std::uint64_t unit = kPowersOf10[digits - count];
  std::uint64_t kept = integer / unit;
  d = TDecimalDigits{std::signbit(value)};
  d.Exponent = digits - k;
  // The exact rest is the integer rest and a fraction below 1: half a unit is whole, or
  // one half where the unit is 1.
  const bool up = unit > 1 ? integer % unit >= unit / 2 : fraction >= half;
  if (up && ++kept == kPowersOf10[count]) {
    kept = kPowersOf10[count - 1];
    ++d.Exponent;
  }
  d.Count = count;
  for (int i = count - 1; i >= 0; --i, kept /= 10) d.Digits[i] = char('0' + kept % 10);
  return true;
}

// Whether the exact value may lie half way between two numbers of Count significant
// digits, given the Exponent of its correctly rounded digits (one too high where the
// rounding carried). Only there does rounding to nearest, as to_chars rounds, differ from
// rounding half away from zero.
bool MayBeHalfWay(double value, int count, int exponent) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = int(bits >> 52) & 0x7FF;
  uint64_t significand = bits & ((uint64_t(1) << 52) - 1);
  if (biased != 0) significand |= uint64_t(1) << 52;
  // value = odd x 2^lowest
  const int lowest = std::max(biased, 1) - 1075 + std::countr_zero(significand);
  if (lowest >= 0) return exponent > count;  // an integer with more digits than kept
  // An odd multiple of 2^lowest has exactly -lowest decimals, the last of them a 5.
  const int digits = exponent - lowest;
  return digits == count + 1 || digits == count + 2;
}

// Significant digit Index (0 the first) of the exact decimal expansion of |value|.
char ExactDigitAt(double value, int index) {
  char buffer[kExactDigits + 16];
  char* e = nullptr;
  Scientific(value, kExactDigits, buffer, sizeof buffer, e);
  return index == 0 ? buffer[0] : buffer[index + 1];
}

void StripTrailingZeros(TDecimalDigits& d) {
  while (d.Count > 0 && d.Digits[d.Count - 1] == '0') --d.Count;
  if (d.Count == 0) d.Exponent = 0;
}

// Keeps the first Keep digits of D, the leading digits of Value, rounding half away from
// zero. The short digits decide unless they read "5000..." after the cut: they may have
// been rounded up to that, so the exact expansion decides then.
void RoundTo(TDecimalDigits& d, int keep, double value) {
  if (keep < 0) {
    d.Count = 0;
  } else if (keep < d.Count) {
    bool up = d.Digits[keep] >= '5';
    if (d.Digits[keep] == '5' &&
        std::all_of(d.Digits + keep + 1, d.Digits + d.Count, [](char c) { return c == '0'; })) {
      up = ExactDigitAt(value, keep) >= '5';
    }
    d.Count = keep;
    if (up) {
      while (d.Count > 0 && d.Digits[d.Count - 1] == '9') --d.Count;
      if (d.Count == 0) {
        d.Digits[d.Count++] = '1';
        ++d.Exponent;
      } else {
        ++d.Digits[d.Count - 1];
      }
    }
  }
  StripTrailingZeros(d);
}

}  // namespace

TDecimalDigits DecimalDigitsSignificant(double Value, int Significant) {
  if (Value != 0) {
    TDecimalDigits d;
    if (ScaledDigits(Value, std::min(Significant, kShortDigits), d)) {
      StripTrailingZeros(d);
      return d;
    }
  }
  if (Significant <= kShortDigits) {
    TDecimalDigits d = LeadingDigits(Value, Significant);
    if (d.IsZero() || !MayBeHalfWay(Value, Significant, d.Exponent)) {
      StripTrailingZeros(d);
      return d;
    }
  }
  TDecimalDigits d = LeadingDigits(Value, kShortDigits);
  RoundTo(d, Significant, Value);
  return d;
}

TDecimalDigits DecimalDigitsFixed(double Value, int Decimals) {
  TDecimalDigits d = LeadingDigits(Value, kShortDigits);
  if (!d.IsZero()) RoundTo(d, d.Exponent + Decimals, Value);
  return d;
}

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
