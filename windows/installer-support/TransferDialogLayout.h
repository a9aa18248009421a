#pragma once
// Where the controls of the transfer dialogs go, in pixels of their client areas, for every
// build of the dialogs: the headless forms of TransferDialogs.h and windows of the system
// alike, so that no build places them its own way. The places are the dialogs' own, made for
// a font that may be narrower than the one a dialog paints with; a control that shows a
// caption keeps its place and grows to its text (GrownToText), measured in that font, so no
// caption is ever cut.
namespace brantel {

// What the progress dialog shows (the component's published dialog switches); they decide its
// layout.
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

}  // namespace brantel

namespace brantel::dialoglayout {

struct TPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// APlace grown to a caption of AWidth x AHeight pixels: the same left and top, a width and
// height of at least the caption's (rounded up), never smaller than given.
TPlace GrownToText(const TPlace& APlace, double AWidth, double AHeight);

// ---- The login dialog: the window's outer size and the controls' places.

inline constexpr int kLoginWidth = 328;
inline constexpr int kLoginHeight = 223;
inline constexpr TPlace kLoginBanner{0, 0, 320, 60};
inline constexpr TPlace kLoginUserLabel{16, 80, 57, 13};
inline constexpr TPlace kLoginUserEdit{104, 80, 193, 21};
inline constexpr TPlace kLoginPasswordLabel{16, 112, 49, 13};
inline constexpr TPlace kLoginPasswordEdit{104, 112, 193, 21};
inline constexpr TPlace kLoginOkButton{144, 152, 75, 25};
inline constexpr TPlace kLoginCancelButton{224, 152, 75, 25};

// ---- The progress dialog, laid out for its switches.

inline constexpr int kProgressWidth = 300;
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 25;

struct TProgressPlaces {
  int Height = 0;    // the window's outer height; its width is kProgressWidth
  TPlace Animation;  // its size is the clip's
  TPlace Bar;
  TPlace FileLabel;  // keeps its width: a long file line is cut at its end
  // Of no width: each grows to its text.
  TPlace ProgressLabel;
  TPlace RateLabel;
  TPlace TimeLabel;
  TPlace ElapsedLabel;
  TPlace Cancel;
  TPlace OpenFolder;
  TPlace OpenFile;
};

// The places for AOptions in a window whose caption bar is ACaptionHeight pixels high.
TProgressPlaces ProgressDialogPlaces(const TRESTClientDialogOptions& AOptions, int ACaptionHeight);

}  // namespace brantel::dialoglayout
