/*
 * Times Base64 encoding and decoding of 1 MiB of sample bytes, and URL encoding and decoding of
 * 64K units of query text. For Base64, the second argument turns on the flag passed to Encode64
 * and Decode64ToBytes. Each decode benchmark builds its encoded input once, before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "SampleNumbers.h"
#include "foundation/FMX.VKOZRLUtils.h"

namespace {

using vkozrl::TVKOZRLUtils;

// A URL query with plain words, reserved characters and non-ASCII text.
rtl::String QueryText(size_t units) {
  const rtl::String piece = u"name=J\u00fcrgen M\u00fcller&city=\u6771\u4eac&q=a+b/c?d ";
  rtl::String text;
  while (text.size() < units) text += piece;
  // Cuts the last repeated piece short, so the text has exactly the asked number of units.
  text.resize(units);
  return text;
}

constexpr int kOneMiB = 1 << 20;
constexpr int k64KiB = 1 << 16;

void BM_Base64Encode(benchmark::State& state) {
  const rtl::TBytes bytes = bench::SampleBytes(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::Encode64(bytes, state.range(1) != 0));
  // Counts the raw sample bytes rather than the encoded text, so encode and decode rates are
  // measured against the same size.
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Args({kOneMiB, 0})->Args({kOneMiB, 1});

void BM_Base64Decode(benchmark::State& state) {
  const bool url = state.range(1) != 0;
  const rtl::String text = TVKOZRLUtils::Encode64(bench::SampleBytes(size_t(state.range(0))), url);
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::Decode64ToBytes(text, url));
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64Decode)->Args({kOneMiB, 0})->Args({kOneMiB, 1});

void BM_URLEncode(benchmark::State& state) {
  const rtl::String text = QueryText(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::URLEncode(text));
  // Each UTF-16 unit is two bytes, so 65536 units count as 131072 bytes per iteration.
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_URLEncode)->Arg(k64KiB);

void BM_URLDecode(benchmark::State& state) {
  const rtl::String encoded = TVKOZRLUtils::URLEncode(QueryText(size_t(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::URLDecode(encoded, false));
  // Counts the size of the encoded input, which is longer than the query text.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(encoded.size()) * 2);
}
BENCHMARK(BM_URLDecode)->Arg(k64KiB);

}  // namespace
