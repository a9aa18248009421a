/*
 * Times rtl's UTF-8 to string conversion and back on about 64 KiB of mixed-script text, reporting
 * throughput by the size of the input each way.
 */
#include <benchmark/benchmark.h>

#include "platform/rtl/Utf8.h"

namespace {

// Whole pieces are appended, so no character is split, and the text can overrun bytes by less than
// one piece.
std::string MixedText(size_t bytes) {
  const std::string piece = "Grüße, 日本語 and plain ASCII text; ";
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

void BM_Utf8ToString(benchmark::State& state) {
  const std::string text = MixedText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(rtl::Utf8ToString(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToString)->Arg(1 << 16);

void BM_StringToUtf8(benchmark::State& state) {
  const rtl::String text = rtl::Utf8ToString(MixedText(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(rtl::StringToUtf8(text));
  // Counts two bytes per unit of the converted string.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_StringToUtf8)->Arg(1 << 16);

}  // namespace
