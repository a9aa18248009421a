// The SVG importer's drawing entry points: fitting the view box into a target rectangle,
// the bitmap cache, the colour settings and the module's registration with the bitmap.
#include <cmath>
#include <memory>
#include <numbers>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/ModuleStartup.h"
#include "rtl/Numbers.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Colour channels are read through the object TVKOZRLGraphics::Of gives for the current graphics
// class, with no drawing object made.
const TVKOZRLGraphics& ColorOperations() { return TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()); }

// A drawing object of its own for one draw; nil when the caller's is used.
std::unique_ptr<TVKOZRLGraphics> NewGraphics(fmx::TCanvas* ACanvas, bool ANative) {
  // The caller owns the new object; it is freed when the draw returns.
  return std::unique_ptr<TVKOZRLGraphics>(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(ACanvas, ANative));
}

// A native back end draws into its own surface, sized to the target and opened here.
void BeginNativeScene(TVKOZRLGraphics& AGraphics, const TRectF& ARect) {
  // Only width and height count: (10, 20, 110, 70) gives a 100 by 50 surface.
  AGraphics.GetContext()->SetSize(ARect.Right - ARect.Left, ARect.Bottom - ARect.Top);
  AGraphics.GetContext()->SetAntiAliasing(true);
  AGraphics.BeginScene();
}

void EndNativeScene(TVKOZRLGraphics& AGraphics) {
  AGraphics.EndScene();
  AGraphics.GetContext()->Render();
}

// One edge still at its unset value makes the whole rectangle count as unset.
bool IsViewRectSet(const TRectF& AView) {
  return AView.Left != TVKOZRLGraphicsSVGImport::kUnsetLow && AView.Top != TVKOZRLGraphicsSVGImport::kUnsetLow &&
         AView.Right != TVKOZRLGraphicsSVGImport::kUnsetHigh && AView.Bottom != TVKOZRLGraphicsSVGImport::kUnsetHigh;
}

// Start-up and shut-down run on the main thread, so the count needs no lock.
int InitCount = 0;
// The import class in place before the first initialisation, put back by the last finalisation.
TVKOZRLSVGImportClass ReplacedClass;

}  // namespace

// Scales are per axis, with no aspect kept: a 100 by 50 view box fitted into 200 by 200 gives ASX
// 2 and ASY 4. False, leaving FMatrix as it was, when there are no elements, the view box has no
// positive width or height, or the target is flat in either axis.
bool TVKOZRLGraphicsSVGImport::FitViewRect(const TRectF& ARect, bool AWholeOffsets, rtl::Single& ASX,
                                           rtl::Single& ASY) {
  const TRectF& view = FViewRect;
  const double viewWidth = double(view.Right) - view.Left, viewHeight = double(view.Bottom) - view.Top;
  if (!HasElements() || viewWidth <= 0 || viewHeight <= 0) return false;
  ASX = rtl::Single((double(ARect.Right) - ARect.Left) / viewWidth);
  ASY = rtl::Single((double(ARect.Bottom) - ARect.Top) / viewHeight);
  if (ASX == 0 || ASY == 0) return false;
  // Divided by the scale because the scaling comes last in the product: ARect.Left 30 with ASX 2
  // gives tx 15, which the scaling brings back to 30.
  double tx = double(ARect.Left) / ASX, ty = double(ARect.Top) / ASY;
  // floor goes down, also below zero: 7.6 becomes 7 and -0.5 becomes -1. The canvas Draw asks for
  // this; the graphics Draw does not.
  if (AWholeOffsets) {
    tx = std::floor(tx);
    ty = std::floor(ty);
  }
  // The rotation turns about the view box's centre measured from its own origin.
  const rtl::Single halfWidth = rtl::Single(viewWidth / 2), halfHeight = rtl::Single(viewHeight / 2);
  TVKOZRLGraphicsMatrix m = MatrixCreateTranslation(-halfWidth, -halfHeight);
  // FRotationAngle is in degrees: 90 turns by pi/2 radians.
  m = MatrixMultiply(m, MatrixCreateRotation(rtl::Single(FRotationAngle * std::numbers::pi / 180)));
  m = MatrixMultiply(m, MatrixCreateTranslation(halfWidth, halfHeight));
  m = MatrixMultiply(m, MatrixCreateTranslation(-view.Left, -view.Top));
  m = MatrixMultiply(m, MatrixCreateTranslation(rtl::Single(tx), rtl::Single(ty)));
  // ASX and ASY also go back to the caller, which passes them on to InternalDraw.
  FMatrix = MatrixMultiply(m, MatrixCreateScaling(ASX, ASY));
  return true;
}

// Nil without elements. Otherwise the bitmap belongs to the importer and the next call replaces
// it; it is left undrawn when the view box is unset or empty.
fmx::TBitmap* TVKOZRLGraphicsSVGImport::GenerateBitmap(rtl::Single AWidth, rtl::Single AHeight) {
  if (!HasElements()) return nullptr;
  FCachedBitmap.reset();  // the old rendering goes before the new one is made
  FCachedBitmap.reset(rtl::New<TVKOZRLBitmap>());
  const TRectF& view = FViewRect;
  if (!IsViewRectSet(view) || view.Right - view.Left <= 0 || view.Bottom - view.Top <= 0) return FCachedBitmap.get();
  // A size of -1 or less uses the view box size; 0 counts as given.
  const TRectF target = AWidth > -1 && AHeight > -1 ? TRectF(0, 0, AWidth, AHeight)
                                                    : TRectF(0, 0, view.Right - view.Left, view.Bottom - view.Top);
  const std::unique_ptr<TVKOZRLGraphics> graphics(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class())
                                                      .CreateBitmapCanvas(rtl::Integer(rtl::Round(target.Right)),
                                                                          rtl::Integer(rtl::Round(target.Bottom)),
                                                                          false, true));
  graphics->BeginScene();
  // Draws through a new, non-native object over the bitmap canvas. The result is ignored, so after
  // a failed fit the undrawn canvas is still copied.
  Draw(graphics.get(), target, false, true);
  FCachedBitmap->Assign(graphics->Bitmap());
  graphics->EndScene();
  return FCachedBitmap.get();
}

// FGradientItems is emptied for this draw and gets its former value back when the scope ends.
void TVKOZRLGraphicsSVGImport::Draw(fmx::TCanvas* ACanvas, const TRectF& ARect, bool ANative) {
  rtl::Single sx = 0, sy = 0;
  if (!FitViewRect(ARect, true, sx, sy)) return;
  const std::unique_ptr<TVKOZRLGraphics> graphics = NewGraphics(ACanvas, ANative);
  const rtl::TValueScope<TGradientItemsCache> gradients(FGradientItems, {});
  if (ANative) BeginNativeScene(*graphics, ARect);
  InternalDraw(*FElementList, graphics.get(), sx, sy);
  if (ANative) EndNativeScene(*graphics);
}

// A scene is begun and rendered only around a new native object; the caller's own object is drawn
// into as it stands. False, with nothing drawn, when the fit fails.
bool TVKOZRLGraphicsSVGImport::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool ANative,
                                    bool ARecreateGraphics) {
  rtl::Single sx = 0, sy = 0;
  if (!FitViewRect(ARect, false, sx, sy)) return false;
  FTextMatrix = AGraphics->GetContext()->GetMatrix();
  std::unique_ptr<TVKOZRLGraphics> own;
  if (ARecreateGraphics) own = NewGraphics(AGraphics->GetCanvas(), ANative);
  TVKOZRLGraphics* graphics = own ? own.get() : AGraphics;
  const bool nativeScene = ANative && ARecreateGraphics;
  const rtl::TValueScope<TGradientItemsCache> gradients(FGradientItems, {});
  if (nativeScene) BeginNativeScene(*graphics, ARect);
  InternalDraw(*FElementList, graphics, sx, sy);
  if (nativeScene) EndNativeScene(*graphics);
  return true;
}

// Each channel is multiplied by the tint's channel and divided by 255 in whole numbers: 200 tinted
// by 128 gives 100. A white tint keeps the colour, and alpha stays AColor's.
TAlphaColor TVKOZRLGraphicsSVGImport::ApplyTintColor(TAlphaColor AColor, TAlphaColor ATintColor) {
  const TVKOZRLGraphics& ops = ColorOperations();
  const auto tint = [](rtl::Byte AChannel, rtl::Byte ATint) { return rtl::Byte(AChannel * ATint / 255); };
  return MakeGraphicsColor(tint(ops.GetColorRed(AColor), ops.GetColorRed(ATintColor)),
                           tint(ops.GetColorGreen(AColor), ops.GetColorGreen(ATintColor)),
                           tint(ops.GetColorBlue(AColor), ops.GetColorBlue(ATintColor)), ops.GetColorAlpha(AColor));
}

// The weights add up to 1, so white stays 255: red 100, green 200 and blue 50 give 155 in all
// three channels.
TAlphaColor TVKOZRLGraphicsSVGImport::ConvertColorToGray(TAlphaColor AColor) {
  const TVKOZRLGraphics& ops = ColorOperations();
  const double grey = 0.6 * ops.GetColorGreen(AColor) + 0.3 * ops.GetColorRed(AColor) + 0.1 * ops.GetColorBlue(AColor);
  // nearbyint: halves go to the even neighbour.
  const auto g = rtl::Byte(std::nearbyint(grey));
  return MakeGraphicsColor(g, g, g, ops.GetColorAlpha(AColor));
}

// Only the first call installs the class and keeps the one it replaces; later calls only count up.
void InitializeVKOZRLGraphicsSVGEngine() {
  if (InitCount++ > 0) return;
  ReplacedClass = SetSVGImportClass(TVKOZRLGraphicsSVGImport::Class());
}

void FinalizeVKOZRLGraphicsSVGEngine() {
  // A call at zero does nothing. After two initialisations, only the second finalisation restores
  // the replaced class.
  if (InitCount == 0 || --InitCount > 0) return;
  SetSVGImportClass(ReplacedClass);
  ReplacedClass = nullptr;
}

// Registers the initialiser as the svg module's start-up step.
RTL_MODULE_STARTUP(svg, InitializeVKOZRLGraphicsSVGEngine)

}  // namespace vkozrl
