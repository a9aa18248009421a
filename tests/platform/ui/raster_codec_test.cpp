#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/BitmapFiles.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/FileReplacement.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using uitest::ColourDistance;
using uitest::LoadError;
using uitest::PixelAt;
using uitest::RawPixels;

// A smooth picture, friendly to JPEG: red grows to the right, green downwards.
void PaintGradient(TBitmap& B) {
  TBitmapData data;
  ASSERT_TRUE(B.Map(TMapAccess::Write, data));
  for (int y = 0; y < data.Height; ++y)
    for (int x = 0; x < data.Width; ++x)
      data.SetPixel(x, y,
                    MakeColor(rtl::Byte(x * 255 / (data.Width - 1)), rtl::Byte(y * 255 / (data.Height - 1)), 0x60));
  B.Unmap(data);
}

rtl::TBytes Encode(TBitmap& B, TRasterFormat Format, int Quality = TBitmap::DefaultJpegQuality) {
  rtl::TBytesStream stream;
  B.SaveRasterToStream(stream, Format, Quality);
  return stream.Bytes();
}

TEST(RasterCodecTest, LosslessRoundTripsAreExactIncludingAlpha) {
  TBitmap b(5, 4);
  PaintGradient(b);
  uitest::SetPixels(b, {{0, 0, 0x00000000}, {1, 0, 0x80FF0000}, {2, 0, 0x1F204060}, {3, 0, 0x80C86432}});
  for (const TRasterFormat format : {TRasterFormat::Png, TRasterFormat::Bmp, TRasterFormat::Tiff, TRasterFormat::Ico}) {
    SCOPED_TRACE(int(format));
    rtl::TBytesStream stream(Encode(b, format));
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Width(), 5);
    EXPECT_EQ(loaded.Height(), 4);
    EXPECT_EQ(RawPixels(loaded), RawPixels(b));
    EXPECT_EQ(stream.Position(), stream.Size());
  }
}

// The bytes of a saved file depend on the picture alone. libtiff starts a directory and each run
// of values stored apart on an even offset, skipping a byte after an odd length; a BMP's rows are
// padded to four bytes. glibc's allocator fills what it hands out with the byte given (the
// sanitizer build's ignores it, and valgrind sees such bytes in the release build). Opaque
// pictures of widths 1 to 9 and one with alpha, which loads back as it was.
TEST(RasterCodecTest, SavedFilesHoldNothingOfTheHeap) {
  std::vector<std::unique_ptr<TBitmap>> pictures;
  for (int width = 1; width <= 9; ++width) {
    pictures.push_back(std::make_unique<TBitmap>(width, 2));
    pictures.back()->Clear(0xFF336699);
  }
  pictures.push_back(std::make_unique<TBitmap>(3, 2));
  uitest::SetPixels(*pictures.back(), {{0, 0, 0x80407240}, {1, 0, 0xFFC08040}, {2, 1, 0x01FF0000}});
  for (const TRasterFormat format : {TRasterFormat::Bmp, TRasterFormat::Tiff}) {
    for (const std::unique_ptr<TBitmap>& picture : pictures) {
      SCOPED_TRACE(testing::Message() << int(format) << ": " << picture->Width() << " x " << picture->Height());
      const auto savedOverAHeapOf = [&](int AFill) {
        mallopt(M_PERTURB, AFill);
        const rtl::TBytes saved = Encode(*picture, format);
        mallopt(M_PERTURB, 0);
        return saved;
      };
      const rtl::TBytes saved = savedOverAHeapOf(0x11);
      EXPECT_EQ(saved, savedOverAHeapOf(0x77));
      TBitmap loaded;
      rtl::TBytesStream stream(saved);
      loaded.LoadFromStream(stream);
      EXPECT_EQ(RawPixels(loaded), RawPixels(*picture));
    }
  }
}

TEST(RasterCodecTest, JpegRoundTripStaysCloseAndIsOpaque) {
  TBitmap b(32, 24);
  PaintGradient(b);
  rtl::TBytesStream jpeg(Encode(b, TRasterFormat::Jpeg, 95));
  TBitmap loaded;
  loaded.LoadFromStream(jpeg);
  ASSERT_EQ(loaded.Width(), 32);
  ASSERT_EQ(loaded.Height(), 24);
  int worst = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(AlphaOf(PixelAt(loaded, x, y)), 0xFF);
      worst = std::max(worst, ColourDistance(PixelAt(loaded, x, y), PixelAt(b, x, y)));
    }
  EXPECT_LE(worst, 12);
}

TEST(RasterCodecTest, JpegQualityChangesTheSize) {
  TBitmap b(64, 64);
  PaintGradient(b);
  TBitmapData data;
  ASSERT_TRUE(b.Map(TMapAccess::Write, data));
  for (int i = 0; i < 64; ++i) data.SetPixel(i, (i * 37) % 64, TAlphaColors::White);  // some detail
  b.Unmap(data);
  EXPECT_GT(Encode(b, TRasterFormat::Jpeg, 95).size(), Encode(b, TRasterFormat::Jpeg, 20).size());
}

TEST(RasterCodecTest, JpegComposesTransparencyOverWhite) {
  TBitmap b(8, 8);  // fully transparent
  rtl::TBytesStream jpeg(Encode(b, TRasterFormat::Jpeg));
  TBitmap loaded;
  loaded.LoadFromStream(jpeg);
  EXPECT_COLOUR_NEAR(PixelAt(loaded, 4, 4), TAlphaColors::White, 2);
}

// The same two inks, stored inverted as CMYK with and without Adobe's marker and as YCCK (made
// by scripts/make-cmyk-jpegs.py): two flat 8 x 8 blocks side by side.
TEST(RasterCodecTest, CmykAndYcckJpegsLoadAsRgb) {
  for (const char* name : {"cmyk-16x8.jpg", "cmyk-adobe-16x8.jpg", "ycck-adobe-16x8.jpg"}) {
    SCOPED_TRACE(name);
    TBitmap loaded;
    loaded.LoadFromFile(rtl::Utf8ToString(std::string(VKOZRL_SOURCE_DIR "/fuzz/corpus/images/") + name));
    ASSERT_EQ(loaded.Width(), 16);
    ASSERT_EQ(loaded.Height(), 8);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 3, 4), 0xFFC86332);   // C 0, M 128, Y 191, K 55
    EXPECT_COLOUR_EQ(PixelAt(loaded, 12, 4), 0xFF0ED1EF);  // C 240, M 32, Y 0, K 16
  }
}

// 8-bit palette files as a tool writes them (ImageMagick: `convert -size 2x32 gradient:red-blue
// -colors 32 -type Palette`, the BMP as BMP3, which it run-length encodes): red fading to blue
// downwards.
TEST(RasterCodecTest, PaletteBmpAndIcoLoadTheirColours) {
  for (const char* name : {"bmp8-rle-palette-2x32.bmp", "ico8-palette-2x32.ico"}) {
    SCOPED_TRACE(name);
    TBitmap loaded;
    loaded.LoadFromFile(rtl::Utf8ToString(std::string(VKOZRL_SOURCE_DIR "/fuzz/corpus/images/") + name));
    ASSERT_EQ(loaded.Width(), 2);
    ASSERT_EQ(loaded.Height(), 32);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 0, 0), 0xFFFF0000);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 1, 1), 0xFFF70008);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 1, 31), 0xFF0000FF);
  }
}

// A writer may leave bytes between a BMP's colour table and its pixels: the file header says
// where the pixels start.
TEST(RasterCodecTest, BmpPixelsAreReadWhereTheFileHeaderPutsThem) {
  for (const uitest::TGapBmpCase& row : uitest::BmpsWithAGap()) {
    SCOPED_TRACE(row.Why);
    TBitmap loaded;
    rtl::TBytesStream stream(row.Bmp);
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.Width(), 4);
    ASSERT_EQ(loaded.Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_COLOUR_EQ(PixelAt(loaded, x, y), uitest::Ink(row.Picture[y][x])) << x << "," << y;
  }
}

// The CRC-32 of PNG chunks, to forge a header that passes libpng's checks.
std::uint32_t Crc32(const rtl::Byte* Data, std::size_t Length) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < Length; ++i) {
    crc ^= Data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian(rtl::Byte* At, std::uint32_t Value) {
  for (int i = 0; i < 4; ++i) At[i] = rtl::Byte(Value >> (24 - 8 * i));
}

rtl::TBytes SmallPng() {
  TBitmap b(2, 2);
  return Encode(b, TRasterFormat::Png);
}

struct TBadImage {
  const char* Name;
  rtl::TBytes (*Make)();
  const char* Expected;
};

void PrintTo(const TBadImage& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class BadImageTest : public ::testing::TestWithParam<TBadImage> {};

TEST_P(BadImageTest, RaisesNamingTheProblem) {
  const std::string message = LoadError(GetParam().Make());
  EXPECT_NE(message.find(GetParam().Expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Garbage, BadImageTest,
    ::testing::Values(TBadImage{"Empty", [] { return rtl::TBytes(); }, "Bitmap: no image data"},
                      TBadImage{"Text", [] { return rtl::StringToUtf8Bytes(u"<svg/>"); },
                                "Bitmap: the data is no image of a known format"},
                      TBadImage{"PngSignatureOnly",
                                [] {
                                  rtl::TBytes b = SmallPng();
                                  b.resize(12);
                                  return b;
                                },
                                "PNG decoder:"},
                      TBadImage{"PngDamagedData",
                                [] {
                                  rtl::TBytes b = SmallPng();
                                  for (std::size_t i = 33; i < b.size(); ++i) b[i] ^= 0x5A;
                                  return b;
                                },
                                "PNG decoder:"},
                      TBadImage{"PngTooLarge",
                                [] {
                                  rtl::TBytes b = SmallPng();
                                  PutBigEndian(&b[16], 100000);  // IHDR width
                                  PutBigEndian(&b[29], Crc32(&b[12], 17));
                                  return b;
                                },
                                "PNG decoder: image size 100000 x 2 is not supported"},
                      TBadImage{"JpegSignatureThenGarbage",
                                [] { return rtl::TBytes{0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x42}; }, "JPEG decoder:"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class RasterFileTest : public ::testing::Test {
 protected:
  rtl::String PathOf(const char* Name) { return rtl::Utf8ToString(FDir.File(Name)); }

  testsupport::TempDir FDir;
};

TEST_F(RasterFileTest, FormatFollowsTheExtension) {
  TBitmap b(6, 5);
  PaintGradient(b);
  for (const char* name : {"a.png", "b.JPG", "c.jpeg", "d.bmp", "e.TIF", "f.tiff", "g.ico"}) {
    b.SaveToFile(PathOf(name));
    TBitmap loaded;
    loaded.LoadFromFile(PathOf(name));
    EXPECT_EQ(loaded.Width(), 6) << name;
    EXPECT_COLOUR_NEAR(PixelAt(loaded, 3, 2), PixelAt(b, 3, 2), 16) << name;
  }
  rtl::TFileStream png(PathOf("a.png"), rtl::fmOpenRead);
  rtl::Byte first = 0;
  png.ReadBuffer(&first, 1);
  EXPECT_EQ(first, 0x89);
}

TEST_F(RasterFileTest, UnknownExtensionRaisesBeforeCreatingTheFile) {
  TBitmap b(2, 2);
  EXPECT_THROW(b.SaveToFile(PathOf("x.gif")), EBitmapSavingFailed);
  EXPECT_FALSE(std::filesystem::exists(FDir.File("x.gif")));
}

TEST_F(RasterFileTest, SaveReplacesTheFileAndAFailedSaveKeepsIt) {
  TBitmap b(3, 2);
  PaintGradient(b);
  TBitmap empty;
  for (const char* name : {"a.png", "b.jpg"}) {
    EXPECT_TRUE(testsupport::SaveReplacesTheFile(
        [&](const std::string& APath) { b.SaveToFile(rtl::Utf8ToString(APath)); }, name));
    EXPECT_TRUE(testsupport::FailedSaveKeepsTheFile<EBitmapSavingFailed>(
        [&](const std::string& APath) { empty.SaveToFile(rtl::Utf8ToString(APath)); }, name));
  }
}

TEST_F(RasterFileTest, EmptyBitmapAndMissingFileRaise) {
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(PathOf("e.png")), EBitmapSavingFailed);
  EXPECT_THROW(empty.LoadFromFile(PathOf("missing.png")), rtl::EFOpenError);
}

}  // namespace
}  // namespace fmx
