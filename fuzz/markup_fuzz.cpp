// Markup text, as UTF-8 and as raw UTF-16, after one byte that is the signed last row for
// IndexOfTextInArray. None of the markup functions raises. Fixed text reads back: always
// without the entity table, and with it when every character has an escape that
// UnFixMarkup reads (the "&#<code>;" of characters above code 256 is no such escape).
// HTMLStrip leaves no "<" with a ">" after it and text without "<" as it is, and entity
// lookups stay inside the table.
#include <algorithm>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/StringFunctions.h"

namespace {

using U = vkozrl::TVKOZRLUtils;

bool HasTableEscape(rtl::Char AChar) {
  const vkozrl::THTMLEntityTable& characters = vkozrl::HTMLEncodedChar();
  return AChar <= 256 || std::any_of(characters.begin(), characters.end(),
                                     [&](const rtl::String& c) { return c.size() == 1 && c[0] == AChar; });
}

void CheckRoundTrips(const rtl::String& AText) {
  for (const bool special : {false, true}) {
    if (U::UnFixMarkup(U::FixMarkup(AText, false), special, false) != AText) fuzzing::Finding();
  }
  rtl::String escapable;
  std::copy_if(AText.begin(), AText.end(), std::back_inserter(escapable), HasTableEscape);
  if (U::UnFixMarkup(U::FixMarkup(escapable, true), true, false) != escapable) fuzzing::Finding();
  for (const bool special : {false, true})
    for (const bool only : {false, true}) U::UnFixMarkup(AText, special, only);
}

void CheckStrip(const rtl::String& AText) {
  U::IsHTML(AText);
  const rtl::String stripped = U::HTMLStrip(AText);
  if (AText.find(u'<') == rtl::String::npos && stripped != AText) fuzzing::Finding();
  const size_t open = stripped.find(u'<');
  if (open != rtl::String::npos && stripped.find(u'>', open) != rtl::String::npos) fuzzing::Finding();
}

void CheckLookups(const rtl::String& AText, rtl::Integer AHigh) {
  const vkozrl::THTMLEntityTable& entities = vkozrl::HTMLSpecialChar();
  const rtl::Integer row = U::GetMarkupIndex(AText);
  if (row < -1 || row >= vkozrl::kHTMLEntityCount) fuzzing::Finding();
  if (row >= 0 && U::GetSpecialChar(row + 1) != vkozrl::HTMLEncodedChar()[row]) fuzzing::Finding();
  const rtl::Integer found = U::IndexOfTextInArray(AText, entities, AHigh);
  if (found < -1 || (found >= 0 && (found > AHigh || found >= vkozrl::kHTMLEntityCount))) fuzzing::Finding();
  if (found >= 0 && !rtl::SameText(AText, entities[found])) fuzzing::Finding();
}

// The text before the first U+0000 is searched for in the text after it.
void CheckTagReplace(const rtl::String& AText) {
  auto [search, dest] = fuzzing::SplitAtNul(AText);
  const bool present = U::IPos(search, dest) > 0;
  if (U::TagReplaceString(search, u"", dest) != present) fuzzing::Finding();
}

void CheckMarkup(const rtl::String& AText, rtl::Integer AHigh) {
  CheckRoundTrips(AText);
  CheckStrip(AText);
  CheckLookups(AText, AHigh);
  CheckTagReplace(AText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const rtl::Integer high = input.Value<std::int8_t>();
  CheckMarkup(input.RestAsUtf8(), high);
  CheckMarkup(input.RestAsUtf16(), high);
  return 0;
}
