#include "windows/installer-support/TransferDialogs.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/win32/System.h"
#include "rtl/Numbers.h"
#include "windows/installer-support/TransferFormats.h"
#include "windows/installer-support/TransferPictures.h"

namespace brantel {
namespace {

constexpr int kDownloadClip = 257;
constexpr int kUploadClip = 258;

rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

}  // namespace

// ---- TProgressDialog

void TProgressDialog::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  FAnimation = AddControl<win32::TAnimate>(10, 0);
  FProgressBar = AddControl<win32::TProgressBar>(10, 60);
  FProgressBar->SetBounds(10, 60, kWidth - 20, 12);
  FProgressBar->SetRange(0, 100);
  FFileLabel = AddControl<win32::TLabel>(10, 80);
  FProgressLabel = AddControl<win32::TLabel>(10, 0);
  FRateLabel = AddControl<win32::TLabel>(10, 0);
  FTimeLabel = AddControl<win32::TLabel>(10, 0);
  FElapsedLabel = AddControl<win32::TLabel>(10, 0);
  FCancelButton = AddControl<win32::TButton>(0, 0);
  FOpenFolderButton = AddControl<win32::TButton>(0, 0);
  FOpenFileButton = AddControl<win32::TButton>(0, 0);
}

template <class T>
T* TProgressDialog::AddControl(rtl::Single ALeft, rtl::Single ATop) {
  T* control = rtl::New<T>(this);
  control->SetParent(Client());
  control->SetPosition(rtl::TPointF(ALeft, ATop));
  return control;
}

void TProgressDialog::Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts) {
  FOptions = AOptions;
  FTexts = ATexts;
  FFinished = false;
  const int extra = (AOptions.ShowTime ? 20 : 0) + (AOptions.ShowElapsedTime ? 20 : 0);
  const int height = win32::GetSystemMetrics(win32::SM_CYCAPTION) + extra + 188 - (AOptions.DlgShowCancel ? 0 : 20);
  SetBounds(Left(), Top(), kWidth, height);
  CenterOnScreen();
  SetStayOnTop(AOptions.ShowDialogOnTop);
  SetTopmost(false);
  SetSystemMenu(AOptions.DlgShowCloseBtn);
  SetCaption(Ui(ATexts.DlgCaption + " ..."));
  SetOnCloseQuery([this](rtl::TObject*, bool& ACanClose) { ACanClose = FOptions.DlgShowCloseBtn || FFinished; });

  // A clip that cannot be had leaves the animation empty.
  FAnimation->Open(TransferClip(kDownloadClip));
  FAnimation->SetActive(true);
  FProgressBar->SetValue(0);

  const rtl::Single c = AOptions.ShowFileName ? 80 : 60;
  FFileLabel->SetAutoSize(false);
  FFileLabel->SetBounds(10, 80, kWidth - 20, FFileLabel->Height());
  FFileLabel->SetCaption(Ui(ATexts.DlgFileLabel));
  FFileLabel->SetVisible(AOptions.ShowFileName);
  const auto place = [](win32::TLabel* ALabel, rtl::Single ATop, const std::string& ACaption, bool AVisible) {
    ALabel->SetPosition(rtl::TPointF(10, ATop));
    ALabel->SetCaption(Ui(ACaption));
    ALabel->SetVisible(AVisible);
  };
  place(FProgressLabel, c + 20, ATexts.DlgProgressLabel, true);
  place(FRateLabel, c + 40, ATexts.DlgRateLabel, true);
  place(FTimeLabel, c + 60, ATexts.DlgTimeLabel, AOptions.ShowTime);
  place(FElapsedLabel, c + 80, ATexts.DlgElapsedTimeLabel, AOptions.ShowElapsedTime);

  const rtl::Single buttons = rtl::Single(extra + (AOptions.ShowFileName ? 140 : 120));
  const rtl::Single width = FCancelButton->Width();
  FCancelButton->SetCaption(Ui(ATexts.DlgCancel));
  FCancelButton->SetPosition(rtl::TPointF(kWidth - width - 10, buttons));
  FCancelButton->SetVisible(AOptions.DlgShowCancel);
  FCancelButton->SetCancel(true);
  const rtl::Single openLeft = kWidth - 2 * width - 20;
  FOpenFolderButton->SetCaption(Ui(ATexts.DlgOpenFolder));
  FOpenFolderButton->SetPosition(rtl::TPointF(openLeft, buttons));
  FOpenFolderButton->SetVisible(AOptions.ShowOpenFolder);
  FOpenFolderButton->SetEnabled(false);
  FOpenFileButton->SetCaption(Ui(ATexts.DlgOpenFile));
  FOpenFileButton->SetPosition(rtl::TPointF(openLeft - (AOptions.ShowOpenFolder ? width + 10 : 0), buttons));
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
  FProgressLabel->SetCaption(Ui(progress));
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
  FRateLabel->SetCaption(Ui(FTexts.DlgRateLabel + " " + texts.Rate));
  FTimeLabel->SetCaption(Ui(FTexts.DlgTimeLabel + " " + texts.TimeLeft));
  FElapsedLabel->SetCaption(Ui(FTexts.DlgElapsedTimeLabel + " " + texts.Elapsed));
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
  SetBounds(0, 0, 328, 223);
  CenterOnScreen();
  const auto add = [this]<class T>(std::type_identity<T>, rtl::Single ALeft, rtl::Single ATop, rtl::Single AWidth,
                                   rtl::Single AHeight) {
    T* control = rtl::New<T>(this);
    control->SetParent(Client());
    control->SetBounds(ALeft, ATop, AWidth, AHeight);
    return control;
  };
  FImage1 = add(std::type_identity<win32::TImage>(), 0, 0, 320, 60);
  FImage1->SetAutoSize(true);
  FImage1->SetPicture(MakeLoginBanner());
  FLabel1 = add(std::type_identity<win32::TLabel>(), 16, 80, 57, 13);
  FLabel1->SetAutoSize(false);
  FLabel1->SetCaption(u"&User name: ");
  FEdit1 = add(std::type_identity<win32::TEdit>(), 104, 80, 193, 21);
  FLabel1->SetFocusControl(FEdit1);
  FLabel2 = add(std::type_identity<win32::TLabel>(), 16, 112, 49, 13);
  FLabel2->SetAutoSize(false);
  FLabel2->SetCaption(u"&Password:");
  FEdit2 = add(std::type_identity<win32::TEdit>(), 104, 112, 193, 21);
  FEdit2->SetPasswordChar(u'*');
  FLabel2->SetFocusControl(FEdit2);
  FButton1 = add(std::type_identity<win32::TButton>(), 144, 152, 75, 25);
  FButton1->SetCaption(u"OK");
  FButton1->SetDefault(true);
  FButton1->SetModalResult(fmx::mrOk);
  FButton2 = add(std::type_identity<win32::TButton>(), 224, 152, 75, 25);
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
