// xmllint and rsvg-convert judge the drawing object's SVG images: each is well-formed, and
// rendered at 48 x 48 it matches the large PNG image of the same picture.
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Resources.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

struct TSvgRow {
  const char16_t* Svg;
  const char16_t* Png;  // the 48 x 48 image of the same picture
};

void PrintTo(const TSvgRow& ARow, std::ostream* AOut) { *AOut << rtl::StringToUtf8(ARow.Svg); }

std::string ResourceBytes(const char16_t* AName) {
  const rtl::TResourceEntry* entry = rtl::FindResource(rtl::HInstance(), AName, rtl::RT_RCDATA);
  return entry ? std::string(reinterpret_cast<const char*>(entry->Data), entry->Size) : std::string();
}

class SvgImages : public ::testing::TestWithParam<TSvgRow> {};

TEST_P(SvgImages, AreWellFormedAndDepictTheirPngImage) {
  const testsupport::TempDir dir;
  const std::string svg = ResourceBytes(GetParam().Svg), png = ResourceBytes(GetParam().Png);
  ASSERT_FALSE(svg.empty());
  ASSERT_FALSE(png.empty());
  const std::string svgPath = dir.File("image.svg"), pngPath = dir.File("image.png");
  testsupport::WriteFileBytes(svgPath, svg);
  testsupport::WriteFileBytes(pngPath, png);
  const testsupport::TToolResult lint = testsupport::RunTool("xmllint --noout " + testsupport::Quoted(svgPath));
  EXPECT_EQ(lint.ExitCode, 0) << lint.Output;
  // Both on white, since the pictures are black on transparent pixels; only anti-aliased
  // edge pixels may differ by more than the fuzz.
  const std::string rendered = dir.File("rendered.png"), flattened = dir.File("flattened.png");
  const testsupport::TToolResult render = testsupport::RunTool(
      "rsvg-convert -b white -w 48 -h 48 -o " + testsupport::Quoted(rendered) + " " + testsupport::Quoted(svgPath));
  ASSERT_EQ(render.ExitCode, 0) << render.Output;
  const testsupport::TToolResult flatten = testsupport::RunTool(
      "convert " + testsupport::Quoted(pngPath) + " -background white -flatten " + testsupport::Quoted(flattened));
  ASSERT_EQ(flatten.ExitCode, 0) << flatten.Output;
  const testsupport::TToolResult compare =
      testsupport::RunTool("compare -metric AE -fuzz 10% " + testsupport::Quoted(flattened) + " " +
                           testsupport::Quoted(rendered) + " null:");
  ASSERT_LE(compare.ExitCode, 1) << compare.Output;
  EXPECT_LE(std::stod(compare.Output), 48 * 48 / 50);
}

// The expand image is drawn as the down chevron; its PNG forms are triangles.
INSTANTIATE_TEST_SUITE_P(Table, SvgImages,
                         ::testing::Values(TSvgRow{u"VKOZRLGRAPHICSCLOSESVG", u"VKOZRLGRAPHICSCLOSELARGE"},
                                           TSvgRow{u"VKOZRLGRAPHICSDOWNSVG", u"VKOZRLGRAPHICSDOWNLARGE"},
                                           TSvgRow{u"VKOZRLGRAPHICSEXPANDSVG", u"VKOZRLGRAPHICSDOWNLARGE"},
                                           TSvgRow{u"VKOZRLGRAPHICSUPSVG", u"VKOZRLGRAPHICSUPLARGE"},
                                           TSvgRow{u"VKOZRLGRAPHICSLEFTSVG", u"VKOZRLGRAPHICSLEFTLARGE"},
                                           TSvgRow{u"VKOZRLGRAPHICSRIGHTSVG", u"VKOZRLGRAPHICSRIGHTLARGE"}));

}  // namespace
}  // namespace vkozrl
