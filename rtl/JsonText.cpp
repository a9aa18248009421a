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

// Decodes the escape whose reverse solidus is at AAt and moves AAt past it.
TJSONStringFault DecodeEscape(const char*& AAt, const char* AEnd, Char*& AOut) {
  const char kind = AEnd - AAt >= 2 ? AAt[1] : '\0';
  switch (kind) {
    case '"': *AOut++ = u'"'; break;
    case '\\': *AOut++ = u'\\'; break;
    case '/': *AOut++ = u'/'; break;
    case 'b': *AOut++ = u'\b'; break;
    case 'f': *AOut++ = u'\f'; break;
    case 'n': *AOut++ = u'\n'; break;
    case 'r': *AOut++ = u'\r'; break;
    case 't': *AOut++ = u'\t'; break;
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
    *AOut++ = static_cast<Char>(unit);
    AAt += 6;
    return TJSONStringFault::None;
  }
  const char* second = AAt + 6;
  if (AEnd - second < 2 || second[0] != '\\' || second[1] != 'u') return TJSONStringFault::HighSurrogateAlone;
  const int low = HexUnit(second + 2, AEnd);
  if (low < 0) return TJSONStringFault::ShortHex;
  if (low < 0xDC00 || low > 0xDFFF) return TJSONStringFault::HighSurrogateAlone;
  *AOut++ = static_cast<Char>(unit);
  *AOut++ = static_cast<Char>(low);
  AAt += 12;
  return TJSONStringFault::None;
}

// Decodes the non-ASCII bytes at AAt and moves AAt past them.
void DecodeNonAscii(const char*& AAt, const char* AEnd, Char*& AOut, bool AUtf8Checked) {
  const auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(AAt[i])); };
  const char32_t lead = byte(0);
  const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (AUtf8Checked && AEnd - AAt >= length) {
    char32_t code = length == 2 ? ((lead & 0x1F) << 6) | (byte(1) & 0x3F)
                    : length == 3
                        ? ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)
                        : ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      *AOut++ = static_cast<Char>(0xD800 + (code >> 10));
      code = 0xDC00 + (code & 0x3FF);
    }
    *AOut++ = static_cast<Char>(code);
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

}  // namespace

void DecodeJSONString(const char* AFrom, const char* AEnd, Char* AOut, TJSONSource ASource,
                      TJSONStringDecoded& ADecoded) {
  const bool checkedAndPadded = ASource == TJSONSource::CheckedAndPadded;
  const auto stop = [&](const char* AStop, TJSONStringFault AFault) {
    ADecoded.End = AOut;
    ADecoded.Stop = AStop;
    ADecoded.Fault = AFault;
  };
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
      const char* escape = at;
      if (const TJSONStringFault fault = DecodeEscape(at, AEnd, AOut); fault != TJSONStringFault::None)
        return stop(escape, fault);
    } else if (c < 0x20) {
      return stop(at, TJSONStringFault::ControlCharacter);
    } else if (c < 0x80) {
      *AOut++ = c;
      ++at;
    } else {
      DecodeNonAscii(at, AEnd, AOut, checkedAndPadded);
    }
  }
  stop(at, TJSONStringFault::None);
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
