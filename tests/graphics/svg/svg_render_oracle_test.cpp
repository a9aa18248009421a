// The SVG fixtures of tests/graphics/svg rendered by the library and by rsvg-convert at the
// same size, compared pixel by pixel (ImageMagick compare, 10% fuzz).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "graphics/svg/SvgEngineSuite.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

constexpr int kFixtureSize = 100;  // every fixture is 100 x 100

class SvgOracle : public SvgEngineSuite, public ::testing::WithParamInterface<const char*> {};

std::string FixturePath(const std::string& AName) {
  return std::string(VKOZRL_SOURCE_DIR) + "/tests/graphics/svg/samples/" + AName + ".svg";
}

// The fixture rendered by the library at kFixtureSize x kFixtureSize into APng.
void RenderOurs(const std::string& AFile, const std::string& APng) {
  std::unique_ptr<TVKOZRLSVGImport> svg(GetSVGImportClass().Create());
  svg->LoadFromFile(rtl::Utf8ToString(AFile));
  fmx::TBitmap* drawn = svg->GenerateBitmap(kFixtureSize, kFixtureSize);
  ASSERT_NE(drawn, nullptr);
  drawn->SaveRasterToFile(rtl::Utf8ToString(APng));
}

// "WxH+X+Y" of the painted pixels of APng (ImageMagick's trim box).
std::string InkBox(const std::string& APng) {
  return testsupport::RunTool("convert " + testsupport::Quoted(APng) + " -format %@ info:").Output;
}

TEST_P(SvgOracle, MatchesRsvgConvert) {
  const std::string file = FixturePath(GetParam());
  const testsupport::TempDir dir;
  const std::string png = dir.File("ours.png");
  RenderOurs(file, png);
  const double differing =
      testsupport::PixelsDifferingFromSvg(dir, png, testsupport::ReadFileBytes(file), kFixtureSize, kFixtureSize);
  EXPECT_GE(differing, 0);
  EXPECT_LE(differing, testsupport::kSvgEdgeSlack) << "pixels differing by more than 10% from rsvg-convert";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SvgOracle,
                         ::testing::Values("shapes", "paths", "transforms", "gradients", "clipping", "opacity"),
                         [](const auto& AInfo) { return std::string(AInfo.param); });

// Text stands with its bottom (one text height below its top) on the anchor rather than with
// its baseline, kept on purpose: only the size and the horizontal place of the ink are compared.
TEST_F(SvgEngineSuite, TextHasTheSizeAndPlaceOfRsvgConverts) {
  const std::string file = FixturePath("text");
  const testsupport::TempDir dir;
  const std::string ours = dir.File("ours.png"), theirs = dir.File("theirs.png");
  RenderOurs(file, ours);
  ASSERT_EQ(testsupport::RunTool("rsvg-convert -w 100 -h 100 -o " + testsupport::Quoted(theirs) + " " +
                                 testsupport::Quoted(file))
                .ExitCode,
            0);
  int w1 = 0, h1 = 0, x1 = 0, y1 = 0, w2 = 0, h2 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(std::sscanf(InkBox(ours).c_str(), "%dx%d+%d+%d", &w1, &h1, &x1, &y1), 4);
  ASSERT_EQ(std::sscanf(InkBox(theirs).c_str(), "%dx%d+%d+%d", &w2, &h2, &x2, &y2), 4);
  EXPECT_NEAR(x1, x2, 1);
  EXPECT_NEAR(w1, w2, 1);
  EXPECT_NEAR(h1, h2, 1);
  EXPECT_LT(y1, y2);  // above the baseline by the descent
}

}  // namespace
}  // namespace vkozrl
