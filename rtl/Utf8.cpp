#include "rtl/Utf8.h"

#include <cstdint>
#include <cstring>

namespace rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kIllFormed = 0xFFFFFFFF;  // a maximal subpart, which becomes one U+FFFD

constexpr std::uint64_t kByteTops = 0x8080808080808080;       // bit 7 of each byte
constexpr std::uint64_t kNonAsciiUnits = 0xFF80FF80FF80FF80;  // bits 7..15 of each 16-bit unit

std::uint64_t Load64(const void* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// Eight bytes or four UTF-16 units that are all ASCII.
bool IsAscii8(const unsigned char* from) { return (Load64(from) & kByteTops) == 0; }
bool IsAscii4(const Char* from) { return (Load64(from) & kNonAsciiUnits) == 0; }

// How many bytes of Tops, a word with no bits but byte tops, have theirs set.
size_t CountTops(std::uint64_t tops) { return size_t(((tops >> 7) * 0x0101010101010101) >> 56); }

// The UTF-16 length of valid UTF-8, eight bytes at a time: a unit for every byte but
// continuation bytes, and a second one for each four-byte sequence. Ill-formed input may
// need more, but never more than a unit per byte.
size_t Utf16LengthIfValid(const unsigned char* data, size_t size) {
  size_t units = size;
  size_t i = 0;
  for (; size - i >= 8; i += 8) {
    const std::uint64_t word = Load64(data + i);
    const std::uint64_t continuation = word & ~(word << 1) & kByteTops;                             // 10xxxxxx
    const std::uint64_t fourByteLead = word & (word << 1) & (word << 2) & (word << 3) & kByteTops;  // 1111xxxx
    units = units + CountTops(fourByteLead) - CountTops(continuation);
  }
  for (; i < size; ++i) units = units + (data[i] >= 0xF0) - ((data[i] & 0xC0) == 0x80);
  return units;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Skips the maximal subpart of an ill-formed sequence at data[i]: its lead and the bytes
// that could still continue it, so decoding resumes at the first byte that cannot.
void SkipMaximalSubpart(const unsigned char* data, size_t size, size_t& i) {
  const unsigned char lead = data[i++];
  int extra;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return;
  }
  for (int k = 0; k < extra && i < size; ++k, ++i) {
    const unsigned char c = data[i];
    if (k == 0 ? (c < lo || c > hi) : !IsContinuation(c)) return;
  }
}

// The code point of a well-formed sequence of Length bytes at From, or kIllFormed.
template <int Length>
char32_t WellFormed(const unsigned char* from) {
  char32_t cp = from[0] & (0x7F >> Length);
  for (int k = 1; k < Length; ++k) {
    if (!IsContinuation(from[k])) return kIllFormed;
    cp = (cp << 6) | (from[k] & 0x3F);
  }
  // The smallest code point of each length rules out overlong forms.
  if constexpr (Length == 2) return cp >= 0x80 ? cp : kIllFormed;
  if constexpr (Length == 3) return cp >= 0x800 && !IsSurrogate(cp) ? cp : kIllFormed;
  return cp >= 0x10000 && cp <= 0x10FFFF ? cp : kIllFormed;
}

// Takes the well-formed sequence of Length bytes at data[i] if there is one.
template <int Length>
bool Take(const unsigned char* data, size_t size, size_t& i, char32_t& cp) {
  if (size - i < Length) return false;
  cp = WellFormed<Length>(data + i);
  if (cp == kIllFormed) return false;
  i += Length;
  return true;
}

// Decodes the sequence at data[i], which does not start with an ASCII byte, and advances
// i past it; an ill-formed sequence gives kIllFormed and is skipped by its maximal subpart.
char32_t DecodeNonAscii(const unsigned char* data, size_t size, size_t& i) {
  const unsigned char lead = data[i];
  char32_t cp;
  if (lead >= 0xC0 && lead < 0xE0 && Take<2>(data, size, i, cp)) return cp;
  if (lead >= 0xE0 && lead < 0xF0 && Take<3>(data, size, i, cp)) return cp;
  if (lead >= 0xF0 && lead < 0xF8 && Take<4>(data, size, i, cp)) return cp;
  SkipMaximalSubpart(data, size, i);
  return kIllFormed;
}

// Sizes the output once for valid input and writes it in place, ASCII eight bytes at a time.
String Decode(const unsigned char* data, size_t size) {
  String out(Utf16LengthIfValid(data, size), Char(0));
  Char* to = out.data();
  size_t at = 0;
  size_t i = 0;
  while (i < size) {
    if (size - i >= 8 && IsAscii8(data + i)) {
      for (int k = 0; k < 8; ++k) to[at + k] = data[i + k];
      at += 8;
      i += 8;
      continue;
    }
    if (data[i] < 0x80) {
      to[at++] = data[i++];
      continue;
    }
    const size_t start = i;
    const char32_t cp = DecodeNonAscii(data, size, i);
    if (cp < 0x10000) {
      to[at++] = Char(cp);
    } else if (cp != kIllFormed) {
      to[at++] = Char(0xD800 + ((cp - 0x10000) >> 10));
      to[at++] = Char(0xDC00 + (cp & 0x3FF));
    } else {
      // The length was exact for what came before; the rest needs at most a unit per byte.
      if (out.size() - at < size - start) {
        out.resize(at + size - start);
        to = out.data();
      }
      to[at++] = Char(kReplacement);
    }
  }
  out.resize(at);
  return out;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The UTF-8 length with every surrogate taken as three bytes: exact but for surrogate
// pairs, which take four bytes for the two. Four units at a time: a unit's top bit, or its
// low fifteen bits plus 0x7F80 (0x7800), reach bit 15 from 0x80 (0x800) on.
size_t Utf8LengthBound(const String& text) {
  constexpr std::uint64_t kLow15 = 0x7FFF7FFF7FFF7FFF, kUnitTops = 0x8000800080008000;
  const size_t size = text.size();
  size_t bytes = size;
  size_t i = 0;
  for (; size - i >= 4; i += 4) {
    const std::uint64_t word = Load64(text.data() + i);
    const std::uint64_t low = word & kLow15;
    const std::uint64_t twoOrMore = (word | (low + 0x7F807F807F807F80)) & kUnitTops;
    const std::uint64_t threeOrMore = (word | (low + 0x7800780078007800)) & kUnitTops;
    bytes += size_t((((twoOrMore >> 15) + (threeOrMore >> 15)) * 0x0001000100010001) >> 48);
  }
  for (; i < size; ++i) bytes += size_t(text[i] >= 0x80) + size_t(text[i] >= 0x800);
  return bytes;
}

// Into std::string or TBytes, sized once and written in place, ASCII four units at a time.
template <typename Bytes>
Bytes Encode(const String& text) {
  using Unit = typename Bytes::value_type;
  Bytes out(Utf8LengthBound(text), Unit(0));
  Unit* const to = out.data();
  const Char* const from = text.data();
  const size_t size = text.size();
  size_t at = 0;
  size_t i = 0;
  while (i < size) {
    if (size - i >= 4 && IsAscii4(from + i)) {
      for (int k = 0; k < 4; ++k) to[at + k] = Unit(from[i + k]);
      at += 4;
      i += 4;
      continue;
    }
    char32_t c = from[i++];
    if (c < 0x80) {
      to[at++] = Unit(c);
      continue;
    }
    if (c < 0x800) {
      to[at++] = Unit(0xC0 | (c >> 6));
      to[at++] = Unit(0x80 | (c & 0x3F));
      continue;
    }
    if (IsHighSurrogate(c) && i < size && IsLowSurrogate(from[i])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (from[i++] - 0xDC00);
      to[at++] = Unit(0xF0 | (c >> 18));
      to[at++] = Unit(0x80 | ((c >> 12) & 0x3F));
      to[at++] = Unit(0x80 | ((c >> 6) & 0x3F));
      to[at++] = Unit(0x80 | (c & 0x3F));
      continue;
    }
    if (IsSurrogate(c)) c = kReplacement;
    to[at++] = Unit(0xE0 | (c >> 12));
    to[at++] = Unit(0x80 | ((c >> 6) & 0x3F));
    to[at++] = Unit(0x80 | (c & 0x3F));
  }
  out.resize(at);
  return out;
}

}  // namespace

String Utf8ToString(std::string_view utf8) {
  return Decode(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

String Utf8ToString(const TBytes& utf8) { return Decode(utf8.data(), utf8.size()); }

std::string StringToUtf8(const String& text) { return Encode<std::string>(text); }

TBytes StringToUtf8Bytes(const String& text) { return Encode<TBytes>(text); }

}  // namespace rtl
