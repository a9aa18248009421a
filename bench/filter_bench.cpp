#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/rtl/StringFunctions.h"

namespace {

using vkozrl::TVKOZRLUtils;

// A mix of names, numbers and dates as a filtered column would hold them.
std::vector<rtl::String> SampleValues() {
  std::vector<rtl::String> values;
  for (int i = 0; i < 256; ++i) {
    switch (i % 3) {
      case 0: values.push_back(u"Product " + rtl::IntToStr(i) + u" deluxe"); break;
      case 1: values.push_back(rtl::IntToStr(i * 37 % 1000)); break;
      default: values.push_back(rtl::IntToStr(i % 12 + 1) + u"/" + rtl::IntToStr(i % 28 + 1) + u"/2020"); break;
    }
  }
  return values;
}

void RunFilter(benchmark::State& state, const rtl::String& filter, bool caseSensitive) {
  const std::vector<rtl::String> values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TVKOZRLUtils::MatchStrEx(filter, values[i++ % values.size()], caseSensitive));
  }
}

void BM_MatchStrEx_Typical(benchmark::State& state) { RunFilter(state, u"(>=100&<500)|prod*lux*|>1/15/2020", false); }
BENCHMARK(BM_MatchStrEx_Typical);

void BM_MatchStrEx_Wildcards(benchmark::State& state) { RunFilter(state, u"*uct*|?2*|!*e", true); }
BENCHMARK(BM_MatchStrEx_Wildcards);

void BM_MatchStrEx_Pathological(benchmark::State& state) {
  const rtl::String value(4096, u'a');
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::MatchStrEx(u"a*a*a*a*a*a*a*a*b", value, true));
}
BENCHMARK(BM_MatchStrEx_Pathological);

}  // namespace
