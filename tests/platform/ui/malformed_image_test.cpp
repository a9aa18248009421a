// Damaged PNG, JPEG, GIF, BMP, TIFF and ICO bytes against the bitmap's loader: every load either succeeds with
// a size inside the limits or raises EBitmapLoadingFailed and leaves the bitmap as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/BitmapFiles.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/ByteOrder.h"
#include "rtl/Utf8.h"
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
  EXPECT_TRUE(ForEachMalformed(std::vector<rtl::TBytes>{kGif, Sample(TRasterFormat::Tiff), Sample(TRasterFormat::Ico)},
                               ByteSpecials(), kRounds, LoadsOrFailsCleanly));
}

// A BMP of each way of storing pixels: 32 bits with alpha and 24 bits as the bitmap writes them,
// 16 bits through masks, palette pixels of 4 bits and run-length encoded ones of 8 and 4 bits,
// among them two whose data ends right after an absolute run's code.
TEST(MalformedImage, TruncatedAndMutatedBmpsFailCleanly) {
  TBitmap opaque(5, 3);
  opaque.Clear(0xFF336699);
  rtl::TBytesStream opaqueBmp;
  opaque.SaveRasterToStream(opaqueBmp, TRasterFormat::Bmp);
  const std::string corpus = VKOZRL_SOURCE_DIR "/fuzz/corpus/images/";
  const uitest::TIndexRows picture{{0, 1, 2}, {3, 2, 1}};
  const rtl::TBytes runLength4 =
      uitest::BmpFile(uitest::DibWithTable({40, 3, 2, 4, 2, 4}, 4), 0, uitest::RunLengthRows(picture, 4));
  EXPECT_TRUE(ForEachMalformed(
      std::vector<rtl::TBytes>{
          Sample(TRasterFormat::Bmp), opaqueBmp.Bytes(), FileBytes(corpus + "bmp16-alpha-mask-4444.bmp"),
          uitest::BmpFile(uitest::DibWithTable({40, 3, 2, 4, 0, 4}, 4), 0, uitest::PaletteRows(picture, 4)),
          FileBytes(corpus + "bmp8-rle-palette-2x32.bmp"), runLength4,
          FileBytes(corpus + "bmp8-rle-ends-after-an-absolute-run-code.bmp"),
          FileBytes(corpus + "bmp4-rle-cut-after-an-absolute-run-code.bmp")},
      ByteSpecials(), kRounds, LoadsOrFailsCleanly));
}

// 16000 x 16000 in the header (little-endian sizes): refused before the pixels are allocated.
TEST(MalformedImage, BmpAndGifAnnouncingTooManyPixelsAreRefusedBeforeDecoding) {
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

// Offsets and header sizes past the end of the file: refused before anything is allocated for
// them.
TEST(MalformedImage, BmpAndIcoHeadersReachingPastTheDataAreRefused) {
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
      {"BMP header of 2 GB", withField(bmp, 14, 0x8A000000u),
       "BMP decoder: a bitmap header of 2315255808 bytes is not supported"},
      {"BMP V5 header in a file of 100 bytes", rtl::TBytes(bmp.begin(), bmp.begin() + 100),
       "BMP decoder: a header reaches past the data"},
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
// (3 bytes each after the core header, 4 after the other), then the pixels (all of index 0) and,
// in an icon, the mask.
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

rtl::TBytes PaletteImage(const TColourTableCase& ARow) {
  const uitest::TIndexRows picture(2, std::vector<int>(2, 0));
  if (ARow.Format == TRasterFormat::Ico)
    return uitest::IconFile({{uitest::IconImage(ARow.Depth, ARow.Count, ARow.Entries, picture)}});
  return uitest::BmpFile(uitest::DibWithTable({ARow.HeaderSize, 2, 2, ARow.Depth, 0, ARow.Count}, ARow.Entries), 0,
                         uitest::PaletteRows(picture, ARow.Depth));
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

// GIF extensions as the decoder reads them. Each is its label, a first sub-block of the given
// length and a decoy: one more sub-block, of 44 bytes, whose length byte is ',' and whose bytes
// are an image descriptor of a blue 1 x 1 image, drawn where the extension is taken to end before
// it. Then comes the image: red 1 x 1, or of the given size.
struct TGifExtension {
  rtl::Byte Label;
  rtl::Byte FirstLength;
};

rtl::TBytes GifWithExtensions(const std::vector<TGifExtension>& AExtensions, std::uint16_t AWidth,
                              std::uint16_t AHeight) {
  // A 2 x 2 screen whose two colours are blue (0) and red (1).
  rtl::TBytes gif{'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  const auto append = [&](const rtl::TBytes& ABytes) { gif.insert(gif.end(), ABytes.begin(), ABytes.end()); };
  // At the top left, then one pixel of AIndex: a minimum code size of 2, then the codes clear,
  // AIndex and end, of 3 bits each.
  const auto image = [](std::uint16_t AImageWidth, std::uint16_t AImageHeight, int AIndex) {
    const int codes = 4 | AIndex << 3 | 5 << 6;
    return rtl::TBytes{0,
                       0,
                       0,
                       0,
                       rtl::Byte(AImageWidth),
                       rtl::Byte(AImageWidth >> 8),
                       rtl::Byte(AImageHeight),
                       rtl::Byte(AImageHeight >> 8),
                       0,
                       2,
                       2,
                       rtl::Byte(codes),
                       rtl::Byte(codes >> 8),
                       0};
  };
  for (const TGifExtension& extension : AExtensions) {
    append({'!', extension.Label, extension.FirstLength});
    const bool looping = extension.Label == 0xFF && extension.FirstLength == 11;
    const rtl::TBytes first = looping ? rtl::TBytes{'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}
                                      : rtl::TBytes(extension.FirstLength, 0);
    append(first);
    rtl::TBytes decoy = image(1, 1, 0);
    decoy.resize(44, 0);
    gif.push_back(',');
    append(decoy);
    gif.push_back(0);
  }
  gif.push_back(',');
  append(image(AWidth, AHeight, 1));
  gif.push_back(';');
  return gif;
}

constexpr rtl::Byte kGraphicControl = 0xF9, kApplication = 0xFF, kComment = 0xFE, kPlainText = 0x01;

struct TGifLayoutCase {
  const char* Why;
  std::vector<TGifExtension> Extensions;
  bool ImageFirst;  // whether the decoder draws the image rather than a decoy
};

void PrintTo(const TGifLayoutCase& ARow, std::ostream* AOut) { *AOut << ARow.Why; }

class GifLayout : public ::testing::TestWithParam<TGifLayoutCase> {};

// The decoder shows which image it draws first (red or a blue decoy at the top left); the check
// holds that image, and only that one, to the limits.
TEST_P(GifLayout, TheImageHeldToTheLimitsIsTheOneTheDecoderDraws) {
  const TGifLayoutCase& row = GetParam();
  TBitmap drawn;
  rtl::TBytesStream small(GifWithExtensions(row.Extensions, 1, 1));
  drawn.LoadFromStream(small);
  EXPECT_COLOUR_EQ(uitest::PixelAt(drawn, 0, 0), row.ImageFirst ? 0xFFFF0000 : 0xFF0000FF);
  const TMaxLoadPixelsScope limit(rtl::Int64(1) << 20);
  EXPECT_EQ(
      LoadError(GifWithExtensions(row.Extensions, 2048, 1024)),
      row.ImageFirst ? "GIF decoder: image size 2048 x 1024 is above TBitmap::MaxLoadPixels (1048576 pixels)" : "");
}

// Of a graphic control or application extension the decoder takes the first sub-block whatever
// its length; of the others an empty first sub-block ends the extension.
INSTANTIATE_TEST_SUITE_P(
    Table, GifLayout,
    ::testing::Values(
        TGifLayoutCase{"graphic control, first sub-block empty", {{kGraphicControl, 0}}, true},
        TGifLayoutCase{"graphic control, first sub-block of 1", {{kGraphicControl, 1}}, true},
        TGifLayoutCase{"graphic control, first sub-block of 4", {{kGraphicControl, 4}}, true},
        TGifLayoutCase{"graphic control, first sub-block of 11", {{kGraphicControl, 11}}, true},
        TGifLayoutCase{"application, first sub-block empty", {{kApplication, 0}}, true},
        TGifLayoutCase{"application, first sub-block of 1", {{kApplication, 1}}, true},
        TGifLayoutCase{"application, first sub-block of 4", {{kApplication, 4}}, true},
        TGifLayoutCase{"application, a looping one", {{kApplication, 11}}, true},
        TGifLayoutCase{"comment, first sub-block empty", {{kComment, 0}}, false},
        TGifLayoutCase{"comment, first sub-block of 1", {{kComment, 1}}, true},
        TGifLayoutCase{"comment, first sub-block of 4", {{kComment, 4}}, true},
        TGifLayoutCase{"comment, first sub-block of 11", {{kComment, 11}}, true},
        TGifLayoutCase{"plain text, first sub-block empty", {{kPlainText, 0}}, false},
        TGifLayoutCase{"plain text, first sub-block of 1", {{kPlainText, 1}}, true},
        TGifLayoutCase{"plain text, first sub-block of 4", {{kPlainText, 4}}, true},
        TGifLayoutCase{"plain text, first sub-block of 11", {{kPlainText, 11}}, true},
        TGifLayoutCase{"two empty ones", {{kGraphicControl, 0}, {kApplication, 0}}, true},
        TGifLayoutCase{"a looping one, an empty graphic control, a comment",
                       {{kApplication, 11}, {kGraphicControl, 0}, {kComment, 4}},
                       true},
        TGifLayoutCase{"a graphic control, then an empty comment", {{kGraphicControl, 4}, {kComment, 0}}, false},
        TGifLayoutCase{
            "an empty comment, then an empty graphic control", {{kComment, 0}, {kGraphicControl, 0}}, false}));

// The icon loader looks a pixel's colour up by its index alone. Icons whose drawn image says
// fewer colours than its depth allows, each refused or drawn the same whatever the heap held;
// they are read where the loader reads them.
TEST(MalformedImage, IconPixelsStayInsideTheirColourTable) {
  using uitest::IconFile;
  using uitest::IconImage;
  using uitest::Ink;
  const std::vector<TAlphaColor> refused;
  constexpr TAlphaColor kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kNone = 0;
  // A 3 x 2 image of 4 bits: the nibble after each row's last pixel is padding, made 15 here.
  rtl::TBytes padded = IconImage(4, 3, 3, {{0, 1, 2}, {2, 1, 0}});
  padded[40 + 3 * 4 + 1] |= 0x0F;
  padded[40 + 3 * 4 + 4 + 1] |= 0x0F;
  // The loader ranks a compressed image above the drawn one (32 x 32 beside 2 x 2): its header,
  // further on than the drawn image's table, is the last the loader holds before the pixels.
  const uitest::TIconEntry compressedFurtherOn{uitest::DibWithTable({40, 32, 64, 8, 1, 0}, 0), 32, 32};
  const auto pixelsPastACompressedHeader = [&](const uitest::TIndexRows& ARead) {
    return IconFile({{IconImage(8, 2, 2, {{0, 0}, {0, 0}})}, compressedFurtherOn}, uitest::PaletteRows(ARead, 8));
  };
  // Only whole rows are drawn: the top one, stored last, is cut after its bad index.
  rtl::TBytes cut = IconFile({{IconImage(8, 2, 2, {{7, 0}, {1, 0}})}});
  cut.resize(cut.size() - 8 - 3);
  const struct {
    const char* Why;
    rtl::TBytes Icon;
    std::vector<TAlphaColor> Drawn;  // top row first; nothing when refused
  } rows[] = {
      {"8 bits, 2 colours, indices inside",
       IconFile({{IconImage(8, 2, 2, {{0, 1}, {1, 0}})}}),
       {Ink(0), Ink(1), Ink(1), Ink(0)}},
      {"8 bits, 2 colours, index 2", IconFile({{IconImage(8, 2, 2, {{0, 1}, {2, 0}})}}), refused},
      {"8 bits, 1 colour, index 255", IconFile({{IconImage(8, 1, 1, {{255, 0}, {0, 0}})}}), refused},
      {"8 bits, every colour, index 255",
       IconFile({{IconImage(8, 0, 256, {{255, 0}, {0, 0}})}}),
       {Ink(255), Ink(0), Ink(0), Ink(0)}},
      {"4 bits, 2 colours, index 15", IconFile({{IconImage(4, 2, 2, {{0, 15}, {1, 0}})}}), refused},
      {"4 bits, 3 x 2, padding nibbles of 15 not drawn",
       IconFile({{padded, 3, 2}}),
       {Ink(0), Ink(1), Ink(2), Ink(2), Ink(1), Ink(0)}},
      {"1 bit, 1 colour, index 1: black and white without the table",
       IconFile({{IconImage(1, 1, 1, {{0, 1}, {1, 0}})}}),
       {kBlack, kWhite, kWhite, kBlack}},
      {"pixels read past a compressed image's header, index 7", pixelsPastACompressedHeader({{0, 7}, {0, 0}}), refused},
      {"pixels read past a compressed image's header, indices inside",
       pixelsPastACompressedHeader({{1, 0}, {0, 1}}),
       {Ink(1), Ink(0), Ink(0), Ink(1)}},
      {"of two equal ranks the later is drawn, its indices inside",
       IconFile({{IconImage(8, 2, 2, {{9, 9}, {9, 9}})}, {IconImage(8, 2, 2, {{1, 1}, {0, 1}})}}),
       {Ink(1), Ink(1), Ink(0), Ink(1)}},
      {"of two equal ranks the later is drawn, index 9",
       IconFile({{IconImage(8, 2, 2, {{1, 1}, {0, 1}})}, {IconImage(8, 2, 2, {{9, 9}, {9, 9}})}}), refused},
      {"a bad index in a row the data cuts", cut, {kNone, kNone, Ink(1), Ink(0)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Why);
    if (row.Drawn.empty()) {
      EXPECT_EQ(LoadError(row.Icon), "ICO decoder: a pixel's colour lies past the colour table");
      continue;
    }
    TBitmap loaded;
    rtl::TBytesStream stream(row.Icon);
    ASSERT_NO_THROW(loaded.LoadFromStream(stream));
    ASSERT_EQ(loaded.Width() * loaded.Height(), rtl::Integer(row.Drawn.size()));
    for (std::size_t i = 0; i < row.Drawn.size(); ++i)
      EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, int(i % loaded.Width()), int(i / loaded.Width())), row.Drawn[i]) << i;
  }
}

// What testing found: a GIF whose first image hides behind an empty first sub-block of a graphic
// control extension, icons whose pixels look colours up past their table (an 8- and a 4-bit one
// whose table ends the directory's data, one whose table ends the file), and a BMP whose pixels
// start 4 bytes after its colour table, which other readers draw red, lime, blue and yellow.
TEST(MalformedImage, FilesTheLoadersWouldMisreadAreRefusedOrMended) {
  const std::string corpus = VKOZRL_SOURCE_DIR "/fuzz/corpus/images/";
  EXPECT_EQ(LoadError(FileBytes(corpus + "gif-first-image-behind-an-empty-graphic-control.gif")),
            "GIF decoder: image size 16384 x 16384 is not supported");
  for (const char* name : {"ico8-pixel-past-a-one-colour-table.ico", "ico4-pixel-past-a-one-colour-table.ico",
                           "ico8-pixel-past-a-table-at-the-end.ico"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadError(FileBytes(corpus + name)), "ICO decoder: a pixel's colour lies past the colour table");
  }
  TBitmap loaded;
  loaded.LoadFromFile(rtl::Utf8ToString(corpus + "bmp8-gap-before-the-pixels.bmp"));
  ASSERT_EQ(loaded.Width(), 4);
  const TAlphaColor firstRow[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int x = 0; x < 4; ++x) EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, x, 0), firstRow[x]);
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
