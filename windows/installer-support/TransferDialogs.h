#pragma once
// The two windows of the HTTP transfer component (RESTClient.h) in the Linux build: the
// progress dialog it builds for every run and updates after every block (shown only when the
// run asks; a hidden one plays no clip), and the login dialog that asks for a user name and
// password. Every text they show comes from the component's dialog texts, so an application
// can translate them. Both are headless forms of the Win32 stand-in: shown, driven and
// painted without a screen. What they show is TransferDialogDesign.h; the Windows build
// shows it in the system's windows (windows/TransferDialogs.Windows.h).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32/DialogControls.h"
#include "platform/win32/DialogForm.h"
#include "platform/win32/Win32Types.h"
#include "windows/installer-support/TransferDialogDesign.h"

namespace brantel {

// The progress dialog. Sizes are in pixels; the controls sit in the client area, placed as
// TransferDialogDesign.h says, each label and button grown to its caption.
class TProgressDialog : public win32::TDialogForm {
  RTL_CLASS(TProgressDialog, TDialogForm)

 public:
  static constexpr int kWidth = kProgressWidth;

  // Lays the dialog out for one run with AOptions and ATexts (kept for later updates),
  // centred on the screen and hidden: an animation of the download clip (playing when
  // AOptions.ShowDialog says the dialog will be shown), a bar of 0..100,
  // the file, progress, rate, time and elapsed lines, and the Cancel, Open folder and Open
  // file buttons, shown and placed as the options say.
  void Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts);
  // What the buttons do.
  void SetActions(const TProgressDialogActions& AActions);

  // The file line of one item: "File : 2 of 3 : name from host". The counter is left out
  // when the component has fewer than two items (active or not), the server part without
  // ShowServer.
  void ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                    const std::string& AServerLabel, const std::string& AHost);
  // The upload clip instead of the download one, playing in a dialog that is shown.
  void PlayUploadClip();
  // After a block: ADone of ATotal bytes (0: not known) since AStart (a tick count). Sets
  // the bar, the progress, rate, time and elapsed lines and, with ShowCompletion, the
  // caption; returns the rate, time-left and elapsed texts it showed.
  TTransferProgressTexts UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone, std::uint64_t ATotal,
                                        win32::DWORD AStart);
  // The state a run ends in when an Open button is wanted: Cancel reads Close, the user may
  // close the window, the animation stops and, unless the run was cancelled, the Open
  // buttons are enabled.
  void Finish(bool ACancelled);
  bool Finished() const { return FFinished; }

  win32::TAnimate* Animation() const { return FAnimation; }
  win32::TProgressBar* ProgressBar() const { return FProgressBar; }
  win32::TLabel* FileLabel() const { return FFileLabel; }
  win32::TLabel* ProgressLabel() const { return FProgressLabel; }
  win32::TLabel* RateLabel() const { return FRateLabel; }
  win32::TLabel* TimeLabel() const { return FTimeLabel; }
  win32::TLabel* ElapsedLabel() const { return FElapsedLabel; }
  win32::TButton* CancelButton() const { return FCancelButton; }
  win32::TButton* OpenFolderButton() const { return FOpenFolderButton; }
  win32::TButton* OpenFileButton() const { return FOpenFileButton; }

 protected:
  TProgressDialog() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) override;

 private:
  template <class T>
  T* AddControl();

  TRESTClientDialogOptions FOptions;
  TProgressPlaces FPlaces;
  TRESTClientDialogTexts FTexts;
  bool FFinished = false;
  win32::TAnimate* FAnimation = nullptr;  // the controls are owned by the form
  win32::TProgressBar* FProgressBar = nullptr;
  win32::TLabel* FFileLabel = nullptr;
  win32::TLabel* FProgressLabel = nullptr;
  win32::TLabel* FRateLabel = nullptr;
  win32::TLabel* FTimeLabel = nullptr;
  win32::TLabel* FElapsedLabel = nullptr;
  win32::TButton* FCancelButton = nullptr;
  win32::TButton* FOpenFolderButton = nullptr;
  win32::TButton* FOpenFileButton = nullptr;
};

// The login dialog: a banner, a user name and a password (shown as "*"), OK and Cancel.
class TZplLoginForm : public win32::TDialogForm {
  RTL_CLASS(TZplLoginForm, TDialogForm)

 public:
  // The controls, owned by the form: the banner, the user name's label and edit, the
  // password's label and edit, OK and Cancel.
  win32::TImage* Image1() const { return FImage1; }
  win32::TLabel* Label1() const { return FLabel1; }
  win32::TEdit* Edit1() const { return FEdit1; }
  win32::TLabel* Label2() const { return FLabel2; }
  win32::TEdit* Edit2() const { return FEdit2; }
  win32::TButton* Button1() const { return FButton1; }
  win32::TButton* Button2() const { return FButton2; }

 protected:
  TZplLoginForm() = default;
  using inherited::Create;
  // 328 x 223, centred on the screen, with the system menu; the edits empty; the controls
  // placed as TransferDialogDesign.h says, the labels and buttons grown to their captions.
  void Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) override;

 private:
  win32::TImage* FImage1 = nullptr;
  win32::TLabel* FLabel1 = nullptr;
  win32::TEdit* FEdit1 = nullptr;
  win32::TLabel* FLabel2 = nullptr;
  win32::TEdit* FEdit2 = nullptr;
  win32::TButton* FButton1 = nullptr;
  win32::TButton* FButton2 = nullptr;
};

// A progress dialog, not yet built.
std::unique_ptr<TProgressDialog> NewProgressDialog();

// Asks for a user name and password in a modal login dialog captioned ACaption. On OK the
// two texts are stored in AUser and APassword and the result is true; otherwise they stay
// and the result is false.
bool ShowLoginDialog(const std::string& ACaption, std::string& AUser, std::string& APassword);

}  // namespace brantel
