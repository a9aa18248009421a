// Bitmaps by display scale: lookup, writing by scale and change propagation.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/Rtti.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace {

using namespace bitmaptest;
using vkozrl::TVKOZRLScaledBitmap;
using vkozrl::TVKOZRLScaledBitmaps;

// Adds one item per scale in order, so an item's index equals its scale's position in the vector.
std::unique_ptr<TVKOZRLScaledBitmaps> Collection(const std::vector<float>& scales) {
  std::unique_ptr<TVKOZRLScaledBitmaps> items(rtl::New<TVKOZRLScaledBitmaps>(nullptr));
  for (float scale : scales) items->Add(scale);
  return items;
}

struct TLookup {
  std::vector<float> Scales;
  float Asked;
  int Expected;  // index of the item found, -1 for none
};

void PrintTo(const TLookup& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Scales, ARow.Asked, ARow.Expected);
}

class ScaledBitmapLookup : public ::testing::TestWithParam<TLookup> {};

// An exact scale match returns the first such item: {1,2,2} asked 2 gives index 1. Otherwise the
// first item with the largest scale is used: 1.5 or 3.5 in {1,2,3} gives index 2, and 5 in {2,1,2}
// gives index 0. The {0,-1} rows show that only an exact match finds an item there; asking 2 finds
// none. GetBitmapByScale returns that item's bitmap, or nullptr.
TEST_P(ScaledBitmapLookup, FindsExactElseFirstLargest) {
  const auto items = Collection(GetParam().Scales);
  TVKOZRLScaledBitmap* found = items->GetItemByScale(GetParam().Asked);
  EXPECT_EQ(found ? found->Index() : -1, GetParam().Expected);
  EXPECT_EQ(items->GetBitmapByScale(GetParam().Asked), found ? found->Bitmap() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledBitmapLookup,
                         ::testing::Values(TLookup{{1, 2, 3}, 2, 1}, TLookup{{1, 2, 3}, 1.5f, 2},
                                           TLookup{{1, 2, 3}, 3.5f, 2}, TLookup{{2, 1, 2}, 5, 0},
                                           TLookup{{1, 2, 2}, 2, 1}, TLookup{{}, 1, -1}, TLookup{{0, -1}, 2, -1},
                                           TLookup{{0, -1}, -1, 1}));

// Writing scale 2 appends an item and leaves the scale-1 bitmap empty. Writing scale 2 again
// replaces the pixels in place without adding a third item.
TEST(ScaledBitmaps, WritingAScaleWithoutItemAddsOne) {
  const auto items = Collection({1});
  const std::unique_ptr<fmx::TBitmap> blue = SolidBitmap(fmx::TAlphaColors::Blue);
  items->SetBitmap(2, blue.get());
  ASSERT_EQ(items->Count(), 2);
  EXPECT_TRUE(items->Items(0)->Bitmap()->IsEmpty());
  EXPECT_EQ(items->Items(1)->Scale(), 2);
  EXPECT_COLOUR_EQ(PixelAt(*items->GetBitmapByScale(2), 0, 0), fmx::TAlphaColors::Blue);

  const std::unique_ptr<fmx::TBitmap> red = SolidBitmap(fmx::TAlphaColors::Red);
  items->SetBitmap(2, red.get());
  EXPECT_EQ(items->Count(), 2);
  EXPECT_COLOUR_EQ(PixelAt(*items->GetBitmapByScale(2), 0, 0), fmx::TAlphaColors::Red);
}

// Setting the same scale or the same empty name raises no event. Each real change, bitmap load and
// delete raises exactly one, always with the collection as the sender.
TEST(ScaledBitmaps, EveryChangeReachesOnChange) {
  const auto items = Collection({});
  int changes = 0;
  items->SetOnChange([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, items.get());
    ++changes;
  });
  TVKOZRLScaledBitmap* item = items->Add(2);
  const int afterAdd = changes;
  EXPECT_GE(afterAdd, 1);
  item->SetScale(2);
  item->SetBitmapName(u"");
  EXPECT_EQ(changes, afterAdd);
  item->SetScale(3);
  item->SetBitmapName(u"logo");
  EXPECT_EQ(changes, afterAdd + 2);
  rtl::TMemoryStream png;
  WritePng(png, fmx::TAlphaColors::Lime);
  item->Bitmap()->LoadFromStream(png);
  EXPECT_EQ(changes, afterAdd + 3);
  items->Delete(0);
  EXPECT_EQ(changes, afterAdd + 4);
}

// AddDrawBitmap draws the source into the item's own bitmap. SetItems copies scale, name and
// pixels into the existing second item and leaves the pointer alone. Assign from a source that is
// not a scaled-bitmap item changes nothing.
TEST(ScaledBitmaps, ItemsCopyAndAreNotOwners) {
  const auto items = Collection({});
  const std::unique_ptr<fmx::TBitmap> lime = SolidBitmap(fmx::TAlphaColors::Lime);
  TVKOZRLScaledBitmap* first = items->AddDrawBitmap(lime.get(), 2);
  TVKOZRLScaledBitmap* second = items->AddBitmapName(u"logo", 3);
  EXPECT_NE(first->Bitmap(), nullptr);
  EXPECT_COLOUR_EQ(PixelAt(*first->Bitmap(), 1, 1), fmx::TAlphaColors::Lime);
  items->SetItems(1, first);
  EXPECT_EQ(second->Scale(), 2);
  EXPECT_EQ(second->BitmapName(), u"");
  EXPECT_COLOUR_EQ(PixelAt(*second->Bitmap(), 1, 1), fmx::TAlphaColors::Lime);
  second->Assign(lime.get());  // not an item: ignored
  EXPECT_EQ(second->Scale(), 2);
}

TEST(ScaledBitmaps, ScaleIsStoredOnlyWhenNotOne) {
  const auto items = Collection({1, 2});
  const rtl::TPropInfo* scale = rtl::GetPropInfo(TVKOZRLScaledBitmap::Class(), u"Scale");
  ASSERT_NE(scale, nullptr);
  // Scale is streamed only when it differs from 1, so default-scale items stay out of saved
  // output.
  EXPECT_FALSE(rtl::IsStoredProp(items->Items(0), scale));
  EXPECT_TRUE(rtl::IsStoredProp(items->Items(1), scale));
  std::vector<rtl::String> names;
  for (const rtl::TPropInfo* p : rtl::GetPropList(TVKOZRLScaledBitmap::Class())) names.push_back(p->Name);
  // The published properties and their order are fixed: Bitmap, BitmapName, Scale.
  EXPECT_EQ(names, (std::vector<rtl::String>{u"Bitmap", u"BitmapName", u"Scale"}));
}

}  // namespace
