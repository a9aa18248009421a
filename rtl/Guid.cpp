/*
 * Converts GUIDs between their fields, 16 bytes in text order, and braced hex text. ToBytes and
 * FromBytes fix that order as D1, D2 and D3 big-endian followed by D4, whatever the host's byte
 * order. Printing goes through ToBytes; parsing and creation from libuuid's random bytes both go
 * through FromBytes.
 */
#include "rtl/Guid.h"

#include <uuid/uuid.h>

#include "rtl/Exceptions.h"
#include "rtl/HexDigits.h"

namespace rtl {
namespace {

// The 16 bytes in text order: D1, D2, D3 big-endian, then D4.
std::array<Byte, 16> ToBytes(const TGUID& g) {
  return {static_cast<Byte>(g.D1 >> 24),
          static_cast<Byte>(g.D1 >> 16),
          static_cast<Byte>(g.D1 >> 8),
          static_cast<Byte>(g.D1),
          static_cast<Byte>(g.D2 >> 8),
          static_cast<Byte>(g.D2),
          static_cast<Byte>(g.D3 >> 8),
          static_cast<Byte>(g.D3),
          g.D4[0],
          g.D4[1],
          g.D4[2],
          g.D4[3],
          g.D4[4],
          g.D4[5],
          g.D4[6],
          g.D4[7]};
}

TGUID FromBytes(const Byte* b) {
  TGUID g;
  g.D1 = (Cardinal(b[0]) << 24) | (Cardinal(b[1]) << 16) | (Cardinal(b[2]) << 8) | b[3];
  g.D2 = static_cast<Word>((b[4] << 8) | b[5]);
  g.D3 = static_cast<Word>((b[6] << 8) | b[7]);
  for (int i = 0; i < 8; ++i) g.D4[i] = b[8 + i];
  return g;
}

// Offsets in the braced text: '{' is at 0, and the hyphens at 9, 14, 19 and 24 separate the
// 8-4-4-4-12 hex groups.
bool IsHyphenPosition(size_t i) { return i == 9 || i == 14 || i == 19 || i == 24; }

}  // namespace

TGUID CreateGUID() {
  uuid_t raw;
  // libuuid fills 16 random bytes and sets the version 4 and variant bits.
  uuid_generate_random(raw);
  return FromBytes(raw);
}

String GUIDToString(const TGUID& guid) {
  String text = u"{";
  const auto bytes = ToBytes(guid);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A hyphen before bytes 4, 6, 8 and 10 gives the 8-4-4-4-12 grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
    text += kUpperHexDigits[bytes[i] >> 4];
    text += kUpperHexDigits[bytes[i] & 0xF];
  }
  text += u'}';
  return text;
}

TGUID StringToGUID(const String& text) {
  const auto fail = [&] { return EConvertError(u"'" + text + u"' is not a valid GUID value"); };
  // 38 characters: two braces, 32 hex digits and four hyphens.
  if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') throw fail();
  Byte bytes[16];
  size_t n = 0;
  // Each step consumes either a hyphen or a pair of hex digits, so positions 1 to 36 yield exactly
  // 16 bytes and text[i + 1] stays before the closing brace.
  for (size_t i = 1; i < 37;) {
    if (IsHyphenPosition(i)) {
      if (text[i] != u'-') throw fail();
      ++i;
      continue;
    }
    // A negative value marks a character that is not a hex digit.
    const int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) throw fail();
    bytes[n++] = static_cast<Byte>(hi * 16 + lo);
    i += 2;
  }
  return FromBytes(bytes);
}

}  // namespace rtl
