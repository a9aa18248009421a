// The rule that shows every caption of the transfer dialogs whole.
#include "windows/installer-support/TransferDialogLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace brantel::dialoglayout {
namespace {

TEST(TransferDialogLayout, AControlKeepsItsPlaceAndGrowsToItsCaption) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Width, Height;
    int GrownWidth, GrownHeight;
  } rows[] = {
      {40, 10, 57, 13},           // a caption that fits keeps the given size
      {64.2, 13, 65, 13},         // a wider one grows, rounded up to whole pixels
      {57, 14.5, 57, 15},         // and a taller one
      {nan, 1e300, 57, 1000000},  // a measure that is no number changes nothing; a huge one is bounded
  };
  for (const auto& row : rows) {
    const TPlace grown = GrownToText(kLoginUserLabel, row.Width, row.Height);
    EXPECT_EQ(grown.Left, 16);
    EXPECT_EQ(grown.Top, 80);
    EXPECT_EQ(grown.Width, row.GrownWidth) << row.Width;
    EXPECT_EQ(grown.Height, row.GrownHeight) << row.Height;
  }
}

}  // namespace
}  // namespace brantel::dialoglayout
