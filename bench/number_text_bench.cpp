#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "SampleNumbers.h"
#include "rtl/FloatText.h"
#include "rtl/Format.h"
#include "rtl/Utf8.h"

namespace {

void BM_FormatFloat(benchmark::State& state) {
  const std::vector<double> values = bench::SampleDoubles(1024);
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

// FloatToStr of 10M doubles against std::to_chars with 15 significant digits, both giving
// the library's strings.
constexpr size_t kFloatToStrValues = 10'000'000;
constexpr size_t kFloatToStrChecked = 100'000;

rtl::String ToChars(double value) {
  char buffer[32];
  char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  return rtl::String(buffer, end);
}

double ValueOf(const rtl::String& text) {
  const std::string ascii = rtl::StringToUtf8(text);
  double value = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return value;
}

// The two write exponents differently ("1E-5", "1e-05"), and exact halves round away from
// zero in ours but to even in to_chars, so the texts are compared by value, to the last digit.
bool SameValue(const rtl::String& ours, const rtl::String& peer) {
  const double a = ValueOf(ours), b = ValueOf(peer);
  return std::fabs(a - b) <= std::fabs(b) * 2e-14;
}

const std::vector<double>& FloatToStrValues() {
  static const std::vector<double> values = bench::SampleDoubles(kFloatToStrValues);
  return values;
}

template <typename Convert>
void RunFloatToStr(benchmark::State& state, Convert convert) {
  const std::vector<double>& values = FloatToStrValues();
  for (size_t i = 0; i < kFloatToStrChecked; ++i) {
    if (!SameValue(convert(values[i]), ToChars(values[i]))) state.SkipWithError("the texts differ in value");
  }
  for (auto _ : state) {
    for (const double v : values) benchmark::DoNotOptimize(convert(v));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}

void BM_FloatToStr_Ours(benchmark::State& state) {
  RunFloatToStr(state, [](double value) { return rtl::FloatToStr(value); });
}
BENCHMARK(BM_FloatToStr_Ours)->Unit(benchmark::kMillisecond);

void BM_FloatToStr_Peer(benchmark::State& state) {
  state.SetLabel("std::to_chars");
  RunFloatToStr(state, ToChars);
}
BENCHMARK(BM_FloatToStr_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
