// Bitmaps through hexadecimal, Base64, streams and files; JPEG conversion; image kinds.
#include <gtest/gtest.h>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace {

using namespace bitmaptest;
using vkozrl::TVKOZRLBitmap;
using vkozrl::TVKOZRLUtils;

// Both the fill of each source bitmap and the pixel each round trip must give back, so a channel
// lost or reordered on the way shows as a mismatch.
constexpr fmx::TAlphaColor kColor = fmx::MakeColor(0x12, 0x80, 0xC0);

// One way out to text or bytes and back in.
struct TRoundTrip {
  // Row label, used by PrintTo and by the instantiation's name generator, so it must be a valid
  // gtest name without spaces.
  const char* Name;
  // Encodes From one way and decodes the result into To; the test then inspects only To.
  std::function<void(fmx::TBitmap& From, TVKOZRLBitmap& To)> Run;
};

void PrintTo(const TRoundTrip& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class BitmapRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// The 3 by 5 bitmap is not square, so swapped width and height would fail, and pixel (2, 4) is its
// bottom-right corner.
TEST_P(BitmapRoundTrip, KeepsSizeAndPixels) {
  const std::unique_ptr<fmx::TBitmap> source = SolidBitmap(kColor, 3, 5);
  TVKOZRLBitmap target;
  GetParam().Run(*source, target);
  EXPECT_EQ(target.Width(), 3);
  EXPECT_EQ(target.Height(), 5);
  EXPECT_COLOUR_EQ(PixelAt(target, 2, 4), kColor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapRoundTrip,
    ::testing::Values(
        TRoundTrip{"Base64",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     TVKOZRLUtils::LoadBitmapFromBase64(TVKOZRLUtils::SaveBitmapToBase64(f, false), t, false);
                   }},
        TRoundTrip{"Base64Url",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     // The flag is true for both the saver and the loader, so the text is written
                     // and read in the URL-safe form.
                     TVKOZRLUtils::LoadBitmapFromBase64(TVKOZRLUtils::SaveBitmapToBase64(f, true), t, true);
                   }},
        TRoundTrip{"DataUri",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     // Only the member LoadFromBase64 is given the data URI prefix; after the
                     // comma comes the plain Base64 that SaveBitmapToBase64 writes with the flag
                     // false.
                     t.LoadFromBase64(u"data:image/png;base64," + TVKOZRLUtils::SaveBitmapToBase64(f, false));
                   }},
        TRoundTrip{"Hex",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     // CreateBitmapFromHexStr returns an owning pointer; Assign reads from it
                     // before the temporary is destroyed at the end of the full expression.
                     t.Assign(TVKOZRLUtils::CreateBitmapFromHexStr(TVKOZRLUtils::SaveBitmapToHexStr(f)).get());
                   }},
        TRoundTrip{"Stream",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     TVKOZRLBitmap own;
                     own.Assign(&f);
                     rtl::TMemoryStream s;
                     own.SaveToStream(s);
                     // Rewinding makes CreateFromStream read the written bytes from their start
                     // rather than from wherever SaveToStream left the position.
                     s.SetPosition(0);
                     t.Assign(TVKOZRLBitmap::CreateFromStream(s).get());
                   }},
        TRoundTrip{"File",
                   [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
                     testsupport::TempDir dir;
                     const rtl::String name = rtl::Utf8ToString(dir.File("b.png"));
                     TVKOZRLBitmap own;
                     own.Assign(&f);
                     own.SaveToFile(name);
                     t.LoadFromFile(name);
                   }},
        TRoundTrip{
            "Helper",
            [](fmx::TBitmap& f, TVKOZRLBitmap& t) {
              t.Assign(
                  vkozrl::TVKOZRLBitmapHelper::CreateFromBase64(vkozrl::TVKOZRLBitmapHelper::SaveToBase64(f)).get());
            }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A bitmap without pixels gives empty texts and an empty image type rather than an exception.
TEST(BitmapEncoding, EmptyBitmapsGiveEmptyTexts) {
  TVKOZRLBitmap empty;
  EXPECT_EQ(TVKOZRLUtils::SaveBitmapToBase64(empty, false), u"");
  EXPECT_EQ(TVKOZRLUtils::SaveBitmapToHexStr(empty), u"");
  EXPECT_EQ(empty.SaveToBase64(), u"");
  EXPECT_EQ(TVKOZRLUtils::GetImageType(empty, true), u"");
}

TEST(BitmapEncoding, SavedTextsArePng) {
  const std::unique_ptr<fmx::TBitmap> bitmap = SolidBitmap(kColor);
  // Both encodings start with the PNG signature, so the saved bytes are PNG whatever the source
  // bitmap held.
  EXPECT_TRUE(TVKOZRLUtils::SaveBitmapToHexStr(*bitmap).starts_with(u"89504E47"));
  EXPECT_TRUE(TVKOZRLUtils::SaveBitmapToBase64(*bitmap, false).starts_with(u"iVBORw0KGgo"));
  TVKOZRLBitmap own;
  own.Assign(bitmap.get());
  EXPECT_EQ(TVKOZRLUtils::GetImageType(own, false), u".png");
}

// The hex encodes the characters of a data URI, not image bytes; loading it neither raises nor
// changes the bitmap, which still holds kColor at (0, 0).
TEST(BitmapEncoding, HexOfADataUriTextLoadsNothing) {
  TVKOZRLBitmap bitmap;
  bitmap.Assign(SolidBitmap(kColor).get());
  rtl::TStringStream text(u"data:image/png;base64,iVBORw0KGgo=");
  TVKOZRLUtils::LoadBitmapFromHexStr(TVKOZRLUtils::SaveStreamToHexStr(text), bitmap);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), kColor);
}

TEST(BitmapEncoding, TextsOfNoImageRaise) {
  TVKOZRLBitmap bitmap;
  // Text that decodes but holds no image raises EBitmapLoadingFailed, text that is not Base64 at
  // all raises EConvertError, and hex bytes of no image raise like the first case.
  EXPECT_THROW(TVKOZRLUtils::LoadBitmapFromBase64(u"aGVsbG8gd29ybGQ=", bitmap, false), fmx::EBitmapLoadingFailed);
  EXPECT_THROW(TVKOZRLUtils::LoadBitmapFromBase64(u"@@@", bitmap, false), rtl::EConvertError);
  EXPECT_THROW(TVKOZRLUtils::LoadBitmapFromHexStr(u"0001020304", bitmap), fmx::EBitmapLoadingFailed);
}

// A fully transparent source is flattened onto the background: a Null background is expected to
// give white, any other background itself.
TEST(BitmapEncoding, JpegIsComposedOverTheBackground) {
  const std::unique_ptr<fmx::TBitmap> transparent = SolidBitmap(fmx::TAlphaColors::Null, 8, 8);
  for (const auto& [background, expected] :
       {std::pair{fmx::TAlphaColors::Null, fmx::TAlphaColors::White}, std::pair{kColor, kColor}}) {
    std::unique_ptr<rtl::TMemoryStream> jpeg = TVKOZRLUtils::ConvertBitmapToJPEGStream(*transparent, 0.95f, background);
    ASSERT_NE(jpeg, nullptr);
    // The returned stream is left positioned at its end, so it is rewound before decoding.
    EXPECT_EQ(jpeg->Position(), jpeg->Size());
    EXPECT_EQ(TVKOZRLUtils::GetImageType(*jpeg, true), u".jpg");
    jpeg->SetPosition(0);
    fmx::TBitmap decoded;
    decoded.LoadRasterFromStream(*jpeg);
    const fmx::TAlphaColor pixel = PixelAt(decoded, 4, 4);
    // Shifts 0, 8 and 16 take the three colour channels and leave alpha out; a tolerance of 3
    // absorbs JPEG's lossy rounding at quality 0.95.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((expected >> shift) & 0xFF), 3);
  }
}

TEST(BitmapEncoding, JpegOfAnEmptyBitmapIsNil) {
  fmx::TBitmap empty;
  // An empty bitmap gives a null pointer rather than an empty stream, whatever the quality and
  // background.
  EXPECT_EQ(TVKOZRLUtils::ConvertBitmapToJPEGStream(empty, 0.8f, 0), nullptr);
}

}  // namespace
