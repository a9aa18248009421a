#pragma once
// Numbers the benchmarks share: the same seeded values in every run.
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace bench {

// Doubles of either sign with magnitudes spread over 1e-12 to 1e12.
inline std::vector<double> SampleDoubles(std::size_t ACount) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-12, 12);
  std::vector<double> values(ACount);
  for (double& v : values) v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
  return values;
}

}  // namespace bench
