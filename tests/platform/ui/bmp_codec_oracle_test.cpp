// BMP judged by ImageMagick and gdk-pixbuf: files of every kind, built from their fields, load
// with the pixels ImageMagick reads from them; saved files read back with their colours and
// alpha in both.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/BitmapFiles.h"
#include "platform/ui/ImageMagickPixels.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using uitest::BmpFile;
using uitest::DibWithTable;
using uitest::kBitFields;
using uitest::PaletteRows;
using uitest::RunLengthBmp;
using uitest::TIndexRows;
using uitest::TMasks;
using uitest::TrueColourRows;
using uitest::TWordRows;
using uitest::WordBmp;

// One parameter row: the bytes of a BMP file and the text naming its case.
struct TBmpKind {
  std::string Why;
  rtl::TBytes Bmp;
  // The masks of a picture with fields of fewer than 5 bits, which ImageMagick reads short of
  // full (a field v of n bits as v x 2^(8 - n), so 15 of 4 bits as 240). The bitmap repeats
  // the field's bits instead, so that all of them set are 255, as it does for wider fields,
  // where the two agree.
  TMasks NarrowFields{};
};

// Lets gtest name a failing row by its Why text rather than by printing its bytes.
void PrintTo(const TBmpKind& ARow, std::ostream* AOut) { *AOut << ARow.Why; }

// AImageMagick with each field of ANarrowFields widened as the bitmap widens it.
TAlphaColor AsTheBitmapWidens(TAlphaColor AImageMagick, const TMasks& ANarrowFields) {
  // The bit offset of each channel in a TAlphaColor, in the order TMasks uses: red, green, blue,
  // alpha.
  constexpr int kShifts[] = {16, 8, 0, 24};  // red, green, blue, alpha
  TAlphaColor colour = AImageMagick;
  for (int i = 0; i < 4; ++i) {
    const int bits = std::popcount(ANarrowFields[i]);
    // A channel without a field, or with 5 bits or more, keeps ImageMagick's value.
    if (bits == 0 || bits >= 5) continue;
    // Undoes ImageMagick's scaling: a 4-bit field of 9, read as 144 (0x90), gives 9 back.
    const unsigned value = ((AImageMagick >> kShifts[i]) & 0xFF) >> (8 - bits);
    unsigned widened = 0;
    // Repeats the field's bits from the top down and cuts the last copy short: 9 of 4 bits gives
    // 0x90 | 0x09 = 0x99, and 5 (binary 101) of 3 bits gives 0xA0 | 0x14 | 0x02 = 0xB6.
    for (int at = 8 - bits; at > -bits; at -= bits) widened |= at >= 0 ? value << at : value >> -at;
    // Replaces only that channel's byte.
    colour = (colour & ~(0xFFu << kShifts[i])) | widened << kShifts[i];
  }
  return colour;
}

// Reads a file kept with the image corpus under the source tree's fuzz directory.
rtl::TBytes CorpusFile(const char* AName) {
  return testsupport::FileBytes(std::string(VKOZRL_SOURCE_DIR "/fuzz/corpus/images/") + AName);
}

std::vector<TBmpKind> BmpKinds() {
  // sixteen uses indices up to 15 and wide up to 255, so the tables of 16 and 256 colours are read
  // near their ends; six stays within its table of 6.
  const TIndexRows two{{0, 1, 1, 0}, {1, 0, 0, 1}}, sixteen{{15, 7, 3}, {0, 8, 12}, {1, 2, 14}},
      six{{5, 0, 3}, {1, 4, 2}, {2, 2, 5}}, wide{{255, 7, 128}, {0, 200, 13}, {64, 1, 254}};
  // Values whose 5 or 6 bits widen to other values when scaled and rounded than when repeated.
  const TWordRows fiveFiveFive{{0x7FFF, 0x0000, 0x1234, 0x4210}, {0x7C00, 0x03E0, 0x001F, 0x0C63}};
  const TWordRows fiveSixFive{{0xFFFF, 0x0000, 0x1234, 0x8410, 0x0160}, {0x0180, 0x0600, 0x0018, 0x1800, 0xF81F}};
  const TWordRows argb{{0x80C08040, 0x00102030}, {0xFFFFFFFF, 0x40FF0000}};
  // rgb565 is also given to a V5 header without compression, where the row's name says the masks
  // must not count.
  const TMasks rgb555{0x7C00, 0x03E0, 0x001F, 0}, rgb565{0xF800, 0x07E0, 0x001F, 0},
      bgra{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  // The first field passed to DibWithTable is the header's size in bytes, as each row's name tells
  // (12 core, 40 info, 64 OS/2 2.x, 124 V5), and a negative height makes the rows top-down; rows
  // with fields under 5 bits repeat their masks as NarrowFields.
  std::vector<TBmpKind> kinds{
      {"1 bit, info header", BmpFile(DibWithTable({40, 4, 2, 1}, 2), 0, PaletteRows(two, 1))},
      {"1 bit, core header", BmpFile(DibWithTable({12, 4, 2, 1}, 2), 0, PaletteRows(two, 1))},
      {"4 bits, every colour, an odd width", BmpFile(DibWithTable({40, 3, 3, 4}, 16), 0, PaletteRows(sixteen, 4))},
      {"4 bits, 6 colours", BmpFile(DibWithTable({40, 3, 3, 4, 0, 6}, 6), 0, PaletteRows(six, 4))},
      {"8 bits, every colour", BmpFile(DibWithTable({40, 3, 3, 8}, 256), 0, PaletteRows(wide, 8))},
      {"8 bits, core header", BmpFile(DibWithTable({12, 3, 3, 8}, 256), 0, PaletteRows(wide, 8))},
      {"8 bits, 6 colours, top-down", BmpFile(DibWithTable({40, 3, -3, 8, 0, 6}, 6), 0, PaletteRows(six, 8))},
      {"the issue's 4 bits whose pixels start inside the colour table its count implies",
       CorpusFile("bmp4-pixels-inside-the-colour-table.bmp")},
      // Bottom row first: runs, line ends, the end of the bitmap.
      {"RLE8, runs and line ends", RunLengthBmp(8, 4, 3, {2, 1, 2, 2, 0, 0, 4, 3, 0, 0, 1, 4, 3, 5, 0, 1})},
      {"RLE8, absolute runs of 3 (padded) and 4",
       RunLengthBmp(8, 4, 2, {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 0, 4, 5, 6, 7, 8, 0, 1})},
      {"RLE8, a delta 2 right and 1 up", RunLengthBmp(8, 4, 3, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1})},
      {"RLE8, the bitmap ends after a row and a half", RunLengthBmp(8, 4, 3, {4, 1, 0, 0, 2, 2, 0, 1})},
      {"RLE8, a run past a row's end, then a line end", RunLengthBmp(8, 4, 3, {6, 1, 0, 0, 1, 2, 0, 1})},
      {"RLE8, the data ends without an end of bitmap", RunLengthBmp(8, 4, 2, {4, 1, 0, 0, 4, 2})},
      {"RLE8, top-down", RunLengthBmp(8, 4, -2, {4, 1, 0, 0, 4, 2, 0, 1})},
      {"RLE8 as ImageMagick writes it", CorpusFile("bmp8-rle-palette-2x32.bmp")},
      {"RLE4, absolute runs of 5 (padded) and 3, runs of two alternating colours",
       RunLengthBmp(4, 5, 2, {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 0, 3, 0x67, 0x80, 2, 0x9A, 0, 1})},
      {"RLE4, a delta and an early end", RunLengthBmp(4, 4, 3, {1, 0x50, 0, 2, 1, 1, 3, 0x67, 0, 1})},
      {"24 bits, an odd width", BmpFile(DibWithTable({40, 3, 3, 24}, 0), 0, TrueColourRows(sixteen))},
      {"24 bits, core header", BmpFile(DibWithTable({12, 3, 3, 24}, 0), 0, TrueColourRows(six))},
      {"24 bits, top-down", BmpFile(DibWithTable({40, 3, -3, 24}, 0), 0, TrueColourRows(six))},
      {"24 bits, OS/2 2.x header", BmpFile(DibWithTable({64, 3, 3, 24}, 0), 0, TrueColourRows(six))},
      {"24 bits, V5 header", BmpFile(DibWithTable({124, 3, 3, 24}, 0), 0, TrueColourRows(six))},
      {"24 bits with bit fields, which change nothing",
       BmpFile(DibWithTable({40, 3, 3, 24, kBitFields, 0, {0xFF, 0xFF00, 0xFF0000}}, 0), 0, TrueColourRows(six))},
      {"16 bits, no compression: 5-5-5", WordBmp(40, 16, 0, {}, fiveFiveFive)},
      {"16 bits, V5 header without compression: 5-5-5 whatever its masks", WordBmp(124, 16, 0, rgb565, fiveFiveFive)},
      {"16 bits, 5-6-5 masks after the info header", WordBmp(40, 16, kBitFields, rgb565, fiveSixFive)},
      {"16 bits, 5-5-5 masks in a 56-byte header", WordBmp(56, 16, kBitFields, rgb555, fiveFiveFive)},
      {"16 bits, 1-5-5-5 with alpha, V4 header",
       WordBmp(108, 16, kBitFields, {0x7C00, 0x03E0, 0x001F, 0x8000}, {{0x9234, 0x7FFF, 0xFFFF, 0x0000}}),
       {0x7C00, 0x03E0, 0x001F, 0x8000}},
      {"16 bits, 4-4-4-4 with alpha, V5 header",
       WordBmp(124, 16, kBitFields, {0x0F00, 0x00F0, 0x000F, 0xF000}, {{0xF000, 0x0FFF, 0x8421, 0x7F3C}}),
       {0x0F00, 0x00F0, 0x000F, 0xF000}},
      {"the issue's 16 bits, 4-4-4-4 with alpha, 56-byte header",
       CorpusFile("bmp16-alpha-mask-4444.bmp"),
       {0x0F00, 0x00F0, 0x000F, 0xF000}},
      {"the issue's 16 bits, 5-6-5, a gap before the pixels", CorpusFile("bmp16-bitfields-gap-before-the-pixels.bmp")},
      {"32 bits, no compression, the fourth byte 0 everywhere: opaque",
       WordBmp(40, 32, 0, {}, {{0x00C08040, 0x00102030}, {0x00FFFFFF, 0}})},
      {"32 bits, no compression, the fourth byte set somewhere: alpha", WordBmp(40, 32, 0, {}, argb)},
      {"32 bits, V5 header without compression: opaque", WordBmp(124, 32, 0, bgra, argb)},
      {"32 bits, masks after the info header: no alpha", WordBmp(40, 32, kBitFields, bgra, argb)},
      {"32 bits, masks with alpha in a 56-byte header", WordBmp(56, 32, kBitFields, bgra, argb)},
      {"32 bits, masks with alpha in a V5 header", WordBmp(124, 32, kBitFields, bgra, argb)},
      {"32 bits, red in the low byte, V4 header",
       WordBmp(108, 32, kBitFields, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, argb)},
      {"32 bits, alpha in the low byte, V5 header",
       WordBmp(124, 32, kBitFields, {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, argb)},
      {"32 bits, masks without bits: black", WordBmp(40, 32, kBitFields, {}, argb)},
      {"the issue's 32 bits, masks after the info header, a gap before the pixels",
       CorpusFile("bmp32-bitfields-gap-before-the-pixels.bmp")},
      {"the issue's 32 bits, V5 masks, a colour table before the pixels",
       CorpusFile("bmp32-v5-bitfields-after-a-colour-table.bmp")},
      {"the issue's 32 bits, a colour table of 2 before the pixels", CorpusFile("bmp32-two-colour-table.bmp")},
  };
  // Appends the shared gap cases, moving their bytes out of the temporary list; NarrowFields stays
  // empty, so no channel is widened.
  for (uitest::TGapBmpCase& gap : uitest::BmpsWithAGap())
    kinds.push_back({std::string("a gap before the pixels: ") + gap.Why, std::move(gap.Bmp)});
  return kinds;
}

class BmpKind : public ::testing::TestWithParam<TBmpKind> {};

TEST_P(BmpKind, LoadsWithThePixelsImageMagickReads) {
  const TBmpKind& row = GetParam();
  testsupport::TempDir dir;
  const std::string path = dir.File("kind.bmp");
  // The bitmap and ImageMagick, run as an external tool, read the same file on disk.
  testsupport::WriteFileBytes(path, std::string(row.Bmp.begin(), row.Bmp.end()));
  const std::vector<TAlphaColor> magick = uitest::ImageMagickColours(path);
  // An empty list would make the loop below check nothing, so a refused file fails here.
  ASSERT_FALSE(magick.empty()) << "ImageMagick reads no pixels";
  TBitmap loaded;
  ASSERT_NO_THROW(loaded.LoadFromFile(rtl::Utf8ToString(path)));
  // Equal counts come first, so the index arithmetic below maps each of ImageMagick's row-by-row
  // colours to a pixel of the loaded bitmap.
  ASSERT_EQ(std::size_t(loaded.Width()) * std::size_t(loaded.Height()), magick.size());
  for (std::size_t i = 0; i < magick.size(); ++i) {
    // In a picture 3 wide, i = 5 is x 2, y 1.
    const int x = int(i % std::size_t(loaded.Width())), y = int(i / std::size_t(loaded.Width()));
    // The expected colour is widened as the bitmap widens narrow fields, then sent through a 1 x 1
    // bitmap, since premultiplied storage may move a translucent colour by a step on the way back.
    EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, x, y), uitest::AsStored(AsTheBitmapWidens(magick[i], row.NarrowFields)))
        << x << "," << y;
  }
}

// BmpKinds is called before any of these tests runs, building every row at once.
INSTANTIATE_TEST_SUITE_P(Table, BmpKind, ::testing::ValuesIn(BmpKinds()));

// Lets unique_ptr drop the pixbuf's reference when it goes out of scope.
struct TPixbufUnref {
  void operator()(GdkPixbuf* APixbuf) const { g_object_unref(APixbuf); }
};

// The straight colours gdk-pixbuf reads from APath, row by row; none when it refuses the file.
std::vector<TAlphaColor> PixbufColours(const std::string& APath) {
  // The error argument is nullptr, so a refused file only yields a null pixbuf and so an empty
  // list.
  const std::unique_ptr<GdkPixbuf, TPixbufUnref> pixbuf(gdk_pixbuf_new_from_file(APath.c_str(), nullptr));
  std::vector<TAlphaColor> colours;
  if (!pixbuf) return colours;
  const int width = gdk_pixbuf_get_width(pixbuf.get()), height = gdk_pixbuf_get_height(pixbuf.get());
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get()), stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  // Read-only access to the pixel bytes, which stay owned by the pixbuf.
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows may be padded, so each starts stride bytes after the one before, not width times
      // channels.
      const guchar* p = pixels + y * stride + x * channels;
      // A picture without an alpha channel comes back with three channels and counts as opaque.
      colours.push_back(MakeColor(p[0], p[1], p[2], channels == 4 ? p[3] : 0xFF));
    }
  return colours;
}

// An opaque picture of an odd width and one with clear, half and nearly clear pixels, saved as
// BMP: ImageMagick and gdk-pixbuf read the colours the bitmap holds, alpha included, and
// ImageMagick names an opaque one's format BMP3 (the info header) and the other BMP (V5).
TEST(BmpCodec, SavedFilesReadBackWithTheirAlphaInOtherReaders) {
  TBitmap opaque(3, 2), clear(4, 2);
  opaque.Clear(0xFF336699);
  uitest::SetPixels(opaque, {{0, 0, 0xFF102030}, {1, 0, 0xFFFFFFFF}, {2, 1, 0xFF80E380}});
  // Alphas of 0, 0x80 and 0x01 give the clear, half and nearly clear pixels.
  uitest::SetPixels(clear, {{0, 0, 0x00000000}, {1, 0, 0x80407240}, {2, 0, 0x01FF0000}, {3, 1, 0xFFC08040}});
  testsupport::TempDir dir;
  // Each picture is saved to its own file, named by the format ImageMagick should report for it.
  for (const auto& [picture, format] : {std::pair{&opaque, "BMP3"}, std::pair{&clear, "BMP"}}) {
    SCOPED_TRACE(format);
    const std::string path = dir.File(std::string(format) + ".bmp");
    picture->SaveToFile(rtl::Utf8ToString(path));
    // With %m, identify prints only the format name, which is compared whole.
    const testsupport::TToolResult identified =
        testsupport::RunTool("identify -format '%m' " + testsupport::Quoted(path));
    EXPECT_EQ(identified.Output, format);
    for (const auto& [reader, colours] :
         {std::pair{"ImageMagick", uitest::ImageMagickColours(path)}, std::pair{"gdk-pixbuf", PixbufColours(path)}}) {
      // ASSERT_EQ returns from the whole test, so a size mismatch for one reader skips every check
      // after it.
      ASSERT_EQ(colours.size(), std::size_t(picture->Width() * picture->Height())) << reader;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = int(i % std::size_t(picture->Width())), y = int(i / std::size_t(picture->Width()));
        // The reader's straight colour goes through the same premultiplied round trip as the
        // bitmap's own pixels before they are compared.
        EXPECT_COLOUR_EQ(uitest::AsStored(colours[i]), uitest::PixelAt(*picture, x, y))
            << reader << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace fmx
