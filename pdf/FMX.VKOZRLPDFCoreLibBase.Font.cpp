// The PDF layer's fill, stroke and font, and the base of the PDF graphics libraries.
#include <cmath>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"

namespace vkozrl {

using rtl::Single;
using rtl::String;

// --- Fill and stroke

void TVKOZRLPDFGraphicsFill::PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsFill>& P) {
  using T = TVKOZRLPDFGraphicsFill;
  // Kind, Orientation and the two colours are published; the colours carry the alpha-colour type
  // info, so they are handled as alpha colours rather than as plain integers.
  P.Property(u"Kind", &T::Kind, &T::SetKind);
  P.Property(u"Orientation", &T::Orientation, &T::SetOrientation);
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"ColorTo", &T::ColorTo, &T::SetColorTo, AlphaColorTypeInfo());
}

// The stroke publishes only its kind, colour and width. The colour again uses the alpha-colour
// type info.
void TVKOZRLPDFGraphicsStroke::PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsStroke>& P) {
  using T = TVKOZRLPDFGraphicsStroke;
  P.Property(u"Kind", &T::Kind, &T::SetKind);
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"Width", &T::Width, &T::SetWidth);
}

// --- Font

void TVKOZRLPDFGraphicsLibFont::PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsLibFont>& P) {
  using T = TVKOZRLPDFGraphicsLibFont;
  P.Property(u"Name", &T::Name, &T::SetName);
  P.Property(u"FileName", &T::FileName, &T::SetFileName);
  // Size and SizeNoScale write the same FSize and share one stored test, so the value is saved at
  // most once, and only when it differs from DefaultSize.
  P.Property(u"Size", &T::Size, &T::SetSize).Stored(&T::IsSizeStored);
  P.Property(u"SizeNoScale", &T::SizeNoScale, &T::SetSizeNoScale).Stored(&T::IsSizeStored);
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo()).Default(DefaultColor);
  P.Property(u"Style", &T::Style, &T::SetStyle).Default(fmx::TFontStyles());
  P.Property(u"OnChanged", rtl::TypeInfo<rtl::TNotifyEvent>());
}

// Copies the five font fields inside one update, so listeners get a single change notice instead
// of five. The OnChanged handler is not copied, and a source of any other type leaves the font
// untouched.
void TVKOZRLPDFGraphicsLibFont::Assign(rtl::TPersistent* Source) {
  auto* font = rtl::AsOrNil<TVKOZRLPDFGraphicsLibFont>(Source);
  if (!font) return;
  BeginUpdate();
  FName = font->FName;
  FSize = font->FSize;
  FColor = font->FColor;
  FStyle = font->FStyle;
  FFileName = font->FFileName;
  EndUpdate();
}

void TVKOZRLPDFGraphicsLibFont::DoChanged() {
  // While an update is open the notice is held back; EndUpdate sends it once the count is back to
  // zero.
  if (FUpdateCount <= 0 && FOnChanged) FOnChanged(this);
}

void TVKOZRLPDFGraphicsLibFont::BeginUpdate() { ++FUpdateCount; }

void TVKOZRLPDFGraphicsLibFont::EndUpdate() {
  // Only the EndUpdate that closes the outermost BeginUpdate fires DoChanged. Nested pairs stay
  // silent.
  if (--FUpdateCount == 0) DoChanged();
}

void TVKOZRLPDFGraphicsLibFont::SetName(const String& Value) {
  FName = Value;
  DoChanged();
}

void TVKOZRLPDFGraphicsLibFont::SetFileName(const String& Value) {
  FFileName = Value;
  DoChanged();
}

void TVKOZRLPDFGraphicsLibFont::SetSize(Single Value) {
  // The value is in pixels, and zero means the default size. For example, 16 px gives 16 * 72 / 96
  // = 12 pt, and 15 px gives 11.25, floored to 11 pt.
  const double pixels = Value == 0 ? DefaultSize : Value;
  // Pixels at 96 per inch to points, cut to whole points (Single first, as stored).
  const auto points = static_cast<Single>(pixels * 72 / 96);
  FSize = static_cast<Single>(std::floor(points));
  DoChanged();
}

void TVKOZRLPDFGraphicsLibFont::SetSizeNoScale(Single Value) {
  // Takes the value as points, unconverted and unfloored.
  FSize = Value;
  DoChanged();
}

// NaN compares unequal to everything, so it is tested apart: it counts as not stored.
bool TVKOZRLPDFGraphicsLibFont::IsSizeStored() const { return !std::isnan(FSize) && FSize != DefaultSize; }

void TVKOZRLPDFGraphicsLibFont::SetColor(TAlphaColor Value) {
  FColor = Value;
  DoChanged();
}

void TVKOZRLPDFGraphicsLibFont::SetStyle(fmx::TFontStyles Value) {
  FStyle = Value;
  DoChanged();
}

// --- Graphics-library base

TVKOZRLPDFGraphicsLibBase::~TVKOZRLPDFGraphicsLibBase() {
  // Fill, stroke and the two fonts are released explicitly, in this order, before the base class
  // is torn down.
  FFill.reset();
  FStroke.reset();
  FURLFont.reset();
  FFont.reset();
}

// The font, fill and stroke each get a change handler that forwards to the matching Update method.
// InitializeAppearance runs only after all of them exist, so the initial appearance sees every
// object.
void TVKOZRLPDFGraphicsLibBase::Create() {
  inherited::Create();
  CreateClasses();
  FFont.reset(rtl::New<TVKOZRLPDFGraphicsLibFont>());
  FFont->SetOnChanged([this](rtl::TObject* Sender) { FontChanged(Sender); });
  FURLFont.reset(rtl::New<TVKOZRLPDFGraphicsLibFont>());
  // The URL font starts from its own colour and an underline, and is otherwise independent of the
  // main font.
  FURLFont->SetColor(0xFF0000FF);
  FURLFont->SetStyle(fmx::TFontStyles{fmx::fsUnderline});
  FLineBreakMode = bmLineBreakModeWordWrap;
  FAlignment = gtaLeading;
  FFill.reset(rtl::New<TVKOZRLPDFGraphicsFill>(gfkSolid, TAlphaColor(0xFFFFFFFF), TAlphaColor(0xFF808080),
                                               TAlphaColor(0), TAlphaColor(0)));
  FFill->SetOnChanged([this](rtl::TObject* Sender) { FillChanged(Sender); });
  FStroke.reset(rtl::New<TVKOZRLPDFGraphicsStroke>(gskSolid, TAlphaColor(0xFFC0C0C0)));
  FStroke->SetOnChanged([this](rtl::TObject* Sender) { StrokeChanged(Sender); });
  InitializeAppearance();
}

// The setters copy into the library's own objects through Assign. The library keeps ownership and
// its change handlers, and the argument stays the caller's.
void TVKOZRLPDFGraphicsLibBase::SetFill(TVKOZRLPDFGraphicsFill* Value) { FFill->Assign(Value); }
void TVKOZRLPDFGraphicsLibBase::SetStroke(TVKOZRLPDFGraphicsStroke* Value) { FStroke->Assign(Value); }
void TVKOZRLPDFGraphicsLibBase::SetFont(TVKOZRLPDFGraphicsLibFont* Value) { FFont->Assign(Value); }
void TVKOZRLPDFGraphicsLibBase::SetURLFont(TVKOZRLPDFGraphicsLibFont* Value) { FURLFont->Assign(Value); }

// The stored value changes first, so UpdateAlignment works from the new alignment;
// SetLineBreakMode follows the same order.
void TVKOZRLPDFGraphicsLibBase::SetAlignment(TVKOZRLGraphicsTextAlign Value) {
  FAlignment = Value;
  UpdateAlignment();
}

void TVKOZRLPDFGraphicsLibBase::SetLineBreakMode(TVKOZRLPDFGraphicsLibLineBreakMode Value) {
  FLineBreakMode = Value;
  UpdateLineBreakMode();
}

// Change notices from the owned font, fill and stroke are routed to the Update method for that
// object.
void TVKOZRLPDFGraphicsLibBase::FontChanged(rtl::TObject*) { UpdateFont(); }
void TVKOZRLPDFGraphicsLibBase::FillChanged(rtl::TObject*) { UpdateFill(); }
void TVKOZRLPDFGraphicsLibBase::StrokeChanged(rtl::TObject*) { UpdateStroke(); }

}  // namespace vkozrl
