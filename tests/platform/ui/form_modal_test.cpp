/*
 * Tests modal runs of forms. ShowModal hands the form to the most recently installed
 * TModalDriverScope driver and returns the ModalResult that the driver's clicks and keys leave; it
 * returns mrCancel when there is no driver or the driver gives no answer. TDialog is the shared
 * fixture: its buttons set ModalResult, and its key handler closes the form on Escape and ends the
 * run with mrOk on Enter. Other tests cover nested runs, refusing a second run of the same form, a
 * driver that throws, Close outside a run, centring on the screen, and clearing the main form when
 * it is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Exceptions.h"

namespace fmx {
namespace {

using rtl::TRectF;
using uitest::AddControl;
using uitest::Click;
using uitest::PressKey;

constexpr rtl::Word kEnter = 13;
constexpr rtl::Word kEscape = 27;

// A dialog as the editors build one: OK and Cancel buttons that hand their result to the
// form, Escape closes, Enter answers OK.
struct TDialog {
  // Application() is passed as owner; the unique_ptr frees the form when the dialog goes out of
  // scope.
  std::unique_ptr<TForm> Form{TCommonCustomForm::CreateNew<TForm>(&Application())};
  // Members are built in the order they are declared, so Form exists before AddButton puts the
  // buttons on it.
  TControl* Ok = AddButton(TRectF(10, 10, 60, 30), mrOk);
  TControl* Cancel = AddButton(TRectF(70, 10, 120, 30), mrCancel);

  TDialog() {
    // Escape goes through Close, which ends a modal run with mrCancel, as the Escape row shows.
    // Enter sets mrOk itself and then calls CloseModal.
    Form->SetOnKeyDown([this](rtl::TObject*, rtl::Word& Key, rtl::Char&, TShiftState) {
      if (Key == kEscape) Form->Close();
      if (Key == kEnter) {
        Form->SetModalResult(mrOk);
        Form->CloseModal();
      }
    });
  }
  TControl* AddButton(const TRectF& ABounds, TModalResult AResult) {
    TControl* button = AddControl(*Form, ABounds);
    // The click only sets ModalResult; the rows below show that this alone ends the run and hides
    // the form.
    button->SetOnClick([this, AResult](rtl::TObject*) { Form->SetModalResult(AResult); });
    return button;
  }
};

// The outer driver clicks the button that runs the inner dialog modally. Inside that nested
// ShowModal, the inner driver (installed by the outer one) gets the inner form, sees both forms
// visible, and clicks OK. Back in the outer run, the outer form is still visible until Escape ends
// it with mrCancel.
TEST(FormModalTest, NestedDialogsRunAndReturnTheirResults) {
  TDialog outer;
  TDialog inner;
  TModalResult innerResult = mrNone;
  TControl* open = AddControl(*outer.Form, TRectF(10, 40, 60, 60));
  open->SetOnClick([&](rtl::TObject*) { innerResult = inner.Form->ShowModal(); });

  bool innerVisibleDuringItsRun = false;
  TModalDriverScope outerDriver([&](TCommonCustomForm& AForm) {
    ASSERT_EQ(&AForm, outer.Form.get());
    TModalDriverScope innerDriver([&](TCommonCustomForm& ADialog) {
      ASSERT_EQ(&ADialog, inner.Form.get());
      innerVisibleDuringItsRun = ADialog.Visible() && outer.Form->Visible();
      Click(ADialog, *inner.Ok);
    });
    Click(AForm, *open);
    EXPECT_TRUE(AForm.Visible());  // the outer dialog stays open after the inner one
    PressKey(AForm, kEscape);
  });
  EXPECT_EQ(outer.Form->ShowModal(), mrCancel);
  EXPECT_EQ(innerResult, mrOk);
  EXPECT_TRUE(innerVisibleDuringItsRun);
  EXPECT_FALSE(outer.Form->Visible());
  EXPECT_FALSE(inner.Form->Visible());
}

struct TEndingRow {
  const char* What;
  std::function<void(TDialog&)> Play;  // nil: no driver at all
  TModalResult Expected;
};
void PrintTo(const TEndingRow& ARow, std::ostream* AOut) { *AOut << ARow.What; }

class FormModalEndingTest : public ::testing::TestWithParam<TEndingRow> {};

// A row without Play runs with no driver installed at all, which differs from a driver that does
// nothing; both end with mrCancel.
TEST_P(FormModalEndingTest, ShowModalReturnsWhatTheRunEndedWith) {
  TDialog dialog;
  if (!GetParam().Play) {
    EXPECT_EQ(dialog.Form->ShowModal(), GetParam().Expected);
    return;
  }
  TModalDriverScope driver([&](TCommonCustomForm&) { GetParam().Play(dialog); });
  EXPECT_EQ(dialog.Form->ShowModal(), GetParam().Expected);
  EXPECT_FALSE(dialog.Form->Visible());
}

INSTANTIATE_TEST_SUITE_P(Endings, FormModalEndingTest,
                         ::testing::Values(
                             // Nobody to answer a headless dialog: it closes as a closed window does.
                             TEndingRow{"no driver", nullptr, mrCancel},
                             TEndingRow{"driver does nothing", [](TDialog&) {}, mrCancel},
                             TEndingRow{"OK clicked", [](TDialog& d) { Click(*d.Form, *d.Ok); }, mrOk},
                             TEndingRow{"Cancel clicked", [](TDialog& d) { Click(*d.Form, *d.Cancel); }, mrCancel},
                             TEndingRow{"Enter", [](TDialog& d) { PressKey(*d.Form, kEnter); }, mrOk},
                             TEndingRow{"Escape", [](TDialog& d) { PressKey(*d.Form, kEscape); }, mrCancel},
                             // The first answer closes the form; the hidden form takes no more input.
                             TEndingRow{"OK, then Cancel",
                                        [](TDialog& d) {
                                          Click(*d.Form, *d.Ok);
                                          Click(*d.Form, *d.Cancel);
                                        },
                                        mrOk},
                             TEndingRow{"result set by the driver", [](TDialog& d) { d.Form->SetModalResult(7); }, 7}));

// A second ShowModal on a form that is already running throws EInvalidOperation. Once the run
// ends, the same form can run again and, with the driver still installed, returns mrOk again.
TEST(FormModalTest, AFormRunsModallyOnlyOnceAtATime) {
  TDialog dialog;
  TModalDriverScope driver([&](TCommonCustomForm& AForm) {
    EXPECT_THROW(AForm.ShowModal(), rtl::EInvalidOperation);
    Click(AForm, *dialog.Ok);
  });
  EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
  EXPECT_EQ(dialog.Form->ShowModal(), mrOk);  // and again afterwards
}

// The driver's exception passes out of ShowModal, and the form is left hidden and out of its run.
// After the scope ends there is no driver, so a new run returns mrCancel.
TEST(FormModalTest, AFailingDriverEndsTheRun) {
  TDialog dialog;
  {
    TModalDriverScope driver([](TCommonCustomForm&) { throw std::runtime_error("driver failed"); });
    EXPECT_THROW(dialog.Form->ShowModal(), std::runtime_error);
  }
  EXPECT_FALSE(dialog.Form->Visible());
  EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);  // not stuck in the failed run
}

// Close on a form shown without ShowModal hides it. CloseModal then changes nothing, so
// ModalResult stays mrNone.
TEST(FormModalTest, CloseOutsideAModalRunHidesTheForm) {
  TDialog dialog;
  dialog.Form->Show();
  dialog.Form->Close();
  EXPECT_FALSE(dialog.Form->Visible());
  dialog.Form->CloseModal();  // no run: nothing
  EXPECT_EQ(dialog.Form->ModalResult(), mrNone);
}

// ScreenCenter places the form in the middle of the free space: (1920 - 400) / 2 = 760, and (1080
// - 301) / 2 = 389.5, which becomes 390. With an 800 x 600 headless screen service installed for
// the scope, (800 - 400) / 2 = 200, and (600 - 301) / 2 = 149.5 becomes 150.
TEST(FormModalTest, ScreenCenterCentresOnTheScreenService) {
  TDialog dialog;
  dialog.Form->SetBounds(0, 0, 400, 301);
  dialog.Form->SetPosition(TFormPosition::ScreenCenter);
  dialog.Form->Show();
  // The default headless screen is 1920 x 1080; 389.5 rounds to the even 390.
  EXPECT_EQ(dialog.Form->Left(), 760);
  EXPECT_EQ(dialog.Form->Top(), 390);
  TPlatformServiceScope screen(IFMXScreenService::IID, new THeadlessScreenService(rtl::TPointF(800, 600), 1));
  dialog.Form->Show();
  EXPECT_EQ(dialog.Form->Left(), 200);
  EXPECT_EQ(dialog.Form->Top(), 150);
}

// OnShow comes once the form is visible, shown alone or modally, so a handler that closes
// the form leaves it hidden.
TEST(FormModalTest, OnShowFiresOnceTheFormIsVisible) {
  TDialog dialog;
  std::vector<bool> visibleAtShow;
  // The handler records Visible each time it fires. Show and the run of ShowModal each fire it
  // once, and both times the form is already visible.
  dialog.Form->SetOnShow([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, dialog.Form.get());
    visibleAtShow.push_back(dialog.Form->Visible());
  });
  dialog.Form->Show();
  EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);
  EXPECT_EQ(visibleAtShow, (std::vector<bool>{true, true}));
  // The handler runs after the form has been shown, so closing from it leaves the form hidden.
  dialog.Form->SetOnShow([&](rtl::TObject*) { dialog.Form->Close(); });
  dialog.Form->Show();
  EXPECT_FALSE(dialog.Form->Visible());
}

// Deleting the main form clears Application's MainForm, so it does not go on pointing at the freed
// form.
TEST(FormModalTest, TheMainFormIsForgottenWhenFreed) {
  auto* form = TCommonCustomForm::CreateNew<TForm>(&Application());
  Application().SetMainForm(form);
  EXPECT_EQ(Application().MainForm(), form);
  delete form;
  EXPECT_EQ(Application().MainForm(), nullptr);
}

}  // namespace
}  // namespace fmx
