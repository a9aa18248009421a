/*
 * JSON helpers of TVKOZRLUtils: accessors that take a possibly null or wrongly typed value and
 * give nullptr, "", 0 or false instead of failing, plus a string escaper and its unescaper. The
 * lookups by name all go through GetJSONValue, which reads only objects. The indexed lookups check
 * the index against the matching size helper before touching the container.
 */
#include "foundation/FMX.VKOZRLUtils.h"

#include "rtl/Exceptions.h"
#include "rtl/HexDigits.h"
#include "rtl/Utf8.h"

namespace vkozrl {

using namespace rtl;

namespace {

const TJSONNumber* AsNumber(const TJSONValue* value) { return rtl::AsOrNil<TJSONNumber>(value); }

}  // namespace

TJSONValue* TVKOZRLUtils::GetJSONValue(TJSONValue* AJSON, const String& AName) {
  // Any value that is not an object, arrays included, gives nullptr rather than being searched.
  const auto* object = rtl::AsOrNil<TJSONObject>(AJSON);
  return object ? object->GetValue(AName) : nullptr;
}

TJSONValue* TVKOZRLUtils::FindJSONValue(TJSONValue* AJSON, const String& APath) {
  return AJSON ? AJSON->FindValue(APath) : nullptr;
}

String TVKOZRLUtils::GetJSONProp(TJSONValue* AJSON, const String& AName) {
  const TJSONValue* value = GetJSONValue(AJSON, AName);
  // A JSON null gives "" rather than whatever text its Value() returns.
  if (value == nullptr || rtl::Is<TJSONNull>(value)) return String();
  return value->Value();
}

String TVKOZRLUtils::GetJSONValueAsString(const TJSONValue* AValue) { return AValue ? AValue->ToString() : String(); }

bool TVKOZRLUtils::GetJSONValueAsBoolean(const TJSONValue* AValue) {
  const auto* boolean = rtl::AsOrNil<TJSONBool>(AValue);
  // Only a TJSONBool counts, so a number or a string gives false however it reads.
  return boolean && boolean->AsBoolean();
}

// Compares the Value() text rather than the kind, so the result depends on how each value kind
// renders.
bool TVKOZRLUtils::IsJSONTrue(const TJSONValue* AValue) { return AValue && AValue->Value() == u"true"; }

bool TVKOZRLUtils::IsJSONFalse(const TJSONValue* AValue) { return AValue && AValue->Value() == u"false"; }

double TVKOZRLUtils::GetJSONValueAsDouble(const TJSONValue* AValue) {
  const TJSONNumber* number = AsNumber(AValue);
  return number ? number->AsDouble() : 0.0;
}

double TVKOZRLUtils::GetJSONDoubleValue(TJSONValue* AJSON, const String& AName) {
  return GetJSONValueAsDouble(GetJSONValue(AJSON, AName));
}

Integer TVKOZRLUtils::GetJSONValueAsInteger(const TJSONValue* AValue) {
  const TJSONNumber* number = AsNumber(AValue);
  return number ? number->AsInt() : 0;
}

Integer TVKOZRLUtils::GetJSONIntegerValue(TJSONValue* AJSON, const String& AName) {
  return GetJSONValueAsInteger(GetJSONValue(AJSON, AName));
}

Integer TVKOZRLUtils::GetJSONArraySize(const TJSONArray* AArray) { return AArray ? AArray->Count() : 0; }

Integer TVKOZRLUtils::GetJSONObjectSize(const TJSONObject* AObject) { return AObject ? AObject->Count() : 0; }

TJSONValue* TVKOZRLUtils::GetJSONArrayItem(const TJSONArray* AArray, Integer AIndex) {
  // A null array has size 0, so this check also keeps AArray from being dereferenced when it is
  // null.
  if (AIndex < 0 || AIndex >= GetJSONArraySize(AArray)) return nullptr;
  return AArray->Items(AIndex);
}

TJSONValue* TVKOZRLUtils::GetJSONObjectItem(const TJSONObject* AObject, Integer AIndex) {
  if (AIndex < 0 || AIndex >= GetJSONObjectSize(AObject)) return nullptr;
  return AObject->Pairs(AIndex)->JsonValue();
}

String TVKOZRLUtils::GetJSONObjectName(const TJSONObject* AObject, Integer AIndex) {
  if (AIndex < 0 || AIndex >= GetJSONObjectSize(AObject)) return String();
  return AObject->Pairs(AIndex)->Name();
}

std::unique_ptr<TJSONValue> TVKOZRLUtils::ParseJSON(const String& AJSON) { return ParseJSONValue(AJSON); }

// Parses the whole text only to test it; the parsed tree is freed at once.
bool TVKOZRLUtils::IsJSON(const String& AJSON) { return ParseJSON(AJSON) != nullptr; }

String TVKOZRLUtils::EscapeString(const String& AValue) {
  String result;
  result.reserve(AValue.size());
  for (const Char c : AValue) {
    // Raw control characters would make the JSON invalid, so all of them are escaped,
    // not only the five with a short form.
    if (c == u'"' || c == u'\\' || c < 0x20 || c >= 0x80) {
      AppendUnicodeEscape(result, c);
    } else {
      result += c;
    }
  }
  return result;
}

String TVKOZRLUtils::UnescapeString(const String& AValue) {
  String result;
  result.reserve(AValue.size());
  size_t i = 0;
  const auto invalidCode = [&] {
    // Reported 1-based from the backslash, so an invalid "\x" at the start of the text gives
    // position 1.
    return Exception(u"Invalid code at position " + Utf8ToString(std::to_string(i + 1)));
  };
  while (i < AValue.size()) {
    if (AValue[i] != u'\\') {
      result += AValue[i++];
      continue;
    }
    // A lone backslash as the last character has no escape letter to read.
    if (i + 1 == AValue.size()) throw Exception(u"Unexpected end of string");
    switch (AValue[i + 1]) {
      case u'\\': result += u'\\'; break;
      case u'/': result += u'/'; break;
      case u'b': result += u'\b'; break;
      case u'f': result += u'\f'; break;
      case u'n': result += u'\n'; break;
      case u'r': result += u'\r'; break;
      case u't': result += u'\t'; break;
      case u'"': result += u'"'; break;
      case u'u': {
        if (i + 6 > AValue.size()) throw invalidCode();
        int code = 0;
        for (size_t k = i + 2; k < i + 6; ++k) {
          const int digit = HexDigitValue(AValue[k]);
          if (digit < 0) throw invalidCode();
          // For example, "00e9" accumulates to 233. Four digits never exceed 0xFFFF, so the cast
          // below keeps the value; each escape yields one code unit.
          code = code * 16 + digit;
        }
        result += static_cast<Char>(code);
        i += 6;
        // Six characters were consumed, so this skips the shared two-character advance below.
        continue;
      }
      default: throw invalidCode();
    }
    i += 2;
  }
  return result;
}

}  // namespace vkozrl
