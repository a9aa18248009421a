/*
 * Holds the shared styling behind the editor dialogs. Every colour argument passes through Or, so
 * 0 picks the current theme's colour. EditorTheme re-checks the platform style's background on
 * each call, so styling picks up a theme switch whenever it runs again. The button styles all go
 * through SetLooks, which fills the five appearance states of a button. AddEditorDialogButtons
 * builds the OK/Cancel pair on a panel and styles it with the same functions.
 */
#include "editors/FMX.VKOZRLEditorsTools.h"

#include "platform/ui/StyleService.h"
#include "platform/ui/Translation.h"

namespace vkozrl {

namespace {

TAlphaColor Or(TAlphaColor AColor, TAlphaColor ATheme) { return AColor != 0 ? AColor : ATheme; }

// AColor moved AAmount (0..1) of the way towards white.
TAlphaColor Lighter(TAlphaColor AColor, double AAmount) {
  // The alpha byte is kept unchanged, and only the three colour channels are blended.
  TAlphaColor result = AColor & 0xFF000000;
  for (int shift : {16, 8, 0}) {
    const double channel = (AColor >> shift) & 0xFF;
    // Channel values truncate on conversion. For example, channel 100 at amount 0.5 gives 100 +
    // 155 * 0.5 = 177.5, which becomes 177. An amount of 0 keeps the colour, and 1 gives white.
    result |= TAlphaColor(channel + (255 - channel) * AAmount) << shift;
  }
  return result;
}

using TLook = TVKOZRLEditorButtonAppearance::TLook;

// One state of a button: face, border (0: none) and text colour.
void SetLook(TVKOZRLEditorButtonAppearance& A, TLook ALook, TAlphaColor AFill, TAlphaColor AStroke, TAlphaColor AFont) {
  TVKOZRLGraphicsFill* fill = A.LookFill(ALook);
  TVKOZRLGraphicsStroke* stroke = A.LookStroke(ALook);
  TVKOZRLGraphicsFont* font = A.LookFont(ALook);
  fill->SetKind(gfkSolid);
  fill->SetColor(AFill);
  stroke->SetKind(AStroke != 0 ? gskSolid : gskNone);
  stroke->SetColor(AStroke);
  font->SetColor(AFont);
}

// The five looks, the disabled one greyed from the normal face.
void SetLooks(TVKOZRLCustomEditorButton* AButton, rtl::Integer ARounding, TAlphaColor AFill, TAlphaColor AStroke,
              TAlphaColor AFont, TAlphaColor AHoverFill, TAlphaColor AHoverStroke, TAlphaColor AHoverFont,
              TAlphaColor ADownFill, TAlphaColor ADownFont) {
  TVKOZRLEditorButtonAppearance& a = *AButton->Appearance();
  SetLook(a, TLook::lkNormal, AFill, AStroke, AFont);
  SetLook(a, TLook::lkHover, AHoverFill, AHoverStroke, AHoverFont);
  // The pressed and selected looks use the fill colour as their border too, so the border merges
  // into the face.
  SetLook(a, TLook::lkDown, ADownFill, ADownFill, ADownFont);
  SetLook(a, TLook::lkSelected, ADownFill, ADownFill, ADownFont);
  // The disabled look ignores the arguments and always takes the theme's panel face, with line
  // colour for both the border and the text.
  SetLook(a, TLook::lkDisabled, EditorTheme().Panel, EditorTheme().Line, EditorTheme().Line);
  a.SetRounding(ARounding);
}

}  // namespace

bool IsLightTheme() {
  TAlphaColor background = 0;
  // When no style colour is available, the light theme is assumed.
  if (!fmx::GetStyleColor(fmx::TStyleColor::Background, background)) return true;
  const int r = (background >> 16) & 0xFF, g = (background >> 8) & 0xFF, b = background & 0xFF;
  // Uses the 299/587/114 weighted brightness against a midpoint of 128. For the dark theme's
  // background, channels 62, 62 and 67 give 18538 + 36394 + 7638 = 62570, which is below 128000,
  // so the result is dark.
  return r * 299 + g * 587 + b * 114 >= 128 * 1000;
}

const TVKOZRLEditorTheme& EditorTheme() { return IsLightTheme() ? kEditorLightTheme : kEditorDarkTheme; }

void HandleEditorDialogKey(fmx::TCommonCustomForm& AForm, rtl::Word& Key) {
  // The key is not cleared, so the form still sees it after this handler.
  if (Key == fmx::vkEscape) {
    AForm.Close();
  } else if (Key == fmx::vkReturn) {
    // The modal result is set before CloseModal so that the caller of the modal show reads OK.
    AForm.SetModalResult(fmx::mrOk);
    AForm.CloseModal();
  }
}

void SetEditorFormAppearance(fmx::TCommonCustomForm& AForm, const rtl::String& ACaption, rtl::Integer AWidth,
                             rtl::Integer AHeight) {
  AForm.SetCaption(ACaption);
  AForm.SetBounds(AForm.Left(), AForm.Top(), AWidth, AHeight);
  AForm.SetPosition(fmx::TFormPosition::ScreenCenter);
  // Only a TCustomForm has a Fill. Other form kinds keep their own background.
  if (auto* form = rtl::AsOrNil<fmx::TCustomForm>(&AForm)) {
    form->Fill().Kind = fmx::TBrushKind::Solid;
    form->Fill().Color = EditorTheme().Background;
  }
  AForm.SetOnKeyDown(
      [&AForm](rtl::TObject*, rtl::Word& Key, rtl::Char&, fmx::TShiftState) { HandleEditorDialogKey(AForm, Key); });
}

void SetEditorBackPanelAppearance(TVKOZRLEditorPanel* APanel, TAlphaColor AColor, TAlphaColor ABorderColor,
                                  rtl::Integer ARounding) {
  APanel->SetColor(Or(AColor, EditorTheme().Panel));
  APanel->SetBorderColor(Or(ABorderColor, EditorTheme().Line));
  APanel->SetRounding(ARounding);
}

void SetEditorTabButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                  TAlphaColor AColor, TAlphaColor AFontColor) {
  const TAlphaColor face = Or(AColor, EditorTheme().Panel), text = Or(AFontColor, EditorTheme().Text);
  // The hover face is the accent half-way to white. The pressed and selected faces are the accent
  // itself, and no border is drawn in any state.
  SetLooks(AButton, ARounding, face, 0, text, Lighter(AAccentColor, 0.5), 0, text, AAccentColor, text);
  AButton->Appearance()->SetSelectionLine(true);
  AButton->Appearance()->SetSelectionLineWidth(3);
}

void SetEditorIconButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                   TAlphaColor AColor, TAlphaColor AFontColor) {
  const TAlphaColor face = Or(AColor, EditorTheme().Panel), text = Or(AFontColor, EditorTheme().Text);
  // The pressed and selected looks switch the text to white on the accent face.
  SetLooks(AButton, ARounding, face, EditorTheme().Line, text, face, AAccentColor, text, AAccentColor, 0xFFFFFFFF);
}

void SetEditorOKButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                 TAlphaColor AFontColor) {
  // The text defaults to white rather than the theme text, because it sits on the accent face.
  const TAlphaColor text = Or(AFontColor, 0xFFFFFFFF), hover = Lighter(AAccentColor, 0.2);
  SetLooks(AButton, ARounding, AAccentColor, AAccentColor, text, hover, hover, text, AAccentColor, text);
}

void SetEditorCancelButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor,
                                     rtl::Integer ARounding, TAlphaColor AColor, TAlphaColor AFontColor) {
  const TAlphaColor face = Or(AColor, EditorTheme().Panel), text = Or(AFontColor, AAccentColor);
  // The hover face is the accent lightened 80% towards white, which stays pale. When pressed, the
  // face fills with the accent and the text turns white.
  SetLooks(AButton, ARounding, face, AAccentColor, text, Lighter(AAccentColor, 0.8), AAccentColor, text, AAccentColor,
           0xFFFFFFFF);
}

void SetEditorLabelAppearance(fmx::TLabel* ALabel, TAlphaColor AFontColor) {
  ALabel->SetFontColor(Or(AFontColor, EditorTheme().Text));
}

void SetEditorListAppearance(TVKOZRLEditorList* AList, TAlphaColor AAccentColor, rtl::Integer ARounding,
                             TAlphaColor AColor, TAlphaColor AFontColor) {
  fmx::TListViewLook look;
  look.Color = Or(AColor, EditorTheme().Panel);
  look.FontColor = Or(AFontColor, EditorTheme().Text);
  // The selection uses the accent as given. A 0 here is not replaced by a theme colour.
  look.SelectionColor = AAccentColor;
  look.SelectedFontColor = 0xFFFFFFFF;
  look.SelectionRounding = rtl::Single(ARounding);
  AList->SetLook(look);
}

rtl::String TranslateTextEx(const rtl::String& AText) { return fmx::TranslateText(AText); }

TVKOZRLEditorDialogButtons AddEditorDialogButtons(TVKOZRLEditorPanel* APanel, const rtl::String& AOkCaption,
                                                  const rtl::String& ACancelCaption) {
  // The buttons are created with the panel's owner as their owner, and the panel is their parent.
  rtl::TComponent* owner = APanel->Owner();
  auto add = [&](const rtl::String& ACaption, fmx::TModalResult AResult, rtl::Single ARightMargin) {
    auto* button = rtl::New<TVKOZRLEditorButton>(owner);
    button->SetParent(APanel);
    button->SetText(TranslateTextEx(ACaption));
    button->SetModalResult(AResult);
    button->SetAlign(fmx::TAlignLayout::Right);
    button->Margins().SetRect(TRectF(5, 5, ARightMargin, 5));
    return button;
  };
  TVKOZRLEditorDialogButtons buttons;
  // Cancel is added first with a 5-unit right margin, and OK follows with none. The header
  // describes the order this produces.
  buttons.Cancel = add(ACancelCaption, fmx::mrCancel, 5);
  SetEditorCancelButtonAppearance(buttons.Cancel, kEditorAccent, 5, 0, 0);
  buttons.Ok = add(AOkCaption, fmx::mrOk, 0);
  // OK's text colour is passed explicitly as white instead of 0.
  SetEditorOKButtonAppearance(buttons.Ok, kEditorAccent, 5, 0xFFFFFFFF);
  return buttons;
}

}  // namespace vkozrl
