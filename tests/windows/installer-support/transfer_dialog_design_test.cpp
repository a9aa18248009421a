// The rule that shows every caption of the transfer dialogs whole, and where it puts the
// progress dialog's buttons.
#include "windows/installer-support/TransferDialogDesign.h"

#include <gtest/gtest.h>

#include <limits>

namespace brantel {
namespace {

TEST(TransferDialogDesign, AControlKeepsItsPlaceAndGrowsToItsCaption) {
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
    const TDialogPlace grown = GrownToText(TLoginDialogDesign::Label1.Place, row.Width, row.Height);
    EXPECT_EQ(grown.Left, 16);
    EXPECT_EQ(grown.Top, 80);
    EXPECT_EQ(grown.Width, row.GrownWidth) << row.Width;
    EXPECT_EQ(grown.Height, row.GrownHeight) << row.Height;
  }
}

TEST(TransferDialogDesign, ButtonsShareTheWidthTheirWidestCaptionNeeds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ProgressButtonWidth({30, 28, 45, 67}), 75);     // every caption fits beside its margin
  EXPECT_EQ(ProgressButtonWidth({30, 28, 45, 68.5}), 77);   // the widest with its margin, rounded up
  EXPECT_EQ(ProgressButtonWidth({30, 90.2, nan, 45}), 99);  // whichever caption it is (Close here)
  EXPECT_EQ(ButtonGrownToText(TLoginDialogDesign::Button1.Place, 70, 30).Width, 78);
  EXPECT_EQ(ButtonGrownToText(TLoginDialogDesign::Button1.Place, 70, 30).Height, 30);
}

TEST(TransferDialogDesign, CancelsWidthPlacesTheButtons) {
  TRESTClientDialogOptions options;
  options.ShowOpenFile = options.ShowOpenFolder = true;
  const struct {
    int ButtonWidth;
    bool OpenFolder;
    int Cancel, OpenFolderLeft, OpenFile;
  } rows[] = {
      {75, true, 215, 130, 45},
      {75, false, 215, 130, 130},  // Open file takes Open folder's place
      {90, true, 200, 100, 0},     // wider buttons move the Open buttons to match
  };
  for (const auto& row : rows) {
    options.ShowOpenFolder = row.OpenFolder;
    const TProgressPlaces places = ProgressDialogPlaces(options, 23, row.ButtonWidth);
    EXPECT_EQ(places.Cancel.Left, row.Cancel) << row.ButtonWidth;
    EXPECT_EQ(places.OpenFolder.Left, row.OpenFolderLeft) << row.ButtonWidth;
    EXPECT_EQ(places.OpenFile.Left, row.OpenFile) << row.ButtonWidth;
    for (const TDialogPlace& button : {places.Cancel, places.OpenFolder, places.OpenFile}) {
      EXPECT_EQ(button.Width, row.ButtonWidth);
      EXPECT_EQ(button.Height, kButtonHeight);
    }
  }
}

}  // namespace
}  // namespace brantel
