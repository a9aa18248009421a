/*
 * Lists the font families fontconfig can see. It asks for every font's family property and
 * collects the first family name of each into a set, which drops exact duplicates. The names are
 * then converted from UTF-8 and sorted with AnsiCompareText. A failed fontconfig allocation or
 * listing gives an empty list.
 */
#include "platform/ui/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace fmx {
namespace {

struct TPatternFree {
  void operator()(FcPattern* APattern) const { FcPatternDestroy(APattern); }
};
struct TObjectSetFree {
  void operator()(FcObjectSet* ASet) const { FcObjectSetDestroy(ASet); }
};
struct TFontSetFree {
  void operator()(FcFontSet* ASet) const { FcFontSetDestroy(ASet); }
};

}  // namespace

std::vector<rtl::String> FontFamilyNames() {
  const std::unique_ptr<FcPattern, TPatternFree> all(FcPatternCreate());
  const std::unique_ptr<FcObjectSet, TObjectSetFree> family(FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!all || !family) return {};
  const std::unique_ptr<FcFontSet, TFontSetFree> fonts(FcFontList(nullptr, all.get(), family.get()));
  if (!fonts) return {};
  std::set<std::string> names;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
      names.insert(reinterpret_cast<const char*>(name));
  }
  std::vector<rtl::String> result;
  for (const std::string& name : names) result.push_back(rtl::Utf8ToString(name));
  // The set already orders names bytewise, so the stable sort keeps that order among names that
  // compare equal ignoring case.
  std::ranges::stable_sort(result,
                           [](const rtl::String& A, const rtl::String& B) { return rtl::AnsiCompareText(A, B) < 0; });
  return result;
}

}  // namespace fmx
