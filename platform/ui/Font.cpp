/*
 * Gives the font its published properties and the type information for its style set, which is
 * built once on first use. Family, size and style sit behind setters that fire OnChanged through
 * DoChange only when a value actually changes. Assign copies a whole font with a single
 * notification.
 */
#include "platform/ui/Font.h"

#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"

namespace fmx {

using rtl::Single;
using rtl::String;

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TFontStyle>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TFontStyle", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"});
  return &info;
}

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TFontStyles>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::SetOf(u"TFontStyles", RttiTypeOf(std::type_identity<TFontStyle>()));
  return &info;
}

void TFont::PublishProperties(rtl::TPublisher<TFont>& P) {
  P.Property(u"Family", &TFont::Family, &TFont::SetFamily).Default(String(DefaultFamily));
  P.Property(u"Size", &TFont::Size, &TFont::SetSize).Default(DefaultSize);
  P.Property(u"Style", &TFont::Style, &TFont::SetStyle, RttiTypeOf(std::type_identity<TFontStyles>()));
  P.Property(u"OnChanged", rtl::TypeInfo<rtl::TNotifyEvent>());
}

void TFont::Assign(rtl::TPersistent* Source) {
  const TFont* source = rtl::AsOrNil<TFont>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Setting the three fields directly and then calling DoChange once sends one notification rather
  // than up to three as the setters would, and sends none when the fonts are already equal.
  if (Equals(*source)) return;
  FFamily = source->FFamily;
  FSize = source->FSize;
  FStyle = source->FStyle;
  DoChange();
}

bool TFont::Equals(const TFont& Other) const {
  return FFamily == Other.FFamily && FSize == Other.FSize && FStyle == Other.FStyle;
}

void TFont::SetFamily(const String& Value) {
  if (Value == FFamily) return;
  FFamily = Value;
  DoChange();
}

void TFont::SetSize(Single Value) {
  // The range test is negated because every comparison with NaN is false, so NaN fails the test
  // and is refused along with values out of range.
  if (!(Value > 0 && Value <= MaxSize))  // NaN too
    throw rtl::EArgumentOutOfRangeException(ClassName() + u": font size " + rtl::FloatToStr(Value) +
                                            u" is out of range (above 0, at most " + rtl::FloatToStr(MaxSize) + u")");
  if (Value == FSize) return;
  FSize = Value;
  DoChange();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  DoChange();
}

void TFont::DoChange() {
  if (FOnChanged) FOnChanged(this);
}

}  // namespace fmx
