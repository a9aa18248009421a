#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "SampleNumbers.h"
#include "rtl/FloatText.h"
#include "rtl/Format.h"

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

// FloatToStr of 2M doubles against std::to_chars with 15 significant digits, both giving
// the library's strings and keeping them all.
constexpr size_t kFloatToStrValues = 2'000'000;

rtl::String ToChars(double value) {
  char buffer[32];
  char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  return rtl::String(buffer, end);
}

// The text of to_chars written as ours writes exponents: "1e-05" as "1E-5", "1e+20" as
// "1E20".
rtl::String WithOurExponent(rtl::String text) {
  const size_t e = text.find(u'e');
  if (e == rtl::String::npos) return text;
  text[e] = u'E';
  size_t digits = e + 1;
  if (text[digits] == u'+') text.erase(digits, 1);
  if (text[digits] == u'-') ++digits;
  while (digits + 1 < text.size() && text[digits] == u'0') text.erase(digits, 1);
  return text;
}

// Whether the exact value lies half way between two numbers of 15 significant digits:
// ours rounds it away from zero, to_chars to even.
bool IsExactHalf(double value) {
  char buffer[800];  // every digit of any double
  char* const end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770).ptr;
  const std::string_view digits(buffer, size_t(std::find(buffer, end, 'e') - buffer));  // "d.ddd..."
  return digits[16] == '5' && digits.find_first_not_of('0', 17) == std::string_view::npos;
}

// Ours is the text of to_chars with exponents written our way, or for an exact half the
// text to_chars writes for the next double away from zero.
bool SameText(double value, const rtl::String& ours, const rtl::String& peer) {
  if (ours == WithOurExponent(peer)) return true;
  return IsExactHalf(value) && ours == WithOurExponent(ToChars(std::nextafter(value, value * 2)));
}

const std::vector<double>& FloatToStrValues() {
  static const std::vector<double> values = bench::SampleDoubles(kFloatToStrValues);
  return values;
}

template <typename Convert>
std::vector<rtl::String> RunFloatToStr(benchmark::State& state, Convert convert) {
  const std::vector<double>& values = FloatToStrValues();
  std::vector<rtl::String> texts(values.size());
  for (auto _ : state) {
    for (size_t i = 0; i < values.size(); ++i) texts[i] = convert(values[i]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
  return texts;
}

bool SameTexts(const std::vector<rtl::String>& ours, const std::vector<rtl::String>& peer) {
  const std::vector<double>& values = FloatToStrValues();
  if (ours.size() != values.size() || peer.size() != values.size()) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!SameText(values[i], ours[i], peer[i])) return false;
  }
  return true;
}

std::vector<rtl::String> AllTexts(rtl::String (*convert)(double)) {
  std::vector<rtl::String> texts;
  texts.reserve(FloatToStrValues().size());
  for (const double v : FloatToStrValues()) texts.push_back(convert(v));
  return texts;
}

rtl::String OurFloatToStr(double value) { return rtl::FloatToStr(value); }

void BM_FloatToStr_Ours(benchmark::State& state) {
  if (!SameTexts(RunFloatToStr(state, OurFloatToStr), AllTexts(ToChars)))
    state.SkipWithError("the texts differ from to_chars");
}
BENCHMARK(BM_FloatToStr_Ours)->Unit(benchmark::kMillisecond);

void BM_FloatToStr_Peer(benchmark::State& state) {
  state.SetLabel("std::to_chars");
  if (!SameTexts(AllTexts(OurFloatToStr), RunFloatToStr(state, ToChars)))
    state.SkipWithError("the texts differ from to_chars");
}
BENCHMARK(BM_FloatToStr_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
