#include "windows/installer-support/TransferDialogs.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/win32/System.h"

namespace brantel {
namespace {

rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

std::unique_ptr<fmx::TBitmap> MakeLoginBanner() {
  const TLoginControlDesign& design = TLoginDialogDesign::Image1;
  auto banner = std::make_unique<fmx::TBitmap>(design.Width, design.Height);
  fmx::TCanvas& canvas = *banner->Canvas();
  if (!canvas.BeginScene()) return banner;
  win32::PaintPicture(canvas, LoginBanner(), rtl::TPointF(0, 0));
  canvas.EndScene();
  return banner;
}

}  // namespace

// ---- TProgressDialog

void TProgressDialog::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  using L = TProgressDialogLayout;
  FAnimation = AddControl<win32::TAnimate>(L::kLabelLeft, L::kAnimationTop);
  FProgressBar = AddControl<win32::TProgressBar>(L::kLabelLeft, L::kBarTop);
  FProgressBar->SetBounds(L::kLabelLeft, L::kBarTop, L::kBarWidth, L::kBarHeight);
  FProgressBar->SetRange(0, 100);
  FFileLabel = AddControl<win32::TLabel>(L::kLabelLeft, L::kFileTop);
  FProgressLabel = AddControl<win32::TLabel>(L::kLabelLeft, 0);
  FRateLabel = AddControl<win32::TLabel>(L::kLabelLeft, 0);
  FTimeLabel = AddControl<win32::TLabel>(L::kLabelLeft, 0);
  FElapsedLabel = AddControl<win32::TLabel>(L::kLabelLeft, 0);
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
  const TProgressDialogLayout layout = LayOutProgressDialog(AOptions, win32::GetSystemMetrics(win32::SM_CYCAPTION),
                                                            rtl::Integer(FCancelButton->Width()));
  SetBounds(Left(), Top(), kWidth, layout.Height);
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

  FFileLabel->SetAutoSize(false);
  FFileLabel->SetBounds(TProgressDialogLayout::kLabelLeft, TProgressDialogLayout::kFileTop,
                        TProgressDialogLayout::kFileWidth, FFileLabel->Height());
  FFileLabel->SetCaption(Ui(ATexts.DlgFileLabel));
  FFileLabel->SetVisible(AOptions.ShowFileName);
  const auto place = [](win32::TLabel* ALabel, int ATop, const std::string& ACaption, bool AVisible) {
    ALabel->SetPosition(rtl::TPointF(TProgressDialogLayout::kLabelLeft, rtl::Single(ATop)));
    ALabel->SetCaption(Ui(ACaption));
    ALabel->SetVisible(AVisible);
  };
  place(FProgressLabel, layout.ProgressTop, ATexts.DlgProgressLabel, true);
  place(FRateLabel, layout.RateTop, ATexts.DlgRateLabel, true);
  place(FTimeLabel, layout.TimeTop, ATexts.DlgTimeLabel, AOptions.ShowTime);
  place(FElapsedLabel, layout.ElapsedTop, ATexts.DlgElapsedTimeLabel, AOptions.ShowElapsedTime);

  const auto button = [&layout](win32::TButton* AButton, int ALeft, const std::string& ACaption, bool AVisible) {
    AButton->SetCaption(Ui(ACaption));
    AButton->SetPosition(rtl::TPointF(rtl::Single(ALeft), rtl::Single(layout.ButtonsTop)));
    AButton->SetVisible(AVisible);
  };
  button(FCancelButton, layout.CancelLeft, ATexts.DlgCancel, AOptions.DlgShowCancel);
  FCancelButton->SetCancel(true);
  button(FOpenFolderButton, layout.OpenFolderLeft, ATexts.DlgOpenFolder, AOptions.ShowOpenFolder);
  FOpenFolderButton->SetEnabled(false);
  button(FOpenFileButton, layout.OpenFileLeft, ATexts.DlgOpenFile, AOptions.ShowOpenFile);
  FOpenFileButton->SetEnabled(false);
}

void TProgressDialog::SetActions(const TProgressDialogActions& AActions) {
  FCancelButton->SetOnClick([AActions](rtl::TObject*) { AActions.Cancel(); });
  FOpenFileButton->SetOnClick([AActions](rtl::TObject*) { AActions.OpenFile(); });
  FOpenFolderButton->SetOnClick([AActions](rtl::TObject*) { AActions.OpenFolder(); });
}

void TProgressDialog::ShowFileLine(int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                                   const std::string& AServerLabel, const std::string& AHost) {
  FFileLabel->SetCaption(
      Ui(ProgressFileLine(FOptions, FTexts, AItemCount, ARunningNumber, AActiveCount, AName, AServerLabel, AHost)));
}

void TProgressDialog::PlayUploadClip() {
  FAnimation->Open(TransferClip(kUploadClip));
  FAnimation->SetActive(true);
}

TTransferProgressTexts TProgressDialog::UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone,
                                                       std::uint64_t ATotal, win32::DWORD AStart) {
  const TProgressDisplay display = ProgressDisplay(FOptions, FTexts, ADirection, ADone, ATotal,
                                                   win32::GetTickCount() - AStart, FProgressBar->Value());
  FProgressBar->SetValue(display.Bar);
  FProgressLabel->SetCaption(Ui(display.ProgressLine));
  if (!display.Caption.empty()) SetCaption(Ui(display.Caption));
  FRateLabel->SetCaption(Ui(display.RateLine));
  FTimeLabel->SetCaption(Ui(display.TimeLine));
  FElapsedLabel->SetCaption(Ui(display.ElapsedLine));
  return display.Texts;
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
  using D = TLoginDialogDesign;
  SetBounds(0, 0, D::kWidth, D::kHeight);
  CenterOnScreen();
  const auto add = [this]<class T>(std::type_identity<T>, const TLoginControlDesign& ADesign) {
    T* control = rtl::New<T>(this);
    control->SetParent(Client());
    control->SetBounds(ADesign.Left, ADesign.Top, ADesign.Width, ADesign.Height);
    return control;
  };
  FImage1 = add(std::type_identity<win32::TImage>(), D::Image1);
  FImage1->SetAutoSize(true);
  FImage1->SetPicture(MakeLoginBanner());
  FLabel1 = add(std::type_identity<win32::TLabel>(), D::Label1);
  FLabel1->SetAutoSize(false);
  FLabel1->SetCaption(Ui(D::Label1.Caption));
  FEdit1 = add(std::type_identity<win32::TEdit>(), D::Edit1);
  FLabel1->SetFocusControl(FEdit1);
  FLabel2 = add(std::type_identity<win32::TLabel>(), D::Label2);
  FLabel2->SetAutoSize(false);
  FLabel2->SetCaption(Ui(D::Label2.Caption));
  FEdit2 = add(std::type_identity<win32::TEdit>(), D::Edit2);
  FEdit2->SetPasswordChar(u'*');
  FLabel2->SetFocusControl(FEdit2);
  FButton1 = add(std::type_identity<win32::TButton>(), D::Button1);
  FButton1->SetCaption(Ui(D::Button1.Caption));
  FButton1->SetDefault(true);
  FButton1->SetModalResult(fmx::mrOk);
  FButton2 = add(std::type_identity<win32::TButton>(), D::Button2);
  FButton2->SetCaption(Ui(D::Button2.Caption));
  FButton2->SetCancel(true);
  FButton2->SetModalResult(fmx::mrCancel);
  SetActiveControl(FEdit1);
}

std::unique_ptr<TProgressDialog> NewProgressDialog() {
  return std::unique_ptr<TProgressDialog>(fmx::TCommonCustomForm::CreateNew<TProgressDialog>(nullptr));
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
