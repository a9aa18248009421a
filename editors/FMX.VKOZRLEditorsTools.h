#pragma once
// The look and frame the editor dialogs share: the light or dark theme colours, the styling
// functions for their panels, buttons and labels, and the dialog keys (Enter answers OK,
// Escape closes). Colour arguments of 0 take the theme's colour.
#include "editors/FMX.VKOZRLEditorButton.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLEditorPanel.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"

namespace vkozrl {

// The colours of one theme.
struct TVKOZRLEditorTheme {
  TAlphaColor Background;  // the dialog and its preview areas
  TAlphaColor Panel;       // the panels' face
  TAlphaColor Line;        // separators and button borders
  TAlphaColor Text;
};

inline constexpr TVKOZRLEditorTheme kEditorLightTheme{0xFFF5F5F5, 0xFFFFFFFF, 0xFFD0D0D0, 0xFF000000};
inline constexpr TVKOZRLEditorTheme kEditorDarkTheme{0xFF3E3E43, 0xFF2D2D30, 0xFF5A5A5F, 0xFFF0F0F0};

// The editors' accent: tab bars, focused frames, the OK button's face.
inline constexpr TAlphaColor kEditorAccent = 0xFF0077BE;

// False when the platform style's background is dark (fmx::GetStyleColor); true without a
// style.
bool IsLightTheme();
const TVKOZRLEditorTheme& EditorTheme();

// A dialog form: Caption, AWidth x AHeight, centred on the screen, filled with the theme's
// background; Enter sets ModalResult 1 and closes a modal form, Escape closes it. The form's
// own OnKeyDown is replaced.
void SetEditorFormAppearance(fmx::TCommonCustomForm& AForm, const rtl::String& ACaption, rtl::Integer AWidth,
                             rtl::Integer AHeight);
// The dialog keys alone, for a form that handles other keys in its own OnKeyDown.
void HandleEditorDialogKey(fmx::TCommonCustomForm& AForm, rtl::Word& Key);

// A panel: face AColor, separator or frame ABorderColor, frame rounding ARounding.
void SetEditorBackPanelAppearance(TVKOZRLEditorPanel* APanel, TAlphaColor AColor, TAlphaColor ABorderColor,
                                  rtl::Integer ARounding);
// A tab of a row of actions: plain face, a bar in AAccentColor under the hovered, pressed or
// selected one.
void SetEditorTabButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                  TAlphaColor AColor, TAlphaColor AFontColor);
// A button with a border that fills with AAccentColor when pressed or selected.
void SetEditorIconButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                   TAlphaColor AColor, TAlphaColor AFontColor);
// The default answer: a face in AAccentColor with text in AFontColor.
void SetEditorOKButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor, rtl::Integer ARounding,
                                 TAlphaColor AFontColor);
// The other answer: a plain face bordered in AAccentColor.
void SetEditorCancelButtonAppearance(TVKOZRLCustomEditorButton* AButton, TAlphaColor AAccentColor,
                                     rtl::Integer ARounding, TAlphaColor AColor, TAlphaColor AFontColor);
void SetEditorLabelAppearance(fmx::TLabel* ALabel, TAlphaColor AFontColor);
// A list on AColor with text in AFontColor; a selected row is a face in AAccentColor, corners
// of ARounding, with white text.
void SetEditorListAppearance(TVKOZRLEditorList* AList, TAlphaColor AAccentColor, rtl::Integer ARounding,
                             TAlphaColor AColor, TAlphaColor AFontColor);

// The editors' captions pass through here: the framework's TranslateText.
rtl::String TranslateTextEx(const rtl::String& AText);

// The OK and Cancel buttons of a dialog's bottom panel, right-aligned (OK left of Cancel),
// the dialog's captions AOkCaption and ACancelCaption through TranslateTextEx, modal results
// 1 and 2.
struct TVKOZRLEditorDialogButtons {
  TVKOZRLEditorButton* Ok;
  TVKOZRLEditorButton* Cancel;
};
TVKOZRLEditorDialogButtons AddEditorDialogButtons(TVKOZRLEditorPanel* APanel, const rtl::String& AOkCaption,
                                                  const rtl::String& ACancelCaption);

}  // namespace vkozrl
