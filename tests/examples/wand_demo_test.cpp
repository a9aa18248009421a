// The wand on the gallery's "shapes" scene: it selects the gold triangle and strokes its
// outline on the picture, changing nothing else.
#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "examples/WandDemo.h"
#include "graphics/drawing/FMX.VKOZRLGraphicsTools.h"
#include "platform/ui/PixelHelpers.h"

namespace vkozrl::gallery {
namespace {

class WandDemo : public GalleryFixture<> {};

TEST_F(WandDemo, OutlinesTheGoldTriangle) {
  const TGalleryScene& shapes = gallery::GalleryScenes()[0];
  ASSERT_STREQ(shapes.Name, "shapes");
  const TWandSelection selection = SelectWithWand(shapes);
  // The triangle (10, 130), (60, 130), (35, 70) inside its stroke of width 2, one pixel out.
  const TRectF bounds = GetPolygonBoundsRect(selection.Outline);
  EXPECT_GE(bounds.Left, 8);
  EXPECT_LE(bounds.Left, 14);
  EXPECT_GE(bounds.Top, 68);
  EXPECT_LE(bounds.Top, 76);
  EXPECT_LE(bounds.Right, 62);
  EXPECT_GE(bounds.Right, 56);
  EXPECT_LE(bounds.Bottom, 132);
  EXPECT_GE(bounds.Bottom, 127);

  rtl::String anchor;
  const std::unique_ptr<fmx::TBitmap> scene = DrawScene(shapes, TGalleryBackEnd::General, anchor);
  fmx::TBitmapData before, after;
  ASSERT_TRUE(scene->Map(fmx::TMapAccess::Read, before));
  ASSERT_TRUE(selection.Picture->Map(fmx::TMapAccess::Read, after));
  int outlined = 0, strayed = 0;
  for (int y = 0; y < after.Height; ++y)
    for (int x = 0; x < after.Width; ++x) {
      if (after.GetPixel(x, y) == before.GetPixel(x, y)) continue;
      const bool near = x >= bounds.Left - 1 && x <= bounds.Right + 1 && y >= bounds.Top - 1 && y <= bounds.Bottom + 1;
      ++(near ? outlined : strayed);
    }
  EXPECT_GT(outlined, 100);
  EXPECT_EQ(strayed, 0);
  // Stroked, not filled: the seed keeps the triangle's gold.
  EXPECT_EQ(after.GetPixel(int(kWandSeed.X), int(kWandSeed.Y)), 0xFFFFD700u);
  selection.Picture->Unmap(after);
  scene->Unmap(before);
}

TEST_F(WandDemo, SeedOutsideThePictureSelectsNothing) {
  const TWandSelection selection = SelectWithWand(gallery::GalleryScenes()[0], TPointF(-5, 5));
  EXPECT_TRUE(selection.Outline.empty());
  EXPECT_EQ(selection.Picture->Width(), kSceneWidth);
}

}  // namespace
}  // namespace vkozrl::gallery
