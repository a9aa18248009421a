// The framework's scroll bar stand-in: a value kept as written with a change event, and an
// orientation that turns the bar.
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/ScrollBar.h"

namespace fmx {
namespace {

std::unique_ptr<TScrollBar> NewBar() { return std::unique_ptr<TScrollBar>(rtl::New<TScrollBar>(nullptr)); }

TEST(FrameworkScrollBar, StartsHorizontalWithItsDefaultSize) {
  auto bar = NewBar();
  EXPECT_EQ(bar->Orientation(), TOrientation::Horizontal);
  EXPECT_EQ(bar->Width(), TScrollBar::kDefaultLength);
  EXPECT_EQ(bar->Height(), TScrollBar::kDefaultThickness);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->ViewportSize(), 0);
}

TEST(FrameworkScrollBar, ReportsEachChangedValueAndKeepsItAsWritten) {
  auto bar = NewBar();
  int changes = 0;
  bar->SetOnChange([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, bar.get());
    ++changes;
  });
  bar->SetValue(250);
  bar->SetValue(250);
  bar->SetMax(10);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar->Value(), 250) << "the driver of the bar clamps";
}

TEST(FrameworkScrollBar, AVerticalBarSwapsItsSides) {
  auto bar = NewBar();
  bar->SetOrientation(TOrientation::Vertical);
  EXPECT_EQ(bar->Width(), TScrollBar::kDefaultThickness);
  EXPECT_EQ(bar->Height(), TScrollBar::kDefaultLength);
}

}  // namespace
}  // namespace fmx
