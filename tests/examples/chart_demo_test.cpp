// The chart demo: the adapter makes a series per bound column with a point per month.
#include <gtest/gtest.h>

#include "examples/ChartDemo.h"
#include "examples/GalleryFixture.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class ChartDemo : public GalleryFixture<> {};

TEST_F(ChartDemo, FillsASeriesPerColumnAndPaintsIt) {
  const testsupport::TempDir folder;
  RunChartDemo(folder.Path());  // a second run replaces the file
  const TChartDemoOutput demo = RunChartDemo(folder.Path());
  EXPECT_EQ(demo.SeriesCount, 2);
  ASSERT_EQ(demo.Picture->Width(), kChartDemoWidth);
  EXPECT_TRUE(std::filesystem::exists(demo.DatabaseFile));
}

}  // namespace
}  // namespace vkozrl::gallery
