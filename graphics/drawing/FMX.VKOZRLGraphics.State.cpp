// The drawing object: creation, the class operations object, back-end state and the
// change propagation from fill, stroke and font to the back end.

#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Exceptions.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

// --- Class reference

template <class F>
TVKOZRLGraphics* TVKOZRLGraphicsClass::Make(F AStep) const {
  // A nil class reference raises before any instance exists.
  if (!Get()) rtl::detail::RaiseNilClassReference();
  // While the step runs, the new instance is held by unique_ptr, so if the step throws, the
  // instance is freed; release then hands ownership to the caller.
  std::unique_ptr<TVKOZRLGraphics> instance(rtl::As<TVKOZRLGraphics>(Get()->NewInstance()));
  AStep(*instance);
  return instance.release();
}

TVKOZRLGraphics* TVKOZRLGraphicsClass::Create(fmx::TCanvas* ACanvas, bool ANative) const {
  // The instance is of the referenced class, so a descendant's overriding Create step is the one
  // that runs.
  return Make([&](TVKOZRLGraphics& AGraphics) { AGraphics.Create(ACanvas, ANative); });
}

TVKOZRLGraphics* TVKOZRLGraphicsClass::CreateNative(fmx::TCanvas* ACanvas) const {
  return Make([&](TVKOZRLGraphics& AGraphics) { AGraphics.CreateNative(ACanvas); });
}

TVKOZRLGraphics* TVKOZRLGraphicsClass::CreateBitmapCanvas(Integer AWidth, Integer AHeight, bool ANative,
                                                          bool AHighDPI) const {
  return Make([&](TVKOZRLGraphics& AGraphics) { AGraphics.CreateBitmapCanvas(AWidth, AHeight, ANative, AHighDPI); });
}

TVKOZRLGraphics* TVKOZRLGraphicsClass::CreateNativeBitmapCanvas(Integer AWidth, Integer AHeight) const {
  return Make([&](TVKOZRLGraphics& AGraphics) { AGraphics.CreateNativeBitmapCanvas(AWidth, AHeight); });
}

const TVKOZRLGraphics& TVKOZRLGraphics::Of(TVKOZRLGraphicsClass AClass) {
  // The lambda builds an instance of AClass for rtl::ClassMethodsOf to use.
  return rtl::ClassMethodsOf<TVKOZRLGraphics>(AClass, [&] { return rtl::As<TVKOZRLGraphics>(AClass->NewInstance()); });
}

// --- Creation

void TVKOZRLGraphics::Create(fmx::TCanvas* ACanvas, bool ANative) {
  inherited::Create();
  // The canvas is only pointed to; the destructor frees FBitmap and never this canvas.
  FActiveCanvas = ACanvas;
  // The back end must exist before InitializeDefaultAppearance, whose setters call GetContext;
  // here it is sized 1 x 1 because the canvas is external.
  CreateContext(ANative, 1, 1);
  CreateAppearance();
  // The highlight values are set only on this path; CreateBitmapCanvas leaves them unset.
  FHighlightColor = 0xFF0000FF;
  FHighlightTextColor = 0xFFFFFFFF;
  FHighlightFontStyles = {};
  InitializeDefaultAppearance();
}

void TVKOZRLGraphics::CreateNative(fmx::TCanvas* ACanvas) { Create(ACanvas, true); }

void TVKOZRLGraphics::CreateBitmapCanvas(Integer AWidth, Integer AHeight, bool ANative, bool AHighDPI) {
  inherited::Create();
  // Here the object owns the bitmap, and its canvas becomes the active one; the back end takes the
  // bitmap's pixel size.
  FBitmap = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  if (AHighDPI) FBitmap->SetBitmapScale(TVKOZRLUtils::GetDPIScale(nullptr, -1));
  FActiveCanvas = FBitmap->Canvas();
  CreateContext(ANative, Single(AWidth), Single(AHeight));
  CreateAppearance();
  InitializeDefaultAppearance();
}

void TVKOZRLGraphics::CreateNativeBitmapCanvas(Integer AWidth, Integer AHeight) {
  // The native form always applies the high-DPI scale.
  CreateBitmapCanvas(AWidth, AHeight, true, true);
}

void TVKOZRLGraphics::CreateContext(bool ANative, Single AWidth, Single AHeight) {
  // FNative is set first, so GetContext returns the slot that this call fills; the other slot
  // stays empty.
  FNative = ANative;
  const TVKOZRLGraphicsContextClass contextClass = ANative ? GetNativeContextClass() : GetGeneralContextClass();
  if (!contextClass)
    throw rtl::EInvalidOperation(ANative ? u"TVKOZRLGraphics: no native drawing back end is installed."
                                         : u"TVKOZRLGraphics: no general drawing back end is installed.");
  (ANative ? FContextNative : FContextGeneral).reset(contextClass.Create(this));
  GetContext()->SetSize(AWidth, AHeight);
}

void TVKOZRLGraphics::CreateAppearance() {
  // The defaults are a solid fill and a solid stroke. The handlers send any later change of the
  // own objects back through the setters to the back end.
  FFill.reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, 0xFFFFFFFF, 0xFF808080, 0, 0));
  FFill->SetOnChanged([this](rtl::TObject* Sender) { FillChanged(Sender); });
  FStroke.reset(rtl::New<TVKOZRLGraphicsStroke>(gskSolid, 0xFFC0C0C0));
  FStroke->SetOnChanged([this](rtl::TObject* Sender) { StrokeChanged(Sender); });
  FFont.reset(rtl::New<TVKOZRLGraphicsFont>());
  FFont->SetOnChanged([this](rtl::TObject* Sender) { FontChanged(Sender); });
}

void TVKOZRLGraphics::InitializeDefaultAppearance() {
  FURLColor = 0xFF0000FF;
  FURLUnderline = true;
  // Each own object is passed to its own setter: the back end receives the defaults, and the copy
  // onto itself is stopped by the FBlockUpdate guard.
  SetFill(FFill.get());
  SetStroke(FStroke.get());
  SetFont(FFont.get());
}

TVKOZRLGraphics::~TVKOZRLGraphics() {
  // The back ends go first; the handlers are then detached so that freeing the fill, stroke and
  // font cannot call a setter.
  FContextNative.reset();
  FContextGeneral.reset();
  // Nothing may reach the freed back end through a late change notification.
  if (FFont) FFont->SetOnChanged(nullptr);
  if (FFill) FFill->SetOnChanged(nullptr);
  if (FStroke) FStroke->SetOnChanged(nullptr);
  FFont.reset();
  FFill.reset();
  FStroke.reset();
  FBitmap.reset();
}

TVKOZRLGraphicsContext* TVKOZRLGraphics::GetContext() const {
  // The result is nil if the chosen slot was never created.
  return FNative ? FContextNative.get() : FContextGeneral.get();
}

// --- Back-end state

TVKOZRLGraphicsMatrix TVKOZRLGraphics::GetMatrix() { return GetContext()->GetMatrix(); }
void TVKOZRLGraphics::BeginPrinting() { GetContext()->BeginPrinting(); }
void TVKOZRLGraphics::EndPrinting() { GetContext()->EndPrinting(); }
void TVKOZRLGraphics::BeginScene() { GetContext()->BeginScene(); }
void TVKOZRLGraphics::EndScene() { GetContext()->EndScene(); }
void TVKOZRLGraphics::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) { GetContext()->SetMatrix(AMatrix); }
void TVKOZRLGraphics::StartSpecialPen() { GetContext()->StartSpecialPen(); }
void TVKOZRLGraphics::StopSpecialPen() { GetContext()->StopSpecialPen(); }

void TVKOZRLGraphics::Assign(TVKOZRLGraphics* Source) {
  // A nil source is ignored. The back end is not called directly here; it is reached only through
  // the change handlers set in CreateAppearance, when the objects notify.
  if (!Source) return;
  FFill->BeginUpdate();
  FFill->Assign(Source->FFill.get());
  FFill->EndUpdate();
  FStroke->BeginUpdate();
  FStroke->Assign(Source->FStroke.get());
  FStroke->EndUpdate();
  FFont->BeginUpdate();
  FFont->Assign(Source->FFont.get());
  FFont->EndUpdate();
}

std::unique_ptr<TVKOZRLGraphicsSaveState> TVKOZRLGraphics::SaveState(bool ACanvasOnly) {
  // With ACanvasOnly the state keeps its own fill, stroke and font untouched, and only the back
  // end's state is saved. The caller owns the result.
  auto state = std::make_unique<TVKOZRLGraphicsSaveState>();
  if (!ACanvasOnly) {
    state->Fill()->Assign(FFill.get());
    state->Stroke()->Assign(FStroke.get());
    state->Font()->Assign(FFont.get());
  }
  GetContext()->SaveState(state.get());
  return state;
}

void TVKOZRLGraphics::RestoreState(TVKOZRLGraphicsSaveState* AState, bool ACanvasOnly) {
  // A nil state is ignored.
  if (!AState) return;
  if (!ACanvasOnly) {
    // The setters update both the back end and the own objects; the back end's restore comes after
    // them.
    SetFill(AState->Fill());
    SetStroke(AState->Stroke());
    SetFont(AState->Font());
  }
  GetContext()->RestoreState(AState);
}

// --- State setters

template <class V, class TOwn, class TMember, class W>
void TVKOZRLGraphics::ChangeState(void (TVKOZRLGraphicsContext::*ABackEnd)(V), TOwn& AOwn, void (TMember::*ACopy)(W),
                                  std::type_identity_t<V> AValue) {
  // The copy into the own object notifies again; that nested call must do nothing.
  if (FBlockUpdate > 0) return;
  // Example: SetFillColor(red) raises FBlockUpdate from 0 to 1, sets the back end, and then
  // FFill->SetColor fires FillChanged, whose SetFill returns at the guard because the count is 1.
  const rtl::TValueScope<Integer> block(FBlockUpdate, FBlockUpdate + 1);
  (GetContext()->*ABackEnd)(AValue);
  (AOwn.*ACopy)(W(AValue));
}

void TVKOZRLGraphics::SetFill(TVKOZRLGraphicsFill* AFill) {
  // W is the parameter type of the copy member, so AValue is converted to it before the own object
  // takes it.
  ChangeState(&TVKOZRLGraphicsContext::SetFill, *FFill, &TVKOZRLGraphicsFill::Assign, AFill);
}

void TVKOZRLGraphics::SetStroke(TVKOZRLGraphicsStroke* AStroke) {
  ChangeState(&TVKOZRLGraphicsContext::SetStroke, *FStroke, &TVKOZRLGraphicsStroke::Assign, AStroke);
}

void TVKOZRLGraphics::SetFont(TVKOZRLGraphicsFont* AFont) {
  ChangeState(&TVKOZRLGraphicsContext::SetFont, *FFont, &TVKOZRLGraphicsFont::Assign, AFont);
}

void TVKOZRLGraphics::SetFillKind(TVKOZRLGraphicsFillKind AKind) {
  ChangeState(&TVKOZRLGraphicsContext::SetFillKind, *FFill, &TVKOZRLGraphicsFill::SetKind, AKind);
}

void TVKOZRLGraphics::SetFillColor(TAlphaColor AColor) {
  ChangeState(&TVKOZRLGraphicsContext::SetFillColor, *FFill, &TVKOZRLGraphicsFill::SetColor, AColor);
}

void TVKOZRLGraphics::SetFontColor(TAlphaColor AColor) {
  ChangeState(&TVKOZRLGraphicsContext::SetFontColor, *FFont, &TVKOZRLGraphicsFont::SetColor, AColor);
}

void TVKOZRLGraphics::SetFontName(const rtl::String& AName) {
  ChangeState(&TVKOZRLGraphicsContext::SetFontName, *FFont, &TVKOZRLGraphicsFont::SetName, AName);
}

void TVKOZRLGraphics::SetFontSize(Integer ASize) {
  // The Integer size goes unchanged to both the back end and the font.
  ChangeState(&TVKOZRLGraphicsContext::SetFontSize, *FFont, &TVKOZRLGraphicsFont::SetSize, ASize);
}

void TVKOZRLGraphics::SetFontStyles(fmx::TFontStyles AStyles) {
  ChangeState(&TVKOZRLGraphicsContext::SetFontStyles, *FFont, &TVKOZRLGraphicsFont::SetStyle, AStyles);
}

void TVKOZRLGraphics::SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) {
  ChangeState(&TVKOZRLGraphicsContext::SetStrokeKind, *FStroke, &TVKOZRLGraphicsStroke::SetKind, AKind);
}

void TVKOZRLGraphics::SetStrokeColor(TAlphaColor AColor) {
  ChangeState(&TVKOZRLGraphicsContext::SetStrokeColor, *FStroke, &TVKOZRLGraphicsStroke::SetColor, AColor);
}

void TVKOZRLGraphics::SetStrokeWidth(Single AWidth) {
  ChangeState(&TVKOZRLGraphicsContext::SetStrokeWidth, *FStroke, &TVKOZRLGraphicsStroke::SetWidth, AWidth);
}

// --- Change handlers

void TVKOZRLGraphics::FillChanged(rtl::TObject* Sender) { SetFill(rtl::As<TVKOZRLGraphicsFill>(Sender)); }
// The handlers cast the sender and reuse the setters; the own object is then assigned onto itself,
// which the guard keeps from recursing.
void TVKOZRLGraphics::StrokeChanged(rtl::TObject* Sender) { SetStroke(rtl::As<TVKOZRLGraphicsStroke>(Sender)); }
void TVKOZRLGraphics::FontChanged(rtl::TObject* Sender) { SetFont(rtl::As<TVKOZRLGraphicsFont>(Sender)); }

}  // namespace vkozrl
