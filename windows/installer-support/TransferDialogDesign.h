#pragma once
// What the transfer component's two dialogs show, whichever windows show them: the dialog
// switches and texts, where the progress dialog's controls stand for a run's switches, the
// texts of its file line and of a progress update, the login dialog's design and the
// pictures of both. The Linux build shows them as headless forms (TransferDialogs.h), the
// Windows build as the system's windows (windows/TransferDialogs.h).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/Pictures.h"

namespace brantel {

// What the progress dialog shows (the component's published dialog switches).
struct TRESTClientDialogOptions {
  bool ShowDialog = false;
  bool ShowDialogOnTop = true;
  bool AlwaysOnTop = false;
  bool ShowFileName = true;
  bool ShowServer = true;
  bool ShowTime = false;
  bool ShowElapsedTime = false;
  bool ShowCompletion = false;
  bool ShowOpenFile = false;
  bool ShowOpenFolder = false;
  bool DlgShowCancel = true;
  bool DlgShowCloseBtn = false;
};

// The texts of the progress dialog (the component's published dialog texts).
struct TRESTClientDialogTexts {
  std::string DlgCaption = "Downloading";
  std::string DlgDwnload = "Downloading";
  std::string DlgUpload = "Uploading";
  std::string DlgCopying = "Copying";  // kept for stored forms; nothing shows it
  std::string DlgFileLabel = "File :";
  std::string DlgProgressLabel = "Progress :";
  std::string DlgRateLabel = "Transfer rate :";
  std::string DlgTimeLabel = "Estimated time left :";
  std::string DlgElapsedTimeLabel = "Elapsed time :";
  std::string DlgFileOfLabel = "of";
  std::string DlgFromServerLabel = "from";
  std::string DlgToServerLabel = "to";
  std::string DlgCompleted = "completed";
  std::string DlgCancel = "Cancel";
  std::string DlgClose = "Close";
  std::string DlgOpenFile = "Open file";
  std::string DlgOpenFolder = "Open folder";
};

enum class TTransferDirection { Download, Upload };

// The last texts a progress update showed.
struct TTransferProgressTexts {
  std::string Rate;
  std::string TimeLeft;
  std::string Elapsed;
};

// The animation clips of the library's module: 257 for downloads (15 frames per second),
// 258 for uploads (10), each 272 x 60 (TransferPictures.cpp). Nil for any other number.
inline constexpr int kDownloadClip = 257;
inline constexpr int kUploadClip = 258;
const win32::TAnimationClip* TransferClip(int resourceId);

// ---- The progress dialog

// The places of the progress dialog's controls for one run, in pixels: the form's outer
// size, the rest in its client area. Every label stands at left 10 (the file label 280
// wide); the bar is 280 x 12 at (10, 60), the animation at (10, 0). The buttons are as wide
// as Cancel.
struct TProgressDialogLayout {
  static constexpr int kWidth = 300;
  static constexpr int kLabelLeft = 10;
  static constexpr int kAnimationTop = 0;
  static constexpr int kBarTop = 60;
  static constexpr int kBarWidth = kWidth - 20;
  static constexpr int kBarHeight = 12;
  static constexpr int kFileTop = 80;
  static constexpr int kFileWidth = kWidth - 20;
  int Height = 0;
  int ProgressTop = 0;
  int RateTop = 0;
  int TimeTop = 0;
  int ElapsedTop = 0;
  int ButtonsTop = 0;
  int CancelLeft = 0;
  int OpenFolderLeft = 0;
  int OpenFileLeft = 0;
};

// What the progress dialog's buttons do: Cancel (also when it reads Close), Open file and
// Open folder.
struct TProgressDialogActions {
  std::function<void()> Cancel;
  std::function<void()> OpenFile;
  std::function<void()> OpenFolder;
};

// Lays the dialog out for AOptions, with the system's caption height and the width of the
// Cancel button.
TProgressDialogLayout LayOutProgressDialog(const TRESTClientDialogOptions& AOptions, int ACaptionHeight,
                                           int ACancelWidth);

// The file line of one item: "File : 2 of 3 : name from host". The counter is left out
// when the component has fewer than two items (active or not), the server part without
// ShowServer.
std::string ProgressFileLine(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts,
                             int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                             const std::string& AServerLabel, const std::string& AHost);

// What a progress update shows after ADone of ATotal bytes (0: not known) in AElapsed
// milliseconds: the bar (ACurrentBar when the total is not known), the progress, rate, time
// and elapsed lines, the caption (empty: left as it is, without ShowCompletion) and the
// rate, time-left and elapsed texts.
struct TProgressDisplay {
  int Bar = 0;
  std::string ProgressLine;
  std::string RateLine;
  std::string TimeLine;
  std::string ElapsedLine;
  std::string Caption;
  TTransferProgressTexts Texts;
};
TProgressDisplay ProgressDisplay(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts,
                                 TTransferDirection ADirection, std::uint64_t ADone, std::uint64_t ATotal,
                                 std::uint32_t AElapsed, int ACurrentBar);

// ---- The login dialog

// A control of the login dialog: its place and size in the client area, and its caption.
struct TLoginControlDesign {
  int Left, Top, Width, Height;
  const char* Caption;
};

// The login dialog's outer size and controls; the edits start empty, the password shows "*".
struct TLoginDialogDesign {
  static constexpr int kWidth = 328;
  static constexpr int kHeight = 223;
  static constexpr TLoginControlDesign Image1{0, 0, 320, 60, ""};
  static constexpr TLoginControlDesign Label1{16, 80, 57, 13, "&User name: "};
  static constexpr TLoginControlDesign Edit1{104, 80, 193, 21, ""};
  static constexpr TLoginControlDesign Label2{16, 112, 49, 13, "&Password:"};
  static constexpr TLoginControlDesign Edit2{104, 112, 193, 21, ""};
  static constexpr TLoginControlDesign Button1{144, 152, 75, 25, "OK"};
  static constexpr TLoginControlDesign Button2{224, 152, 75, 25, "Cancel"};
};

// The login dialog's banner, 320 x 60.
win32::TPicture LoginBanner();

}  // namespace brantel
