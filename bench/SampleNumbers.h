#pragma once
// Numbers and bytes the benchmarks share: the same seeded values in every run.
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "rtl/BaseTypes.h"

namespace bench {

// Doubles of either sign with magnitudes spread over 1e-12 to 1e12.
inline std::vector<double> SampleDoubles(std::size_t ACount) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-12, 12);
  std::vector<double> values(ACount);
  for (double& v : values) v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
  return values;
}

// Bytes of every value, as random data gives them.
inline rtl::TBytes SampleBytes(std::size_t ACount) {
  std::mt19937 random(1);
  rtl::TBytes bytes(ACount);
  for (rtl::Byte& b : bytes) b = rtl::Byte(random());
  return bytes;
}

}  // namespace bench
