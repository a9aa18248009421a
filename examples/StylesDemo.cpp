#include "examples/StylesDemo.h"

#include "controls/FMX.VKOZRLScrollBar.h"
#include "editors/FMX.VKOZRLEditorButton.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLStylesEditor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {
namespace {

std::unique_ptr<fmx::TBitmap> Paint(fmx::TCustomForm& AForm, int AWidth, int AHeight) {
  auto picture = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  AForm.PaintTo(*picture->Canvas(), TRectF(0, 0, rtl::Single(AWidth), rtl::Single(AHeight)));
  return picture;
}

}  // namespace

TStylesDemoOutput RunStylesDemo(const std::filesystem::path& AFolder) {
  TStylesDemoOutput output;
  output.CombinedFile = AFolder / "combined.style";
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kStylesDemoFormWidth, kStylesDemoFormHeight);
  auto* button = rtl::New<TVKOZRLEditorButton>(form.get());
  button->SetParent(form.get());
  button->SetText(u"Styled");
  button->SetPosition(TPointF(20, 20));
  auto* bar = rtl::New<TVKOZRLScrollBar>(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(260, 10, 20, 100);

  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* editor = rtl::New<TVKOZRLStylesEditor>(owner.get());
  editor->SetStylesForm(form.get());
  fmx::TFileDialogDriverScope saveAs([&](fmx::TCommonFileDialog& ADialog) {
    ADialog.SetFileName(rtl::Utf8ToString((AFolder / "combined").string()));  // the style filter adds .style
    return true;
  });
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
    const auto row = [&](int AIndex) { return TPointF(list.Left + 50, list.Top + 28 * rtl::Single(AIndex) + 14); };
    click(row(1));  // ZRL_DARK
    click(middle(*editor->ButtonApply()));
    click(row(0));  // with ZRL_DEFAULT
    click(middle(*editor->ButtonCombine()));
    output.Dialog = Paint(*rtl::As<fmx::TCustomForm>(&ADialog), 600, 400);
    click(middle(*editor->ButtonOk()));
  });
  editor->Execute();
  output.Form = Paint(*form, kStylesDemoFormWidth, kStylesDemoFormHeight);
  return output;
}

}  // namespace vkozrl::gallery
