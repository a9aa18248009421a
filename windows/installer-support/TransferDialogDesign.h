#pragma once
// What the transfer component's two dialogs show, whichever windows show them: the dialog
// switches and texts, where the controls stand (the progress dialog's for a run's switches)
// and the one rule that shows every caption whole, the texts of the file line and of a
// progress update, and the pictures of both. The Linux build shows them as headless forms
// (TransferDialogs.h), the Windows build as the system's windows (windows/TransferDialogs.Windows.h).
#include <cstdint>
#include <functional>
#include <initializer_list>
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

// ---- Places, and every caption whole

// A control's place in its dialog's client area, in pixels. The places below are the
// dialogs' own, made for a font that may be narrower than the one a build paints with: a
// control that shows a caption keeps its place and grows to its text as measured in that
// font (GrownToText), so no caption is ever cut.
struct TDialogPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// APlace grown to a caption of AWidth x AHeight pixels: the same left and top, a width and
// height of at least the caption's (rounded up), never smaller than given.
TDialogPlace GrownToText(const TDialogPlace& APlace, double AWidth, double AHeight);

// A push button's size, and the room beside its caption that its frame and focus rectangle
// take (four pixels a side).
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 25;
inline constexpr int kButtonMargin = 8;

// APlace of a button grown to a caption of AWidth x AHeight pixels and its margin.
TDialogPlace ButtonGrownToText(const TDialogPlace& APlace, double AWidth, double AHeight);

// ---- The progress dialog

inline constexpr int kProgressWidth = 300;

// The places of the progress dialog's controls for one run.
struct TProgressPlaces {
  int Height = 0;          // the window's outer height; its width is kProgressWidth
  TDialogPlace Animation;  // its size is the clip's
  TDialogPlace Bar;
  TDialogPlace FileLabel;  // keeps its width: a long file line is cut at its end
  // Of no width: each grows to its text.
  TDialogPlace ProgressLabel;
  TDialogPlace RateLabel;
  TDialogPlace TimeLabel;
  TDialogPlace ElapsedLabel;
  // As wide as Cancel, whose width places them all.
  TDialogPlace Cancel;
  TDialogPlace OpenFolder;
  TDialogPlace OpenFile;
};

// The width the progress dialog's buttons share: kButtonWidth, or wider where a caption
// they may show (Cancel, Close, Open file, Open folder; each ACaptionWidths pixels wide)
// needs it with its margin.
int ProgressButtonWidth(std::initializer_list<double> ACaptionWidths);

// The places for AOptions in a window whose caption bar is ACaptionHeight pixels high, with
// buttons AButtonWidth wide: Cancel at 300 - its width - 10, Open folder a further button
// width + 10 to its left, Open file the same again when Open folder is shown.
TProgressPlaces ProgressDialogPlaces(const TRESTClientDialogOptions& AOptions, int ACaptionHeight, int AButtonWidth);

// What the progress dialog's buttons do: Cancel (also when it reads Close), Open file and
// Open folder.
struct TProgressDialogActions {
  std::function<void()> Cancel;
  std::function<void()> OpenFile;
  std::function<void()> OpenFolder;
};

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

// A control of the login dialog: its place and its caption.
struct TLoginControlDesign {
  TDialogPlace Place;
  const char* Caption;
};

// The login dialog's outer size and controls; the edits start empty, the password shows "*".
struct TLoginDialogDesign {
  static constexpr int kWidth = 328;
  static constexpr int kHeight = 223;
  static constexpr TLoginControlDesign Image1{{0, 0, 320, 60}, ""};
  static constexpr TLoginControlDesign Label1{{16, 80, 57, 13}, "&User name: "};
  static constexpr TLoginControlDesign Edit1{{104, 80, 193, 21}, ""};
  static constexpr TLoginControlDesign Label2{{16, 112, 49, 13}, "&Password:"};
  static constexpr TLoginControlDesign Edit2{{104, 112, 193, 21}, ""};
  static constexpr TLoginControlDesign Button1{{144, 152, kButtonWidth, kButtonHeight}, "OK"};
  static constexpr TLoginControlDesign Button2{{224, 152, kButtonWidth, kButtonHeight}, "Cancel"};
};

// The login dialog's banner, 320 x 60.
win32::TPicture LoginBanner();

}  // namespace brantel
