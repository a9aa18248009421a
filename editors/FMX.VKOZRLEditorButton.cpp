/*
 * Runs the editor button's state and its appearance object. The appearance owns one fill, stroke
 * and font per look, made in its Create and wired so that any change in them goes through
 * DoFillChanged, DoFontChanged or DoStrokeChanged to DoChanged and OnChanged, which the button's
 * Create hooks to Repaint. The pointer hooks keep FHover and FDown, and a release turns into
 * toggling, the form's modal result and OnButtonClick. Toggle buttons of one group under one
 * parent are unselected through SetSelectedByToggle, and SetText keeps the accelerator fields in
 * step with the caption. Each class's Create must run before its accessors, since the owned
 * objects are made only there.
 */
#include "editors/FMX.VKOZRLEditorButton.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

// The names follow the enum's declaration order; keep the two in step when a position is added.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLEditorButtonPosition>) {
  static const rtl::TTypeInfo info = rtl::TTypeInfo::Enumeration(
      u"TVKOZRLEditorButtonPosition", {u"ebpAlone", u"ebpLeft", u"ebpTop", u"ebpCenter", u"ebpRight", u"ebpBottom"});
  return &info;
}

// ebpCenter rounds no corner, so a middle button is square on every side.
TVKOZRLGraphicsCorners EditorButtonCorners(TVKOZRLEditorButtonPosition APosition) {
  switch (APosition) {
    case ebpLeft: return {gcTopLeft, gcBottomLeft};
    case ebpTop: return {gcTopLeft, gcTopRight};
    case ebpCenter: return {};
    case ebpRight: return {gcTopRight, gcBottomRight};
    case ebpBottom: return {gcBottomLeft, gcBottomRight};
    default: return {gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight};
  }
}

// --- Appearance

namespace {

using TLook = TVKOZRLEditorButtonAppearance::TLook;

TAlphaColor ColorOf(const char16_t* AHTML) { return TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()).HTMLToColor(AHTML); }

}  // namespace

void TVKOZRLEditorButtonAppearance::PublishProperties(rtl::TPublisher<TVKOZRLEditorButtonAppearance>& P) {
  using T = TVKOZRLEditorButtonAppearance;
  P.Property(u"Fill", &T::Fill, &T::SetFill);
  P.Property(u"Stroke", &T::Stroke, &T::SetStroke);
  P.Property(u"DisabledFill", &T::DisabledFill, &T::SetDisabledFill);
  P.Property(u"DisabledFont", &T::DisabledFont, &T::SetDisabledFont);
  P.Property(u"DisabledStroke", &T::DisabledStroke, &T::SetDisabledStroke);
  P.Property(u"HoverFill", &T::HoverFill, &T::SetHoverFill);
  P.Property(u"HoverFont", &T::HoverFont, &T::SetHoverFont);
  P.Property(u"HoverStroke", &T::HoverStroke, &T::SetHoverStroke);
  P.Property(u"DownFill", &T::DownFill, &T::SetDownFill);
  P.Property(u"DownFont", &T::DownFont, &T::SetDownFont);
  P.Property(u"DownStroke", &T::DownStroke, &T::SetDownStroke);
  P.Property(u"SelectedFill", &T::SelectedFill, &T::SetSelectedFill);
  P.Property(u"SelectedFont", &T::SelectedFont, &T::SetSelectedFont);
  P.Property(u"SelectedStroke", &T::SelectedStroke, &T::SetSelectedStroke);
  P.Property(u"Font", &T::Font, &T::SetFont);
  P.Property(u"Rounding", &T::Rounding, &T::SetRounding);
  P.Property(u"TextAlignHorizontal", &T::TextAlignHorizontal, &T::SetTextAlignHorizontal).Default(gtaCenter);
  P.Property(u"TextAlignVertical", &T::TextAlignVertical, &T::SetTextAlignVertical).Default(gtaCenter);
  P.Property(u"SelectionLine", &T::SelectionLine, &T::SetSelectionLine);
  P.Property(u"SelectionLineWidth", &T::SelectionLineWidth, &T::SetSelectionLineWidth).Default(0.0f);
}

void TVKOZRLEditorButtonAppearance::Create(TVKOZRLCustomEditorButton* AOwner) {
  inherited::Create();
  FOwner = AOwner;
  // Each look starts from one row of the table: hover fills with light and strokes with dark, down
  // swaps them, selected uses dark for both, and only disabled has its own font colour.
  const TAlphaColor light = ColorOf(u"#4edbfa"), dark = ColorOf(u"#1BADF8");
  struct {
    TLook Look;
    TAlphaColor Fill, Stroke, FontColor;
  } const looks[] = {
      {lkNormal, 0xFFFFFFFF, 0xFFC0C0C0, TVKOZRLGraphicsFont::DefaultColor},
      {lkDisabled, 0xFFFFFFFF, 0xFFA0A0A0, 0xFFA0A0A0},
      {lkHover, light, dark, TVKOZRLGraphicsFont::DefaultColor},
      {lkDown, dark, light, TVKOZRLGraphicsFont::DefaultColor},
      {lkSelected, dark, dark, TVKOZRLGraphicsFont::DefaultColor},
  };
  for (const auto& look : looks) {
    FFills[look.Look].reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, look.Fill, 0xFF808080, 0, 0));
    FStrokes[look.Look].reset(rtl::New<TVKOZRLGraphicsStroke>(gskSolid, look.Stroke));
    FFonts[look.Look].reset(rtl::New<TVKOZRLGraphicsFont>());
    // The colour is set before any handler is attached, so building the looks fires no OnChanged.
    FFonts[look.Look]->SetColor(look.FontColor);
    FFills[look.Look]->SetOnChanged([this](rtl::TObject* Sender) { DoFillChanged(Sender); });
    FFonts[look.Look]->SetOnChanged([this](rtl::TObject* Sender) { DoFontChanged(Sender); });
    FStrokes[look.Look]->SetOnChanged([this](rtl::TObject* Sender) { DoStrokeChanged(Sender); });
  }
}

TVKOZRLEditorButtonAppearance::~TVKOZRLEditorButtonAppearance() = default;

rtl::TPersistent* TVKOZRLEditorButtonAppearance::GetOwner() { return FOwner; }

void TVKOZRLEditorButtonAppearance::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLEditorButtonAppearance>(Source)) return inherited::Assign(Source);
  auto* source = rtl::As<TVKOZRLEditorButtonAppearance>(Source);
  // The scalars are written directly and before the objects, so any OnChanged the object copies
  // fire below already sees the new Rounding and selection line.
  FSelectionLine = source->FSelectionLine;
  FSelectionLineWidth = source->FSelectionLineWidth;
  FRounding = source->FRounding;
  for (TLook look : {lkNormal, lkHover, lkDown, lkSelected, lkDisabled}) {
    FFills[look]->Assign(source->FFills[look].get());
    FFonts[look]->Assign(source->FFonts[look].get());
    FStrokes[look]->Assign(source->FStrokes[look].get());
  }
}

// The explicit change call fires even when the copy changed nothing; AssignFont and AssignStroke
// do the same.
void TVKOZRLEditorButtonAppearance::AssignFill(TLook ALook, TVKOZRLGraphicsFill* Value) {
  FFills[ALook]->Assign(Value);
  DoFillChanged(this);
}

void TVKOZRLEditorButtonAppearance::AssignFont(TLook ALook, TVKOZRLGraphicsFont* Value) {
  FFonts[ALook]->Assign(Value);
  DoFontChanged(this);
}

void TVKOZRLEditorButtonAppearance::AssignStroke(TLook ALook, TVKOZRLGraphicsStroke* Value) {
  FStrokes[ALook]->Assign(Value);
  DoStrokeChanged(this);
}

void TVKOZRLEditorButtonAppearance::SetRounding(rtl::Integer Value) {
  // An equal value returns early and fires no OnChanged; the setters below follow the same rule.
  if (Value == FRounding) return;
  FRounding = Value;
  DoChanged(this);
}

void TVKOZRLEditorButtonAppearance::SetTextAlignHorizontal(TVKOZRLGraphicsTextAlign Value) {
  if (Value == FTextAlignHorizontal) return;
  FTextAlignHorizontal = Value;
  DoChanged(this);
}

void TVKOZRLEditorButtonAppearance::SetTextAlignVertical(TVKOZRLGraphicsTextAlign Value) {
  if (Value == FTextAlignVertical) return;
  FTextAlignVertical = Value;
  DoChanged(this);
}

void TVKOZRLEditorButtonAppearance::SetSelectionLine(bool Value) {
  if (Value == FSelectionLine) return;
  FSelectionLine = Value;
  DoChanged(this);
}

void TVKOZRLEditorButtonAppearance::SetSelectionLineWidth(rtl::Single Value) {
  if (Value == FSelectionLineWidth) return;
  FSelectionLineWidth = Value;
  DoChanged(this);
}

void TVKOZRLEditorButtonAppearance::DoFillChanged(rtl::TObject* Sender) { DoChanged(Sender); }
void TVKOZRLEditorButtonAppearance::DoFontChanged(rtl::TObject* Sender) { DoChanged(Sender); }
void TVKOZRLEditorButtonAppearance::DoStrokeChanged(rtl::TObject* Sender) { DoChanged(Sender); }

// FQuiet gates every route to OnChanged, since the fill, font and stroke handlers all end here.
void TVKOZRLEditorButtonAppearance::DoChanged(rtl::TObject*) {
  if (!FQuiet && FOnChanged) FOnChanged(this);
}

void TVKOZRLEditorButtonAppearance::ScaleBy(rtl::Integer M, rtl::Integer D) {
  {
    // Sizes are written straight in: no change event for them.
    const rtl::TValueScope<bool> quiet(FQuiet, true);
    // With M=3 and D=2, Rounding 6 becomes 9, SelectionLineWidth 4 becomes 6, and a font Height of
    // -12 becomes -18.
    FRounding = TVKOZRLUtils::MulDivInt(FRounding, M, D);
    FSelectionLineWidth = TVKOZRLUtils::MulDivSingle(FSelectionLineWidth, rtl::Single(M), rtl::Single(D));
    // The font's integer size is its Height (the negative pixel size).
    for (auto& font : FFonts) font->SetHeight(TVKOZRLUtils::MulDivInt(font->Height(), M, D));
  }
  // Stroke widths are set outside the quiet scope, so FQuiet does not hold back any change event
  // they raise.
  FStrokes[lkNormal]->SetWidth(rtl::Single(double(FStrokes[lkNormal]->Width()) * M / D));
  for (TLook look : {lkSelected, lkHover, lkDown, lkDisabled})
    FStrokes[look]->SetWidth(TVKOZRLUtils::MulDivSingle(FStrokes[look]->Width(), rtl::Single(M), rtl::Single(D)));
}

// --- Button: life cycle and properties

void TVKOZRLCustomEditorButton::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  Fill()->SetKind(gfkNone);
  Stroke()->SetKind(gskNone);
  DisableBackground();
  // The appearance's OnChanged and the OnChange of the bitmaps and margins all end in Repaint, so
  // editing any owned object redraws the button.
  FAppearance.reset(rtl::New<TVKOZRLEditorButtonAppearance>(this));
  FAppearance->SetOnChanged([this](rtl::TObject* Sender) { DoAppearanceChanged(Sender); });
  FBitmap = std::make_unique<TVKOZRLBitmap>();
  FBitmap->SetOnChange([this](rtl::TObject* Sender) { DoBitmapChanged(Sender); });
  FBitmapMargins = std::make_unique<TVKOZRLMargins>();
  FBitmapMargins->SetOnChange([this](rtl::TObject* Sender) { DoBitmapMarginsChanged(Sender); });
  FDisabledBitmap = std::make_unique<TVKOZRLBitmap>();
  FDisabledBitmap->SetOnChange([this](rtl::TObject* Sender) { DoBitmapChanged(Sender); });
  FText = u"Button";
  FButtonPosition = ebpAlone;
  // Corners are set directly: SetButtonPosition(ebpAlone) would return early on the equal value
  // and never compute them.
  FButtonPositionCorners = EditorButtonCorners(ebpAlone);
  SetWidth(80);
  SetHeight(25);
}

TVKOZRLCustomEditorButton::~TVKOZRLCustomEditorButton() = default;

void TVKOZRLCustomEditorButton::Assign(rtl::TPersistent* Source) { inherited::Assign(Source); }

void TVKOZRLCustomEditorButton::SetEnabled(bool Value) {
  inherited::SetEnabled(Value);
  Repaint();
}

void TVKOZRLCustomEditorButton::BeginUpdate() { inherited::BeginUpdate(); }

void TVKOZRLCustomEditorButton::EndUpdate() {
  inherited::EndUpdate();
  Repaint();
}

void TVKOZRLCustomEditorButton::ChangeDPIScale(rtl::Integer M, rtl::Integer D) {
  inherited::ChangeDPIScale(M, D);
  // MulDivInt answers -1 for a zero divisor: every size would be lost.
  if (D == 0) return;
  // The scaling lands between BeginUpdate and EndUpdate, and EndUpdate then repaints once with
  // every size changed.
  BeginUpdate();
  FAppearance->ScaleBy(M, D);
  EndUpdate();
}

void TVKOZRLCustomEditorButton::SetAppearance(TVKOZRLEditorButtonAppearance* Value) {
  // This copies into the owned appearance, so the caller keeps ownership of Value.
  FAppearance->Assign(Value);
  Repaint();
}

void TVKOZRLCustomEditorButton::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  // The accelerator fields are recomputed before the repaint, so the underline matches the new
  // caption.
  SetAcceleratorChar();
  Repaint();
}

void TVKOZRLCustomEditorButton::SetToggle(bool Value) {
  if (Value == FToggle) return;
  FToggle = Value;
  Repaint();
}

void TVKOZRLCustomEditorButton::SetSelected(bool Value) {
  if (Value == FSelected) return;
  FSelected = Value;
  // Only named groups are searched; unnamed buttons never affect each other.
  if (!FGroupName.empty()) UpdateOtherGroupButtons();
  Repaint();
}

// Changing the name neither repaints nor unselects anyone; the group rule applies at the next
// SetSelected.
void TVKOZRLCustomEditorButton::SetGroupName(const rtl::String& Value) { FGroupName = Value; }

void TVKOZRLCustomEditorButton::SetButtonPosition(TVKOZRLEditorButtonPosition Value) {
  if (Value == FButtonPosition) return;
  FButtonPosition = Value;
  FButtonPositionCorners = EditorButtonCorners(FButtonPosition);
  Repaint();
}

void TVKOZRLCustomEditorButton::SetBitmap(TVKOZRLBitmap* Value) {
  FBitmap->Assign(Value);
  DoBitmapChanged(this);
}

void TVKOZRLCustomEditorButton::SetDisabledBitmap(TVKOZRLBitmap* Value) {
  FDisabledBitmap->Assign(Value);
  DoBitmapChanged(this);
}

void TVKOZRLCustomEditorButton::SetBitmapMargins(TVKOZRLMargins* Value) { FBitmapMargins->Assign(Value); }

void TVKOZRLCustomEditorButton::DoAppearanceChanged(rtl::TObject*) { Repaint(); }
void TVKOZRLCustomEditorButton::DoBitmapChanged(rtl::TObject*) { Repaint(); }
void TVKOZRLCustomEditorButton::DoBitmapMarginsChanged(rtl::TObject*) { Repaint(); }
void TVKOZRLCustomEditorButton::UpdateControlAfterResize() { inherited::UpdateControlAfterResize(); }

// --- Groups and accelerators

void TVKOZRLCustomEditorButton::UpdateOtherGroupButtons() {
  // Only siblings under the same parent are searched; a button without a parent has no group.
  fmx::TFmxObject* parent = Parent();
  if (!parent) return;
  for (rtl::Integer i = 0; i < parent->ChildrenCount(); ++i) {
    fmx::TFmxObject* child = parent->Children(i);
    if (child == this || !rtl::Is<TVKOZRLCustomEditorButton>(child)) continue;
    auto* other = rtl::As<TVKOZRLCustomEditorButton>(child);
    // SetSelectedByToggle writes FSelected without calling UpdateOtherGroupButtons, so the other
    // buttons do not search the group in turn; non-toggle buttons with the same name are left
    // alone.
    if (other->FGroupName == FGroupName && other->FToggle) other->SetSelectedByToggle(false);
  }
}

void TVKOZRLCustomEditorButton::SetSelectedByToggle(bool Value) {
  FSelected = Value;
  Repaint();
}

void TVKOZRLCustomEditorButton::SetAcceleratorChar() {
  // rtl::Pos gives the 1-based place of the first '&', or 0 if there is none; because that index
  // is 1-based, substr at it reads the next character. "&OK" gives pos 1 and the char folded from
  // "O"; "OK&" keeps pos 3 but char 0, since nothing follows.
  FAcceleratorCharPos = rtl::Pos(u"&", FText);
  const bool follows = FAcceleratorCharPos > 0 && FAcceleratorCharPos < rtl::Integer(FText.size());
  FAcceleratorChar = follows ? rtl::FoldCase(FText.substr(FAcceleratorCharPos, 1))[0] : rtl::Char(0);
}

bool TVKOZRLCustomEditorButton::CanTriggerAcceleratorKey() { return FAcceleratorChar != 0 && Visible() && Enabled(); }

void TVKOZRLCustomEditorButton::TriggerAcceleratorKey() { HandleAcceleratorKey(); }

void TVKOZRLCustomEditorButton::HandleAcceleratorKey() {
  if (FOnHandleAcceleratorKey)
    FOnHandleAcceleratorKey(this);
  else if (OnClick())
    OnClick()(this);
}

// --- Pointer

void TVKOZRLCustomEditorButton::HandleMouseLeave() {
  inherited::HandleMouseLeave();
  // Hover is cleared even while disabled, so a state left from before disabling does not stick.
  FHover = false;
  Repaint();
}

void TVKOZRLCustomEditorButton::HandleMouseEnter() {
  inherited::HandleMouseEnter();
  // A disabled button does not record hover; HandleMouseMove sets it later if the pointer stays
  // and the button becomes enabled.
  if (!Enabled()) return;
  FHover = true;
  Repaint();
}

void TVKOZRLCustomEditorButton::HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                                rtl::Single Y) {
  inherited::HandleMouseDown(Button, Shift, X, Y);
  // FDown marks that the press began on this button; HandleMouseUp counts a click only when it is
  // set.
  if (!Enabled()) return;
  FDown = true;
  Repaint();
}

void TVKOZRLCustomEditorButton::HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::HandleMouseMove(Shift, X, Y);
  // This repaints only when hover actually turns on, not on every move.
  if (!Enabled() || FHover) return;
  FHover = true;
  Repaint();
}

void TVKOZRLCustomEditorButton::HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                              rtl::Single Y) {
  inherited::HandleMouseUp(Button, Shift, X, Y);
  if (Enabled()) {
    // Toggling runs before the click, so OnButtonClick already sees the new Selected.
    if (FToggle) SetSelected(!FSelected);
    if (FDown) {
      // The form gets the modal result before OnButtonClick runs.
      if (FModalResult != fmx::mrNone)
        for (rtl::TComponent* owner = Root(); owner; owner = owner->Owner())
          if (rtl::Is<fmx::TCommonCustomForm>(owner)) {
            rtl::As<fmx::TCommonCustomForm>(owner)->SetModalResult(FModalResult);
            break;
          }
      DoButtonClick();
    }
  }
  // FDown is cleared even when disabled, so a press made before disabling cannot turn a later
  // release into a click.
  FDown = false;
  Repaint();
}

void TVKOZRLCustomEditorButton::DoButtonClick() {
  if (FOnButtonClick) FOnButtonClick(this);
}

// --- Published form

void TVKOZRLEditorButton::PublishProperties(rtl::TPublisher<TVKOZRLEditorButton>& P) {
  using T = TVKOZRLEditorButton;
  // One shared method type describes all three events; they are published by type alone, with no
  // getter or setter.
  static const rtl::TTypeInfo notify(rtl::tkMethod, u"TNotifyEvent");
  P.Property(u"Appearance", &T::Appearance, &T::SetAppearance);
  P.Property(u"DisabledBitmap", &T::DisabledBitmap, &T::SetDisabledBitmap);
  P.Property(u"GroupName", &T::GroupName, &T::SetGroupName);
  P.Property(u"Text", &T::Text, &T::SetText);
  P.Property(u"Toggle", &T::Toggle, &T::SetToggle);
  P.Property(u"Selected", &T::Selected, &T::SetSelected);
  P.Property(u"Bitmap", &T::Bitmap, &T::SetBitmap);
  P.Property(u"BitmapMargins", &T::BitmapMargins, &T::SetBitmapMargins);
  P.Property(u"ButtonPosition", &T::ButtonPosition, &T::SetButtonPosition).Default(ebpAlone);
  P.Property(u"ModalResult", &T::ModalResult, &T::SetModalResult).Default(0);
  // The control's own; Hint and OnClick keep the places the control gave them.
  P.Property(u"Hint", &T::Hint, &T::SetHint);
  P.Property(u"ShowHint", &T::ShowHint, &T::SetShowHint).Default(false);
  P.Property(u"OnClick", &notify);
  P.Property(u"OnButtonClick", &notify);
  P.Property(u"OnHandleAcceleratorKey", &notify);
}

void TVKOZRLEditorButton::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  // The class is added to the class registry after the base's own registration.
  rtl::RegisterClass(TVKOZRLEditorButton::Class());
}

}  // namespace vkozrl
