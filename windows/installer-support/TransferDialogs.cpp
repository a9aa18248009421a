/*
 * Builds the progress and login dialogs as forms of the win32 control layer and keeps them showing
 * what the design functions compute. The progress dialog creates its controls once in Create and
 * lays them out and captions them in Build for each run. After that, UpdateProgress and
 * ShowFileLine only change texts and regrow labels, until Finish turns Cancel into Close. The
 * login form is built whole in Create, and ShowLoginDialog runs it modally and copies the two
 * edits out on OK. Texts cross from std::string to the control layer's strings through Ui.
 */
#include "windows/installer-support/TransferDialogs.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/win32/System.h"

namespace brantel {
namespace {

rtl::String Ui(const std::string& AText) { return win32::AnsiToString(AText); }

void Place(fmx::TControl* AControl, const TDialogPlace& APlace) {
  AControl->SetBounds(APlace.Left, APlace.Top, APlace.Width, APlace.Height);
}

// A label at APlace showing ACaption whole.
void PlaceCaption(win32::TLabel* ALabel, const TDialogPlace& APlace, const rtl::String& ACaption) {
  // The label is regrown from the design place each time, not from its current bounds, so a
  // shorter later text shrinks it back toward that place.
  ALabel->SetCaption(ACaption);
  const rtl::TSizeF text = win32::DialogTextSize(ACaption);
  Place(ALabel, GrownToText(APlace, text.cx, text.cy));
}

// A button at APlace showing ACaption whole.
void PlaceCaption(win32::TButton* AButton, const TDialogPlace& APlace, const rtl::String& ACaption) {
  AButton->SetCaption(ACaption);
  const rtl::TSizeF text = win32::DialogTextSize(ACaption);
  Place(AButton, ButtonGrownToText(APlace, text.cx, text.cy));
}

std::unique_ptr<fmx::TBitmap> MakeLoginBanner() {
  const TDialogPlace& place = TLoginDialogDesign::Image1.Place;
  auto banner = std::make_unique<fmx::TBitmap>(place.Width, place.Height);
  fmx::TCanvas& canvas = *banner->Canvas();
  // When the canvas cannot start drawing, the banner comes back blank at its full design size.
  if (!canvas.BeginScene()) return banner;
  win32::PaintPicture(canvas, LoginBanner(), rtl::TPointF(0, 0));
  canvas.EndScene();
  return banner;
}

}  // namespace

// ---- TProgressDialog

void TProgressDialog::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  FAnimation = AddControl<win32::TAnimate>();
  FProgressBar = AddControl<win32::TProgressBar>();
  // The range 0..100 matches the percentage ProgressDisplay clamps to.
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
  // The form owns each control and the client area parents it.
  T* control = rtl::New<T>(this);
  control->SetParent(Client());
  return control;
}

void TProgressDialog::Build(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts) {
  FOptions = AOptions;
  FTexts = ATexts;
  // Reset so that a dialog built again for a new run cannot be closed until Finish, unless the
  // close-button switch allows it.
  FFinished = false;
  const auto width = [](const std::string& ACaption) { return double(win32::DialogTextSize(Ui(ACaption)).cx); };
  // The button width fits the widest of all four captions now, so Cancel can later read Close and
  // the Open buttons can show without any re-layout.
  FPlaces = ProgressDialogPlaces(AOptions, win32::GetSystemMetrics(win32::SM_CYCAPTION),
                                 ProgressButtonWidth({width(ATexts.DlgCancel), width(ATexts.DlgClose),
                                                      width(ATexts.DlgOpenFile), width(ATexts.DlgOpenFolder)}));
  // Keeps the current left and top only until CenterOnScreen moves the window at its new size.
  SetBounds(Left(), Top(), kWidth, FPlaces.Height);
  CenterOnScreen();
  SetStayOnTop(AOptions.ShowDialogOnTop);
  SetTopmost(false);
  SetSystemMenu(AOptions.DlgShowCloseBtn);
  SetCaption(Ui(ATexts.DlgCaption + " ..."));
  // The closing check reads the stored options and FFinished at close time, so it follows the
  // latest Build and Finish.
  SetOnCloseQuery([this](rtl::TObject*, bool& ACanClose) { ACanClose = FOptions.DlgShowCloseBtn || FFinished; });

  // A clip that cannot be had leaves the animation empty; the clip sizes the control. A
  // dialog nobody sees plays none, so it runs no timer.
  FAnimation->SetPosition(rtl::TPointF(FPlaces.Animation.Left, FPlaces.Animation.Top));
  FAnimation->Open(TransferClip(kDownloadClip));
  FAnimation->SetActive(AOptions.ShowDialog);
  Place(FProgressBar, FPlaces.Bar);
  FProgressBar->SetValue(0);

  // The file line keeps its width: a long one is cut at its end.
  Place(FFileLabel, FPlaces.FileLabel);
  // Until ShowFileLine runs, the line shows only the file label.
  FFileLabel->SetCaption(Ui(ATexts.DlgFileLabel));
  FFileLabel->SetVisible(AOptions.ShowFileName);
  PlaceCaption(FProgressLabel, FPlaces.ProgressLabel, Ui(ATexts.DlgProgressLabel));
  PlaceCaption(FRateLabel, FPlaces.RateLabel, Ui(ATexts.DlgRateLabel));
  PlaceCaption(FTimeLabel, FPlaces.TimeLabel, Ui(ATexts.DlgTimeLabel));
  FTimeLabel->SetVisible(AOptions.ShowTime);
  PlaceCaption(FElapsedLabel, FPlaces.ElapsedLabel, Ui(ATexts.DlgElapsedTimeLabel));
  FElapsedLabel->SetVisible(AOptions.ShowElapsedTime);

  // The buttons' shared width fits each caption they may show.
  FCancelButton->SetCaption(Ui(ATexts.DlgCancel));
  // Placed at the shared width rather than grown, so all three buttons stay equally wide.
  Place(FCancelButton, FPlaces.Cancel);
  FCancelButton->SetVisible(AOptions.DlgShowCancel);
  FCancelButton->SetCancel(true);
  FOpenFolderButton->SetCaption(Ui(ATexts.DlgOpenFolder));
  Place(FOpenFolderButton, FPlaces.OpenFolder);
  FOpenFolderButton->SetVisible(AOptions.ShowOpenFolder);
  // The Open buttons stay disabled until Finish reports a run that was not cancelled.
  FOpenFolderButton->SetEnabled(false);
  FOpenFileButton->SetCaption(Ui(ATexts.DlgOpenFile));
  Place(FOpenFileButton, FPlaces.OpenFile);
  FOpenFileButton->SetVisible(AOptions.ShowOpenFile);
  FOpenFileButton->SetEnabled(false);
}

void TProgressDialog::SetActions(const TProgressDialogActions& AActions) {
  // Each handler holds its own copy of AActions, so the caller's struct need not outlive the
  // dialog.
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
  FAnimation->SetActive(FOptions.ShowDialog);
}

TTransferProgressTexts TProgressDialog::UpdateProgress(TTransferDirection ADirection, std::uint64_t ADone,
                                                       std::uint64_t ATotal, win32::DWORD AStart) {
  // The unsigned 32-bit tick difference stays right when the tick count wraps between AStart and
  // now. The bar's current value is passed so that an unknown total leaves it where it was.
  const TProgressDisplay display = ProgressDisplay(FOptions, FTexts, ADirection, ADone, ATotal,
                                                   win32::GetTickCount() - AStart, FProgressBar->Value());
  FProgressBar->SetValue(display.Bar);
  PlaceCaption(FProgressLabel, FPlaces.ProgressLabel, Ui(display.ProgressLine));
  // An empty caption means ShowCompletion is off, and the window keeps its caption.
  if (!display.Caption.empty()) SetCaption(Ui(display.Caption));
  PlaceCaption(FRateLabel, FPlaces.RateLabel, Ui(display.RateLine));
  PlaceCaption(FTimeLabel, FPlaces.TimeLabel, Ui(display.TimeLine));
  PlaceCaption(FElapsedLabel, FPlaces.ElapsedLabel, Ui(display.ElapsedLine));
  return display.Texts;
}

void TProgressDialog::Finish(bool ACancelled) {
  FFinished = true;
  // Only the caption changes, because Build already sized the button for Close.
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
  // Creates a control of the type carried by the type_identity tag, owned by the form, parented to
  // its client area and set to its design place.
  const auto add = [this]<class T>(std::type_identity<T>, const TLoginControlDesign& ADesign) {
    T* control = rtl::New<T>(this);
    control->SetParent(Client());
    Place(control, ADesign.Place);
    return control;
  };
  FImage1 = add(std::type_identity<win32::TImage>(), D::Image1);
  FImage1->SetAutoSize(true);
  FImage1->SetPicture(MakeLoginBanner());
  FLabel1 = add(std::type_identity<win32::TLabel>(), D::Label1);
  FLabel1->SetAutoSize(false);
  // Autosize is off so that the size PlaceCaption grows from the design place stays.
  PlaceCaption(FLabel1, D::Label1.Place, Ui(D::Label1.Caption));
  FEdit1 = add(std::type_identity<win32::TEdit>(), D::Edit1);
  // The label's accelerator moves focus to the user name edit.
  FLabel1->SetFocusControl(FEdit1);
  FLabel2 = add(std::type_identity<win32::TLabel>(), D::Label2);
  FLabel2->SetAutoSize(false);
  PlaceCaption(FLabel2, D::Label2.Place, Ui(D::Label2.Caption));
  FEdit2 = add(std::type_identity<win32::TEdit>(), D::Edit2);
  FEdit2->SetPasswordChar(u'*');
  FLabel2->SetFocusControl(FEdit2);
  FButton1 = add(std::type_identity<win32::TButton>(), D::Button1);
  PlaceCaption(FButton1, D::Button1.Place, Ui(D::Button1.Caption));
  FButton1->SetDefault(true);
  // OK is the default button and ends the modal run with mrOk, the only result ShowLoginDialog
  // accepts.
  FButton1->SetModalResult(fmx::mrOk);
  FButton2 = add(std::type_identity<win32::TButton>(), D::Button2);
  PlaceCaption(FButton2, D::Button2.Place, Ui(D::Button2.Caption));
  FButton2->SetCancel(true);
  FButton2->SetModalResult(fmx::mrCancel);
  SetActiveControl(FEdit1);
}

std::unique_ptr<TProgressDialog> NewProgressDialog() {
  // Created with no owner, so the unique_ptr alone frees it.
  return std::unique_ptr<TProgressDialog>(fmx::TCommonCustomForm::CreateNew<TProgressDialog>(nullptr));
}

bool ShowLoginDialog(const std::string& ACaption, std::string& AUser, std::string& APassword) {
  const std::unique_ptr<TZplLoginForm> form(fmx::TCommonCustomForm::CreateNew<TZplLoginForm>(nullptr));
  form->SetCaption(Ui(ACaption));
  // The form is freed on every return; on any result but OK the outputs are left untouched.
  if (form->ShowModal() != fmx::mrOk) return false;
  AUser = win32::StringToAnsi(form->Edit1()->Text());
  APassword = win32::StringToAnsi(form->Edit2()->Text());
  return true;
}

}  // namespace brantel
