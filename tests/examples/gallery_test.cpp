// The example gallery: both back ends draw every scene alike, the HTML scene's hit test finds
// its anchor, and the whole gallery holds every scene.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "examples/Gallery.h"
#include "examples/GalleryFixture.h"
#include "platform/ui/PixelHelpers.h"

namespace vkozrl::gallery {

// Found by argument-dependent lookup, so beside the scene type's namespace.
void PrintTo(const TGalleryScene& AScene, std::ostream* AOut) { *AOut << AScene.Name; }

namespace {

// Anti-aliased edges may differ this much per channel between the back ends.
constexpr int kTolerance = 2;

// How many pixels of APart differ from those of AWhole at ALeft, ATop onwards by more than
// kTolerance in some channel.
int PixelsApartAt(fmx::TBitmap& AWhole, int ALeft, int ATop, fmx::TBitmap& APart) {
  fmx::TBitmapData whole, part;
  EXPECT_TRUE(AWhole.Map(fmx::TMapAccess::Read, whole));
  EXPECT_TRUE(APart.Map(fmx::TMapAccess::Read, part));
  int apart = 0;
  for (int y = 0; y < part.Height; ++y)
    for (int x = 0; x < part.Width; ++x)
      apart += fmx::uitest::ColourDistance(whole.GetPixel(ALeft + x, ATop + y), part.GetPixel(x, y)) > kTolerance;
  APart.Unmap(part);
  AWhole.Unmap(whole);
  return apart;
}

class GalleryScenes : public GalleryFixture<::testing::TestWithParam<TGalleryScene>> {};

TEST_P(GalleryScenes, AreTheSameOnBothBackEnds) {
  rtl::String generalAnchor, nativeAnchor;
  const std::unique_ptr<fmx::TBitmap> general = DrawScene(GetParam(), TGalleryBackEnd::General, generalAnchor);
  const std::unique_ptr<fmx::TBitmap> native = DrawScene(GetParam(), TGalleryBackEnd::Native, nativeAnchor);
  EXPECT_EQ(fmx::uitest::PixelsApart(*general, *native, kTolerance), 0);
  EXPECT_EQ(generalAnchor, nativeAnchor);
  // Something was drawn: at least a twentieth of the scene is not white.
  fmx::TBitmap white(kSceneWidth, kSceneHeight);
  white.Clear(0xFFFFFFFF);
  EXPECT_GT(fmx::uitest::PixelsApart(*general, white, kTolerance), kSceneWidth * kSceneHeight / 20);
}

INSTANTIATE_TEST_SUITE_P(Table, GalleryScenes, ::testing::ValuesIn(gallery::GalleryScenes()),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

class Gallery : public GalleryFixture<> {};

TEST_F(Gallery, HTMLSceneFindsItsAnchor) {
  for (const TGalleryScene& scene : gallery::GalleryScenes()) {
    rtl::String anchor;
    DrawScene(scene, TGalleryBackEnd::General, anchor);
    EXPECT_EQ(anchor, std::string(scene.Name) == "html" ? u"https://example.org/gallery" : u"") << scene.Name;
  }
}

// Each scene sits in its cell of three columns, above a caption strip, and the hit test
// still finds the anchor there.
TEST_F(Gallery, PlacesEveryScene) {
  rtl::String anchor;
  const std::unique_ptr<fmx::TBitmap> gallery = DrawGallery(TGalleryBackEnd::Native, anchor);
  EXPECT_EQ(anchor, u"https://example.org/gallery");
  const int cellHeight = gallery->Height() / 2;
  EXPECT_EQ(gallery->Width(), 3 * kSceneWidth);
  EXPECT_GT(cellHeight, kSceneHeight);
  int index = 0;
  for (const TGalleryScene& scene : gallery::GalleryScenes()) {
    rtl::String sceneAnchor;
    const std::unique_ptr<fmx::TBitmap> alone = DrawScene(scene, TGalleryBackEnd::Native, sceneAnchor);
    EXPECT_EQ(PixelsApartAt(*gallery, index % 3 * kSceneWidth, index / 3 * cellHeight, *alone), 0) << scene.Name;
    ++index;
  }
}

}  // namespace
}  // namespace vkozrl::gallery
