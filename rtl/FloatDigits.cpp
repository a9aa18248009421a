#include "rtl/FloatDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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
