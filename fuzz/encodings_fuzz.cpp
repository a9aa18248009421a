// The hexadecimal, Base64 (standard and URL-safe) and URL decoders of TVKOZRLUtils, for
// texts, bytes and streams, on the input as UTF-8 and as raw UTF-16 text: each gives what
// the small references below (the header's rules, written out plainly) give, and fails
// only where and how the header says. The input as bytes and as text, encoded and decoded
// again by the library and by the references, comes back unchanged.
#include <optional>
#include <string_view>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

namespace {

using rtl::String;
using rtl::TBytes;
using U = vkozrl::TVKOZRLUtils;

bool InRange(rtl::Char AChar, char AFirst, char ALast) { return AChar >= AFirst && AChar <= ALast; }

int HexValue(rtl::Char AChar) {
  if (InRange(AChar, '0', '9')) return AChar - '0';
  if (InRange(AChar, 'A', 'F')) return AChar - 'A' + 10;
  if (InRange(AChar, 'a', 'f')) return AChar - 'a' + 10;
  return -1;
}

// Standard Base64 digits; with AURL also "-" and "_" for 62 and 63.
int Base64Value(rtl::Char AChar, bool AURL) {
  if (InRange(AChar, 'A', 'Z')) return AChar - 'A';
  if (InRange(AChar, 'a', 'z')) return AChar - 'a' + 26;
  if (InRange(AChar, '0', '9')) return AChar - '0' + 52;
  if (AChar == u'+' || (AURL && AChar == u'-')) return 62;
  if (AChar == u'/' || (AURL && AChar == u'_')) return 63;
  return -1;
}

// --- References -------------------------------------------------------------------

// The bytes of the digit pairs (an odd last digit left out); nothing when a pair is no
// hexadecimal number.
std::optional<TBytes> ReadHexPairs(const String& AText) {
  TBytes bytes;
  for (std::size_t i = 0; i + 1 < AText.size(); i += 2) {
    const int high = HexValue(AText[i]), low = HexValue(AText[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(rtl::Byte(high * 16 + low));
  }
  return bytes;
}

// Nothing where the decoder must raise.
std::optional<TBytes> ReadBase64(const String& AText, bool AURL) {
  TBytes bytes;
  std::uint32_t bits = 0;
  int held = 0;  // bits not yet given out
  std::size_t digits = 0;
  bool padding = false;
  for (const rtl::Char c : AText) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') continue;
    if (c == u'=') {
      padding = true;
      continue;
    }
    const int value = Base64Value(c, AURL);
    if (value < 0 || padding) return std::nullopt;
    bits = (bits << 6 | std::uint32_t(value)) & 0xFFFF;
    held += 6;
    ++digits;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(rtl::Byte(bits >> held));
    }
  }
  if (digits % 4 == 1) return std::nullopt;  // a lone digit carries no byte
  return bytes;
}

String CutUpTo32(const String& AText) {
  std::size_t begin = 0, end = AText.size();
  while (begin < end && AText[begin] <= 32) ++begin;
  while (end > begin && AText[end - 1] <= 32) --end;
  return AText.substr(begin, end - begin);
}

String ReadURL(const String& AText, bool ATrim) {
  std::string bytes;
  String plain;  // the characters since the last "%"
  for (std::size_t i = 0; i < AText.size();) {
    if (AText[i] != u'%') {
      plain += AText[i++];
      continue;
    }
    bytes += rtl::StringToUtf8(plain);
    plain.clear();
    if (i + 2 < AText.size() && HexValue(AText[i + 1]) >= 0 && HexValue(AText[i + 2]) >= 0)
      bytes += char(HexValue(AText[i + 1]) * 16 + HexValue(AText[i + 2]));
    i += 3;  // a broken escape goes together with the (up to two) characters after "%"
  }
  bytes += rtl::StringToUtf8(plain);
  const String text = rtl::Utf8ToString(bytes);
  return ATrim ? CutUpTo32(text) : text;
}

// The URL encoder, as the header describes it.
String EscapeURL(const String& AText) {
  constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
  String escaped;
  for (const char c : rtl::StringToUtf8(AText)) {
    const rtl::Byte b = rtl::Byte(c);
    if (InRange(b, 'A', 'Z') || InRange(b, 'a', 'z') || InRange(b, '0', '9') || b == '-' || b == '.' || b == '_')
      escaped += rtl::Char(b);
    else
      escaped += String{u'%', kDigits[b >> 4], kDigits[b & 15]};
  }
  return escaped;
}

// --- Checks -----------------------------------------------------------------------

// ADecode gives AExpected, or raises TError when nothing is expected.
template <class TError, class T, class F>
void ExpectResult(const std::optional<T>& AExpected, F&& ADecode) {
  if (!AExpected)
    fuzzing::ExpectFailure<TError>(ADecode);
  else if (ADecode() != *AExpected)
    fuzzing::Finding();
}

// What ALoad writes into an empty stream.
template <class F>
TBytes Written(F&& ALoad) {
  rtl::TBytesStream stream;
  ALoad(stream);
  return stream.Bytes();
}

void CheckDecoders(const String& AText) {
  const std::optional<TBytes> pairs = ReadHexPairs(AText);
  // A bad pair is reported before an unpaired last digit.
  if (pairs && AText.size() % 2 != 0)
    fuzzing::ExpectFailure<rtl::ERangeError>([&] { U::HexStrToBytes(AText); });
  else
    ExpectResult<rtl::EConvertError>(pairs, [&] { return U::HexStrToBytes(AText); });
  ExpectResult<rtl::EConvertError>(
      pairs, [&] { return Written([&](rtl::TStream& AStream) { U::LoadStreamFromHexStr(AText, AStream); }); });

  for (const bool url : {false, true}) {
    const std::optional<TBytes> bytes = ReadBase64(AText, url);
    ExpectResult<rtl::EConvertError>(bytes, [&] { return U::Decode64ToBytes(AText, url); });
    ExpectResult<rtl::EConvertError>(bytes ? std::optional(rtl::Utf8ToString(*bytes)) : std::nullopt,
                                     [&] { return U::Decode64(AText, url); });
    ExpectResult<rtl::EConvertError>(
        bytes, [&] { return Written([&](rtl::TStream& AStream) { U::LoadStreamFromBase64(AText, AStream, url); }); });
  }

  for (const bool trim : {false, true})
    if (U::URLDecode(AText, trim) != ReadURL(AText, trim)) fuzzing::Finding();
}

void CheckRoundTrips(const TBytes& ABytes, const String& AText) {
  rtl::TBytesStream stream(ABytes);
  const String hex = U::SaveStreamToHexStr(stream);
  if (hex.size() != 2 * ABytes.size() || hex.find_first_not_of(u"0123456789ABCDEF") != String::npos ||
      ReadHexPairs(hex) != ABytes || U::HexStrToBytes(hex) != ABytes)
    fuzzing::Finding();

  // Texts travel as UTF-8, where a lone surrogate becomes U+FFFD.
  const String text = rtl::Utf8ToString(rtl::StringToUtf8(AText));
  for (const bool url : {false, true}) {
    const String base64 = U::Encode64(ABytes, url);
    if (base64.find_first_of(url ? u"+/=" : u"-_") != String::npos || U::SaveStreamToBase64(stream, url) != base64 ||
        ReadBase64(base64, url) != ABytes || U::Decode64ToBytes(base64, url) != ABytes)
      fuzzing::Finding();
    if (U::Decode64(U::Encode64(AText, url), url) != text) fuzzing::Finding();
  }

  const String escaped = U::URLEncode(AText);
  if (escaped != EscapeURL(AText) || ReadURL(escaped, false) != text || U::URLDecode(escaped, false) != text)
    fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const TBytes bytes(AData, AData + ASize);
  for (const String& text : {fuzzing::Utf8Text(AData, ASize), fuzzing::Utf16Text(AData, ASize)}) {
    CheckDecoders(text);
    CheckRoundTrips(bytes, text);
  }
  return 0;
}
