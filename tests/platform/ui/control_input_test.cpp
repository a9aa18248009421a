/*
 * Checks how a shown form routes pointer, key, wheel and drag input to its controls. The fixture
 * builds a panel holding two controls and has each of them log the events it handles as text in
 * Log. Each test feeds raw input to the form, then compares that log, or the form's capture, focus
 * and active-control state, with the expected outcome. A parameterized suite covers the click rule
 * row by row, using a setup flag that is applied before the press and release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace fmx {
namespace {

using rtl::TPointF;
using rtl::TRectF;
using uitest::AddControl;
using uitest::ClickAt;

// A shown 200 x 100 form with a panel (0, 0, 150, 100) holding buttons A (10, 10, 60, 40)
// and B (100, 10, 150, 40). Every control writes what reaches it into Log.
class ControlInputTest : public ::testing::Test {
 protected:
  // The form must be shown for input to arrive, which AHiddenFormTakesNoInput relies on when it
  // hides it again. The controls already exist from the member initialisers, so SetUp only
  // attaches the recorders.
  void SetUp() override {
    FForm->SetBounds(0, 0, 200, 100);
    FForm->Show();
    for (TControl* control : {FPanel, FA, FB}) Watch(control);
  }

  void Watch(TControl* AControl) {
    const std::string name = rtl::StringToUtf8(AControl->Name());
    // Coordinates are truncated to whole numbers, so a move at (100.7, 10) is logged as
    // "(100,10)".
    auto at = [](rtl::Single X, rtl::Single Y) {
      return "(" + std::to_string(int(X)) + "," + std::to_string(int(Y)) + ")";
    };
    // The handlers are stored in the control and outlive this call, so name is captured by value
    // rather than by reference.
    AControl->SetOnClick([this, name](rtl::TObject*) { Log.push_back(name + " click"); });
    AControl->SetOnDblClick([this, name](rtl::TObject*) { Log.push_back(name + " dblclick"); });
    AControl->SetOnMouseDown([=, this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single X, rtl::Single Y) {
      Log.push_back(name + " down" + at(X, Y));
    });
    AControl->SetOnMouseMove([=, this](rtl::TObject*, TShiftState, rtl::Single X, rtl::Single Y) {
      Log.push_back(name + " move" + at(X, Y));
    });
    AControl->SetOnMouseUp([=, this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single X, rtl::Single Y) {
      Log.push_back(name + " up" + at(X, Y));
    });
    AControl->SetOnMouseEnter([this, name](rtl::TObject*) { Log.push_back(name + " enter"); });
    AControl->SetOnMouseLeave([this, name](rtl::TObject*) { Log.push_back(name + " leave"); });
    // The key is logged as its number, so Escape shows up as "key 27".
    AControl->SetOnKeyDown([this, name](rtl::TObject*, rtl::Word& Key, rtl::Char&, TShiftState) {
      Log.push_back(name + " key " + std::to_string(Key));
    });
  }
  // The entries of Log that end with ASuffix.
  std::vector<std::string> Only(const std::string& ASuffix) const {
    std::vector<std::string> result;
    // The suffix is matched literally: " click" with its leading space leaves out "dblclick"
    // entries, while "click" keeps both kinds.
    for (const std::string& entry : Log)
      if (entry.ends_with(ASuffix)) result.push_back(entry);
    return result;
  }

  // Members are initialised in declaration order, so FForm exists before the panel is added to it,
  // and the panel exists before A and B.
  std::unique_ptr<TForm> FForm{TCommonCustomForm::CreateNew<TForm>(nullptr)};
  TControl* FPanel = AddControl(*FForm, TRectF(0, 0, 150, 100), u"panel");
  TControl* FA = AddControl(*FPanel, TRectF(10, 10, 60, 40), u"A");
  TControl* FB = AddControl(*FPanel, TRectF(100, 10, 150, 40), u"B");
  std::vector<std::string> Log;
};

// Each value names the single change a click row makes to the fixture before pressing.
enum class TSetup { Plain, ACaptures, ADisabled, ANoHitTest, PanelDisabled, ARightButton };

struct TClickRow {
  const char* What;
  TSetup Setup;
  TPointF Press;
  TPointF Release;
  // These are the expected click entries only; entries for other events are filtered out before
  // comparing.
  std::vector<std::string> Clicks;
};
// Prints the row's description in test output instead of the struct's bytes.
void PrintTo(const TClickRow& ARow, std::ostream* AOut) { *AOut << ARow.What; }

class ControlClickTest : public ControlInputTest, public ::testing::WithParamInterface<TClickRow> {};

TEST_P(ControlClickTest, ClickNeedsPressAndReleaseOnTheSameEnabledControl) {
  const TClickRow& row = GetParam();
  // This replaces A's mouse-down recorder, so no "A down" entry appears, which does not matter
  // because only clicks are compared.
  if (row.Setup == TSetup::ACaptures)
    FA->SetOnMouseDown([this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single, rtl::Single) { FA->Capture(); });
  if (row.Setup == TSetup::ADisabled) FA->SetEnabled(false);
  if (row.Setup == TSetup::ANoHitTest) FA->SetHitTest(false);
  if (row.Setup == TSetup::PanelDisabled) FPanel->SetEnabled(false);
  // Only the ARightButton row presses the right button, and its expected list holds no click.
  const TMouseButton button = row.Setup == TSetup::ARightButton ? mbRight : mbLeft;
  FForm->MouseDown(button, {}, row.Press.X, row.Press.Y);
  FForm->MouseUp(button, {}, row.Release.X, row.Release.Y);
  EXPECT_EQ(Only(" click"), row.Clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ControlClickTest,
    ::testing::Values(TClickRow{"press and release on A", TSetup::Plain, {20, 20}, {30, 25}, {"A click"}},
                      TClickRow{
                          "the topmost control under the pointer", TSetup::Plain, {80, 80}, {80, 80}, {"panel click"}},
                      TClickRow{"pressed on A, released on B", TSetup::Plain, {20, 20}, {110, 20}, {}},
                      // The release goes to A, which holds the capture, but lands outside it.
                      TClickRow{"A captures, released on B", TSetup::ACaptures, {20, 20}, {110, 20}, {}},
                      TClickRow{"A captures, released inside A", TSetup::ACaptures, {20, 20}, {59, 39}, {"A click"}},
                      // Disabled controls let the pointer through to what lies behind them.
                      TClickRow{"A disabled", TSetup::ADisabled, {20, 20}, {20, 20}, {"panel click"}},
                      TClickRow{"A without hit test", TSetup::ANoHitTest, {20, 20}, {20, 20}, {"panel click"}},
                      TClickRow{"everything in a disabled panel", TSetup::PanelDisabled, {20, 20}, {20, 20}, {}},
                      TClickRow{"outside every control", TSetup::Plain, {180, 50}, {180, 50}, {}},
                      TClickRow{"right button", TSetup::ARightButton, {20, 20}, {20, 20}, {}}));

TEST_F(ControlInputTest, CaptureSendsThePointerToTheCapturingControl) {
  // Replacing A's down and up handlers drops their recorders, so the expected log below holds no
  // down or up entries.
  FA->SetOnMouseDown([this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single, rtl::Single) { FA->Capture(); });
  FA->SetOnMouseUp(
      [this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single, rtl::Single) { FA->ReleaseCapture(); });
  FForm->MouseDown(mbLeft, {ssLeft}, 20, 20);
  EXPECT_EQ(FForm->Captured(), FA);
  FB->ReleaseCapture();  // not B's capture: nothing
  EXPECT_EQ(FForm->Captured(), FA);
  FForm->MouseMove({ssLeft}, 110, 20);
  FForm->MouseUp(mbLeft, {}, 110, 20);
  EXPECT_EQ(FForm->Captured(), nullptr);
  // This move after the release is what takes the pointer out of A and into B; B sits at (100,
  // 10), so (111, 20) is (11, 10) locally.
  FForm->MouseMove({}, 111, 20);
  // In A's local coordinates (A is at 10, 10); B hears of the pointer only after the release.
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A move(100,10)", "A leave", "B enter", "B move(11,10)"}));
}

TEST_F(ControlInputTest, HoverFollowsThePointer) {
  // Although the panel also lies under (20, 20), the expected log shows enter and leave only for
  // the topmost control, A.
  FForm->MouseMove({}, 20, 20);
  FForm->MouseMove({}, 25, 20);
  FForm->MouseMove({}, 110, 20);
  FForm->MouseMove({}, 180, 20);  // over no control
  FForm->MouseMove({}, 20, 20);
  // The pointer leaving the form makes the control it was over, A, leave.
  FForm->MouseLeave();
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A move(10,10)", "A move(15,10)", "A leave", "B enter",
                                           "B move(10,10)", "B leave", "A enter", "A move(10,10)", "A leave"}));
}

TEST_F(ControlInputTest, DoubleClickFollowsThePress) {
  FForm->MouseDown(mbLeft, {ssLeft, ssDouble}, 20, 20);
  // A press carrying ssDouble yields only the double click; no single "A click" entry is expected.
  EXPECT_EQ(Only("click"), (std::vector<std::string>{"A dblclick"}));
}

TEST_F(ControlInputTest, KeysGoToTheFormFirstThenToTheActiveControl) {
  FForm->SetOnKeyDown([this](rtl::TObject*, rtl::Word& Key, rtl::Char&, TShiftState) {
    Log.push_back("form key " + std::to_string(Key));
    if (Key == 27) Key = 0;  // the form takes Escape
  });
  FB->SetCanFocus(true);
  // (110, 20) lies inside B, which can focus, so the press makes B the active control.
  ClickAt(*FForm, TPointF(110, 20));  // a press focuses B
  EXPECT_TRUE(FB->IsFocused());
  // Drops the press, release and click entries so that only key entries are compared.
  Log.clear();
  uitest::PressKey(*FForm, 65, u'a');
  uitest::PressKey(*FForm, 27);
  // Escape was zeroed by the form's handler, so B never logs it, while 65 passes through the form
  // to B.
  EXPECT_EQ(Log, (std::vector<std::string>{"form key 65", "B key 65", "form key 27"}));
}

TEST_F(ControlInputTest, OnlyAVisibleEnabledControlThatCanFocusTakesTheFocus) {
  // The checks below cover each condition in turn: the control cannot focus, then its parent is
  // disabled, then its parent is hidden, and only then does focus succeed.
  FA->SetFocus();  // cannot focus
  EXPECT_EQ(FForm->ActiveControl(), nullptr);
  FA->SetCanFocus(true);
  FPanel->SetEnabled(false);
  FA->SetFocus();
  EXPECT_EQ(FForm->ActiveControl(), nullptr);
  FPanel->SetEnabled(true);
  FPanel->SetVisible(false);
  FA->SetFocus();
  EXPECT_EQ(FForm->ActiveControl(), nullptr);
  FPanel->SetVisible(true);
  FA->SetFocus();
  EXPECT_TRUE(FA->IsFocused());
  // Any control of the form may be made the active one; a stranger may not.
  FForm->SetActiveControl(FPanel);
  EXPECT_FALSE(FA->IsFocused());
  // The stranger has no owner and no parent, so it is not one of the form's controls, and the
  // active control stays the panel.
  std::unique_ptr<TControl> stranger(rtl::New<TControl>(nullptr));
  EXPECT_THROW(FForm->SetActiveControl(stranger.get()), rtl::EInvalidOperation);
  EXPECT_EQ(FForm->ActiveControl(), FPanel);
}

TEST_F(ControlInputTest, TheWheelGoesUpTheParentsUntilHandled) {
  std::vector<std::string> wheel;
  // Builds a wheel handler that logs its name and delta, then sets Handled to AHandles; wheel is
  // captured by reference and outlives every call.
  auto handler = [&](const char* AName, bool AHandles) {
    return [&wheel, AName, AHandles](rtl::TObject*, TShiftState, rtl::Integer WheelDelta, bool& Handled) {
      wheel.push_back(std::string(AName) + " " + std::to_string(WheelDelta));
      Handled = AHandles;
    };
  };
  FA->SetOnMouseWheel(handler("A", false));
  FPanel->SetOnMouseWheel(handler("panel", true));
  // Puts the pointer over A so that the wheel starts there.
  FForm->MouseMove({}, 20, 20);
  bool handled = false;
  FForm->MouseWheel({}, -120, handled);
  EXPECT_TRUE(handled);
  // A leaves Handled false, so the wheel reaches the panel, which sets it and stops the bubbling.
  EXPECT_EQ(wheel, (std::vector<std::string>{"A -120", "panel -120"}));
}

TEST_F(ControlInputTest, DragsReachTheControlUnderThePoint) {
  rtl::TObject* source = FPanel;
  FB->SetOnDragOver([&](rtl::TObject* Sender, rtl::TObject* Source, const TPointF& Point, bool& Accept) {
    // The drag point is given in form coordinates; B sits at (100, 10), so (105, 16) arrives as
    // (5, 6).
    Accept = Sender == FB && Source == source && Point == TPointF(5, 6);
  });
  // The starting value (-1, -1) lets the check tell a missing drop from one at the origin.
  TPointF dropped(-1, -1);
  FB->SetOnDragDrop([&](rtl::TObject*, rtl::TObject*, const TPointF& Point) { dropped = Point; });
  bool accept = false;
  FForm->DragOver(source, TPointF(105, 16), accept);
  EXPECT_TRUE(accept);
  FForm->DragDrop(source, TPointF(105, 16));
  EXPECT_EQ(dropped, TPointF(5, 6));
}

TEST_F(ControlInputTest, AControlFreedByItsOwnHandlerIsLetGo) {
  FA->SetCanFocus(true);
  FA->SetFocus();
  FA->SetOnMouseDown([this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single, rtl::Single) { FA->Capture(); });
  // A is freed during its own release. The form must then drop its capture and focus and skip the
  // click, and the panel's child count falls from 2 to 1.
  FA->SetOnMouseUp([this](rtl::TObject*, TMouseButton, TShiftState, rtl::Single, rtl::Single) { delete FA; });
  ClickAt(*FForm, TPointF(20, 20));
  EXPECT_EQ(Only("click"), std::vector<std::string>{});
  EXPECT_EQ(FForm->Captured(), nullptr);
  EXPECT_EQ(FForm->ActiveControl(), nullptr);
  EXPECT_EQ(FPanel->ControlsCount(), 1);
  ClickAt(*FForm, TPointF(20, 20));  // what was A's place is the panel's now
  EXPECT_EQ(Only("click"), std::vector<std::string>{"panel click"});
}

TEST_F(ControlInputTest, AHiddenFormTakesNoInput) {
  // Once hidden, neither the click nor the key may reach any recorder, so Log stays empty.
  FForm->Hide();
  ClickAt(*FForm, TPointF(20, 20));
  uitest::PressKey(*FForm, 65);
  EXPECT_TRUE(Log.empty());
}

}  // namespace
}  // namespace fmx
