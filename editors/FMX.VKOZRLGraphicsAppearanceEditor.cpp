/*
 * Implements two property dialogs, one for fills and one for strokes, that edit a working copy
 * held in FCopyFill or FCopyStroke. The copy is made in Create, and its OnChanged repaints the
 * preview. BuildEditor puts a scroll box on the form and a top panel inside its content. It then
 * adds the preview, the inputs and the OK/Cancel panel, and pushes the copy's values into the
 * controls. Each input handler writes into the copy only when the value differs. UpdateControlPos
 * lays the controls out on a resize or a kind change and fits the top panel to the last visible
 * control. ForgetControls clears the control fields so that the guarded methods stop touching
 * them.
 */
#include "editors/FMX.VKOZRLGraphicsAppearanceEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FloatText.h"

namespace vkozrl {

namespace {

constexpr rtl::Single kMargin = 5;  // between controls

// Gives the lower edge in the parent's coordinates.
rtl::Single Bottom(const fmx::TControl* AControl) { return AControl->Position().Y + AControl->Height(); }

// AControl at AX, one margin below ABove, AWidth wide unless negative.
void PlaceBelow(fmx::TControl* AControl, rtl::Single AX, const fmx::TControl* ABove, rtl::Single AWidth = -1) {
  // The default of -1 keeps the control's current width.
  if (AWidth >= 0) AControl->SetWidth(AWidth);
  // For example, a control above at Y 90 that is 22 high puts this one at Y 117.
  AControl->SetPosition(TPointF(AX, Bottom(ABove) + kMargin));
}

rtl::Single Right(const fmx::TControl* AControl) { return AControl->Position().X + AControl->Width(); }

// The controls of both dialogs: a scroll box filling the form and a label, list, colour picker
// or track bar on the top panel, each reporting its changes to AOnChange.
fmx::TVertScrollBox* AddScrollBox(fmx::TFmxObject* AParent) {
  auto* box = rtl::New<fmx::TVertScrollBox>(AParent);
  box->SetParent(AParent);
  // Client alignment makes the box fill whatever its parent leaves free.
  box->SetAlign(fmx::TAlignLayout::Client);
  return box;
}

fmx::TLabel* AddLabel(TVKOZRLEditorPanel* APanel, const rtl::String& ACaption) {
  auto* label = rtl::New<fmx::TLabel>(APanel);
  label->SetParent(APanel);
  // An empty caption stays empty, so a value-only label, such as the stroke width's, gets no stray
  // colon.
  label->SetText(ACaption.empty() ? ACaption : ACaption + u":");
  return label;
}

template <class T>
T* AddInput(TVKOZRLEditorPanel* APanel, rtl::TNotifyEvent AOnChange) {
  auto* input = rtl::New<T>(APanel);
  input->SetParent(APanel);
  // The change handler is set at creation, before any value is pushed in. The handlers'
  // compare-before-write is what keeps a pushed value from being set on the copy again.
  input->SetOnChange(std::move(AOnChange));
  return input;
}

fmx::TTrackBar* AddTrackBar(TVKOZRLEditorPanel* APanel, double AMax, double AFrequency, rtl::TNotifyEvent AOnChange) {
  auto* bar = AddInput<fmx::TTrackBar>(APanel, std::move(AOnChange));
  // The range is 0 to AMax. AFrequency is the step, for example 5 for opacity in percent.
  bar->SetMin(0);
  bar->SetMax(AMax);
  bar->SetFrequency(AFrequency);
  return bar;
}

void AddItems(fmx::TComboBox* ACombo, std::initializer_list<rtl::String> AItems) {
  // Lines are added in list order, and the editors map an item index directly onto a value, so
  // this order matters.
  for (const rtl::String& item : AItems) ACombo->AddItem(item);
}

// The top panel as high as what it shows (ALast is the last shown control), at least as high
// as the box less a margin; the box scrolls over it.
void FitTopPanel(TVKOZRLEditorPanel* APanel, fmx::TVertScrollBox* ABox, const fmx::TControl* ALast) {
  // For example, a last control ending at 300 gives h = 305. With a box 400 high, the panel
  // becomes max(305, 395) = 395. Content taller than the box makes it scroll.
  const rtl::Single h = std::round(Bottom(ALast) + kMargin);
  APanel->SetHeight(std::max(h, ABox->Height() - kMargin));
  ABox->SetContentHeight(APanel->Height());
}

// The shortest decimal form of a single-precision value, with the locale's separator.
rtl::String SingleToStr(rtl::Single AValue) {
  char text[32];
  // One character is held back for the terminator. to_chars gives the shortest text that reads
  // back to the same float.
  const auto end = std::to_chars(text, text + sizeof text - 1, AValue).ptr;
  *end = 0;
  // Going through that shortest text first keeps, for example, 0.1f showing as "0.1" instead of
  // its longer double expansion, before FloatToStr applies the locale's separator.
  return rtl::FloatToStr(std::strtod(text, nullptr));
}

}  // namespace

// --- The fill editor

void TVKOZRLGraphicsFillEditor::PublishProperties(rtl::TPublisher<TVKOZRLGraphicsFillEditor>& P) {
  using T = TVKOZRLGraphicsFillEditor;
  // Publishes the edited value and the preview's outline by name.
  P.Property(u"Fill", &T::Fill, &T::SetFill);
  P.Property(u"PreviewStroke", &T::PreviewStroke, &T::SetPreviewStroke);
}

TVKOZRLGraphicsFillEditor::~TVKOZRLGraphicsFillEditor() = default;

void TVKOZRLGraphicsFillEditor::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // The preview outline starts with no stroke, so the preview shows the fill alone unless
  // PreviewStroke is set.
  FPreviewStroke.reset(rtl::New<TVKOZRLGraphicsStroke>(gskNone, 0xFFC0C0C0));
  // Starts the working copy as a solid white fill. The controls edit this copy, never FFill
  // directly.
  FCopyFill.reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, 0xFFFFFFFF, 0xFF808080, 0, 0));
  // Any change to the copy, from any handler, comes back here and repaints the preview.
  FCopyFill->SetOnChanged([this](rtl::TObject* Sender) { DoCopyFillChanged(Sender); });
}

void TVKOZRLGraphicsFillEditor::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLGraphicsFillEditor::Class());
}

void TVKOZRLGraphicsFillEditor::Assign(rtl::TPersistent* Source) {
  // Only another fill editor is accepted, and only its FFill is taken. The preview stroke and the
  // working copy stay as they are.
  if (auto* editor = rtl::AsOrNil<TVKOZRLGraphicsFillEditor>(Source)) FFill = editor->FFill;
}

// Sets the dialog caption and a size of 240 x 530.
TVKOZRLCustomEditorDialog::TFrame TVKOZRLGraphicsFillEditor::Frame() const { return {u"Fill Editor", 240, 530, true}; }

TVKOZRLCustomDesignerForm* TVKOZRLGraphicsFillEditor::CreateForm() {
  return fmx::TCommonCustomForm::CreateNew<TVKOZRLGraphicsFillEditorForm>(&fmx::Application(), 0);
}

void TVKOZRLGraphicsFillEditor::BuildEditor(fmx::TFmxObject* AParent) {
  using T = TVKOZRLGraphicsFillEditor;
  // Without a parent nothing is built. The control fields stay null, and the later methods' guards
  // skip their work.
  if (!AParent) return;
  FVScrlBox = AddScrollBox(AParent);
  // The top panel goes inside the scroll box's content, so it scrolls with it.
  AddTopPanel(FVScrlBox->Content());
  FImage =
      AddPreview(FTopPanel, FTopPanel, [this](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
        DoAfterDraw(Sender, AGraphics, ARect);
      });
  FImage->SetHeight(80);
  FImage->Margins().SetRect(TRectF(kMargin, kMargin, kMargin, kMargin));
  FImage->SetColor(EditorTheme().Background);
  // The "&" is placed before each caption. A click calls the member handler through its pointer.
  auto kindButton = [&](const rtl::String& ACaption, void (T::*AHandler)(rtl::TObject*)) {
    auto* button = rtl::New<TVKOZRLEditorButton>(FTopPanel);
    button->SetParent(FTopPanel);
    button->SetText(u"&" + ACaption);
    SetEditorIconButtonAppearance(button, kEditorAccent, 5, 0, 0);
    button->SetOnClick([this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); });
    return button;
  };
  FNoneBtn = kindButton(sVKOZRLGraphicsAppearanceNone, &T::DoNoneBtnClick);
  FSolidBtn = kindButton(sVKOZRLGraphicsAppearanceSolid, &T::DoSolidBtnClick);
  FGradientBtn = kindButton(sVKOZRLGraphicsAppearanceGradient, &T::DoGradientBtnClick);
  FTextureBtn = kindButton(sVKOZRLGraphicsAppearanceTexture, &T::DoTextureBtnClick);
  // Turns a member handler into a change event bound to this editor.
  auto handler = [this](void (T::*AHandler)(rtl::TObject*)) {
    return [this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); };
  };
  using TPicker = TVKOZRLGraphicsAppearanceColorPicker;
  using TCombo = TVKOZRLGraphicsAppearanceEditorComboBox;
  FColLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceColor);
  FColP = AddInput<TPicker>(FTopPanel, handler(&T::DoColPickChange));
  FColToLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceColorTo);
  FColToP = AddInput<TPicker>(FTopPanel, handler(&T::DoColToPickChange));
  FColMirLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceColorMirror);
  FColMirP = AddInput<TPicker>(FTopPanel, handler(&T::DoColMirPickChange));
  FColMirToLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceColorMirrorTo);
  FColMirToP = AddInput<TPicker>(FTopPanel, handler(&T::DoColMirToPickChange));
  FOpacityLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceOpacity);
  FOpacityTB = AddTrackBar(FTopPanel, 100, 5, handler(&T::DoOpacityTrackBarChange));
  FOrientationLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceOrientation);
  FOrientationCB = AddInput<TCombo>(FTopPanel, handler(&T::DoOrientationComboChange));
  FTextureLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceTexture);
  FTextureImage =
      AddPreview(AParent, FTopPanel, [this](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
        DoAfterTextureDraw(Sender, AGraphics, ARect);
      });
  // A click on the texture preview opens the bitmap editor.
  FTextureImage->SetOnClick(handler(&T::DoBitmapAssignClick));
  FTextureModeLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceMode);
  FTextureModeCB = AddInput<TCombo>(FTopPanel, handler(&T::DoTextureModeComboChange));
  AddBottomPanel(AParent, sVKOZRLGraphicsAppearanceOK, sVKOZRLGraphicsAppearanceCancel);
  // The orientation lines must stay in the order that DoOrientationComboChange and
  // SetOrientationValue assume (0, 1, then the rest). The mode lines must match kTextureModeItems.
  AddItems(FOrientationCB, {u"Horizontal", u"Vertical", u"Custom"});
  AddItems(FTextureModeCB, {u"Center", u"Fit", u"Original", u"Stretch", u"Tile"});
  for (fmx::TLabel* label :
       {FColLbl, FColToLbl, FColMirLbl, FColMirToLbl, FOpacityLbl, FOrientationLbl, FTextureLbl, FTextureModeLbl})
    SetEditorLabelAppearance(label, 0);
  // The kind runs first, because it selects a button and picks the visible controls and the
  // layout. Only after that are the copy's values pushed into the inputs.
  GetFillKind();
  SetFillValues();
}

void TVKOZRLGraphicsFillEditor::ForgetControls() {
  // The fields are cleared after the inherited cleanup, so the guards in GetFillKind,
  // SetFillValues and UpdateControlPos read null from here on.
  inherited::ForgetControls();
  FNoneBtn = FSolidBtn = FGradientBtn = FTextureBtn = nullptr;
  FColP = FColToP = FColMirP = FColMirToP = nullptr;
  FColLbl = FColToLbl = FColMirLbl = FColMirToLbl = FOpacityLbl = FOrientationLbl = FTextureLbl = FTextureModeLbl =
      nullptr;
  FOpacityTB = nullptr;
  FOrientationCB = FTextureModeCB = nullptr;
  FVScrlBox = nullptr;
  FTextureImage = nullptr;
}

void TVKOZRLGraphicsFillEditor::DoFormResize(rtl::TObject*) {
  if (!frm) return;
  // Below 300 units, scaled by the form's DPI factor, the layout switches to two kind buttons per
  // row and a single column of inputs.
  FSmall = frm->Width() < 300 * TVKOZRLUtils::GetDPIScale(frm, 96);
  UpdateControlPos();
}

void TVKOZRLGraphicsFillEditor::HideControls() {
  // Hides every kind-specific control. The kind buttons and the main preview stay visible.
  for (fmx::TControl* control : std::initializer_list<fmx::TControl*>{
           FColLbl, FColP, FColToLbl, FColToP, FColMirLbl, FColMirP, FColMirToLbl, FColMirToP, FOpacityLbl, FOpacityTB,
           FOrientationLbl, FOrientationCB, FTextureLbl, FTextureImage, FTextureModeLbl, FTextureModeCB})
    control->SetVisible(false);
}

void TVKOZRLGraphicsFillEditor::ShowSolidControls() {
  // Each Show method hides everything first, so a kind switch leaves only the new kind's controls
  // visible.
  HideControls();
  for (fmx::TControl* control : std::initializer_list<fmx::TControl*>{FColLbl, FColP, FOpacityLbl, FOpacityTB})
    control->SetVisible(true);
}

void TVKOZRLGraphicsFillEditor::ShowGradientControls() {
  HideControls();
  for (fmx::TControl* control :
       std::initializer_list<fmx::TControl*>{FColLbl, FColP, FColToLbl, FColToP, FColMirLbl, FColMirP, FColMirToLbl,
                                             FColMirToP, FOpacityLbl, FOpacityTB, FOrientationLbl, FOrientationCB})
    control->SetVisible(true);
}

void TVKOZRLGraphicsFillEditor::ShowTextureControls() {
  HideControls();
  for (fmx::TControl* control :
       std::initializer_list<fmx::TControl*>{FTextureLbl, FTextureImage, FTextureModeLbl, FTextureModeCB})
    control->SetVisible(true);
}

void TVKOZRLGraphicsFillEditor::DoClearFile(rtl::TObject*) { FCopyFill->Assign(nullptr); }

void TVKOZRLGraphicsFillEditor::ChooseKind(TVKOZRLGraphicsFillKind AKind) {
  // Picking the current kind again does nothing.
  if (FCopyFill->Kind() == AKind) return;
  FCopyFill->SetKind(AKind);
  // Reselecting the button and the visible set also re-runs the layout, because the panel's height
  // depends on the kind.
  GetFillKind();
  RepaintPreview();
}

void TVKOZRLGraphicsFillEditor::DoNoneBtnClick(rtl::TObject*) { ChooseKind(gfkNone); }

void TVKOZRLGraphicsFillEditor::DoSolidBtnClick(rtl::TObject*) { ChooseKind(gfkSolid); }

void TVKOZRLGraphicsFillEditor::DoGradientBtnClick(rtl::TObject*) { ChooseKind(gfkGradient); }

void TVKOZRLGraphicsFillEditor::DoTextureBtnClick(rtl::TObject*) { ChooseKind(gfkTexture); }

void TVKOZRLGraphicsFillEditor::DoColPickChange(rtl::TObject*) {
  // Writes only on a change, so a picker that echoes the copy's own colour does not set it again.
  if (FCopyFill->Color() != FColP->Color()) FCopyFill->SetColor(FColP->Color());
}

void TVKOZRLGraphicsFillEditor::DoColToPickChange(rtl::TObject*) {
  if (FCopyFill->ColorTo() != FColToP->Color()) FCopyFill->SetColorTo(FColToP->Color());
}

void TVKOZRLGraphicsFillEditor::DoColMirPickChange(rtl::TObject*) {
  if (FCopyFill->ColorMirror() != FColMirP->Color()) FCopyFill->SetColorMirror(FColMirP->Color());
}

void TVKOZRLGraphicsFillEditor::DoColMirToPickChange(rtl::TObject*) {
  if (FCopyFill->ColorMirrorTo() != FColMirToP->Color()) FCopyFill->SetColorMirrorTo(FColMirToP->Color());
}

void TVKOZRLGraphicsFillEditor::DoOpacityTrackBarChange(rtl::TObject*) {
  // Maps the 0..100 track onto an opacity of 0..1; for example, 35 becomes 0.35.
  const rtl::Single opacity = rtl::Single(FOpacityTB->Value() / 100);
  if (FCopyFill->Opacity() != opacity) FCopyFill->SetOpacity(opacity);
}

void TVKOZRLGraphicsFillEditor::DoOrientationComboChange(rtl::TObject*) {
  const rtl::Integer index = FOrientationCB->ItemIndex();
  // Index 0 is horizontal and 1 is vertical. Anything else, including -1 for no selection, becomes
  // custom.
  const TVKOZRLGraphicsFillOrientation orientation = index == 0 ? gfoHorizontal : index == 1 ? gfoVertical : gfoCustom;
  if (FCopyFill->Orientation() != orientation) FCopyFill->SetOrientation(orientation);
}

namespace {

// The texture-mode list's lines, in order.
constexpr TVKOZRLGraphicsTextureMode kTextureModeItems[] = {gtmCenter, gtmFit, gtmOriginal, gtmStretch, gtmTile};

}  // namespace

void TVKOZRLGraphicsFillEditor::DoTextureModeComboChange(rtl::TObject*) {
  const rtl::Integer index = FTextureModeCB->ItemIndex();
  const TVKOZRLGraphicsTextureMode mode =
      index >= 0 && index < rtl::Integer(std::size(kTextureModeItems)) ? kTextureModeItems[index] : gtmStretch;
  if (FCopyFill->TextureMode() != mode) FCopyFill->SetTextureMode(mode);
}

void TVKOZRLGraphicsFillEditor::DoBitmapAssignClick(rtl::TObject*) {
  // The bitmap editor lives only for this click. It is destroyed when Execute returns.
  const std::unique_ptr<TVKOZRLBitmapEditor> editor(rtl::New<TVKOZRLBitmapEditor>(frm));
  editor->SetBitmap(FCopyFill->Texture());
  editor->Execute();
}

void TVKOZRLGraphicsFillEditor::SetOrientationValue() {
  const TVKOZRLGraphicsFillOrientation orientation = FCopyFill->Orientation();
  FOrientationCB->SetItemIndex(orientation == gfoHorizontal ? 0 : orientation == gfoVertical ? 1 : 2);
}

void TVKOZRLGraphicsFillEditor::SetTextureModeValue() {
  const auto* found = std::find(std::begin(kTextureModeItems), std::end(kTextureModeItems), FCopyFill->TextureMode());
  FTextureModeCB->SetItemIndex(found != std::end(kTextureModeItems) ? rtl::Integer(found - kTextureModeItems) : 3);
}

void TVKOZRLGraphicsFillEditor::RepaintPreview() {
  if (FImage) FImage->Repaint();
  // The texture preview is repainted only while the texture kind has it shown.
  if (FTextureImage && FTextureImage->Visible()) FTextureImage->Repaint();
}

void TVKOZRLGraphicsFillEditor::DoAfterDraw(rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // The copy is painted with the preview outline, so the preview always reflects the current
  // edits.
  AGraphics->Stroke()->Assign(FPreviewStroke.get());
  AGraphics->Fill()->Assign(FCopyFill.get());
  TRectF r = ARect;
  // Insets the rectangle by 2 on each side; for example, a preview 230 wide draws 226.
  InflateRectEx(r, -2, -2);
  AGraphics->DrawRectangle(r, gcrmExpandAll);
}

void TVKOZRLGraphicsFillEditor::DoAfterTextureDraw(rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  TRectF r = ARect;
  InflateRectEx(r, -2, -2);
  AGraphics->DrawBitmap(r, FCopyFill->Texture(), true, false, true, false);
}

void TVKOZRLGraphicsFillEditor::GetFillKind() {
  // All four selections are cleared first, so exactly one button ends up selected. Clearing still
  // runs before the guard when the controls are gone.
  ClearKindButtons();
  if (!FCopyFill || !FNoneBtn) return;
  switch (FCopyFill->Kind()) {
    case gfkNone:
      FNoneBtn->SetSelected(true);
      HideControls();
      break;
    case gfkSolid:
      FSolidBtn->SetSelected(true);
      ShowSolidControls();
      break;
    case gfkGradient:
      FGradientBtn->SetSelected(true);
      ShowGradientControls();
      break;
    case gfkTexture:
      FTextureBtn->SetSelected(true);
      ShowTextureControls();
      break;
  }
  UpdateControlPos();
}

void TVKOZRLGraphicsFillEditor::SetFillValues() {
  if (!FCopyFill || !FNoneBtn) return;
  FColP->SetColor(FCopyFill->Color());
  FColToP->SetColor(FCopyFill->ColorTo());
  FColMirP->SetColor(FCopyFill->ColorMirror());
  FColMirToP->SetColor(FCopyFill->ColorMirrorTo());
  // Converts the 0..1 opacity to whole percent for the track; for example, 0.35 gives 35.
  FOpacityTB->SetValue(std::round(FCopyFill->Opacity() * 100.0));
  SetOrientationValue();
  SetTextureModeValue();
}

void TVKOZRLGraphicsFillEditor::ClearKindButtons() {
  for (TVKOZRLEditorButton* button : {FNoneBtn, FSolidBtn, FGradientBtn, FTextureBtn})
    if (button) button->SetSelected(false);
}

void TVKOZRLGraphicsFillEditor::DoCopyFillChanged(rtl::TObject*) { RepaintPreview(); }

void TVKOZRLGraphicsFillEditor::UpdateControlPos() {
  if (!frm || !FTextureModeCB) return;
  // The panel follows the scroll box's width, and every position below derives from it.
  FTopPanel->SetWidth(FVScrlBox->Width());
  const rtl::Single panelWidth = FTopPanel->Width();
  // Two buttons per row when small, otherwise four. For example, a 230-wide panel gives
  // round(107.5) = 108. A 400-wide panel gives round(93.75) = 94.
  const rtl::Single bw = std::round(FSmall ? (panelWidth - 3 * kMargin) / 2 : (panelWidth - 5 * kMargin) / 4);
  FImage->SetWidth(panelWidth - 2 * kMargin);
  FImage->SetPosition(TPointF(kMargin, kMargin));
  PlaceBelow(FNoneBtn, kMargin, FImage, bw);
  FSolidBtn->SetWidth(bw);
  FSolidBtn->SetPosition(TPointF(Right(FNoneBtn) + kMargin, FNoneBtn->Position().Y));
  FGradientBtn->SetWidth(bw);
  FTextureBtn->SetWidth(bw);
  if (FSmall) {
    // When small, the gradient and texture buttons form a second row under the none and solid
    // buttons.
    PlaceBelow(FGradientBtn, FNoneBtn->Position().X, FNoneBtn);
    FTextureBtn->SetPosition(TPointF(FSolidBtn->Position().X, FGradientBtn->Position().Y));
  } else {
    FGradientBtn->SetPosition(TPointF(Right(FSolidBtn) + kMargin, FNoneBtn->Position().Y));
    FTextureBtn->SetPosition(TPointF(Right(FGradientBtn) + kMargin, FNoneBtn->Position().Y));
  }
  PlaceBelow(FColLbl, FNoneBtn->Position().X, FTextureBtn);
  // Pickers span two buttons less three margins, capped at 200. For example, bw 108 gives 201,
  // which is capped to 200, and bw 94 gives 173.
  const rtl::Single pw = std::min<rtl::Single>(200, FNoneBtn->Width() + FSolidBtn->Width() - 3 * kMargin);
  // The first picker's right edge lines up with the solid button's right edge.
  PlaceBelow(FColP, Right(FSolidBtn) - pw, FColLbl, pw);
  // When small, the colour inputs stack in one column. When wide, the "to" column starts under the
  // gradient button, level with the first label.
  if (FSmall)
    PlaceBelow(FColToLbl, FColLbl->Position().X, FColP);
  else
    PlaceBelow(FColToLbl, FGradientBtn->Position().X, FTextureBtn);
  PlaceBelow(FColToP, Right(FTextureBtn) - pw, FColToLbl, pw);
  PlaceBelow(FColMirLbl, FColLbl->Position().X, FColToP);
  PlaceBelow(FColMirP, FColP->Position().X, FColMirLbl, pw);
  if (FSmall)
    PlaceBelow(FColMirToLbl, FColToLbl->Position().X, FColMirP);
  else
    FColMirToLbl->SetPosition(TPointF(FColToLbl->Position().X, FColMirLbl->Position().Y));
  PlaceBelow(FColMirToP, FColToP->Position().X, FColMirToLbl, pw);
  PlaceBelow(FOpacityLbl, FColMirLbl->Position().X, FColMirToP);
  PlaceBelow(FOpacityTB, FColMirP->Position().X, FOpacityLbl, pw);
  if (FSmall)
    PlaceBelow(FOrientationLbl, FOpacityLbl->Position().X, FOpacityTB);
  else
    FOrientationLbl->SetPosition(TPointF(FColMirToLbl->Position().X, FOpacityLbl->Position().Y));
  PlaceBelow(FOrientationCB, FColMirToP->Position().X, FOrientationLbl, pw);
  // The texture controls take the same area under the buttons as the colour controls. That works
  // only because the two sets are never shown together.
  PlaceBelow(FTextureLbl, FNoneBtn->Position().X, FTextureBtn);
  // When small, the texture preview spans from the first picker to the last mirror picker. When
  // wide, it is fixed at 150.
  FTextureImage->SetHeight(FSmall ? FColMirToP->Position().Y - FColP->Position().Y : 150);
  PlaceBelow(FTextureImage, kMargin, FTextureLbl, panelWidth - 2 * kMargin);
  PlaceBelow(FTextureModeLbl, FTextureLbl->Position().X, FTextureImage);
  PlaceBelow(FTextureModeCB, panelWidth - kMargin - pw, FTextureModeLbl, pw);
  // With the none kind, no inputs are visible and the panel ends just below the preview.
  const fmx::TControl* last = FImage;
  switch (FCopyFill->Kind()) {
    case gfkSolid: last = FOpacityTB; break;
    case gfkGradient: last = FOrientationCB; break;
    case gfkTexture: last = FTextureModeCB; break;
    default: break;
  }
  FitTopPanel(FTopPanel, FVScrlBox, last);
}

// --- The stroke editor

void TVKOZRLGraphicsStrokeEditor::PublishProperties(rtl::TPublisher<TVKOZRLGraphicsStrokeEditor>& P) {
  using T = TVKOZRLGraphicsStrokeEditor;
  P.Property(u"Stroke", &T::Stroke, &T::SetStroke);
  // A default of 0 stands for the theme's background, which replaces it when the editor is built.
  P.Property(u"PreviewBackGroundColor", &T::PreviewBackGroundColor, &T::SetPreviewBackGroundColor).Default(0);
}

TVKOZRLGraphicsStrokeEditor::~TVKOZRLGraphicsStrokeEditor() = default;

void TVKOZRLGraphicsStrokeEditor::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // The stroke's working copy starts solid. Its OnChanged repaints the preview on every edit.
  FCopyStroke.reset(rtl::New<TVKOZRLGraphicsStroke>(gskSolid, 0xFFC0C0C0));
  FCopyStroke->SetOnChanged([this](rtl::TObject* Sender) { DoCopyStrokeChanged(Sender); });
}

void TVKOZRLGraphicsStrokeEditor::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLGraphicsStrokeEditor::Class());
}

void TVKOZRLGraphicsStrokeEditor::Assign(rtl::TPersistent* Source) {
  // Only another stroke editor is accepted, and only its FStroke is copied.
  if (auto* editor = rtl::AsOrNil<TVKOZRLGraphicsStrokeEditor>(Source)) FStroke = editor->FStroke;
}

TVKOZRLCustomEditorDialog::TFrame TVKOZRLGraphicsStrokeEditor::Frame() const {
  // Sets the dialog caption and a size of 240 x 410.
  return {u"Stroke Editor", 240, 410, true};
}

TVKOZRLCustomDesignerForm* TVKOZRLGraphicsStrokeEditor::CreateForm() {
  return fmx::TCommonCustomForm::CreateNew<TVKOZRLGraphicsStrokeEditorForm>(&fmx::Application(), 0);
}

void TVKOZRLGraphicsStrokeEditor::BuildEditor(fmx::TFmxObject* AParent) {
  using T = TVKOZRLGraphicsStrokeEditor;
  if (!AParent) return;
  auto handler = [this](void (T::*AHandler)(rtl::TObject*)) {
    return [this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); };
  };
  FVScrlBox = AddScrollBox(AParent);
  AddTopPanel(FVScrlBox->Content());
  FImage = AddPreview(FTopPanel, FTopPanel, nullptr);
  FImage->SetHeight(80);
  FImage->Margins().SetRect(TRectF(kMargin, kMargin, kMargin, kMargin));
  // Resolves 0 to the theme background before the draw handler is attached. A colour set here
  // stays for later builds.
  if (FPreviewBackGroundColor == 0) FPreviewBackGroundColor = EditorTheme().Background;
  FImage->SetOnAfterDraw([this](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    DoAfterDraw(Sender, AGraphics, ARect);
  });
  FKindLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceKind);
  FKindCB = AddInput<TVKOZRLGraphicsAppearanceEditorComboBox>(FTopPanel, handler(&T::DoKindComboChange));
  FColLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceColor);
  FColP = AddInput<TVKOZRLGraphicsAppearanceColorPicker>(FTopPanel, handler(&T::DoColPickChange));
  FOpacityLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceOpacity);
  FOpacityTB = AddTrackBar(FTopPanel, 100, 5, handler(&T::DoOpacityTrackBarChange));
  FWidthLbl = AddLabel(FTopPanel, sVKOZRLGraphicsAppearanceWidth);
  // Holds the width value. It has a fixed width of 25 and trailing text, so the number ends flush
  // with the track bars' right edge.
  FWidthValLbl = AddLabel(FTopPanel, u"");
  FWidthValLbl->SetTextAlign(fmx::TTextAlign::Trailing);
  FWidthValLbl->SetAutoSize(false);
  FWidthValLbl->SetWidth(25);
  // The width is counted in half units, 0..20, so the track's value 20 means a width of 10.
  FWidthTB = AddTrackBar(FTopPanel, 20, 1, handler(&T::DoWidthTrackBarChange));
  AddBottomPanel(AParent, sVKOZRLGraphicsAppearanceOK, sVKOZRLGraphicsAppearanceCancel);
  const rtl::String dash = sVKOZRLGraphicsAppearanceDash, dot = sVKOZRLGraphicsAppearanceDot;
  // The line index doubles as the stroke kind's value for solid through dash-dot-dot, so this
  // order must follow the kind enum.
  AddItems(FKindCB,
           {sVKOZRLGraphicsAppearanceNone, sVKOZRLGraphicsAppearanceSolid, dash, dot, dash + dot, dash + dot + dot});
  for (fmx::TLabel* label : {FColLbl, FKindLbl, FOpacityLbl, FWidthLbl, FWidthValLbl})
    SetEditorLabelAppearance(label, 0);
  // Values are pushed before the layout. No visible set changes with the kind here.
  SetStrokeValues();
  UpdateControlPos();
}

void TVKOZRLGraphicsStrokeEditor::ForgetControls() {
  inherited::ForgetControls();
  FKindCB = nullptr;
  FColP = nullptr;
  FColLbl = FKindLbl = FOpacityLbl = FWidthLbl = FWidthValLbl = nullptr;
  FOpacityTB = FWidthTB = nullptr;
  FVScrlBox = nullptr;
}

// No small layout exists here, so a resize only reflows the controls.
void TVKOZRLGraphicsStrokeEditor::DoFormResize(rtl::TObject*) { UpdateControlPos(); }

void TVKOZRLGraphicsStrokeEditor::DoClearFile(rtl::TObject*) { FCopyStroke->Assign(nullptr); }

void TVKOZRLGraphicsStrokeEditor::DoKindComboChange(rtl::TObject*) {
  const rtl::Integer index = FKindCB->ItemIndex();
  // For example, index 3 becomes the kind with value 3. Index 0, -1, or anything above
  // dash-dot-dot becomes gskNone.
  const auto kind = TVKOZRLGraphicsStrokeKind(index >= gskSolid && index <= gskDashDotDot ? index : gskNone);
  if (FCopyStroke->Kind() != kind) FCopyStroke->SetKind(kind);
}

void TVKOZRLGraphicsStrokeEditor::DoColPickChange(rtl::TObject*) {
  if (FCopyStroke->Color() != FColP->Color()) FCopyStroke->SetColor(FColP->Color());
}

void TVKOZRLGraphicsStrokeEditor::DoOpacityTrackBarChange(rtl::TObject*) {
  const rtl::Single opacity = rtl::Single(FOpacityTB->Value() / 100);
  if (FCopyStroke->Opacity() != opacity) FCopyStroke->SetOpacity(opacity);
}

void TVKOZRLGraphicsStrokeEditor::DoWidthTrackBarChange(rtl::TObject*) {
  // Halves the track value; for example, 7 becomes a width of 3.5.
  const rtl::Single width = rtl::Single(FWidthTB->Value() / 2);
  if (FCopyStroke->Width() != width) FCopyStroke->SetWidth(width);
  // The shown width is refreshed even when the copy was already equal.
  ShowWidth();
}

void TVKOZRLGraphicsStrokeEditor::SetKindValue() {
  const TVKOZRLGraphicsStrokeKind kind = FCopyStroke->Kind();
  FKindCB->SetItemIndex(kind >= gskSolid && kind <= gskDashDotDot ? rtl::Integer(kind) : 0);
}

void TVKOZRLGraphicsStrokeEditor::RepaintPreview() {
  if (FImage) FImage->Repaint();
}

void TVKOZRLGraphicsStrokeEditor::DoAfterDraw(rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // Paints the whole preview in the background colour with no outline, then draws the sample line
  // with the copy's stroke.
  AGraphics->Fill()->SetKind(gfkSolid);
  AGraphics->Fill()->SetColor(FPreviewBackGroundColor);
  AGraphics->Stroke()->SetKind(gskNone);
  AGraphics->DrawRectangle(ARect, gcrmExpandAll);
  AGraphics->Stroke()->Assign(FCopyStroke.get());
  // Uses the rectangle's size only. For a 230 x 80 preview at the origin, cy = 40 and cx =
  // round(38.3) = 38, so the line runs from x 38 to 190.
  const rtl::Single cy = std::round((ARect.Bottom - ARect.Top) / 2), cx = std::round((ARect.Right - ARect.Left) / 6);
  AGraphics->DrawLine(TPointF(cx, cy), TPointF(5 * cx, cy), gcpmRightDown, gcpmRightDown);
}

void TVKOZRLGraphicsStrokeEditor::SetStrokeValues() {
  if (!FCopyStroke || !FWidthTB) return;
  FColP->SetColor(FCopyStroke->Color());
  FOpacityTB->SetValue(std::round(FCopyStroke->Opacity() * 100.0));
  // Doubles the width into track units; for example, 3.5 becomes 7.
  FWidthTB->SetValue(std::round(FCopyStroke->Width() * 2.0));
  ShowWidth();
  SetKindValue();
}

// Shows the width's shortest decimal form, for example 2.5 as "2.5" with the locale's separator.
void TVKOZRLGraphicsStrokeEditor::ShowWidth() { FWidthValLbl->SetText(SingleToStr(FCopyStroke->Width())); }

void TVKOZRLGraphicsStrokeEditor::DoCopyStrokeChanged(rtl::TObject*) { RepaintPreview(); }

void TVKOZRLGraphicsStrokeEditor::UpdateControlPos() {
  if (!frm || !FWidthTB) return;
  FTopPanel->SetWidth(FVScrlBox->Width());
  const rtl::Single panelWidth = FTopPanel->Width();
  FImage->SetWidth(panelWidth - 2 * kMargin);
  FImage->SetPosition(TPointF(kMargin, kMargin));
  PlaceBelow(FKindLbl, kMargin, FImage);
  // The input width is capped at 200. For example, a 230 panel gives a preview of 220, then 205,
  // capped to 200.
  const rtl::Single w = std::min<rtl::Single>(200, FImage->Width() - 3 * kMargin);
  PlaceBelow(FKindCB, panelWidth - kMargin - w, FKindLbl, w);
  PlaceBelow(FColLbl, FKindLbl->Position().X, FKindCB);
  PlaceBelow(FColP, FKindCB->Position().X, FColLbl, w);
  PlaceBelow(FOpacityLbl, FColLbl->Position().X, FColP);
  PlaceBelow(FOpacityTB, FColP->Position().X, FOpacityLbl, w);
  PlaceBelow(FWidthLbl, FColLbl->Position().X, FOpacityTB);
  // The value label sits on the width label's row, its right edge matching the opacity bar's.
  FWidthValLbl->SetPosition(TPointF(Right(FOpacityTB) - FWidthValLbl->Width(), FWidthLbl->Position().Y));
  PlaceBelow(FWidthTB, FColP->Position().X, FWidthLbl, w);
  // The width bar is always the last control, so the panel's height does not depend on the kind.
  FitTopPanel(FTopPanel, FVScrlBox, FWidthTB);
}

}  // namespace vkozrl
