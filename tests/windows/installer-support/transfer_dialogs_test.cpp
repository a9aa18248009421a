// The progress and login dialogs of the transfer component: their geometry for each set of
// switches, the file line, what a progress update shows, the finished state, and the login
// question driven as a user would.
#include "windows/installer-support/TransferDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/win32/System.h"
#include "rtl/MessagePump.h"

namespace brantel {
namespace {

using win32::TLabel;

std::unique_ptr<TProgressDialog> BuildDialog(const TRESTClientDialogOptions& AOptions,
                                             const TRESTClientDialogTexts& ATexts = {}) {
  std::unique_ptr<TProgressDialog> dialog(fmx::TCommonCustomForm::CreateNew<TProgressDialog>(nullptr));
  dialog->Build(AOptions, ATexts);
  return dialog;
}

rtl::Single TopOf(const fmx::TControl* AControl) { return AControl->Position().Y; }
rtl::Single LeftOf(const fmx::TControl* AControl) { return AControl->Position().X; }

TEST(ProgressDialog, LaysItselfOutAsTheSwitchesSay) {
  const int caption = win32::GetSystemMetrics(win32::SM_CYCAPTION);
  TRESTClientDialogOptions plain, timed, buttons, openFile;
  timed.ShowFileName = false;
  timed.ShowTime = timed.ShowElapsedTime = true;
  buttons.DlgShowCancel = false;
  buttons.ShowOpenFolder = buttons.ShowOpenFile = true;
  openFile.ShowOpenFile = true;
  const struct {
    const char* Name;
    TRESTClientDialogOptions Options;
    int Height;
    rtl::Single ProgressTop, ButtonsTop;
    bool TimeShown, ElapsedShown, CancelShown;
    rtl::Single OpenFolderLeft, OpenFileLeft;  // -1: not shown
  } rows[] = {
      // The defaults: a file line, the lines from 100 on, Cancel at 300 - 75 - 10.
      {"plain", plain, caption + 188, 100, 140, false, false, true, -1, -1},
      // No file line moves the lines up by 20; two more lines make the form 40 taller.
      {"timed", timed, caption + 40 + 188, 80, 40 + 120, true, true, true, -1, -1},
      // Without Cancel the form is 20 shorter; the Open buttons stand left of Cancel's place.
      {"buttons", buttons, caption + 188 - 20, 100, 140, false, false, false, 300 - 150 - 20, 300 - 150 - 20 - 85},
      {"open file", openFile, caption + 188, 100, 140, false, false, true, -1, 300 - 150 - 20},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::unique_ptr<TProgressDialog> dialog = BuildDialog(row.Options);
    EXPECT_EQ(dialog->Width(), 300);
    EXPECT_EQ(dialog->Height(), row.Height);
    EXPECT_EQ(dialog->Caption(), u"Downloading ...");
    EXPECT_EQ(dialog->FileLabel()->Visible(), row.Options.ShowFileName);
    EXPECT_EQ(TopOf(dialog->ProgressLabel()), row.ProgressTop);
    EXPECT_EQ(TopOf(dialog->RateLabel()), row.ProgressTop + 20);
    EXPECT_EQ(TopOf(dialog->TimeLabel()), row.ProgressTop + 40);
    EXPECT_EQ(TopOf(dialog->ElapsedLabel()), row.ProgressTop + 60);
    EXPECT_EQ(dialog->TimeLabel()->Visible(), row.TimeShown);
    EXPECT_EQ(dialog->ElapsedLabel()->Visible(), row.ElapsedShown);
    EXPECT_EQ(dialog->CancelButton()->Visible(), row.CancelShown);
    EXPECT_EQ(TopOf(dialog->CancelButton()), row.ButtonsTop);
    EXPECT_EQ(LeftOf(dialog->CancelButton()), 300 - 75 - 10);
    EXPECT_EQ(dialog->OpenFolderButton()->Visible(), row.OpenFolderLeft >= 0);
    EXPECT_EQ(dialog->OpenFileButton()->Visible(), row.OpenFileLeft >= 0);
    if (row.OpenFolderLeft >= 0) {
      EXPECT_EQ(LeftOf(dialog->OpenFolderButton()), row.OpenFolderLeft);
    }
    if (row.OpenFileLeft >= 0) {
      EXPECT_EQ(LeftOf(dialog->OpenFileButton()), row.OpenFileLeft);
    }
    EXPECT_FALSE(dialog->OpenFileButton()->Enabled());
  }
  TRESTClientDialogOptions shown;
  shown.ShowDialog = true;
  const std::unique_ptr<TProgressDialog> dialog = BuildDialog(shown);
  EXPECT_EQ(dialog->ProgressBar()->BoundsRect(), rtl::TRectF(10, 60, 290, 72));
  EXPECT_EQ(dialog->ProgressBar()->Max(), 100);
  EXPECT_EQ(dialog->FileLabel()->BoundsRect().Width(), 280);
  EXPECT_EQ(dialog->Animation()->Clip(), TransferClip(257));
  EXPECT_TRUE(dialog->Animation()->Active());
  EXPECT_TRUE(dialog->StayOnTop());
  EXPECT_FALSE(dialog->SystemMenu()) << "no close box unless DlgShowCloseBtn";
  EXPECT_FALSE(dialog->UserClose()) << "nor may the user close it";
  dialog->PlayUploadClip();
  EXPECT_EQ(dialog->Animation()->Clip(), TransferClip(258));
  EXPECT_TRUE(dialog->Animation()->Active());
  // A dialog nobody sees holds its clips but plays neither.
  const std::unique_ptr<TProgressDialog> hidden = BuildDialog(plain);
  EXPECT_EQ(hidden->Animation()->Clip(), TransferClip(257));
  EXPECT_FALSE(hidden->Animation()->Active());
  hidden->PlayUploadClip();
  EXPECT_EQ(hidden->Animation()->Clip(), TransferClip(258));
  EXPECT_FALSE(hidden->Animation()->Active());
  EXPECT_EQ(TransferClip(258)->FramesPerSecond, 10);
  EXPECT_EQ(TransferClip(257)->FramesPerSecond, 15);
  EXPECT_EQ(TransferClip(259), nullptr);
}

TEST(ProgressDialog, TheFileLineCountsOnlyWhenThereAreSeveralItems) {
  TRESTClientDialogOptions noServer;
  noServer.ShowServer = false;
  const struct {
    int Items, Running, Active;
    bool ShowServer;
    const char16_t* Line;
  } rows[] = {
      {1, 1, 1, true, u"File : pack.zip from example.org"},
      {3, 2, 2, true, u"File : 2 of 2 : pack.zip from example.org"},  // three items, two of them active
      {3, 2, 2, false, u"File : 2 of 2 : pack.zip"},
  };
  for (const auto& row : rows) {
    TRESTClientDialogOptions options;
    options.ShowServer = row.ShowServer;
    const std::unique_ptr<TProgressDialog> dialog = BuildDialog(options);
    dialog->ShowFileLine(row.Items, row.Running, row.Active, "pack.zip", "from", "example.org");
    EXPECT_EQ(dialog->FileLabel()->Caption(), row.Line);
  }
}

TEST(ProgressDialog, AnUpdateShowsShareSizesRateAndTimes) {
  rtl::TManualClock clock(1000);
  rtl::Application().SetClock(&clock);
  TRESTClientDialogOptions options;
  options.ShowCompletion = true;
  const std::unique_ptr<TProgressDialog> dialog = BuildDialog(options);
  const win32::DWORD start = win32::GetTickCount();
  clock.Advance(999);  // the rate divides by the milliseconds plus one: here by a second
  const struct {
    TTransferDirection Direction;
    std::uint64_t Done, Total;
    rtl::Integer Bar;
    const char16_t* Progress;
    const char16_t* Caption;
    const char* Rate;
    const char* TimeLeft;
  } rows[] = {
      {TTransferDirection::Download, 500000, 1000000, 50, u"Progress : 500.00 Kb of 1.00 Mb",
       u"Downloading : 50% completed", "500.00 Kb/sec", "1 sec."},
      // 12.5 % rounds to the even 12.
      {TTransferDirection::Upload, 1, 8, 12, u"Progress : 1 bytes of 8 bytes", u"Uploading : 12% completed",
       "1 bytes/sec", "7 sec."},
      // No total: the bar stays where it was.
      {TTransferDirection::Download, 2500, 0, 12, u"Progress : 2.50 Kb", u"Downloading : 12% completed", "2.50 Kb/sec",
       "0 sec."},
  };
  for (const auto& row : rows) {
    const TTransferProgressTexts texts = dialog->UpdateProgress(row.Direction, row.Done, row.Total, start);
    EXPECT_EQ(dialog->ProgressBar()->Value(), row.Bar);
    EXPECT_EQ(dialog->ProgressLabel()->Caption(), row.Progress);
    EXPECT_EQ(dialog->Caption(), row.Caption);
    EXPECT_EQ(texts.Rate, row.Rate);
    EXPECT_EQ(texts.TimeLeft, row.TimeLeft);
    EXPECT_EQ(texts.Elapsed, "1 sec.");
    EXPECT_EQ(dialog->RateLabel()->Caption(), u"Transfer rate : " + win32::AnsiToString(row.Rate));
    EXPECT_EQ(dialog->TimeLabel()->Caption(), u"Estimated time left : " + win32::AnsiToString(row.TimeLeft));
    EXPECT_EQ(dialog->ElapsedLabel()->Caption(), u"Elapsed time : 1 sec.");
  }
  rtl::Application().SetClock(nullptr);
}

TEST(ProgressDialog, TheFinishedStateOffersTheOpenButtonsUnlessCancelled) {
  TRESTClientDialogOptions options;
  options.ShowOpenFile = options.ShowOpenFolder = true;
  TRESTClientDialogTexts texts;
  texts.DlgClose = "Schliessen";
  for (const bool cancelled : {false, true}) {
    const std::unique_ptr<TProgressDialog> dialog = BuildDialog(options, texts);
    dialog->Finish(cancelled);
    EXPECT_TRUE(dialog->Finished());
    EXPECT_EQ(dialog->CancelButton()->Caption(), u"Schliessen");
    EXPECT_FALSE(dialog->Animation()->Active());
    EXPECT_EQ(dialog->OpenFileButton()->Enabled(), !cancelled);
    EXPECT_EQ(dialog->OpenFolderButton()->Enabled(), !cancelled);
    dialog->Show();
    EXPECT_TRUE(dialog->UserClose()) << "a finished dialog may be closed";
  }
}

TEST(LoginDialog, AsksForUserAndPasswordAndKeepsThemOnCancel) {
  const std::unique_ptr<TZplLoginForm> form(fmx::TCommonCustomForm::CreateNew<TZplLoginForm>(nullptr));
  EXPECT_EQ(form->Width(), 328);
  EXPECT_EQ(form->Height(), 223);
  EXPECT_TRUE(form->SystemMenu());
  EXPECT_EQ(form->Image1()->BoundsRect(), rtl::TRectF(0, 0, 320, 60));
  ASSERT_NE(form->Image1()->Picture(), nullptr);
  // The label keeps its place and grows from its given 57 x 13 to its caption.
  const rtl::TSizeF caption = win32::DialogTextSize(u"&User name: ");
  EXPECT_EQ(form->Label1()->BoundsRect(), rtl::TRectF(16, 80, 16 + std::max(57.0f, std::ceil(caption.cx)),
                                                      80 + std::max(13.0f, std::ceil(caption.cy))));
  EXPECT_EQ(form->Label1()->Caption(), u"&User name: ");
  EXPECT_EQ(form->Label1()->FocusControl(), form->Edit1());
  EXPECT_EQ(form->Edit2()->BoundsRect(), rtl::TRectF(104, 112, 297, 133));
  EXPECT_EQ(form->Edit2()->PasswordChar(), u'*');
  EXPECT_EQ(form->Button1()->BoundsRect(), rtl::TRectF(144, 152, 219, 177));
  EXPECT_TRUE(form->Button1()->Default());
  EXPECT_TRUE(form->Button2()->Cancel());

  const struct {
    rtl::Word LastKey;
    bool Answered;
    const char* User;
    const char* Password;
  } rows[] = {
      {win32::VK_RETURN, true, "anna", "s3cret"},  // Return presses OK
      {win32::VK_ESCAPE, false, "kept", "kept"},   // Escape presses Cancel: nothing changes
  };
  for (const auto& row : rows) {
    std::u16string caption;
    const fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
      auto& login = dynamic_cast<TZplLoginForm&>(AForm);
      caption = login.Caption();
      const auto type = [&](win32::TEdit* AEdit, const std::u16string& AText) {
        login.SetActiveControl(AEdit);
        for (rtl::Char c : AText) {
          rtl::Word key = 0;
          login.KeyDown(key, c, {});
        }
      };
      EXPECT_EQ(login.Edit1()->Text(), u"") << "the edits start empty";
      type(login.Edit1(), u"anna");
      type(login.Edit2(), u"s3cret");
      rtl::Word key = row.LastKey;
      rtl::Char none = 0;
      login.KeyDown(key, none, {});
    });
    std::string user = "kept", password = "kept";
    EXPECT_EQ(ShowLoginDialog("Connect to example.org", user, password), row.Answered);
    EXPECT_EQ(caption, u"Connect to example.org");
    EXPECT_EQ(user, row.User);
    EXPECT_EQ(password, row.Password);
  }
}

}  // namespace
}  // namespace brantel
