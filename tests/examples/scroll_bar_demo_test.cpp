// The scroll bar demo: every cell shows its bar in its state.
#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "examples/ScrollBarDemo.h"
#include "support/Colours.h"

namespace vkozrl::gallery {
namespace {

class ScrollBarDemo : public GalleryFixture<> {
 protected:
  void SetUp() override {
    Picture = DrawScrollBarDemo();
    ASSERT_TRUE(Picture->Map(fmx::TMapAccess::Read, Data));
  }
  void TearDown() override { Picture->Unmap(Data); }

  TAlphaColor At(const TScrollBarDemoCell& ACell, rtl::Single AAlong, rtl::Single AAcross = 5) {
    const bool vertical = ACell.Kind == sbkVertical;
    return Data.GetPixel(int(ACell.Bounds.Left + (vertical ? AAcross : AAlong)),
                         int(ACell.Bounds.Top + (vertical ? AAlong : AAcross)));
  }
  // Pixels of the arrows, the only dark ones.
  int DarkPixels(const TScrollBarDemoCell& ACell) {
    int dark = 0;
    for (int y = int(ACell.Bounds.Top); y < int(ACell.Bounds.Bottom); ++y)
      for (int x = int(ACell.Bounds.Left); x < int(ACell.Bounds.Right); ++x)
        dark += (Data.GetPixel(x, y) & 0xFF) < 0x40;
    return dark;
  }

  std::unique_ptr<fmx::TBitmap> Picture;
  fmx::TBitmapData Data;
};

TEST_F(ScrollBarDemo, EachCellShowsItsState) {
  ASSERT_EQ(Picture->Width(), kScrollBarDemoWidth);
  ASSERT_EQ(ScrollBarDemoCells().size(), 8u);
  const TAlphaColor face = MakeGraphicsColor(225, 225, 225, 255);
  const TAlphaColor hover = MakeGraphicsColor(229, 241, 251, 255);
  // Value 30: the thumb (46 long, travel 39) starts 11.7 into the track at 18, so its min
  // thumb button covers 29.7..47.7; the fixed thumb (17 long, travel 68) starts at 38.4.
  const TAlphaColor track = TVKOZRLCustomControl::kDefaultColor;
  for (const TScrollBarDemoCell& cell : ScrollBarDemoCells()) {
    const auto state = cell.State;
    SCOPED_TRACE(int(cell.Kind) * 10 + int(state));
    EXPECT_COLOUR_EQ(At(cell, 2), face);  // min scroll button
    EXPECT_COLOUR_EQ(At(cell, 119), state == TScrollBarDemoState::HoveredMaxButton ? hover : face);
    const TAlphaColor minThumbButton = state == TScrollBarDemoState::PressedMinThumbButton ? Darker(hover, 40)
                                       : state == TScrollBarDemoState::FixedThumb          ? track
                                                                                           : face;
    EXPECT_COLOUR_EQ(At(cell, 32), minThumbButton);
    EXPECT_COLOUR_EQ(At(cell, 22, 9), track) << "the track before the thumb";
    // Two arrows on the scroll buttons, two more on the thumb buttons.
    const int arrows = DarkPixels(cell);
    if (state == TScrollBarDemoState::FixedThumb) {
      EXPECT_LT(arrows, DarkPixels(ScrollBarDemoCells()[0]));
    }
    EXPECT_GT(arrows, 0);
  }
}

}  // namespace
}  // namespace vkozrl::gallery
