/*
 * Holds the context's own fill, stroke and font, all three created in Create, and sends every
 * setter of the graphics context to one of them. Whole-object setters copy the caller's object
 * into the context's copy. Single-property setters change one field of that copy. Create must run
 * before any setter or GetFillColor, since each of them dereferences these objects without a
 * check.
 */
#include "family/backends/FMX.VKOZRLGraphics.Settings.h"

namespace vkozrl {

TVKOZRLSettingsGraphicsContext::~TVKOZRLSettingsGraphicsContext() = default;

void TVKOZRLSettingsGraphicsContext::Create(TVKOZRLGraphics* AGraphics) {
  // The base is set up first, then the three settings objects are made; they stay owned by the
  // context's unique pointers for its whole life.
  inherited::Create(AGraphics);
  FFill.reset(rtl::New<TVKOZRLGraphicsFill>());
  FStroke.reset(rtl::New<TVKOZRLGraphicsStroke>());
  FFont.reset(rtl::New<TVKOZRLGraphicsFont>());
}

TAlphaColor TVKOZRLSettingsGraphicsContext::GetFillColor() { return FFill->Color(); }

void TVKOZRLSettingsGraphicsContext::SetFontSize(rtl::Integer ASize) {
  // The integer size becomes a Single, so 12 sets 12.0; 0 and negative values leave the font as it
  // was.
  if (ASize >= 1) FFont->SetSize(rtl::Single(ASize));
}

void TVKOZRLSettingsGraphicsContext::SetFontColor(TAlphaColor AColor) { FFont->SetColor(AColor); }
void TVKOZRLSettingsGraphicsContext::SetFontName(const rtl::String& AName) { FFont->SetName(AName); }

void TVKOZRLSettingsGraphicsContext::SetFont(TVKOZRLGraphicsFont* AFont) {
  // The font's values are copied into the context's own font, so the caller keeps ownership of
  // AFont.
  if (AFont) FFont->Assign(AFont);
}

void TVKOZRLSettingsGraphicsContext::SetFontStyles(fmx::TFontStyles AStyle) { FFont->SetStyle(AStyle); }

void TVKOZRLSettingsGraphicsContext::SetFill(TVKOZRLGraphicsFill* AFill) {
  if (AFill) FFill->Assign(AFill);
}

void TVKOZRLSettingsGraphicsContext::SetFillKind(TVKOZRLGraphicsFillKind AKind) { FFill->SetKind(AKind); }
void TVKOZRLSettingsGraphicsContext::SetFillColor(TAlphaColor AColor) { FFill->SetColor(AColor); }

void TVKOZRLSettingsGraphicsContext::SetStroke(TVKOZRLGraphicsStroke* AStroke) {
  if (AStroke) FStroke->Assign(AStroke);
}

void TVKOZRLSettingsGraphicsContext::SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) { FStroke->SetKind(AKind); }
void TVKOZRLSettingsGraphicsContext::SetStrokeColor(TAlphaColor AColor) { FStroke->SetColor(AColor); }
void TVKOZRLSettingsGraphicsContext::SetStrokeWidth(rtl::Single AWidth) { FStroke->SetWidth(AWidth); }

}  // namespace vkozrl
