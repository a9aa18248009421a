// Font files from outside bytes: TFontFile raises only EFontFileError, and a face it reads
// has units per em, lists its characters in order and answers every glyph query.
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/ui/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::AllowOnly<fmx::EFontFileError>([&] {
    const auto font = fmx::TFontFile::FromBytes(rtl::TBytes(AData, AData + ASize));
    if (font->Metrics().UnitsPerEm <= 0) fuzzing::Finding();
    const std::vector<char16_t> chars = font->BmpCharacters();
    if (!std::ranges::is_sorted(chars) || std::ranges::adjacent_find(chars) != chars.end()) fuzzing::Finding();
    for (const char16_t c : chars) font->GlyphAdvance(font->GlyphIndex(c));
    for (rtl::Word glyph = 0; glyph < 16; ++glyph) font->GlyphAdvance(glyph);
  });
  return 0;
}
