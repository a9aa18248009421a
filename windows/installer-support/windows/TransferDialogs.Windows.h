#pragma once
// The two windows of the HTTP transfer component (RESTClient.h) in the Windows build, on the
// system's windows (platform/win32/DialogWindow.h): the progress dialog it builds for every
// run and updates after every block (shown only when the run asks; a hidden one plays no
// clip), and the login dialog that asks for a user name and password. They show what
// TransferDialogDesign.h says, every caption whole in the dialog font (labels and buttons
// grow to their text); the Linux build shows the same as headless forms
// (../TransferDialogs.h). Their controls carry the identifiers below (GetDlgItem).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32/DialogWindow.h"
#include "platform/win32/Win32Types.h"
#include "windows/installer-support/TransferDialogDesign.h"

namespace brantel {

// The controls of the two dialogs. The progress dialog's Cancel button is win32::IDCANCEL;
// the login dialog's OK and Cancel are win32::IDOK and win32::IDCANCEL.
enum TTransferControlId : int {
  kAnimationId = 100,
  kProgressBarId,
  kFileLabelId,
  kProgressLabelId,
  kRateLabelId,
  kTimeLabelId,
  kElapsedLabelId,
  kOpenFolderId,
  kOpenFileId,
  kBannerId = 200,
  kUserLabelId,
  kUserEditId,
  kPasswordLabelId,
  kPasswordEditId,
};

// The progress dialog: a window of 300 pixels wide, made by Build.
class TProgressDialog {
 public:
  TProgressDialog();
  ~TProgressDialog();

  // Makes the window for one run, hidden, its controls placed by ProgressDialogPlaces, the
  // download clip playing when AOptions.ShowDialog says it will be shown; the options and
  // texts are kept for later updates.
  void Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts);
  // What the buttons do.
  void SetActions(const TProgressDialogActions& AActions);

  // The file line of one item (ProgressFileLine).
  void ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                    const std::string& AServerLabel, const std::string& AHost);
  // The upload clip instead of the download one, playing in a dialog that is shown.
  void PlayUploadClip();
  // After a block, what ProgressDisplay gives for ADone of ATotal bytes since the tick count
  // AStart; returns its rate, time-left and elapsed texts.
  TTransferProgressTexts UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone, std::uint64_t ATotal,
                                        win32::DWORD AStart);
  // The finished state: Cancel reads Close, the user may close the window, the clip stops,
  // the Open buttons work unless the run was cancelled.
  void Finish(bool ACancelled);
  bool Finished() const { return FFinished; }

  // The window; nil before Build.
  win32::HWND Handle() const;
  rtl::String Caption() const;
  void SetCaption(const rtl::String& AValue);
  bool Visible() const;
  // Shown without making it modal.
  void Show();
  void Close();
  void SetTopmost(bool AValue);

 private:
  // A line of text at APlace, grown to its text.
  void SetLine(int AId, const TDialogPlace& APlace, const std::string& AText);

  std::unique_ptr<win32::TDialogWindow> FWindow;
  TRESTClientDialogOptions FOptions;
  TRESTClientDialogTexts FTexts;
  TProgressPlaces FPlaces;
  TProgressDialogActions FActions;
  bool FFinished = false;
  int FBar = 0;
};

// A progress dialog, not yet built.
std::unique_ptr<TProgressDialog> NewProgressDialog();

// Asks for a user name and password in a modal login dialog captioned ACaption. On OK the
// two texts are stored in AUser and APassword and the result is true; otherwise they stay
// and the result is false.
bool ShowLoginDialog(const std::string& ACaption, std::string& AUser, std::string& APassword);

}  // namespace brantel
