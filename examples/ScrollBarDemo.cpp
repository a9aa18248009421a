/*
 * Paints the scroll bar in each kind and state onto one white picture. For each cell in kCells,
 * PaintCell creates a bar alone on a shown form of the cell's size. It brings the bar into the
 * cell's state through the form's own mouse input or an appearance setting, then paints it into
 * the cell's bounds on the picture.
 */
#include "examples/ScrollBarDemo.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"

namespace vkozrl::gallery {
namespace {

using enum TScrollBarDemoState;

// Vertical bars are 18 by 121 and sit 40 apart. Horizontal bars are 121 by 18, stacked 32 apart.
// All of them fit inside the 340 by 141 picture.
constexpr TScrollBarDemoCell kCells[] = {
    {sbkVertical, Normal, TRectF(10, 10, 28, 131)},
    {sbkVertical, HoveredMaxButton, TRectF(50, 10, 68, 131)},
    {sbkVertical, PressedMinThumbButton, TRectF(90, 10, 108, 131)},
    {sbkVertical, FixedThumb, TRectF(130, 10, 148, 131)},
    {sbkHorizontal, Normal, TRectF(190, 10, 311, 28)},
    {sbkHorizontal, HoveredMaxButton, TRectF(190, 42, 311, 60)},
    {sbkHorizontal, PressedMinThumbButton, TRectF(190, 74, 311, 92)},
    {sbkHorizontal, FixedThumb, TRectF(190, 106, 311, 124)},
};

TPointF Centre(const TRectF& R) { return TPointF((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// A bar alone on a form, brought into ACell's state by the form's own input.
void PaintCell(const TScrollBarDemoCell& ACell, fmx::TCanvas& ACanvas) {
  // The form owns the bar, so both are freed when PaintCell returns.
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, ACell.Bounds.Width(), ACell.Bounds.Height());
  auto* bar = rtl::New<TVKOZRLScrollBar>(form.get());
  bar->SetParent(form.get());
  bar->SetKind(ACell.Kind);
  bar->SetBounds(0, 0, ACell.Bounds.Width(), ACell.Bounds.Height());
  bar->SetValue(kScrollBarDemoValue);
  form->Show();
  switch (ACell.State) {
    case Normal: break;
    case HoveredMaxButton: {
      // The button's rectangle is in the bar's coordinates. These equal the form's, because the
      // bar fills the form from (0, 0).
      const TPointF at = Centre(bar->GetMaxScrollButton());
      form->MouseMove({}, at.X, at.Y);
      break;
    }
    case PressedMinThumbButton: {
      const TPointF at = Centre(bar->GetMinThumbButton());
      // No mouse up follows, so the button is still pressed when painted.
      form->MouseDown(fmx::mbLeft, {}, at.X, at.Y);
      break;
    }
    case FixedThumb: bar->Appearance()->SetFixedThumb(true); break;
  }
  bar->PaintTo(ACanvas, ACell.Bounds);
}

}  // namespace

std::span<const TScrollBarDemoCell> ScrollBarDemoCells() { return kCells; }

std::unique_ptr<fmx::TBitmap> DrawScrollBarDemo() {
  auto picture = std::make_unique<fmx::TBitmap>(kScrollBarDemoWidth, kScrollBarDemoHeight);
  picture->Clear(fmx::TAlphaColors::White);
  for (const TScrollBarDemoCell& cell : kCells) PaintCell(cell, *picture->Canvas());
  return picture;
}

}  // namespace vkozrl::gallery
