#pragma once
// Unsigned numbers as binary formats hold them: least or most significant byte first.
#include "rtl/BaseTypes.h"

namespace rtl {

// The ACount (1 to 8) bytes at ABytes as one little-endian number.
inline UInt64 ReadLittleEndian(const Byte* ABytes, int ACount) {
  UInt64 value = 0;
  for (int i = ACount - 1; i >= 0; --i) value = (value << 8) | ABytes[i];
  return value;
}

// AValue into the ACount (1 to 8) bytes at ABytes, least significant first.
inline void WriteLittleEndian(Byte* ABytes, UInt64 AValue, int ACount) {
  for (int i = 0; i < ACount; ++i) ABytes[i] = Byte(AValue >> (8 * i));
}

// The ACount (1 to 8) bytes at ABytes as one big-endian number.
inline UInt64 ReadBigEndian(const Byte* ABytes, int ACount) {
  UInt64 value = 0;
  for (int i = 0; i < ACount; ++i) value = (value << 8) | ABytes[i];
  return value;
}

}  // namespace rtl
