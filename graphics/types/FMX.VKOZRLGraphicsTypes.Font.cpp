// The graphics font: colour, the integer height and the update bracket over the framework font.
#include <cstdlib>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Numbers.h"

namespace vkozrl {

// Height is published with Stored(false), so a stored font keeps only Size; setting Height on load
// would go through SetHeight and change Size.
void TVKOZRLGraphicsFont::PublishProperties(rtl::TPublisher<TVKOZRLGraphicsFont>& P) {
  using T = TVKOZRLGraphicsFont;
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"Name", &T::Name, &T::SetName);
  P.Property(u"Height", &T::Height, &T::SetHeight).Stored(false);
  P.Property(u"IsFMX", &T::IsFMX, &T::SetIsFMX).Default(true);
}

void TVKOZRLGraphicsFont::Assign(rtl::TPersistent* Source) {
  // Checked before the bracket opens, so a refused source fires nothing.
  if (!Is<fmx::TFont>(Source)) {
    inherited::Assign(Source);
    return;
  }
  // While the bracket is open, DoChange holds back the change events that the inherited Assign
  // raises, and EndUpdate fires a single one.
  BeginUpdate();
  inherited::Assign(Source);
  if (auto* font = rtl::AsOrNil<TVKOZRLGraphicsFont>(Source)) {
    // The fields are written directly rather than through the setters, so these two values raise
    // no change events of their own.
    FColor = font->FColor;
    FIsFMX = font->FIsFMX;
  }
  EndUpdate();
}

void TVKOZRLGraphicsFont::EndUpdate() {
  // End reports true only when it closes the outermost bracket. An EndUpdate without a matching
  // BeginUpdate leaves the count at zero and fires nothing.
  if (FUpdate.End()) inherited::DoChange();
}

void TVKOZRLGraphicsFont::DoChange() {
  if (!FUpdate.Updating()) inherited::DoChange();
}

void TVKOZRLGraphicsFont::SetColor(TAlphaColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  DoChange();
}

// Example: Size 10.67 rounds to 11, so Height is -11. Clamping keeps the rounded value inside the
// Integer range before it is negated.
rtl::Integer TVKOZRLGraphicsFont::Height() const { return -rtl::ClampToInteger(rtl::Round(Size())); }

void TVKOZRLGraphicsFont::SetHeight(rtl::Integer Value) {
  // The value is widened to Int64 before abs, so the smallest Integer has a magnitude that does
  // not overflow. Example: -12 gives SetSize(12), and 0 gives DefaultSize.
  SetSize(Value == 0 ? DefaultSize : rtl::Single(std::abs(rtl::Int64(Value))));
}

void TVKOZRLGraphicsFont::SetIsFMX(bool Value) {
  if (FIsFMX == Value) return;
  FIsFMX = Value;
  DoChange();
}

}  // namespace vkozrl
