// The bitmap container: lookups by name and index, copies into the items, change events.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl {
namespace {

// Items "Red" (1 x 1), "blue" (2 x 2), "red" (3 x 3) and an unnamed one (4 x 4).
class BitmapContainer : public ::testing::Test {
 protected:
  // Adds the four items first and installs the change handler only afterwards, so the setup's own
  // changes are not counted and Changes starts at zero in every test. Each item's bitmap is set
  // from a local TBitmap that ends with its loop step; the ItemsKeepCopiesAndReportChanges test
  // shows the item keeps its own copy.
  BitmapContainer() {
    for (const auto& [name, size] : {std::pair{u"Red", 1}, {u"blue", 2}, {u"red", 3}, {u"", 4}}) {
      TVKOZRLBitmapItem* item = Container->Items()->Add();
      item->SetName(name);
      fmx::TBitmap pixels(size, size);
      item->SetBitmap(&pixels);
    }
    Container->SetOnChange([this](rtl::TObject* Sender) {
      EXPECT_EQ(Sender, Container.get());
      ++Changes;
    });
  }
  // Returns -1 when the name finds nothing, so table rows can state "no match" as a width.
  int WidthOf(const rtl::String& AName) const {
    const fmx::TBitmap* bitmap = Container->FindBitmap(AName);
    return bitmap ? bitmap->Width() : -1;
  }

  std::unique_ptr<TVKOZRLBitmapContainer> Container{rtl::New<TVKOZRLBitmapContainer>(nullptr)};
  int Changes = 0;
};

struct TNameRow {
  const char16_t* Name;
  int Width;  // -1: none
};

// Narrows each char16_t to a char, which is exact for the ASCII names used in the table.
void PrintTo(const TNameRow& R, std::ostream* AOut) {
  *AOut << std::string(R.Name, R.Name + std::char_traits<char16_t>::length(R.Name));
}

class ByName : public BitmapContainer, public ::testing::WithParamInterface<TNameRow> {};

// Widths identify the item: "RED" gives 1, item "Red", not 3, so the first match wins regardless
// of case; "red " does not match "red", and the empty name does not find the unnamed item.
TEST_P(ByName, FindsTheFirstItemIgnoringCase) { EXPECT_EQ(WidthOf(GetParam().Name), GetParam().Width); }

INSTANTIATE_TEST_SUITE_P(Table, ByName,
                         ::testing::Values(TNameRow{u"red", 1}, TNameRow{u"RED", 1}, TNameRow{u"Blue", 2},
                                           TNameRow{u"green", -1}, TNameRow{u"", -1}, TNameRow{u"red ", -1}));

TEST_F(BitmapContainer, ServesTheHTMLEngineLookup) {
  const TVKOZRLHTMLBitmapLookup& lookup = *Container;
  EXPECT_EQ(lookup.FindBitmap(u"blue"), Container->Items()->Items(1)->Bitmap());
}

TEST_F(BitmapContainer, FindsByIndexInsideTheItemsOnly) {
  EXPECT_EQ(Container->FindBitmap(2)->Width(), 3);
  EXPECT_EQ(Container->GetItem(3)->Name(), u"");
  EXPECT_EQ(Container->FindBitmap(-1), nullptr);
  EXPECT_EQ(Container->FindBitmap(4), nullptr);
  EXPECT_EQ(Container->GetItem(4), nullptr);
}

// Four events: the SetBitmap, the tag, resizing the item's own bitmap and the deletion. The later
// resize of the local pixels reaches no item, so "red" (item "Red") still reads 5 wide.
TEST_F(BitmapContainer, ItemsKeepCopiesAndReportChanges) {
  fmx::TBitmap pixels(5, 5);
  TVKOZRLBitmapItem* item = Container->Items()->Items(0);
  item->SetBitmap(&pixels);
  pixels.SetSize(6, 6);
  EXPECT_EQ(WidthOf(u"red"), 5);
  item->SetName(u"Red");  // unchanged: no event
  item->SetTag(7);
  item->Bitmap()->SetSize(2, 2);
  Container->Items()->Delete(3);
  EXPECT_EQ(Changes, 4);
}

TEST_F(BitmapContainer, SetItemsCopiesAnotherContainersItems) {
  std::unique_ptr<TVKOZRLBitmapContainer> copy(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  Container->Items()->Items(1)->SetTag(9);
  copy->SetItems(Container->Items());
  ASSERT_EQ(copy->Items()->Count(), 4);
  EXPECT_EQ(copy->Items()->Items(1)->Tag(), 9);
  EXPECT_EQ(copy->FindBitmap(u"blue")->Width(), 2);
  EXPECT_NE(copy->FindBitmap(u"blue"), Container->FindBitmap(u"blue"));
  EXPECT_EQ(copy->Items()->Items(2)->DisplayName(), u"red");
}

}  // namespace
}  // namespace vkozrl
