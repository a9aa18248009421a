#pragma once
// Printing the rows of table-driven tests, so that a failing case shows its values rather
// than the bytes of its struct. Each row type gets a one-line PrintTo right after it, in its
// own namespace (GoogleTest finds it there):
//   void PrintTo(const PosCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.sub, ARow.text); }
#include <gtest/gtest.h>

#include <charconv>
#include <concepts>
#include <cstdio>
#include <ostream>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rtl/Utf8.h"

namespace testsupport {

// UTF-16 text as UTF-8 in double quotes. GoogleTest escapes every unit outside ASCII; here
// only what would not show, or would show as something else, is escaped.
inline std::string QuotedText(std::u16string_view AText) {
  auto isInvisible = [](char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           c == 0xFEFF;
  };
  auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  std::string out = "\"";
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (isHigh(c) && i + 1 < AText.size() && isLow(AText[i + 1])) {
      out += rtl::StringToUtf8(rtl::String(AText.substr(i++, 2)));
    } else if (c == u'"' || c == u'\\') {
      out += '\\';
      out += char(c);
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\t') {
      out += "\\t";
    } else if (isInvisible(c) || isHigh(c) || isLow(c)) {  // the last two: unpaired surrogates
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
      out += escape;
    } else {
      out += rtl::StringToUtf8(rtl::String(1, c));
    }
  }
  return out + '"';
}

// "{a, b, c}"
inline std::string Braced(const std::vector<std::string>& AItems) {
  std::string out = "{";
  for (std::size_t i = 0; i < AItems.size(); ++i) out += (i > 0 ? ", " : "") + AItems[i];
  return out + '}';
}

template <class T>
concept TextList = std::ranges::range<T> && std::convertible_to<std::ranges::range_value_t<T>, std::u16string_view>;

// A field as GoogleTest prints it, except UTF-16 text (also in lists), which prints as
// QuotedText, floating-point numbers, which print all the digits that tell them apart
// (GoogleTest stops at six), and enumerations, which print their ordinal (GoogleTest shows
// the bytes of a scoped one).
template <class T>
std::string FieldText(const T& AField) {
  if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(AField));
  } else if constexpr (std::is_floating_point_v<T>) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, AField).ptr);
  } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    return QuotedText(AField);
  } else if constexpr (TextList<T>) {
    std::vector<std::string> items;
    for (const auto& item : AField) items.push_back(FieldText(item));
    return Braced(items);
  } else {
    return ::testing::PrintToString(AField);
  }
}

template <class... Fields>
void PrintFields(std::ostream* Out, const Fields&... AFields) {
  *Out << Braced({FieldText(AFields)...});
}

}  // namespace testsupport
