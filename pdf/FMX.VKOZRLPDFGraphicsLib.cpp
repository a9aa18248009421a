/*
 * Draws a PDF page by forwarding shapes, paths, text and images to a native drawing object bound
 * to the context a back end hands over. SetCanvas takes a reference on the new context and
 * releases the old one, after dropping the drawing object and its saved states. InitializePage
 * then rebuilds the drawing object through BindGraphics and copies the library's font, fill and
 * stroke into it. Paths collect in FPath until DrawPathEnd or DrawPathEndClip uses them, and saved
 * states sit on a stack that DrawRestoreState pops. Without a drawing object every draw call does
 * nothing, while measuring falls back to a 1×1 bitmap canvas.
 */
#include "pdf/FMX.VKOZRLPDFGraphicsLib.h"

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"

namespace vkozrl {

using rtl::Single;
using rtl::String;

namespace {

// The class both the page's native drawing object and the fallback measuring canvas are made from.
TVKOZRLGraphicsClass GraphicsClass() { return TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()); }

// Where a rectangle drawn from APoint of that size lies.
TRectF PlacedAt(const TPointF& APoint, const TRectF& ASize) {
  // For example, APoint (10, 20) with a size 50 wide and 12 high gives (10, 20, 60, 32); ASize's
  // own origin is dropped.
  return TRectF(APoint.X, APoint.Y, APoint.X + ASize.Width(), APoint.Y + ASize.Height());
}

}  // namespace

void TVKOZRLCustomPDFGraphicsLib::Create(bool ANative) {
  FNative = ANative;
  // The path exists from creation on, so path calls made before any page starts still have a path
  // to work on.
  FPath = std::make_unique<TVKOZRLGraphicsPath>();
  inherited::Create();
}

// Passing nil drops the drawing object and saved states and releases the one context reference
// held.
TVKOZRLCustomPDFGraphicsLib::~TVKOZRLCustomPDFGraphicsLib() { SetCanvas(nullptr); }

IVKOZRLCustomPDFGraphicsLibPtr TVKOZRLCustomPDFGraphicsLib::GetPDFGraphicsLib() {
  return IVKOZRLCustomPDFGraphicsLibPtr(this);
}
IVKOZRLCustomPDFGraphicsExLibPtr TVKOZRLCustomPDFGraphicsLib::GetPDFGraphicsExLib() {
  return IVKOZRLCustomPDFGraphicsExLibPtr(this);
}
IVKOZRLCustomPDFInitializationLibPtr TVKOZRLCustomPDFGraphicsLib::GetPDFInitializationLib() {
  return IVKOZRLCustomPDFInitializationLibPtr(this);
}

// ---- Page

void TVKOZRLCustomPDFGraphicsLib::SetPDFLib(IVKOZRLCustomPDFLib* AValue) { FPDFLib = AValue; }
IVKOZRLCustomPDFLib* TVKOZRLCustomPDFGraphicsLib::GetPDFLib() { return FPDFLib; }

void TVKOZRLCustomPDFGraphicsLib::SetCanvas(ios::CGContext* AValue) {
  // Handing over the context already held leaves the current drawing object and its saved states
  // as they are.
  if (AValue == FCanvas) return;
  // The drawing object lets go of the old context before it is released.
  FGraphics.reset();
  // Saved states belong to the dropped drawing object and could not be restored into the next one.
  FSavedStates.clear();
  // Retains the new context first, then releases the old one that exchange hands back, so FCanvas
  // always carries exactly one reference.
  ios::CGContextRelease(std::exchange(FCanvas, ios::CGContextRetain(AValue)));
}

void TVKOZRLCustomPDFGraphicsLib::SetPageWidth(Single AValue) { FPageWidth = AValue; }
Single TVKOZRLCustomPDFGraphicsLib::GetPageWidth() { return FPageWidth; }
void TVKOZRLCustomPDFGraphicsLib::SetPageHeight(Single AValue) { FPageHeight = AValue; }
Single TVKOZRLCustomPDFGraphicsLib::GetPageHeight() { return FPageHeight; }
void TVKOZRLCustomPDFGraphicsLib::SetOnNotifyNewPage(rtl::TNotifyEvent AValue) { FOnNotifyNewPage = std::move(AValue); }
rtl::TNotifyEvent TVKOZRLCustomPDFGraphicsLib::GetOnNotifyNewPage() { return FOnNotifyNewPage; }

void TVKOZRLCustomPDFGraphicsLib::InitializePage() {
  // A fresh drawing object is made even on the same context, so nothing set on the previous page
  // carries over: its transformation, clip, saved states and unfinished path are all gone.
  FGraphics.reset();
  FSavedStates.clear();
  FPath->Clear();
  BindGraphics();
}

void TVKOZRLCustomPDFGraphicsLib::BindGraphics() {
  // Without a context FGraphics stays nil, so every drawing call on this page does nothing.
  if (!FCanvas) return;
  FGraphics.reset(GraphicsClass().CreateNative(nullptr));
  // Only the native back end draws on a context handed over; another one draws nothing.
  auto* native = rtl::AsOrNil<TVKOZRLGraphicsContextNative>(FGraphics->GetContext());
  // Any other kind of context cannot take a native context, so the drawing object is dropped and
  // the page draws nothing.
  if (!native) {
    FGraphics.reset();
    return;
  }
  native->SetNativeContext(FCanvas);
  FGraphics->SetBitmapContainer(BitmapContainer());
  // Appearance is copied only after FGraphics is set, because the Update methods skip a nil
  // drawing object.
  UpdateFont();
  UpdateFill();
  UpdateStroke();
}

TVKOZRLGraphics* TVKOZRLCustomPDFGraphicsLib::PageGraphics() const { return FGraphics.get(); }

TVKOZRLGraphics& TVKOZRLCustomPDFGraphicsLib::MeasureGraphics() {
  // With a page, text is measured with the page's own drawing object; the fallback canvas is made
  // once and then kept.
  if (FGraphics) return *FGraphics;
  if (!FMeasureGraphics) {
    FMeasureGraphics.reset(GraphicsClass().CreateBitmapCanvas(1, 1, false, false));
    // A new measuring canvas starts with its own default font, so the library's font is copied
    // into it right away.
    UpdateFont();
  }
  return *FMeasureGraphics;
}

// ---- Appearance

void TVKOZRLCustomPDFGraphicsLib::UpdateFont() {
  // Both objects follow the font so that measured sizes match drawn text; either one may be nil.
  for (TVKOZRLGraphics* graphics : {FGraphics.get(), FMeasureGraphics.get()}) {
    if (!graphics) continue;
    TVKOZRLGraphicsFont* font = graphics->Font();
    font->BeginUpdate();
    font->SetName(Font()->Name());
    // Page units are points, so the size in points is the size in drawing units.
    font->SetSize(Font()->Size());
    font->SetStyle(Font()->Style());
    font->SetColor(Font()->Color());
    font->EndUpdate();
  }
}

void TVKOZRLCustomPDFGraphicsLib::UpdateFill() {
  // The measuring canvas only needs the font, so fill and stroke go to the page's drawing object
  // alone.
  if (FGraphics) FGraphics->Fill()->Assign(Fill());
}

void TVKOZRLCustomPDFGraphicsLib::UpdateStroke() {
  if (FGraphics) FGraphics->Stroke()->Assign(Stroke());
}

TVKOZRLGraphicsTextAlign TVKOZRLCustomPDFGraphicsLib::GetAlignment() { return Alignment(); }
void TVKOZRLCustomPDFGraphicsLib::SetAlignment(TVKOZRLGraphicsTextAlign AValue) {
  TVKOZRLPDFGraphicsLibBase::SetAlignment(AValue);
}
TVKOZRLPDFGraphicsFill* TVKOZRLCustomPDFGraphicsLib::GetFill() { return Fill(); }
TVKOZRLPDFGraphicsStroke* TVKOZRLCustomPDFGraphicsLib::GetStroke() { return Stroke(); }
TVKOZRLPDFGraphicsLibFont* TVKOZRLCustomPDFGraphicsLib::GetFont() { return Font(); }
TVKOZRLBitmapContainer* TVKOZRLCustomPDFGraphicsLib::GetBitmapContainer() { return BitmapContainer(); }

void TVKOZRLCustomPDFGraphicsLib::SetBitmapContainer(TVKOZRLBitmapContainer* AValue) {
  TVKOZRLPDFGraphicsLibBase::SetBitmapContainer(AValue);
  // The base keeps the container for the next BindGraphics, while the live drawing object gets it
  // at once.
  if (FGraphics) FGraphics->SetBitmapContainer(AValue);
}

IVKOZRLCustomPDFRichTextLibPtr TVKOZRLCustomPDFGraphicsLib::GetRichText() {
  // Cached after the first success; while no service is registered, the lookup repeats on each
  // call and returns nil.
  if (FRichText) return FRichText;
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  rtl::TIntfPtr<IVKOZRLPDFRichTextLibService> service;
  if (registry && rtl::Supports(registry->GetPlatformService(IVKOZRLPDFRichTextLibService::IID),
                                IVKOZRLPDFRichTextLibService::IID, service))
    FRichText = service->CreatePDFRichTextLib();
  return FRichText;
}

// ---- Shapes and paths

void TVKOZRLCustomPDFGraphicsLib::DrawRectangle(const TRectF& ARect) {
  if (FGraphics) FGraphics->DrawRectangle(ARect, gcrmNone);
}

void TVKOZRLCustomPDFGraphicsLib::DrawEllipse(const TRectF& ARect) {
  if (FGraphics) FGraphics->DrawEllipse(ARect, gcrmNone);
}

void TVKOZRLCustomPDFGraphicsLib::DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint) {
  if (FGraphics) FGraphics->DrawLine(AFromPoint, AToPoint, gcpmNone, gcpmNone);
}

void TVKOZRLCustomPDFGraphicsLib::DrawTransform(double A, double B, double C, double D, double TX, double TY) {
  if (!FGraphics) return;
  // The six PDF values fill the 2D affine slots; the rest stays as in the identity.
  TVKOZRLGraphicsMatrix m = MatrixIdentity();
  m.m11 = Single(A);
  m.m12 = Single(B);
  m.m21 = Single(C);
  m.m22 = Single(D);
  m.m31 = Single(TX);
  m.m32 = Single(TY);
  // m is the left operand, so it is applied before the current transformation; swapping the
  // operands would apply it after.
  FGraphics->SetMatrix(MatrixMultiply(m, FGraphics->GetMatrix()));
}

void TVKOZRLCustomPDFGraphicsLib::DrawSetTransform(const TVKOZRLGraphicsMatrix& AMatrix) {
  if (FGraphics) FGraphics->SetMatrix(AMatrix);
}

void TVKOZRLCustomPDFGraphicsLib::DrawSaveState() {
  // The stack lives here, not in the drawing object, so DrawRestoreState pops states last in,
  // first out.
  if (FGraphics) FSavedStates.push_back(FGraphics->SaveState(false));
}

void TVKOZRLCustomPDFGraphicsLib::DrawRestoreState() {
  // A restore with nothing saved, or one after a page change has cleared the stack, does nothing.
  if (!FGraphics || FSavedStates.empty()) return;
  std::unique_ptr<TVKOZRLGraphicsSaveState> state = std::move(FSavedStates.back());
  FSavedStates.pop_back();
  FGraphics->RestoreState(state.get(), false);
}

void TVKOZRLCustomPDFGraphicsLib::DrawPathBegin() { FPath->Clear(); }

void TVKOZRLCustomPDFGraphicsLib::DrawPathEndClip() {
  // Clipping goes straight to the context; the path is emptied even when there is no drawing
  // object.
  if (FGraphics) FGraphics->GetContext()->ClipPath(FPath.get());
  FPath->Clear();
}

void TVKOZRLCustomPDFGraphicsLib::DrawPathMoveToPoint(const TPointF& APoint) { FPath->MoveTo(APoint); }
void TVKOZRLCustomPDFGraphicsLib::DrawPathAddLineToPoint(const TPointF& APoint) { FPath->LineTo(APoint); }
void TVKOZRLCustomPDFGraphicsLib::DrawPathAddRectangle(const TRectF& ARect) { FPath->AddRectangle(ARect); }
void TVKOZRLCustomPDFGraphicsLib::DrawPathClose() { FPath->ClosePath(); }

void TVKOZRLCustomPDFGraphicsLib::DrawPathEnd(TVKOZRLPDFGraphicsLibPathDrawingMode AMode) {
  // Only the two stroke modes skip the fill, and only the two fill modes skip the stroke;
  // dmPathStroke gives fill false and stroke true, and any other mode draws both.
  const bool fill = AMode != dmPathStroke && AMode != dmPathEOStroke;
  const bool stroke = AMode != dmPathFill && AMode != dmPathEOFill;
  DrawCurrentPath(fill, stroke);
  FPath->Clear();
}

void TVKOZRLCustomPDFGraphicsLib::DrawCurrentPath(bool AFill, bool AStroke) {
  if (!FGraphics) return;
  // The drawing object fills and strokes with its own fill and stroke: switch off what
  // the mode leaves out for this one path.
  std::unique_ptr<TVKOZRLGraphicsSaveState> state = FGraphics->SaveState(false);
  // These kinds are switched back by the RestoreState below, so the library's fill and stroke are
  // unchanged afterwards.
  if (!AFill) FGraphics->Fill()->SetKind(gfkNone);
  if (!AStroke) FGraphics->Stroke()->SetKind(gskNone);
  FGraphics->DrawPath(FPath.get(), pdmPath);
  FGraphics->RestoreState(state.get(), false);
}

// ---- Text and images

TRectF TVKOZRLCustomPDFGraphicsLib::CalculateText(const String& AText) {
  return MeasureGraphics().CalculateText(AText);
}

TRectF TVKOZRLCustomPDFGraphicsLib::CalculateText(const String& AText, const TRectF& ARect) {
  return MeasureGraphics().CalculateText(AText, ARect, true, false);
}

// The drawing object lays HTML out at its own scale, so AScale changes nothing here.
TRectF TVKOZRLCustomPDFGraphicsLib::DrawHTMLText(const String& AText, const TRectF& ARect, Single, bool ATestAnchor,
                                                 bool ACalculate) {
  // The text is measured even when drawing, so the same rectangle is returned whether or not
  // ACalculate is set.
  const TRectF taken = MeasureGraphics().CalculateText(AText, ARect, true, true);
  if (!ACalculate && FGraphics)
    FGraphics->DrawText(ARect, AText, true, Alignment(), gtaLeading, gttNone, 0, -1, -1, true, ATestAnchor, -1, -1);
  return taken;
}

TRectF TVKOZRLCustomPDFGraphicsLib::DrawImage(fmx::TBitmap* ABitmap, const TRectF& ARect, bool AStretch,
                                              bool AAspectRatio, TVKOZRLPDFGraphicsLibImageType, bool ACenter, Single) {
  // A nil bitmap draws nothing and takes an empty rectangle.
  if (!ABitmap) return TRectF(0, 0, 0, 0);
  const TRectF placed =
      MeasureGraphics().GetBitmapDrawRectangle(ARect, ABitmap, AAspectRatio, AStretch, ACenter, false);
  if (FGraphics) FGraphics->DrawBitmap(ARect, ABitmap, AAspectRatio, AStretch, ACenter, false);
  return placed;
}

TRectF TVKOZRLCustomPDFGraphicsLib::DrawText(const String& AText, const TPointF& APoint, bool ACalculate) {
  // The one-line size is measured at (0, 0) and then moved to APoint.
  const TRectF taken = PlacedAt(APoint, CalculateText(AText));
  if (!ACalculate) DrawTextUnmeasured(AText, APoint);
  return taken;
}

TRectF TVKOZRLCustomPDFGraphicsLib::DrawText(const String& AText, const TRectF& ARect, bool ACalculate) {
  // The text is always measured, since the rectangle is returned whether or not it is drawn.
  const TRectF taken = CalculateText(AText, ARect);
  if (!ACalculate) DrawTextUnmeasured(AText, ARect);
  return taken;
}

void TVKOZRLCustomPDFGraphicsLib::DrawTextUnmeasured(const String& AText, const TPointF& APoint) {
  if (FGraphics) FGraphics->DrawText(APoint, AText, 0, false, false, -1, -1);
}

void TVKOZRLCustomPDFGraphicsLib::DrawTextUnmeasured(const String& AText, const TRectF& ARect) {
  if (FGraphics)
    FGraphics->DrawText(ARect, AText, true, Alignment(), gtaLeading, gttNone, 0, -1, -1, false, false, -1, -1);
}

}  // namespace vkozrl
