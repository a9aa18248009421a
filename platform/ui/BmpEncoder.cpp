// BMP writing: an opaque picture as 24-bit pixels after an info header, any other as 32-bit
// pixels with an alpha mask after a V5 header, as the common writers store alpha. Rows go bottom
// first, each padded to 4 bytes with zeros.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/ui/BmpFormat.h"
#include "platform/ui/RasterCodecs.h"
#include "rtl/ByteOrder.h"

namespace fmx {

namespace {

using namespace bmp;
using rtl::WriteLittleEndian;

constexpr std::uint32_t kSrgbColourSpace = 0x73524742;  // "sRGB", read as a little-endian number
constexpr std::uint32_t kPictureIntent = 4;             // colours matched for pictures

}  // namespace

rtl::TBytes EncodeBmp(const TRasterImage& Image) {
  const bool opaque = std::all_of(Image.Pixels.begin(), Image.Pixels.end(),
                                  [](TAlphaColor AColour) { return AlphaOf(AColour) == 0xFF; });
  const std::uint64_t width = std::uint64_t(Image.Width), height = std::uint64_t(Image.Height);
  const int bytesPerPixel = opaque ? 3 : 4;
  const std::uint64_t headerSize = opaque ? kInfoHeaderSize : kV5HeaderSize;
  const std::uint64_t stride = (width * bytesPerPixel + 3) / 4 * 4, pixelsAt = kFileHeaderSize + headerSize;
  // Every byte no field or pixel takes stays 0.
  rtl::TBytes file(pixelsAt + stride * height, 0);
  file[0] = 'B';
  file[1] = 'M';
  WriteLittleEndian(&file[2], file.size(), 4);
  WriteLittleEndian(&file[kPixelsOffsetAt], pixelsAt, 4);
  rtl::Byte* header = &file[kFileHeaderSize];
  WriteLittleEndian(header, headerSize, 4);
  WriteLittleEndian(header + kWidthAt, width, 4);
  WriteLittleEndian(header + kHeightAt, height, 4);
  WriteLittleEndian(header + kPlanesAt, 1, 2);
  WriteLittleEndian(header + kDepthAt, 8 * bytesPerPixel, 2);
  WriteLittleEndian(header + kCompressionAt, opaque ? kUncompressed : kBitFields, 4);
  WriteLittleEndian(header + kImageSizeAt, stride * height, 4);
  if (!opaque) {
    const std::uint32_t masks[] = {kRedMask, kGreenMask, kBlueMask, kAlphaMask};
    for (int i = 0; i < 4; ++i) WriteLittleEndian(header + kMasksAt + 4 * i, masks[i], 4);
    WriteLittleEndian(header + kColourSpaceAt, kSrgbColourSpace, 4);
    WriteLittleEndian(header + kIntentAt, kPictureIntent, 4);
  }
  // 32-bit pixels are stored as a little-endian machine holds the words.
  const bool copyRows = !opaque && std::endian::native == std::endian::little;
  for (std::uint64_t row = 0; row < height; ++row) {
    const TAlphaColor* source = &Image.Pixels[(height - 1 - row) * width];
    rtl::Byte* out = &file[pixelsAt + row * stride];
    if (copyRows) {
      std::memcpy(out, source, width * sizeof(TAlphaColor));
      continue;
    }
    for (std::uint64_t x = 0; x < width; ++x, out += bytesPerPixel) WriteLittleEndian(out, source[x], bytesPerPixel);
  }
  return file;
}

}  // namespace fmx
