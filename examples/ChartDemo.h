#pragma once
// A chart filled from a SQLite table through the chart database adapter: the demo writes a
// table of monthly revenue and costs, binds both columns with the month as label and paints
// the chart.
#include <array>
#include <filesystem>
#include <memory>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

inline constexpr int kChartDemoWidth = 400, kChartDemoHeight = 250;
inline constexpr std::array<const char16_t*, 6> kChartDemoMonths = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun"};
inline constexpr std::array<double, 6> kChartDemoRevenue = {12, 15, 11, 18, 21, 24};
inline constexpr std::array<double, 6> kChartDemoCosts = {8, 9, 10, 9, 12, 13};

struct TChartDemoOutput {
  std::filesystem::path DatabaseFile;  // AFolder/sales.sqlite, table sales(month, revenue, costs)
  std::unique_ptr<fmx::TBitmap> Picture;
  int SeriesCount = 0;  // the series the adapter made
};

// Replaces AFolder/sales.sqlite (AFolder must exist). Raises db::EDatabaseError when the
// database cannot be written.
TChartDemoOutput RunChartDemo(const std::filesystem::path& AFolder);

}  // namespace vkozrl::gallery
