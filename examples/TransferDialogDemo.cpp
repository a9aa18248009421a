/*
 * Builds each transfer dialog state off screen and paints it into a bitmap of the window's size.
 * DrawTransferDialogDemo installs a manual clock on the application, so every run advances time by
 * the same fixed steps. It then runs the progress, finished and login helpers in a fixed order and
 * removes the clock at the end. Each helper creates its dialog, feeds it file details and byte
 * counts, advances the clock and hands the window to Paint. The dialog is destroyed when the
 * helper returns, after its picture is taken.
 */
#include "examples/TransferDialogDemo.h"

#include "platform/ui/Canvas.h"
#include "platform/win32/System.h"
#include "rtl/MessagePump.h"
#include "windows/installer-support/TransferDialogs.h"

namespace vkozrl::gallery {
namespace {

std::unique_ptr<fmx::TBitmap> Paint(brantel::TProgressDialog& ADialog) {
  // The bitmap has the window's width and height and the whole rectangle is painted from the
  // origin, so the picture is the window at one to one.
  auto picture = std::make_unique<fmx::TBitmap>(ADialog.Width(), ADialog.Height());
  ADialog.PaintTo(*picture->Canvas(), rtl::TRectF(0, 0, rtl::Single(ADialog.Width()), rtl::Single(ADialog.Height())));
  return picture;
}

// A progress dialog for ATexts and AOptions after ADone of ATotal bytes in 4 seconds.
std::unique_ptr<fmx::TBitmap> ProgressState(rtl::TManualClock& AClock,
                                            const brantel::TRESTClientDialogOptions& AOptions,
                                            brantel::TTransferDirection ADirection, std::uint64_t ADone,
                                            std::uint64_t ATotal) {
  const brantel::TRESTClientDialogTexts texts;
  const std::unique_ptr<brantel::TProgressDialog> dialog(
      fmx::TCommonCustomForm::CreateNew<brantel::TProgressDialog>(nullptr));
  // A copy, so the flag is set for this dialog only and the caller's options stay as passed.
  brantel::TRESTClientDialogOptions shown = AOptions;
  shown.ShowDialog = true;  // a shown dialog plays its clip
  dialog->Build(shown, texts);
  const bool upload = ADirection == brantel::TTransferDirection::Upload;
  if (upload) dialog->PlayUploadClip();
  dialog->SetCaption(win32::AnsiToString((upload ? texts.DlgUpload : texts.DlgDwnload) + " ..."));
  dialog->ShowFileLine(3, 2, 2, upload ? "report.zip" : "components-2.4.zip",
                       upload ? texts.DlgToServerLabel : texts.DlgFromServerLabel, "downloads.example.org");
  // start is taken before any advance; the advances below add up to the 4 seconds the progress is
  // measured against.
  const win32::DWORD start = win32::GetTickCount();
  // A few frames of the clip on the way.
  for (int frame = 0; frame < 6; ++frame) {
    // One frame at 15 frames a second: 1000 / 15 is 66 ms in integer division. Processing messages
    // between steps lets the clip move on.
    AClock.Advance(1000 / 15);
    rtl::Application().ProcessMessages();
  }
  // Tops the time up to exactly 4000 ms: six frames took 6 * 66 = 396 ms, so 3604 ms are added.
  AClock.Advance(4000 - 6 * (1000 / 15));
  dialog->UpdateProgress(ADirection, ADone, ATotal, start);
  return Paint(*dialog);
}

std::unique_ptr<fmx::TBitmap> FinishedState(rtl::TManualClock& AClock, bool ACancelled) {
  brantel::TRESTClientDialogOptions options;
  options.ShowDialog = options.ShowOpenFile = options.ShowOpenFolder = true;
  const std::unique_ptr<brantel::TProgressDialog> dialog(
      fmx::TCommonCustomForm::CreateNew<brantel::TProgressDialog>(nullptr));
  // Built with default texts, since only the file line and the counts differ between the two
  // finished states.
  dialog->Build(options, {});
  dialog->ShowFileLine(1, 1, 1, "components-2.4.zip", "from", "downloads.example.org");
  const win32::DWORD start = win32::GetTickCount();
  // A cancel stops after 2 s at a quarter of the file, 1200000 of 4800000 bytes; the finished
  // transfer takes 8 s for all of it. Progress is set before Finish receives the cancel flag.
  AClock.Advance(ACancelled ? 2000 : 8000);
  dialog->UpdateProgress(brantel::TTransferDirection::Download, ACancelled ? 1200000 : 4800000, 4800000, start);
  dialog->Finish(ACancelled);
  return Paint(*dialog);
}

std::unique_ptr<fmx::TBitmap> LoginState() {
  const std::unique_ptr<brantel::TZplLoginForm> form(
      fmx::TCommonCustomForm::CreateNew<brantel::TZplLoginForm>(nullptr));
  form->SetCaption(u"Connect to downloads.example.org");
  form->Edit1()->SetText(u"anna");
  form->Edit2()->SetText(u"s3cret");
  auto picture = std::make_unique<fmx::TBitmap>(form->Width(), form->Height());
  form->PaintTo(*picture->Canvas(), rtl::TRectF(0, 0, rtl::Single(form->Width()), rtl::Single(form->Height())));
  return picture;
}

}  // namespace

std::vector<TTransferDialogPicture> DrawTransferDialogDemo() {
  // The demo's own clock: the same rates and times on every run.
  rtl::TManualClock clock(1000);
  // Each helper runs on this clock. It is cleared before returning because the clock is a local
  // that goes out of scope.
  rtl::Application().SetClock(&clock);
  std::vector<TTransferDialogPicture> pictures;
  brantel::TRESTClientDialogOptions detailed;
  detailed.ShowTime = detailed.ShowElapsedTime = detailed.ShowCompletion = true;
  // The one clock keeps running from state to state, but each state takes its own start, so only
  // its own advances count.
  pictures.push_back(
      {"download", ProgressState(clock, detailed, brantel::TTransferDirection::Download, 2250000, 4800000)});
  // Default options, without the time, elapsed-time and completion fields set in detailed; a total
  // of 0 bytes is the unknown size.
  pictures.push_back({"unknown-size", ProgressState(clock, {}, brantel::TTransferDirection::Download, 730000, 0)});
  // 98304 of 131072 bytes is three quarters of the upload.
  pictures.push_back({"upload", ProgressState(clock, detailed, brantel::TTransferDirection::Upload, 98304, 131072)});
  pictures.push_back({"finished", FinishedState(clock, false)});
  pictures.push_back({"cancelled", FinishedState(clock, true)});
  pictures.push_back({"login", LoginState()});
  rtl::Application().SetClock(nullptr);
  return pictures;
}

}  // namespace vkozrl::gallery
