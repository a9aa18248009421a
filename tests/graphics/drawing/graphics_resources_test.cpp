// The drawing object's images: every one is found by its upper-case name, PNG images decode
// to their size with a transparent corner, SVG images are one path in their view box.
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Resources.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

// Each row is either a PNG image, when ViewBox is null and Width and Height give its decoded size,
// or an SVG image, when ViewBox gives the side of its square view box and the zero sizes go
// unused.
struct TImageRow {
  const char16_t* Name;
  int Width, Height;    // PNG images
  const char* ViewBox;  // SVG images
};

void PrintTo(const TImageRow& ARow, std::ostream* AOut) { *AOut << rtl::StringToUtf8(ARow.Name); }

// The table holds lower-case names, so every lookup here goes through UpperCase; a null result
// means no RCDATA resource of that name.
const rtl::TResourceEntry* Find(const char16_t* AName) {
  return rtl::FindResource(rtl::HInstance(), rtl::UpperCase(AName), rtl::RT_RCDATA);
}

class EmbeddedImages : public ::testing::TestWithParam<TImageRow> {};

TEST_P(EmbeddedImages, AreFoundByNameAndHaveTheirSize) {
  const TImageRow& row = GetParam();
  const rtl::TResourceEntry* entry = Find(row.Name);
  ASSERT_NE(entry, nullptr);
  const std::string bytes(reinterpret_cast<const char*>(entry->Data), entry->Size);
  if (row.ViewBox) {
    // With ViewBox "330" the text must contain viewBox="0 0 330 330", a view box that starts at
    // the origin and is square.
    EXPECT_NE(bytes.find(std::string("viewBox=\"0 0 ") + row.ViewBox + " " + row.ViewBox + "\""), std::string::npos);
    // Equal first and last positions allow at most one "<path", and the next check rules out none;
    // the return then skips the PNG checks.
    EXPECT_EQ(bytes.find("<path"), bytes.rfind("<path"));
    EXPECT_NE(bytes.find("<path"), std::string::npos);
    return;
  }
  // 8-bit RGBA: bit depth and colour type of the header.
  ASSERT_GT(bytes.size(), 26u);
  // In a PNG the 8-byte signature, the first chunk's 4-byte length and 4-byte type, and its 4-byte
  // width and height end at offset 24, so bytes 24 and 25 come next; the size check above keeps
  // both reads in range.
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 6);
  rtl::TResourceStream stream(rtl::HInstance(), rtl::UpperCase(row.Name), rtl::RT_RCDATA);
  fmx::TBitmap bitmap;
  bitmap.LoadFromStream(stream);
  EXPECT_EQ(bitmap.Width(), row.Width);
  EXPECT_EQ(bitmap.Height(), row.Height);
  fmx::TBitmapData data;
  ASSERT_TRUE(bitmap.Map(fmx::TMapAccess::Read, data));
  // Shifting out 24 bits leaves the top byte of the corner pixel, which must be 0; Unmap is
  // reached only when Map succeeded.
  EXPECT_EQ(data.GetPixel(0, 0) >> 24, 0u);
  bitmap.Unmap(data);
}

// Every SVG row has a view box side of 330 except the close image's 47.971; the expand PNG forms
// are 7 x 7 and 11 x 9, the pin forms 14 and 40 square.
INSTANTIATE_TEST_SUITE_P(
    Table, EmbeddedImages,
    ::testing::Values(
        TImageRow{u"vkozrlgraphicsexpand", 7, 7, nullptr}, TImageRow{u"vkozrlgraphicsexpandsvg", 0, 0, "330"},
        TImageRow{u"vkozrlgraphicsexpandlarge", 11, 9, nullptr}, TImageRow{u"vkozrlgraphicsexpand2", 7, 7, nullptr},
        TImageRow{u"vkozrlgraphicsexpand2large", 11, 9, nullptr}, TImageRow{u"vkozrlgraphicsclose", 16, 16, nullptr},
        TImageRow{u"vkozrlgraphicscloselarge", 48, 48, nullptr}, TImageRow{u"vkozrlgraphicsclosesvg", 0, 0, "47.971"},
        TImageRow{u"vkozrlgraphicsdown", 16, 16, nullptr}, TImageRow{u"vkozrlgraphicsdownlarge", 48, 48, nullptr},
        TImageRow{u"vkozrlgraphicsdownsvg", 0, 0, "330"}, TImageRow{u"vkozrlgraphicsdown2", 16, 16, nullptr},
        TImageRow{u"vkozrlgraphicsdown2large", 48, 48, nullptr}, TImageRow{u"vkozrlgraphicsup", 16, 16, nullptr},
        TImageRow{u"vkozrlgraphicsupsvg", 0, 0, "330"}, TImageRow{u"vkozrlgraphicsuplarge", 48, 48, nullptr},
        TImageRow{u"vkozrlgraphicsup2", 16, 16, nullptr}, TImageRow{u"vkozrlgraphicsup2large", 48, 48, nullptr},
        TImageRow{u"vkozrlgraphicsleft", 16, 16, nullptr}, TImageRow{u"vkozrlgraphicsleftlarge", 48, 48, nullptr},
        TImageRow{u"vkozrlgraphicsleftsvg", 0, 0, "330"}, TImageRow{u"vkozrlgraphicsright", 16, 16, nullptr},
        TImageRow{u"vkozrlgraphicsrightlarge", 48, 48, nullptr}, TImageRow{u"vkozrlgraphicsrightsvg", 0, 0, "330"},
        TImageRow{u"vkozrlgraphicspin", 14, 14, nullptr}, TImageRow{u"vkozrlgraphicspinlarge", 40, 40, nullptr},
        TImageRow{u"vkozrlgraphicspin2", 14, 14, nullptr}, TImageRow{u"vkozrlgraphicspin2large", 40, 40, nullptr}));

}  // namespace
}  // namespace vkozrl
