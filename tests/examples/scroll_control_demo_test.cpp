// The scroll control demo: each gesture moves the list on, and each picture shows the rows
// at the offset it was painted with.
#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "examples/ScrollControlDemo.h"
#include "support/Colours.h"

namespace vkozrl::gallery {
namespace {

class ScrollControlDemo : public GalleryFixture<> {};

TEST_F(ScrollControlDemo, EachGestureScrollsFurtherAndIsPainted) {
  const std::vector<TScrollDemoFrame> frames = DrawScrollControlDemo();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].Offset, 0);
  EXPECT_EQ(frames[1].Offset, 3 * TScrollDemoList::kRowsPerNotch * TScrollDemoList::kRowHeight);
  EXPECT_GT(frames[2].Offset, frames[1].Offset) << "the thumb dragged down";
  EXPECT_GT(frames[3].Offset, frames[2].Offset + 90) << "the fling carried on past the swipe";
  const double end = kScrollDemoRows * TScrollDemoList::kRowHeight - kScrollDemoHeight;
  EXPECT_LE(frames[3].Offset, end);

  for (const TScrollDemoFrame& frame : frames) {
    SCOPED_TRACE(frame.Name);
    ASSERT_EQ(frame.Picture->Width(), kScrollDemoWidth);
    fmx::TBitmapData data;
    ASSERT_TRUE(frame.Picture->Map(fmx::TMapAccess::Read, data));
    // Odd rows are tinted: the pixel at the left edge tells which row lies under y.
    for (int y : {5, 60, 150}) {
      const int row = int((y + frame.Offset) / TScrollDemoList::kRowHeight);
      const int inRow = int(y + frame.Offset) % int(TScrollDemoList::kRowHeight);
      if (inRow < 1 || inRow > 22) continue;  // next to a row's edge
      EXPECT_COLOUR_EQ(data.GetPixel(2, y), row % 2 ? 0xFFE8F0FF : 0xFFFFFFFF) << "y " << y;
    }
    frame.Picture->Unmap(data);
  }
}

}  // namespace
}  // namespace vkozrl::gallery
