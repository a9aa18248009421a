// Painting a tree of controls: each control's face, then its children on top.
#include <cmath>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Numbers.h"

namespace fmx {

namespace {

// Restores the canvas's state and closes the scene that a paint opened.
class TPaintGuard {
 public:
  // The caller must already have begun the scene, since the destructor always ends it.
  explicit TPaintGuard(TCanvas& ACanvas) : FCanvas(ACanvas), FState(ACanvas.SaveState()) {}
  ~TPaintGuard() {
    FCanvas.RestoreState(*FState);
    FCanvas.EndScene();
  }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;
  const TMatrix& Matrix() const { return FState->Matrix; }

 private:
  TCanvas& FCanvas;
  std::unique_ptr<TCanvasSaveState> FState;
};

rtl::Single ScreenScale() {
  rtl::TIntfPtr<IFMXScreenService> screen;
  // Falls back to scale 1 when the platform offers no screen service.
  const rtl::Single scale = TPlatformServices::Current().SupportsPlatformService(screen) ? screen->GetScreenScale() : 1;
  // A bitmap needs a usable scale to be sized at all.
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

}  // namespace

void TControl::PaintTo(TCanvas& ACanvas, const rtl::TRectF& ARect) {
  PaintScaled(ACanvas, ARect, rtl::TSizeF(FWidth, FHeight),
              [&](const TMatrix& AMatrix) { PaintTree(ACanvas, AMatrix); });
}

std::unique_ptr<TBitmap> TControl::MakeScreenshot() {
  const rtl::Single scale = ScreenScale();
  // Example: a width of 100.3 at scale 2 gives 200.6, rounded up to 201 pixels, then clamped to an
  // Integer.
  auto pixels = [&](rtl::Single ASize) { return rtl::ClampToInteger(rtl::Trunc(std::ceil(ASize * scale))); };
  auto bitmap = std::make_unique<TBitmap>(pixels(FWidth), pixels(FHeight));
  bitmap->SetBitmapScale(scale);
  PaintTo(*bitmap->Canvas(), LocalRect());
  return bitmap;
}

void TControl::PaintScaled(TCanvas& ACanvas, const rtl::TRectF& ARect, const rtl::TSizeF& ASize,
                           const std::function<void(const TMatrix&)>& APaint) {
  // A zero size would divide by zero in the scaling below. When BeginScene fails, the guard that
  // would end the scene is never made.
  if (ASize.cx <= 0 || ASize.cy <= 0 || ARect.IsEmpty() || !ACanvas.BeginScene()) return;
  TPaintGuard guard(ACanvas);
  ACanvas.IntersectClipRect(ARect);
  // Maps control units onto ARect: scale to fit, move to ARect's corner, then apply the saved
  // canvas matrix. Example: a 100 x 50 control painted into (10, 10, 210, 60) is scaled by 2 and 1
  // and shifted by 10, 10.
  APaint(TMatrix::CreateScaling(ARect.Width() / ASize.cx, ARect.Height() / ASize.cy) *
         TMatrix::CreateTranslation(ARect.Left, ARect.Top) * guard.Matrix());
}

void TControl::PaintControls(const TFmxObject& AParent, TCanvas& ACanvas, const TMatrix& AMatrix) {
  for (rtl::Integer i = 0; i < AParent.ChildrenCount(); ++i) {
    auto* control = rtl::AsOrNil<TControl>(AParent.Children(i));
    if (control && control->FVisible)
      control->PaintTree(ACanvas, TMatrix::CreateTranslation(control->FPosition.X, control->FPosition.Y) * AMatrix);
  }
}

void TControl::PaintTree(TCanvas& ACanvas, const TMatrix& AMatrix) {
  {
    // Own Paint runs inside its own saved state, so brush, matrix or clip changes it makes do not
    // reach the children.
    const auto state = ACanvas.SaveState();
    ACanvas.SetMatrix(AMatrix);
    Paint(ACanvas);
    ACanvas.RestoreState(*state);
  }
  // Without clipping, the children paint over the whole canvas; with it, they are cut to this
  // control's local rect under its matrix.
  if (!FClipChildren) return PaintControls(*this, ACanvas, AMatrix);
  const auto state = ACanvas.SaveState();
  ACanvas.SetMatrix(AMatrix);
  ACanvas.IntersectClipRect(LocalRect());
  PaintControls(*this, ACanvas, AMatrix);
  ACanvas.RestoreState(*state);
}

}  // namespace fmx
