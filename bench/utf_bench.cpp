// UTF-16 -> UTF-8 -> UTF-16 of 64 MB of mixed text, mostly ASCII: ours against ICU's
// converters. Each side writes into newly allocated memory and keeps both texts it made,
// which are checked against each other and the input.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "rtl/Utf8.h"

namespace {

constexpr size_t kTextUnits = size_t(32) << 20;  // 64 MB of UTF-16

// Words drawn at random, about nine of ten ASCII: the rest Latin, Cyrillic, Greek, CJK,
// Arabic and emoji.
const rtl::String& MixedText() {
  static const rtl::String text = [] {
    static constexpr std::array<std::u16string_view, 20> kAscii{
        u"the ",   u"of ",     u"and ", u"JSON ",        u"window ", u"a ",         u"value, ",
        u"text ",  u"(12.5) ", u"is ",  u"drawing; ",    u"to ",     u"file.\n",    u"in ",
        u"width ", u"button ", u"for ", u"<b>bold</b> ", u"that ",   u"2024-05-01 "};
    static constexpr std::array<std::u16string_view, 6> kOther{u"Grüße ",      u"Привет ", u"Ελληνικά ",
                                                               u"日本語の文 ", u"مرحبا ",  u"\U0001F600\U0001F680 "};
    rtl::String all;
    all.reserve(kTextUnits + 32);
    std::uint64_t state = 42;
    while (all.size() < kTextUnits) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      const unsigned pick = unsigned(state >> 33);
      all += pick % 10 < 9 ? kAscii[pick / 10 % kAscii.size()] : kOther[pick / 10 % kOther.size()];
    }
    // The cut may split a word, never a surrogate pair.
    all.resize(kTextUnits);
    if (all.back() >= 0xD800 && all.back() <= 0xDBFF) all.back() = u'.';
    return all;
  }();
  return text;
}

struct TOurRoundTrip {
  std::string Utf8;
  rtl::String Utf16;
};

TOurRoundTrip OurRoundTrip(const rtl::String& text) {
  TOurRoundTrip trip{rtl::StringToUtf8(text), {}};
  trip.Utf16 = rtl::Utf8ToString(trip.Utf8);
  return trip;
}

// ICU writes into the most each direction can need: three bytes per UTF-16 unit, one unit
// per byte.
struct TIcuRoundTrip {
  std::unique_ptr<char[]> Utf8;
  int32_t Utf8Length = -1;
  std::unique_ptr<UChar[]> Utf16;
  int32_t Utf16Length = -1;
};

TIcuRoundTrip IcuRoundTrip(const rtl::String& text) {
  TIcuRoundTrip trip;
  const int32_t capacity8 = int32_t(text.size() * 3);
  trip.Utf8 = std::make_unique_for_overwrite<char[]>(size_t(capacity8));
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(trip.Utf8.get(), capacity8, &trip.Utf8Length, text.data(), int32_t(text.size()), &status);
  if (U_FAILURE(status)) return {};
  trip.Utf16 = std::make_unique_for_overwrite<UChar[]>(size_t(trip.Utf8Length));
  u_strFromUTF8(trip.Utf16.get(), trip.Utf8Length, &trip.Utf16Length, trip.Utf8.get(), trip.Utf8Length, &status);
  if (U_FAILURE(status)) return {};
  return trip;
}

// Both sides give the same UTF-8 and the input back.
bool SameRoundTrips(const TOurRoundTrip& ours, const TIcuRoundTrip& peer, const rtl::String& text) {
  return ours.Utf16 == text && peer.Utf16Length == int32_t(text.size()) &&
         std::memcmp(peer.Utf16.get(), text.data(), text.size() * sizeof(UChar)) == 0 &&
         std::string_view(peer.Utf8.get(), size_t(peer.Utf8Length)) == ours.Utf8 && ours.Utf8.size() > text.size();
}

template <class Trip, class Convert>
Trip RunRoundTrip(benchmark::State& state, Convert convert) {
  const rtl::String& text = MixedText();
  Trip trip;
  for (auto _ : state) {
    Trip made = convert(text);
    benchmark::DoNotOptimize(made);
    // The texts of the run before are freed untimed.
    state.PauseTiming();
    trip = std::move(made);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(rtl::Char)));
  return trip;
}

void BM_Utf16Utf8RoundTrip_Ours(benchmark::State& state) {
  const TOurRoundTrip ours = RunRoundTrip<TOurRoundTrip>(state, OurRoundTrip);
  if (!SameRoundTrips(ours, IcuRoundTrip(MixedText()), MixedText()))
    state.SkipWithError("ours and ICU convert the text differently");
}
BENCHMARK(BM_Utf16Utf8RoundTrip_Ours)->Unit(benchmark::kMillisecond);

void BM_Utf16Utf8RoundTrip_Peer(benchmark::State& state) {
  state.SetLabel("ICU");
  const TIcuRoundTrip peer = RunRoundTrip<TIcuRoundTrip>(state, IcuRoundTrip);
  if (!SameRoundTrips(OurRoundTrip(MixedText()), peer, MixedText()))
    state.SkipWithError("ours and ICU convert the text differently");
}
BENCHMARK(BM_Utf16Utf8RoundTrip_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
