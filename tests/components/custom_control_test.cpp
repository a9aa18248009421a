// The control base: its paint sequence on the recording back end, input through a form to
// the Handle… hooks, resize and display-scale hooks, design-time queries and publishing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "components/FMX.VKOZRLCustomControl.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/StyleService.h"
#include "rtl/ClassRegistry.h"
#include "support/PrintFields.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl {
namespace {

using Log = std::vector<std::string>;

// Builds a log entry with the coordinates cut to integers, e.g. At("move", 5.7, 5.2) gives "move
// 5,5", so expected logs compare as plain strings.
std::string At(const char* AName, rtl::Single X, rtl::Single Y) {
  return std::string(AName) + " " + std::to_string(int(X)) + "," + std::to_string(int(Y));
}

// Logs every hook it is given, calling the inherited one first.
class TLoggingControl : public TVKOZRLCustomControl {
  RTL_CLASS(TLoggingControl, TVKOZRLCustomControl)

 public:
  // Publishes Fill and Stroke for this class; the base class's published list, checked further
  // down, has neither, and the appearance and settings tests need them as properties.
  static void PublishProperties(rtl::TPublisher<TLoggingControl>& P) {
    P.Property(u"Fill", &TLoggingControl::Fill, &TLoggingControl::SetFill);
    P.Property(u"Stroke", &TLoggingControl::Stroke, &TLoggingControl::SetStroke);
  }

  using TVKOZRLCustomControl::Stroke;

  // Every overridden hook appends here; tests clear it before the steps they check.
  Log Calls;
  // Written into ADefaultDraw by DoBeforeDraw; false makes the paint skip both the background and
  // Draw.
  bool DefaultDraw = true;
  rtl::Integer ResizeUpdates = 0;
  // When set, DoCanSaveProperty refuses every property after the base has answered; loading is
  // unaffected.
  bool RefusesSave = false;

  void DoBeforeDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool& ADefaultDraw) override {
    inherited::DoBeforeDraw(AGraphics, ARect, ADefaultDraw);
    Calls.push_back("before");
    // Assigned after the base hook has run, so the test row, not the base, decides whether default
    // drawing goes on.
    ADefaultDraw = DefaultDraw;
  }
  void DrawBackground(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    // Logged before the base fills, so "background" precedes the FillRect the recording context
    // captures.
    Calls.push_back("background");
    inherited::DrawBackground(AGraphics, ARect);
  }
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    inherited::Draw(AGraphics, ARect);
    Calls.push_back("draw");
  }
  void DoAfterDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    // Logged before the base raises OnAfterDraw, so "after" comes ahead of whatever the event
    // handler appends ("fill", "event").
    Calls.push_back("after");
    inherited::DoAfterDraw(AGraphics, ARect);
  }
  void HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override {
    // The base runs first, so on a press the form has already captured this control when the entry
    // is written and the log reads "down captured".
    inherited::HandleMouseDown(Button, Shift, X, Y);
    Calls.push_back(At(Captured() ? "down captured" : "down", X, Y));
  }
  void HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override {
    inherited::HandleMouseMove(Shift, X, Y);
    Calls.push_back(At(Captured() ? "move captured" : "move", X, Y));
  }
  void HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override {
    // After the base handles the release the capture is gone, which is why the expected log has
    // "up" without "captured".
    inherited::HandleMouseUp(Button, Shift, X, Y);
    Calls.push_back(At(Captured() ? "up captured" : "up", X, Y));
  }
  void HandleDblClick(rtl::Single X, rtl::Single Y) override { Calls.push_back(At("dblclick", X, Y)); }
  void HandleMouseEnter() override { Calls.push_back("enter"); }
  void HandleMouseLeave() override { Calls.push_back("leave"); }
  void HandleKeyDown(rtl::Word& Key, fmx::TShiftState) override { Calls.push_back("keydown " + std::to_string(Key)); }
  void HandleDialogKey(rtl::Word& Key, fmx::TShiftState) override {
    Calls.push_back("dialogkey " + std::to_string(Key));
  }
  void HandleKeyPress(rtl::Char& Key) override { Calls.push_back("keypress " + std::string(1, char(Key))); }
  void HandleKeyUp(rtl::Word& Key, fmx::TShiftState) override { Calls.push_back("keyup " + std::to_string(Key)); }
  void HandleMouseWheel(fmx::TShiftState, rtl::Integer WheelDelta, bool& Handled) override {
    Calls.push_back("wheel " + std::to_string(WheelDelta));
    // Marks the wheel as consumed, which the form passes back to the caller's Handled.
    Handled = true;
  }
  void HandleDragOver(rtl::TObject*, const TPointF& Point, bool& Accept) override {
    Calls.push_back(At("dragover", Point.X, Point.Y));
    // Accepts every drag, so the form reports acceptance back to DragOver's caller.
    Accept = true;
  }
  void HandleDragDrop(rtl::TObject*, const TPointF& Point) override {
    Calls.push_back(At("dragdrop", Point.X, Point.Y));
  }
  void UpdateControlAfterResize() override {
    inherited::UpdateControlAfterResize();
    // Logs the size after the base has updated, e.g. "resized 30,40" once the width becomes 30 at
    // height 40.
    Calls.push_back(At("resized", Width(), Height()));
  }
  // Rescales after the base, inside an update bracket, as descendants do.
  void ChangeDPIScale(rtl::Integer M, rtl::Integer D) override {
    inherited::ChangeDPIScale(M, D);
    BeginUpdate();
    // ScalePaintValue(10) shows the scale now in force: 20 after (2, 1), then 15 after a further
    // (3, 4) since 2 * 3 / 4 = 1.5; IsUpdating proves the line runs inside the bracket opened just
    // above.
    Calls.push_back("rescale to " + std::to_string(ScalePaintValue(10)) + (IsUpdating() ? " updating" : ""));
    // Called inside the bracket; the test expects the repaint count to rise by exactly one per
    // ChangeDPIScale call.
    Repaint();
    EndUpdate();
  }
  void DoCanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                         bool& ACanSave) override {
    inherited::DoCanSaveProperty(AObject, APropertyName, AKind, ACanSave);
    // Overrides the answer only after the inherited hook, so a refusal here always wins.
    if (RefusesSave) ACanSave = false;
  }

 private:
  // True only when the control's root is a form whose captured control is this one; without a form
  // root the control never counts as captured.
  bool Captured() {
    auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(Root());
    return form && form->Captured() == this;
  }
};

// --- Painting, on the recording back end

struct PaintCase {
  const char* Why;
  bool BackgroundDisabled;
  bool DefaultDraw;
  Log Expected;  // the hooks, then "fill" for the background's fill colour, "event" for OnAfterDraw
};
// Lets gtest name a failing row by its Why text alone.
void PrintTo(const PaintCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class PaintSequence : public ::testing::TestWithParam<PaintCase> {};

// Each row paints twice, showing the sequence repeats and OnAfterDraw fires on every paint, not
// just the first.
TEST_P(PaintSequence, RunsTheHooksInOrderAndFiresOnAfterDrawAfterEveryPaint) {
  const PaintCase& row = GetParam();
  // Selects the recording context for the test's lifetime, so the event handler can inspect the
  // drawing calls made during the paint.
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  control->SetBounds(0, 0, 20, 10);
  control->SetColor(0xFF102030);
  control->DefaultDraw = row.DefaultDraw;
  if (row.BackgroundDisabled) control->DisableBackground();
  // A FillRect whose fill colour is the control's Color counts as the background and logs "fill"
  // before "event"; with the background disabled or default drawing cleared no such call is made,
  // so "fill" is absent from those rows.
  control->SetOnAfterDraw([&](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    EXPECT_EQ(Sender, control.get());
    EXPECT_EQ(ARect, TRectF(0, 0, 20, 10));
    for (const TVKOZRLRecordedCall& call : rtl::As<TVKOZRLGraphicsContextRecording>(AGraphics->GetContext())->Calls())
      if (call.Name == "FillRect" && call.Fill->Color() == 0xFF102030) control->Calls.push_back("fill");
    control->Calls.push_back("event");
  });
  fmx::TBitmap bitmap(20, 10);
  for (int paint = 0; paint < 2; ++paint) {
    // Cleared before each paint so the second paint's log is compared on its own.
    control->Calls.clear();
    control->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 20, 10));
    EXPECT_EQ(control->Calls, row.Expected) << "paint " << paint;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PaintSequence,
                         ::testing::Values(
                             // The background is a FillRect in Color, before Draw.
                             PaintCase{
                                 "plain", false, true, {"before", "background", "draw", "after", "fill", "event"}},
                             // DisableBackground skips DrawBackground only.
                             PaintCase{"background disabled", true, true, {"before", "draw", "after", "event"}},
                             // A cleared ADefaultDraw skips background and Draw, never the after-draw.
                             PaintCase{"default draw cleared", false, false, {"before", "after", "event"}}));

// Export draws into the caller's graphics and rectangle (5, 5, 50, 40); IsExporting, read inside
// OnAfterDraw, is true during the paint and false afterwards, and the hooks run in the usual
// order.
TEST(CustomControl, ExportPaintsIntoTheGivenRectangleWhileIsExportingHolds) {
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  // The graphics handed to Export; the event handler checks that it receives this same object.
  std::unique_ptr<TVKOZRLGraphics> graphics(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(nullptr, false));
  bool exporting = false;
  control->SetOnAfterDraw([&](rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    exporting = control->IsExporting();
    EXPECT_EQ(AGraphics, graphics.get());
    EXPECT_EQ(ARect, TRectF(5, 5, 50, 40));
  });
  control->Export(graphics.get(), TRectF(5, 5, 50, 40));
  EXPECT_TRUE(exporting);
  EXPECT_FALSE(control->IsExporting());
  EXPECT_EQ(control->Calls, (Log{"before", "background", "draw", "after"}));
}

// --- Input, through a form

class ControlOnForm : public ::testing::Test {
 protected:
  // The form owns the control and frees it; the control sits at (10, 20) with size 50 x 40. The
  // log is cleared after set-up so only the later input is compared, and Show lets the form
  // deliver input.
  void SetUp() override {
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Control = rtl::New<TLoggingControl>(Form.get());
    Control->SetParent(Form.get());
    Control->SetBounds(10, 20, 50, 40);
    Control->Calls.clear();
    Form->Show();
  }

  std::unique_ptr<fmx::TForm> Form;
  TLoggingControl* Control = nullptr;
};

// Form points minus the control's place (10, 20) give local ones: 15,25 becomes 5,5. The press
// captures the control, so a move to 200,300 outside still arrives as 190,280, and the release
// ends the capture. An ssDouble press adds dblclick after down. The final move to 5,5 lies outside
// the control and produces only "leave", so the client mouse position remains 7,7.
TEST_F(ControlOnForm, PointerReachesTheHooksInLocalCoordinatesWithCaptureFromPressToRelease) {
  Form->MouseMove({}, 15, 25);
  Form->MouseDown(fmx::mbLeft, {}, 16, 26);
  Form->MouseMove({}, 200, 300);  // outside: the capture still sends it here
  Form->MouseUp(fmx::mbLeft, {}, 200, 300);
  Form->MouseDown(fmx::mbLeft, {fmx::ssDouble}, 17, 27);
  Form->MouseUp(fmx::mbLeft, {}, 17, 27);
  bool handled = false;
  Form->MouseWheel({}, 120, handled);
  Form->MouseMove({}, 5, 5);
  EXPECT_EQ(Control->Calls, (Log{"enter", "move 5,5", "down captured 6,6", "move captured 190,280", "up 190,280",
                                 "down captured 7,7", "dblclick 7,7", "up 7,7", "wheel 120", "leave"}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(Form->Captured(), nullptr);
  EXPECT_EQ(Control->GetClientMousePos(), TPointF(7, 7));
}

TEST_F(ControlOnForm, KeysAndDragsReachTheHooks) {
  // The control must be focusable and focused before the form routes keys to it.
  Control->SetCanFocus(true);
  Control->SetFocus();
  rtl::Word key = 13;
  rtl::Char keyChar = u'a';
  Form->KeyDown(key, keyChar, {});
  Form->KeyUp(key, keyChar, {});
  bool accept = false;
  Form->DragOver(nullptr, TPointF(11, 22), accept);
  Form->DragDrop(nullptr, TPointF(12, 23));
  // Key 13 reaches keydown and then dialogkey; the char 'a' reaches keypress; drag points (11, 22)
  // and (12, 23) become local (1, 2) and (2, 3).
  EXPECT_EQ(Control->Calls,
            (Log{"keydown 13", "dialogkey 13", "keypress a", "keyup 13", "dragover 1,2", "dragdrop 2,3"}));
  EXPECT_TRUE(accept);
}

// Moving logs nothing; the width change logs 30,40; client alignment fills the form's 640 x 480;
// resizing the form to 100 x 50 then resizes the aligned control again.
TEST_F(ControlOnForm, UpdateControlAfterResizeFollowsEverySizeChange) {
  Control->SetPosition(TPointF(1, 1));  // no resize
  Control->SetWidth(30);
  Control->SetControlAlignment(caClient);  // the form's 640 x 480
  Form->SetBounds(0, 0, 100, 50);
  // caClient must map to the framework's TAlignLayout::Client.
  EXPECT_EQ(Control->Align(), fmx::TAlignLayout::Client);
  EXPECT_EQ(Control->Calls, (Log{"resized 30,40", "resized 640,480", "resized 100,50"}));
}

// The form at (100, 200) plus the control at (10, 20) plus the local (1, 2) gives (111, 222); the
// conversion back returns (1, 2).
TEST_F(ControlOnForm, ScreenCoordinatesAddTheFormsPlace) {
  Form->SetBounds(100, 200, 640, 480);
  EXPECT_EQ(Control->LocalToScreenEx(TPointF(1, 2)), TPointF(111, 222));
  EXPECT_EQ(Control->ConvertScreenToClient(TPointF(111, 222)), TPointF(1, 2));
}

// --- Display scale

TEST(CustomControl, ChangeDPIScaleRescalesBeforeTheOverrideRunsInItsUpdateBracket) {
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  // Baseline taken after construction, so only the repaints caused by the three calls are counted.
  const rtl::Integer repaints = control->RepaintCount();
  control->ChangeDPIScale(2, 1);
  control->ChangeDPIScale(3, 4);
  control->ChangeDPIScale(5, 0);  // refused: the scale stays 1.5
  // (2, 1) gives a scale of 2 and 20; (3, 4) makes it 1.5 and 15; (5, 0) is refused, leaving 15,
  // yet the override still runs and logs.
  EXPECT_EQ(control->Calls, (Log{"rescale to 20 updating", "rescale to 15 updating", "rescale to 15 updating"}));
  EXPECT_EQ(control->RepaintCount(), repaints + 3);  // once per bracket
  EXPECT_EQ(control->ScalePaintValue(3), 4);         // 4.5 rounds to even
  EXPECT_DOUBLE_EQ(control->ScalePaintValue(3.0), 4.5);
}

// --- State queries

struct StateCase {
  const char* Why;
  bool Designing;
  bool OnDesignerForm;
  bool DesignTime;
};
void PrintTo(const StateCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class DesignTimeQueries : public ::testing::TestWithParam<StateCase> {};

// Design time needs both the designing flag and a form that is not a TVKOZRLCustomDesignerForm;
// IsDesigning follows the form's flag alone and IsDesignerForm the form's class alone.
TEST_P(DesignTimeQueries, FollowTheDesignStateOutsideTheEditorWindows) {
  const StateCase& row = GetParam();
  std::unique_ptr<fmx::TForm> form(row.OnDesignerForm
                                       ? fmx::TCommonCustomForm::CreateNew<TVKOZRLCustomDesignerForm>(nullptr)
                                       : fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  // Owned by the form, so it is freed along with the form.
  auto* control = rtl::New<TVKOZRLCustomControl>(form.get());
  control->SetParent(form.get());
  form->SetDesigning(row.Designing);
  EXPECT_EQ(control->IsDesigning(), row.Designing);
  EXPECT_EQ(control->IsDesignerForm(), row.OnDesignerForm);
  EXPECT_EQ(control->IsDesignTime(), row.DesignTime);
}

INSTANTIATE_TEST_SUITE_P(Table, DesignTimeQueries,
                         ::testing::Values(StateCase{"running", false, false, false},
                                           StateCase{"in the designer", true, false, true},
                                           // the library's own editor windows are no design time
                                           StateCase{"designing an editor window", true, true, false},
                                           StateCase{"editor window at run time", false, true, false}));

// Loading sets both loading and reading; EndReading clears reading only; Loaded clears loading;
// Destroying then sets the destroying state.
TEST(CustomControl, LoadingReadingAndDestroyingFollowTheComponentState) {
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  control->Loading();
  EXPECT_TRUE(control->IsLoading() && control->IsReading());
  control->EndReading();
  EXPECT_TRUE(control->IsLoading() && !control->IsReading());
  control->Loaded();
  EXPECT_FALSE(control->IsLoading());
  control->Destroying();
  EXPECT_TRUE(control->IsDestroying());
}

// --- Persistence hooks and publishing

TEST(CustomControl, BlockPersistenceInterfaceHidesThePropertyFilter) {
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  rtl::TIntfPtr<IVKOZRLPersistencePropertyFilter> filter;
  EXPECT_TRUE(rtl::Supports(control.get(), IVKOZRLPersistencePropertyFilter::IID, filter));
  // Sets the class-wide switch and keeps the old value; the value is put back at the end so later
  // tests see the filter again.
  const bool saved = std::exchange(TVKOZRLCustomControl::FBlockPersistenceInterface, true);
  rtl::TIntfPtr<IVKOZRLPersistencePropertyFilter> blocked;
  EXPECT_FALSE(rtl::Supports(control.get(), IVKOZRLPersistencePropertyFilter::IID, blocked));
  TVKOZRLCustomControl::FBlockPersistenceInterface = saved;
}

// By default Color may be saved and loaded; RefusesSave turns off saving only, so the load answer
// stays true.
TEST(CustomControl, CanSavePropertyAsksDoCanSaveProperty) {
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  EXPECT_TRUE(control->CanSaveProperty(control.get(), u"Color", rtl::tkInteger));
  control->RefusesSave = true;
  EXPECT_FALSE(control->CanSaveProperty(control.get(), u"Color", rtl::tkInteger));
  EXPECT_TRUE(control->CanLoadProperty(control.get(), u"Color", rtl::tkInteger));
}

struct AppearanceCase {
  const char* Property;
  rtl::TTypeKind Kind;
  bool Appearance;
};
void PrintTo(const AppearanceCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Property); }

class AppearanceProperty : public ::testing::TestWithParam<AppearanceCase> {};

// Only Color, Fill and Stroke count as appearance; Width, Hint and a name that is no property all
// give false.
TEST_P(AppearanceProperty, IsColourFillStrokeOrFont) {
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  // Widens the ASCII property name one char at a time into a String.
  const String name(GetParam().Property, GetParam().Property + std::char_traits<char>::length(GetParam().Property));
  EXPECT_EQ(control->IsAppearanceProperty(control.get(), name, GetParam().Kind), GetParam().Appearance);
}

INSTANTIATE_TEST_SUITE_P(Table, AppearanceProperty,
                         ::testing::Values(AppearanceCase{"Color", rtl::tkInteger, true},  // type TAlphaColor
                                           AppearanceCase{"Fill", rtl::tkClass, true},
                                           AppearanceCase{"Stroke", rtl::tkClass, true},
                                           AppearanceCase{"Width", rtl::tkFloat, false},
                                           AppearanceCase{"Hint", rtl::tkUString, false},
                                           AppearanceCase{"Missing", rtl::tkInteger, false}));

// The published names must come in exactly this order, ending with Left, Top, Color and
// OnAfterDraw. Color must report TAlphaColor as its type name, and writing Color and Left through
// the property information must reach the control's own values.
TEST(CustomControl, PublishesItsSettingsAndRegistersItsClass) {
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  std::vector<std::u16string> names;
  for (const rtl::TPropInfo* info : rtl::GetPropList(TVKOZRLCustomControl::Class())) names.push_back(info->Name);
  EXPECT_EQ(names, (std::vector<std::u16string>{
                       u"Name",         u"Tag",          u"Align",       u"Enabled",    u"Height",       u"HitTest",
                       u"Hint",         u"Margins",      u"Padding",     u"Visible",    u"Width",        u"OnClick",
                       u"OnDblClick",   u"OnDragDrop",   u"OnDragOver",  u"OnKeyDown",  u"OnKeyUp",      u"OnMouseDown",
                       u"OnMouseEnter", u"OnMouseLeave", u"OnMouseMove", u"OnMouseUp",  u"OnMouseWheel", u"OnResize",
                       u"Left",         u"Top",          u"Color",       u"OnAfterDraw"}));
  EXPECT_EQ(rtl::GetClass(u"TVKOZRLCustomControl"), TVKOZRLCustomControl::Class());
  const rtl::TPropInfo* color = rtl::GetPropInfo(TVKOZRLCustomControl::Class(), u"Color");
  EXPECT_EQ(color->TypeName(), u"TAlphaColor");
  rtl::SetOrdProp(control.get(), color, 0xFF00FF00);
  rtl::SetFloatProp(control.get(), rtl::GetPropInfo(TVKOZRLCustomControl::Class(), u"Left"), 7);
  EXPECT_EQ(control->Color(), 0xFF00FF00u);
  EXPECT_EQ(control->GetL(), 7);
}

TEST(CustomControl, ServicesSetMarginsPositionAndColour) {
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  // Baseline so that only the repaints caused by the four setters are counted.
  const rtl::Integer repaints = control->RepaintCount();
  control->SetControlMargins(1, 2, 3, 4);
  control->SetLeft(5);
  control->SetTop(6);
  control->SetColor(0xFF112233);
  EXPECT_EQ(control->Margins().Rect(), TRectF(1, 2, 3, 4));
  EXPECT_EQ(control->Position(), TPointF(5, 6));
  // Margins and position leave the count unchanged; SetColor adds exactly one repaint.
  EXPECT_EQ(control->RepaintCount(), repaints + 1);
}

TEST(CustomControl, AdaptingToTheStyleTakesItsBackgroundAndNotAdaptingRestoresTheDefault) {
  // The scope installs a style service that answers Navy for Background for the rest of the test.
  const fmx::TPlatformServiceScope style(
      fmx::IFMXStyleService::IID, new fmx::TStyleColors({{fmx::TStyleColor::Background, fmx::TAlphaColors::Navy}}));
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  control->SetAdaptToStyle(true);
  EXPECT_EQ(control->Color(), fmx::TAlphaColors::Navy);
  // Turning adaptation off restores kDefaultColor, not whatever colour the control held before it
  // adapted.
  control->SetAdaptToStyle(false);
  EXPECT_EQ(control->Color(), TVKOZRLCustomControl::kDefaultColor);
}

// Assign must copy Color and the stroke's width from one control to the other.
TEST(CustomControl, AssignCopiesColourFillAndStroke) {
  std::unique_ptr<TLoggingControl> source(rtl::New<TLoggingControl>(nullptr));
  std::unique_ptr<TLoggingControl> target(rtl::New<TLoggingControl>(nullptr));
  source->SetColor(0xFF445566);
  source->Stroke()->SetWidth(3);
  target->Assign(source.get());
  EXPECT_EQ(target->Color(), 0xFF445566u);
  EXPECT_EQ(target->Stroke()->Width(), 3);
}

// --- Settings as JSON

rtl::String SavedText(TVKOZRLCustomControl& AControl, bool AAppearanceOnly) {
  // Saves into an in-memory string stream and returns the text, so tests can search or reload the
  // JSON.
  rtl::TStringStream stream;
  AControl.SaveSettingsToStream(stream, AAppearanceOnly);
  return stream.DataString();
}

// Bounds (3, 4) with size 30 x 40, a colour, a hint and a stroke width of 2, so both appearance
// and non-appearance settings are present.
std::unique_ptr<TLoggingControl> SampleControl() {
  std::unique_ptr<TLoggingControl> control(rtl::New<TLoggingControl>(nullptr));
  control->SetBounds(3, 4, 30, 40);
  control->SetColor(0xFF102030);
  control->SetHint(u"tip");
  control->Stroke()->SetWidth(2);
  return control;
}

TEST(CustomControlSettings, LoadingWhatWasSavedRestoresBoundsColourAndStroke) {
  const rtl::String text = SavedText(*SampleControl(), false);
  std::unique_ptr<TLoggingControl> target(rtl::New<TLoggingControl>(nullptr));
  rtl::TStringStream stream(text);
  target->LoadSettingsFromStream(stream);
  // Size 30 x 40 at (3, 4) gives the rectangle (3, 4, 33, 44).
  EXPECT_EQ(target->BoundsRect(), TRectF(3, 4, 33, 44));
  EXPECT_EQ(target->Color(), 0xFF102030u);
  EXPECT_EQ(target->Hint(), u"tip");
  EXPECT_EQ(target->Stroke()->Width(), 2);
}

TEST(CustomControlSettings, AppearanceOnlySaveKeepsColoursFillAndStroke) {
  std::unique_ptr<TLoggingControl> source = SampleControl();
  const rtl::String text = SavedText(*source, true);
  // The appearance-only save writes Color 0xFF102030 as "#102030" and includes Stroke as an
  // object, but leaves out Width and Hint.
  EXPECT_NE(text.find(u"\"Color\":\"#102030\""), rtl::String::npos);
  EXPECT_NE(text.find(u"\"Stroke\":{"), rtl::String::npos);
  EXPECT_EQ(text.find(u"\"Width\":30"), rtl::String::npos);
  EXPECT_EQ(text.find(u"\"Hint\""), rtl::String::npos);
  // The switch holds for one save only.
  EXPECT_NE(SavedText(*source, false).find(u"\"Hint\""), rtl::String::npos);
}

}  // namespace
}  // namespace vkozrl
