/*
 * Implements the JSON value tree: writing to text, path lookup, cloning and number conversion.
 * Each value writes itself through WriteTo into one shared output string. Objects and arrays
 * recurse into their children and write null for an empty slot. ToString and ToJSON differ only in
 * whether non-ASCII units are escaped. FindValue parses a path into steps once, then walks objects
 * by name and arrays by index. Numbers keep their text, converting to double or integer only when
 * asked. Objects own their pairs and arrays their items, both in insertion order.
 */
#include "platform/rtl/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Utf8.h"

namespace rtl {
namespace {

// Quote, backslash and the five named controls get short escapes, and other units below 0x20 go
// through AppendUnicodeEscape. With asciiOnly every unit above 0x7F is escaped too, each code unit
// on its own.
void WriteQuoted(String& out, const String& text, bool asciiOnly) {
  out += u'"';
  for (const Char c : text) {
    switch (c) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case u'\b': out += u"\\b"; break;
      case u'\f': out += u"\\f"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      default:
        if (c < 0x20 || (asciiOnly && c > 0x7F)) {
          AppendUnicodeEscape(out, c);
        } else {
          out += c;
        }
    }
  }
  out += u'"';
}

// JSON number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool IsJSONNumberText(const std::string& s) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Any leftover character fails the text.
  return i == s.size();
}

// One step of a path: a member name or an array position.
struct PathStep {
  String name;
  Integer index = -1;
  bool isIndex = false;
};

// Splits "a.b[0]['c.d']" into steps; false for a malformed path.
bool ParsePath(const String& path, std::vector<PathStep>& steps) {
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == u'.') {
      ++i;
      continue;
    }
    PathStep step;
    if (path[i] == u'[') {
      ++i;
      if (i < path.size() && (path[i] == u'\'' || path[i] == u'"')) {
        const Char quote = path[i++];
        const size_t end = path.find(quote, i);
        // The name ends at the first matching quote, which must be directly followed by ']'. A
        // quoted name therefore cannot contain its own quote character.
        if (end == String::npos || end + 1 >= path.size() || path[end + 1] != u']') return false;
        step.name = path.substr(i, end - i);
        i = end + 2;
      } else {
        Int64 value = 0;
        const size_t start = i;
        while (i < path.size() && path[i] >= u'0' && path[i] <= u'9') {
          value = value * 10 + (path[i++] - u'0');
          // An index above Integer's maximum makes the path malformed.
          if (value > std::numeric_limits<Integer>::max()) return false;
        }
        // "[]", "[-1]" and an unclosed "[1" are all malformed.
        if (i == start || i >= path.size() || path[i] != u']') return false;
        ++i;
        step.isIndex = true;
        step.index = static_cast<Integer>(value);
      }
    } else {
      const size_t start = i;
      while (i < path.size() && path[i] != u'.' && path[i] != u'[') ++i;
      step.name = path.substr(start, i - start);
    }
    steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace

// --- values -----------------------------------------------------------------

String TJSONValue::ToString() const {
  String out;
  WriteTo(out, false);
  return out;
}

String TJSONValue::ToJSON() const {
  String out;
  WriteTo(out, true);
  return out;
}

const TJSONValue* TJSONValue::FindValue(const String& path) const {
  std::vector<PathStep> steps;
  // A malformed path answers null, the same as a value not found.
  if (!ParsePath(path, steps)) return nullptr;
  const TJSONValue* current = this;
  for (const PathStep& step : steps) {
    if (step.isIndex) {
      const auto* array = dynamic_cast<const TJSONArray*>(current);
      // The parser never yields a negative index, so checking the upper bound is enough to keep
      // Items from raising.
      if (array == nullptr || step.index >= array->Count()) return nullptr;
      current = array->Items(step.index);
    } else {
      const auto* object = dynamic_cast<const TJSONObject*>(current);
      if (object == nullptr) return nullptr;
      // Get returns the first pair with the name, so with duplicate names the earliest wins.
      current = object->GetValue(step.name);
      // This also stops the walk at a pair with no value.
      if (current == nullptr) return nullptr;
    }
  }
  return current;
}

TJSONValue* TJSONValue::FindValue(const String& path) {
  // Reuses the const walk. The cast is sound because this object is not const here.
  return const_cast<TJSONValue*>(std::as_const(*this).FindValue(path));
}

std::unique_ptr<TJSONValue> TJSONString::Clone() const { return std::make_unique<TJSONString>(FValue); }

void TJSONString::WriteTo(String& out, bool asciiOnly) const { WriteQuoted(out, FValue, asciiOnly); }

TJSONNumber::TJSONNumber(Int64 value) : FText(Utf8ToString(std::to_string(value))) {}

TJSONNumber::TJSONNumber(double value) {
  // NaN and infinities have no JSON form.
  if (!std::isfinite(value)) throw EConvertError(u"JSON numbers must be finite");
  TFormatSettings invariant;
  // Written with a default TFormatSettings, which AsDouble reads back the same way.
  FText = FloatToStr(value, invariant);
}

std::unique_ptr<TJSONNumber> TJSONNumber::FromText(const String& text) {
  if (!IsJSONNumberText(StringToUtf8(text))) {
    throw EConvertError(u"'" + text + u"' is not a valid JSON number");
  }
  // The text is kept verbatim, so "1.50" is written back as "1.50".
  return std::unique_ptr<TJSONNumber>(new TJSONNumber(text, TextTag{}));
}

double TJSONNumber::AsDouble() const { return StrToFloat(FText, TFormatSettings()); }

Int64 TJSONNumber::AsInt64() const {
  const std::string text = StringToUtf8(FText);
  Int64 value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Plain integer text converts exactly, so "42" gives 42.
  if (error == std::errc() && end == text.data() + text.size()) return value;
  Extended real;
  // Number text fails to convert only beyond the double range, which clamps like any
  // other number beyond the Int64 range.
  if (!TryStrToFloat(FText, real, TFormatSettings()))
    return FText.starts_with(u'-') ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
  // A fraction or exponent goes through floating point and is truncated, so "2.9e1" gives 29.
  return Trunc(real);
}

// The Int64 value is clamped into Integer's range.
Integer TJSONNumber::AsInt() const { return ClampToInteger(AsInt64()); }

std::unique_ptr<TJSONValue> TJSONNumber::Clone() const {
  return std::unique_ptr<TJSONValue>(new TJSONNumber(FText, TextTag{}));
}

void TJSONNumber::WriteTo(String& out, bool) const { out += FText; }

std::unique_ptr<TJSONValue> TJSONBool::Clone() const {
  // The clone's class follows the value, not the class of this object.
  if (FValue) return std::make_unique<TJSONTrue>();
  return std::make_unique<TJSONFalse>();
}

void TJSONBool::WriteTo(String& out, bool) const { out += Value(); }

std::unique_ptr<TJSONValue> TJSONNull::Clone() const { return std::make_unique<TJSONNull>(); }

void TJSONNull::WriteTo(String& out, bool) const { out += u"null"; }

// --- objects and arrays -------------------------------------------------------

TJSONPair::TJSONPair(String name, std::unique_ptr<TJSONValue> value)
    : FName(std::move(name)), FValue(std::move(value)) {}

TJSONObject* TJSONObject::AddPair(const String& name, TJSONValue* value) {
  // The raw pointer is taken over and owned by the object.
  return AddPair(name, std::unique_ptr<TJSONValue>(value));
}

TJSONObject* TJSONObject::AddPair(const String& name, std::unique_ptr<TJSONValue> value) {
  // Names are not checked, so adding an existing name appends a second pair that Get and GetValue
  // never reach. Returns this so calls can be chained.
  FPairs.push_back(std::make_unique<TJSONPair>(name, std::move(value)));
  return this;
}

TJSONObject* TJSONObject::AddPair(const String& name, const String& value) {
  return AddPair(name, std::make_unique<TJSONString>(value));
}

TJSONPair* TJSONObject::Pairs(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FPairs[static_cast<size_t>(index)].get();
}

TJSONPair* TJSONObject::Get(const String& name) const {
  for (const auto& pair : FPairs) {
    if (pair->Name() == name) return pair.get();
  }
  return nullptr;
}

TJSONValue* TJSONObject::GetValue(const String& name) const {
  const TJSONPair* pair = Get(name);
  return pair ? pair->JsonValue() : nullptr;
}

// Removes only the first pair with the name and hands its ownership to the caller. Answers null
// when there is none.
std::unique_ptr<TJSONPair> TJSONObject::RemovePair(const String& name) {
  for (auto it = FPairs.begin(); it != FPairs.end(); ++it) {
    if ((*it)->Name() == name) {
      std::unique_ptr<TJSONPair> pair = std::move(*it);
      FPairs.erase(it);
      return pair;
    }
  }
  return nullptr;
}

std::unique_ptr<TJSONValue> TJSONObject::Clone() const {
  auto copy = std::make_unique<TJSONObject>();
  for (const auto& pair : FPairs) {
    // A pair without a value is copied as a pair without a value.
    copy->AddPair(pair->Name(), pair->JsonValue() ? pair->JsonValue()->Clone() : nullptr);
  }
  return copy;
}

void TJSONObject::WriteTo(String& out, bool asciiOnly) const {
  out += u'{';
  for (size_t i = 0; i < FPairs.size(); ++i) {
    if (i > 0) out += u',';
    WriteQuoted(out, FPairs[i]->Name(), asciiOnly);
    out += u':';
    if (const TJSONValue* value = FPairs[i]->JsonValue()) {
      value->WriteTo(out, asciiOnly);
    } else {
      out += u"null";
    }
  }
  out += u'}';
}

TJSONArray* TJSONArray::Add(TJSONValue* value) { return Add(std::unique_ptr<TJSONValue>(value)); }

TJSONArray* TJSONArray::Add(std::unique_ptr<TJSONValue> value) {
  FItems.push_back(std::move(value));
  return this;
}

TJSONValue* TJSONArray::Items(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

// Later items shift down by one.
std::unique_ptr<TJSONValue> TJSONArray::Remove(Integer index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  std::unique_ptr<TJSONValue> item = std::move(FItems[static_cast<size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  return item;
}

std::unique_ptr<TJSONValue> TJSONArray::Clone() const {
  auto copy = std::make_unique<TJSONArray>();
  // Empty items stay empty in the copy, so positions are kept.
  for (const auto& item : FItems) copy->Add(item ? item->Clone() : nullptr);
  return copy;
}

void TJSONArray::WriteTo(String& out, bool asciiOnly) const {
  out += u'[';
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i > 0) out += u',';
    if (FItems[i]) {
      FItems[i]->WriteTo(out, asciiOnly);
    } else {
      out += u"null";
    }
  }
  out += u']';
}

}  // namespace rtl
