// The chart demo judged by python3: its sqlite3 module reads the table the demo wrote, and
// its zlib reads the painted chart, whose markers must sit where those values put them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "examples/ChartDemo.h"
#include "examples/GalleryFixture.h"
#include "rtl/Utf8.h"
#include "support/PngPixels.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class ChartDemoOracle : public GalleryFixture<> {};

TEST_F(ChartDemoOracle, MarkersSitAtTheTableValues) {
  const testsupport::TempDir folder;
  const TChartDemoOutput demo = RunChartDemo(folder.Path());
  const std::string png = folder.File("chart.png");
  demo.Picture->SaveToFile(rtl::Utf8ToString(png));

  const std::string rows = testsupport::RunPython(
      "import sqlite3, sys\n"
      "db = sqlite3.connect(sys.stdin.read().strip())\n"
      "for month, revenue, costs in db.execute('SELECT month, revenue, costs FROM sales ORDER BY rowid'):\n"
      "    print(month, revenue, costs)\n",
      demo.DatabaseFile.string());
  std::ostringstream table;
  for (size_t i = 0; i < kChartDemoMonths.size(); ++i)
    table << rtl::StringToUtf8(kChartDemoMonths[i]) << ' ' << kChartDemoRevenue[i] << ".0 " << kChartDemoCosts[i]
          << ".0\n";
  EXPECT_EQ(rows, table.str());

  // The plot below the legend row: (48, 30)-(386, 222); a slot per month; Y from 0 to the
  // highest value plus 10 %.
  const double top = 24 * 1.1;
  const auto x = [](size_t AIndex) { return std::lround(48 + (AIndex + 0.5) / 6 * 338); };
  const auto y = [top](double AValue) { return std::lround(222 - AValue / top * 192); };
  std::vector<std::pair<long, long>> spots;
  std::ostringstream expected;
  expected << kChartDemoWidth << ' ' << kChartDemoHeight << '\n';
  for (size_t i = 0; i < kChartDemoMonths.size(); ++i) {
    spots.emplace_back(x(i), y(kChartDemoRevenue[i]));
    spots.emplace_back(x(i), y(kChartDemoCosts[i]));
    expected << "1E90FF\nFF8C00\n";  // the palette's first two colours
  }
  EXPECT_EQ(testsupport::PngPixels(png, spots), expected.str());
}

}  // namespace
}  // namespace vkozrl::gallery
