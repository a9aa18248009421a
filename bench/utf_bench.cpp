// UTF-16 <-> UTF-8 over 100 MB of mixed text: ours against ICU's converters with U+FFFD
// substitution, both returning a new string of the library's types.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <string>

#include "rtl/Utf8.h"

namespace {

constexpr size_t kTextBytes = size_t(100) << 20;
constexpr UChar32 kReplacement = 0xFFFD;

const std::string& MixedUtf8() {
  static const std::string text = [] {
    const std::string piece = "Grüße, 日本語 and plain ASCII text; Ελληνικά \U0001F600 ";
    std::string all;
    all.reserve(kTextBytes + piece.size());
    while (all.size() < kTextBytes) all += piece;
    return all;
  }();
  return text;
}

// The worst case of each direction: three bytes per UTF-16 unit, one unit per byte.
std::string IcuToUtf8(const rtl::String& text) {
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), int32_t(out.size()), &length, text.data(), int32_t(text.size()), kReplacement, nullptr,
                     &status);
  out.resize(U_SUCCESS(status) ? size_t(length) : 0);
  return out;
}

rtl::String IcuToUtf16(const std::string& text) {
  rtl::String out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), int32_t(out.size()), &length, text.data(), int32_t(text.size()), kReplacement,
                       nullptr, &status);
  out.resize(U_SUCCESS(status) ? size_t(length) : 0);
  return out;
}

const rtl::String& MixedUtf16() {
  static const rtl::String text = IcuToUtf16(MixedUtf8());
  return text;
}

// Checks once that Convert gives Expected, then times it.
template <typename Text, typename Expected, typename Convert>
void RunConversion(benchmark::State& state, const Text& text, const Expected& expected, Convert convert) {
  if (convert(text) != expected) state.SkipWithError("the conversion differs from the text");
  for (auto _ : state) benchmark::DoNotOptimize(convert(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(text[0])));
}

void BM_Utf16ToUtf8_Ours(benchmark::State& state) {
  RunConversion(state, MixedUtf16(), MixedUtf8(), [](const rtl::String& text) { return rtl::StringToUtf8(text); });
}
BENCHMARK(BM_Utf16ToUtf8_Ours)->Unit(benchmark::kMillisecond);

void BM_Utf16ToUtf8_Peer(benchmark::State& state) {
  state.SetLabel("ICU");
  RunConversion(state, MixedUtf16(), MixedUtf8(), IcuToUtf8);
}
BENCHMARK(BM_Utf16ToUtf8_Peer)->Unit(benchmark::kMillisecond);

void BM_Utf8ToUtf16_Ours(benchmark::State& state) {
  RunConversion(state, MixedUtf8(), MixedUtf16(), [](const std::string& text) { return rtl::Utf8ToString(text); });
}
BENCHMARK(BM_Utf8ToUtf16_Ours)->Unit(benchmark::kMillisecond);

void BM_Utf8ToUtf16_Peer(benchmark::State& state) {
  state.SetLabel("ICU");
  RunConversion(state, MixedUtf8(), MixedUtf16(), IcuToUtf16);
}
BENCHMARK(BM_Utf8ToUtf16_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
