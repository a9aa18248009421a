// Damaged font files against TFontFile: each read either gives a usable face or raises
// EFontFileError, and every query of a face it gave ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/FontFile.h"
#include "support/Malformed.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using namespace testsupport;

AssertionResult ReadsOrFailsCleanly(const rtl::TBytes& ABytes) {
  return EndsCleanly<EFontFileError>([&] {
    const auto font = TFontFile::FromBytes(ABytes);
    if (font->Metrics().UnitsPerEm <= 0) throw std::logic_error("a face without units per em");
    const std::vector<char16_t> chars = font->BmpCharacters();
    if (!std::ranges::is_sorted(chars)) throw std::logic_error("characters out of order");
    for (const char32_t c : {U'A', U'H', U'\u00E9', U'\uFFFF', char32_t(0x10FFFF)})
      font->GlyphAdvance(font->GlyphIndex(c));
    for (rtl::Word glyph = 0; glyph < 8; ++glyph) font->GlyphAdvance(glyph);
  });
}

TEST(MalformedFontFile, TruncatedAndMutatedFontsFailCleanly) {
  // A two-glyph font short enough for every prefix, and a whole real one.
  const std::vector<rtl::TBytes> samples{FileBytes(VKOZRL_SOURCE_DIR "/fuzz/corpus/font_file/triangle.ttf"),
                                         TFontFile::Resolve(u"DejaVu Sans Mono", {})->Bytes()};
  EXPECT_TRUE(ForEachMalformed(samples, ByteSpecials(), 600, ReadsOrFailsCleanly));
}

}  // namespace
}  // namespace fmx
