#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"

namespace {

std::vector<double> SampleValues() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-12, 12);
  std::vector<double> values(1024);
  for (double& v : values) v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
  return values;
}

void BM_FloatToStr(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rtl::FloatToStr(values[i++ % values.size()]));
}
BENCHMARK(BM_FloatToStr);

void BM_FormatFloat(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::FormatFloat(u"#,##0.00", values[i++ % values.size()]));
  }
}
BENCHMARK(BM_FormatFloat);

void BM_Format(benchmark::State& state) {
  const rtl::String name = u"width";
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::Format(u"%s=%d (%.2f%%) %x", {name, n, n * 0.5, n}));
    ++n;
  }
}
BENCHMARK(BM_Format);

}  // namespace
