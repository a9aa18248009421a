#include "rtl/JsonText.h"

#include <algorithm>
#include <limits>

#include "rtl/HexDigits.h"
#include "rtl/TextBlocks.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

// The four hexadecimal digits at AAt, or -1.
int HexUnit(const char* AAt, const char* AEnd) {
  if (AEnd - AAt < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigitValue(static_cast<unsigned char>(AAt[i]));
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Decodes the escape whose reverse solidus is at AAt into ACode and moves AAt past it.
TJSONStringFault DecodeEscape(const char*& AAt, const char* AEnd, char32_t& ACode) {
  const char kind = AEnd - AAt >= 2 ? AAt[1] : '\0';
  switch (kind) {
    case '"': ACode = U'"'; break;
    case '\\': ACode = U'\\'; break;
    case '/': ACode = U'/'; break;
    case 'b': ACode = U'\b'; break;
    case 'f': ACode = U'\f'; break;
    case 'n': ACode = U'\n'; break;
    case 'r': ACode = U'\r'; break;
    case 't': ACode = U'\t'; break;
    case 'u': break;
    default: return TJSONStringFault::InvalidEscape;
  }
  if (kind != 'u') {
    AAt += 2;
    return TJSONStringFault::None;
  }
  const int unit = HexUnit(AAt + 2, AEnd);
  if (unit < 0) return TJSONStringFault::ShortHex;
  // The model's strings hold Unicode text: a surrogate counts only as a whole pair.
  if (unit >= 0xDC00 && unit <= 0xDFFF) return TJSONStringFault::LowSurrogateFirst;
  if (unit < 0xD800 || unit > 0xDBFF) {
    ACode = static_cast<char32_t>(unit);
    AAt += 6;
    return TJSONStringFault::None;
  }
  const char* second = AAt + 6;
  if (AEnd - second < 2 || second[0] != '\\' || second[1] != 'u') return TJSONStringFault::HighSurrogateAlone;
  const int low = HexUnit(second + 2, AEnd);
  if (low < 0) return TJSONStringFault::ShortHex;
  if (low < 0xDC00 || low > 0xDFFF) return TJSONStringFault::HighSurrogateAlone;
  ACode = 0x10000 + (static_cast<char32_t>(unit - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
  AAt += 12;
  return TJSONStringFault::None;
}

Char* Put(Char* AOut, char32_t ACode) {
  if (ACode >= 0x10000) {
    ACode -= 0x10000;
    *AOut++ = static_cast<Char>(0xD800 + (ACode >> 10));
    ACode = 0xDC00 + (ACode & 0x3FF);
  }
  *AOut++ = static_cast<Char>(ACode);
  return AOut;
}

char* Put(char* AOut, char32_t ACode) {
  const auto put = [&](char32_t AByte) { *AOut++ = static_cast<char>(AByte); };
  if (ACode < 0x80) {
    put(ACode);
  } else if (ACode < 0x800) {
    put(0xC0 | ACode >> 6);
    put(0x80 | (ACode & 0x3F));
  } else if (ACode < 0x10000) {
    put(0xE0 | ACode >> 12);
    put(0x80 | (ACode >> 6 & 0x3F));
    put(0x80 | (ACode & 0x3F));
  } else {
    put(0xF0 | ACode >> 18);
    put(0x80 | (ACode >> 12 & 0x3F));
    put(0x80 | (ACode >> 6 & 0x3F));
    put(0x80 | (ACode & 0x3F));
  }
  return AOut;
}

// Decodes the non-ASCII bytes at AAt and moves AAt past them.
void DecodeNonAscii(const char*& AAt, const char* AEnd, Char*& AOut, bool AUtf8Checked) {
  const auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(AAt[i])); };
  const char32_t lead = byte(0);
  const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (AUtf8Checked && AEnd - AAt >= length) {
    const char32_t code =
        length == 2   ? ((lead & 0x1F) << 6) | (byte(1) & 0x3F)
        : length == 3 ? ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)
                      : ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    AOut = Put(AOut, code);
    AAt += length;
    return;
  }
  // The whole run of non-ASCII bytes, so that a bad sequence is replaced as at every edge.
  const char* runEnd = AAt;
  while (runEnd < AEnd && static_cast<unsigned char>(*runEnd) >= 0x80) ++runEnd;
  const String units = Utf8ToString(std::string_view(AAt, static_cast<std::size_t>(runEnd - AAt)));
  AOut = std::copy(units.begin(), units.end(), AOut);
  AAt = runEnd;
}

// Records where decoding stopped and why; returns AOut.
template <class TUnit>
TUnit* Stop(TJSONStringDecoded& ADecoded, const char* AAt, TJSONStringFault AFault, TUnit* AOut) {
  ADecoded.Stop = AAt;
  ADecoded.Fault = AFault;
  return AOut;
}

// Decodes the escape at AAt into AOut and moves both past it; false, with the fault
// recorded, for a malformed one.
template <class TUnit>
bool TakeEscape(const char*& AAt, const char* AEnd, TUnit*& AOut, TJSONStringDecoded& ADecoded) {
  char32_t code;
  if (const TJSONStringFault fault = DecodeEscape(AAt, AEnd, code); fault != TJSONStringFault::None) {
    Stop(ADecoded, AAt, fault, AOut);
    return false;
  }
  AOut = Put(AOut, code);
  return true;
}

}  // namespace

Char* DecodeJSONString(const char* AFrom, const char* AEnd, Char* AOut, TJSONSource ASource,
                       TJSONStringDecoded& ADecoded) {
  const bool checkedAndPadded = ASource == TJSONSource::CheckedAndPadded;
  const char* at = AFrom;
  while (at < AEnd) {
    // A block of a padded source stops at the closing quote at the latest.
    if (const std::size_t left = static_cast<std::size_t>(AEnd - at); checkedAndPadded || left >= kShortTextBlock) {
      // The whole block is written: AOut has room for it.
      const bool isShort = !checkedAndPadded && left < kTextBlock;
      const std::size_t plain = WidenPlainJSONBlock(at, AOut, isShort);
      at += plain;
      AOut += plain;
      if (plain == (isShort ? kShortTextBlock : kTextBlock)) continue;
    }
    const unsigned char c = static_cast<unsigned char>(*at);
    if (c == '"') break;
    if (c == '\\') {
      if (!TakeEscape(at, AEnd, AOut, ADecoded)) return AOut;
    } else if (c < 0x20) {
      return Stop(ADecoded, at, TJSONStringFault::ControlCharacter, AOut);
    } else if (c < 0x80) {
      *AOut++ = c;
      ++at;
    } else {
      DecodeNonAscii(at, AEnd, AOut, checkedAndPadded);
    }
  }
  return Stop(ADecoded, at, TJSONStringFault::None, AOut);
}

char* DecodeJSONStringToUtf8(const char* AFrom, const char* AEnd, char* AOut, TJSONStringDecoded& ADecoded) {
  const char* at = AFrom;
  while (at < AEnd) {
    // The whole block is written, and it stops at the closing quote at the latest.
    const std::size_t plain = CopyPlainJSONBlock(at, AOut);
    at += plain;
    AOut += plain;
    if (plain == kTextBlock || at == AEnd) continue;
    if (*at == '"') break;
    if (*at != '\\') return Stop(ADecoded, at, TJSONStringFault::ControlCharacter, AOut);
    if (!TakeEscape(at, AEnd, AOut, ADecoded)) return AOut;
  }
  return Stop(ADecoded, at, TJSONStringFault::None, AOut);
}

const char* FindJSONStringEnd(const char* AFrom, const char* AEnd) {
  const char* at = AFrom;
  while (at < AEnd && *at != '"') at += *at == '\\' ? 2 : 1;
  return std::min(at, AEnd);
}

TJSONNumberText ScanJSONNumber(std::string_view AText) {
  std::size_t i = 0;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  // Without leading zeros, 19 digits always fit a uint64 and 20 never fit an Int64: past
  // that the magnitude may wrap, unused.
  constexpr std::size_t kFittingDigits = 19;
  const auto digits = [&](bool accumulate) {
    const std::size_t start = i;
    for (; i < AText.size() && AText[i] >= '0' && AText[i] <= '9'; ++i)
      if (accumulate) magnitude = magnitude * 10 + static_cast<unsigned>(AText[i] - '0');
    if (accumulate) overflow = i - start > kFittingDigits;
    return i > start;
  };
  const bool negative = i < AText.size() && AText[i] == '-';
  if (negative) ++i;
  if (i < AText.size() && AText[i] == '0') {
    ++i;
  } else if (!digits(true)) {
    return {};
  }
  bool whole = true;
  if (i < AText.size() && AText[i] == '.') {
    ++i;
    whole = false;
    if (!digits(false)) return {};
  }
  if (i < AText.size() && (AText[i] == 'e' || AText[i] == 'E')) {
    ++i;
    whole = false;
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) ++i;
    if (!digits(false)) return {};
  }
  if (i != AText.size()) return {};
  const std::uint64_t limit = std::uint64_t(std::numeric_limits<Int64>::max()) + (negative ? 1 : 0);
  TJSONNumberText result;
  result.Valid = true;
  result.Integer = whole && !overflow && magnitude <= limit && !(negative && magnitude == 0);
  if (result.Integer) result.Value = static_cast<Int64>(negative ? 0 - magnitude : magnitude);
  return result;
}

}  // namespace rtl
