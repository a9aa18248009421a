// Pictures ImageMagick writes in each form the bitmap reads load with the colours ImageMagick
// reads from the same file, half-transparent pixels included.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageMagickPixels.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;

// Four pixels in a row: half-transparent, opaque, a quarter opaque and clear.
constexpr char kColours[] = "-size 1x1 xc:'#C8643280' xc:'#10E0F0FF' xc:'#4080C040' xc:'#00000000' +append";
constexpr char kGreys[] = "-size 1x1 xc:'#C8C8C880' xc:'#101010FF' xc:'#40404040' xc:'#00000000' +append";

struct TWrittenPicture {
  const char* File;
  const char* Source;   // kColours or kGreys
  const char* Options;  // ImageMagick's, written just before the output file ("PNG64:" picks a coder)
};

void PrintTo(const TWrittenPicture& ARow, std::ostream* AOut) { *AOut << ARow.File; }

class WrittenByImageMagick : public ::testing::TestWithParam<TWrittenPicture> {};

TEST_P(WrittenByImageMagick, LoadsWithTheColoursImageMagickReads) {
  const TWrittenPicture& row = GetParam();
  testsupport::TempDir dir;
  const std::string path = dir.File(row.File);
  const testsupport::TToolResult made =
      RunTool("convert " + std::string(row.Source) + " " + row.Options + Quoted(path));
  ASSERT_EQ(made.ExitCode, 0) << made.Output;
  const std::vector<TAlphaColor> expected = uitest::ImageMagickColours(path);
  ASSERT_EQ(expected.size(), 4u);
  TBitmap loaded;
  loaded.LoadFromFile(rtl::Utf8ToString(path));
  ASSERT_EQ(loaded.Width(), 4);
  ASSERT_EQ(loaded.Height(), 1);
  for (int x = 0; x < 4; ++x)
    EXPECT_COLOUR_EQ(uitest::PixelAt(loaded, x, 0), uitest::AsStored(expected[x])) << "pixel " << x;
}

// One row per form of storing colours and alpha.
const TWrittenPicture kPictures[] = {
    {"rgba.png", kColours, "PNG32:"},
    {"rgba16.png", kColours, "PNG64:"},
    {"plain16.png", kColours, "-define png:exclude-chunk=all PNG64:"},  // no gamma chunks
    {"palette.png", kColours, "PNG8:"},
    {"grey-alpha.png", kGreys, "-type GrayscaleAlpha "},
    {"opaque.jpg", kColours, ""},
    {"ycck.jpg", kColours, "-colorspace CMYK "},
    {"grey.jpg", kGreys, "-type Grayscale "},
    {"transparent.gif", kColours, ""},
    {"rgba.bmp", kColours, ""},
    {"rgba.ico", kColours, ""},
    {"unassociated.tif", kColours, "-define tiff:alpha=unassociated "},
    {"associated.tif", kColours, "-define tiff:alpha=associated "},
    {"rgba16.tif", kColours, "-depth 16 "},
    {"planes.tif", kColours, "-interlace Plane "},
    {"grey-alpha.tif", kGreys, "-type GrayscaleAlpha -depth 8 "},
    {"grey-alpha-msb.tif", kGreys, "-type GrayscaleAlpha -depth 8 -define tiff:endian=msb "},
    {"grey-associated.tif", kGreys, "-type GrayscaleAlpha -depth 8 -define tiff:alpha=associated "},
    // Not 16-bit grey with alpha in TIFF: libtiff's RGBA interface drops that alpha.
};

INSTANTIATE_TEST_SUITE_P(Formats, WrittenByImageMagick, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<TWrittenPicture>& AInfo) {
                           std::string name = AInfo.param.File;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace fmx
