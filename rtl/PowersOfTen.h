#pragma once
// Internal to rtl/: powers of ten as 128-bit binary floating-point numbers, cut rather than
// rounded, for scaling a double by a power of ten with an error bounded in advance.
#include <cstdint>

namespace rtl {

// 10^K = (High:Low + d) x 2^Exponent for some 0 <= d < 1, the top bit of High set (d is 0
// where 10^K fits the 128 bits).
struct TPowerOfTen {
  std::uint64_t High;
  std::uint64_t Low;
  int Exponent;
};

// The powers that scale any double to 18 or 19 integer digits.
inline constexpr int kLowestPowerOfTen = -290;
inline constexpr int kHighestPowerOfTen = 341;

// AK from kLowestPowerOfTen to kHighestPowerOfTen.
const TPowerOfTen& PowerOfTen(int AK);

}  // namespace rtl
