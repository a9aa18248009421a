/*
 * Builds the progress dialog and the modal login dialog on win32::TDialogWindow from the
 * TProgressDialogLayout constants and LayOutProgressDialog, growing labels and buttons to their
 * measured text. Build must run before any update method: it measures the button captions and a
 * sample line, stores the layout and line height, and wires the close query and command handlers.
 * After each block, UpdateProgress refreshes the bar, the caption and the four lines, and Finish
 * puts the dialog into its closable end state. The window accessors return empty values before
 * Build.
 */
#include "windows/installer-support/windows/TransferDialogs.h"

#include <algorithm>
#include <initializer_list>

#include "platform/win32/System.h"

namespace brantel {
namespace {

using win32::TDialogBounds;
using win32::TDialogControlKind;
using win32::TDialogWindow;

rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

// Room beside a button's caption, and the classic size of buttons and lines.
constexpr int kButtonMargin = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// kLineHeight is a floor: Build raises the line height when the measured font is taller.
constexpr int kLineHeight = 13;

// ABounds grown so that AText shows whole in the dialog's font.
TDialogBounds GrownToText(const TDialogWindow& AWindow, TDialogControlKind AKind, TDialogBounds ABounds,
                          const rtl::String& AText) {
  const bool button = AKind == TDialogControlKind::Button || AKind == TDialogControlKind::DefaultButton;
  if (!button && AKind != TDialogControlKind::Label) return ABounds;
  const TDialogBounds text = AWindow.MeasureText(AText);
  // Sizes only grow, never shrink. A button 75 wide with a caption 70 wide becomes max(75, 70 +
  // 16) = 86, while a label given width 0 takes exactly its text width.
  ABounds.Width = std::max(ABounds.Width, text.Width + (button ? kButtonMargin : 0));
  ABounds.Height = std::max(ABounds.Height, text.Height);
  return ABounds;
}

}  // namespace

// ---- TProgressDialog

TProgressDialog::TProgressDialog() = default;

TProgressDialog::~TProgressDialog() = default;

void TProgressDialog::Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts) {
  using L = TProgressDialogLayout;
  // Resets the flag and the bar so the object can be built again; assigning FWindow destroys any
  // earlier window.
  FOptions = AOptions;
  FTexts = ATexts;
  FFinished = false;
  FBar = 0;
  const int captionHeight = win32::GetSystemMetrics(win32::SM_CYCAPTION);
  // The window must exist before text can be measured, so its height comes from a layout computed
  // with button width 0.
  FWindow = std::make_unique<TDialogWindow>(win32::TDialogDesign{
      Ui(ATexts.DlgCaption + " ..."), L::kWidth, LayOutProgressDialog(AOptions, captionHeight, 0).Height,
      AOptions.DlgShowCloseBtn, AOptions.ShowDialogOnTop});
  // The buttons share one width, which each caption they may show fits.
  int buttonWidth = kButtonWidth;
  // Close is measured because Finish relabels Cancel with it. For example, if the widest caption
  // is 80 pixels, the width becomes max(75, 80 + 16) = 96; narrower captions keep 75.
  for (const std::string* caption : {&ATexts.DlgCancel, &ATexts.DlgClose, &ATexts.DlgOpenFile, &ATexts.DlgOpenFolder})
    buttonWidth = std::max(buttonWidth, FWindow->MeasureText(Ui(*caption)).Width + kButtonMargin);
  FLayout = LayOutProgressDialog(AOptions, captionHeight, buttonWidth);
  // This height, at least kLineHeight, sets every line label's height; the sample has a capital
  // and a descending letter.
  FLineHeight = std::max(kLineHeight, FWindow->MeasureText(u"Xg").Height);

  const win32::TAnimationClip* clip = TransferClip(kDownloadClip);
  FWindow->AddControl(kAnimationId, TDialogControlKind::Picture,
                      {L::kLabelLeft, L::kAnimationTop, int(clip->Width), int(clip->Height)});
  // The clip plays whether or not the dialog will be shown.
  FWindow->PlayClip(kAnimationId, clip);
  FWindow->AddControl(kProgressBarId, TDialogControlKind::ProgressBar,
                      {L::kLabelLeft, L::kBarTop, L::kBarWidth, L::kBarHeight});
  // The file label keeps this fixed layout width, since ShowFileLine changes only its text.
  FWindow->AddControl(kFileLabelId, TDialogControlKind::Label, {L::kLabelLeft, L::kFileTop, L::kFileWidth, FLineHeight},
                      Ui(ATexts.DlgFileLabel));
  FWindow->SetVisible(kFileLabelId, AOptions.ShowFileName);
  // Line labels start empty with zero bounds and are sized by SetLine below; Time and Elapsed
  // follow the options.
  for (const auto& [id, visible] :
       {std::pair{kProgressLabelId, true}, std::pair{kRateLabelId, true}, std::pair{kTimeLabelId, AOptions.ShowTime},
        std::pair{kElapsedLabelId, AOptions.ShowElapsedTime}}) {
    FWindow->AddControl(id, TDialogControlKind::Label, {});
    FWindow->SetVisible(id, visible);
  }
  SetLine(kProgressLabelId, FLayout.ProgressTop, ATexts.DlgProgressLabel);
  SetLine(kRateLabelId, FLayout.RateTop, ATexts.DlgRateLabel);
  SetLine(kTimeLabelId, FLayout.TimeTop, ATexts.DlgTimeLabel);
  SetLine(kElapsedLabelId, FLayout.ElapsedTop, ATexts.DlgElapsedTimeLabel);

  // All three buttons share buttonWidth and kButtonHeight on the ButtonsTop row; only their left
  // edges differ.
  const auto button = [&](int AId, int ALeft, const std::string& ACaption, bool AVisible, bool AEnabled) {
    FWindow->AddControl(AId, TDialogControlKind::Button, {ALeft, FLayout.ButtonsTop, buttonWidth, kButtonHeight},
                        Ui(ACaption));
    FWindow->SetVisible(AId, AVisible);
    FWindow->SetEnabled(AId, AEnabled);
  };
  button(kOpenFileId, FLayout.OpenFileLeft, ATexts.DlgOpenFile, AOptions.ShowOpenFile, false);
  button(kOpenFolderId, FLayout.OpenFolderLeft, ATexts.DlgOpenFolder, AOptions.ShowOpenFolder, false);
  button(win32::IDCANCEL, FLayout.CancelLeft, ATexts.DlgCancel, AOptions.DlgShowCancel, true);

  // Closing is allowed at any time when the close button is shown, and otherwise only after
  // Finish.
  FWindow->SetOnCloseQuery([this] { return FOptions.DlgShowCloseBtn || FFinished; });
  FWindow->SetOnCommand([this](int AId) {
    // Unknown identifiers and actions left empty are ignored; actions are read at click time, so
    // SetActions may come after Build.
    const std::function<void()>* action = AId == win32::IDCANCEL ? &FActions.Cancel
                                          : AId == kOpenFileId   ? &FActions.OpenFile
                                          : AId == kOpenFolderId ? &FActions.OpenFolder
                                                                 : nullptr;
    if (action && *action) (*action)();
  });
}

void TProgressDialog::SetActions(const TProgressDialogActions& AActions) { FActions = AActions; }

void TProgressDialog::SetLine(int AId, int ATop, const std::string& AText) {
  const rtl::String text = Ui(AText);
  FWindow->SetText(AId, text);
  // Width 0 makes GrownToText size the label to exactly its current text and at least FLineHeight
  // high. This is recomputed on each call, so a shorter text gives a narrower label.
  FWindow->SetBounds(AId, GrownToText(*FWindow, TDialogControlKind::Label,
                                      {TProgressDialogLayout::kLabelLeft, ATop, 0, FLineHeight}, text));
}

void TProgressDialog::ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                                   const std::string& AServerLabel, const std::string& AHost) {
  FWindow->SetText(kFileLabelId, Ui(ProgressFileLine(FOptions, FTexts, AItemCount, ARunningNumber, AActiveCount, AName,
                                                     AServerLabel, AHost)));
}

// Needs Build first, as do the other methods here that use FWindow without a check.
void TProgressDialog::PlayUploadClip() { FWindow->PlayClip(kAnimationId, TransferClip(kUploadClip)); }

TTransferProgressTexts TProgressDialog::UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone,
                                                       std::uint64_t ATotal, win32::DWORD AStart) {
  // Elapsed time is the tick count now minus AStart, and the last bar position is passed back in;
  // the returned Bar is stored for the next call.
  const TProgressDisplay display =
      ProgressDisplay(FOptions, FTexts, ADirection, ADone, ATotal, win32::GetTickCount() - AStart, FBar);
  FBar = display.Bar;
  FWindow->SetProgress(kProgressBarId, FBar);
  // An empty caption keeps the current window caption.
  if (!display.Caption.empty()) FWindow->SetCaption(Ui(display.Caption));
  SetLine(kProgressLabelId, FLayout.ProgressTop, display.ProgressLine);
  SetLine(kRateLabelId, FLayout.RateTop, display.RateLine);
  SetLine(kTimeLabelId, FLayout.TimeTop, display.TimeLine);
  SetLine(kElapsedLabelId, FLayout.ElapsedTop, display.ElapsedLine);
  return display.Texts;
}

// FFinished now lets the close query succeed. Cancel keeps its identifier after it is relabeled
// Close, so a click still runs FActions.Cancel.
void TProgressDialog::Finish(bool ACancelled) {
  FFinished = true;
  FWindow->SetText(win32::IDCANCEL, Ui(FTexts.DlgClose));
  FWindow->StopClip(kAnimationId);
  FWindow->SetEnabled(kOpenFolderId, !ACancelled);
  FWindow->SetEnabled(kOpenFileId, !ACancelled);
}

// Before Build, Handle gives null, Caption an empty string and Visible false, and the setters
// below do nothing.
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
  // A modal window local to this call, with the close button shown and not topmost.
  TDialogWindow dialog({Ui(ACaption), D::kWidth, D::kHeight, true, false});
  const auto add = [&dialog](int AId, TDialogControlKind AKind, const TLoginControlDesign& ADesign) {
    const rtl::String caption = Ui(ADesign.Caption);
    // The design fields become the starting bounds, which only labels and buttons may grow to fit
    // their caption.
    dialog.AddControl(AId, AKind,
                      GrownToText(dialog, AKind, {ADesign.Left, ADesign.Top, ADesign.Width, ADesign.Height}, caption),
                      caption);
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
  // OK and Cancel end the modal loop with their own identifier, which ShowModal returns.
  dialog.SetOnCommand([&dialog](int AId) {
    if (AId == win32::IDOK || AId == win32::IDCANCEL) dialog.EndModal(AId);
  });
  // Any result but IDOK returns false without touching AUser or APassword.
  if (dialog.ShowModal() != win32::IDOK) return false;
  AUser = win32::StringToAnsi(dialog.Text(kUserEditId));
  APassword = win32::StringToAnsi(dialog.Text(kPasswordEditId));
  return true;
}

}  // namespace brantel
