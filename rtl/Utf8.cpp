#include "rtl/Utf8.h"

#include "rtl/TextBlocks.h"

namespace rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kIllFormed = 0xFFFFFFFF;  // a maximal subpart, which becomes one U+FFFD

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

// Converts AFrom[0, ASize) a chunk at a time, made on the stack and handed to AAppend:
// the result, reserved once, is never filled with zeros first, and a step may write a
// whole block past what it takes. ABlock takes a block from an ASCII character on and
// tells how many ASCII characters lead it; AStep takes any one character, and writes at
// most kGrowth units for each one it reads.
template <class TOut, size_t kGrowth, class TIn, class TBlock, class TStep, class TAppend>
void Convert(const TIn* AFrom, size_t ASize, TBlock ABlock, TStep AStep, TAppend AAppend) {
  constexpr size_t kChunk = 1024;
  // A chunk's last step may read a character of up to four units from before its end, or
  // write a whole block.
  TOut chunk[kChunk + 4 * kGrowth + kTextBlock];
  size_t i = 0;
  while (i < ASize) {
    TOut* to = chunk;
    const size_t end = ASize - i > kChunk / kGrowth ? i + kChunk / kGrowth : ASize;
    while (i < end) {
      if (AFrom[i] < 0x80 && ASize - i >= kTextBlock) {
        const size_t ascii = ABlock(AFrom + i, to);
        i += ascii;
        to += ascii;
      } else {
        do AStep(AFrom, ASize, i, to);
        while (i < end && AFrom[i] >= 0x80);
      }
    }
    AAppend(chunk, size_t(to - chunk));
  }
}

// Writes the character of the sequence at data[i] and advances i past it; an ill-formed
// sequence becomes U+FFFD and is skipped by its maximal subpart.
void DecodeStep(const unsigned char* data, size_t size, size_t& i, Char*& to) {
  const char32_t lead = data[i];
  if (lead < 0x80) {
    *to++ = Char(lead);
    ++i;
    return;
  }
  // Well-formed sequences straight away, as nearly all text has them. Continuation bytes
  // become 0 to 0x3F.
  if (size - i >= 4) {
    const char32_t second = data[i + 1] ^ 0x80u, third = data[i + 2] ^ 0x80u;
    if (lead - 0xC2 < 0x1E && second < 0x40) {
      *to++ = Char(((lead & 0x1F) << 6) | second);
      i += 2;
      return;
    }
    const char32_t cp = ((lead & 0x0F) << 12) | (second << 6) | third;
    if (lead - 0xE0 < 0x10 && (second | third) < 0x40 && cp >= 0x800 && !IsSurrogate(cp)) {
      *to++ = Char(cp);
      i += 3;
      return;
    }
    const char32_t fourth = data[i + 3] ^ 0x80u;
    const char32_t above = (((lead & 0x07) << 18) | (second << 12) | (third << 6) | fourth) - 0x10000;
    if (lead - 0xF0 < 0x05 && (second | third | fourth) < 0x40 && above < 0x100000) {
      *to++ = Char(0xD800 + (above >> 10));
      *to++ = Char(0xDC00 + (above & 0x3FF));
      i += 4;
      return;
    }
  }
  const char32_t cp = DecodeNonAscii(data, size, i);
  if (cp < 0x10000) {
    *to++ = Char(cp);
  } else if (cp != kIllFormed) {
    *to++ = Char(0xD800 + ((cp - 0x10000) >> 10));
    *to++ = Char(0xDC00 + (cp & 0x3FF));
  } else {
    *to++ = Char(kReplacement);
  }
}

// The UTF-16 length of valid UTF-8: a unit for every byte but continuation bytes, and a
// second one for each four-byte sequence. Ill-formed input may need more, but never more
// than a unit per byte.
size_t Utf16LengthIfValid(const unsigned char* data, size_t size) {
  const TUtf8Tally tally = TallyUtf8(data, size);
  return size - tally.Continuations + tally.FourByteLeads;
}

String Decode(const unsigned char* data, size_t size) {
  String out;
  out.reserve(Utf16LengthIfValid(data, size));
  Convert<Char, 1>(
      data, size,
      [](const unsigned char* from, Char* to) { return WidenAsciiBlock(reinterpret_cast<const char*>(from), to); },
      [](const unsigned char* from, size_t size, size_t& i, Char*& to) { DecodeStep(from, size, i, to); },
      [&](const Char* chunk, size_t count) { out.append(chunk, count); });
  return out;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes the UTF-8 form of the unit at from[i], or of the surrogate pair there, and
// advances i past it; a lone surrogate becomes U+FFFD.
void EncodeStep(const Char* from, size_t size, size_t& i, unsigned char*& to) {
  char32_t c = from[i++];
  if (c < 0x80) {
    *to++ = static_cast<unsigned char>(c);
    return;
  }
  if (c < 0x800) {
    *to++ = static_cast<unsigned char>(0xC0 | (c >> 6));
    *to++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return;
  }
  if (IsHighSurrogate(c) && i < size && IsLowSurrogate(from[i])) {
    c = 0x10000 + ((c - 0xD800) << 10) + (from[i++] - 0xDC00);
    *to++ = static_cast<unsigned char>(0xF0 | (c >> 18));
    *to++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    *to++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return;
  }
  if (IsSurrogate(c)) c = kReplacement;
  *to++ = static_cast<unsigned char>(0xE0 | (c >> 12));
  *to++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  *to++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
}

// The UTF-8 length with every surrogate taken as three bytes: exact but for surrogate
// pairs, which take four bytes for the two.
size_t Utf8LengthBound(const String& text) {
  const TUtf16Tally tally = TallyUtf16(text.data(), text.size());
  return text.size() + tally.From80 + tally.From800;
}

void Append(std::string& out, const unsigned char* from, size_t count) {
  out.append(reinterpret_cast<const char*>(from), count);
}

void Append(TBytes& out, const unsigned char* from, size_t count) { out.insert(out.end(), from, from + count); }

// Hands the UTF-8 form of AText to AAppend a chunk at a time: one converter serves every
// kind of result.
void EncodeChunks(const String& AText, void (*AAppend)(void*, const unsigned char*, size_t), void* AOut) {
  Convert<unsigned char, 3>(
      AText.data(), AText.size(),
      [](const Char* from, unsigned char* to) { return NarrowAsciiBlock(from, reinterpret_cast<char*>(to)); },
      [](const Char* from, size_t size, size_t& i, unsigned char*& to) { EncodeStep(from, size, i, to); },
      [&](const unsigned char* chunk, size_t count) { AAppend(AOut, chunk, count); });
}

// Into std::string or TBytes.
template <typename Bytes>
Bytes Encode(const String& text) {
  Bytes out;
  out.reserve(Utf8LengthBound(text));
  EncodeChunks(
      text, [](void* to, const unsigned char* chunk, size_t count) { Append(*static_cast<Bytes*>(to), chunk, count); },
      &out);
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
