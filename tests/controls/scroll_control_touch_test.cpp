// Touch scrolling as scripted pointer sequences on the manual clock: the application's timers
// and the run-time library's clock (GetTickCountX) both read it, one tick per millisecond.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ScrollControlTesting.h"
#include "platform/ui/Forms.h"
#include "rtl/Clock.h"
#include "rtl/DateTime.h"
#include "rtl/MessagePump.h"
#include "rtl/TimeZone.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using testing_scrollcontrol::TTestScrollControl;

constexpr rtl::UInt64 kMsPerDay = 86400000;
constexpr rtl::Single kTouchX = 50;

// A 200 x 300 control with content 2000 high at scroll value 500 on a form; the vertical
// native bar's value runs 0..1700.
class TouchScrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::Application().SetClock(&Clock);
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Form->SetBounds(0, 0, 400, 400);
    Control = rtl::New<TTestScrollControl>(Form.get());
    Control->SetParent(Form.get());
    Control->SetBounds(0, 0, 200, 300);
    Control->ContentHeight = 2000;
    Control->SetTouchScrolling(true);
    Control->UpdateControl(true, true);
    Form->Show();
    Control->SetVScrollValue(500);
    Control->Steps.clear();
    Control->UserMovesV = 0;
  }
  void TearDown() override {
    Form.reset();
    rtl::Application().SetClock(nullptr);
  }
  // AMs milliseconds pass, each a tick of the running timers.
  void Wait(int AMs) {
    for (int i = 0; i < AMs; ++i) {
      Clock.Advance(1);
      rtl::Application().ProcessMessages();
    }
  }
  // Ticks until the fling ends (at most AMax).
  int FinishFling(int AMax = 100000) {
    int ticks = 0;
    while (Control->FAnimateTimer->Enabled() && ticks < AMax) {
      Wait(1);
      ++ticks;
    }
    return ticks;
  }
  void Press(rtl::Single Y) { Form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, kTouchX, Y); }
  void Drag(rtl::Single Y) { Form->MouseMove({fmx::ssLeft}, kTouchX, Y); }
  void Release(rtl::Single Y) { Form->MouseUp(fmx::mbLeft, {}, kTouchX, Y); }
  double Value() { return Control->GetVScrollValue(); }

  // 10:00 local time on the first of June; GetTickCountX and the timers move together.
  rtl::TManualClock Clock{10 * 3600000};
  rtl::TLocalTimeZoneScope Zone{std::make_shared<rtl::TFakeTimeZone>(u"UTC", 0, u"UTC")};
  rtl::TUtcClockScope UtcClock{[this] {
    return rtl::MSecsToDateTime(rtl::DateTimeToMSecs(rtl::EncodeDate(2026, 6, 1)) + rtl::Int64(Clock.Milliseconds()));
  }};
  std::unique_ptr<fmx::TForm> Form;
  TTestScrollControl* Control = nullptr;
};

// A gesture: the press at PressY, a drag to DragY after DragAt ms (none when DragAt is 0),
// the release at the drag's end ReleaseAt ms after the press.
struct GestureCase {
  const char* Why;
  rtl::Single PressY;
  int DragAt;
  rtl::Single DragY;
  int ReleaseAt;
  int Selections;
  double AtRelease;  // scroll value right after the release
  bool Flings;
  double Final;  // after the fling
};
void PrintTo(const GestureCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class TouchGesture : public TouchScrolling, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(TouchGesture, ScrollsSelectsOrFlings) {
  const GestureCase& row = GetParam();
  Press(row.PressY);
  const rtl::Single releaseY = row.DragAt ? row.DragY : row.PressY;
  if (row.DragAt) {
    Wait(row.DragAt);
    Drag(row.DragY);
  }
  Wait(row.ReleaseAt - row.DragAt);
  Release(releaseY);
  EXPECT_EQ(Control->Selections, row.Selections);
  EXPECT_FLOAT_EQ(Value(), row.AtRelease);
  EXPECT_EQ(Control->FAnimateTimer->Enabled(), row.Flings);
  FinishFling();
  // The last tick lands within the 0.01 margin and ends without a final scroll.
  EXPECT_NEAR(Value(), row.Final, 0.01);
  EXPECT_FALSE(Control->FAnimateTimer->Enabled());
}

const GestureCase kGestures[] = {
    {"a tap selects", 100, 0, 0, 50, 1, 500, false, 500},
    {"3 pixels are no drag: the release selects", 100, 10, 103, 20, 1, 500, false, 500},
    {"3.5 pixels scroll by 3.5", 100, 10, 103.5f, 400, 0, 496.5, false, 496.5},
    // 60 px in 100 ms: speed 0.6, distance 60 x 0.6 x 3 = 108 from the value at the press.
    {"a quick drag flings on from the press value", 100, 50, 160, 100, 0, 440, true, 392},
    {"released after 300 ms: no fling, no selection", 100, 50, 160, 300, 0, 440, false, 440},
    // 30 px in 200 ms: speed 0.15, distance 13.5 rounds to 14, so the content moves back.
    {"a slow drag flings back toward the press", 100, 50, 130, 200, 0, 470, true, 486},
    {"a target past the end stops at Max less the viewport", 250, 50, 10, 100, 0, 740, true, 1700},
    {"a target before the start stops at 0", 10, 50, 250, 100, 0, 260, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Gestures, TouchGesture, ::testing::ValuesIn(kGestures));

TEST_F(TouchScrolling, TheFirstFlingTickCoversAPartOfTheWay) {
  Press(100);
  Wait(50);
  Drag(160);
  Wait(50);
  Release(160);
  EXPECT_DOUBLE_EQ(Control->FSpY, 0.6);
  EXPECT_EQ(Control->FScrollVTo, 392);
  Wait(1);
  EXPECT_NEAR(Value(), 440 - 48 / 3.6, 1e-3);
}

TEST_F(TouchScrolling, WithoutTouchScrollingNothingScrollsOrSelects) {
  Control->SetTouchScrolling(false);
  Press(100);
  Wait(20);
  Drag(160);
  Release(160);
  EXPECT_EQ(Value(), 500);
  EXPECT_EQ(Control->Selections, 0);
  EXPECT_TRUE(Control->Steps.empty());
}

TEST_F(TouchScrolling, ALongPressHandsTheDragToTheDescendant) {
  Press(100);
  Wait(199);
  EXPECT_FALSE(Control->FRangeSelection);
  Wait(1);
  EXPECT_TRUE(Control->FRangeSelection);
  EXPECT_FALSE(Control->FDownTimer->Enabled());
  Drag(160);
  EXPECT_EQ(Value(), 500);
  Release(160);
  EXPECT_EQ(Control->Selections, 1);
  EXPECT_FALSE(Control->FRangeSelection);
}

TEST_F(TouchScrolling, APressDuringAFlingStopsItWithoutSelecting) {
  Press(100);
  Wait(50);
  Drag(160);
  Wait(50);
  Release(160);
  Wait(3);
  ASSERT_TRUE(Control->FAnimateTimer->Enabled());
  const double at = Value();
  Press(100);
  Wait(1);
  EXPECT_FALSE(Control->FAnimateTimer->Enabled()) << "the targets moved to the values at the press";
  EXPECT_EQ(Value(), at);
  Release(100);
  EXPECT_EQ(Control->Selections, 0);
}

TEST_F(TouchScrolling, AGestureAcrossMidnightDoesNotFling) {
  Clock.Advance(kMsPerDay - 10 * 3600000 - 50);
  Press(100);
  Wait(20);
  Drag(160);
  Wait(60);
  Release(160);
  EXPECT_FALSE(Control->FAnimateTimer->Enabled());
  EXPECT_EQ(Value(), 440);
}

TEST_F(TouchScrolling, MovingABarStopsAFlingOnlyOutsideAPress) {
  Press(100);
  Wait(50);
  Drag(160);
  Wait(50);
  Release(160);
  Wait(2);
  Control->VerticalScrollBar()->SetValue(300);
  EXPECT_FALSE(Control->FAnimateTimer->Enabled());
  EXPECT_EQ(Control->UserMovesV, 1);

  Control->FAnimateTimer->SetEnabled(true);
  Press(100);
  Control->VerticalScrollBar()->SetValue(320);
  EXPECT_TRUE(Control->FAnimateTimer->Enabled());
  Release(100);
}

TEST_F(TouchScrolling, AFlingThatCannotReachItsTargetEnds) {
  // Custom bars with content 500 in 300: the bar's page is halved to 100, so the fling's
  // bound (native Max 500 less that page) lies past the custom bar's Max of 200.
  Control->ContentHeight = 500;
  Control->SetCustomScrollBars(true);
  Control->SetVScrollValue(0);
  ASSERT_EQ(Control->CustomVerticalScrollBar()->Max(), 200);
  Press(250);
  Wait(50);
  Drag(50);
  Wait(10);
  Release(50);
  ASSERT_EQ(Control->FScrollVTo, 400);
  EXPECT_LT(FinishFling(), 100000);
  EXPECT_EQ(Value(), 200);
}

TEST_F(TouchScrolling, ItemModeMovesOneValuePerPixel) {
  Control->BeginUpdate();
  Control->SetScrollMode(scmItemScrolling);
  Control->VerticalCount = 100;
  Control->VerticalPage = 10;
  Control->EndUpdate();
  Control->SetVScrollValue(50);
  Press(100);
  Wait(10);
  Drag(110);
  EXPECT_EQ(Value(), 40);
  Release(110);
}

// --- The unit functions.

struct AnimateCase {
  const char* Why;
  double Position, Target, Step;
  bool Moving;
  double After;
};
void PrintTo(const AnimateCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class AnimateDoubleTable : public ::testing::TestWithParam<AnimateCase> {};

TEST_P(AnimateDoubleTable, StepsOrArrives) {
  const AnimateCase& row = GetParam();
  double position = row.Position;
  EXPECT_EQ(AnimateDouble(position, row.Target, row.Step, 0.01), row.Moving);
  EXPECT_DOUBLE_EQ(position, row.After);
}

const AnimateCase kAnimateCases[] = {
    {"inside the margin: arrives", 99.995, 100, 5, false, 100},
    {"below: adds the step", 90, 100, 5, true, 95},
    {"above: subtracts the step", 110, 100, 5, true, 105},
    {"the margin is the least step", 90, 100, 0.001, true, 90.01},
    {"exactly a margin away still moves", 100.01, 100, 0, true, 100},
};
INSTANTIATE_TEST_SUITE_P(Steps, AnimateDoubleTable, ::testing::ValuesIn(kAnimateCases));

TEST(GetTickCountX, CountsMillisecondsSinceLocalMidnight) {
  const rtl::TLocalTimeZoneScope zone{std::make_shared<rtl::TFakeTimeZone>(u"Plus2", 7200, u"P2")};
  const rtl::TUtcClockScope clock{[] { return rtl::EncodeDateTime(2026, 6, 1, 21, 30, 15, 250); }};
  EXPECT_EQ(scrollcontrol::GetTickCountX(), 23u * 3600000 + 30 * 60000 + 15 * 1000 + 250);
}

}  // namespace
}  // namespace vkozrl
