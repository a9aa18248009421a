#pragma once
// Rounding, truncation and tolerant comparison as the platform defines them.
// Float-to-integer conversions never have undefined behaviour: NaN gives 0 and
// out-of-range values clamp to the target's limits.
#include <cstdint>

#include "rtl/BaseTypes.h"

namespace rtl {

// Nearest whole number; halves go to the even neighbour.
Int64 Round(double value);
// Cut toward zero.
Int64 Trunc(double value);
// Saturating narrowing, for storing a Round/Trunc result in a 32-bit field.
Integer ClampToInteger(Int64 value);

// Default tolerances of SameValue when the epsilon is 0.
inline constexpr double kSingleResolution = 1e-7 * 1000;   // 1e-4
inline constexpr double kDoubleResolution = 1e-15 * 1000;  // 1e-12

// True when A and B differ by at most Epsilon. Epsilon 0 takes the platform's default:
// the larger of the resolution and resolution x the smaller magnitude.
bool SameValue(Single a, Single b, Single epsilon = 0);
bool SameValue(double a, double b, double epsilon = 0);

// -1, 0 or 1; floats compare through SameValue.
int CompareValue(Single a, Single b, Single epsilon = 0);
int CompareValue(double a, double b, double epsilon = 0);
int CompareValue(Int64 a, Int64 b);

}  // namespace rtl
