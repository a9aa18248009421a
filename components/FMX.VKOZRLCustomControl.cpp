/*
 * Implements the shared control base: overridable hooks for drawing, input, shortcuts, style and
 * export, most of them empty, plus DPI scaling, screen coordinate helpers and settings persistence
 * through the same filter as the component base. TVKOZRLCustomControlBase turns framework events
 * into those hooks: each Do override calls the inherited handler first, stores the mouse position
 * where there is one, then calls the matching Handle hook. Painting runs PaintControl, which calls
 * DoBeforeDraw, then DrawBackground and Draw unless that hook declined, then DoAfterDraw; Export
 * runs the same path with FExporting set. TVKOZRLCustomControl adds a colour, a fill and a stroke
 * that repaint on change, and draws a background rectangle.
 */
#include "components/FMX.VKOZRLCustomControl.h"

#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/ui/StyleService.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Numbers.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

// --- TVKOZRLCustomControlBaseCommon

void TVKOZRLCustomControlBaseCommon::PublishProperties(rtl::TPublisher<TVKOZRLCustomControlBaseCommon>& P) {
  using T = TVKOZRLCustomControlBaseCommon;
  // Left and Top are published through the base's own accessors; each setter moves the control by
  // SetPosition.
  P.Property(u"Left", &T::GetL, &T::SetLeft);
  P.Property(u"Top", &T::GetT, &T::SetTop);
}

void TVKOZRLCustomControlBaseCommon::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  RegisterRuntimeClasses();
}

// The persistence filter interface is handed out only while FBlockPersistenceInterface is false.
// When that flag is set, the last line refuses this IID as well, so the inherited lookup cannot
// find it. Accelerator display is answered here, and every other IID goes to the inherited lookup.
bool TVKOZRLCustomControlBaseCommon::GetInterface(const rtl::TGUID& IID, rtl::IInterface*& Obj) {
  if (IID == IVKOZRLPersistencePropertyFilter::IID && !FBlockPersistenceInterface)
    return rtl::detail::FindInterface<IVKOZRLPersistencePropertyFilter>(this, IID, Obj);
  if (IID == fmx::IAcceleratorKeyDisplay::IID)
    return rtl::detail::FindInterface<fmx::IAcceleratorKeyDisplay>(this, IID, Obj);
  return IID != IVKOZRLPersistencePropertyFilter::IID && inherited::GetInterface(IID, Obj);
}

void TVKOZRLCustomControlBaseCommon::ShowAcceleratorsChanged(bool AShow) {
  // Repaints only on a real change, so a repeated notice with the same value costs nothing.
  if (AShow == FShowAccelerators) return;
  FShowAccelerators = AShow;
  Repaint();
}

void TVKOZRLCustomControlBaseCommon::SetControlAlignment(TVKOZRLControlAlignment AAlignment) {
  // The table is indexed by the enum value, so its order follows TVKOZRLControlAlignment up to
  // caClient; any later value leaves Align as it is.
  static constexpr fmx::TAlignLayout layouts[] = {fmx::TAlignLayout::None,   fmx::TAlignLayout::Top,
                                                  fmx::TAlignLayout::Bottom, fmx::TAlignLayout::Left,
                                                  fmx::TAlignLayout::Right,  fmx::TAlignLayout::Client};
  if (AAlignment <= caClient) SetAlign(layouts[AAlignment]);
}

void TVKOZRLCustomControlBaseCommon::SetControlMargins(rtl::Single ALeft, rtl::Single ATop, rtl::Single ARight,
                                                       rtl::Single ABottom) {
  Margins().SetRect(rtl::TRectF(ALeft, ATop, ARight, ABottom));
}

// Rounds the scaled value and clamps it into Integer range. With FPaintScale 1.25, a value of 8
// gives 10, and a product too large for Integer saturates instead of wrapping.
rtl::Integer TVKOZRLCustomControlBaseCommon::ScalePaintValue(rtl::Integer AValue) const {
  return rtl::ClampToInteger(rtl::Round(AValue * FPaintScale));
}

// The double form keeps the fraction and is not clamped.
double TVKOZRLCustomControlBaseCommon::ScalePaintValue(double AValue) const { return AValue * FPaintScale; }

// Each setter keeps the other coordinate, so SetLeft(5) on a control at (10, 20) moves it to (5,
// 20).
void TVKOZRLCustomControlBaseCommon::SetLeft(rtl::Single AValue) { SetPosition(rtl::TPointF(AValue, GetT())); }
void TVKOZRLCustomControlBaseCommon::SetTop(rtl::Single AValue) { SetPosition(rtl::TPointF(GetL(), AValue)); }

// Reports the component base's version constants, so controls and components share one version.
String TVKOZRLCustomControlBaseCommon::GetVersion() {
  return TVKOZRLComponentHelper::GetVersionNumber(
      TVKOZRLCustomComponent::kMajorVersion, TVKOZRLCustomComponent::kMinorVersion,
      TVKOZRLCustomComponent::kReleaseVersion, TVKOZRLCustomComponent::kBuildVersion);
}

String TVKOZRLCustomControlBaseCommon::GetDocURL() { return String(); }
String TVKOZRLCustomControlBaseCommon::GetTipsURL() { return String(); }
bool TVKOZRLCustomControlBaseCommon::HandleDesignHitTest(const TPointF&) { return false; }
TPointF TVKOZRLCustomControlBaseCommon::GetClientMousePos() { return FClientMousePos; }
TPointF TVKOZRLCustomControlBaseCommon::ConvertScreenToClient(const TPointF& P) { return ScreenToLocalEx(P); }
TPointF TVKOZRLCustomControlBaseCommon::ConvertClientToScreen(const TPointF& P) { return LocalToScreenEx(P); }

// The caller owns the returned bitmap.
std::unique_ptr<fmx::TBitmap> TVKOZRLCustomControlBaseCommon::GetDragObjectScreenShot() { return MakeScreenshot(); }

bool TVKOZRLCustomControlBaseCommon::GetAdaptToStyle() { return FAdaptToStyle; }
bool TVKOZRLCustomControlBaseCommon::HasShortCut(const String&) { return false; }
void TVKOZRLCustomControlBaseCommon::HandleShortCut(const String&) {}
void TVKOZRLCustomControlBaseCommon::ExecuteShortCutMethod(const String&) {}
bool TVKOZRLCustomControlBaseCommon::IsShortCutHintActive() { return false; }

// Scales compound: starting from 1.0, a change with M 144 and D 96 gives 1.5, and a later one with
// M 192 and D 144 gives 2.0.
void TVKOZRLCustomControlBaseCommon::ChangeDPIScale(rtl::Integer M, rtl::Integer D) {
  // A zero divisor would make every later size infinite.
  if (D != 0) FPaintScale = FPaintScale * M / D;
}

void TVKOZRLCustomControlBaseCommon::DestroyGraphicElements() {}
void TVKOZRLCustomControlBaseCommon::SetDefaultGraphicColors() {}

void TVKOZRLCustomControlBaseCommon::SetAdaptToStyle(bool AValue) {
  // The flag is stored before styling, so StyleChangedHandler sees it later. Turning it off
  // restores the default look instead of keeping the styled one.
  FAdaptToStyle = AValue;
  if (AValue)
    ApplyStyle();
  else
    ResetToDefaultStyle();
}

void TVKOZRLCustomControlBaseCommon::CancelHint() {}
void TVKOZRLCustomControlBaseCommon::BeginDrag() {}
void TVKOZRLCustomControlBaseCommon::ApplyStyle() {}
void TVKOZRLCustomControlBaseCommon::ResetToDefaultStyle() {}

void TVKOZRLCustomControlBaseCommon::HandleMouseLeave() {}
void TVKOZRLCustomControlBaseCommon::HandleMouseEnter() {}

void TVKOZRLCustomControlBaseCommon::HandleMouseDown(fmx::TMouseButton, fmx::TShiftState, rtl::Single, rtl::Single) {
  // Captures the mouse on press, and HandleMouseUp releases it; an override that skips the
  // inherited call takes over both steps.
  CaptureEx();
}

void TVKOZRLCustomControlBaseCommon::HandleMouseMove(fmx::TShiftState, rtl::Single, rtl::Single) {}
void TVKOZRLCustomControlBaseCommon::HandleDblClick(rtl::Single, rtl::Single) {}

void TVKOZRLCustomControlBaseCommon::HandleMouseUp(fmx::TMouseButton, fmx::TShiftState, rtl::Single, rtl::Single) {
  ReleaseCaptureEx();
}

void TVKOZRLCustomControlBaseCommon::HandleKeyPress(rtl::Char&) {}
void TVKOZRLCustomControlBaseCommon::HandleKeyDown(rtl::Word&, fmx::TShiftState) {}
void TVKOZRLCustomControlBaseCommon::HandleDialogKey(rtl::Word&, fmx::TShiftState) {}
void TVKOZRLCustomControlBaseCommon::HandleKeyUp(rtl::Word&, fmx::TShiftState) {}
void TVKOZRLCustomControlBaseCommon::HandleMouseWheel(fmx::TShiftState, rtl::Integer, bool&) {}
void TVKOZRLCustomControlBaseCommon::HandleDragOver(rtl::TObject*, const TPointF&, bool&) {}
void TVKOZRLCustomControlBaseCommon::HandleDragDrop(rtl::TObject*, const TPointF&) {}

void TVKOZRLCustomControlBaseCommon::GetShortCutHints(rtl::TStrings&) {}
void TVKOZRLCustomControlBaseCommon::ShowShortCutHint() {}
void TVKOZRLCustomControlBaseCommon::CustomizeShortCut(TVKOZRLHint*, const String&, const TRectF&, TPointF&) {}
void TVKOZRLCustomControlBaseCommon::CancelShortCutHint(bool) {}

void TVKOZRLCustomControlBaseCommon::StyleChangedHandler(rtl::TObject*, rtl::TObject*) {
  // Style changes are ignored unless the control adapts to style.
  if (GetAdaptToStyle()) ApplyStyle();
}

String TVKOZRLCustomControlBaseCommon::GetHintString() { return Hint(); }
// A control has a hint exactly when GetHintString is non-empty, so overriding that method changes
// both answers.
bool TVKOZRLCustomControlBaseCommon::HasHint() { return !GetHintString().empty(); }
void TVKOZRLCustomControlBaseCommon::Invalidate() { DrawControl(); }

bool TVKOZRLCustomControlBaseCommon::IsAppearanceProperty(rtl::TObject* AObject, const String& APropertyName,
                                                          rtl::TTypeKind AKind) {
  return IsAppearancePropertyOf(AObject, APropertyName, AKind);
}

bool TVKOZRLCustomControlBaseCommon::CanSaveProperty(rtl::TObject* AObject, const String& APropertyName,
                                                     rtl::TTypeKind AKind) {
  bool result = FSettings.AllowsSave(this, AObject, APropertyName, AKind);
  DoCanSaveProperty(AObject, APropertyName, AKind, result);
  return result;
}

bool TVKOZRLCustomControlBaseCommon::CanLoadProperty(rtl::TObject* AObject, const String& APropertyName,
                                                     rtl::TTypeKind AKind) {
  bool result = true;
  DoCanLoadProperty(AObject, APropertyName, AKind, result);
  return result;
}

namespace {

// Where a form's client area starts on the screen; the origin without a form.
TPointF FormOrigin(fmx::TFmxObject* ARoot) {
  // A root that is not a form gives nil, and so a zero offset.
  auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(ARoot);
  return form ? TPointF(form->Left(), form->Top()) : TPointF();
}

}  // namespace

// Adds the form's Left and Top to the absolute position: absolute (10, 5) on a form at (100, 200)
// gives (110, 205). ScreenToLocalEx subtracts the same offset before converting back, so the two
// undo each other.
TPointF TVKOZRLCustomControlBaseCommon::LocalToScreenEx(const TPointF& P) {
  const TPointF absolute = LocalToAbsolute(P);
  const TPointF origin = FormOrigin(Root());
  return TPointF(absolute.X + origin.X, absolute.Y + origin.Y);
}

TPointF TVKOZRLCustomControlBaseCommon::ScreenToLocalEx(const TPointF& P) {
  const TPointF origin = FormOrigin(Root());
  return AbsoluteToLocal(TPointF(P.X - origin.X, P.Y - origin.Y));
}

// The content rect defaults to the control rect, which is the local rect.
TRectF TVKOZRLCustomControlBaseCommon::GetContentRect() { return GetControlRect(); }
TRectF TVKOZRLCustomControlBaseCommon::GetControlRect() { return LocalRect(); }
bool TVKOZRLCustomControlBaseCommon::IsExporting() { return FExporting; }
void TVKOZRLCustomControlBaseCommon::RegisterRuntimeClasses() {}

// BeforeExport and AfterExport run outside the scope, so IsExporting is true only while
// PaintControl draws into AGraphics.
void TVKOZRLCustomControlBaseCommon::Export(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  BeforeExport();
  {
    const rtl::TValueScope<bool> exporting(FExporting, true);
    PaintControl(AGraphics, ARect);
  }
  AfterExport();
}

void TVKOZRLCustomControlBaseCommon::BeforeExport() {}
void TVKOZRLCustomControlBaseCommon::AfterExport() {}
void TVKOZRLCustomControlBaseCommon::TurnOffAnimation(rtl::TObject*) {}
void TVKOZRLCustomControlBaseCommon::UpdateControlAfterResize() {}
void TVKOZRLCustomControlBaseCommon::CreateCheckBoxBitmaps() {}
void TVKOZRLCustomControlBaseCommon::CreateRadioButtonBitmaps() {}
void TVKOZRLCustomControlBaseCommon::CreateButtonBitmaps(rtl::Single, rtl::Single) {}
void TVKOZRLCustomControlBaseCommon::DoBeforeDraw(TVKOZRLGraphics*, const TRectF&, bool&) {}
void TVKOZRLCustomControlBaseCommon::DoAfterDraw(TVKOZRLGraphics*, const TRectF&) {}
void TVKOZRLCustomControlBaseCommon::DoCanSaveProperty(rtl::TObject*, const String&, rtl::TTypeKind, bool&) {}
void TVKOZRLCustomControlBaseCommon::DoCanLoadProperty(rtl::TObject*, const String&, rtl::TTypeKind, bool&) {}
void TVKOZRLCustomControlBaseCommon::DrawBackground(TVKOZRLGraphics*, const TRectF&) {}
void TVKOZRLCustomControlBaseCommon::Draw(TVKOZRLGraphics*, const TRectF&) {}
void TVKOZRLCustomControlBaseCommon::DrawControl() { Repaint(); }
void TVKOZRLCustomControlBaseCommon::CaptureEx() { Capture(); }
void TVKOZRLCustomControlBaseCommon::ReleaseCaptureEx() { ReleaseCapture(); }
fmx::TBitmap* TVKOZRLCustomControlBaseCommon::GetCheckBoxBitmap(bool, bool, bool) { return nullptr; }
fmx::TBitmap* TVKOZRLCustomControlBaseCommon::GetRadioButtonBitmap(bool, bool, bool) { return nullptr; }

fmx::TBitmap* TVKOZRLCustomControlBaseCommon::GetButtonBitmap(rtl::Single, rtl::Single, bool, bool, bool) {
  return nullptr;
}

// A control whose root is a TVKOZRLCustomDesignerForm is not at design time, even while its state
// says designing.
bool TVKOZRLCustomControlBaseCommon::IsDesignTime() { return IsDesigning() && !IsDesignerForm(); }
bool TVKOZRLCustomControlBaseCommon::IsLoading() { return ComponentState().Contains(rtl::csLoading); }
bool TVKOZRLCustomControlBaseCommon::IsReading() { return ComponentState().Contains(rtl::csReading); }
bool TVKOZRLCustomControlBaseCommon::IsDesigning() { return ComponentState().Contains(rtl::csDesigning); }
bool TVKOZRLCustomControlBaseCommon::IsDesignerForm() { return rtl::Is<TVKOZRLCustomDesignerForm>(Root()); }
bool TVKOZRLCustomControlBaseCommon::IsDestroying() { return ComponentState().Contains(rtl::csDestroying); }

void TVKOZRLCustomControlBaseCommon::SaveSettingsToFile(const String& AFileName, bool AAppearanceOnly) {
  FSettings.SaveToFile(this, AFileName, AAppearanceOnly);
}

void TVKOZRLCustomControlBaseCommon::LoadSettingsFromFile(const String& AFileName) {
  TVKOZRLPersistence::LoadSettingsFromFile(this, AFileName);
}

void TVKOZRLCustomControlBaseCommon::SaveSettingsToStream(rtl::TStream& AStream, bool AAppearanceOnly) {
  FSettings.SaveToStream(this, AStream, AAppearanceOnly);
}

void TVKOZRLCustomControlBaseCommon::LoadSettingsFromStream(rtl::TStream& AStream) {
  TVKOZRLPersistence::LoadSettingsFromStream(this, AStream);
}

void TVKOZRLCustomControlBaseCommon::PaintControl(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // DoBeforeDraw can clear defaultDraw to take over the background and body, and DoAfterDraw runs
  // either way. FBackgroundDisabled skips only the background.
  bool defaultDraw = true;
  DoBeforeDraw(AGraphics, ARect, defaultDraw);
  if (defaultDraw) {
    if (!FBackgroundDisabled) DrawBackground(AGraphics, ARect);
    Draw(AGraphics, ARect);
  }
  DoAfterDraw(AGraphics, ARect);
}

// --- TVKOZRLCustomControlBase

void TVKOZRLCustomControlBase::Paint(fmx::TCanvas& ACanvas) {
  // Wraps the framework canvas in a graphics object for this paint only; the unique_ptr frees it
  // when Paint returns.
  const std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(&ACanvas, false));
  PaintControl(graphics.get(), LocalRect());
}

void TVKOZRLCustomControlBase::DoMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                           rtl::Single Y) {
  // The inherited handler runs first, then the position is stored, so GetClientMousePos is current
  // when the hook runs.
  inherited::DoMouseDown(Button, Shift, X, Y);
  SetClientMousePos(TPointF(X, Y));
  HandleMouseDown(Button, Shift, X, Y);
}

void TVKOZRLCustomControlBase::DoMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::DoMouseMove(Shift, X, Y);
  SetClientMousePos(TPointF(X, Y));
  HandleMouseMove(Shift, X, Y);
}

void TVKOZRLCustomControlBase::DoMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                         rtl::Single Y) {
  inherited::DoMouseUp(Button, Shift, X, Y);
  SetClientMousePos(TPointF(X, Y));
  HandleMouseUp(Button, Shift, X, Y);
}

// The double-click event carries no coordinates, so the hook gets the position stored by the last
// mouse down, move or up.
void TVKOZRLCustomControlBase::DoDblClick() {
  inherited::DoDblClick();
  const TPointF at = GetClientMousePos();
  HandleDblClick(at.X, at.Y);
}

void TVKOZRLCustomControlBase::DoMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  inherited::DoMouseWheel(Shift, WheelDelta, Handled);
  HandleMouseWheel(Shift, WheelDelta, Handled);
}

void TVKOZRLCustomControlBase::DoMouseEnter() {
  inherited::DoMouseEnter();
  HandleMouseEnter();
}

void TVKOZRLCustomControlBase::DoMouseLeave() {
  inherited::DoMouseLeave();
  HandleMouseLeave();
}

void TVKOZRLCustomControlBase::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
  // The inherited handler may zero Key or KeyChar first. HandleKeyDown can zero Key to keep it
  // from HandleDialogKey. The character reaches HandleKeyPress whatever happened to Key.
  inherited::DoKeyDown(Key, KeyChar, Shift);
  if (Key != 0) HandleKeyDown(Key, Shift);
  if (Key != 0) HandleDialogKey(Key, Shift);
  if (KeyChar != 0) HandleKeyPress(KeyChar);
}

void TVKOZRLCustomControlBase::DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
  inherited::DoKeyUp(Key, KeyChar, Shift);
  if (Key != 0) HandleKeyUp(Key, Shift);
}

void TVKOZRLCustomControlBase::DoDragOver(rtl::TObject* Source, const TPointF& Point, bool& Accept) {
  inherited::DoDragOver(Source, Point, Accept);
  HandleDragOver(Source, Point, Accept);
}

void TVKOZRLCustomControlBase::DoDragDrop(rtl::TObject* Source, const TPointF& Point) {
  inherited::DoDragDrop(Source, Point);
  HandleDragDrop(Source, Point);
}

void TVKOZRLCustomControlBase::DoResize() {
  inherited::DoResize();
  UpdateControlAfterResize();
}

// --- TVKOZRLCustomControl

void TVKOZRLCustomControl::PublishProperties(rtl::TPublisher<TVKOZRLCustomControl>& P) {
  using T = TVKOZRLCustomControl;
  // Static, so the address handed to the publisher stays valid after this call.
  static const rtl::TTypeInfo afterDrawEvent(rtl::tkMethod, u"TVKOZRLAfterDrawEvent");
  // Color is published with kDefaultColor as its default, the same value ResetToDefaultStyle
  // restores.
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo()).Default(kDefaultColor);
  P.Property(u"OnAfterDraw", &afterDrawEvent);
}

void TVKOZRLCustomControl::Create(rtl::TComponent* AOwner) {
  // The inherited Create calls RegisterRuntimeClasses, which at this level also registers this
  // class. The fill and stroke are created afterwards, each repainting the control when it
  // changes.
  inherited::Create(AOwner);
  FFill.reset(rtl::New<TVKOZRLGraphicsFill>());
  FStroke.reset(rtl::New<TVKOZRLGraphicsStroke>());
  FFill->SetOnChanged([this](rtl::TObject*) { Repaint(); });
  FStroke->SetOnChanged([this](rtl::TObject*) { Repaint(); });
}

void TVKOZRLCustomControl::Assign(rtl::TPersistent* Source) {
  // Only another custom control is copied field by field; any other source goes to the inherited
  // Assign.
  auto* source = rtl::AsOrNil<TVKOZRLCustomControl>(Source);
  if (!source) return inherited::Assign(Source);
  SetColor(source->FColor);
  FFill->Assign(source->FFill.get());
  FStroke->Assign(source->FStroke.get());
}

void TVKOZRLCustomControl::SetColor(TAlphaColor AValue) {
  if (AValue == FColor) return;
  FColor = AValue;
  Repaint();
}

void TVKOZRLCustomControl::SetEnabled(bool Value) {
  // Repaints only when Enabled actually changes.
  if (Value == Enabled()) return;
  inherited::SetEnabled(Value);
  Repaint();
}

void TVKOZRLCustomControl::ApplyStyle() {
  inherited::ApplyStyle();
  TAlphaColor color;
  // Takes the style's background colour when the style service gives one; otherwise the colour
  // stays as it was.
  if (fmx::GetStyleColor(fmx::TStyleColor::Background, color)) SetColor(color);
}

void TVKOZRLCustomControl::ResetToDefaultStyle() {
  inherited::ResetToDefaultStyle();
  SetColor(kDefaultColor);
}

// The setters copy into the owned objects instead of taking AValue, so the control keeps owning
// its fill and stroke along with their repaint handlers.
void TVKOZRLCustomControl::SetFill(TVKOZRLGraphicsFill* AValue) { FFill->Assign(AValue); }
void TVKOZRLCustomControl::SetStroke(TVKOZRLGraphicsStroke* AValue) { FStroke->Assign(AValue); }

void TVKOZRLCustomControl::RegisterRuntimeClasses() {
  // Chains to the base, so each class level registers itself.
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLCustomControl::Class());
}

void TVKOZRLCustomControl::DoAfterDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  inherited::DoAfterDraw(AGraphics, ARect);
  // The event fires after the inherited after-draw hook, and only when it is assigned.
  if (FOnAfterDraw) FOnAfterDraw(this, AGraphics, ARect);
}

void TVKOZRLCustomControl::DrawBackground(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  inherited::DrawBackground(AGraphics, ARect);
  // Fills ARect with the solid colour FColor and outlines it with the stroke, or with no outline
  // when StrokeDisabled() is true.
  AGraphics->SetFillKind(gfkSolid);
  AGraphics->SetFillColor(FColor);
  if (StrokeDisabled())
    AGraphics->SetStrokeKind(gskNone);
  else
    AGraphics->SetStroke(FStroke.get());
  AGraphics->DrawRectangle(ARect, gcrmNone);
}

}  // namespace vkozrl
