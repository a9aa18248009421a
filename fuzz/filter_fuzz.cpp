// Filter expressions against values: one option byte (bit 0: case-sensitive, bits 1-2: the
// locale), then UTF-8 text split at its first U+0000 into the filter and the value.
// Matching fails only with the conversion error the header names; the empty filter matches
// just the empty value, "*" matches every value, and a leading "=" changes nothing. An
// empty operand against any value gives true, and so does an operand without "^" or "&"
// against the empty value. A filter of plain characters matches just its own text.
#include <algorithm>
#include <string_view>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"

namespace {

using U = vkozrl::TVKOZRLUtils;

// A filter without blanks, controls or characters that operators, groups, comparisons,
// wildcards or quotes use is a literal: it matches exactly its own text.
bool IsLiteral(const rtl::String& AFilter) {
  return !AFilter.empty() && std::none_of(AFilter.begin(), AFilter.end(), [](rtl::Char c) {
    return c <= u' ' || std::u16string_view(u"\"()&|;^<>!*?=").find(c) != std::u16string_view::npos;
  });
}

void CheckFilter(const rtl::String& AFilter, const rtl::String& AValue, bool ACaseSensitive) {
  if (U::MatchStrEx(u"", AValue, ACaseSensitive) != AValue.empty()) fuzzing::Finding();
  if (!U::MatchStrEx(u"*", AValue, ACaseSensitive)) fuzzing::Finding();
  // Blanks and controls in front are trimmed before the "=" is looked for, and only one
  // "=" goes.
  const bool plainStart = !AFilter.empty() && AFilter.front() > u' ' && AFilter.front() != u'=';
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    const bool matched = U::MatchStrEx(AFilter, AValue, ACaseSensitive);
    if (plainStart && U::MatchStrEx(u"=" + AFilter, AValue, ACaseSensitive) != matched) fuzzing::Finding();
  });
  if (IsLiteral(AFilter)) {
    const bool same = ACaseSensitive ? AFilter == AValue : rtl::AnsiUpperCase(AFilter) == rtl::AnsiUpperCase(AValue);
    if (U::MatchStrEx(AFilter, AValue, ACaseSensitive) != same) fuzzing::Finding();
  }
  fuzzing::AllowOnly<rtl::EConvertError>([&] { U::MatchStr(AFilter, AValue, ACaseSensitive); });
  // One operand: null pointers are empty texts; only a joined comparison ("^", "&") can
  // refuse the empty value, since a failed comparison falls through to the wildcards.
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    const bool joined = AFilter.find_first_of(u"^&") != rtl::String::npos;
    const bool empty = U::Matches(AFilter, u"");
    if ((!joined && !empty) || U::Matches(AFilter.c_str(), nullptr) != empty) fuzzing::Finding();
  });
  if (!U::Matches(rtl::String(), AValue) || !U::Matches(nullptr, AValue.c_str())) fuzzing::Finding();
  const rtl::Integer close = U::ClosingParenthesis(AFilter);
  if (close < 0 || close > rtl::Integer(AFilter.size()) || (close > 0 && AFilter[close - 1] != u')'))
    fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const std::uint8_t options = input.Byte();
  fuzzing::UseLocale(options >> 1);
  const auto [filter, value] = fuzzing::SplitAtNul(input.RestAsUtf8());
  CheckFilter(filter, value, options & 1);
  return 0;
}
