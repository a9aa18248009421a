/*
 * Builds a form whose four demo controls are bound to a people table through one data binder. It
 * then opens the binder's editor on each control in turn and records a picture of every editor
 * window. Each opening goes through a modal driver scope. The scope's callback runs on the shown
 * window, clicks the window's first editor button when edit mode is asked for, and paints the
 * window before the scope ends. Shots are appended in the order of the open calls, so the fifth
 * shot is the list again in edit mode.
 */
#include "examples/BindingEditorDemo.h"

#include "data-editors/FMX.VKOZRLDataBindingEditor.h"
#include "examples/BindingControls.h"
#include "platform/ui/Forms.h"

namespace vkozrl::gallery {

namespace {

// Creates a T owned by the form, names it and parents it to the form. The left of 8 and width of
// 344 leave 8 pixels on each side of the 360-wide form, so only the top and height vary per
// control.
template <class T>
T* AddControl(fmx::TForm& AForm, const char16_t* AName, rtl::Single ATop, rtl::Single AHeight) {
  T* control = rtl::New<T>(&AForm);
  control->SetName(AName);
  control->SetParent(&AForm);
  control->SetBounds(8, ATop, 344, AHeight);
  return control;
}

// The window as it shows now.
std::unique_ptr<fmx::TBitmap> Shoot(fmx::TCommonCustomForm& AWindow) {
  // The bitmap always has the demo's fixed size, whatever the window's own size, so every shot has
  // the same dimensions.
  auto picture = std::make_unique<fmx::TBitmap>(kBindingEditorDemoWidth, kBindingEditorDemoHeight);
  rtl::As<fmx::TCustomForm>(&AWindow)->PaintTo(*picture->Canvas(),
                                               rtl::TRectF(0, 0, kBindingEditorDemoWidth, kBindingEditorDemoHeight));
  return picture;
}

}  // namespace

std::vector<TBindingEditorDemoShot> RunBindingEditorDemo(const std::filesystem::path& AFolder) {
  const std::filesystem::path file = AFolder / "binding-editor.sqlite";
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, 360, 300);
  db::TDataSource* source = OpenBindingDemoPeople(*form, file);
  source->SetName(u"PeopleSource");

  auto* name = AddControl<TDemoText>(*form, u"NameText", 8, 24);
  name->Title = u"Name";
  auto* list = AddControl<TDemoList>(*form, u"NameList", 40, 84);
  auto* table = AddControl<TDemoTable>(*form, u"PeopleTable", 132, 100);
  auto* grid = AddControl<TDemoGrid>(*form, u"PeopleGrid", 240, 110);

  // The binder is owned by the form, like the controls, so it goes away with the form when the
  // function returns.
  auto* binder = rtl::New<TVKOZRLDataBinder>(form.get());
  binder->SetName(u"Binder");
  binder->ConnectSingle(name, source, u"Text", u"name");
  binder->ConnectList(list, source, u"Lines", u"name");
  binder->ConnectColumnList(table, source, u"Rows", u"Columns", u"Text", u"Cells.Text");
  binder->ConnectGrid(grid, source);
  binder->SetActive(true);
  // Moves the dataset to its next record while the binding is already active, after the four
  // connections are made.
  source->DataSet()->Next();

  std::vector<TBindingEditorDemoShot> shots;
  // Each call installs the driver, then StartEditor runs the editor's modal window. The driver's
  // callback fires on that window, so the shot is pushed before StartEditor returns. AEditMode
  // only decides whether the Edit button is clicked first.
  const auto open = [&](rtl::TObject* AControl, const char* AName, bool AEditMode) {
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AWindow) {
      // The first button of the window is its Edit button.
      for (rtl::Integer i = 0; AEditMode && i < AWindow.ComponentCount(); ++i)
        if (auto* edit = rtl::AsOrNil<TVKOZRLEditorButton>(AWindow.Components(i))) {
          // A down and an up at the same point make a click in the middle of the button. For a
          // rectangle from 10,20 to 90,45, the middle is 50, 32.5.
          const rtl::TRectF r = edit->AbsoluteRect();
          const rtl::TPointF middle((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
          AWindow.MouseDown(fmx::mbLeft, {fmx::ssLeft}, middle.X, middle.Y);
          AWindow.MouseUp(fmx::mbLeft, {}, middle.X, middle.Y);
          break;
        }
      // Painted after the click, so the edit-mode shot shows the window as the click left it.
      shots.push_back({AName, Shoot(AWindow)});
    });
    binder->StartEditor(AControl);
  };
  open(name, "single-value", false);
  open(list, "list", false);
  open(table, "column-list", false);
  open(grid, "grid", false);
  // The list is opened a second time, now with its Edit button clicked, giving the last of the
  // five shots.
  open(list, "list-edit-mode", true);
  return shots;
}

}  // namespace vkozrl::gallery
