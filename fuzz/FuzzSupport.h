#pragma once
// What every fuzz target shares: the input as text, and the rule that a parser may fail only
// with the exceptions it documents. Any other exception escapes, and libFuzzer reports it
// like a crash, a sanitizer report, a time-out or a memory blow-up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/rtl/Types.h"
#include "platform/rtl/Utf8.h"

namespace fuzzing {

// The input as UTF-8 text (malformed sequences become U+FFFD, as at every edge).
inline rtl::String Utf8Text(const std::uint8_t* AData, std::size_t ASize) {
  return rtl::Utf8ToString(std::string_view(reinterpret_cast<const char*>(AData), ASize));
}

// The input as UTF-16 code units, two bytes each, low byte first (an odd last byte is
// dropped), so lone surrogates and U+0000 reach the parser too.
inline rtl::String Utf16Text(const std::uint8_t* AData, std::size_t ASize) {
  rtl::String text(ASize / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = char16_t(AData[2 * i] | (AData[2 * i + 1] << 8));
  return text;
}

// Runs ARun; an exception of one of the TDocumented types ends it quietly, any other escapes.
template <class... TDocumented, class F>
void AllowOnly(F&& ARun) {
  try {
    ARun();
  } catch (const std::exception& e) {
    if (!(dynamic_cast<const TDocumented*>(&e) || ...)) throw;
  }
}

// Stops the fuzzer with a report: a result broke a property the target checks.
[[noreturn]] inline void Finding() { std::abort(); }

}  // namespace fuzzing
