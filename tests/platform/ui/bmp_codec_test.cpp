// The BMP decoder's refusals, its readings where ImageMagick reads otherwise, and run-length data
// that ends inside a code.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/BitmapFiles.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/ByteOrder.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using uitest::BmpFile;
using uitest::DibWithTable;
using uitest::Ink;
using uitest::kBitFields;
using uitest::PaletteRows;
using uitest::RunLengthBmp;
using uitest::WordBmp;

// AFile with ACount bytes at AAt replaced by AValue.
rtl::TBytes With(rtl::TBytes AFile, std::size_t AAt, std::int64_t AValue, int ACount = 4) {
  rtl::WriteLittleEndian(&AFile[AAt], std::uint64_t(AValue), ACount);
  return AFile;
}

// ABmp loaded, with the pixels APixels (top row first).
void ExpectPicture(const rtl::TBytes& ABmp, const std::vector<TAlphaColor>& APixels) {
  TBitmap loaded;
  rtl::TBytesStream stream(ABmp);
  ASSERT_NO_THROW(loaded.LoadFromStream(stream));
  ASSERT_EQ(std::size_t(loaded.Width() * loaded.Height()), APixels.size());
  for (std::size_t i = 0; i < APixels.size(); ++i)
    EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, int(i % loaded.Width()), int(i / loaded.Width())),
                     uitest::AsStored(APixels[i]))
        << i;
}

// Fields of the file header and the info header after it.
constexpr std::size_t kPixelsAt = 10, kHeaderSizeAt = 14, kWidthAt = 18, kHeightAt = 22, kDepthAt = 28,
                      kCompressionAt = 30;

TEST(BmpCodec, DamagedAndUnsupportedFilesAreRefused) {
  const uitest::TIndexRows square{{0, 1}, {2, 3}};
  const rtl::TBytes palette = BmpFile(DibWithTable({40, 2, 2, 8, 0, 4}, 4), 0, PaletteRows(square, 8));
  const rtl::TBytes trueColour = BmpFile(DibWithTable({40, 2, 2, 24}, 0), 0, uitest::TrueColourRows(square));
  const rtl::TBytes masked = WordBmp(40, 32, kBitFields, {0xFF0000, 0xFF00, 0xFF}, {{1, 2}});
  const struct {
    const char* Why;
    rtl::TBytes Bmp;
    const char* Error;
  } rows[] = {
      {"a file of 17 bytes", rtl::TBytes(palette.begin(), palette.begin() + 17), "a header reaches past the data"},
      {"a header of 16 bytes", With(trueColour, kHeaderSizeAt, 16), "a bitmap header of 16 bytes is not supported"},
      {"2 bits a pixel", With(palette, kDepthAt, 2, 2), "a depth of 2 bits a pixel is not supported"},
      {"0 bits a pixel", With(trueColour, kDepthAt, 0, 2), "a depth of 0 bits a pixel is not supported"},
      {"RLE8 of 24-bit pixels", With(trueColour, kCompressionAt, 1), "compression 1 of 24-bit pixels is not supported"},
      {"RLE4 of 8-bit pixels", With(palette, kCompressionAt, 2), "compression 2 of 8-bit pixels is not supported"},
      {"masks for 8-bit pixels", With(palette, kCompressionAt, kBitFields),
       "compression 3 of 8-bit pixels is not supported"},
      {"a JPEG inside", With(trueColour, kCompressionAt, 4), "compression 4 of 24-bit pixels is not supported"},
      {"a PNG inside", With(trueColour, kCompressionAt, 5), "compression 5 of 24-bit pixels is not supported"},
      {"four masks after the info header", With(masked, kCompressionAt, 6),
       "compression 6 of 32-bit pixels is not supported"},
      // To the OS/2 2.x header, 3 is a Huffman code.
      {"OS/2 compression 3", BmpFile(DibWithTable({64, 2, 2, 24, kBitFields}, 0), 0, uitest::TrueColourRows(square)),
       "compression 3 of 24-bit pixels is not supported"},
      {"a mask whose bits are not contiguous", WordBmp(124, 32, kBitFields, {0xF0F000, 0xF00, 0xFF}, {{1}}),
       "a colour mask's bits are not contiguous"},
      {"masks after the info header cut off", rtl::TBytes(masked.begin(), masked.begin() + 60),
       "a header reaches past the data"},
      {"an index past 4 colours", BmpFile(DibWithTable({40, 2, 2, 8, 0, 4}, 4), 0, PaletteRows({{0, 7}, {2, 3}}, 8)),
       "a pixel's colour lies past the colour table"},
      // ImageMagick draws such a 1-bit pixel in colour 0 and refuses it at 4 and 8 bits.
      {"1 bit, 1 colour, an index of 1", BmpFile(DibWithTable({40, 2, 1, 1, 0, 1}, 1), 0, PaletteRows({{0, 1}}, 1)),
       "a pixel's colour lies past the colour table"},
      {"RLE8, a run past 16 colours", RunLengthBmp(8, 2, 1, {2, 16, 0, 1}),
       "a pixel's colour lies past the colour table"},
      {"RLE4, an absolute run past 4 colours",
       BmpFile(DibWithTable({40, 3, 1, 4, 2, 4}, 4), 0, {0, 3, 0x12, 0x90, 0, 1}),
       "a pixel's colour lies past the colour table"},
      {"pixels at offset 0", With(trueColour, kPixelsAt, 0), "the pixels start inside the bitmap header"},
      {"pixels inside the bitmap header", With(trueColour, kPixelsAt, 30), "the pixels start inside the bitmap header"},
      {"the last row a byte short", rtl::TBytes(trueColour.begin(), trueColour.end() - 1),
       "the pixels reach past the data"},
      {"a negative width", With(trueColour, kWidthAt, -2), "image size -2 x 2 is not supported"},
      {"no rows", With(trueColour, kHeightAt, 0), "image size 2 x 0 is not supported"},
      {"the lowest height", With(trueColour, kHeightAt, INT_MIN), "image size 2 x 2147483648 is not supported"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(uitest::LoadError(row.Bmp), std::string("BMP decoder: ") + row.Error) << row.Why;
}

// Run-length codes announce a picture that few bytes fill: it is held to the load limit before
// its pixels are allocated.
TEST(BmpCodec, RunLengthPicturesAreHeldToTheLoadLimit) {
  const TMaxLoadPixelsScope limit(rtl::Int64(1) << 20);
  EXPECT_EQ(uitest::LoadError(RunLengthBmp(8, 4096, 4096, {0, 1})),
            "BMP decoder: image size 4096 x 4096 is above TBitmap::MaxLoadPixels (1048576 pixels)");
}

// Pictures whose reading ImageMagick does not share, each pixel given (top row first).
TEST(BmpCodec, PicturesImageMagickReadsOtherwise) {
  // 10, 10, 10 and 2 bits: a wide field keeps its top 8 bits, a narrow one repeats its bits.
  const std::uint32_t wide = 3u << 30 | 1023u << 20 | 512u << 10 | 1, narrow = 1u << 30 | 1023;
  const struct {
    const char* Why;
    rtl::TBytes Bmp;
    std::vector<TAlphaColor> Pixels;
  } rows[] = {
      // ImageMagick reads its table in 3-byte entries, as after the core header.
      {"OS/2 2.x header, 8 bits: 4-byte colour entries",
       BmpFile(DibWithTable({64, 2, 1, 8, 0, 2}, 2), 0, PaletteRows({{1, 0}}, 8)),
       {Ink(1), Ink(0)}},
      // ImageMagick reads 1023 of 10 bits as 254, and 3 of 2 bits as 192.
      {"10-10-10-2 masks",
       WordBmp(124, 32, kBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, {{wide, narrow}}),
       {0xFFFF8000, 0x550000FF}},
      // A run's index for odd pixels is read only where such a pixel is drawn.
      {"RLE4, a run of 1 whose second index is past the table",
       BmpFile(DibWithTable({40, 1, 1, 4, 2, 2}, 2), 0, {1, 0x1F, 0, 1}),
       {Ink(1)}},
      // The codes stop at the picture's last pixel.
      {"RLE8, a run of 255 past the last pixel, then a delta far past it",
       RunLengthBmp(8, 2, 2, {255, 1, 0, 2, 255, 255, 0, 1}),
       {Ink(1), Ink(1), Ink(1), Ink(1)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Why);
    ExpectPicture(row.Bmp, row.Pixels);
  }
}

// Run-length data that ends right after an absolute run's code, or inside its indices: the
// pixels its bytes give are drawn, the rest of the picture keeps colour 0.
TEST(BmpCodec, RunLengthDataEndingInAnAbsoluteRunKeepsWhatItHolds) {
  const std::string corpus = VKOZRL_SOURCE_DIR "/fuzz/corpus/images/";
  // 10 x 4, 8 bits: a run of 2 in colour 1, then "5 indices" and no more data.
  const rtl::TBytes afterTheCode = testsupport::FileBytes(corpus + "bmp8-rle-ends-after-an-absolute-run-code.bmp");
  rtl::TBytes insideTheIndices = afterTheCode;
  insideTheIndices.push_back(1);
  const TAlphaColor back8 = 0xFF203040, ink8 = 0xFFA0B0C0;
  std::vector<TAlphaColor> twoDrawn(40, back8), threeDrawn(40, back8);
  for (int x : {0, 1}) twoDrawn[30 + x] = threeDrawn[30 + x] = ink8;  // the bottom row is stored first
  threeDrawn[32] = ink8;
  // 10 x 6, 4 bits: a bottom row alternating colours 1 and 2, a line end, then "5 indices".
  const rtl::TBytes cutAfterTheCode = testsupport::FileBytes(corpus + "bmp4-rle-cut-after-an-absolute-run-code.bmp");
  std::vector<TAlphaColor> bottomRowDrawn(60, 0xFF7E9E50);
  for (int x = 0; x < 10; ++x) bottomRowDrawn[50 + x] = x % 2 == 0 ? 0xFFBFFDDD : 0xFFD510EF;
  const struct {
    const char* Why;
    const rtl::TBytes& Bmp;
    const std::vector<TAlphaColor>& Pixels;
  } rows[] = {
      {"RLE8, ending after the code", afterTheCode, twoDrawn},
      {"RLE8, ending after the first of its indices", insideTheIndices, threeDrawn},
      {"RLE4, cut after the code", cutAfterTheCode, bottomRowDrawn},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Why);
    ExpectPicture(row.Bmp, row.Pixels);
  }
}

}  // namespace
}  // namespace fmx
