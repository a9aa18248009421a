// The layout pass of the scroll control: which bars show, where they sit, and the range and
// page each bar gets, for content and viewport sizes with native and custom bars in both
// orientations. Native bars are 16 thick, custom bars 18.
#include <gtest/gtest.h>

#include "controls/ScrollControlTesting.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using testing_scrollcontrol::NewScrollControl;

// One row of the layout table: the content size and settings that go in, then the visibility and
// bounds expected of the bar pair in use; the pair not in use is only checked to stay hidden.
struct LayoutCase {
  const char* Why;
  double ContentWidth, ContentHeight;
  bool Custom = false;
  bool Stretch = true;
  bool Stretching = false;
  TRectF Calculation{};  // empty: the whole control
  bool ShowH, ShowV;     // of the bars in use
  TRectF H, V;           // bounds of the bars in use, shown or not
};
// GoogleTest calls this overload to name a parameter in its output, so a failing row shows up by
// its Why text alone.
void PrintTo(const LayoutCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollControlLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScrollControlLayout, ShowsAndPlacesTheBarsInUse) {
  const LayoutCase& row = GetParam();
  auto control = NewScrollControl(200, 100);
  control->ContentWidth = row.ContentWidth;
  control->ContentHeight = row.ContentHeight;
  control->Stretching = row.Stretching;
  control->CalculationRect = row.Calculation;
  // Both setters run inside one update bracket, so the bars are checked as EndUpdate lays them out
  // with every setting of the row in place, and not as laid out after either setter alone.
  control->BeginUpdate();
  control->SetCustomScrollBars(row.Custom);
  control->SetStretchScrollBars(row.Stretch);
  control->EndUpdate();

  // The conditional operator needs one type for both branches, and the custom and native bars have
  // different types, so each pointer is cast to the shared TControl base.
  fmx::TControl* h =
      row.Custom ? static_cast<fmx::TControl*>(control->CustomHorizontalScrollBar()) : control->HorizontalScrollBar();
  fmx::TControl* v =
      row.Custom ? static_cast<fmx::TControl*>(control->CustomVerticalScrollBar()) : control->VerticalScrollBar();
  // The pair not in use must stay hidden whatever the content size, which the next checks enforce
  // for every row.
  fmx::TControl* otherH =
      !row.Custom ? static_cast<fmx::TControl*>(control->CustomHorizontalScrollBar()) : control->HorizontalScrollBar();
  fmx::TControl* otherV =
      !row.Custom ? static_cast<fmx::TControl*>(control->CustomVerticalScrollBar()) : control->VerticalScrollBar();
  EXPECT_EQ(h->Visible(), row.ShowH);
  EXPECT_EQ(v->Visible(), row.ShowV);
  EXPECT_FALSE(otherH->Visible());
  EXPECT_FALSE(otherV->Visible());
  // Bounds are compared even when a bar is hidden, because a visible bar of the other orientation
  // still shortens it, as the rows show.
  EXPECT_EQ(h->BoundsRect(), row.H);
  EXPECT_EQ(v->BoundsRect(), row.V);
}

// Control 200 x 100. Without bars the horizontal bar sits at (1, 83) and runs 198, the
// vertical one at (183, 1) running 98. Columns: content, custom bars, StretchScrollBars,
// column stretching, calculation rectangle, shown bars, their bounds.
// clang-format off
const LayoutCase kLayoutCases[] = {
    {"content as wide as the area brings no bar",
     200, 100, false, true, false, {}, false, false, TRectF(1, 83, 199, 99), TRectF(183, 1, 199, 99)},
    // A visible horizontal bar shortens the vertical one, shown or not.
    {"half a pixel wider brings the horizontal bar",
     200.5, 50, false, true, false, {}, true, false, TRectF(1, 83, 199, 99), TRectF(183, 1, 199, 83)},
    {"50 is not above the 83 the horizontal bar leaves",
     300, 50, false, true, false, {}, true, false, TRectF(1, 83, 199, 99), TRectF(183, 1, 199, 83)},
    // Each bar runs up to where the other starts: 200 less 16 + 1 less 1.
    {"90 fits 100 but not the 83 left: the second pass brings the vertical bar",
     300, 90, false, true, false, {}, true, true, TRectF(1, 83, 183, 99), TRectF(183, 1, 199, 83)},
    {"tall content: the vertical bar alone runs the whole height",
     50, 300, false, true, false, {}, false, true, TRectF(1, 83, 183, 99), TRectF(183, 1, 199, 99)},
    {"content 0 hides every bar",
     0, 0, false, true, false, {}, false, false, TRectF(1, 83, 199, 99), TRectF(183, 1, 199, 99)},
    {"column stretching hides the horizontal bar only",
     1000, 500, false, true, true, {}, false, true, TRectF(1, 83, 183, 99), TRectF(183, 1, 199, 99)},
    // From the rectangle's left edge + 1 to its right edge - 1, the vertical bar not counted.
    {"without stretching the bars run along the calculation rectangle",
     300, 90, false, false, false, TRectF(10, 0, 190, 100), true, true, TRectF(11, 83, 189, 99),
     TRectF(183, 1, 199, 83)},
    {"custom bars are 18 thick",
     300, 90, true, true, false, {}, true, true, TRectF(1, 81, 181, 99), TRectF(181, 1, 199, 81)},
    {"custom vertical bar alone",
     50, 300, true, true, false, {}, false, true, TRectF(1, 81, 181, 99), TRectF(181, 1, 199, 99)},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Bars, ScrollControlLayout, ::testing::ValuesIn(kLayoutCases));

// StretchingAsked counts how often the control asks about column stretching; the layout rows show
// stretching only ever hides the horizontal bar, so the question only matters when that bar could
// appear.
TEST(ScrollControlLayoutPass, ColumnStretchingIsAskedOnlyWhenAHorizontalBarCouldShow) {
  auto control = NewScrollControl(200, 100);
  control->ContentWidth = 100;
  // Zeroed here, so only the asks made by the following updates are counted.
  control->StretchingAsked = 0;
  // Content 100 fits the 200 width, so no horizontal bar could show and nothing is asked.
  control->UpdateControl(true, true);
  EXPECT_EQ(control->StretchingAsked, 0);
  // Content 1000 overflows the 200 width; with a native and a custom horizontal bar, each asked in
  // each of two passes, the count is 2 x 2 = 4.
  control->ContentWidth = 1000;
  control->UpdateControl(true, true);
  EXPECT_EQ(control->StretchingAsked, 4) << "once per horizontal bar in each of the two passes";
  // With the horizontal bar switched off, no horizontal bar can show, so nothing is asked even
  // though the content is still 1000 wide.
  control->SetHorizontalScrollBarVisible(false);
  control->StretchingAsked = 0;
  control->UpdateControl(true, true);
  EXPECT_EQ(control->StretchingAsked, 0);
}

// The bars start out visible, so they stay that way until a layout runs; Loaded runs exactly one
// calculation, which hides both bars for a control with no content size set.
TEST(ScrollControlLayoutPass, AFreshControlShowsNoBarAfterLoaded) {
  std::unique_ptr<testing_scrollcontrol::TTestScrollControl> control(
      rtl::New<testing_scrollcontrol::TTestScrollControl>(nullptr));
  EXPECT_TRUE(control->VerticalScrollBar()->Visible());
  EXPECT_TRUE(control->HorizontalScrollBar()->Visible());
  control->Loaded();
  EXPECT_FALSE(control->VerticalScrollBar()->Visible());
  EXPECT_FALSE(control->HorizontalScrollBar()->Visible());
  EXPECT_EQ(control->Calculations, 1);
}

TEST(ScrollControlLayoutPass, PixelModeSetsTheNativeRangesFromTheContentArea) {
  auto control = NewScrollControl(200, 100);
  control->ContentWidth = 300;
  control->ContentHeight = 90;
  control->UpdateControl(true, true);
  // The content area is 183 x 83 with both bars.
  EXPECT_EQ(control->VerticalScrollBar()->ViewportSize(), 83);
  // Max takes the content size unchanged, 90 and 300; each bar's viewport holds the part of that
  // size the content area can show.
  EXPECT_EQ(control->VerticalScrollBar()->Max(), 90);
  EXPECT_EQ(control->HorizontalScrollBar()->ViewportSize(), 183);
  EXPECT_EQ(control->HorizontalScrollBar()->Max(), 300);
}

// A custom bar's page is worked out from the range the bar has before its Max is replaced, so the
// same content gives a different page on a second update.
TEST(ScrollControlLayoutPass, CustomBarsGetThePageBeforeTheMaximum) {
  auto control = NewScrollControl(200, 100);
  control->SetCustomScrollBars(true);
  TVKOZRLScrollBar* bar = control->CustomVerticalScrollBar();
  // The bar as made: range 0..100, page 20.
  bar->SetMax(100);
  bar->SetPageSize(20);
  control->ContentHeight = 1000;
  // First pass: the page comes from the old range 0..100, then Max becomes 1000 less the 100 high
  // view, which is 900.
  control->UpdateControlScrollBars(false, true);
  EXPECT_EQ(bar->PageSize(), 50) << "half the bar's old range 0..100";
  EXPECT_EQ(bar->Max(), 900);
  // With false as the second argument the page is 100, the control's height, and the bar steps by
  // 20 and pages by 100.
  control->UpdateControlScrollBars(false, false);
  EXPECT_EQ(bar->PageSize(), 100);
  EXPECT_EQ(bar->SmallChange(), 20);
  EXPECT_EQ(bar->LargeChange(), 100);

  // Content 80 fits the 100 high view: Max becomes 80 less 100, which is -20, and the bar hides.
  control->ContentHeight = 80;
  control->UpdateControl(true, true);
  EXPECT_EQ(bar->Max(), -20);
  EXPECT_EQ(bar->PageSize(), 1) << "half the smallest range of 2";
  EXPECT_FALSE(bar->Visible());
}

// Each time the content shrinks, the value is pulled back into the new range 0..content less view,
// for native and custom bars alike.
TEST(ScrollControlLayoutPass, ShrinkingContentClampsTheValueOfEitherKindOfBar) {
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom);
    auto control = NewScrollControl(200, 100);
    control->SetCustomScrollBars(custom);
    control->ContentHeight = 1000;
    control->UpdateControl(true, true);
    control->SetVScrollValue(800);
    EXPECT_EQ(control->GetVScrollValue(), 800);
    control->ContentHeight = 300;
    control->UpdateControl(true, true);
    EXPECT_EQ(control->GetVScrollValue(), 200) << "the content less the 100 of the view";
    control->ContentHeight = 50;
    control->UpdateControl(true, true);
    // Content 50 gives a range end of 50 less 100, which is -50, so the value clamps at 0 and
    // never goes below it.
    EXPECT_EQ(control->GetVScrollValue(), 0);
  }
}

// In item mode the ranges come from VerticalCount and VerticalPage rather than from pixel sizes.
TEST(ScrollControlLayoutPass, ItemModeTakesCountsAndPagesAndLeavesTheNativeValue) {
  auto control = NewScrollControl(200, 100);
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  // Set while in pixel mode, where the range runs 0..900.
  control->VerticalScrollBar()->SetValue(800);
  // The mode and both counts change inside one bracket, so EndUpdate lays the bars out once with
  // all three in place.
  control->BeginUpdate();
  control->SetScrollMode(scmItemScrolling);
  control->VerticalCount = 40;
  control->VerticalPage = 5;
  control->EndUpdate();
  EXPECT_EQ(control->VerticalScrollBar()->Max(), 40);
  EXPECT_EQ(control->VerticalScrollBar()->ViewportSize(), 5);
  // The native value stays at 800 even though it lies past the new Max of 40.
  EXPECT_EQ(control->VerticalScrollBar()->Value(), 800);

  control->SetCustomScrollBars(true);
  control->UpdateControl(true, true);
  EXPECT_EQ(control->CustomVerticalScrollBar()->PageSize(), 5);
  EXPECT_EQ(control->CustomVerticalScrollBar()->Max(), 35) << "the count less the page";
  EXPECT_EQ(control->CustomVerticalScrollBar()->SmallChange(), 1);
}

// Inside the bracket, neither UpdateControl nor a resize changes the bars; the layout they ask for
// waits for EndUpdate.
TEST(ScrollControlLayoutPass, NothingMovesBetweenBeginUpdateAndEndUpdate) {
  auto control = NewScrollControl(200, 100);
  control->BeginUpdate();
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  control->SetBounds(0, 0, 300, 200);
  EXPECT_FALSE(control->VerticalScrollBar()->Visible());
  EXPECT_EQ(control->VerticalScrollBar()->Height(), 98) << "as laid out for 200 x 100";
  control->EndUpdate();
  EXPECT_TRUE(control->VerticalScrollBar()->Visible());
  // Laid out again at 300 x 200: the bar runs from 1 to 199, which is 198, the way it runs 98 in a
  // control 100 high.
  EXPECT_EQ(control->VerticalScrollBar()->Height(), 198);
}

}  // namespace
}  // namespace vkozrl
