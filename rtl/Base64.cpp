// Base64 in the standard and the URL-safe alphabet.
#include "rtl/Base64.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"

namespace rtl {
namespace {

// Maps an ASCII character to its value; kNoValue for everything else.
constexpr std::int8_t kNoValue = -1;
using TDecodeTable = std::array<std::int8_t, 128>;

// Each alphabet character maps to its index, and the extra characters take values from
// extraFirstValue. In the URL table "-" gets 62 and "_" gets 63, while "+" and "/" keep 62 and 63.
constexpr TDecodeTable MakeDecodeTable(std::string_view alphabet, std::string_view extra = {},
                                       int extraFirstValue = 0) {
  TDecodeTable table{};
  table.fill(kNoValue);
  for (size_t i = 0; i < alphabet.size(); ++i) table[size_t(alphabet[i])] = std::int8_t(i);
  for (size_t i = 0; i < extra.size(); ++i) table[size_t(extra[i])] = std::int8_t(extraFirstValue + int(i));
  return table;
}

// Characters at 128 and above fall outside the table and count as kNoValue.
int ValueOf(const TDecodeTable& table, Char c) { return c < table.size() ? table[c] : kNoValue; }

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64UrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr TDecodeTable kBase64Values = MakeDecodeTable(kBase64Alphabet);
// URL-safe text is decoded after turning "-" and "_" into "+" and "/", so both pairs count.
constexpr TDecodeTable kBase64UrlValues = MakeDecodeTable(kBase64Alphabet, "-_", 62);

// --- Base64 ---------------------------------------------------------------------

}  // namespace

String EncodeBase64(const Byte* data, size_t size, bool url) {
  if (size == 0) return String();
  const char* alphabet = url ? kBase64UrlAlphabet : kBase64Alphabet;
  const size_t groups = size / 3, rest = size % 3;
  // The URL-safe form drops the padding that the standard form keeps.
  const size_t tail = rest == 0 ? 0 : url ? rest + 1 : 4;
  String text(groups * 4 + tail, u'=');
  Char* out = text.data();
  const Byte* in = data;
  for (size_t g = 0; g < groups; ++g, in += 3) {
    const std::uint32_t v = std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
    out[0] = Char(alphabet[v >> 18]);
    out[1] = Char(alphabet[(v >> 12) & 63]);
    out[2] = Char(alphabet[(v >> 6) & 63]);
    out[3] = Char(alphabet[v & 63]);
    out += 4;
  }
  if (rest != 0) {
    // One leftover byte yields two characters and two bytes yield three; the rest of the 24 bits
    // are zero.
    const std::uint32_t v = std::uint32_t(in[0]) << 16 | (rest == 2 ? std::uint32_t(in[1]) << 8 : 0);
    out[0] = Char(alphabet[v >> 18]);
    out[1] = Char(alphabet[(v >> 12) & 63]);
    if (rest == 2) out[2] = Char(alphabet[(v >> 6) & 63]);
  }
  return text;
}

namespace {

bool IsWhiteSpace(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Positions are reported counting from 1.
[[noreturn]] void RaiseBase64Error(const String& what, size_t index) {
  throw rtl::EConvertError(u"Base64 text: " + what + u" at position " + rtl::IntToStr(rtl::Int64(index) + 1));
}

}  // namespace

TBytes DecodeBase64(const String& text, bool url) {
  const TDecodeTable& values = url ? kBase64UrlValues : kBase64Values;
  // Each 4 characters give 3 bytes, plus room for a trailing partial group. The vector is cut to
  // the bytes actually written at the end.
  TBytes bytes(text.size() / 4 * 3 + 3);
  Byte* out = bytes.data();
  std::uint32_t bits = 0;
  int sextets = 0;  // in the current group of four
  size_t lastDigit = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const Char c = text[i];
    const int v = ValueOf(values, c);
    if (v != kNoValue) {
      lastDigit = i;
      bits = bits << 6 | std::uint32_t(v);
      if (++sextets == 4) {
        out[0] = Byte(bits >> 16);
        out[1] = Byte(bits >> 8);
        out[2] = Byte(bits);
        out += 3;
        bits = 0;
        sextets = 0;
      }
    } else if (c == u'=') {
      // The first "=" ends the data. The loop below accepts only more "=" and blanks after it.
      break;
    } else if (!IsWhiteSpace(c)) {
      RaiseBase64Error(u"invalid character", i);
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] != u'=' && !IsWhiteSpace(text[i])) RaiseBase64Error(u"data after the padding", i);
  // Two sextets carry one byte, three carry two; a lone one carries none.
  if (sextets == 1) RaiseBase64Error(u"incomplete last group", lastDigit);
  // Two sextets hold 12 bits, whose top 8 are the byte, so the shift is 4. "QQ" gives bits =
  // 16<<6|16 = 1040, and 1040>>4 = 65. Three sextets hold 18 bits, giving shifts of 10 and 2.
  if (sextets >= 2) *out++ = Byte(bits >> (sextets == 2 ? 4 : 10));
  if (sextets == 3) *out++ = Byte(bits >> 2);
  bytes.resize(size_t(out - bytes.data()));
  return bytes;
}

}  // namespace rtl
