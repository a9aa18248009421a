// Font files as the text layout resolves them, against the well-known DejaVu fonts.
#include "platform/ui/FontFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

// Drops the folder, so the rows name only the file and do not depend on where the font is
// installed.
std::string BaseName(const std::string& APath) { return std::filesystem::path(APath).filename().string(); }

// One row of the resolve table: the family and styles asked for, the file expected, and the italic
// angle and fixed-pitch flag that face's post table must give.
struct TResolveCase {
  const char16_t* Family;
  TFontStyles Style;
  const char* File;
  rtl::Integer ItalicAngle;
  bool FixedPitch;
};

// Shows a row by its family plus its bold and italic flags; underline and strike-out do not appear
// in the printed value.
void PrintTo(const TResolveCase& ACase, std::ostream* AOut) {
  *AOut << rtl::StringToUtf8(ACase.Family) << (ACase.Style.Contains(fsBold) ? " bold" : "")
        << (ACase.Style.Contains(fsItalic) ? " italic" : "");
}

class FontFileResolve : public testing::TestWithParam<TResolveCase> {};

// Resolve maps a family plus bold and italic to one file. Every face in the table also reports
// 2048 units per em and TrueType outlines.
TEST_P(FontFileResolve, PicksTheFaceOfFamilyAndStyle) {
  const TResolveCase& c = GetParam();
  const auto font = TFontFile::Resolve(c.Family, c.Style);
  EXPECT_EQ(BaseName(font->FileName()), c.File);
  EXPECT_EQ(font->Metrics().ItalicAngle, c.ItalicAngle);
  EXPECT_EQ(font->Metrics().FixedPitch, c.FixedPitch);
  EXPECT_EQ(font->Metrics().UnitsPerEm, 2048);  // every DejaVu face
  EXPECT_TRUE(font->Metrics().TrueTypeOutlines);
}

INSTANTIATE_TEST_SUITE_P(
    DejaVu, FontFileResolve,
    testing::Values(TResolveCase{u"DejaVu Sans", {}, "DejaVuSans.ttf", 0, false},
                    TResolveCase{u"DejaVu Sans", {fsBold}, "DejaVuSans-Bold.ttf", 0, false},
                    // Oblique faces lean 11 degrees forward (post table: -11).
                    TResolveCase{u"DejaVu Sans", {fsItalic}, "DejaVuSans-Oblique.ttf", -11, false},
                    TResolveCase{u"DejaVu Sans", {fsBold, fsItalic}, "DejaVuSans-BoldOblique.ttf", -11, false},
                    // Underline and strike-out are drawn, they choose no face.
                    TResolveCase{u"DejaVu Sans", {fsUnderline, fsStrikeOut}, "DejaVuSans.ttf", 0, false},
                    TResolveCase{u"DejaVu Sans Mono", {}, "DejaVuSansMono.ttf", 0, true},
                    TResolveCase{u"DejaVu Serif", {fsItalic}, "DejaVuSerif-Italic.ttf", -11, false}));

// An unknown family and an empty one resolve to the same file, and that face's family is DejaVu
// Sans.
TEST(FontFile, AnUnknownFamilyFallsBackToTheDefaultFaceLikeTheTextLayout) {
  const auto fallback = TFontFile::Resolve(u"No Such Family 4711", {});
  const auto defaultFace = TFontFile::Resolve(u"", {});
  EXPECT_EQ(fallback->FileName(), defaultFace->FileName());
  EXPECT_EQ(fallback->FamilyName(), u"DejaVu Sans");  // the only sans-serif family installed
}

// The numbers come from DejaVu Sans's own tables: hhea's ascent and descent, head's bounding box,
// and hmtx advances in font units at 2048 per em.
TEST(FontFile, DejaVuSansHasItsKnownMetricsGlyphsAndAdvances) {
  const auto font = TFontFile::Resolve(u"DejaVu Sans", {});
  const TFontFileMetrics& m = font->Metrics();
  EXPECT_EQ(m.Ascent, 1901);
  EXPECT_EQ(m.Descent, -483);
  EXPECT_EQ(m.CapHeight, 1493);  // its OS/2 table is version 1: the top of "H"
  EXPECT_EQ((std::vector{m.XMin, m.YMin, m.XMax, m.YMax}), (std::vector{-2090, -948, 3673, 2524}));
  EXPECT_EQ(font->GlyphIndex(U'A'), 36);
  EXPECT_EQ(font->GlyphAdvance(36), 1401);
  EXPECT_EQ(font->GlyphAdvance(font->GlyphIndex(U' ')), 651);
  EXPECT_EQ(font->GlyphAdvance(font->GlyphIndex(U'i')), 569);
  // Bytes holds the whole file, so its size equals the file's size on disk.
  EXPECT_EQ(font->Bytes().size(), std::filesystem::file_size(font->FileName()));
}

// Out-of-range input gives 0 instead of an error: a code point the font lacks, one past U+10FFFF,
// and a glyph index past the font's last glyph.
TEST(FontFile, ACodePointTheFontLacksHasGlyphZero) {
  const auto font = TFontFile::Resolve(u"DejaVu Sans", {});
  EXPECT_EQ(font->GlyphIndex(U'\u4E2D'), 0);  // no CJK in DejaVu
  EXPECT_EQ(font->GlyphIndex(0x110000), 0);   // past Unicode
  EXPECT_EQ(font->GlyphAdvance(0xFFFF), 0);   // past the last glyph
  const std::vector<char16_t> chars = font->BmpCharacters();
  // binary_search needs the sorted order that was just checked.
  EXPECT_TRUE(std::ranges::is_sorted(chars));
  EXPECT_TRUE(std::ranges::binary_search(chars, u'A'));
  EXPECT_FALSE(std::ranges::binary_search(chars, u'\u4E2D'));
}

// Each failed read raises EFontFileError, and its message names the cause. The cases are: a
// missing file (the message starts with the prefix), a file over kMaxFileSize, a file that is not
// a font, face 1 of a file whose only readable face is 0, and a negative face index. FromBytes
// refuses oversized data in the same way.
TEST(FontFile, RefusesWhatIsNoReadableFontWithAClearError) {
  testsupport::TempDir dir;
  const std::string text = dir.File("notes.ttf"), huge = dir.File("huge.ttf");
  std::ofstream(text) << "not a font";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, TFontFile::kMaxFileSize + 1);  // sparse: nothing is read
  const std::string dejaVu = TFontFile::Resolve(u"DejaVu Sans", {})->FileName();
  // Runs the read and returns the error text, or "no error", so a missing throw fails the string
  // checks instead of ending the test early.
  const auto message = [](auto ARead) -> std::string {
    try {
      ARead();
    } catch (const EFontFileError& e) {
      return e.what();
    }
    return "no error";
  };
  // rfind with position 0 returns 0 only when the message starts with the prefix.
  EXPECT_EQ(message([&] { TFontFile::FromFile(dir.File("missing.ttf")); }).rfind("TFontFile: cannot read", 0), 0u);
  EXPECT_NE(message([&] { TFontFile::FromFile(huge); }).find("is larger than 64 MB"), std::string::npos);
  EXPECT_NE(message([&] { TFontFile::FromFile(text); }).find("holds no readable font face 0"), std::string::npos);
  EXPECT_NE(message([&] { TFontFile::FromFile(dejaVu, 1); }).find("no readable font face 1"), std::string::npos);
  EXPECT_NE(message([&] { TFontFile::FromFile(dejaVu, -1); }).find("has no face -1"), std::string::npos);
  EXPECT_NE(message([] { TFontFile::FromBytes(rtl::TBytes(TFontFile::kMaxFileSize + 1)); }).find("larger than 64 MB"),
            std::string::npos);
}

}  // namespace
}  // namespace fmx
