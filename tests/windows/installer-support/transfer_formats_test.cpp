// The texts of sizes, rates and times in the transfer dialog.
#include "windows/installer-support/TransferFormats.h"

#include <gtest/gtest.h>

#include "rtl/FormatSettings.h"

namespace brantel {
namespace {

TEST(TransferFormats, SizesAndRatesInThreeRanges) {
  const struct {
    std::uint64_t Bytes;
    const char* Size;
    const char* Rate;
  } rows[] = {
      {0, "0 bytes", "0 bytes/sec"},
      {999, "999 bytes", "999 bytes/sec"},
      {1000, "1.00 Kb", "1.00 Kb/sec"},
      {1006, "1.01 Kb", "1.01 Kb/sec"},  // two decimals, rounded
      {999999, "1000.00 Kb", "1000.00 Kb/sec"},
      {1500000, "1.50 Mb", "1.50 Mb/sec"},
      {5000000000, "5000.00 Mb", "5000.00 Mb/sec"},  // past 32 bits
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FormatSize(row.Bytes), row.Size);
    EXPECT_EQ(FormatRate(std::int64_t(row.Bytes)), row.Rate);
  }
  EXPECT_EQ(FormatRate(-5), "-5 bytes/sec");
  const rtl::TFormatSettingsScope settings;
  rtl::FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FormatSize(1500000), "1,50 Mb") << "the system's decimal separator";
}

TEST(TransferFormats, TimeLeftRoundsSecondsMinutesAndHours) {
  const struct {
    std::uint32_t Elapsed;
    std::uint64_t Done, Total;
    const char* Text;
  } rows[] = {
      {29000, 0, 0, "29 sec."},    {30000, 0, 0, "30 sec."},      // 30 s is half a minute: rounds to the even 0 minutes
      {90000, 0, 0, "2 minutes"},                                 // 1.5 minutes round to 2
      {31 * 60000, 0, 0, "0h 31"},                                // 31 minutes are more than half an hour
      {90 * 60000, 0, 0, "1h 30"}, {10000, 100, 300, "20 sec."},  // a third done in 10 s: 20 s to go
      {10000, 300, 300, "0 sec."},                                // done
      {10000, 300, 0, "0 sec."},                                  // the total is not known: no estimate
      {10000, 400, 300, "0 sec."},                                // more than announced: none either
  };
  for (const auto& row : rows) EXPECT_EQ(FormatTimeLeft(row.Elapsed, row.Done, row.Total), row.Text) << row.Elapsed;
}

}  // namespace
}  // namespace brantel
