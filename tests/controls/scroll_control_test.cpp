// The scroll control's settings, scroll values, bar events, update brackets, resizes and the
// painting frame.
#include <memory>

#include <gtest/gtest.h>

#include "controls/ScrollControlTesting.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"

namespace vkozrl {
namespace {

using testing_scrollcontrol::NewScrollControl;
using testing_scrollcontrol::TTestScrollControl;

TEST(ScrollControl, StartsWithTheDocumentedSettings) {
  auto control = NewScrollControl();
  EXPECT_EQ(control->ScrollMode(), scmPixelScrolling);
  EXPECT_EQ(control->ScrollUpdate(), scuContinuous);
  EXPECT_FALSE(control->CustomScrollBars());
  EXPECT_TRUE(control->ApplyClipRect());
  EXPECT_FALSE(control->FAnimateTimer->Enabled());
  EXPECT_FALSE(control->FDownTimer->Enabled());
  // The fling animation timer ticks every millisecond.
  EXPECT_EQ(control->FAnimateTimer->Interval(), 1u);
  EXPECT_EQ(control->VerticalScrollBar()->Orientation(), fmx::TOrientation::Vertical);
  EXPECT_EQ(control->HorizontalScrollBar()->Orientation(), fmx::TOrientation::Horizontal);
  EXPECT_EQ(control->CustomHorizontalScrollBar()->Kind(), sbkHorizontal);
  EXPECT_EQ(control->CustomVerticalScrollBar()->Appearance()->ThumbButtonSize(), 0);
  EXPECT_TRUE(control->GetVersion().empty());
}

// The native bar's value is kept within 0..Max less ViewportSize, both when it is written and when
// it is read back.
TEST(ScrollControl, NativeValuesStayWithinTheViewportRange) {
  auto control = NewScrollControl();
  fmx::TScrollBar* bar = control->HorizontalScrollBar();
  bar->SetViewportSize(0);
  bar->SetValue(7);
  control->SetHScrollValue(50);
  EXPECT_EQ(bar->Value(), 7) << "no viewport: nothing happens";
  bar->SetViewportSize(100);
  bar->SetMax(120);
  // Max 120 less viewport 100 leaves the range 0..20, so 50 clamps to 20 and -5 to 0.
  control->SetHScrollValue(50);
  EXPECT_EQ(bar->Value(), 20);
  control->SetHScrollValue(-5);
  EXPECT_EQ(bar->Value(), 0);
  // The bar itself takes -30; only the value read back through the control is clamped.
  bar->SetValue(-30);
  EXPECT_EQ(control->GetHScrollValue(), 0) << "read back within 0..Max - ViewportSize";
}

// With custom bars on, the scroll value is read from and written to the custom bar, and the native
// bar's value is ignored.
TEST(ScrollControl, CustomBarsCarryTheValueInUse) {
  auto control = NewScrollControl();
  control->ContentWidth = 300;
  control->SetCustomScrollBars(true);
  control->CustomHorizontalScrollBar()->SetValue(30);
  control->HorizontalScrollBar()->SetViewportSize(10);
  control->HorizontalScrollBar()->SetValue(60);
  EXPECT_EQ(control->GetHScrollValue(), 30);
  control->SetHScrollValue(500);
  // Content 300 in a view 200 wide gives the custom bar a Max of 100.
  EXPECT_EQ(control->CustomHorizontalScrollBar()->Value(), 100) << "the bar clamps to its Max, 300 less 200";
}

// UserMovesH and UserMovesV count value changes that the control reports as user moves; only
// changes on the bar pair in use are counted.
TEST(ScrollControl, OnlyTheBarInUseReportsUserMoves) {
  auto control = NewScrollControl();
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  control->VerticalScrollBar()->SetValue(40);
  EXPECT_EQ(control->UserMovesV, 1);
  control->CustomVerticalScrollBar()->SetValue(40);
  EXPECT_EQ(control->UserMovesV, 1) << "the custom bar is not in use";
  control->SetCustomScrollBars(true);
  control->VerticalScrollBar()->SetValue(10);
  EXPECT_EQ(control->UserMovesV, 1) << "the native bar is not in use";
  control->CustomVerticalScrollBar()->SetValue(70);
  EXPECT_EQ(control->UserMovesV, 2);
  EXPECT_EQ(control->UserMovesH, 0);
}

TEST(ScrollControl, AUserMoveOutOfRangeIsClampedBack) {
  auto control = NewScrollControl();
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  // The native bar's Max is 1000 and its viewport is 100, so 5000 is pulled back to 900.
  control->VerticalScrollBar()->SetValue(5000);
  EXPECT_EQ(control->VerticalScrollBar()->Value(), 900);
}

// Scroll records one step holding the values from before the call and the requested targets, then
// clamps the values it actually sets.
TEST(ScrollControl, ScrollReportsTheValuesBeforeAndRequested) {
  auto control = NewScrollControl();
  control->ContentWidth = 1000;
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  control->Steps.clear();
  control->Scroll(30, 2000);
  ASSERT_EQ(control->Steps.size(), 1u);
  EXPECT_EQ(control->Steps[0].FromH, 0);
  EXPECT_EQ(control->Steps[0].ToV, 2000);
  // The 1000-wide content brings the horizontal bar, which leaves a view 83 high, so 2000 clamps
  // to 1000 less 83, which is 917.
  EXPECT_EQ(control->GetVScrollValue(), 1000 - 83);
  EXPECT_EQ(control->UserMovesV + control->UserMovesH, 0) << "a value the control writes is no user move";
}

// Assign copies the fields directly, so the custom bar's Tracking keeps its old true state until a
// setter runs.
TEST(ScrollControl, AssignCopiesSettingsAsPlainValues) {
  auto source = NewScrollControl();
  source->SetScrollUpdate(scuOnce);
  source->SetApplyClipRect(false);
  auto target = NewScrollControl();
  target->Assign(source.get());
  EXPECT_EQ(target->ScrollUpdate(), scuOnce);
  EXPECT_FALSE(target->ApplyClipRect());
  EXPECT_TRUE(target->CustomVerticalScrollBar()->Tracking()) << "no setter ran";
  // Going through scuContinuous first makes the last call change the value, and that setter clears
  // the custom bar's Tracking.
  target->SetScrollUpdate(scuContinuous);
  target->SetScrollUpdate(scuOnce);
  EXPECT_FALSE(target->CustomVerticalScrollBar()->Tracking());
}

TEST(ScrollControl, AnUnmatchedEndUpdateKeepsTheCountAtZero) {
  auto control = NewScrollControl();
  control->ContentHeight = 1000;
  // An EndUpdate without a matching BeginUpdate leaves the count at 0 and runs no layout for the
  // new content height.
  control->EndUpdate();
  EXPECT_EQ(control->UpdateCount(), 0);
  EXPECT_FALSE(control->VerticalScrollBar()->Visible() && control->VerticalScrollBar()->Max() == 1000);
  control->BeginUpdate();
  control->EndUpdate();
  EXPECT_TRUE(control->VerticalScrollBar()->Visible()) << "a balanced pair still updates";
}

TEST(ScrollControl, AResizeKeepsTheScrollValueWithinTheNewRange) {
  auto control = NewScrollControl(200, 100);
  control->ContentHeight = 1000;
  control->UpdateControl(true, true);
  control->SetVScrollValue(850);
  // A 300 high view shrinks the range to 0..700, so the value of 850 clamps to 700.
  control->SetBounds(0, 0, 200, 300);
  EXPECT_EQ(control->GetVScrollValue(), 700) << "1000 less the 300 of the view";
  control->BeginUpdate();
  // Inside the bracket the resize back to 100 high leaves the value where it is.
  control->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(control->GetVScrollValue(), 700);
  control->EndUpdate();
}

// The painting frame on a real canvas: DrawContent gets the content area, clipped to it.
class ScrollControlPainting : public ::testing::Test {
 protected:
  // The graphics backends are set up once for the whole suite, because these tests paint on a real
  // bitmap canvas, and torn down once after its last test.
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }
};

// With both bars shown, the content area is 183 x 83, and one DrawContent call receives exactly
// that rectangle.
TEST_F(ScrollControlPainting, DrawContentGetsTheContentRectangle) {
  auto control = NewScrollControl(200, 100);
  control->ContentWidth = 300;
  control->ContentHeight = 90;
  control->UpdateControl(true, true);
  fmx::TBitmap bitmap(200, 100);
  control->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 200, 100));
  ASSERT_EQ(control->ContentDrawn.size(), 1u);
  EXPECT_EQ(control->ContentDrawn[0], TRectF(0, 0, 183, 83));
}

TEST_F(ScrollControlPainting, ApplyClipRectKeepsContentOffTheBars) {
  for (bool clip : {true, false}) {
    SCOPED_TRACE(clip);
    auto control = NewScrollControl(200, 100);
    control->ContentWidth = 300;
    control->ContentHeight = 90;
    // The test control paints red, so the pixels show where its painting reached.
    control->PaintAll = fmx::TAlphaColors::Red;
    control->SetApplyClipRect(clip);
    control->UpdateControl(true, true);
    fmx::TBitmap bitmap(200, 100);
    bitmap.Clear(fmx::TAlphaColors::White);
    control->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 200, 100));
    fmx::TBitmapData data;
    ASSERT_TRUE(bitmap.Map(fmx::TMapAccess::Read, data));
    // (50, 40) lies inside the content area, so it is red with or without clipping.
    EXPECT_EQ(data.GetPixel(50, 40), fmx::TAlphaColors::Red);
    // (183, 90) is the corner between the two bars, outside the content area (0, 0, 183, 83).
    EXPECT_EQ(data.GetPixel(183, 90) == fmx::TAlphaColors::Red, !clip);
    bitmap.Unmap(data);
  }
}

}  // namespace
}  // namespace vkozrl
