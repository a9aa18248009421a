/*
 * Holds the look of a hint (fill, stroke, font, bitmap container) and uses it to size and paint
 * hint texts. TVKOZRLCustomHint::Calculate measures the text on a throwaway 1 x 1 bitmap canvas,
 * pads the result and lets OnCalculateHintRect adjust it. TVKOZRLHintWindow::Draw takes the
 * settings from its FHint. It paints the box, then the text, either onto a caller's canvas or into
 * a new bitmap that it returns, and gives the before and after draw events their turn. Showing and
 * hiding have empty bodies. FindHintControl only scans the main form's components.
 */
#include "controls/FMX.VKOZRLHint.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl {
namespace {

// The measuring and painting rectangle for the text of a hint.
const TRectF kMeasureRect(0, 0, 10000, 10000);

// The canvas comes from the graphics class of TVKOZRLGraphics, and the unique_ptr frees it when
// the caller's scope ends.
std::unique_ptr<TVKOZRLGraphics> NewBitmapGraphics(rtl::Integer AWidth, rtl::Integer AHeight) {
  return std::unique_ptr<TVKOZRLGraphics>(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(AWidth, AHeight, false, true));
}

}  // namespace

// --- TVKOZRLCustomHint

void TVKOZRLCustomHint::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FShadow = true;
  // The three owned objects exist only from here on; Assign, the setters and both Calculate and
  // Draw dereference them without a check.
  FFont.reset(rtl::New<TVKOZRLGraphicsFont>());
  FFill.reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, kDefaultFillColor, 0xFF808080, 0, 0));
  FStroke.reset(rtl::New<TVKOZRLGraphicsStroke>(gskSolid, kDefaultStrokeColor));
}

TVKOZRLCustomHint::~TVKOZRLCustomHint() = default;

void TVKOZRLCustomHint::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLCustomHint>(Source);
  if (!source) return;
  // Values are copied into the objects already owned, so pointers earlier handed out by Fill,
  // Stroke or Font stay valid.
  FFill->Assign(source->FFill.get());
  FStroke->Assign(source->FStroke.get());
  FFont->Assign(source->FFont.get());
  FShadow = source->FShadow;
}

void TVKOZRLCustomHint::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Answers the FreeNotification requested in SetBitmapContainer. Without it, Calculate and Draw
  // would pass a pointer to a freed container to the graphics.
  if (Operation == rtl::opRemove && AComponent == FBitmapContainer) FBitmapContainer = nullptr;
}

void TVKOZRLCustomHint::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  FBitmapContainer = Value;
  if (Value) Value->FreeNotification(this);
}

void TVKOZRLCustomHint::ChangeDPIScale(rtl::Integer M, rtl::Integer D) {
  inherited::ChangeDPIScale(M, D);
  // MulDivInt answers -1 for a D of 0, which would shrink the font to one pixel.
  if (D == 0) return;
  // For example, a height of 12 with M 144 and D 96 becomes 12 * 144 / 96 = 18.
  FFont->SetHeight(TVKOZRLUtils::MulDivInt(FFont->Height(), M, D));
}

TRect TVKOZRLCustomHint::Calculate(const String& AHint) {
  TRectF measured;
  {
    // The scope frees the measuring canvas before the rectangle is padded and handed to the event.
    const std::unique_ptr<TVKOZRLGraphics> graphics = NewBitmapGraphics(1, 1);
    // It gets the same container and font that Draw later sets, so the measured box fits the
    // painted text.
    graphics->SetBitmapContainer(FBitmapContainer);
    graphics->Font()->Assign(FFont.get());
    measured = graphics->CalculateText(AHint, kMeasureRect, false, true);
  }
  TRect result = ConvertToRect(measured);
  // Padding comes before the event, so a handler sees, for example, a converted 60 x 15 box as 64
  // x 17 and can still replace it.
  result.Right += 4;
  result.Bottom += 2;
  DoCalculateHintRect(AHint, result);
  return result;
}

void TVKOZRLCustomHint::DoCalculateHintRect(const String& AHint, TRect& ARect) {
  if (FOnCalculateHintRect) FOnCalculateHintRect(this, AHint, ARect);
}

void TVKOZRLCustomHint::DoBeforeDrawHint(TVKOZRLGraphics* AGraphics, const String& AHint, const TRect& ARect,
                                         bool& ADefaultDraw) {
  if (FOnBeforeDrawHint) FOnBeforeDrawHint(this, AGraphics, AHint, ARect, ADefaultDraw);
}

void TVKOZRLCustomHint::DoAfterDrawHint(TVKOZRLGraphics* AGraphics, const String& AHint, const TRect& ARect) {
  if (FOnAfterDrawHint) FOnAfterDrawHint(this, AGraphics, AHint, ARect);
}

// --- TVKOZRLHint

void TVKOZRLHint::PublishProperties(rtl::TPublisher<TVKOZRLHint>& P) {
  using T = TVKOZRLHint;
  static const rtl::TTypeInfo calculateEvent(rtl::tkMethod, u"TVKOZRLHintCalculateHintRectEvent");
  static const rtl::TTypeInfo beforeDrawEvent(rtl::tkMethod, u"TVKOZRLHintBeforeDrawHintEvent");
  static const rtl::TTypeInfo afterDrawEvent(rtl::tkMethod, u"TVKOZRLHintAfterDrawHintEvent");
  P.Property(u"OnCalculateHintRect", &calculateEvent);
  P.Property(u"OnBeforeDrawHint", &beforeDrawEvent);
  P.Property(u"OnAfterDrawHint", &afterDrawEvent);
  P.Property(u"BitmapContainer", &T::BitmapContainer, &T::SetBitmapContainer);
  P.Property(u"Fill", &T::Fill, &T::SetFill);
  P.Property(u"Stroke", &T::Stroke, &T::SetStroke);
  P.Property(u"Font", &T::Font, &T::SetFont);
  P.Property(u"Shadow", &T::Shadow, &T::SetShadow).Default(true);
}

TVKOZRLHint::~TVKOZRLHint() { HideHint(); }

void TVKOZRLHint::ShowHintAt(const String&, rtl::Integer, rtl::Integer) {}
void TVKOZRLHint::HideHint() {}

void TVKOZRLHint::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLHint::Class());
}

// --- TVKOZRLHintWindow

TRect TVKOZRLHintWindow::Calculate(const String& AHint) {
  if (!FHint) return TRect(0, 0, 0, 0);
  return FHint->Calculate(AHint);
}

std::unique_ptr<fmx::TBitmap> TVKOZRLHintWindow::Draw(fmx::TCanvas* ACanvas, const TRect& ARect, const String& AHint) {
  if (!FHint) return nullptr;
  std::unique_ptr<TVKOZRLGraphics> graphics;
  // A new bitmap is only as large as ARect: the box goes to its origin, or it would fall
  // off the bitmap for any ARect away from (0, 0).
  TRect r = ARect;
  if (ACanvas) {
    // On a caller's canvas the box goes at ARect as given. This path neither begins nor ends a
    // scene, leaving that to the canvas's user.
    graphics.reset(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(ACanvas, false));
  } else {
    r = TRect(0, 0, ARect.Width(), ARect.Height());
    graphics = NewBitmapGraphics(r.Width(), r.Height());
    // Paired with the EndScene below, which only this bitmap path reaches.
    graphics->BeginScene();
  }
  graphics->SetFill(FHint->Fill());
  graphics->SetStroke(FHint->Stroke());
  // Shrunk by half a unit, the one-unit outline covers the box's own edge pixels: expanded,
  // it would fall off a bitmap of the box's size and paint over a canvas's pixels around it.
  graphics->DrawRectangle(ConvertToRectF(r), gcrmShrinkAll);
  bool defaultDraw = true;
  // The box is already painted at this point. A handler that clears defaultDraw replaces only the
  // text, and the after event is then skipped as well.
  FHint->DoBeforeDrawHint(graphics.get(), AHint, r, defaultDraw);
  if (defaultDraw) {
    graphics->SetBitmapContainer(FHint->BitmapContainer());
    graphics->SetFont(FHint->Font());
    graphics->DrawText(ConvertToRectF(r), AHint, false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, true, false, -1, -1);
    FHint->DoAfterDrawHint(graphics.get(), AHint, r);
  }
  // The canvas path answers nil; the graphics wrapper is freed on return.
  if (ACanvas) return nullptr;
  graphics->EndScene();
  // Copied into a bitmap of its own, because the graphics object and its bitmap are freed when
  // this method returns.
  auto result = std::make_unique<TVKOZRLBitmap>();
  result->Assign(graphics->Bitmap());
  return result;
}

void TVKOZRLHintWindow::ShowHintAt(TVKOZRLCustomHint*, const String&, rtl::Integer, rtl::Integer) {}
void TVKOZRLHintWindow::HideHint() {}

TVKOZRLCustomHint* TVKOZRLHintWindow::FindHintControl() {
  fmx::TCommonCustomForm* form = fmx::Application().MainForm();
  if (!form) return nullptr;
  // The first match in component order wins; components of other forms, or ones owned by child
  // components, are not searched.
  for (rtl::Integer i = 0; i < form->ComponentCount(); ++i)
    if (auto* hint = rtl::AsOrNil<TVKOZRLCustomHint>(form->Components(i))) return hint;
  return nullptr;
}

}  // namespace vkozrl
