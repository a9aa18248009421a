// The JSON forms of property values: colours, Booleans, characters, ordinals with their
// ranges, floats and texts.
#include <cmath>
#include <limits>

#include "persistence/FMX.VKOZRLPersistence.Values.h"
#include "rtl/Component.h"
#include "rtl/HexDigits.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"

namespace vkozrl::persistence {
namespace {

using rtl::Int64;
using rtl::TJSONValue;
using rtl::TPropValue;
using rtl::TTypeInfo;

// ColourText writes kNullColour for colour 0, and TryReadColour accepts it ignoring case.
// ReadFloat compares the three float texts exactly, so "nan" or "inf" in other letter cases are
// not special.
constexpr char16_t kNullColour[] = u"gcNull";
constexpr char16_t kNaN[] = u"NaN";
constexpr char16_t kInfinity[] = u"INF";
constexpr char16_t kNegativeInfinity[] = u"-INF";

bool IsBooleanType(const TTypeInfo& AType) { return &AType == rtl::TypeInfo<bool>(); }

// Writes six hex digits when the alpha byte is 0xFF and eight otherwise, so alpha appears only for
// colours that are not opaque. For example, 0xFFFF8000 gives "#FF8000" and 0x80FF8000 gives
// "#80FF8000".
String ColourText(rtl::Cardinal AColour) {
  if (AColour == 0) return kNullColour;
  const bool opaque = (AColour >> 24) == 0xFF;
  const int digits = opaque ? 6 : 8;
  String text(1 + digits, u'#');
  // Digit i takes the nibble at shift 4*(digits-1-i), most significant first. With six digits the
  // alpha nibbles at shifts 24 and 28 are never read.
  for (int i = 0; i < digits; ++i) text[1 + i] = rtl::kUpperHexDigits[(AColour >> (4 * (digits - 1 - i))) & 0xF];
  return text;
}

// "#RRGGBB" (opaque), "#AARRGGBB" or "gcNull"; false for anything else.
bool TryReadColour(const String& AText, Int64& AColour) {
  if (rtl::SameText(AText, kNullColour)) {
    AColour = 0;
    return true;
  }
  // Only 7 or 9 characters starting with '#' pass, that is 6 or 8 hex digits, so the value always
  // fits 32 bits.
  if ((AText.size() != 7 && AText.size() != 9) || AText[0] != u'#') return false;
  rtl::UInt64 value = 0;
  for (size_t i = 1; i < AText.size(); ++i) {
    const int digit = rtl::HexDigitValue(AText[i]);
    if (digit < 0) return false;
    value = value << 4 | rtl::UInt64(digit);
  }
  // Six digits get alpha 0xFF added, which mirrors ColourText: "#FF8000" reads as 0xFFFF8000.
  // "#00000000" reads as 0, the same value as gcNull.
  AColour = Int64(AText.size() == 7 ? value | 0xFF000000u : value);
  return true;
}

// The range of an ordinal type of the platform, by its name; unknown names of kind
// tkInteger are 32-bit values, signed or not.
void OrdinalRange(const TTypeInfo& AType, Int64& ALow, Int64& AHigh) {
  struct TRange {
    const char16_t* Name;
    Int64 Low, High;
  };
  // Names are looked up first, ignoring case, because tkInteger covers both signed and unsigned
  // 32-bit types and only the name tells them apart.
  static constexpr TRange kRanges[] = {
      {u"ShortInt", -128, 127},
      {u"SmallInt", -32768, 32767},
      {u"Integer", -2147483648LL, 2147483647},
      {u"Byte", 0, 255},
      {u"Word", 0, 65535},
      {u"Cardinal", 0, 4294967295LL},
      {u"TAlphaColor", 0, 4294967295LL},
  };
  for (const TRange& range : kRanges)
    if (rtl::SameText(AType.Name, range.Name)) {
      ALow = range.Low;
      AHigh = range.High;
      return;
    }
  if (AType.Kind == rtl::tkInt64) {
    ALow = std::numeric_limits<Int64>::min();
    AHigh = std::numeric_limits<Int64>::max();
  } else if (AType.Kind == rtl::tkEnumeration && !AType.EnumNames.empty()) {
    ALow = 0;
    AHigh = Int64(AType.EnumNames.size()) - 1;
  } else if (AType.Kind == rtl::tkSet && AType.ElementType && !AType.ElementType->EnumNames.empty()) {
    const size_t elements = AType.ElementType->EnumNames.size();
    ALow = 0;
    AHigh = elements >= 63 ? std::numeric_limits<Int64>::max() : (Int64(1) << elements) - 1;
  } else {
    ALow = -2147483648LL;
    AHigh = 4294967295LL;
  }
}

const rtl::TJSONNumber* AsNumber(const TJSONValue& AJSON) { return rtl::AsOrNil<rtl::TJSONNumber>(&AJSON); }
const rtl::TJSONString* AsString(const TJSONValue& AJSON) { return rtl::AsOrNil<rtl::TJSONString>(&AJSON); }

// A whole number's value; its text has no fraction and no exponent.
Int64 ReadWholeNumber(const TTypeInfo& AType, const TJSONValue& AJSON) {
  const rtl::TJSONNumber* number = AsNumber(AJSON);
  const String text = number ? number->Value() : String();
  // Any '.', 'e' or 'E' in the number's text is refused, so 1.0 and 1e3 fail even though their
  // values are whole. A value that is not a number raises here too; RaiseExpected never returns,
  // so number is non-nil below.
  if (!number || text.find_first_of(u".eE") != String::npos) RaiseExpected(u"a whole number", AJSON);
  Int64 low = 0, high = 0;
  OrdinalRange(AType, low, high);
  // Comparing the printed value with the text also catches texts that do not print back the same
  // way. "-0" is mapped to "0" first so that it still passes.
  const Int64 value = number->AsInt64();
  // AsInt64 clamps, so a text beyond the 64-bit range lands on a bound; compare the text.
  if (value < low || value > high || rtl::IntToStr(value) != (text == u"-0" ? u"0" : text))
    throw EVKOZRLPersistenceError(text + u" is out of range for " + AType.Name);
  return value;
}

double ReadFloat(const TTypeInfo& AType, const TJSONValue& AJSON) {
  // Any other string falls through to AsNumber, which gives nil for a string, and so raises
  // "expects a number".
  if (const rtl::TJSONString* text = AsString(AJSON)) {
    const String value = text->Value();
    if (value == kNaN) return std::numeric_limits<double>::quiet_NaN();
    if (value == kInfinity) return std::numeric_limits<double>::infinity();
    if (value == kNegativeInfinity) return -std::numeric_limits<double>::infinity();
  }
  const rtl::TJSONNumber* number = AsNumber(AJSON);
  if (!number) RaiseExpected(u"a number", AJSON);
  double value = 0;
  try {
    value = number->AsDouble();
  } catch (const rtl::EConvertError&) {
    throw EVKOZRLPersistenceError(number->Value() + u" is out of range for " + AType.Name);
  }
  // This refuses numbers that would overflow to infinity when stored as a float. Infinities from
  // the special strings have already returned above, so they are not refused here.
  if (rtl::SameText(AType.Name, u"Single") && std::abs(value) > std::numeric_limits<float>::max())
    throw EVKOZRLPersistenceError(number->Value() + u" is out of range for Single");
  return value;
}

}  // namespace

// bool is recognised by the identity of its type info, not by its name, so every other enumeration
// stays Ordinal. TAlphaColor and Single are told apart from other integers and floats by name,
// ignoring case.
TValueForm ValueFormOf(const TTypeInfo& AType) {
  switch (AType.Kind) {
    case rtl::tkInteger: return rtl::SameText(AType.Name, u"TAlphaColor") ? TValueForm::Colour : TValueForm::Ordinal;
    case rtl::tkEnumeration: return IsBooleanType(AType) ? TValueForm::Boolean : TValueForm::Ordinal;
    case rtl::tkInt64:
    case rtl::tkSet: return TValueForm::Ordinal;
    case rtl::tkChar:
    case rtl::tkWChar: return TValueForm::Character;
    case rtl::tkFloat: return rtl::SameText(AType.Name, u"Single") ? TValueForm::Single : TValueForm::Float;
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString: return TValueForm::Text;
    case rtl::tkClass: return TValueForm::Object;
    default: return TValueForm::None;
  }
}

// Ordinal-like forms read AValue as Int64, and Single and Float read it as double, so the variant
// must hold that alternative or std::get throws std::bad_variant_access. Object and None are
// written as null.
void WriteValue(TVKOZRLJSONWriter& AWriter, const TTypeInfo& AType, const TPropValue& AValue) {
  switch (ValueFormOf(AType)) {
    // The cast to Cardinal keeps the low 32 bits of the stored Int64.
    case TValueForm::Colour: return AWriter.WriteValue(ColourText(rtl::Cardinal(std::get<Int64>(AValue))));
    case TValueForm::Boolean: return AWriter.WriteValue(std::get<Int64>(AValue) != 0);
    // Writes a single UTF-16 unit taken from the low 16 bits of the value.
    case TValueForm::Character: return AWriter.WriteValue(String(1, char16_t(std::get<Int64>(AValue))));
    case TValueForm::Ordinal: return AWriter.WriteValue(std::get<Int64>(AValue));
    case TValueForm::Single: return AWriter.WriteSingle(float(std::get<double>(AValue)));
    case TValueForm::Float: return AWriter.WriteValue(std::get<double>(AValue));
    case TValueForm::Text: return AWriter.WriteValue(std::get<String>(AValue));
    case TValueForm::Object:
    case TValueForm::None: return AWriter.WriteNull();
  }
}

TPropValue ReadValue(const TTypeInfo& AType, const TJSONValue& AJSON) {
  switch (ValueFormOf(AType)) {
    case TValueForm::Colour: {
      Int64 colour = 0;
      // A colour also accepts a plain whole number, checked against the range for its type name
      // (0..4294967295 for TAlphaColor).
      if (const rtl::TJSONString* text = AsString(AJSON)) {
        if (!TryReadColour(text->Value(), colour)) RaiseExpected(u"a colour (#RRGGBB, #AARRGGBB or gcNull)", AJSON);
        return colour;
      }
      return ReadWholeNumber(AType, AJSON);
    }
    case TValueForm::Boolean:
      // true and false become 1 and 0; a number is also accepted within the range OrdinalRange
      // gives for the type.
      if (const auto* flag = rtl::AsOrNil<rtl::TJSONBool>(&AJSON)) return Int64(flag->AsBoolean());
      return ReadWholeNumber(AType, AJSON);
    case TValueForm::Character: {
      const rtl::TJSONString* text = AsString(AJSON);
      // Exactly one UTF-16 unit is required, so a character outside the Basic Multilingual Plane,
      // which takes two units, is refused.
      if (!text || text->Value().size() != 1) RaiseExpected(u"one character", AJSON);
      return Int64(text->Value()[0]);
    }
    case TValueForm::Ordinal: return ReadWholeNumber(AType, AJSON);
    case TValueForm::Single:
    case TValueForm::Float: return ReadFloat(AType, AJSON);
    case TValueForm::Text:
      if (const rtl::TJSONString* text = AsString(AJSON)) return text->Value();
      // RaiseExpected never returns, so control never falls into the Object case.
      RaiseExpected(u"a string", AJSON);
    case TValueForm::Object:
    case TValueForm::None: break;
  }
  // Object and None forms, and any form not handled above, end here with an error naming the type.
  throw EVKOZRLPersistenceError(u"values of type " + AType.Name + u" cannot be read");
}

// True only for a TComponent whose Owner is not AHolder. Nil and objects that are not components
// give false.
bool IsReference(const rtl::TObject& AHolder, const rtl::TObject* AObject) {
  const auto* component = rtl::AsOrNil<rtl::TComponent>(AObject);
  return component && component->Owner() != &AHolder;
}

// The found JSON text is cut to 40 characters plus "…" to keep the message short. For example, a
// 100-character array shows only its first 40 characters.
void RaiseExpected(const String& AWhat, const TJSONValue& AFound) {
  String found = AFound.ToString();
  constexpr size_t kShown = 40;
  if (found.size() > kShown) found = found.substr(0, kShown) + u"…";
  throw EVKOZRLPersistenceError(u"expects " + AWhat + u", not " + found);
}

}  // namespace vkozrl::persistence
