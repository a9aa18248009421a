/*
 * Converts between UTF-8 bytes and UTF-16 String. Decoding replaces each ill-formed sequence with
 * one U+FFFD and resumes at the first byte that cannot continue it. Encoding joins surrogate pairs
 * into one code point and writes a lone surrogate as U+FFFD.
 */
#include "platform/rtl/Utf8.h"

namespace rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points from 0x10000 up become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, which
// gives 0xD83D and 0xDE00.
void AppendCodePoint(String& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<Char>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<Char>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<Char>(0xDC00 + (cp & 0x3FF)));
  }
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence starting at data[i]; returns the code point and advances i.
// Follows the "maximal subpart" rule: a bad sequence is replaced by one U+FFFD and
// decoding resumes at the first byte that cannot continue it.
char32_t DecodeOne(const unsigned char* data, size_t size, size_t& i) {
  const unsigned char lead = data[i++];
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  // The narrowed second-byte ranges reject overlong forms (after E0 and F0), surrogates (after ED)
  // and code points above 0x10FFFF (after F4). Leads C0, C1 and F5 to FF never start a sequence.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A bad or missing byte is not consumed, so decoding resumes at it: E2 82 41 gives U+FFFD and
    // then 'A'.
    if (i >= size) return kReplacement;
    const unsigned char c = data[i];
    if (k == 0 ? (c < lo || c > hi) : !IsContinuation(c)) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

String Decode(const unsigned char* data, size_t size) {
  String out;
  // Each byte yields at most one Char, so size is an upper bound.
  out.reserve(size);
  size_t i = 0;
  while (i < size) {
    // ASCII runs are the common case.
    while (i < size && data[i] < 0x80) out.push_back(static_cast<Char>(data[i++]));
    if (i < size) AppendCodePoint(out, DecodeOne(data, size, i));
  }
  return out;
}

}  // namespace

String Utf8ToString(std::string_view utf8) {
  return Decode(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

String Utf8ToString(const TBytes& utf8) { return Decode(utf8.data(), utf8.size()); }

std::string StringToUtf8(const String& text) {
  std::string out;
  // Each Char needs at least one byte, so this reserve is a lower bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    // A high surrogate followed by a low one is one code point: 0xD83D, 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

TBytes StringToUtf8Bytes(const String& text) {
  const std::string utf8 = StringToUtf8(text);
  return TBytes(utf8.begin(), utf8.end());
}

}  // namespace rtl
