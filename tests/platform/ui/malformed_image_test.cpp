// Damaged PNG, JPEG, GIF, BMP, TIFF and ICO bytes against the bitmap's loader: every load either succeeds with
// a size inside the limits or raises EBitmapLoadingFailed and leaves the bitmap as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/ByteOrder.h"
#include "support/Malformed.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using namespace testsupport;
using uitest::LoadError;

constexpr int kRounds = 600;

rtl::TBytes Sample(TRasterFormat Format, rtl::Integer Width = 16, rtl::Integer Height = 12) {
  TBitmap b(Width, Height);
  TBitmapData data;
  EXPECT_TRUE(b.Map(TMapAccess::Write, data));
  for (int y = 0; y < data.Height; ++y)
    for (int x = 0; x < data.Width; ++x)
      data.SetPixel(x, y, MakeColor(rtl::Byte(x * 16), rtl::Byte(y * 20), 0x60, rtl::Byte(255 - x)));
  b.Unmap(data);
  rtl::TBytesStream stream;
  b.SaveRasterToStream(stream, Format);
  return stream.Bytes();
}

AssertionResult LoadsOrFailsCleanly(const rtl::TBytes& Bytes) {
  TBitmap b(3, 2);
  b.Clear(TAlphaColors::Red);
  rtl::TBytesStream stream(Bytes);
  bool loaded = false;
  if (auto r = EndsCleanly<EBitmapLoadingFailed>([&] {
        b.LoadFromStream(stream);
        loaded = true;
      });
      !r)
    return r;
  if (!loaded) {
    if (b.Width() != 3 || b.Height() != 2 || uitest::PixelAt(b, 2, 1) != TAlphaColors::Red)
      return AssertionFailure() << "a failed load changed the bitmap";
  } else if (b.IsEmpty() || b.Width() > TBitmap::MaxBitmapSize || b.Height() > TBitmap::MaxBitmapSize ||
             rtl::Int64(b.Width()) * b.Height() > TBitmap::MaxBitmapPixels) {
    return AssertionFailure() << "loaded a size outside the limits: " << b.Width() << " x " << b.Height();
  }
  return AssertionSuccess();
}

TEST(MalformedImage, TruncatedAndMutatedPngAndJpegFailCleanly) {
  // Beside the bitmap's own, JPEGs of four channels (the decoder makes them RGB itself).
  const std::string fourChannels = VKOZRL_SOURCE_DIR "/fuzz/corpus/images/";
  EXPECT_TRUE(ForEachMalformed(std::vector<rtl::TBytes>{Sample(TRasterFormat::Png), Sample(TRasterFormat::Jpeg),
                                                        FileBytes(fourChannels + "cmyk-adobe-16x8.jpg"),
                                                        FileBytes(fourChannels + "ycck-adobe-16x8.jpg")},
                               ByteSpecials(), kRounds, LoadsOrFailsCleanly));
}

// GIF, which gdk-pixbuf does not write: a 2 x 2 picture by hand.
const rtl::TBytes kGif{'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x02, 0x00, 0x80, 0x00,
                       0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00,
                       0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x84, 0x1D, 0x05, 0x00, 0x3B};

TEST(MalformedImage, TruncatedAndMutatedPixbufFormatsFailCleanly) {
  TBitmap decoded;
  rtl::TBytesStream stream(kGif);
  decoded.LoadFromStream(stream);
  EXPECT_EQ(decoded.Width(), 2);
  EXPECT_TRUE(ForEachMalformed(std::vector<rtl::TBytes>{kGif, Sample(TRasterFormat::Bmp), Sample(TRasterFormat::Tiff),
                                                        Sample(TRasterFormat::Ico)},
                               ByteSpecials(), kRounds, LoadsOrFailsCleanly));
}

// 16000 x 16000 in the header (little-endian sizes): refused before the pixels are allocated.
TEST(MalformedImage, PixbufFormatsAnnouncingTooManyPixelsAreRefusedBeforeDecoding) {
  rtl::TBytes bmp = Sample(TRasterFormat::Bmp);
  for (int i = 0; i < 4; ++i) bmp[18 + i] = bmp[22 + i] = rtl::Byte(16000 >> (8 * i));
  EXPECT_EQ(LoadError(bmp), "BMP decoder: image size 16000 x 16000 is not supported");
  rtl::TBytes gif = kGif;
  for (int at : {6, 8, 24, 26}) {  // the screen, then the image
    gif[at] = rtl::Byte(16000 & 0xFF);
    gif[at + 1] = rtl::Byte(16000 >> 8);
  }
  EXPECT_EQ(LoadError(gif), "GIF decoder: image size 16000 x 16000 is not supported");
}

// Offsets and header sizes past the end of the file: refused before the loader allocates them.
TEST(MalformedImage, PixbufHeadersReachingPastTheDataAreRefused) {
  const auto withField = [](rtl::TBytes ABytes, std::size_t AAt, std::uint32_t AValue) {
    for (int i = 0; i < 4; ++i) ABytes[AAt + i] = rtl::Byte(AValue >> (8 * i));
    return ABytes;
  };
  const rtl::TBytes bmp = Sample(TRasterFormat::Bmp), ico = Sample(TRasterFormat::Ico);
  const struct {
    const char* Why;
    rtl::TBytes Bytes;
    const char* Error;
  } rows[] = {
      {"BMP info header of 2 GB", withField(bmp, 14, 0x8A000000u), "BMP decoder: a header reaches past the data"},
      {"BMP pixels after the end", withField(bmp, 10, std::uint32_t(bmp.size() + 1)),
       "BMP decoder: a header reaches past the data"},
      {"ICO image after the end", withField(ico, 6 + 12, 0xFFFFFF00u), "ICO decoder: a header reaches past the data"},
      {"ICO directory of 65535 images", withField(ico, 4, 0xFFFFu), "ICO decoder: a header reaches past the data"},
  };
  for (const auto& row : rows) EXPECT_EQ(LoadError(row.Bytes), row.Error) << row.Why;
  // The unchanged files still load.
  EXPECT_EQ(LoadError(bmp), "");
  EXPECT_EQ(LoadError(ico), "");
}

// A 2 x 2 bitmap of Depth bits a pixel after a header of HeaderSize bytes (12, the core header
// without a colour count, or 40) that says Count colours; the data holds Entries colour entries
// (3 bytes each after the core header, 4 after the other), then the pixels and, in an icon, the
// mask. Every byte but the headers' is 0.
struct TColourTableCase {
  const char* Why;
  TRasterFormat Format;
  std::uint32_t HeaderSize;
  int Depth;
  std::uint32_t Count;
  int Entries;
  bool Refused;
};

void PrintTo(const TColourTableCase& ARow, std::ostream* AOut) { *AOut << ARow.Why; }

void Append(rtl::TBytes& ABytes, std::uint64_t AValue, int ACount) {
  for (int i = 0; i < ACount; ++i) ABytes.push_back(rtl::Byte(AValue >> (8 * i)));
}

rtl::TBytes PaletteImage(const TColourTableCase& ARow) {
  const bool core = ARow.HeaderSize == 12, icon = ARow.Format == TRasterFormat::Ico;
  const int sideBytes = core ? 2 : 4, entrySize = core ? 3 : 4;
  const std::size_t rowBytes = (2 * ARow.Depth + 31) / 32 * 4, maskBytes = icon ? 2 * 4 : 0;
  rtl::TBytes dib;
  Append(dib, ARow.HeaderSize, 4);
  Append(dib, 2, sideBytes);
  Append(dib, icon ? 4 : 2, sideBytes);  // an icon's height counts its mask too
  Append(dib, 1, 2);                     // planes
  Append(dib, ARow.Depth, 2);
  if (!core) {
    dib.insert(dib.end(), 16, 0);  // compression, pixel bytes, resolution
    Append(dib, ARow.Count, 4);
    Append(dib, 0, 4);  // important colours
  }
  const std::size_t tableEnd = dib.size() + std::size_t(ARow.Entries) * entrySize;
  dib.resize(tableEnd + 2 * rowBytes + maskBytes);
  rtl::TBytes file;
  if (icon) {
    Append(file, 0x00010000, 4);  // reserved, then type 1 (icon)
    Append(file, 1, 2);           // one image
    Append(file, 0x0202, 4);      // 2 x 2, no colour count in the directory
    Append(file, 1, 2);
    Append(file, ARow.Depth, 2);
    Append(file, dib.size(), 4);
    Append(file, 6 + 16, 4);
  } else {
    Append(file, 'B' | 'M' << 8, 2);
    Append(file, 14 + dib.size(), 4);
    Append(file, 0, 4);
    Append(file, 14 + tableEnd, 4);  // where the pixels start
  }
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

class ColourTable : public ::testing::TestWithParam<TColourTableCase> {};

TEST_P(ColourTable, ReachingPastTheDataIsRefusedBeforeDecoding) {
  const TColourTableCase& row = GetParam();
  const std::string refusal =
      std::string(row.Format == TRasterFormat::Ico ? "ICO" : "BMP") + " decoder: a header reaches past the data";
  EXPECT_EQ(LoadError(PaletteImage(row)), row.Refused ? refusal : "");
}

// A BMP is 14 bytes + header + entries + pixels, an icon 22 + 40 + entries + pixels + 8 bytes of
// mask; the pixels are two rows of 4 bytes (8 at 32 bits). A colour table ends at the header's
// end + count x entry size.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourTable,
    ::testing::Values(
        // 40 bytes: the 2 entries the 1-bit depth implies end at 32.
        TColourTableCase{"BMP core header, 1 bit", TRasterFormat::Bmp, 12, 1, 0, 2, false},
        // 802 bytes: 256 entries end at 794.
        TColourTableCase{"BMP core header, 8 bits", TRasterFormat::Bmp, 12, 8, 0, 256, false},
        // 40 bytes: 256 entries would end at 794.
        TColourTableCase{"BMP core header, 8 bits, 2 entries", TRasterFormat::Bmp, 12, 8, 0, 2, true},
        // 70 bytes: 2 entries end at 62.
        TColourTableCase{"BMP, 8 bits, 2 colours", TRasterFormat::Bmp, 40, 8, 2, 2, false},
        // 70 bytes: 4 entries end at 70, taking the pixels as colours.
        TColourTableCase{"BMP, count just inside", TRasterFormat::Bmp, 40, 8, 4, 2, false},
        // 70 bytes: 5 entries end at 74.
        TColourTableCase{"BMP, count just past", TRasterFormat::Bmp, 40, 8, 5, 2, true},
        // 1086 bytes: 0 means 256 entries, which end at 1078.
        TColourTableCase{"BMP, count 0", TRasterFormat::Bmp, 40, 8, 0, 256, false},
        // 70 bytes: 256 entries would end at 1078.
        TColourTableCase{"BMP, count 0, 2 entries", TRasterFormat::Bmp, 40, 8, 0, 2, true},
        // 70 bytes: 0 means no table above 8 bits.
        TColourTableCase{"BMP, 32 bits, count 0", TRasterFormat::Bmp, 40, 32, 0, 0, false},
        // 86 bytes: 2 entries end at 70.
        TColourTableCase{"ICO, 8 bits, 2 colours", TRasterFormat::Ico, 40, 8, 2, 2, false},
        // 86 bytes: 6 entries end at 86, taking pixels and mask as colours.
        TColourTableCase{"ICO, 8 bits, count just inside", TRasterFormat::Ico, 40, 8, 6, 2, false},
        // 86 bytes: 7 entries end at 90.
        TColourTableCase{"ICO, 8 bits, count just past", TRasterFormat::Ico, 40, 8, 7, 2, true},
        // 1102 bytes: 0 means 256 entries, which end at 1086.
        TColourTableCase{"ICO, 8 bits, count 0", TRasterFormat::Ico, 40, 8, 0, 256, false},
        // 86 bytes: 256 entries would end at 1086.
        TColourTableCase{"ICO, 8 bits, count 0, 2 entries", TRasterFormat::Ico, 40, 8, 0, 2, true},
        // 86 bytes: 0 means no table above 8 bits.
        TColourTableCase{"ICO, 32 bits, count 0", TRasterFormat::Ico, 40, 32, 0, 0, false},
        // 86 bytes: 6 entries end at 86, taking pixels and mask as colours.
        TColourTableCase{"ICO, 32 bits, count just inside", TRasterFormat::Ico, 40, 32, 6, 0, false},
        // 86 bytes: 7 entries end at 90.
        TColourTableCase{"ICO, 32 bits, count just past", TRasterFormat::Ico, 40, 32, 7, 0, true}));

// What fuzzing found: a BMP and icons of 128 bytes at most whose colour count, 2,531,150,080,
// had the loaders allocate 1.5 GB.
TEST(MalformedImage, FuzzedColourCountsAreRefused) {
  const std::string corpus = VKOZRL_SOURCE_DIR "/fuzz/corpus/images/";
  for (const char* name : {"bmp8-colour-count-past-the-data.bmp", "ico8-colour-count-past-the-data.ico",
                           "ico32-colour-count-past-the-data.ico"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadError(FileBytes(corpus + name)).substr(4), "decoder: a header reaches past the data");
  }
}

// The GIF loader draws the still picture from the first image, with an index a pixel however
// little of it the 2 x 2 screen shows: that image is held to the limits as the screen is.
TEST(MalformedImage, GifFirstImageIsHeldToTheLimits) {
  const auto withImageSize = [](std::uint16_t AWidth, std::uint16_t AHeight) {
    rtl::TBytes gif = kGif;
    for (const auto& [at, value] : {std::pair{24, AWidth}, std::pair{26, AHeight}}) {
      gif[at] = rtl::Byte(value & 0xFF);
      gif[at + 1] = rtl::Byte(value >> 8);
    }
    return gif;
  };
  const TMaxLoadPixelsScope limit(rtl::Int64(1) << 20);
  EXPECT_EQ(LoadError(withImageSize(64, 64)), "");  // drawn as far as the screen goes
  EXPECT_EQ(LoadError(withImageSize(16384, 4096)),
            "GIF decoder: image size 16384 x 4096 is above TBitmap::MaxLoadPixels (1048576 pixels)");
}

// Straight colours marked as associated alpha: colours above their alpha, which no
// premultiplied pixel has, are taken as full and leave the alpha alone.
TEST(MalformedImage, TiffColoursAboveTheirAssociatedAlphaAreTakenAsFull) {
  TBitmap b(2, 1);
  uitest::SetPixels(b, {{0, 0, 0x80C86432}, {1, 0, 0x40F02030}});
  rtl::TBytesStream stream;
  b.SaveRasterToStream(stream, TRasterFormat::Tiff);
  rtl::TBytes tiff = stream.Bytes();
  ASSERT_EQ(tiff[0], 'I');  // gdk-pixbuf writes little-endian
  const std::size_t directory = rtl::ReadLittleEndian(&tiff[4], 4),
                    entries = rtl::ReadLittleEndian(&tiff[directory], 2);
  std::size_t found = 0;
  for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * entries; entry += 12)
    if (rtl::ReadLittleEndian(&tiff[entry], 2) == 338) {  // ExtraSamples
      tiff[entry + 8] = 1;                                // associated alpha
      ++found;
    }
  ASSERT_EQ(found, 1u);
  TBitmap loaded;
  rtl::TBytesStream marked(tiff);
  loaded.LoadFromStream(marked);
  EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, 0, 0), 0x80FFC764);
  EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, 1, 0), 0x40FF80BF);
}

// libpng refuses chunks with a wrong checksum before it looks at them; recomputing the
// checksums after mutating lets the damage reach the header and image data readers.
rtl::TBytes WithChunkChecksums(rtl::TBytes Png) {
  const auto u32 = [&](std::size_t At) {
    return std::uint32_t(Png[At]) << 24 | std::uint32_t(Png[At + 1]) << 16 | std::uint32_t(Png[At + 2]) << 8 |
           Png[At + 3];
  };
  for (std::size_t at = 8; at + 12 <= Png.size();) {
    const std::uint32_t length = u32(at);
    if (length > Png.size() - at - 12) break;
    const std::uint32_t crc = std::uint32_t(crc32(0, &Png[at + 4], uInt(length + 4)));
    for (int i = 0; i < 4; ++i) Png[at + 8 + length + i] = rtl::Byte(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return Png;
}

TEST(MalformedImage, PngWithValidChecksumsButDamagedChunksFailsCleanly) {
  const rtl::TBytes png = Sample(TRasterFormat::Png);
  EXPECT_TRUE(
      ForEachMalformed(std::vector<rtl::TBytes>{png}, ByteSpecials(), 3 * kRounds, [&](const rtl::TBytes& Mutant) {
        // The signature stays, so every mutant reaches the decoder.
        rtl::TBytes bytes(png.begin(), png.begin() + 8);
        bytes.insert(bytes.end(), Mutant.begin() + std::min<std::size_t>(8, Mutant.size()), Mutant.end());
        return LoadsOrFailsCleanly(WithChunkChecksums(bytes));
      }));
}

// The small sample whose header announces AWidth x AHeight pixels; its pixel data stays
// that of 16 x 12.
rtl::TBytes Announcing(TRasterFormat Format, std::uint32_t AWidth, std::uint32_t AHeight) {
  rtl::TBytes image = Sample(Format);
  const auto put = [&](std::size_t At, std::uint32_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) image[At + i] = rtl::Byte(Value >> (8 * (Bytes - 1 - i)));
  };
  if (Format == TRasterFormat::Png) {
    put(16, AWidth, 4);  // in IHDR, the first chunk
    put(20, AHeight, 4);
    return WithChunkChecksums(image);
  }
  std::size_t sof = 2;
  while (sof + 9 < image.size() && !(image[sof] == 0xFF && image[sof + 1] == 0xC0)) ++sof;
  EXPECT_LT(sof + 9, image.size());
  put(sof + 5, AHeight, 2);
  put(sof + 7, AWidth, 2);
  return image;
}

TEST(MalformedImage, JpegAnnouncingTooManyPixelsIsRefusedBeforeDecoding) {
  // 16000 x 16000: each side is allowed, the pixel count is not.
  EXPECT_EQ(LoadError(Announcing(TRasterFormat::Jpeg, 16000, 16000)),
            "JPEG decoder: image size 16000 x 16000 is not supported");
}

// Sizes around a lowered load limit: one pixel too many is refused by the size check that
// precedes the allocation of the pixels.
struct TLimitCase {
  TRasterFormat Format;
  rtl::Integer Width;
  rtl::Integer Height;
};

void PrintTo(const TLimitCase& ARow, std::ostream* AOut) {
  *AOut << (ARow.Format == TRasterFormat::Png ? "PNG " : "JPEG ") << ARow.Width << " x " << ARow.Height;
}

class LoadLimit : public ::testing::TestWithParam<TLimitCase> {
 protected:
  static constexpr rtl::Int64 kLimit = 64 * 64;
};

TEST_P(LoadLimit, RefusesImagesAboveMaxLoadPixels) {
  const auto [format, width, height] = GetParam();
  const rtl::TBytes image = Sample(format, width, height);
  const TMaxLoadPixelsScope limit(kLimit);
  const std::string error = LoadError(image);
  if (rtl::Int64(width) * height <= kLimit) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_EQ(error, std::string(format == TRasterFormat::Png ? "PNG" : "JPEG") + " decoder: image size " +
                         std::to_string(width) + " x " + std::to_string(height) +
                         " is above TBitmap::MaxLoadPixels (4096 pixels)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadLimit,
    ::testing::Values(TLimitCase{TRasterFormat::Png, 64, 64}, TLimitCase{TRasterFormat::Png, 65, 64},
                      TLimitCase{TRasterFormat::Png, 64, 65}, TLimitCase{TRasterFormat::Png, 4096, 1},
                      TLimitCase{TRasterFormat::Png, 4097, 1}, TLimitCase{TRasterFormat::Png, 1, 4097},
                      TLimitCase{TRasterFormat::Jpeg, 64, 64}, TLimitCase{TRasterFormat::Jpeg, 65, 64},
                      TLimitCase{TRasterFormat::Jpeg, 64, 65}, TLimitCase{TRasterFormat::Jpeg, 4096, 1},
                      TLimitCase{TRasterFormat::Jpeg, 4097, 1}, TLimitCase{TRasterFormat::Jpeg, 1, 4097}));

TEST(MalformedImage, TinyImagesAnnouncingAHugeSizeAreRefusedUnderALoweredLimit) {
  // 16384 x 4096 is within the built-in limits and would cost half a gigabyte.
  const TMaxLoadPixelsScope limit(rtl::Int64(1) << 20);
  EXPECT_EQ(LoadError(Announcing(TRasterFormat::Png, 16384, 4096)),
            "PNG decoder: image size 16384 x 4096 is above TBitmap::MaxLoadPixels (1048576 pixels)");
  EXPECT_EQ(LoadError(Announcing(TRasterFormat::Jpeg, 16384, 4096)),
            "JPEG decoder: image size 16384 x 4096 is above TBitmap::MaxLoadPixels (1048576 pixels)");
}

}  // namespace
}  // namespace fmx
