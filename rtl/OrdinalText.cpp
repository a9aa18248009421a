// The ordinal text functions of StringFunctions.h: code unit by code unit, letter case
// folded for ASCII only.
#include <algorithm>
#include <charconv>

#include "rtl/OrdinalText.h"
#include "rtl/StringFunctions.h"

namespace rtl {
namespace {

using detail::AsciiLower;
using detail::AsciiUpper;

// Orders by the first unit that differs after folding and returns that difference itself rather
// than -1 or 1; when one string is a prefix of the other, the shorter comes first.
template <typename Fold>
int CompareUnits(const String& S1, const String& S2, Fold fold) {
  const size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    // Widening to int keeps the difference signed: with AsciiUpper, u'a' against u'B' gives 65 -
    // 66 = -1.
    const int diff = int(fold(S1[i])) - int(fold(S2[i]));
    if (diff != 0) return diff;
  }
  // Equal up to the shorter length: for example "ab" against "abc" gives 0 - 1 = -1.
  return int(S1.size() > S2.size()) - int(S1.size() < S2.size());
}

template <typename Map>
String MapEachUnit(const String& S, Map map) {
  String result(S);
  for (Char& c : result) c = map(c);
  return result;
}

template <typename T>
String DecimalText(T value) {
  // 24 characters exceed the 20 that the longest Int64 or UInt64 decimal needs, so to_chars cannot
  // run out of room.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return String(buffer, end);
}

}  // namespace

int CompareStr(const String& S1, const String& S2) {
  return CompareUnits(S1, S2, [](Char c) { return c; });
}

int CompareText(const String& S1, const String& S2) { return CompareUnits(S1, S2, AsciiUpper); }

bool SameStr(const String& S1, const String& S2) { return S1 == S2; }
bool SameText(const String& S1, const String& S2) { return CompareText(S1, S2) == 0; }

String UpperCase(const String& S) { return MapEachUnit(S, AsciiUpper); }
String LowerCase(const String& S) { return MapEachUnit(S, AsciiLower); }

String IntToStr(Int64 Value) { return DecimalText(Value); }
String UIntToStr(UInt64 Value) { return DecimalText(Value); }

namespace detail {
String HexDigits(UInt64 Value, int Digits) {
  // 17 characters hold the 16 hex digits of the largest UInt64; to_chars writes them in lower
  // case, hence the upper-case mapping.
  char buffer[17];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value, 16).ptr;
  String digits = MapEachUnit(String(buffer, end), AsciiUpper);
  // Pads with leading zeros up to Digits and never cuts: 255 with Digits 4 gives FF, then 00FF.
  if (int(digits.size()) < Digits) digits.insert(0, size_t(Digits) - digits.size(), u'0');
  return digits;
}
}  // namespace detail

}  // namespace rtl
