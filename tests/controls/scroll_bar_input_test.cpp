// The scroll bar driven through a form on the manual clock: clicks and held presses with
// auto-repeat, thumb and page-size drags, hover, leaving, keys and the wheel. The bar is
// the default vertical 18 × 121 at the form's corner: scroll buttons 0..18 and 103..121,
// track 18..103, a thumb of 46 (with thumb buttons of 18) travelling 39.
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ScrollBarTesting.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UITypes.h"
#include "rtl/Clock.h"
#include "rtl/MessagePump.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

// X of 9 is the middle of the 18-wide vertical bar, so every pointer event made with it lands
// inside the bar across its width.
constexpr rtl::Single kBarPointerX = 9;

// The form holds back leaves while a control has the capture; a platform that sends them
// reaches the hook directly.
class TLeavingScrollBar : public TVKOZRLScrollBar {
  RTL_CLASS(TLeavingScrollBar, TVKOZRLScrollBar)

 public:
  using TVKOZRLScrollBar::HandleMouseLeave;

 protected:
  // The constructor is protected, so instances are made through rtl::New, as SetUp does.
  TLeavingScrollBar() = default;
};

// Each test gets a 200 × 200 form with the bar at its corner, driven by a manual clock, with every
// reported value and page size recorded in order.
class ScrollBarInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before the form exists so the bar's repeat timer runs on it.
    // TearDown destroys the form before unhooking the clock.
    rtl::Application().SetClock(&Clock);
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Form->SetBounds(0, 0, 200, 200);
    Bar = rtl::New<TLeavingScrollBar>(Form.get());
    Bar->SetParent(Form.get());
    Bar->SetBounds(0, 0, 18, 121);
    Form->Show();
    // The recorded vectors let tests check both how many events fired and what each one carried.
    Bar->SetOnValueChanged([this](rtl::TObject*, double v) { Values.push_back(v); });
    Bar->SetOnPageSizeChanged([this](rtl::TObject*, double v) { PageSizes.push_back(v); });
  }
  void TearDown() override {
    Form.reset();
    rtl::Application().SetClock(nullptr);
  }
  // ATicks of the repeat timer pass.
  void Hold(int ATicks) {
    // Each tick advances the clock by exactly one repeat interval and then processes messages, so
    // a due timer fires once per tick and the tick count decides the number of repeat steps.
    for (int i = 0; i < ATicks; ++i) {
      Clock.Advance(TVKOZRLCustomScrollBar::kRepeatInterval);
      rtl::Application().ProcessMessages();
    }
  }
  // Clearing Values after the start value is set means event counts cover only the action under
  // test.
  void StartAt(double AValue) {
    Bar->SetValue(AValue);
    Values.clear();
  }

  rtl::TManualClock Clock{1000};
  std::unique_ptr<fmx::TForm> Form;
  TLeavingScrollBar* Bar = nullptr;
  std::vector<double> Values, PageSizes;
};

// PressY and ReleaseY are positions along the bar, Ticks is how many repeat intervals the press is
// held, Expected is the final Value and Events is the number of OnValueChanged calls.
struct PressCase {
  const char* Why;
  rtl::Single PressY;
  int Ticks;
  rtl::Single ReleaseY;
  double Expected;
  int Events;
};
void PrintTo(const PressCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarPress : public ScrollBarInput, public ::testing::WithParamInterface<PressCase> {};

// From Value 50 (thumb 37.5..83.5), SmallChange 1, LargeChange 20.
TEST_P(ScrollBarPress, StepsOnReleaseAndRepeatsFromTheFourthTick) {
  const PressCase& row = GetParam();
  StartAt(50);
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, row.PressY);
  EXPECT_EQ(Bar->Value(), 50) << "a press alone changes nothing";
  Hold(row.Ticks);
  Form->MouseUp(fmx::mbLeft, {}, kBarPointerX, row.ReleaseY);
  EXPECT_DOUBLE_EQ(Bar->Value(), row.Expected);
  EXPECT_EQ(int(Values.size()), row.Events);
  // A release gives up the mouse capture taken by the press.
  EXPECT_EQ(Form->Captured(), nullptr);
  Hold(10);  // the timer stopped with the release
  EXPECT_DOUBLE_EQ(Bar->Value(), row.Expected);
}

// Tracing the rows: holding the max button for 10 ticks steps on ticks 4 through 10 and once more
// on release, which is 8 steps giving 58. Holding the min button for 5 ticks steps on ticks 4 and
// 5 and on release, giving 47. A track click moves by LargeChange 20 toward the click. When the
// track is held past the thumb, 50 + 60 is clamped to 100, and the release adds nothing because
// the thumb is then under the pointer.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScrollBarPress,
    ::testing::Values(PressCase{"a click on the max button before the fourth tick", 110, 3, 110, 51, 1},
                      // No change for three ticks, then one per tick from the fourth, one on release.
                      PressCase{"the max button held for a second", 110, 10, 110, 58, 8},
                      PressCase{"the min button held for half a second", 5, 5, 5, 47, 3},
                      // The release step is decided where the pointer is at the release.
                      PressCase{"pressed on max, released on min", 110, 1, 5, 49, 1},
                      PressCase{"a click on the track after the thumb", 95, 0, 95, 70, 1},
                      PressCase{"a click on the track before the thumb", 25, 2, 25, 30, 1},
                      // Ticks 4, 5 and 6 step past the pointer; the thumb is under it at the release.
                      PressCase{"the track held until the thumb passes", 95, 6, 95, 100, 3},
                      PressCase{"pressed on max, released on the thumb", 110, 2, 60, 50, 0}));

TEST_F(ScrollBarInput, ThumbDragWithoutTrackingMovesTheThumbAndSetsValueOnRelease) {
  Bar->SetTracking(false);
  StartAt(50);
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 60);  // between the thumb buttons, 22.5 into the thumb
  EXPECT_EQ(Bar->ScrollBarMode(), sbmScroll);
  Form->MouseMove({}, kBarPointerX, 70);  // thumb offset 29.5 of 39
  EXPECT_EQ(Bar->Value(), 50);
  EXPECT_FLOAT_EQ(Bar->GetThumbRectangle().Top, 47.5);
  Form->MouseUp(fmx::mbLeft, {}, kBarPointerX, 70);
  EXPECT_DOUBLE_EQ(Bar->Value(), 29.5 / 39 * 100);
  EXPECT_EQ(Values.size(), 1u);
  EXPECT_EQ(Bar->ScrollBarMode(), sbmNone);
}

// With tracking, each move sets the value at once. At 50 the thumb top is 27.5, an offset of 9.5.
// The move to 500 gives Max, and the release adds no third event.
TEST_F(ScrollBarInput, ThumbDragWithTrackingFollowsThePointer) {
  StartAt(50);
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 60);
  Form->MouseMove({}, kBarPointerX, 50);
  EXPECT_DOUBLE_EQ(Bar->Value(), 9.5 / 39 * 100);
  Form->MouseMove({}, kBarPointerX, 500);  // captured: beyond the end gives Max
  EXPECT_EQ(Bar->Value(), 100);
  Form->MouseUp(fmx::mbLeft, {}, kBarPointerX, 500);
  EXPECT_EQ(Values.size(), 2u);
}

// At Value 0 the thumb is 18..64, so 55 is in the max thumb button. A 10-pixel move adds 11.76 to
// the page size of 20. The move to 200 is clamped to 50, half the range. Exactly two page-size
// events fire, and the release resets the cursor and DownButton.
TEST_F(ScrollBarInput, MaxThumbButtonDragGrowsThePageSizeUpToHalfTheRange) {
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 55);  // max thumb button 46..64
  EXPECT_EQ(Bar->ScrollBarMode(), sbmChangePageSize);
  EXPECT_EQ(Bar->DownButton(), sdbThumbMax);
  Form->MouseMove({}, kBarPointerX, 65);
  EXPECT_EQ(Bar->Cursor(), fmx::crSizeNS);
  // 10 pixels of 85 are 100 / 85 · 10 of the range, scaled by range / (Max - Value) = 1.
  EXPECT_DOUBLE_EQ(Bar->PageSize(), 20 + 100.0 / 85 * 10);
  Form->MouseMove({}, kBarPointerX, 200);
  EXPECT_EQ(Bar->PageSize(), 50);
  Form->MouseUp(fmx::mbLeft, {}, kBarPointerX, 200);
  EXPECT_EQ(PageSizes, (std::vector<double>{20 + 100.0 / 85 * 10, 50}));
  EXPECT_EQ(Bar->Cursor(), fmx::crDefault);
  EXPECT_EQ(Bar->DownButton(), sdbNone);
}

// 40 lies in the min thumb button. A 5-pixel move is 5.88 of the range, doubled because Value sits
// halfway, so the page size drops to about 8.24.
TEST_F(ScrollBarInput, MinThumbButtonDragShrinksThePageSizeScaledByTheValue) {
  Bar->SetKind(sbkHorizontal);  // 121 × 18: the same lengths along X
  StartAt(50);                  // thumb 37.5..83.5, min thumb button 37.5..55.5
  Form->MouseDown(fmx::mbLeft, {}, 40, kBarPointerX);
  Form->MouseMove({}, 45, kBarPointerX);
  EXPECT_EQ(Bar->Cursor(), fmx::crSizeWE);
  // δ = 100 / 85 · 5, scaled by range / (Value - Min) = 2.
  EXPECT_DOUBLE_EQ(Bar->PageSize(), 20 - 100.0 / 85 * 5 * 2);
  Form->MouseUp(fmx::mbLeft, {}, 45, kBarPointerX);
}

// With FixedThumb on there are no thumb buttons. The thumb's top end at 20 shows no resize cursor,
// and a press there starts a thumb drag instead of a page-size change.
TEST_F(ScrollBarInput, FixedThumbEndsDragTheThumb) {
  Bar->Appearance()->SetFixedThumb(true);
  Form->MouseMove({}, kBarPointerX, 20);
  EXPECT_EQ(Bar->Cursor(), fmx::crDefault);
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 20);  // the thumb's top end
  EXPECT_EQ(Bar->ScrollBarMode(), sbmScroll);
  Form->MouseUp(fmx::mbLeft, {}, kBarPointerX, 20);
}

// Each step moves to a different element, so every move changes HoveredButton and repaints exactly
// once. 40 lies in the thumb between its buttons (18..36 and 46..64), which counts as no button.
TEST_F(ScrollBarInput, HoverFollowsThePointerAndResizeCursorShowsOverThumbButtons) {
  struct Step {
    rtl::Single Y;
    TVKOZRLScrollBarHoveredButton Hovered;
    fmx::TCursor Cursor;
  };
  for (const Step& step : {Step{5, shbScrollMin, fmx::crDefault}, Step{110, shbScrollMax, fmx::crDefault},
                           Step{20, shbThumbMin, fmx::crSizeNS}, Step{60, shbThumbMax, fmx::crSizeNS},
                           Step{40, shbNone, fmx::crDefault}}) {
    const int before = Bar->RepaintCount();
    Form->MouseMove({}, kBarPointerX, step.Y);
    EXPECT_EQ(Bar->HoveredButton(), step.Hovered) << step.Y;
    EXPECT_EQ(Bar->Cursor(), step.Cursor) << step.Y;
    EXPECT_EQ(Bar->RepaintCount(), before + 1) << step.Y;
  }
}

// The first part leaves during a page-size drag and checks that the leave clears mode, pressed and
// hovered state, cursor and capture together.
TEST_F(ScrollBarInput, LeavingEndsPressCaptureAndResizeCursor) {
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 55);
  Form->MouseMove({}, kBarPointerX, 60);
  ASSERT_EQ(Bar->Cursor(), fmx::crSizeNS);
  ASSERT_EQ(Form->Captured(), Bar);
  Bar->HandleMouseLeave();
  EXPECT_EQ(Bar->ScrollBarMode(), sbmNone);
  EXPECT_EQ(Bar->DownButton(), sdbNone);
  EXPECT_EQ(Bar->HoveredButton(), shbNone);
  EXPECT_EQ(Bar->Cursor(), fmx::crDefault);
  EXPECT_EQ(Form->Captured(), nullptr);

  // The second part leaves while the max button is held; ten ticks afterwards bring no step, so
  // the repeat timer stopped with the leave.
  StartAt(50);
  Form->MouseDown(fmx::mbLeft, {}, kBarPointerX, 110);
  Bar->HandleMouseLeave();
  Hold(10);
  EXPECT_EQ(Bar->Value(), 50) << "the held step stops with the leave";
}

struct KeyCase {
  const char* Why;
  rtl::Word Key;
  double Expected;
};
void PrintTo(const KeyCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarKeys : public ScrollBarInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollBarKeys, StepFromFifty) {
  // The bar must be focusable and focused for the form's KeyDown to reach it.
  Bar->SetCanFocus(true);
  Bar->SetFocus();
  StartAt(50);
  rtl::Word key = GetParam().Key;
  rtl::Char keyChar = 0;
  Form->KeyDown(key, keyChar, {});
  EXPECT_EQ(Bar->Value(), GetParam().Expected);
  EXPECT_EQ(key, GetParam().Key) << "the key is left as it was";
}

// The keys 33 to 40 are the virtual-key codes named in each row. Page keys step by LargeChange 20,
// arrow keys by SmallChange 1, End goes to Max and Home to Min, and any other key leaves 50.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarKeys,
                         ::testing::Values(KeyCase{"Page Up", 33, 30}, KeyCase{"Page Down", 34, 70},
                                           KeyCase{"End", 35, 100}, KeyCase{"Home", 36, 0}, KeyCase{"Left", 37, 49},
                                           KeyCase{"Up", 38, 49}, KeyCase{"Right", 39, 51}, KeyCase{"Down", 40, 51},
                                           KeyCase{"another key", 65, 50}));

struct WheelCase {
  const char* Why;
  rtl::Integer Delta;
  double Expected;
};
void PrintTo(const WheelCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarWheel : public ScrollBarInput, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollBarWheel, StepsByLargeChange) {
  StartAt(50);
  // The pointer is placed over the bar's thumb before the wheel is turned.
  Form->MouseMove({}, kBarPointerX, 40);
  bool handled = false;
  Form->MouseWheel({}, GetParam().Delta, handled);
  EXPECT_EQ(Bar->Value(), GetParam().Expected);
}

// A positive delta lowers Value by LargeChange, a negative one raises it, and 0 leaves it as it
// was.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarWheel,
                         ::testing::Values(WheelCase{"towards the user scrolls up", 120, 30},
                                           WheelCase{"away from the user scrolls down", -120, 70},
                                           WheelCase{"no turn does not scroll", 0, 50}));

}  // namespace
}  // namespace vkozrl
