#include "windows/installer-support/TransferDialogs.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/win32/System.h"
#include "rtl/Numbers.h"
#include "windows/installer-support/TransferDialogLayout.h"
#include "windows/installer-support/TransferFormats.h"
#include "windows/installer-support/TransferPictures.h"

namespace brantel {
namespace {

constexpr int kDownloadClip = 257;
constexpr int kUploadClip = 258;

using dialoglayout::TPlace;

rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

void Place(fmx::TControl* AControl, const TPlace& APlace) {
  AControl->SetBounds(APlace.Left, APlace.Top, APlace.Width, APlace.Height);
}

// A label at APlace showing ACaption whole.
void PlaceCaption(win32::TLabel* ALabel, const TPlace& APlace, const rtl::String& ACaption) {
  ALabel->SetCaption(ACaption);
  const rtl::TSizeF text = win32::DialogTextSize(ACaption);
  Place(ALabel, dialoglayout::GrownToText(APlace, text.cx, text.cy));
}

}  // namespace

// ---- TProgressDialog

void TProgressDialog::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  FAnimation = AddControl<win32::TAnimate>();
  FProgressBar = AddControl<win32::TProgressBar>();
  FProgressBar->SetRange(0, 100);
  FFileLabel = AddControl<win32::TLabel>();
  FProgressLabel = AddControl<win32::TLabel>();
  FRateLabel = AddControl<win32::TLabel>();
  FTimeLabel = AddControl<win32::TLabel>();
  FElapsedLabel = AddControl<win32::TLabel>();
  // Build places every label, each grown to its caption.
  for (win32::TLabel* label : {FFileLabel, FProgressLabel, FRateLabel, FTimeLabel, FElapsedLabel})
    label->SetAutoSize(false);
  FCancelButton = AddControl<win32::TButton>();
  FOpenFolderButton = AddControl<win32::TButton>();
  FOpenFileButton = AddControl<win32::TButton>();
}

template <class T>
T* TProgressDialog::AddControl() {
  T* control = rtl::New<T>(this);
  control->SetParent(Client());
  return control;
}

void TProgressDialog::Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts) {
  FOptions = AOptions;
  FTexts = ATexts;
  FFinished = false;
  FPlaces = dialoglayout::ProgressDialogPlaces(AOptions, win32::GetSystemMetrics(win32::SM_CYCAPTION));
  SetBounds(Left(), Top(), kWidth, FPlaces.Height);
  CenterOnScreen();
  SetStayOnTop(AOptions.ShowDialogOnTop);
  SetTopmost(false);
  SetSystemMenu(AOptions.DlgShowCloseBtn);
  SetCaption(Ui(ATexts.DlgCaption + " ..."));
  SetOnCloseQuery([this](rtl::TObject*, bool& ACanClose) { ACanClose = FOptions.DlgShowCloseBtn || FFinished; });

  // A clip that cannot be had leaves the animation empty; the clip sizes the control.
  FAnimation->SetPosition(rtl::TPointF(FPlaces.Animation.Left, FPlaces.Animation.Top));
  FAnimation->Open(TransferClip(kDownloadClip));
  FAnimation->SetActive(true);
  Place(FProgressBar, FPlaces.Bar);
  FProgressBar->SetValue(0);

  // The file line keeps its width: a long one is cut at its end.
  Place(FFileLabel, FPlaces.FileLabel);
  FFileLabel->SetCaption(Ui(ATexts.DlgFileLabel));
  FFileLabel->SetVisible(AOptions.ShowFileName);
  PlaceCaption(FProgressLabel, FPlaces.ProgressLabel, Ui(ATexts.DlgProgressLabel));
  PlaceCaption(FRateLabel, FPlaces.RateLabel, Ui(ATexts.DlgRateLabel));
  PlaceCaption(FTimeLabel, FPlaces.TimeLabel, Ui(ATexts.DlgTimeLabel));
  FTimeLabel->SetVisible(AOptions.ShowTime);
  PlaceCaption(FElapsedLabel, FPlaces.ElapsedLabel, Ui(ATexts.DlgElapsedTimeLabel));
  FElapsedLabel->SetVisible(AOptions.ShowElapsedTime);

  FCancelButton->SetCaption(Ui(ATexts.DlgCancel));
  Place(FCancelButton, FPlaces.Cancel);
  FCancelButton->SetVisible(AOptions.DlgShowCancel);
  FCancelButton->SetCancel(true);
  FOpenFolderButton->SetCaption(Ui(ATexts.DlgOpenFolder));
  Place(FOpenFolderButton, FPlaces.OpenFolder);
  FOpenFolderButton->SetVisible(AOptions.ShowOpenFolder);
  FOpenFolderButton->SetEnabled(false);
  FOpenFileButton->SetCaption(Ui(ATexts.DlgOpenFile));
  Place(FOpenFileButton, FPlaces.OpenFile);
  FOpenFileButton->SetVisible(AOptions.ShowOpenFile);
  FOpenFileButton->SetEnabled(false);
}

void TProgressDialog::ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                                   const std::string& AServerLabel, const std::string& AHost) {
  const std::string counter = AItemCount < 2 ? std::string()
                                             : std::to_string(ARunningNumber) + " " + FTexts.DlgFileOfLabel + " " +
                                                   std::to_string(AActiveCount) + " : ";
  std::string line = FTexts.DlgFileLabel + " " + counter + AName;
  if (FOptions.ShowServer) line += " " + AServerLabel + " " + AHost;
  FFileLabel->SetCaption(Ui(line));
}

void TProgressDialog::PlayUploadClip() {
  FAnimation->Open(TransferClip(kUploadClip));
  FAnimation->SetActive(true);
}

TTransferProgressTexts TProgressDialog::UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone,
                                                       std::uint64_t ATotal, win32::DWORD AStart) {
  std::string progress = FTexts.DlgProgressLabel + " " + FormatSize(ADone);
  if (ATotal != 0) {
    FProgressBar->SetValue(rtl::ClampToInteger(rtl::Round(double(ADone) / double(ATotal) * 100)));
    progress += " " + FTexts.DlgFileOfLabel + " " + FormatSize(ATotal);
  }
  PlaceCaption(FProgressLabel, FPlaces.ProgressLabel, Ui(progress));
  if (FOptions.ShowCompletion)
    SetCaption(Ui((ADirection == TTransferDirection::Download ? FTexts.DlgDwnload : FTexts.DlgUpload) + " : " +
                  std::to_string(FProgressBar->Value()) + "% " + FTexts.DlgCompleted));
  const win32::DWORD elapsed = win32::GetTickCount() - AStart;
  // The platform's rate is a 32-bit number: a faster one is shown at its largest.
  const double rate = double(ADone) / (double(elapsed) + 1) * 1000;
  TTransferProgressTexts texts;
  texts.Rate = FormatRate(rtl::Round(std::min(rate, double(std::numeric_limits<std::int32_t>::max()))));
  texts.TimeLeft = FormatTimeLeft(elapsed, ADone, ATotal);
  texts.Elapsed = FormatTimeLeft(elapsed, 0, ATotal);
  PlaceCaption(FRateLabel, FPlaces.RateLabel, Ui(FTexts.DlgRateLabel + " " + texts.Rate));
  PlaceCaption(FTimeLabel, FPlaces.TimeLabel, Ui(FTexts.DlgTimeLabel + " " + texts.TimeLeft));
  PlaceCaption(FElapsedLabel, FPlaces.ElapsedLabel, Ui(FTexts.DlgElapsedTimeLabel + " " + texts.Elapsed));
  return texts;
}

void TProgressDialog::Finish(bool ACancelled) {
  FFinished = true;
  FCancelButton->SetCaption(Ui(FTexts.DlgClose));
  FAnimation->SetActive(false);
  FOpenFolderButton->SetEnabled(!ACancelled);
  FOpenFileButton->SetEnabled(!ACancelled);
}

// ---- TZplLoginForm

void TZplLoginForm::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  SetBounds(0, 0, dialoglayout::kLoginWidth, dialoglayout::kLoginHeight);
  CenterOnScreen();
  const auto add = [this]<class T>(std::type_identity<T>, const TPlace& APlace) {
    T* control = rtl::New<T>(this);
    control->SetParent(Client());
    Place(control, APlace);
    return control;
  };
  FImage1 = add(std::type_identity<win32::TImage>(), dialoglayout::kLoginBanner);
  FImage1->SetAutoSize(true);
  FImage1->SetPicture(MakeLoginBanner());
  FLabel1 = add(std::type_identity<win32::TLabel>(), dialoglayout::kLoginUserLabel);
  FLabel1->SetAutoSize(false);
  PlaceCaption(FLabel1, dialoglayout::kLoginUserLabel, u"&User name: ");
  FEdit1 = add(std::type_identity<win32::TEdit>(), dialoglayout::kLoginUserEdit);
  FLabel1->SetFocusControl(FEdit1);
  FLabel2 = add(std::type_identity<win32::TLabel>(), dialoglayout::kLoginPasswordLabel);
  FLabel2->SetAutoSize(false);
  PlaceCaption(FLabel2, dialoglayout::kLoginPasswordLabel, u"&Password:");
  FEdit2 = add(std::type_identity<win32::TEdit>(), dialoglayout::kLoginPasswordEdit);
  FEdit2->SetPasswordChar(u'*');
  FLabel2->SetFocusControl(FEdit2);
  FButton1 = add(std::type_identity<win32::TButton>(), dialoglayout::kLoginOkButton);
  FButton1->SetCaption(u"OK");
  FButton1->SetDefault(true);
  FButton1->SetModalResult(fmx::mrOk);
  FButton2 = add(std::type_identity<win32::TButton>(), dialoglayout::kLoginCancelButton);
  FButton2->SetCaption(u"Cancel");
  FButton2->SetCancel(true);
  FButton2->SetModalResult(fmx::mrCancel);
  SetActiveControl(FEdit1);
}

bool ShowLoginDialog(const std::string& ACaption, std::string& AUser, std::string& APassword) {
  const std::unique_ptr<TZplLoginForm> form(fmx::TCommonCustomForm::CreateNew<TZplLoginForm>(nullptr));
  form->SetCaption(Ui(ACaption));
  if (form->ShowModal() != fmx::mrOk) return false;
  AUser = win32::StringToAnsi(form->Edit1()->Text());
  APassword = win32::StringToAnsi(form->Edit2()->Text());
  return true;
}

}  // namespace brantel
