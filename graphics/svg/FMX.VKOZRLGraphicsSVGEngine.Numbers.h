#pragma once
// Internal to the SVG engine: the number lists of path data and transform arguments, and
// the readings of numbers and lengths that report whether the text converted.
#include <span>
#include <vector>

#include "rtl/BaseTypes.h"

namespace vkozrl::svgnumbers {

// The number tokens of AText as SVG writes them: separated by white space or commas, or
// by a sign or a second "." ("0-5" and ".5.5" are two numbers each); a sign right after an
// exponent's "e" belongs to it ("1e-5" is one). Any other character stays in its token,
// which then does not convert. AFlagSlots marks, per set of numbers, the places of
// one-character flags ("01" there is two numbers); empty for none.
std::vector<rtl::String> SplitNumbers(const rtl::String& AText, std::span<const bool> AFlagSlots = {});

// "." as decimal separator whatever the locale; false for text that does not convert or
// whose value does not fit a Single.
bool TryReadNumber(const rtl::String& AText, rtl::Single& AValue);

// A length with an optional unit suffix (see GetUnit) in user units; false for an empty
// text or one whose number does not convert.
bool TryGetRealValue(const rtl::String& AValue, rtl::Single& AResult);

}  // namespace vkozrl::svgnumbers
