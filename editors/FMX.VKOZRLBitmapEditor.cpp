/*
 * Implements the modal editor-dialog frame and the bitmap editor built on it. Execute fills the
 * working copy from the target, gets a form from CreateForm and lets BuildEditor place controls on
 * it, then shows the form modally. After the dialog closes it writes the copy back and
 * ForgetControls clears every control field. The bitmap editor supplies the caption, size, form
 * class, target (FBitmap) and working copy (FCopyBitmap). Its buttons and preview act only on the
 * copy, and the copy's change event repaints the preview.
 */
#include "editors/FMX.VKOZRLBitmapEditor.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialogs.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FilePaths.h"
#include "rtl/StringFunctions.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

// --- The dialog frame

TVKOZRLCustomEditorDialog::~TVKOZRLCustomEditorDialog() = default;

fmx::TModalResult TVKOZRLCustomEditorDialog::Execute() {
  // The copy is filled before any control exists, so the preview's first paint already shows the
  // target's picture.
  WorkingCopy()->Assign(Target());
  const TFrame frame = Frame();
  const std::unique_ptr<TVKOZRLCustomDesignerForm> form(CreateForm());
  // frm must be set before BuildEditor, because the panels and buttons take frm as owner and are
  // freed with the form.
  frm = form.get();
  // Whatever happens in the dialog, the fields never outlive the form.
  const rtl::TRestoreScope forget([this] { ForgetControls(); });
  // Before the size, so the first resize already lays the dialog out for its width.
  if (frame.Fixed) {
    form->SetBorderIcons({});
    form->SetOnResize([this](rtl::TObject* Sender) { DoFormResize(Sender); });
  }
  SetEditorFormAppearance(*form, frame.Caption, frame.Width, frame.Height);
  form->SetOnKeyDown([this](rtl::TObject* Sender, rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
    DoFormKeyDown(Sender, Key, KeyChar, Shift);
  });
  BuildEditor(form.get());
  form->SetActiveControl(FTopPanel);
  // Runs after BuildEditor so that every control the editor added is scaled too.
  TVKOZRLUtils::ScaleForCurrentDPI(form.get());
  const fmx::TModalResult result = form->ShowModal();
  // Any other result (Cancel, Escape, closing the form) leaves the target untouched, but the copy
  // keeps the edits until the next Execute overwrites it.
  if (result == fmx::mrOk && Target()) {
    Target()->Assign(nullptr);
    Target()->Assign(WorkingCopy());
  }
  return result;
}

void TVKOZRLCustomEditorDialog::ForgetControls() {
  frm = nullptr;
  FPanel = FTopPanel = nullptr;
  FButtonOk = FButtonCancel = nullptr;
  FImage = nullptr;
}

// Empty by default; it is wired to the form only when Frame().Fixed is true.
void TVKOZRLCustomEditorDialog::DoFormResize(rtl::TObject*) {}

void TVKOZRLCustomEditorDialog::DoFormKeyDown(rtl::TObject*, rtl::Word& Key, rtl::Char&, fmx::TShiftState) {
  // frm is nil once ForgetControls has run, so a key event after the form is gone does nothing.
  if (frm) HandleEditorDialogKey(*frm, Key);
}

void TVKOZRLCustomEditorDialog::AddTopPanel(fmx::TFmxObject* AParent) {
  // Owned by the form, not by the editor, which is why ForgetControls must nil it.
  FTopPanel = rtl::New<TVKOZRLEditorPanel>(frm);
  FTopPanel->SetAlign(fmx::TAlignLayout::Top);
  FTopPanel->SetPanelPosition(eppTop);
  SetEditorBackPanelAppearance(FTopPanel, 0, 0, 5);
  FTopPanel->SetParent(AParent);
}

void TVKOZRLCustomEditorDialog::AddBottomPanel(fmx::TFmxObject* AParent, const rtl::String& AOkCaption,
                                               const rtl::String& ACancelCaption) {
  FPanel = rtl::New<TVKOZRLEditorPanel>(frm);
  FPanel->SetAlign(fmx::TAlignLayout::Bottom);
  FPanel->SetPanelPosition(eppBottom);
  FPanel->SetParent(AParent);
  FPanel->SetHeight(37);
  SetEditorBackPanelAppearance(FPanel, 0, 0, 5);
  const TVKOZRLEditorDialogButtons buttons = AddEditorDialogButtons(FPanel, AOkCaption, ACancelCaption);
  FButtonOk = buttons.Ok;
  FButtonCancel = buttons.Cancel;
}

TVKOZRLCustomControl* TVKOZRLCustomEditorDialog::AddPreview(rtl::TComponent* AOwner, fmx::TFmxObject* AParent,
                                                            TVKOZRLAfterDrawEvent ADraw) {
  // AOwner decides the lifetime; BuildEditor passes the form for both owner and parent, so the
  // preview dies with the form.
  auto* preview = rtl::New<TVKOZRLCustomControl>(AOwner);
  preview->SetParent(AParent);
  preview->SetOnAfterDraw(std::move(ADraw));
  return preview;
}

// --- The bitmap editor

const rtl::String TVKOZRLBitmapEditor::kFileFilter =
    u"All (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.ico;*.emf;*.wmf;*.svg)|*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.tif;"
    u"*.tiff;*.ico;*.emf;*.wmf;*.svg|GIF Image (*.gif)|*.gif|Portable Network Graphics (*.png)|*.png|JPEG Image File "
    u"(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|TIFF Images (*.tif)|*.tif|TIFF "
    u"Images(*.tiff)|*.tiff|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Scalable "
    u"Vector Graphics (*.svg)|*.svg";

void TVKOZRLBitmapEditor::PublishProperties(rtl::TPublisher<TVKOZRLBitmapEditor>& P) {
  using T = TVKOZRLBitmapEditor;
  P.Property(u"Bitmap", &T::Bitmap, &T::SetBitmap);
  P.Property(u"BitmapContainer", &T::BitmapContainer, &T::SetBitmapContainer);
}

void TVKOZRLBitmapEditor::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // One working copy per editor, reused by every Execute; its change hook repaints only while a
  // preview exists.
  FCopyBitmap = std::make_unique<TVKOZRLBitmap>();
  FCopyBitmap->SetOnChange([this](rtl::TObject* Sender) { DoCopyBitmapChange(Sender); });
}

void TVKOZRLBitmapEditor::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLBitmapEditor::Class());
}

void TVKOZRLBitmapEditor::Assign(rtl::TPersistent* Source) {
  // Only the pointer is taken; the working copy and BitmapContainer stay as they were.
  if (auto* editor = rtl::AsOrNil<TVKOZRLBitmapEditor>(Source)) FBitmap = editor->FBitmap;
}

void TVKOZRLBitmapEditor::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Pairs with FreeNotification in SetBitmapContainer so the field never points at a destroyed
  // container.
  if (Operation == rtl::opRemove && AComponent == FBitmapContainer) FBitmapContainer = nullptr;
}

void TVKOZRLBitmapEditor::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  FBitmapContainer = Value;
  if (Value) Value->FreeNotification(this);
}

// Fixed is false, so this dialog keeps its caption-bar buttons and DoFormResize is never wired.
TVKOZRLCustomEditorDialog::TFrame TVKOZRLBitmapEditor::Frame() const { return {u"Bitmap Editor", 400, 500, false}; }

TVKOZRLCustomDesignerForm* TVKOZRLBitmapEditor::CreateForm() {
  return fmx::TCommonCustomForm::CreateNew<TVKOZRLBitmapEditorForm>(&fmx::Application(), 0);
}

void TVKOZRLBitmapEditor::BuildEditor(fmx::TFmxObject* AParent) {
  using T = TVKOZRLBitmapEditor;
  if (!AParent) return;
  AddTopPanel(AParent);
  // ARightMargin gives Clear a 5-pixel gap on its right, while Save and Open sit with none.
  auto addAction = [&](const rtl::String& ACaption, rtl::Single ARightMargin, void (T::*AHandler)(rtl::TObject*)) {
    auto* button = rtl::New<TVKOZRLEditorButton>(frm);
    button->SetParent(FTopPanel);
    button->SetText(TranslateTextEx(ACaption));
    button->SetAlign(fmx::TAlignLayout::Left);
    button->Margins().SetRect(TRectF(5, 5, ARightMargin, 5));
    // The member pointer is captured by value, so each button calls its own handler on this
    // editor.
    button->SetOnClick([this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); });
    SetEditorTabButtonAppearance(button, kEditorAccent, 5, 0, 0);
    return button;
  };
  FButtonClear = addAction(sVKOZRLBitmapEditorClear, 5, &T::DoClearFile);
  FButtonSave = addAction(sVKOZRLBitmapEditorSave, 0, &T::DoSaveFile);
  FButtonOpen = addAction(sVKOZRLBitmapEditorOpen, 0, &T::DoOpenFile);
  FTopPanel->SetHeight(37);
  FImage = AddPreview(AParent, AParent, [this](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    DoAfterDraw(Sender, AGraphics, ARect);
  });
  FImage->SetControlAlignment(caClient);
  // Clicking the preview behaves like the Open button.
  FImage->SetOnClick([this](rtl::TObject* Sender) { DoOpenFile(Sender); });
  FImage->SetColor(EditorTheme().Background);
  FImage->DisableStroke();
  AddBottomPanel(AParent, sVKOZRLBitmapEditorOK, sVKOZRLBitmapEditorCancel);
}

void TVKOZRLBitmapEditor::ForgetControls() {
  inherited::ForgetControls();
  // The base class nils its own fields first; the three action buttons are this class's additions.
  FButtonOpen = FButtonSave = FButtonClear = nullptr;
}

void TVKOZRLBitmapEditor::DoAfterDraw(rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  TRectF r = ARect;
  // Shrinks the area by 5 on each side, e.g. a 390-wide preview leaves 380 for the picture.
  InflateRectEx(r, -5, -5);
  AGraphics->DrawBitmap(r, FCopyBitmap.get(), true, false, true, false);
}

void TVKOZRLBitmapEditor::DoOpenFile(rtl::TObject*) {
  // FImage is nil outside Execute, so the handler acts only while the dialog is showing.
  if (!FImage) return;
  const std::unique_ptr<fmx::TOpenDialog> dialog(rtl::New<fmx::TOpenDialog>(this));
  dialog->SetFilter(kFileFilter);
  dialog->SetFilterIndex(0);
  if (!dialog->Execute()) return;
  for (const rtl::String& name : dialog->Files()) {
    FCopyBitmap->LoadFromFile(name);
    FImage->Repaint();
  }
}

void TVKOZRLBitmapEditor::DoSaveFile(rtl::TObject*) {
  if (!FImage) return;
  const std::unique_ptr<fmx::TSaveDialog> dialog(rtl::New<fmx::TSaveDialog>(this));
  dialog->SetFilter(kFileFilter);
  dialog->SetDefaultExt(u"png");
  dialog->SetOptions(dialog->Options() + fmx::TOpenOptions{fmx::ofOverwritePrompt});
  dialog->SetFilterIndex(0);
  if (!dialog->Execute()) return;
  rtl::String name = dialog->FileName();
  // The extension keeps its dot and is lowercased, so "a.SVG" compares equal to ".svg".
  const rtl::String ext = rtl::LowerCase(rtl::ExtractFileExt(name));
  // ext is not recomputed: "photo" saved under the PNG filter becomes "photo.png" but still takes
  // the SaveToFile branch, while "a.svg" with no SVG content goes to SaveRasterToFile.
  if (ext.empty() && dialog->FilterIndex() == kPngFilterIndex) name += u".png";
  // A name without a format of its own gets the bitmap's own: its SVG text, else PNG.
  if (ext.empty() || (ext == u".svg" && FCopyBitmap->HasSVG()))
    FCopyBitmap->SaveToFile(name);
  else
    FCopyBitmap->SaveRasterToFile(name);
}

void TVKOZRLBitmapEditor::DoClearFile(rtl::TObject*) {
  // Assigning nil empties the working copy; the target is unaffected unless OK is pressed
  // afterwards.
  FCopyBitmap->Assign(nullptr);
  if (FImage) FImage->Repaint();
}

// Also fires when Execute assigns the target into the copy, before any preview exists, hence the
// nil check.
void TVKOZRLBitmapEditor::DoCopyBitmapChange(rtl::TObject*) {
  if (FImage) FImage->Repaint();
}

}  // namespace vkozrl
