#pragma once
// What every fuzz target shares: the input as text, and the rule that a parser may fail only
// with the exceptions it documents. Any other exception escapes, and libFuzzer reports it
// like a crash, a sanitizer report, a time-out or a memory blow-up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "rtl/BaseTypes.h"
#include "rtl/FormatSettings.h"
#include "rtl/Utf8.h"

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

// Reads an input from its front: option bytes and binary values first, then the rest as
// text. Past the end every byte reads as 0, so short inputs still make a whole call.
class TInputReader {
 public:
  TInputReader(const std::uint8_t* AData, std::size_t ASize) : FData(AData), FSize(ASize) {}

  std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

  // The next sizeof(T) bytes as the bits of a T (a double may come out NaN or infinite).
  template <class T>
  T Value() {
    std::uint8_t bytes[sizeof(T)] = {};
    for (std::uint8_t& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  rtl::String RestAsUtf8() { return Utf8Text(FData + FPos, FSize - FPos); }
  rtl::String RestAsUtf16() { return Utf16Text(FData + FPos, FSize - FPos); }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

// The text before the first U+0000 and the text after it (empty when there is none): two
// parameters from one input.
inline std::pair<rtl::String, rtl::String> SplitAtNul(const rtl::String& AText) {
  const std::size_t nul = AText.find(u'\0');
  if (nul == rtl::String::npos) return {AText, rtl::String()};
  return {AText.substr(0, nul), AText.substr(nul + 1)};
}

// The bytes before the first zero byte and those after it (none when there is none): two
// 8-bit parameters from one input.
inline std::pair<std::string_view, std::string_view> SplitBytesAtNul(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view bytes(reinterpret_cast<const char*>(AData), ASize);
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return {bytes, std::string_view()};
  return {bytes.substr(0, nul), bytes.substr(nul + 1)};
}

// A copy of some bytes in a heap block of exactly their size: a read past their end is a
// sanitizer report, where a view into the larger input would read on unnoticed.
class TExactBytes {
 public:
  explicit TExactBytes(std::string_view ABytes) : FData(new char[ABytes.size()]), FSize(ABytes.size()) {
    if (FSize > 0) std::memcpy(FData.get(), ABytes.data(), FSize);  // an empty view may hold nil
  }
  std::string_view View() const { return {FData.get(), FSize}; }

 private:
  std::unique_ptr<char[]> FData;
  std::size_t FSize;
};

// Makes the process-wide settings those of one of a few locales picked by AChoice, so the
// separators and field orders that parsers read vary too. Every run sets them afresh.
inline void UseLocale(std::uint8_t AChoice) {
  rtl::TFormatSettings settings;  // month first, "/" and ":", "." decimals, "," thousands
  switch (AChoice % 4) {
    case 1:  // day first, "." between date fields, "," decimals, "." thousands
      settings.DecimalSeparator = u',';
      settings.ThousandSeparator = u'.';
      settings.DateSeparator = u'.';
      settings.ShortDateFormat = u"dd.MM.yyyy";
      break;
    case 2:  // year first, "-" between date fields, blank thousands
      settings.ThousandSeparator = u' ';
      settings.DateSeparator = u'-';
      settings.ShortDateFormat = u"yyyy-MM-dd";
      break;
    case 3:  // day first, "." between time fields, no-break space thousands
      settings.DecimalSeparator = u',';
      settings.ThousandSeparator = u'\u00A0';
      settings.TimeSeparator = u'.';
      settings.ShortDateFormat = u"d/M/yyyy";
      break;
  }
  rtl::FormatSettings() = settings;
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

// Runs ARun, which must fail with TExpected: returning is a finding, any other exception
// escapes.
template <class TExpected, class F>
void ExpectFailure(F&& ARun) {
  try {
    ARun();
  } catch (const TExpected&) {
    return;
  }
  Finding();
}

}  // namespace fuzzing
