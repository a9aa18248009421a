// The PDF core's utility functions and its bridges to the platform's objects.
#include <gtest/gtest.h>

#include <filesystem>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "rtl/TimeZone.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// MaxRange is the range's location plus its length, so 5 + 3 = 8. IntToZStr pads with leading
// zeros up to the given digit count and never cuts digits off, so 1234 at width 2 keeps all four.
// For -7 at width 3 the minus sign counts toward the width, which gives "-07".
TEST(PDFUtils, TextRangesAndZeroPaddedIntegers) {
  EXPECT_EQ(MaxRange(MakeTextRange(5, 3)), 8);
  EXPECT_EQ(MakeTextRange(5, 3).location, 5);
  EXPECT_EQ(IntToZStr(7, 3), u"007");
  EXPECT_EQ(IntToZStr(1234, 2), u"1234");
  EXPECT_EQ(IntToZStr(0, 0), u"0");
  EXPECT_EQ(IntToZStr(-7, 3), u"-07");
}

// Hiword and LoWord take the upper and lower 16 bits. MakeWord puts its first argument low and ORs
// in the second shifted up 8 bits, so 0x12, 0x34 gives 0x3412. MakeLong does the same at 16 bits.
// The colour getters read red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and
// ignore the top byte.
TEST(PDFUtils, WordAndColourFunctions) {
  using namespace pdfcorelibbase;
  EXPECT_EQ(Hiword(0x12345678), 0x1234);
  EXPECT_EQ(LoWord(0x12345678), 0x5678);
  EXPECT_EQ(MakeWord(0x12, 0x34), 0x3412);
  EXPECT_EQ(MakeWord(0x1FF, 1), 0x1FF);  // no masking: bits of A above the byte stay
  EXPECT_EQ(MakeLong(0x1234, 0x5678), 0x56781234);
  EXPECT_EQ(GetRValue(0x80336699), 0x33);
  EXPECT_EQ(GetGValue(0x80336699), 0x66);
  EXPECT_EQ(GetBValue(0x80336699), 0x99);
}

// The scope installs a zone 3600 seconds ahead of UTC for this test only. Both writers therefore
// subtract an hour and mark the result with Z. The ISO form keeps its separators, while the PDF
// form is digits only.
TEST(PDFUtils, DatesAreLocalTimeWrittenAtUTC) {
  const rtl::TLocalTimeZoneScope zone(std::make_shared<rtl::TFakeTimeZone>(u"Test/PlusOne", 3600, u"+01"));
  // 14:07:09.800 local is 13:07:09 UTC; the milliseconds are dropped, not rounded.
  const rtl::TDateTime local = rtl::EncodeDateTime(2024, 3, 5, 14, 7, 9, 800);
  EXPECT_EQ(DateTimeToIso(local), u"2024-03-05T13:07:09Z");
  EXPECT_EQ(ConvertToPDFDate(local), u"20240305130709Z");
  // Just after local midnight is the day before at UTC.
  EXPECT_EQ(ConvertToPDFDate(rtl::EncodeDateTime(2024, 1, 1, 0, 30, 0, 0)), u"20231231233000Z");
}

// With the zone at +2 hours and the UTC clock fixed at 22:00:01.250, local time is 00:00:01.250 on
// the next day. The count is then 1000 + 250 = 1250, which shows it restarts at local midnight,
// not UTC midnight.
TEST(PDFUtils, TickCountIsMillisecondsSinceLocalMidnight) {
  const rtl::TLocalTimeZoneScope zone(std::make_shared<rtl::TFakeTimeZone>(u"Test/PlusTwo", 7200, u"+02"));
  const rtl::TUtcClockScope clock([] { return rtl::EncodeDateTime(2024, 3, 5, 22, 0, 1, 250); });
  EXPECT_EQ(pdfcorelibbase::GetTickCountX(), 1250u);  // 00:00:01.250 local
}

// The first pair of sizes is the picture and the second is the box, as the cases below show. Next
// come the three mode flags, then the size the call must produce.
struct AspectCase {
  float ow, oh, nw, nh;
  bool aspect, stretch, crop;
  float w, h;
};
// Only the inputs are printed, so a failing case is named by what went in.
void PrintTo(const AspectCase& R, std::ostream* AOut) {
  testsupport::PrintFields(AOut, R.ow, R.oh, R.nw, R.nh, R.aspect, R.stretch, R.crop);
}

class PDFAspectSize : public testing::TestWithParam<AspectCase> {};

TEST_P(PDFAspectSize, FitsThePictureIntoTheBox) {
  const AspectCase& c = GetParam();
  // Both outputs start at -1, so a call that leaves either one unwritten fails instead of matching
  // by chance.
  float w = -1, h = -1;
  GetAspectSize(w, h, c.ow, c.oh, c.nw, c.nh, c.aspect, c.stretch, c.crop);
  EXPECT_FLOAT_EQ(w, c.w);
  EXPECT_FLOAT_EQ(h, c.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, PDFAspectSize,
                         testing::Values(
                             // A small picture keeps its size unless stretched, then fills the box's height.
                             AspectCase{50, 100, 200, 200, true, false, false, 50, 100},
                             AspectCase{50, 100, 200, 200, true, true, false, 100, 200},
                             // A zero picture or box side gives nothing.
                             AspectCase{0, 100, 200, 200, true, false, false, 0, 0},
                             AspectCase{50, 100, 200, 0, true, true, false, 0, 0},
                             // A wide picture fills the box's width.
                             AspectCase{400, 100, 200, 200, true, false, false, 200, 50},
                             // Without aspect ratio: stretched to the box, or kept.
                             AspectCase{50, 100, 200, 300, false, true, false, 200, 300},
                             AspectCase{50, 100, 200, 300, false, false, false, 50, 100},
                             // Cropping covers the box: r = 2, rn = 1 gives 80 x 40; a tall picture (r < 1) 40 x 80.
                             AspectCase{100, 50, 40, 40, false, false, true, 80, 40},
                             AspectCase{50, 100, 40, 40, false, false, true, 40, 80}));

// NSStrEx must keep non-ASCII text intact and accept an empty string. A null UIColor and the clear
// colour both map to 0. The loop checks that a round trip returns every byte unchanged, small
// values included.
TEST(PDFBridges, StringsAndColours) {
  EXPECT_EQ(NSStrEx(u"Grüße")->characters(), u"Grüße");
  EXPECT_EQ(NSStrEx(u"")->length(), 0u);
  EXPECT_TRUE(AlphaColorToUIColor(0)->isEqual(*ios::UIColor::clearColor()));
  EXPECT_EQ(UIColorToAlphaColor(ios::UIColor::clearColor()), 0u);
  EXPECT_EQ(UIColorToAlphaColor(nullptr), 0u);
  for (const TAlphaColor color : {0xFF000000u, 0x80336699u, 0xFFFFFFFFu, 0x01020304u})
    EXPECT_EQ(UIColorToAlphaColor(AlphaColorToUIColor(color)), color);
  // getRed reports each channel as a fraction of 255, so 0x66 comes back as 102 / 255.
  double r, g, b, a;
  AlphaColorToUIColor(0xFF336699)->getRed(r, g, b, a);
  EXPECT_DOUBLE_EQ(g, 0x66 / 255.0);
  // Fractions round to the nearest byte, halves to even: 0.5 * 255 = 127.5 gives 128.
  EXPECT_EQ(UIColorToAlphaColor(ios::UIColor::colorWithRed(0.5, 0, 1, 1)), 0xFF8000FFu);
}

// Makes a bitmap of the given size filled with a single colour, so only its dimensions vary
// between cases.
std::unique_ptr<fmx::TBitmap> Picture(int AWidth, int AHeight) {
  auto bitmap = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  bitmap->Clear(0xFF2040C0);
  return bitmap;
}

// These are the source bitmap's size, the maxSize limit passed to the converters, and the
// thumbnail size expected back.
struct ThumbCase {
  int width, height;
  float maxSize;
  int expectedWidth, expectedHeight;
};
void PrintTo(const ThumbCase& R, std::ostream* AOut) { testsupport::PrintFields(AOut, R.width, R.height, R.maxSize); }

class PDFThumbnail : public testing::TestWithParam<ThumbCase> {};

// Each case runs twice. The first run converts the bitmap in memory. The second writes it to a PNG
// file and loads it through ImageFromBitmapFile, which must reach the same width.
TEST_P(PDFThumbnail, LimitsTheLongerSide) {
  const ThumbCase& c = GetParam();
  auto bitmap = Picture(c.width, c.height);
  ios::NSRef<ios::UIImage> image = ImageFromBitmap(bitmap.get(), c.maxSize);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->CGImage()->Bitmap().Width(), c.expectedWidth);
  EXPECT_EQ(image->CGImage()->Bitmap().Height(), c.expectedHeight);

  testsupport::TempDir dir;
  const rtl::String file = rtl::Utf8ToString(dir.File("picture.png"));
  bitmap->SaveToFile(file);
  image = ImageFromBitmapFile(file, c.maxSize);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->CGImage()->Bitmap().Width(), c.expectedWidth);
}

// The longer side is scaled to maxSize and the other side keeps the ratio, so 40 x 20 at 10
// becomes 10 x 5. A limit of 0 would give 0 x 0, so each side is held at one pixel.
INSTANTIATE_TEST_SUITE_P(Cases, PDFThumbnail,
                         testing::Values(ThumbCase{40, 20, -1, 40, 20},   // -1: full size
                                         ThumbCase{40, 20, 10, 10, 5},    // the longer side becomes 10
                                         ThumbCase{20, 40, 10, 5, 10},    //
                                         ThumbCase{40, 20, 100, 40, 20},  // never scaled up
                                         ThumbCase{40, 20, 0, 1, 1}       // at least one pixel a side
                                         ));

// A null or empty bitmap, a missing file, a file that is not an image, and a null image all give
// an empty result rather than throwing.
TEST(PDFBridges, ImagesRoundTripAndNilForNothing) {
  auto bitmap = Picture(6, 4);
  ios::NSRef<ios::UIImage> image = ImageFromBitmap(bitmap.get());
  ASSERT_TRUE(image);
  std::unique_ptr<TVKOZRLBitmap> back = BitmapFromImage(image);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 6);
  EXPECT_EQ(back->Height(), 4);

  fmx::TBitmap empty;
  EXPECT_FALSE(ImageFromBitmap(nullptr));
  EXPECT_FALSE(ImageFromBitmap(&empty));
  EXPECT_FALSE(ImageFromBitmap(&empty, 10));
  EXPECT_FALSE(ImageFromBitmapFile(u"/nonexistent/picture.png", -1));
  EXPECT_FALSE(BitmapFromImage(nullptr));

  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.File("junk.png"), "not a picture");
  EXPECT_FALSE(ImageFromBitmapFile(rtl::Utf8ToString(dir.File("junk.png")), -1));
}

// GetCTAttributeObject looks up a Core Text constant by its symbol name and must return the same
// object as the named accessor. An unknown name yields nullptr.
TEST(PDFBridges, CoreTextConstantsByName) {
  ASSERT_NE(kCTFontFormatAttribute(), nullptr);
  EXPECT_EQ(kCTFontFormatAttribute(), GetCTAttributeObject("kCTFontFormatAttribute"));
  EXPECT_NE(kCTFontFixedAdvanceAttribute(), kCTFontFormatAttribute());
  EXPECT_EQ(GetCTAttributeObject("kCTNoSuchAttribute"), nullptr);
}

}  // namespace
}  // namespace vkozrl
