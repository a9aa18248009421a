// The painted chart written as PNG and read back by python3's zlib: the file's size, the
// series' markers where their values put them, and the legend swatches.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "controls/ChartTesting.h"
#include "rtl/Utf8.h"
#include "support/PngPixels.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using ChartOracle = ChartFixture;

TEST_F(ChartOracle, PngShowsMarkersAndLegend) {
  // Two series on one range: X from -0.5 to 2.5, Y from 0 to 6 plus 10 %.
  AddSerie(u"Sales", {2, 4, 6});
  AddSerie(u"Costs", {1, 3, 5});
  const testsupport::TempDir folder;
  const std::string file = folder.File("chart.png");
  Picture()->SaveToFile(rtl::Utf8ToString(file));

  const auto x = [](double AX) { return std::lround(kPlotLeft + (AX + 0.5) / 3 * (kPlotRight - kPlotLeft)); };
  const auto y = [](double AY) { return std::lround(kPlotBottom - AY / 6.6 * (kPlotBottom - kPlotTop)); };
  std::vector<std::pair<long, long>> spots;
  for (int i = 0; i < 3; ++i) {
    spots.emplace_back(x(i), y(2 * i + 2));
    spots.emplace_back(x(i), y(2 * i + 1));
  }
  spots.emplace_back(53, 15);   // the first legend swatch
  spots.emplace_back(350, 40);  // the empty plot
  std::ostringstream expected;
  expected << "400 250\n";
  for (int i = 0; i < 3; ++i) expected << "1E90FF\nFF8C00\n";
  expected << "1E90FF\nFFFFFF\n";
  EXPECT_EQ(testsupport::PngPixels(file, spots), expected.str());
}

}  // namespace
}  // namespace vkozrl
