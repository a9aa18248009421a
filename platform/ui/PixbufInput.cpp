// What gdk-pixbuf's loaders would make of the data, read as they read it before they see it.
#include "platform/ui/PixbufInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/ui/BmpFormat.h"
#include "rtl/ByteOrder.h"

namespace fmx {

namespace {

using namespace bmp;
using rtl::ReadLittleEndian;

[[noreturn]] void Refuse(const char16_t* AFormatName, const char16_t* AProblem) {
  throw EBitmapLoadingFailed(rtl::String(AFormatName) + u" decoder: " + AProblem);
}

constexpr const char16_t* kHeaderPastTheData = u"a header reaches past the data";

// The ICO loader allocates what a header's offsets, sizes and counts say before it checks them
// against the data (a 128-byte icon asked for 1.5 GB). The whole file is here, so a header that
// reaches past its end is damage, refused.
constexpr std::uint64_t kIcoHeaderSize = 6, kIcoEntrySize = 16;

struct TColourTable {
  std::uint64_t Depth = 0;
  std::uint64_t Count = 0;  // as the header gives it
  std::uint64_t End = 0;    // where the table ends in the data
};

// The colour table after the 40-byte bitmap header at AAt (inside the data), which the loader
// allocates from the header's count before it reads it; a count of 0 means every colour of a
// depth up to 8 bits.
TColourTable ColourTableAfter(TRasterBytes AData, std::uint64_t AAt) {
  TColourTable table;
  table.Depth = ReadLittleEndian(&AData[AAt + kDepthAt], 2);
  table.Count = ReadLittleEndian(&AData[AAt + kColourCountAt], 4);
  const std::uint64_t entries = table.Count != 0 ? table.Count : table.Depth <= 8 ? std::uint64_t(1) << table.Depth : 0;
  table.End = AAt + kInfoHeaderSize + entries * 4;
  return table;
}

// Six bytes of header with the image count at 4, then 16 bytes per image: its width, height
// (0 for 256) and colour count at 0, 1 and 2, the offset of its bitmap header at 12. The loader
// reads every image as a 40-byte info header, and passes over those with a compression (PNG
// among them).
bool IcoHeadersStayInside(TRasterBytes AData) {
  const std::size_t size = AData.size();
  const std::uint64_t end = kIcoHeaderSize + kIcoEntrySize * ReadLittleEndian(&AData[4], 2);
  if (end > size) return false;  // the loader allocates the whole directory first
  for (std::uint64_t entry = kIcoHeaderSize; entry < end; entry += kIcoEntrySize) {
    const std::uint64_t at = ReadLittleEndian(&AData[entry + 12], 4);
    if (at > size) return false;
    const bool bitmap =
        size - at >= kInfoHeaderSize && ReadLittleEndian(&AData[at + kCompressionAt], 4) == kUncompressed;
    if (bitmap && ColourTableAfter(AData, at).End > size) return false;
  }
  return true;
}

struct TIconImage {
  std::uint64_t Header = 0;  // where its bitmap header starts
  std::int64_t Width = 0, Height = 0;
  std::int64_t Score = 0;
};

// The image the icon loader draws, its colour table, and where in the data it reads that
// image's pixels.
struct TDrawnIcon {
  TIconImage Image;
  TColourTable Table;
  std::uint64_t Pixels = 0;
};

// Found as the loader finds it: the images by falling score (width x height x a depth class it
// reads from the colour count), the later of equal ones first, and the first whose header says
// no compression. The loader holds the file's first bytes in one buffer, up to what it needs
// next: 54 bytes, the directory, each header it looks at, the chosen one's colour table; the
// pixels follow whatever it held by then, which is past that table where a compressed image's
// header lies further on. Nothing where the loader would stop first. The headers are inside the
// data (IcoHeadersStayInside).
std::optional<TDrawnIcon> DrawnIconImage(TRasterBytes AData) {
  constexpr std::uint64_t kFirstRead = 54;
  const std::uint64_t count = ReadLittleEndian(&AData[4], 2), size = AData.size();
  std::uint64_t held = std::max(std::min(size, kFirstRead), kIcoHeaderSize + kIcoEntrySize * count);
  std::vector<TIconImage> images;
  for (std::uint64_t i = count; i-- > 0;) {
    const rtl::Byte* entry = &AData[kIcoHeaderSize + kIcoEntrySize * i];
    const int colours = entry[2], depthClass = colours == 0 ? 32 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
    TIconImage image{ReadLittleEndian(entry + 12, 4), entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256};
    image.Score = image.Width * image.Height * depthClass;
    images.push_back(image);
  }
  std::stable_sort(images.begin(), images.end(),
                   [](const TIconImage& A, const TIconImage& B) { return A.Score > B.Score; });
  for (const TIconImage& image : images) {
    if (image.Header + kInfoHeaderSize > size) return std::nullopt;  // it waits for bytes that never come
    held = std::max(held, image.Header + kInfoHeaderSize);
    if (ReadLittleEndian(&AData[image.Header + kCompressionAt], 4) != kUncompressed) continue;
    const TColourTable table = ColourTableAfter(AData, image.Header);
    return TDrawnIcon{image, table, std::max(held, table.End)};
  }
  return std::nullopt;
}

// A side of the drawn icon image as the loader reads it from the bitmap header (the height
// counts the mask too): 0 stands for 256, and the sign only says which way the rows run.
std::int64_t IconSide(const rtl::Byte* AField, int ADivisor) {
  const std::int64_t side = std::int32_t(ReadLittleEndian(AField, 4)) / ADivisor;
  return side == 0 ? 256 : std::abs(side);
}

// The icon loader looks each pixel's colour up in the table it holds by the index alone, reading
// past the table (heap bytes) for an index the colour count leaves out. So the drawn image's
// indices stay inside its table. A 1-bit image is drawn black and white without its table.
void CheckIconColourIndices(TRasterBytes AData, const char16_t* AFormatName) {
  const std::optional<TDrawnIcon> drawn = DrawnIconImage(AData);
  if (!drawn) return;
  const std::uint64_t at = drawn->Image.Header;
  const TColourTable& table = drawn->Table;
  if ((table.Depth != 4 && table.Depth != 8) || table.Count == 0 || table.Count >= (std::uint64_t(1) << table.Depth))
    return;
  const std::int64_t width = IconSide(&AData[at + kWidthAt], 1), height = IconSide(&AData[at + kHeightAt], 2);
  if (width != drawn->Image.Width || height != drawn->Image.Height) return;  // the loader refuses those
  // Only whole rows are drawn; each is padded to four bytes.
  const std::uint64_t rowBytes = (std::uint64_t(width) * table.Depth + 31) / 32 * 4;
  for (std::uint64_t y = 0; y < std::uint64_t(height) && drawn->Pixels + (y + 1) * rowBytes <= AData.size(); ++y) {
    const rtl::Byte* row = &AData[drawn->Pixels + y * rowBytes];
    for (std::int64_t x = 0; x < width; ++x) {
      const unsigned index = table.Depth == 8 ? row[x] : x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      if (index >= table.Count) Refuse(AFormatName, u"a pixel's colour lies past the colour table");
    }
  }
}

void CheckIco(TRasterBytes AData, const char16_t* AFormatName) {
  if (AData.size() < kIcoHeaderSize) return;
  if (!IcoHeadersStayInside(AData)) Refuse(AFormatName, kHeaderPastTheData);
  CheckIconColourIndices(AData, AFormatName);
}

// Where the sub-blocks starting at AAt end: each is its length, then that many bytes; an empty
// one ends them.
std::size_t SubBlocksEnd(TRasterBytes AData, std::size_t AAt) {
  while (AAt < AData.size() && AData[AAt] != 0) AAt += AData[AAt] + 1;
  return AAt + 1;
}

constexpr rtl::Byte kGraphicControlLabel = 0xF9, kApplicationLabel = 0xFF;

// Where a GIF's first image descriptor starts (after its ','), found as the loader finds it:
// after the screen and its colour table, extensions are passed over and stray bytes skipped. Of
// a graphic control or an application extension the loader takes the first sub-block whatever
// its length, 0 too, and only then reads sub-blocks up to an empty one.
std::optional<std::size_t> FirstGifImage(TRasterBytes AData) {
  constexpr std::size_t kScreenEnd = 13;
  if (AData.size() < kScreenEnd) return std::nullopt;
  const rtl::Byte flags = AData[10];
  std::size_t at = kScreenEnd + (flags & 0x80 ? 3 * (std::size_t(2) << (flags & 7)) : 0);
  while (at < AData.size()) {
    const rtl::Byte introducer = AData[at++];
    if (introducer == ';') return std::nullopt;
    if (introducer == ',') return at;
    if (introducer != '!' || at >= AData.size()) continue;
    const rtl::Byte label = AData[at++];
    if ((label == kGraphicControlLabel || label == kApplicationLabel) && at < AData.size()) at += AData[at] + 1;
    at = SubBlocksEnd(AData, at);
  }
  return std::nullopt;
}

// The GIF loader draws the still picture from the first image alone, with an index for each of
// its pixels however little of it the screen shows: that image is held to the bitmap's limits as
// the screen is. An empty one is drawn as one pixel.
void CheckGifFirstImage(TRasterBytes AData, const char16_t* AFormatName) {
  const std::optional<std::size_t> image = FirstGifImage(AData);
  if (!image || AData.size() - *image < 9) return;  // left, top, width, height, then flags
  const rtl::Int64 width = rtl::Int64(ReadLittleEndian(&AData[*image + 4], 2)),
                   height = rtl::Int64(ReadLittleEndian(&AData[*image + 6], 2));
  if (width > 0 && height > 0) CheckDecodedSize(AFormatName, width, height);
}

}  // namespace

void CheckForPixbufLoader(TRasterBytes AData, TRasterFormat AFormat, const char16_t* AFormatName) {
  if (AFormat == TRasterFormat::Gif) CheckGifFirstImage(AData, AFormatName);
  if (AFormat == TRasterFormat::Ico) CheckIco(AData, AFormatName);
}

}  // namespace fmx
