/*
 * Shows the styles editor and the built-in styles on a small form holding an editor button and a
 * scroll bar. RunStylesDemo opens the editor on that form, with scopes that answer its save dialog
 * and drive its modal loop. It clicks through applying one style, then combining two and saving
 * the result into AFolder. It then paints the dialog, the styled form and a sheet of every
 * built-in style.
 */
#include "examples/StylesDemo.h"

#include "controls/FMX.VKOZRLScrollBar.h"
#include "editors/FMX.VKOZRLEditorButton.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLStylesEditor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {
namespace {

std::unique_ptr<fmx::TBitmap> Paint(fmx::TCustomForm& AForm, int AWidth, int AHeight) {
  auto picture = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  AForm.PaintTo(*picture->Canvas(), TRectF(0, 0, rtl::Single(AWidth), rtl::Single(AHeight)));
  return picture;
}

// A form with an editor button and a scroll bar, the controls the built-in styles style.
std::unique_ptr<fmx::TForm> MakeForm() {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kStylesDemoFormWidth, kStylesDemoFormHeight);
  auto* button = rtl::New<TVKOZRLEditorButton>(form.get());
  button->SetParent(form.get());
  button->SetText(u"Styled");
  button->SetPosition(TPointF(20, 20));
  auto* bar = rtl::New<TVKOZRLScrollBar>(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(260, 10, 20, 100);
  return form;
}

std::unique_ptr<fmx::TBitmap> PaintBuiltInStyles() {
  rtl::TStringList names;
  TVKOZRLStylesEditor::LoadStylesFromResources(&names);
  // Rounds up so a partial last row still gets room: 7 styles in 3 columns give 3 rows.
  const int rows = (names.Count() + kBuiltInStylesColumns - 1) / kBuiltInStylesColumns;
  auto sheet =
      std::make_unique<fmx::TBitmap>(kBuiltInStylesColumns * kStylesDemoFormWidth, rows * kStylesDemoFormHeight);
  for (rtl::Integer i = 0; i < names.Count(); ++i) {
    const std::unique_ptr<fmx::TForm> form = MakeForm();
    // Each style gets a fresh form and manager, so no style carries over to the next.
    TVKOZRLStylesManager manager;
    manager.SetStyleForm(form.get());
    manager.LoadStyleFromResource(names.Strings(i));
    // Styles fill the sheet row by row; with 3 columns, style 4 lands in column 1 of row 1.
    const auto x = rtl::Single(i % kBuiltInStylesColumns * kStylesDemoFormWidth);
    const auto y = rtl::Single(i / kBuiltInStylesColumns * kStylesDemoFormHeight);
    form->PaintTo(*sheet->Canvas(), TRectF(x, y, x + kStylesDemoFormWidth, y + kStylesDemoFormHeight));
  }
  return sheet;
}

}  // namespace

TStylesDemoOutput RunStylesDemo(const std::filesystem::path& AFolder) {
  TStylesDemoOutput output;
  output.CombinedFile = AFolder / "combined.style";
  const std::unique_ptr<fmx::TForm> form = MakeForm();

  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* editor = rtl::New<TVKOZRLStylesEditor>(owner.get());
  editor->SetStylesForm(form.get());
  fmx::TFileDialogDriverScope saveAs([&](fmx::TCommonFileDialog& ADialog) {
    // The save dialog is answered with this path and accepted by returning true.
    ADialog.SetFileName(rtl::Utf8ToString((AFolder / "combined").string()));  // the style filter adds .style
    return true;
  });
  // Acts for the user while the editor's dialog is modal; the clicks go through the dialog's own
  // mouse input.
  fmx::TModalDriverScope user([&](fmx::TCommonCustomForm& ADialog) {
    const auto click = [&](TPointF APoint) {
      ADialog.MouseDown(fmx::mbLeft, {fmx::ssLeft}, APoint.X, APoint.Y);
      ADialog.MouseUp(fmx::mbLeft, {}, APoint.X, APoint.Y);
    };
    const auto middle = [](const fmx::TControl& AControl) {
      const TRectF r = AControl.AbsoluteRect();
      return TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    const TRectF list = editor->ListBox()->AbsoluteRect();
    // Takes list rows as 28 high from the list's top and clicks 50 in and 14 down, at a row's
    // middle.
    const auto row = [&](int AIndex) { return TPointF(list.Left + 50, list.Top + 28 * rtl::Single(AIndex) + 14); };
    click(row(2));  // ZRL_DARK
    click(middle(*editor->ButtonApply()));
    click(row(0));  // with ZRL_DEFAULT
    click(middle(*editor->ButtonCombine()));
    // Painted before OK closes the dialog, so the picture shows the combined selection.
    output.Dialog = Paint(*rtl::As<fmx::TCustomForm>(&ADialog), 600, 400);
    click(middle(*editor->ButtonOk()));
  });
  editor->Execute();
  // Painted after Execute returns, showing the style the editor left on the form.
  output.Form = Paint(*form, kStylesDemoFormWidth, kStylesDemoFormHeight);
  output.BuiltInStyles = PaintBuiltInStyles();
  return output;
}

}  // namespace vkozrl::gallery
