#pragma once
// Hexadecimal digits, shared by every reader and writer of hex text.
#include "rtl/BaseTypes.h"

namespace rtl {

inline constexpr char16_t kUpperHexDigits[] = u"0123456789ABCDEF";

// The value of one hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

// Appends "\uXXXX" with upper-case digits, the escape of JSON and of the library's texts.
inline void AppendUnicodeEscape(String& out, Char c) {
  out += u"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kUpperHexDigits[(c >> shift) & 0xF];
}

}  // namespace rtl
