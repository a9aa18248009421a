#pragma once
// Internal to rtl/: text a register at a time. A step widens or narrows a whole block and
// tells how many of its characters come before the first one that needs a closer look,
// which the caller then takes on its own. Blocks are SSE2 registers where the target has
// them (every x86-64), 64-bit words elsewhere.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rtl/BaseTypes.h"

namespace rtl {

// Units of text one step takes, and the shorter step for what is left of a text.
#if defined(__SSE2__)
inline constexpr std::size_t kTextBlock = 16;
#else
inline constexpr std::size_t kTextBlock = 8;
#endif
inline constexpr std::size_t kShortTextBlock = 8;

namespace text_blocks {

#if defined(__SSE2__)

inline __m128i Load(const void* AFrom) { return _mm_loadu_si128(static_cast<const __m128i*>(AFrom)); }
inline void Store(void* ATo, __m128i AValue) { _mm_storeu_si128(static_cast<__m128i*>(ATo), AValue); }

// How many units come before the first whose bit is set in AMask, a bit per unit.
inline std::size_t Before(int AMask) { return static_cast<std::size_t>(std::countr_zero(unsigned(AMask) | 0x10000u)); }

// Widens the sixteen bytes (AShort: eight) to units and tells how many come before the
// first that AStops flags (a byte of all ones per flagged byte).
template <class TStops>
std::size_t Widen(const char* AFrom, Char* ATo, TStops AStops, bool AShort = false) {
  if (AShort) {
    const __m128i bytes = _mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(AFrom)));
    Store(ATo, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    return Before(_mm_movemask_epi8(AStops(bytes)) | 0xFF00);
  }
  const __m128i bytes = Load(AFrom);
  Store(ATo, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
  Store(ATo + 8, _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
  return Before(_mm_movemask_epi8(AStops(bytes)));
}

#else

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kByteTops = kOnes * 0x80;
inline constexpr bool kLittleEndian = std::endian::native == std::endian::little;

inline std::uint64_t Load64(const void* AFrom) {
  std::uint64_t word;
  std::memcpy(&word, AFrom, sizeof word);
  return word;
}

// How many of the bytes in memory order come before the first whose top bit is set in
// AFlags, which has no other bits. The byte tests may flag bytes after a hit, never miss
// one, so the lowest flag is exact; the other byte order takes one byte at a time.
inline std::size_t Before(std::uint64_t AFlags) {
  if (AFlags == 0) return 8;
  return kLittleEndian ? static_cast<std::size_t>(std::countr_zero(AFlags) / 8) : 0;
}

// Widens the eight bytes to units and tells how many come before the first that AStops
// flags (the top bit of each flagged byte). A block is as short as a short one.
template <class TStops>
std::size_t Widen(const char* AFrom, Char* ATo, TStops AStops, bool = false) {
  const std::uint64_t bytes = Load64(AFrom);
  if constexpr (kLittleEndian) {
    // Each half spread to one byte per 16-bit lane.
    for (const std::uint64_t half : {bytes & 0xFFFFFFFF, bytes >> 32}) {
      std::uint64_t lanes = (half | (half << 16)) & 0x0000FFFF0000FFFF;
      lanes = (lanes | (lanes << 8)) & 0x00FF00FF00FF00FF;
      std::memcpy(ATo, &lanes, sizeof lanes);
      ATo += 4;
    }
  } else {
    for (int i = 0; i < 8; ++i) ATo[i] = static_cast<unsigned char>(AFrom[i]);
  }
  return Before(AStops(bytes) & kByteTops);
}

#endif

}  // namespace text_blocks

// Widens the kTextBlock bytes at AFrom into as many units at ATo; tells how many of them
// come before the first non-ASCII byte (kTextBlock when there is none).
inline std::size_t WidenAsciiBlock(const char* AFrom, Char* ATo) {
#if defined(__SSE2__)
  return text_blocks::Widen(AFrom, ATo, [](__m128i ABytes) { return ABytes; });
#else
  return text_blocks::Widen(AFrom, ATo, [](std::uint64_t ABytes) { return ABytes; });
#endif
}

namespace text_blocks {

// The quotes and reverse solidi of a JSON string's bytes, flagged as AStops flags.
#if defined(__SSE2__)
inline __m128i JSONQuotes(__m128i ABytes) {
  return _mm_or_si128(_mm_cmpeq_epi8(ABytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(ABytes, _mm_set1_epi8('\\')));
}
#else
inline std::uint64_t JSONQuotes(std::uint64_t ABytes) {
  const auto withZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v; };
  return withZeroByte(ABytes ^ (kOnes * '"')) | withZeroByte(ABytes ^ (kOnes * '\\'));
}
#endif

}  // namespace text_blocks

// The same for the characters of a JSON string, kTextBlock of them or (AShort)
// kShortTextBlock: they stop at a quote, a reverse solidus, a control character or a
// non-ASCII byte.
inline std::size_t WidenPlainJSONBlock(const char* AFrom, Char* ATo, bool AShort = false) {
#if defined(__SSE2__)
  return text_blocks::Widen(
      AFrom, ATo,
      [](__m128i ABytes) {
        // Signed bytes: below 0x20 are the control characters and every non-ASCII byte.
        return _mm_or_si128(_mm_cmplt_epi8(ABytes, _mm_set1_epi8(0x20)), text_blocks::JSONQuotes(ABytes));
      },
      AShort);
#else
  return text_blocks::Widen(
      AFrom, ATo,
      [](std::uint64_t ABytes) {
        using text_blocks::kOnes;
        const std::uint64_t belowSpace = (ABytes - kOnes * 0x20) & ~ABytes;
        return belowSpace | text_blocks::JSONQuotes(ABytes) | ABytes;
      },
      AShort);
#endif
}

// Copies the kTextBlock bytes of a JSON string's UTF-8 at AFrom to ATo; tells how many of
// them come before the first quote, reverse solidus or control character.
inline std::size_t CopyPlainJSONBlock(const char* AFrom, char* ATo) {
  using namespace text_blocks;
#if defined(__SSE2__)
  const __m128i bytes = Load(AFrom);
  Store(ATo, bytes);
  // Unsigned bytes: below 0x20 are the control characters.
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  return Before(_mm_movemask_epi8(_mm_or_si128(control, JSONQuotes(bytes))));
#else
  const std::uint64_t bytes = Load64(AFrom);
  std::memcpy(ATo, &bytes, sizeof bytes);
  const std::uint64_t control = (bytes - kOnes * 0x20) & ~bytes;
  return Before((control | JSONQuotes(bytes)) & kByteTops);
#endif
}

// Whether the ASize bytes at AFirst and at ASecond are the same, where a block can be read
// from either.
inline bool SameBlockBytes(const char* AFirst, const char* ASecond, std::size_t ASize) {
  using namespace text_blocks;
#if defined(__SSE2__)
  const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(AFirst), Load(ASecond))));
  if (ASize <= kTextBlock) return ((equal | (0xFFFFu << ASize)) & 0xFFFFu) == 0xFFFFu;
  return equal == 0xFFFFu && std::memcmp(AFirst + kTextBlock, ASecond + kTextBlock, ASize - kTextBlock) == 0;
#else
  if (!kLittleEndian || ASize > kTextBlock) return std::memcmp(AFirst, ASecond, ASize) == 0;
  const std::uint64_t differ = Load64(AFirst) ^ Load64(ASecond);
  return ASize == kTextBlock ? differ == 0 : (differ & ((std::uint64_t{1} << 8 * ASize) - 1)) == 0;
#endif
}

// Narrows the kTextBlock units at AFrom to as many bytes at ATo (only ASCII units keep
// their value); tells how many of them come before the first unit above 0x7F.
inline std::size_t NarrowAsciiBlock(const Char* AFrom, char* ATo) {
#if defined(__SSE2__)
  using namespace text_blocks;
  const __m128i low = Load(AFrom), high = Load(AFrom + 8);
  Store(ATo, _mm_packus_epi16(low, high));
  // Adding 0x7F80 with saturation sets bit 15 from 0x80 on; the signed narrowing keeps it.
  const __m128i lift = _mm_set1_epi16(0x7F80);
  return Before(_mm_movemask_epi8(_mm_packs_epi16(_mm_adds_epu16(low, lift), _mm_adds_epu16(high, lift))));
#else
  std::size_t ascii = 0;
  while (ascii < kTextBlock && AFrom[ascii] < 0x80) ++ascii;
  for (std::size_t i = 0; i < kTextBlock; ++i) ATo[i] = static_cast<char>(AFrom[i]);
  return ascii;
#endif
}

// Counts of UTF-8 bytes: continuation bytes (10xxxxxx) and leads of four-byte sequences
// and above (11110xxx, 11111xxx).
struct TUtf8Tally {
  std::size_t Continuations = 0;
  std::size_t FourByteLeads = 0;
};

inline TUtf8Tally TallyUtf8(const unsigned char* AData, std::size_t ASize) {
  TUtf8Tally tally;
  std::size_t i = 0;
#if defined(__SSE2__)
  using namespace text_blocks;
  while (ASize - i >= kTextBlock) {
    // Byte counters, summed before they can wrap.
    __m128i continuations = _mm_setzero_si128(), fourByteLeads = _mm_setzero_si128();
    for (int n = 0; n < 255 && ASize - i >= kTextBlock; ++n, i += kTextBlock) {
      const __m128i bytes = Load(AData + i);
      // Signed bytes: continuation bytes are -128 to -65.
      continuations = _mm_sub_epi8(continuations, _mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)));
      const __m128i top = _mm_set1_epi8(static_cast<char>(0xF0));
      fourByteLeads = _mm_sub_epi8(fourByteLeads, _mm_cmpeq_epi8(_mm_max_epu8(bytes, top), bytes));
    }
    const auto sum = [](__m128i ACounters) {
      const __m128i halves = _mm_sad_epu8(ACounters, _mm_setzero_si128());
      return static_cast<std::size_t>(_mm_cvtsi128_si32(halves) + _mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    };
    tally.Continuations += sum(continuations);
    tally.FourByteLeads += sum(fourByteLeads);
  }
#endif
  for (; i < ASize; ++i) {
    tally.Continuations += (AData[i] & 0xC0) == 0x80;
    tally.FourByteLeads += AData[i] >= 0xF0;
  }
  return tally;
}

// Counts of UTF-16 units from 0x80 on and from 0x800 on.
struct TUtf16Tally {
  std::size_t From80 = 0;
  std::size_t From800 = 0;
};

inline TUtf16Tally TallyUtf16(const Char* AData, std::size_t ASize) {
  TUtf16Tally tally;
  std::size_t i = 0;
#if defined(__SSE2__)
  using namespace text_blocks;
  constexpr std::size_t kUnits = 8;
  std::size_t below80 = 0, below800 = 0;
  while (ASize - i >= kUnits) {
    // 16-bit counters that count down, summed before they can wrap.
    __m128i down80 = _mm_setzero_si128(), down800 = _mm_setzero_si128();
    for (int n = 0; n < 4096 && ASize - i >= kUnits; ++n, i += kUnits) {
      const __m128i units = Load(AData + i);
      down80 = _mm_add_epi16(down80, _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7F)), _mm_setzero_si128()));
      down800 =
          _mm_add_epi16(down800, _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7FF)), _mm_setzero_si128()));
    }
    const auto sum = [](__m128i ACounters) {
      __m128i pairs = _mm_madd_epi16(ACounters, _mm_set1_epi16(1));
      pairs = _mm_add_epi32(pairs, _mm_srli_si128(pairs, 8));
      pairs = _mm_add_epi32(pairs, _mm_srli_si128(pairs, 4));
      return static_cast<std::size_t>(-_mm_cvtsi128_si32(pairs));
    };
    below80 += sum(down80);
    below800 += sum(down800);
  }
  tally.From80 = i - below80;
  tally.From800 = i - below800;
#endif
  for (; i < ASize; ++i) {
    tally.From80 += AData[i] >= 0x80;
    tally.From800 += AData[i] >= 0x800;
  }
  return tally;
}

}  // namespace rtl
