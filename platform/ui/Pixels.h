#pragma once
// Basic types of the graphics framework stand-in: colours and mapped pixel data.
#include <cstdint>

#include "rtl/BaseTypes.h"

namespace fmx {

// 32-bit colour $AARRGGBB, not premultiplied: alpha in bits 24-31, red 16-23,
// green 8-15, blue 0-7.
using TAlphaColor = std::uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Alpha = 0xFF000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
inline constexpr TAlphaColor Lime = 0xFF00FF00;
inline constexpr TAlphaColor Green = 0xFF008000;
inline constexpr TAlphaColor Blue = 0xFF0000FF;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00;
inline constexpr TAlphaColor Gray = 0xFF808080;
inline constexpr TAlphaColor Silver = 0xFFC0C0C0;
inline constexpr TAlphaColor Navy = 0xFF000080;
inline constexpr TAlphaColor Orange = 0xFFFFA500;
}  // namespace TAlphaColors

inline constexpr rtl::Byte AlphaOf(TAlphaColor c) { return static_cast<rtl::Byte>(c >> 24); }
inline constexpr rtl::Byte RedOf(TAlphaColor c) { return static_cast<rtl::Byte>(c >> 16); }
inline constexpr rtl::Byte GreenOf(TAlphaColor c) { return static_cast<rtl::Byte>(c >> 8); }
inline constexpr rtl::Byte BlueOf(TAlphaColor c) { return static_cast<rtl::Byte>(c); }
inline constexpr TAlphaColor MakeColor(rtl::Byte R, rtl::Byte G, rtl::Byte B, rtl::Byte A = 0xFF) {
  return (TAlphaColor(A) << 24) | (TAlphaColor(R) << 16) | (TAlphaColor(G) << 8) | B;
}

enum class TMapAccess { Read, Write, ReadWrite };

// Pixels of a mapped bitmap. Colours are read and written as straight (not
// premultiplied) $AARRGGBB; the storage itself is the bitmap's own.
struct TBitmapData {
  rtl::Integer Width = 0;
  rtl::Integer Height = 0;
  rtl::Integer Pitch = 0;  // bytes from one row to the next
  rtl::Byte* Data = nullptr;
  TMapAccess Access = TMapAccess::Read;

  // The colour at (X, Y); the point must lie inside Width x Height.
  TAlphaColor GetPixel(rtl::Integer X, rtl::Integer Y) const;
  void SetPixel(rtl::Integer X, rtl::Integer Y, TAlphaColor AColor);
  // The first byte of row Y.
  rtl::Byte* GetScanline(rtl::Integer Y) const { return Data + Y * Pitch; }
};

}  // namespace fmx
