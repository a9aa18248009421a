#pragma once
// Internal to platform/ui: the layout of a BMP file that its decoder and encoder share. A file
// header of 14 bytes ('B', 'M', the file's size at 2, the pixels' offset at 10), then a bitmap
// header whose first 4 bytes give its size, then colour masks, a colour table and the pixels.
#include <cstdint>

namespace fmx::bmp {

inline constexpr std::uint64_t kFileHeaderSize = 14, kPixelsOffsetAt = 10;

// Bitmap header sizes: the core header (16-bit sides, no compression), the info header, its
// versions with three and four colour masks, the OS/2 2.x header, V4 and V5.
inline constexpr std::uint64_t kCoreHeaderSize = 12, kInfoHeaderSize = 40, kThreeMaskHeaderSize = 52,
                               kFourMaskHeaderSize = 56, kOs2HeaderSize = 64, kV4HeaderSize = 108, kV5HeaderSize = 124;

// Fields of every header but the core one, from the header's start.
inline constexpr std::uint64_t kWidthAt = 4, kHeightAt = 8, kPlanesAt = 12, kDepthAt = 14, kCompressionAt = 16,
                               kImageSizeAt = 20, kColourCountAt = 32, kMasksAt = 40, kColourSpaceAt = 56,
                               kIntentAt = 108;

inline constexpr std::uint32_t kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3;

// The masks of 32-bit pixels stored blue, green, red, alpha.
inline constexpr std::uint32_t kRedMask = 0x00FF0000, kGreenMask = 0x0000FF00, kBlueMask = 0x000000FF,
                               kAlphaMask = 0xFF000000;

}  // namespace fmx::bmp
