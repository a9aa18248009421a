/*
 * Opens the fill, stroke and bitmap editor dialogs on sample values and captures each one as a
 * picture. Shoot installs a modal driver whose callback paints the dialog once it is shown and
 * then presses Escape, so Execute returns without any user. The editors are owned by one temporary
 * component. The samples are held by unique_ptrs that stay alive for the editors' runs.
 */
#include "examples/EditorDialogsDemo.h"

#include "editors/FMX.VKOZRLGraphicsAppearanceEditor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"

namespace vkozrl::gallery {
namespace {

// Runs AEditor, painting its dialog into a picture of its size before Escape closes it.
std::unique_ptr<fmx::TBitmap> Shoot(TVKOZRLCustomEditorDialog& AEditor) {
  std::unique_ptr<fmx::TBitmap> picture;
  fmx::TModalDriverScope user([&](fmx::TCommonCustomForm& ADialog) {
    auto& form = *rtl::As<fmx::TCustomForm>(&ADialog);
    // The picture takes the dialog's own width and height, so each shot has its own dialog's size.
    picture = std::make_unique<fmx::TBitmap>(form.Width(), form.Height());
    form.PaintTo(*picture->Canvas(), TRectF(0, 0, rtl::Single(form.Width()), rtl::Single(form.Height())));
    rtl::Word escape = fmx::vkEscape;
    rtl::Char none = 0;
    // Escape is sent only after the paint, so the picture shows the dialog as it opened.
    form.KeyDown(escape, none, {});
  });
  // Execute blocks in the dialog's modal loop. The driver's callback sets picture during that
  // loop, so picture is filled by the time Execute returns.
  AEditor.Execute();
  return picture;
}

// Quarters in red, green, blue and gold with a white disc in the middle, 64 x 48.
std::unique_ptr<TVKOZRLBitmap> SamplePicture() {
  auto picture = std::make_unique<TVKOZRLBitmap>(64, 48);
  fmx::TCanvas& canvas = *picture->Canvas();
  canvas.BeginScene();
  // Four 32 x 24 quarters cover the 64 x 48 picture. The disc's box, 20 to 44 by 12 to 36, is 24
  // across and centred on 32,24, where the quarters meet.
  canvas.ClearRect(TRectF(0, 0, 32, 24), 0xFFC8102E);
  canvas.ClearRect(TRectF(32, 0, 64, 24), 0xFF2E8B57);
  canvas.ClearRect(TRectF(0, 24, 32, 48), 0xFF1E64C8);
  canvas.ClearRect(TRectF(32, 24, 64, 48), 0xFFE0B000);
  canvas.Fill.Kind = fmx::TBrushKind::Solid;
  canvas.Fill.Color = 0xFFFFFFFF;
  canvas.FillEllipse(TRectF(20, 12, 44, 36), 1);
  canvas.EndScene();
  return picture;
}

}  // namespace

std::vector<TEditorDialogShot> DrawEditorDialogs() {
  std::vector<TEditorDialogShot> shots;
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));

  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>(gfkGradient, 0xFF0000FF, 0xFFFFFF00, 0, 0));
  fill->SetOrientation(gfoVertical);
  auto* fillEditor = rtl::New<TVKOZRLGraphicsFillEditor>(owner.get());
  fillEditor->SetFill(fill.get());
  shots.push_back({"fill-editor", Shoot(*fillEditor)});

  std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>(gskDashDot, 0xFF0000FF));
  stroke->SetWidth(3);
  auto* strokeEditor = rtl::New<TVKOZRLGraphicsStrokeEditor>(owner.get());
  strokeEditor->SetStroke(stroke.get());
  shots.push_back({"stroke-editor", Shoot(*strokeEditor)});

  const std::unique_ptr<TVKOZRLBitmap> picture = SamplePicture();
  auto* bitmapEditor = rtl::New<TVKOZRLBitmapEditor>(owner.get());
  bitmapEditor->SetBitmap(picture.get());
  shots.push_back({"bitmap-editor", Shoot(*bitmapEditor)});
  return shots;
}

}  // namespace vkozrl::gallery
