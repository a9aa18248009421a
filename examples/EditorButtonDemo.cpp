/*
 * Brings the editor button into each listed state by replaying, on a fresh form, the input a user
 * would give, then paints the white panel holding it into a 100 x 45 picture. kStates is the fixed
 * table handed out by EditorButtonDemoStates. DrawEditorButtonDemo builds a new form on each call
 * and destroys it on return, so no state carries over to the next picture.
 */
#include "examples/EditorButtonDemo.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"

namespace vkozrl::gallery {
namespace {

// Fields in the order Name, Hover, Down, Selected, Enabled, SelectionLine, ShowAccelerators. Only
// "disabled" has Enabled false.
constexpr TEditorButtonDemoState kStates[] = {
    {"normal", false, false, false, true, false, false},      {"hovered", true, false, false, true, false, false},
    {"pressed", true, true, false, true, false, false},       {"selected", false, false, true, true, false, false},
    {"disabled", false, false, false, false, false, false},   {"selection-line", true, false, false, true, true, false},
    {"accelerators", false, false, false, true, false, true},
};

}  // namespace

std::span<const TEditorButtonDemoState> EditorButtonDemoStates() { return kStates; }

std::unique_ptr<fmx::TBitmap> DrawEditorButtonDemo(const TEditorButtonDemoState& AState) {
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kEditorButtonDemoWidth, kEditorButtonDemoHeight);
  // The panel is the picture: the button's border lies just outside its own rectangle.
  auto* panel = rtl::New<fmx::TPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, kEditorButtonDemoWidth, kEditorButtonDemoHeight);
  panel->SetColor(fmx::TAlphaColors::White);
  panel->SetBorderColor(0);
  auto* button = rtl::New<TVKOZRLEditorButton>(form.get());
  button->SetParent(panel);
  button->SetPosition(TPointF(kEditorButtonDemoLeft, kEditorButtonDemoTop));
  button->SetText(u"&Open");
  // Selected makes the button a toggle, which the click below then switches on.
  button->SetToggle(AState.Selected);
  button->Appearance()->SetSelectionLine(AState.SelectionLine);
  form->Show();
  const TRectF r = button->AbsoluteRect();
  const TPointF middle((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  if (AState.Selected) {  // a click on the toggle button
    form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, middle.X, middle.Y);
    form->MouseUp(fmx::mbLeft, {}, middle.X, middle.Y);
    // Moving the pointer to 0,0 after the click takes it off the button, so the selected picture
    // does not also look hovered.
    form->MouseMove({}, 0, 0);
  }
  if (AState.Hover) form->MouseMove({}, middle.X, middle.Y);
  // No MouseUp follows, so the button is still held down when painted. The pressed state also sets
  // Hover, so the pointer is over the button first.
  if (AState.Down) form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, middle.X, middle.Y);
  if (AState.ShowAccelerators) {
    rtl::Word alt = fmx::vkMenu;
    rtl::Char none = 0;
    // The Alt key is pressed and never released before the paint.
    form->KeyDown(alt, none, {fmx::ssAlt});
  }
  // Enabled is set only after all the input has been replayed.
  button->SetEnabled(AState.Enabled);
  auto picture = std::make_unique<fmx::TBitmap>(kEditorButtonDemoWidth, kEditorButtonDemoHeight);
  panel->PaintTo(*picture->Canvas(), TRectF(0, 0, kEditorButtonDemoWidth, kEditorButtonDemoHeight));
  return picture;
}

}  // namespace vkozrl::gallery
