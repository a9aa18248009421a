// BMP reading: every header from the core one to V5; palette pixels of 1, 4 and 8 bits, plain
// or run-length encoded; 24-bit pixels; 16- and 32-bit pixels through their colour masks.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ui/BmpFormat.h"
#include "platform/ui/RasterCodecs.h"
#include "rtl/ByteOrder.h"
#include "rtl/StringFunctions.h"

namespace fmx {

namespace {

using namespace bmp;
using rtl::ReadLittleEndian;

[[noreturn]] void Refuse(const rtl::String& AProblem) { throw EBitmapLoadingFailed(u"BMP decoder: " + AProblem); }

constexpr const char16_t* kHeaderPastTheData = u"a header reaches past the data";

bool KnownHeaderSize(std::uint64_t ASize) {
  for (const std::uint64_t known : {kCoreHeaderSize, kInfoHeaderSize, kThreeMaskHeaderSize, kFourMaskHeaderSize,
                                    kOs2HeaderSize, kV4HeaderSize, kV5HeaderSize})
    if (ASize == known) return true;
  return false;
}

// What the headers say, each part checked to lie inside the data.
struct TLayout {
  std::int64_t Width = 0, Height = 0;
  bool TopDown = false;
  int Depth = 0;
  std::uint32_t Compression = kUncompressed;
  std::array<std::uint32_t, 4> Masks{};  // red, green, blue, alpha of 16- and 32-bit pixels
  // 32-bit pixels after an info header without masks: their fourth byte is alpha, unless it
  // is 0 in every pixel, as most writers leave it.
  bool AlphaUnlessAllClear = false;
  std::uint64_t TableAt = 0, TableEntries = 0;
  int EntrySize = 4;  // blue, green, red and a byte not used; 3 bytes after the core header
  std::uint64_t PixelsAt = 0;
};

void CheckCompression(const TLayout& ALayout, std::uint64_t AHeaderSize) {
  const int depth = ALayout.Depth;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
    Refuse(u"a depth of " + rtl::IntToStr(depth) + u" bits a pixel is not supported");
  switch (ALayout.Compression) {
    case kUncompressed: return;
    case kRunLength8:
      if (depth == 8) return;
      break;
    case kRunLength4:
      if (depth == 4) return;
      break;
    case kBitFields:  // to the OS/2 header, 3 is a Huffman code
      if (depth >= 16 && AHeaderSize != kOs2HeaderSize) return;
      break;
    default: break;
  }
  Refuse(u"compression " + rtl::IntToStr(rtl::Int64(ALayout.Compression)) + u" of " + rtl::IntToStr(depth) +
         u"-bit pixels is not supported");
}

TLayout ReadLayout(TRasterBytes AData) {
  const std::uint64_t size = AData.size();
  if (size < kFileHeaderSize + 4) Refuse(kHeaderPastTheData);
  const std::uint64_t headerSize = ReadLittleEndian(&AData[kFileHeaderSize], 4);
  if (!KnownHeaderSize(headerSize))
    Refuse(u"a bitmap header of " + rtl::IntToStr(rtl::Int64(headerSize)) + u" bytes is not supported");
  if (headerSize > size - kFileHeaderSize) Refuse(kHeaderPastTheData);
  const rtl::Byte* header = &AData[kFileHeaderSize];
  const std::uint64_t headerEnd = kFileHeaderSize + headerSize;
  TLayout layout;
  std::uint64_t colourCount = 0;
  if (headerSize == kCoreHeaderSize) {
    // Width, height, planes and depth, 16 bits each; no count, so a full table.
    layout.Width = std::int64_t(ReadLittleEndian(header + 4, 2));
    layout.Height = std::int64_t(ReadLittleEndian(header + 6, 2));
    layout.Depth = int(ReadLittleEndian(header + 10, 2));
    layout.EntrySize = 3;
  } else {
    layout.Width = std::int32_t(ReadLittleEndian(header + kWidthAt, 4));
    const std::int64_t height = std::int32_t(ReadLittleEndian(header + kHeightAt, 4));
    layout.TopDown = height < 0;  // rows are stored top first
    layout.Height = std::abs(height);
    layout.Depth = int(ReadLittleEndian(header + kDepthAt, 2));
    layout.Compression = std::uint32_t(ReadLittleEndian(header + kCompressionAt, 4));
    colourCount = ReadLittleEndian(header + kColourCountAt, 4);
  }
  CheckCompression(layout, headerSize);
  layout.TableAt = headerEnd;
  if (layout.Compression == kBitFields) {
    // After an info header the three masks follow it; later headers hold them, and from 56
    // bytes on an alpha mask too.
    const bool masksFollow = headerSize == kInfoHeaderSize;
    if (masksFollow && size - headerEnd < 12) Refuse(kHeaderPastTheData);
    const rtl::Byte* masks = masksFollow ? &AData[headerEnd] : header + kMasksAt;
    for (int i = 0; i < 3; ++i) layout.Masks[i] = std::uint32_t(ReadLittleEndian(masks + 4 * i, 4));
    if (headerSize >= kFourMaskHeaderSize) layout.Masks[3] = std::uint32_t(ReadLittleEndian(masks + 12, 4));
    if (masksFollow) layout.TableAt += 12;
  } else if (layout.Depth == 16) {
    layout.Masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (layout.Depth == 32) {
    layout.Masks = {kRedMask, kGreenMask, kBlueMask, kAlphaMask};
    layout.AlphaUnlessAllClear = headerSize == kInfoHeaderSize;
    if (!layout.AlphaUnlessAllClear) layout.Masks[3] = 0;
  }
  // A count of 0 means every colour of a palette depth; a table may precede other pixels too.
  layout.TableEntries = colourCount != 0 ? colourCount : layout.Depth <= 8 ? std::uint64_t(1) << layout.Depth : 0;
  if (layout.TableEntries * layout.EntrySize > size - layout.TableAt) Refuse(kHeaderPastTheData);
  layout.PixelsAt = ReadLittleEndian(&AData[kPixelsOffsetAt], 4);
  if (layout.PixelsAt > size) Refuse(kHeaderPastTheData);
  if (layout.PixelsAt < headerEnd) Refuse(u"the pixels start inside the bitmap header");
  return layout;
}

// The colours of a palette image, looked up by index: an index past the table is damage.
class TPalette {
 public:
  TPalette(TRasterBytes AData, const TLayout& ALayout) {
    const std::uint64_t used = std::min(ALayout.TableEntries, std::uint64_t(1) << ALayout.Depth);
    for (std::uint64_t i = 0; i < used; ++i) {
      const rtl::Byte* entry = &AData[ALayout.TableAt + i * ALayout.EntrySize];
      FColours.push_back(MakeColor(entry[2], entry[1], entry[0]));
    }
  }

  TAlphaColor operator[](unsigned AIndex) const {
    if (AIndex >= FColours.size()) Refuse(u"a pixel's colour lies past the colour table");
    return FColours[AIndex];
  }

 private:
  std::vector<TAlphaColor> FColours;
};

// One channel of a 16- or 32-bit pixel: the bits its mask selects (at most the top 8 of them)
// widened to 8 bits by repeating them, so that all bits set are 255. A channel without bits is
// AEmpty.
class TChannel {
 public:
  TChannel(std::uint32_t AMask, rtl::Byte AEmpty) {
    if (AMask == 0) {
      FValues[0] = AEmpty;
      return;
    }
    FShift = std::countr_zero(AMask);
    const std::uint32_t field = AMask >> FShift;
    if ((field & (field + 1)) != 0) Refuse(u"a colour mask's bits are not contiguous");
    const int bits = std::popcount(field), kept = std::min(bits, 8);
    FShift += bits - kept;
    FKept = (1u << kept) - 1;
    for (unsigned value = 0; value <= FKept; ++value) {
      unsigned widened = value << (8 - kept);
      for (int shift = kept; shift < 8; shift += kept) widened |= value << (8 - kept) >> shift;
      FValues[value] = rtl::Byte(widened);
    }
  }

  rtl::Byte Of(std::uint32_t APixel) const { return FValues[(APixel >> FShift) & FKept]; }

 private:
  int FShift = 0;
  std::uint32_t FKept = 0;
  std::array<rtl::Byte, 256> FValues{};
};

// The stored rows of an uncompressed picture, each padded to 4 bytes, the first one the
// bottom row unless the picture is top-down. AUnpack(source, row) fills one row.
template <class F>
void ForEachRow(TRasterBytes AData, const TLayout& ALayout, TRasterImage& AImage, F&& AUnpack) {
  const std::uint64_t width = std::uint64_t(ALayout.Width), height = std::uint64_t(ALayout.Height);
  const std::uint64_t stride = (width * ALayout.Depth + 31) / 32 * 4;
  if (stride * height > AData.size() - ALayout.PixelsAt) Refuse(u"the pixels reach past the data");
  AImage.Pixels.resize(width * height);
  for (std::uint64_t stored = 0; stored < height; ++stored) {
    const std::uint64_t row = ALayout.TopDown ? stored : height - 1 - stored;
    AUnpack(&AData[ALayout.PixelsAt + stored * stride], &AImage.Pixels[row * width]);
  }
}

void DecodePaletteRows(TRasterBytes AData, const TLayout& ALayout, TRasterImage& AImage) {
  const TPalette palette(AData, ALayout);
  const int depth = ALayout.Depth;
  const unsigned indexMask = (1u << depth) - 1;
  ForEachRow(AData, ALayout, AImage, [&](const rtl::Byte* ASource, TAlphaColor* ARow) {
    // Below 8 bits a pixel, the first pixel of a byte is in its most significant bits.
    for (std::int64_t x = 0; x < ALayout.Width; ++x) {
      const std::uint64_t bit = std::uint64_t(x) * depth;
      ARow[x] = palette[(ASource[bit / 8] >> (8 - depth - bit % 8)) & indexMask];
    }
  });
}

void DecodeTrueColourRows(TRasterBytes AData, const TLayout& ALayout, TRasterImage& AImage) {
  ForEachRow(AData, ALayout, AImage, [&](const rtl::Byte* ASource, TAlphaColor* ARow) {
    for (std::int64_t x = 0; x < ALayout.Width; ++x, ASource += 3)
      ARow[x] = MakeColor(ASource[2], ASource[1], ASource[0]);
  });
}

// Whether 32-bit pixels are stored as this machine holds $AARRGGBB words (blue, green, red and
// alpha in memory on a little-endian one), the alpha perhaps left out.
bool StoredAsNativeWords(const TLayout& ALayout) {
  const auto& masks = ALayout.Masks;
  return std::endian::native == std::endian::little && ALayout.Depth == 32 && masks[0] == kRedMask &&
         masks[1] == kGreenMask && masks[2] == kBlueMask && (masks[3] == kAlphaMask || masks[3] == 0);
}

void DecodeMaskedRows(TRasterBytes AData, const TLayout& ALayout, TRasterImage& AImage) {
  const std::size_t width = std::size_t(ALayout.Width);
  if (StoredAsNativeWords(ALayout)) {
    const TAlphaColor opaque = ALayout.Masks[3] == 0 ? kAlphaMask : 0;
    ForEachRow(AData, ALayout, AImage, [&](const rtl::Byte* ASource, TAlphaColor* ARow) {
      std::memcpy(ARow, ASource, width * sizeof(TAlphaColor));
      if (opaque != 0)
        for (std::size_t x = 0; x < width; ++x) ARow[x] |= opaque;
    });
  } else {
    const TChannel red(ALayout.Masks[0], 0), green(ALayout.Masks[1], 0), blue(ALayout.Masks[2], 0),
        alpha(ALayout.Masks[3], 0xFF);
    const int bytes = ALayout.Depth / 8;
    ForEachRow(AData, ALayout, AImage, [&](const rtl::Byte* ASource, TAlphaColor* ARow) {
      for (std::size_t x = 0; x < width; ++x, ASource += bytes) {
        const std::uint32_t pixel = std::uint32_t(ReadLittleEndian(ASource, bytes));
        ARow[x] = MakeColor(red.Of(pixel), green.Of(pixel), blue.Of(pixel), alpha.Of(pixel));
      }
    });
  }
  const auto clear = [](TAlphaColor AColour) { return AlphaOf(AColour) == 0; };
  if (ALayout.AlphaUnlessAllClear && std::all_of(AImage.Pixels.begin(), AImage.Pixels.end(), clear))
    for (TAlphaColor& pixel : AImage.Pixels) pixel |= kAlphaMask;
}

// Run-length codes of 8- or 4-bit indices, read as the common readers read them. They fill the
// stored rows in turn, a run that passes a row's end going on into the next; a line end goes to
// the start of the row after the one the last line end or delta reached, and a delta moves right
// and up from where the last codes left the column. Pixels no code reaches keep colour 0. The
// codes end at the end of the bitmap, the end of the data or past the picture.
class TRunLengthDecoder {
 public:
  TRunLengthDecoder(TRasterBytes AData, const TLayout& ALayout, TRasterImage& AImage)
      : FData(AData), FAt(ALayout.PixelsAt), FPalette(AData, ALayout), FLayout(ALayout), FImage(AImage) {}

  void Decode() {
    constexpr rtl::Byte kEscape = 0, kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2;
    const std::uint64_t width = std::uint64_t(FLayout.Width), height = std::uint64_t(FLayout.Height);
    const std::uint64_t total = width * height;
    FImage.Pixels.assign(total, FPalette[0]);
    const bool fourBits = FLayout.Compression == kRunLength4;
    std::uint64_t position = 0, line = 0, column = 0;
    while (line < height && position < total && Has(2)) {
      const rtl::Byte count = Next(), code = Next();
      if (count != kEscape) {
        // count pixels of one index, or of two alternating ones (high nibble first)
        const unsigned even = fourBits ? code >> 4 : code, odd = fourBits ? code & 0x0F : code;
        position = Put(position, std::min<std::uint64_t>(count, total - position),
                       [&](std::uint64_t AIndex) { return FPalette[AIndex % 2 == 0 ? even : odd]; });
        column += count;
      } else if (code == kEndOfLine) {
        column = 0;
        position = ++line * width;
      } else if (code == kEndOfBitmap) {
        break;
      } else if (code == kDelta) {
        if (!Has(2)) break;
        column += Next();
        line += Next();
        position = line * width + column;
      } else {
        position = PutAbsolute(position, code, fourBits, total);
        column += code;
      }
    }
  }

 private:
  bool Has(std::uint64_t ACount) const { return FData.size() - FAt >= ACount; }
  rtl::Byte Next() { return FData[FAt++]; }

  // ACount indices stored as they are, as far as the data holds them, padded to 16 bits.
  std::uint64_t PutAbsolute(std::uint64_t APosition, unsigned ACount, bool AFourBits, std::uint64_t ATotal) {
    const std::uint64_t bytes = AFourBits ? (ACount + 1) / 2 : ACount;
    const std::uint64_t held = std::min<std::uint64_t>(bytes, FData.size() - FAt);
    const std::uint64_t pixels = std::min({std::uint64_t(ACount), AFourBits ? 2 * held : held, ATotal - APosition});
    const TRasterBytes indices = FData.subspan(FAt, held);  // empty where the data ends with the code
    FAt += std::min(held + bytes % 2, FData.size() - FAt);
    return Put(APosition, pixels, [&](std::uint64_t AIndex) {
      return FPalette[AFourBits ? (indices[AIndex / 2] >> (AIndex % 2 == 0 ? 4 : 0)) & 0x0F : indices[AIndex]];
    });
  }

  // Writes the colours AColour(0) to AColour(ACount - 1) from the stored position APosition
  // on; returns the position after them. The pixels lie inside the picture.
  template <class F>
  std::uint64_t Put(std::uint64_t APosition, std::uint64_t ACount, F&& AColour) {
    const std::uint64_t width = std::uint64_t(FLayout.Width), height = std::uint64_t(FLayout.Height);
    for (std::uint64_t done = 0; done < ACount;) {
      const std::uint64_t stored = (APosition + done) / width, column = (APosition + done) % width;
      const std::uint64_t row = FLayout.TopDown ? stored : height - 1 - stored;
      const std::uint64_t take = std::min(ACount - done, width - column);
      TAlphaColor* out = &FImage.Pixels[row * width + column];
      for (std::uint64_t i = 0; i < take; ++i) out[i] = AColour(done + i);
      done += take;
    }
    return APosition + ACount;
  }

  const TRasterBytes FData;
  std::uint64_t FAt;
  const TPalette FPalette;
  const TLayout& FLayout;
  TRasterImage& FImage;
};

}  // namespace

TRasterImage DecodeBmp(TRasterBytes Data) {
  const TLayout layout = ReadLayout(Data);
  CheckDecodedSize(u"BMP", layout.Width, layout.Height);
  TRasterImage image{rtl::Integer(layout.Width), rtl::Integer(layout.Height), {}};
  if (layout.Compression == kRunLength8 || layout.Compression == kRunLength4)
    TRunLengthDecoder(Data, layout, image).Decode();
  else if (layout.Depth <= 8)
    DecodePaletteRows(Data, layout, image);
  else if (layout.Depth == 24)
    DecodeTrueColourRows(Data, layout, image);
  else
    DecodeMaskedRows(Data, layout, image);
  return image;
}

}  // namespace fmx
