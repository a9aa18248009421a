// Bitmaps from the PNG resource embedded into this test program (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "support/Colours.h"

namespace {

using namespace bitmaptest;
using vkozrl::TVKOZRLBitmap;
namespace helper = vkozrl::TVKOZRLBitmapHelper;

// The embedded 3 x 2 picture: red, lime, blue over white, black and a half-transparent yellow.
void ExpectPixels(fmx::TBitmap& ABitmap) {
  // The sixth pixel, the half-transparent one, is not compared; only the five opaque pixels are.
  ASSERT_EQ(ABitmap.Width(), 3);
  ASSERT_EQ(ABitmap.Height(), 2);
  EXPECT_COLOUR_EQ(PixelAt(ABitmap, 0, 0), fmx::TAlphaColors::Red);
  EXPECT_COLOUR_EQ(PixelAt(ABitmap, 1, 0), fmx::TAlphaColors::Lime);
  EXPECT_COLOUR_EQ(PixelAt(ABitmap, 2, 0), fmx::TAlphaColors::Blue);
  EXPECT_COLOUR_EQ(PixelAt(ABitmap, 0, 1), fmx::TAlphaColors::White);
  EXPECT_COLOUR_EQ(PixelAt(ABitmap, 1, 1), fmx::TAlphaColors::Black);
}

// The fake importer lets LoadFromSVG succeed, so the test below can check that a resource load
// replaces the SVG.
class BitmapResource : public WithFakeImporter {};

TEST_F(BitmapResource, LoadsIntoALibraryBitmapAndDropsItsSVG) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  ASSERT_TRUE(bitmap.HasSVG());
  int changes = 0;
  // Counting notifications lets the test require exactly one change for one resource load.
  bitmap.SetOnChange([&](rtl::TObject*) { ++changes; });
  // This lower-case name and the other spellings in this file all reach the same resource, so the
  // tests expect a case-insensitive lookup.
  helper::LoadFromResource(bitmap, u"vkozrltestpixels");
  EXPECT_FALSE(bitmap.HasSVG());
  EXPECT_EQ(changes, 1);
  ExpectPixels(bitmap);
}

TEST_F(BitmapResource, LoadsIntoAPlainPlatformBitmap) {
  fmx::TBitmap bitmap;
  helper::LoadFromResource(bitmap, u"VKOZRLTESTPIXELS", rtl::HInstance());
  ExpectPixels(bitmap);
}

TEST_F(BitmapResource, AMissingResourceLeavesTheBitmapAsItWas) {
  const std::unique_ptr<fmx::TBitmap> bitmap = SolidBitmap(fmx::TAlphaColors::Navy);
  int changes = 0;
  bitmap->SetOnChange([&](rtl::TObject*) { ++changes; });
  helper::LoadFromResource(*bitmap, u"NoSuchPicture");
  // A null instance finds nothing either. Neither call raises, and neither sends a change
  // notification.
  helper::LoadFromResource(*bitmap, u"VKOZRLTestPixels", nullptr);
  EXPECT_EQ(changes, 0);
  // The bitmap keeps the size and colour that SolidBitmap gave it.
  EXPECT_EQ(bitmap->Width(), 2);
  EXPECT_COLOUR_EQ(PixelAt(*bitmap, 0, 0), fmx::TAlphaColors::Navy);
}

TEST_F(BitmapResource, FactoriesAndScaledBitmapsLoadFromResources) {
  const std::unique_ptr<TVKOZRLBitmap> created = helper::CreateFromResource(u"VKOZRLTestPixels");
  ExpectPixels(*created);
  // A missing name gives an empty bitmap, not null and not an error.
  EXPECT_TRUE(helper::CreateFromResource(u"NoSuchPicture", rtl::HInstance())->IsEmpty());

  // The collection is made with no owner, and the unique_ptr frees it.
  const std::unique_ptr<vkozrl::TVKOZRLScaledBitmaps> scaled(rtl::New<vkozrl::TVKOZRLScaledBitmaps>(nullptr));
  vkozrl::TVKOZRLScaledBitmap* item = scaled->AddBitmapFromResource(u"vkozrlTestPixels", 2.0f);
  EXPECT_EQ(item->Scale(), 2.0f);
  ExpectPixels(*item->Bitmap());
  // A missing resource still adds an item, holding an empty bitmap, which is why the count below
  // is two.
  EXPECT_TRUE(scaled->AddBitmapFromResource(u"NoSuchPicture", rtl::HInstance(), 3.0f)->Bitmap()->IsEmpty());
  EXPECT_EQ(scaled->Count(), 2);
}

}  // namespace
