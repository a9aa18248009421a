// Hexadecimal, Base64 and URL encodings of TVKOZRLUtils, and the character scrambler.
// Bulk paths size their output once and translate through lookup tables.
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Base64.h"
#include "rtl/Exceptions.h"
#include "rtl/HexDigits.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

using rtl::Byte;
using rtl::Char;
using rtl::TBytes;

// --- Hexadecimal ----------------------------------------------------------------

void WriteHex(Char* out, Byte b) {
  // High nibble first: 0x3A writes '3' then 'A', in uppercase.
  out[0] = rtl::kUpperHexDigits[b >> 4];
  out[1] = rtl::kUpperHexDigits[b & 0x0F];
}

String BytesToHex(const TBytes& bytes) {
  // Sized once at two characters per byte; the '0' fill is overwritten pair by pair.
  String text(bytes.size() * 2, u'0');
  for (size_t i = 0; i < bytes.size(); ++i) WriteHex(&text[2 * i], bytes[i]);
  return text;
}

// The bytes of the first Length div 2 digit pairs; a bad pair raises the platform's
// integer conversion error for "$" and the pair.
TBytes HexPairsToBytes(const String& text) {
  // An odd length drops the last character here: "ABC" decodes to the single byte 0xAB.
  TBytes bytes(text.size() / 2);
  for (size_t k = 0; k < bytes.size(); ++k) {
    const int high = rtl::HexDigitValue(text[2 * k]);
    const int low = rtl::HexDigitValue(text[2 * k + 1]);
    // A negative value marks a non-hex character. The message quotes the failing pair after "$",
    // as in '$G1'.
    if (high < 0 || low < 0)
      throw rtl::EConvertError(u"'$" + text.substr(2 * k, 2) + u"' is not a valid integer value");
    bytes[k] = Byte(high << 4 | low);
  }
  return bytes;
}

// All of a stream, from its start.
TBytes ReadFromStart(rtl::TStream& stream) {
  // Rewinding first means a stream that was just written and sits at its end is still read in
  // full.
  stream.SetPosition(0);
  TBytes bytes(size_t(stream.Size()));
  stream.ReadBuffer(bytes.data(), rtl::Int64(bytes.size()));
  return bytes;
}

void WriteBytes(rtl::TStream& stream, const TBytes& bytes) {
  stream.WriteBuffer(bytes.data(), rtl::Int64(bytes.size()));
}

// --- URL encoding ---------------------------------------------------------------

constexpr std::array<bool, 256> MakeUnreservedTable() {
  std::array<bool, 256> table{};
  // Letters, digits, '-', '.' and '_' stay literal in URLEncode. Every other byte, space and '~'
  // included, becomes %XX.
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._"))
    table[Byte(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kUnreserved = MakeUnreservedTable();

// Appends the UTF-8 bytes of text[begin, end).
void AppendUtf8(std::string& bytes, const String& text, size_t begin, size_t end) {
  size_t i = begin;
  while (i < end && text[i] < 0x80) bytes.push_back(char(text[i++]));
  if (i < end) bytes += rtl::StringToUtf8(text.substr(i, end - i));
}

// A process-wide key shared by every thread. Relaxed atomics are enough because it is a single
// value with no other data ordered against it.
std::atomic<Byte> gEnDeCryptKey{TVKOZRLUtils::kDefaultEnDeCryptKey};

}  // namespace

// --- Hexadecimal ------------------------------------------------------------------

TBytes TVKOZRLUtils::HexStrToBytes(const String& AValue) {
  // Pairs are decoded before the length check, so "GZ1" raises the pair's EConvertError, while
  // "AB1" decodes and then raises ERangeError.
  TBytes bytes = HexPairsToBytes(AValue);
  if (AValue.size() % 2 != 0) throw rtl::ERangeError(rtl::messages::kRangeError);
  return bytes;
}

String TVKOZRLUtils::SaveStreamToHexStr(rtl::TStream& AStream) { return BytesToHex(ReadFromStart(AStream)); }

void TVKOZRLUtils::LoadStreamFromHexStr(const String& AHexStr, rtl::TStream& AStream) {
  // Unlike HexStrToBytes, this drops an odd trailing digit without an error. The bytes are written
  // at the stream's current position.
  WriteBytes(AStream, HexPairsToBytes(AHexStr));
}

// --- Base64 -----------------------------------------------------------------------

String TVKOZRLUtils::Encode64(const String& AValue, bool AURL) {
  // The text is converted to UTF-8 first, so 'é' contributes two bytes to the Base64 input.
  const std::string utf8 = rtl::StringToUtf8(AValue);
  return rtl::EncodeBase64(reinterpret_cast<const Byte*>(utf8.data()), utf8.size(), AURL);
}

String TVKOZRLUtils::Encode64(const TBytes& AValue, bool AURL) {
  return rtl::EncodeBase64(AValue.data(), AValue.size(), AURL);
}

TBytes TVKOZRLUtils::Decode64ToBytes(const String& AValue, bool AURL) { return rtl::DecodeBase64(AValue, AURL); }

String TVKOZRLUtils::Decode64(const String& AValue, bool AURL) {
  // The decoded bytes are read as UTF-8; binary data belongs in Decode64ToBytes.
  return rtl::Utf8ToString(rtl::DecodeBase64(AValue, AURL));
}

String TVKOZRLUtils::SaveStreamToBase64(rtl::TStream& AStream, bool AURL) {
  return Encode64(ReadFromStart(AStream), AURL);
}

void TVKOZRLUtils::LoadStreamFromBase64(const String& ABase64, rtl::TStream& AStream, bool AURL) {
  WriteBytes(AStream, rtl::DecodeBase64(ABase64, AURL));
}

String TVKOZRLUtils::FileToBase64(const String& AFile) {
  rtl::TMemoryStream file;
  // The whole file is loaded into memory and encoded with AURL false.
  file.LoadFromFile(AFile);
  return rtl::EncodeBase64(file.Memory(), size_t(file.Size()), false);
}

// --- URL encoding -----------------------------------------------------------------

String TVKOZRLUtils::URLEncode(const String& AURL) {
  // Encoding works on UTF-8 bytes: 'é' (C3 A9) becomes "%C3%A9".
  const std::string bytes = rtl::StringToUtf8(AURL);
  size_t length = 0;
  // The first pass counts the output, 1 for an unreserved byte and 3 for %XX, so "a b" gives 5,
  // written as "a%20b".
  for (char c : bytes) length += kUnreserved[Byte(c)] ? 1 : 3;
  // Pre-filled with '%' so that escaped bytes only need their two digits written.
  String text(length, u'%');
  Char* out = text.data();
  for (char c : bytes) {
    const Byte b = Byte(c);
    if (kUnreserved[b]) {
      *out++ = Char(b);
    } else {
      WriteHex(out + 1, b);  // the "%" is already there
      out += 3;
    }
  }
  return text;
}

String TVKOZRLUtils::URLDecode(const String& AURL, bool ATrim) {
  std::string bytes;
  bytes.reserve(AURL.size());
  const size_t n = AURL.size();
  for (size_t i = 0; i < n;) {
    if (AURL[i] != u'%') {
      // A literal run up to the next '%' is appended in one call; text without any '%' takes a
      // single pass.
      size_t end = AURL.find(u'%', i);
      if (end == String::npos) end = n;
      AppendUtf8(bytes, AURL, i, end);
      i = end;
    } else if (i + 2 < n) {
      const int high = rtl::HexDigitValue(AURL[i + 1]);
      const int low = rtl::HexDigitValue(AURL[i + 2]);
      // A pair that is not hex, as in "%G1", is skipped along with its '%', so all three
      // characters vanish.
      if (high >= 0 && low >= 0) bytes.push_back(char(high << 4 | low));
      i += 3;
    } else {
      // For example, "ab%4" decodes to "ab".
      i = n;  // a "%" among the last two characters ends the text
    }
  }
  // The collected bytes, escaped ones included, are read as UTF-8 together, so "%C3%A9" turns back
  // into 'é'.
  String text = rtl::Utf8ToString(bytes);
  // Trimming happens after decoding, so an encoded leading space such as the one in "%20x" is
  // removed too.
  return ATrim ? rtl::Trim(text) : text;
}

// --- Character scrambler ----------------------------------------------------------

String TVKOZRLUtils::EnDeCrypt(const String& AValue) {
  // Read once so that the whole string uses one key even if another thread changes it meanwhile.
  const Char key = gEnDeCryptKey.load(std::memory_order_relaxed);
  String text(AValue);
  // Only the low five bits change, so every character, surrogates included, keeps its
  // upper bits and the text survives a second pass.
  for (Char& c : text) c ^= key;
  return text;
}

rtl::Byte TVKOZRLUtils::GetEnDeCryptKey() { return gEnDeCryptKey.load(std::memory_order_relaxed); }

void TVKOZRLUtils::SetEnDeCryptKey(rtl::Byte AKey) {
  // The 0..31 bound keeps the XOR within the low five bits. A value such as 40 is refused, and the
  // current key stays.
  if (AKey > 31) throw rtl::EArgumentOutOfRangeException(u"EnDeCryptKey must lie in 0..31, not " + rtl::IntToStr(AKey));
  gEnDeCryptKey.store(AKey, std::memory_order_relaxed);
}

}  // namespace vkozrl
