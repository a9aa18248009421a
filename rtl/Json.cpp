/*
 * Implements text output, path lookup, number conversion and the child lists of JSON values. Each
 * node's WriteTo appends to one shared String; ToString and ToJSON differ only in asciiOnly, which
 * WriteQuoted uses to escape characters above 127. Nodes record whether they live on the heap or
 * in a parse arena, and destructors free only heap memory. Object, array, pair and child-list
 * changes call TJSONArena::Mix first, and Take calls TJSONArena::Detach before the caller gets the
 * child.
 */
#include "rtl/Json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "rtl/FloatText.h"
#include "rtl/HexDigits.h"
#include "rtl/JsonArena.h"
#include "rtl/JsonText.h"
#include "rtl/Numbers.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

// Quote, backslash and five control characters get short escapes. Other units below 0x20, and
// units above 0x7F when asciiOnly is set, go through AppendUnicodeEscape. With asciiOnly, "é" is
// escaped; without it, it is copied as it is. The loop works on UTF-16 units, so each half of a
// surrogate pair is escaped on its own.
void WriteQuoted(String& out, std::u16string_view text, bool asciiOnly) {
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

// One step of a path: a member name or an array position.
struct PathStep {
  String name;
  // A name step keeps index -1 and isIndex false.
  Integer index = -1;
  bool isIndex = false;
};

// Splits "a.b[0]['c.d']" into steps; false for a malformed path.
bool ParsePath(const String& path, std::vector<PathStep>& steps) {
  size_t i = 0;
  while (i < path.size()) {
    // Dots only separate steps, so "a..b" or a leading dot gives the same steps as "a.b".
    if (path[i] == u'.') {
      ++i;
      continue;
    }
    PathStep step;
    if (path[i] == u'[') {
      ++i;
      // A quoted name runs to the next matching quote, which must be followed directly by ']'. No
      // escapes are read, so "['c.d']" gives the name "c.d", and a name cannot contain its own
      // quote.
      if (i < path.size() && (path[i] == u'\'' || path[i] == u'"')) {
        const Char quote = path[i++];
        const size_t end = path.find(quote, i);
        if (end == String::npos || end + 1 >= path.size() || path[end + 1] != u']') return false;
        step.name = path.substr(i, end - i);
        i = end + 2;
      } else {
        Int64 value = 0;
        const size_t start = i;
        while (i < path.size() && path[i] >= u'0' && path[i] <= u'9') {
          value = value * 10 + (path[i++] - u'0');
          // The check runs after each digit, so an over-long index fails before the Int64 can
          // overflow.
          if (value > std::numeric_limits<Integer>::max()) return false;
        }
        // Empty brackets "[]" and a missing ']' both fail.
        if (i == start || i >= path.size() || path[i] != u']') return false;
        ++i;
        step.isIndex = true;
        step.index = static_cast<Integer>(value);
      }
    } else {
      const size_t start = i;
      while (i < path.size() && path[i] != u'.' && path[i] != u'[') ++i;
      // A bare name stops at the next '.' or '['; "a[0]" gives the name "a", then index 0. An
      // empty path gives no steps, and FindValue then returns this value.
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
  if (!ParsePath(path, steps)) return nullptr;
  const TJSONValue* current = this;
  for (const PathStep& step : steps) {
    if (step.isIndex) {
      const auto* array = AsOrNil<TJSONArray>(current);
      // ParsePath never yields a negative index, so only the upper bound is checked before Items,
      // which would raise instead of returning nil.
      if (array == nullptr || step.index >= array->Count()) return nullptr;
      current = array->Items(step.index);
    } else {
      const auto* object = AsOrNil<TJSONObject>(current);
      if (object == nullptr) return nullptr;
      // GetValue finds the first member of that name, so a later duplicate cannot be reached by
      // path. A member whose value is nil also ends the lookup with nil.
      current = object->GetValue(step.name);
      if (current == nullptr) return nullptr;
    }
  }
  return current;
}

TJSONValue* TJSONValue::FindValue(const String& path) {
  return const_cast<TJSONValue*>(std::as_const(*this).FindValue(path));
}

TJSONString::TJSONString(std::u16string_view value) {
  // The extent is the unit count shifted left once, with a last bit of 0 meaning UTF-16; for
  // example, three units give extent 6.
  Char* chars = new Char[value.size()];
  std::copy(value.begin(), value.end(), chars);
  FChars = chars;
  SetExtent(value.size() << 1);
}

TJSONString::~TJSONString() {
  // Only heap strings own their array. Arena strings point into the arena or keep short UTF-8
  // inside the node.
  if (!InArena()) delete[] static_cast<const Char*>(FChars);
}

String TJSONString::Value() const { return IsUtf8() ? Utf8ToString(Utf8()) : String(Units()); }

std::unique_ptr<TJSONValue> TJSONString::Clone() const { return std::make_unique<TJSONString>(Value()); }

void TJSONString::WriteTo(String& out, bool asciiOnly) const {
  // UTF-8 characters are converted to a String on each write before quoting.
  if (IsUtf8()) return WriteQuoted(out, Value(), asciiOnly);
  WriteQuoted(out, Units(), asciiOnly);
}

TJSONNumber::TJSONNumber(double value) {
  // NaN and the infinities have no JSON text.
  if (!std::isfinite(value)) throw EConvertError(u"JSON numbers must be finite");
  TFormatSettings invariant;
  // The text goes through SetText, so a result that scans as an integer is held as an Int64.
  SetText(StringToUtf8(FloatToStr(value, invariant)));
}

TJSONNumber::TJSONNumber(std::string_view text) { SetText(text); }

TJSONNumber::~TJSONNumber() {
  // Only text longer than kShortText was allocated. Short text lies in the node, and an Int64
  // leaves the extent at 0.
  if (Extent() > kShortText && !InArena()) delete[] FText;
}

void TJSONNumber::SetText(std::string_view text) {
  const TJSONNumberText number = ScanJSONNumber(text);
  // An integer leaves the extent untouched (0 from construction), which is how IsText tells the
  // two forms apart.
  if (number.Integer) {
    FInteger = number.Value;
    return;
  }
  // Up to eight characters are copied into the node; for example, "1.50" needs no allocation.
  if (text.size() <= kShortText) return Hold(text);
  char* copy = new char[text.size()];
  std::copy(text.begin(), text.end(), copy);
  Hold(std::string_view(copy, text.size()));
}

std::unique_ptr<TJSONNumber> TJSONNumber::FromText(const String& text) {
  const std::string utf8 = StringToUtf8(text);
  // The private text constructor expects grammar-checked text, so the text is scanned here first.
  if (!ScanJSONNumber(utf8).Valid) throw EConvertError(u"'" + text + u"' is not a valid JSON number");
  return std::unique_ptr<TJSONNumber>(new TJSONNumber(std::string_view(utf8)));
}

String TJSONNumber::Value() const {
  String out;
  WriteTo(out, false);
  return out;
}

double TJSONNumber::AsDouble() const {
  // An Int64 converts to the nearest double, as its text would.
  if (!IsText()) return static_cast<double>(FInteger);
  return StrToFloat(Value(), TFormatSettings());
}

Int64 TJSONNumber::AsInt64() const {
  if (!IsText()) return FInteger;
  const std::string_view text = Text();
  Int64 value = 0;
  // This succeeds only when the whole text is an Int64. "12.5", "1e3" and integers out of range
  // fall through to the floating-point route.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  Extended real;
  // Number text fails to convert only beyond the double range, which clamps like any
  // other number beyond the Int64 range.
  if (!TryStrToFloat(Value(), real, TFormatSettings()))
    return text[0] == '-' ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
  // Trunc rounds toward zero, so "-12.7" gives -12.
  return Trunc(real);
}

Integer TJSONNumber::AsInt() const { return ClampToInteger(AsInt64()); }

std::unique_ptr<TJSONValue> TJSONNumber::Clone() const {
  // The text copy goes through SetText, so long text gets its own heap copy and the clone never
  // points into an arena.
  if (!IsText()) return std::make_unique<TJSONNumber>(FInteger);
  return std::unique_ptr<TJSONValue>(new TJSONNumber(Text()));
}

void TJSONNumber::WriteTo(String& out, bool) const {
  if (IsText()) {
    const std::string_view text = Text();
    out.append(text.begin(), text.end());
    return;
  }
  // Twenty-four bytes hold the sign and up to 19 digits of any Int64.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, FInteger).ptr;
  out.append(static_cast<const char*>(digits), end);
}

std::unique_ptr<TJSONValue> TJSONBool::Clone() const {
  if (AsBoolean()) return std::make_unique<TJSONTrue>();
  return std::make_unique<TJSONFalse>();
}

void TJSONBool::WriteTo(String& out, bool) const { out += Value(); }

std::unique_ptr<TJSONValue> TJSONNull::Clone() const { return std::make_unique<TJSONNull>(); }

void TJSONNull::WriteTo(String& out, bool) const { out += u"null"; }

// --- objects and arrays -------------------------------------------------------

TJSONPair::TJSONPair(String name, std::unique_ptr<TJSONValue> value)
    : FName(reinterpret_cast<std::uintptr_t>(new String(std::move(name)))), FValue(value.release()) {}

// The value is always deleted, and its own operator delete handles arena nodes. The name is freed
// only for heap pairs, because arena pairs share their names.
TJSONPair::~TJSONPair() {
  delete FValue;
  if (!InArena()) delete &Name();
}

void TJSONPair::SetJsonValue(std::unique_ptr<TJSONValue> value) {
  TJSONArena::Mix(this);
  TJSONValue* old = FValue;
  FValue = value.release();
  delete old;
}

template <class T>
TJSONChildren<T>::~TJSONChildren() {
  // Each child goes through its own delete. A list that belongs to the arena (a pointer list or a
  // row) is not freed here.
  for (std::size_t i = 0; i < FCount; ++i) delete (*this)[i];
  if (FOnHeap) delete[] static_cast<T**>(FItems);
}

template <class T>
std::size_t TJSONChildren<T>::Room(std::size_t count) {
  // Room values by example: 0 or 1 gives 4, and 5 gives 8.
  return std::max<std::size_t>(4, std::bit_ceil(count));
}

template <class T>
void TJSONChildren<T>::Relist(std::size_t roomFor) {
  T** list = new T*[Room(roomFor)];
  for (std::size_t i = 0; i < FCount; ++i) list[i] = (*this)[i];
  if (FOnHeap) delete[] static_cast<T**>(FItems);
  FItems = list;
  FOnHeap = true;
  FInRow = false;
}

template <class T>
void TJSONChildren<T>::Append(std::unique_ptr<T> item) {
  // An arena's list moves to the heap on its first growth.
  if (!FOnHeap || FCount == Room(FCount)) Relist(FCount + 1);
  static_cast<T**>(FItems)[FCount] = item.release();
  ++FCount;
}

template <class T>
std::unique_ptr<T> TJSONChildren<T>::Take(std::size_t index) {
  T* item = (*this)[index];
  // A child inside a row cannot be unlinked from it, so the row is first replaced by a heap list
  // of pointers to its children.
  if (FInRow) {
    // The new list is the arena's first part on the heap.
    TJSONArena::Mix(item);
    Relist(FCount);
  }
  T** list = static_cast<T**>(FItems);
  // Later children move down one place, so order is kept.
  std::copy(list + index + 1, list + FCount, list + index);
  --FCount;
  TJSONArena::Detach(item);
  return std::unique_ptr<T>(item);
}

// These are the two instantiations the header's extern template declarations refer to.
template class TJSONChildren<TJSONValue>;
template class TJSONChildren<TJSONPair>;

TJSONObject* TJSONObject::AddPair(const String& name, TJSONValue* value) {
  return AddPair(name, std::unique_ptr<TJSONValue>(value));
}

TJSONObject* TJSONObject::AddPair(const String& name, std::unique_ptr<TJSONValue> value) {
  TJSONArena::Mix(this);
  FPairs.Append(std::make_unique<TJSONPair>(name, std::move(value)));
  return this;
}

TJSONObject* TJSONObject::AddPair(const String& name, const String& value) {
  return AddPair(name, std::make_unique<TJSONString>(value));
}

TJSONPair* TJSONObject::Pairs(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FPairs[static_cast<size_t>(index)];
}

TJSONPair* TJSONObject::Get(const String& name) const {
  for (std::size_t i = 0; i < FPairs.Count(); ++i) {
    // This is a linear, exact-match search that returns the first match, so duplicate names after
    // it are skipped.
    if (FPairs[i]->Name() == name) return FPairs[i];
  }
  return nullptr;
}

TJSONValue* TJSONObject::GetValue(const String& name) const {
  const TJSONPair* pair = Get(name);
  return pair ? pair->JsonValue() : nullptr;
}

std::unique_ptr<TJSONPair> TJSONObject::RemovePair(const String& name) {
  for (std::size_t i = 0; i < FPairs.Count(); ++i) {
    if (FPairs[i]->Name() == name) return FPairs.Take(i);
  }
  return nullptr;
}

std::unique_ptr<TJSONValue> TJSONObject::Clone() const {
  auto copy = std::make_unique<TJSONObject>();
  for (std::size_t i = 0; i < FPairs.Count(); ++i) {
    const TJSONValue* value = FPairs[i]->JsonValue();
    // A nil value stays nil in the copy; WriteTo writes it as null.
    copy->AddPair(FPairs[i]->Name(), value ? value->Clone() : nullptr);
  }
  return copy;
}

void TJSONObject::WriteTo(String& out, bool asciiOnly) const {
  out += u'{';
  for (std::size_t i = 0; i < FPairs.Count(); ++i) {
    if (i > 0) out += u',';
    WriteQuoted(out, FPairs[i]->Name(), asciiOnly);
    out += u':';
    // A pair with no value is written as null.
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
  TJSONArena::Mix(this);
  FItems.Append(std::move(value));
  return this;
}

TJSONValue* TJSONArray::Items(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

std::unique_ptr<TJSONValue> TJSONArray::Remove(Integer index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems.Take(static_cast<size_t>(index));
}

std::unique_ptr<TJSONValue> TJSONArray::Clone() const {
  auto copy = std::make_unique<TJSONArray>();
  // Nil elements are copied as nil and written as null, as for pairs.
  for (std::size_t i = 0; i < FItems.Count(); ++i) copy->Add(FItems[i] ? FItems[i]->Clone() : nullptr);
  return copy;
}

void TJSONArray::WriteTo(String& out, bool asciiOnly) const {
  out += u'[';
  for (std::size_t i = 0; i < FItems.Count(); ++i) {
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
