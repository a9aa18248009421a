// Damaged PNG and JPEG bytes against the bitmap's loader: every load either succeeds with
// a size inside the limits or raises EBitmapLoadingFailed and leaves the bitmap as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "platform/fmx/Bitmap.h"
#include "platform/fmx/PixelHelpers.h"
#include "support/Malformed.h"

namespace fmx {
namespace {

using namespace testsupport;

constexpr int kRounds = 600;

rtl::TBytes Sample(TRasterFormat Format) {
  TBitmap b(16, 12);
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
    if (b.Width() != 3 || b.Height() != 2 || testing::PixelAt(b, 2, 1) != TAlphaColors::Red)
      return AssertionFailure() << "a failed load changed the bitmap";
  } else if (b.IsEmpty() || b.Width() > TBitmap::MaxBitmapSize || b.Height() > TBitmap::MaxBitmapSize ||
             rtl::Int64(b.Width()) * b.Height() > TBitmap::MaxBitmapPixels) {
    return AssertionFailure() << "loaded a size outside the limits: " << b.Width() << " x " << b.Height();
  }
  return AssertionSuccess();
}

TEST(MalformedImage, TruncatedAndMutatedPngAndJpegFailCleanly) {
  EXPECT_TRUE(ForEachMalformed(std::vector<rtl::TBytes>{Sample(TRasterFormat::Png), Sample(TRasterFormat::Jpeg)},
                               ByteSpecials(), kRounds, LoadsOrFailsCleanly));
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

TEST(MalformedImage, JpegAnnouncingTooManyPixelsIsRefusedBeforeDecoding) {
  rtl::TBytes jpeg = Sample(TRasterFormat::Jpeg);
  std::size_t sof = 2;
  while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
  ASSERT_LT(sof + 9, jpeg.size());
  // 16000 x 16000: each side is allowed, the pixel count is not.
  for (const std::size_t side : {sof + 5, sof + 7}) {
    jpeg[side] = 16000 >> 8;
    jpeg[side + 1] = 16000 & 0xFF;
  }
  TBitmap b;
  rtl::TBytesStream stream(jpeg);
  try {
    b.LoadFromStream(stream);
    FAIL() << "loaded";
  } catch (const EBitmapLoadingFailed& e) {
    EXPECT_STREQ(e.what(), "JPEG decoder: image size 16000 x 16000 is not supported");
  }
}

}  // namespace
}  // namespace fmx
