/*
 * Times MatchStrEx on three workloads: filters over 256 short sample values, a backtracking-heavy
 * pattern, and one wildcard filter over a column of 1M codes. The column filter is also run
 * through POSIX fnmatch on UTF-8 copies of the same texts. The column is built lazily once and
 * shared by both column benchmarks. Before each column benchmark times anything, SameChoice checks
 * that both matchers select the same values. A mismatch marks the run with an error.
 */
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace {

using vkozrl::TVKOZRLUtils;

// A mix of names, numbers and dates as a filtered column would hold them.
std::vector<rtl::String> SampleValues() {
  std::vector<rtl::String> values;
  for (int i = 0; i < 256; ++i) {
    switch (i % 3) {
      case 0: values.push_back(u"Product " + rtl::IntToStr(i) + u" deluxe"); break;
      // Numbers from 0 to 999, for example i = 1 gives "37" and i = 30 gives "110".
      case 1: values.push_back(rtl::IntToStr(i * 37 % 1000)); break;
      // Month 1 to 12 and day 1 to 28, so every date is valid, for example i = 2 gives "3/3/2020".
      default: values.push_back(rtl::IntToStr(i % 12 + 1) + u"/" + rtl::IntToStr(i % 28 + 1) + u"/2020"); break;
    }
  }
  return values;
}

void RunFilter(benchmark::State& state, const rtl::String& filter, bool caseSensitive) {
  const std::vector<rtl::String> values = SampleValues();
  // The index cycles through the 256 values, so successive iterations match different texts.
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TVKOZRLUtils::MatchStrEx(filter, values[i++ % values.size()], caseSensitive));
  }
}

// Passes false for caseSensitive, so the lowercase "prod*lux*" pattern is tested against "Product
// ... deluxe".
void BM_MatchStrEx_Typical(benchmark::State& state) { RunFilter(state, u"(>=100&<500)|prod*lux*|>1/15/2020", false); }
BENCHMARK(BM_MatchStrEx_Typical);

void BM_MatchStrEx_Wildcards(benchmark::State& state) { RunFilter(state, u"*uct*|?2*|!*e", true); }
BENCHMARK(BM_MatchStrEx_Wildcards);

void BM_MatchStrEx_Pathological(benchmark::State& state) {
  // The value holds no 'b', so the pattern never matches. A matcher that retries each star's split
  // points does much work before it fails.
  const rtl::String value(4096, u'a');
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::MatchStrEx(u"a*a*a*a*a*a*a*a*b", value, true));
}
BENCHMARK(BM_MatchStrEx_Pathological);

// One wildcard filter over a column of 1M codes ("item-000042-blue"), the texts held in the
// library's strings for ours and in UTF-8 for the C library's fnmatch.
constexpr int kFilterValues = 1 << 20;
constexpr char16_t kWildcardFilter[] = u"item-*7?-*e*";

struct TColumn {
  std::vector<rtl::String> Values;
  std::vector<std::string> Utf8;
};

const TColumn& Column() {
  // A static initialized by a lambda is built once, on first call. Later calls and both column
  // benchmarks reuse it.
  static const TColumn column = [] {
    static const char16_t* const kColours[] = {u"red", u"green", u"blue", u"grey", u"black", u"white", u"teal"};
    TColumn result;
    for (int i = 0; i < kFilterValues; ++i) {
      rtl::String number = rtl::IntToStr(i);
      // Zero-pads to six digits, so 42 becomes "000042". Values from 1000000 on keep their seven
      // digits unpadded.
      number.insert(0, 6 - std::min<size_t>(6, number.size()), u'0');
      result.Values.push_back(u"item-" + number + u"-" + kColours[i % std::size(kColours)]);
      result.Utf8.push_back(rtl::StringToUtf8(result.Values.back()));
    }
    return result;
  }();
  return column;
}

bool PeerMatches(const std::string& AFilter, const std::string& AValue) {
  // With flags 0, '*' and '?' also match '/' and a leading '.', and a backslash escapes the next
  // character.
  return fnmatch(AFilter.c_str(), AValue.c_str(), 0) == 0;
}

// Ours and the peer must choose the same values.
bool SameChoice() {
  const TColumn& column = Column();
  const std::string filter = rtl::StringToUtf8(kWildcardFilter);
  for (size_t i = 0; i < column.Values.size(); ++i)
    if (TVKOZRLUtils::MatchStrEx(kWildcardFilter, column.Values[i], true) != PeerMatches(filter, column.Utf8[i]))
      return false;
  return true;
}

template <typename Value, typename Match>
void RunWildcardFilter(benchmark::State& state, const std::vector<Value>& values, Match matches) {
  // Runs before the timed loop, scanning the whole column once per benchmark invocation.
  if (!SameChoice()) state.SkipWithError("the filters choose different values");
  for (auto _ : state) {
    // Summing the matches and passing the total to DoNotOptimize keeps the matching calls from
    // being dropped.
    size_t matched = 0;
    for (const Value& value : values) matched += matches(value);
    benchmark::DoNotOptimize(matched);
  }
  // One iteration filters all 1048576 values.
  state.SetItemsProcessed(int64_t(state.iterations()) * kFilterValues);
}

void BM_WildcardFilter_Ours(benchmark::State& state) {
  const rtl::String filter = kWildcardFilter;
  RunWildcardFilter(state, Column().Values,
                    [&](const rtl::String& value) { return TVKOZRLUtils::MatchStrEx(filter, value, true); });
}
BENCHMARK(BM_WildcardFilter_Ours)->Unit(benchmark::kMillisecond);

void BM_WildcardFilter_Peer(benchmark::State& state) {
  state.SetLabel("fnmatch");
  const std::string filter = rtl::StringToUtf8(kWildcardFilter);
  RunWildcardFilter(state, Column().Utf8, [&](const std::string& value) { return PeerMatches(filter, value); });
}
BENCHMARK(BM_WildcardFilter_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
