/*
 * Builds the Windows progress dialog and the modal login dialog on win32::TDialogWindow,
 * converting every text with Ui and growing labels and buttons to their measured captions. Build
 * must run first: it creates the window, measures the button captions, places the controls and
 * wires the close query and command handlers. After each block, UpdateProgress rewrites the bar,
 * the caption and the four lines, and Finish switches the dialog into its closable end state. The
 * window accessors return empty values before Build, while the update methods use FWindow without
 * a check.
 */
#include "windows/installer-support/windows/TransferDialogs.Windows.h"

#include <initializer_list>

#include "platform/win32/System.h"

namespace brantel {
namespace {

using win32::TDialogBounds;
using win32::TDialogControlKind;
using win32::TDialogWindow;

// Texts arrive as ANSI std::string while the window takes rtl::String, so every caption passes
// through here.
rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

TDialogBounds Bounds(const TDialogPlace& APlace) { return {APlace.Left, APlace.Top, APlace.Width, APlace.Height}; }

// APlace of a control of AKind grown so that AText shows whole in the dialog's font.
TDialogBounds GrownTo(const TDialogWindow& AWindow, TDialogControlKind AKind, const TDialogPlace& APlace,
                      const rtl::String& AText) {
  // Only buttons and labels are measured; pictures, edits and the progress bar keep their place
  // unchanged.
  const bool button = AKind == TDialogControlKind::Button || AKind == TDialogControlKind::DefaultButton;
  if (!button && AKind != TDialogControlKind::Label) return Bounds(APlace);
  const TDialogBounds text = AWindow.MeasureText(AText);
  return Bounds(button ? ButtonGrownToText(APlace, text.Width, text.Height)
                       : GrownToText(APlace, text.Width, text.Height));
}

}  // namespace

// ---- TProgressDialog

TProgressDialog::TProgressDialog() = default;

TProgressDialog::~TProgressDialog() = default;

// Resets the finished flag and the bar position so one object can be built again for a new run;
// assigning FWindow destroys any earlier window.
void TProgressDialog::Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts) {
  FOptions = AOptions;
  FTexts = ATexts;
  FFinished = false;
  FBar = 0;
  const int captionHeight = win32::GetSystemMetrics(win32::SM_CYCAPTION);
  // Captions can only be measured once the window exists in its font, so its height comes from a
  // layout computed with the fixed kButtonWidth, before the real button width is known.
  FWindow = std::make_unique<TDialogWindow>(
      win32::TDialogDesign{Ui(ATexts.DlgCaption + " ..."), kProgressWidth,
                           ProgressDialogPlaces(AOptions, captionHeight, kButtonWidth).Height, AOptions.DlgShowCloseBtn,
                           AOptions.ShowDialogOnTop});
  const auto width = [this](const std::string& ACaption) { return double(FWindow->MeasureText(Ui(ACaption)).Width); };
  // ProgressButtonWidth turns the four measured widths into the shared button width. Close is
  // among them because Finish relabels Cancel with it.
  FPlaces = ProgressDialogPlaces(AOptions, captionHeight,
                                 ProgressButtonWidth({width(ATexts.DlgCancel), width(ATexts.DlgClose),
                                                      width(ATexts.DlgOpenFile), width(ATexts.DlgOpenFolder)}));

  const win32::TAnimationClip* clip = TransferClip(kDownloadClip);
  // The picture takes the clip's own pixel size; only its top-left corner comes from FPlaces.
  FWindow->AddControl(kAnimationId, TDialogControlKind::Picture,
                      {FPlaces.Animation.Left, FPlaces.Animation.Top, int(clip->Width), int(clip->Height)});
  // A dialog nobody sees plays no clip, so it runs no timer.
  if (AOptions.ShowDialog) FWindow->PlayClip(kAnimationId, clip);
  FWindow->AddControl(kProgressBarId, TDialogControlKind::ProgressBar, Bounds(FPlaces.Bar));
  // The file line keeps its width (a long one is cut at its end) and grows to the font's height.
  const rtl::String fileLabel = Ui(ATexts.DlgFileLabel);
  FWindow->AddControl(kFileLabelId, TDialogControlKind::Label,
                      Bounds(GrownToText(FPlaces.FileLabel, 0, FWindow->MeasureText(fileLabel).Height)), fileLabel);
  FWindow->SetVisible(kFileLabelId, AOptions.ShowFileName);
  // Each line label starts empty with a zero rectangle, and SetLine below gives it text and size.
  // Progress and Rate are always visible, while Time and Elapsed follow the options.
  for (const auto& [id, visible] :
       {std::pair{kProgressLabelId, true}, std::pair{kRateLabelId, true}, std::pair{kTimeLabelId, AOptions.ShowTime},
        std::pair{kElapsedLabelId, AOptions.ShowElapsedTime}}) {
    FWindow->AddControl(id, TDialogControlKind::Label, {});
    FWindow->SetVisible(id, visible);
  }
  SetLine(kProgressLabelId, FPlaces.ProgressLabel, ATexts.DlgProgressLabel);
  SetLine(kRateLabelId, FPlaces.RateLabel, ATexts.DlgRateLabel);
  SetLine(kTimeLabelId, FPlaces.TimeLabel, ATexts.DlgTimeLabel);
  SetLine(kElapsedLabelId, FPlaces.ElapsedLabel, ATexts.DlgElapsedTimeLabel);

  // The buttons' shared width fits each caption they may show.
  const auto button = [&](int AId, const TDialogPlace& APlace, const std::string& ACaption, bool AVisible,
                          bool AEnabled) {
    FWindow->AddControl(AId, TDialogControlKind::Button, Bounds(APlace), Ui(ACaption));
    FWindow->SetVisible(AId, AVisible);
    FWindow->SetEnabled(AId, AEnabled);
  };
  // The Open buttons start disabled, and only Finish enables them.
  button(kOpenFileId, FPlaces.OpenFile, ATexts.DlgOpenFile, AOptions.ShowOpenFile, false);
  button(kOpenFolderId, FPlaces.OpenFolder, ATexts.DlgOpenFolder, AOptions.ShowOpenFolder, false);
  button(win32::IDCANCEL, FPlaces.Cancel, ATexts.DlgCancel, AOptions.DlgShowCancel, true);

  // The title-bar close is refused during a run unless the close button was requested; after
  // Finish it is always allowed.
  FWindow->SetOnCloseQuery([this] { return FOptions.DlgShowCloseBtn || FFinished; });
  FWindow->SetOnCommand([this](int AId) {
    // Any other identifier, or an action left empty by SetActions, does nothing; actions are read
    // at click time, so SetActions may come after Build.
    const std::function<void()>* action = AId == win32::IDCANCEL ? &FActions.Cancel
                                          : AId == kOpenFileId   ? &FActions.OpenFile
                                          : AId == kOpenFolderId ? &FActions.OpenFolder
                                                                 : nullptr;
    if (action && *action) (*action)();
  });
}

void TProgressDialog::SetActions(const TProgressDialogActions& AActions) { FActions = AActions; }

void TProgressDialog::SetLine(int AId, const TDialogPlace& APlace, const std::string& AText) {
  const rtl::String text = Ui(AText);
  FWindow->SetText(AId, text);
  // Bounds are recomputed from the base place on each call, not from the last size, so repeated
  // updates do not accumulate growth.
  FWindow->SetBounds(AId, GrownTo(*FWindow, TDialogControlKind::Label, APlace, text));
}

void TProgressDialog::ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                                   const std::string& AServerLabel, const std::string& AHost) {
  FWindow->SetText(kFileLabelId, Ui(ProgressFileLine(FOptions, FTexts, AItemCount, ARunningNumber, AActiveCount, AName,
                                                     AServerLabel, AHost)));
}

void TProgressDialog::PlayUploadClip() {
  if (FOptions.ShowDialog) FWindow->PlayClip(kAnimationId, TransferClip(kUploadClip));
}

TTransferProgressTexts TProgressDialog::UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone,
                                                       std::uint64_t ATotal, win32::DWORD AStart) {
  // Elapsed milliseconds are the tick count now minus AStart, and the previous bar position FBar
  // is passed back in.
  const TProgressDisplay display =
      ProgressDisplay(FOptions, FTexts, ADirection, ADone, ATotal, win32::GetTickCount() - AStart, FBar);
  FBar = display.Bar;
  FWindow->SetProgress(kProgressBarId, FBar);
  // An empty caption from ProgressDisplay leaves the window caption as it was.
  if (!display.Caption.empty()) FWindow->SetCaption(Ui(display.Caption));
  SetLine(kProgressLabelId, FPlaces.ProgressLabel, display.ProgressLine);
  SetLine(kRateLabelId, FPlaces.RateLabel, display.RateLine);
  SetLine(kTimeLabelId, FPlaces.TimeLabel, display.TimeLine);
  SetLine(kElapsedLabelId, FPlaces.ElapsedLabel, display.ElapsedLine);
  return display.Texts;
}

// FFinished lets the close query succeed from now on. Cancel keeps its identifier after it is
// relabeled Close, so a click still runs FActions.Cancel.
void TProgressDialog::Finish(bool ACancelled) {
  FFinished = true;
  FWindow->SetText(win32::IDCANCEL, Ui(FTexts.DlgClose));
  FWindow->StopClip(kAnimationId);
  FWindow->SetEnabled(kOpenFolderId, !ACancelled);
  FWindow->SetEnabled(kOpenFileId, !ACancelled);
}

// Before Build, Handle gives null, Caption an empty string and Visible false, and the setters do
// nothing.
win32::HWND TProgressDialog::Handle() const { return FWindow ? FWindow->Handle() : nullptr; }

rtl::String TProgressDialog::Caption() const { return FWindow ? FWindow->Caption() : rtl::String(); }

void TProgressDialog::SetCaption(const rtl::String& AValue) {
  if (FWindow) FWindow->SetCaption(AValue);
}

bool TProgressDialog::Visible() const { return FWindow && FWindow->Visible(); }

void TProgressDialog::Show() {
  if (FWindow) FWindow->Show();
}

void TProgressDialog::Close() {
  if (FWindow) FWindow->Close();
}

void TProgressDialog::SetTopmost(bool AValue) {
  if (FWindow) FWindow->SetTopmost(AValue);
}

std::unique_ptr<TProgressDialog> NewProgressDialog() { return std::make_unique<TProgressDialog>(); }

// ---- The login dialog

bool ShowLoginDialog(const std::string& ACaption, std::string& AUser, std::string& APassword) {
  using D = TLoginDialogDesign;
  // A window local to this call; by the design's field order it shows the close button and is not
  // topmost.
  TDialogWindow dialog({Ui(ACaption), D::kWidth, D::kHeight, true, false});
  // Every control is placed from its design and passed through GrownTo, so only the labels and the
  // two buttons can end up larger than designed.
  const auto add = [&dialog](int AId, TDialogControlKind AKind, const TLoginControlDesign& ADesign) {
    const rtl::String caption = Ui(ADesign.Caption);
    dialog.AddControl(AId, AKind, GrownTo(dialog, AKind, ADesign.Place, caption), caption);
  };
  add(kBannerId, TDialogControlKind::Picture, D::Image1);
  dialog.SetPicture(kBannerId, LoginBanner());
  add(kUserLabelId, TDialogControlKind::Label, D::Label1);
  add(kUserEditId, TDialogControlKind::Edit, D::Edit1);
  add(kPasswordLabelId, TDialogControlKind::Label, D::Label2);
  add(kPasswordEditId, TDialogControlKind::PasswordEdit, D::Edit2);
  add(win32::IDOK, TDialogControlKind::DefaultButton, D::Button1);
  add(win32::IDCANCEL, TDialogControlKind::Button, D::Button2);
  dialog.SetFocus(kUserEditId);
  // OK and Cancel end the modal loop with their own identifier, which ShowModal then returns;
  // other commands are ignored.
  dialog.SetOnCommand([&dialog](int AId) {
    if (AId == win32::IDOK || AId == win32::IDCANCEL) dialog.EndModal(AId);
  });
  // Any result other than IDOK returns false before the fields are read, so AUser and APassword
  // keep their earlier values.
  if (dialog.ShowModal() != win32::IDOK) return false;
  // Empty fields give empty strings and still count as success.
  AUser = win32::StringToAnsi(dialog.Text(kUserEditId));
  APassword = win32::StringToAnsi(dialog.Text(kPasswordEditId));
  return true;
}

}  // namespace brantel
