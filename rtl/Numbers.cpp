/*
 * Turns doubles into whole numbers that saturate instead of overflowing, clamps Int64 to Integer,
 * and compares floating values within a tolerance. Round and Trunc share ClampWhole; CompareValue
 * reports equality whenever SameValue does, and otherwise the plain order.
 */
#include "rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rtl {
namespace {

// Doubles at or beyond 2^63 do not fit; the largest double below it does.
constexpr double kInt64Bound = 9223372036854775808.0;

// NaN gives 0; anything outside the Int64 range gives the nearest bound.
Int64 ClampWhole(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kInt64Bound) return std::numeric_limits<Int64>::max();
  if (whole < -kInt64Bound) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(whole);
}

template <typename T>
bool SameWithin(T a, T b, T epsilon, double resolution) {
  if (epsilon == 0) {
    // A zero epsilon becomes the smaller magnitude times the resolution, and at least the
    // resolution: for 1000 and 1001 it is 1000 × resolution.
    epsilon = static_cast<T>(std::max(
        std::min(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b))) * resolution, resolution));
  }
  return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

template <typename T>
int CompareFloat(T a, T b, T epsilon) {
  if (SameValue(a, b, epsilon)) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2.
Int64 Round(double value) { return ClampWhole(std::nearbyint(value)); }

Int64 Trunc(double value) { return ClampWhole(std::trunc(value)); }

Integer ClampToInteger(Int64 value) {
  return static_cast<Integer>(
      std::clamp<Int64>(value, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

bool SameValue(Single a, Single b, Single epsilon) { return SameWithin(a, b, epsilon, kSingleResolution); }

bool SameValue(double a, double b, double epsilon) { return SameWithin(a, b, epsilon, kDoubleResolution); }

int CompareValue(Single a, Single b, Single epsilon) { return CompareFloat(a, b, epsilon); }
int CompareValue(double a, double b, double epsilon) { return CompareFloat(a, b, epsilon); }
int CompareValue(Int64 a, Int64 b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace rtl
