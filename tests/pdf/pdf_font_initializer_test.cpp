// The general PDF writer's font initializers: the default variant reports nothing, the Unix
// variant reports the face the text layout uses (DejaVu here, whose tables are well known).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFLib.General.Default.h"
#include "pdf/FMX.VKOZRLPDFLib.General.Unix.h"
#include "platform/ui/FontFile.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

namespace unixVariant = pdfgeneralunix;
namespace defaultVariant = pdfgeneraldefault;

TEST(PDFFontInitializerDefault, ReportsEmptyTablesZeroMetricsAndNoFontData) {
  defaultVariant::TVKOZRLGeneralPDFLibInitializer main;
  rtl::TStringList list;
  // The default variant adds no fallback fonts.
  main.InitializeFontFallBackList(list);
  EXPECT_EQ(list.Count(), 0);

  // Even after all three initialize calls, the default variant reports no font data, widths or
  // metrics.
  defaultVariant::TVKOZRLGeneralPDFLibFontInitializer font(&main, u"DejaVu Sans", {fmx::fsBold}, 12);
  font.InitializeFontFile();
  font.InitializeCharWidths();
  font.CompressTTFData();
  EXPECT_EQ(font.MainInitializer(), &main);
  EXPECT_EQ(font.GetCharArray().c, 0);
  EXPECT_TRUE(font.GetCharWidths().empty());
  EXPECT_TRUE(font.GetGlyphIDs().empty());
  EXPECT_EQ(font.GetTTFDataLength(), 0);
  EXPECT_EQ(font.GetTTFDataCompressedLength(), 0);
  EXPECT_EQ(font.GetTTFDataCompressed(), nullptr);
  EXPECT_EQ(font.GetUnitsPerEm(), 0u);
  EXPECT_FALSE(font.IsFixedWidth());
  const defaultVariant::TVKOZRLGeneralPDFLibFontMetrics m = font.GetFontMetrics();
  EXPECT_EQ(m.CapHeight + m.Ascent + m.Descent + m.ItalicAngle, 0);
  EXPECT_EQ(m.FontBox, rtl::TRect());
  EXPECT_FALSE(m.Fixed);
  EXPECT_FALSE(m.TrueType);
  ASSERT_NE(font.GetUsedCharArray(), nullptr);
  EXPECT_EQ(font.GetUsedCharArray()->Count(), 0);
}

TEST(PDFFontInitializerUnix, FallbackListGainsArialUnicodeMSOnEveryCall) {
  unixVariant::TVKOZRLGeneralPDFLibInitializer main;
  rtl::TStringList list;
  list.Add(u"Mine");
  // Each call appends "Arial Unicode MS" once more, without checking for duplicates, and entries
  // already in the list are kept.
  main.InitializeFontFallBackList(list);
  main.InitializeFontFallBackList(list);
  EXPECT_EQ(list.Text(), u"Mine\nArial Unicode MS\nArial Unicode MS\n");
}

TEST(PDFFontInitializerUnix, StartsEmptyAndReadsTheFaceWhenAsked) {
  unixVariant::TVKOZRLGeneralPDFLibInitializer main;
  // Nothing is read from the face when the object is built; the zero and empty values below hold
  // until InitializeFontFile.
  unixVariant::TVKOZRLGeneralPDFLibFontInitializer font(&main, u"DejaVu Sans", {}, 12);
  ASSERT_NE(font.GetUsedCharArray(), nullptr);
  EXPECT_EQ(font.GetUsedCharArray()->Count(), 0);
  EXPECT_EQ(font.GetCharArray().c, 0);
  EXPECT_EQ(font.GetUnitsPerEM(), 0u);
  EXPECT_EQ(font.GetTTFDataCompressed(), nullptr);
  font.InitializeFontFile();
  // DejaVu Sans has 2048 units per em, and the data length equals the resolved font file's size.
  EXPECT_EQ(font.GetUnitsPerEM(), 2048u);
  EXPECT_EQ(font.UnitsPerEm(), 2048u);
  EXPECT_EQ(font.GetTTFDataLength(), rtl::Integer(fmx::TFontFile::Resolve(u"DejaVu Sans", {})->Bytes().size()));
}

struct TMetricsCase {
  const char16_t* Base;
  fmx::TFontStyles Style;
  TVKOZRLGeneralPDFLibFontMetrics Expected;
  rtl::Word WidthOfA;  // advance * 1000 / 2048, rounded
};

void PrintTo(const TMetricsCase& ACase, std::ostream* AOut) {
  *AOut << rtl::StringToUtf8(ACase.Base) << (ACase.Style.Contains(fmx::fsItalic) ? " italic" : "");
}

class PDFFontInitializerUnixMetrics : public testing::TestWithParam<TMetricsCase> {};

TEST_P(PDFFontInitializerUnixMetrics, ComeFromTheFaceOfBaseAndStyle) {
  const TMetricsCase& c = GetParam();
  unixVariant::TVKOZRLGeneralPDFLibInitializer main;
  unixVariant::TVKOZRLGeneralPDFLibFontInitializer font(&main, c.Base, c.Style, 12);
  // The metrics are read without any separate initialize call.
  const unixVariant::TVKOZRLGeneralPDFLibFontMetrics m = font.GetFontMetrics();
  EXPECT_EQ(m.CapHeight, c.Expected.CapHeight);
  EXPECT_EQ(m.Ascent, c.Expected.Ascent);
  EXPECT_EQ(m.Descent, c.Expected.Descent);
  EXPECT_EQ(m.FontBox, c.Expected.FontBox);
  EXPECT_EQ(m.ItalicAngle, c.Expected.ItalicAngle);
  EXPECT_EQ(m.Fixed, c.Expected.Fixed);
  EXPECT_TRUE(m.TrueType);

  font.InitializeCharWidths();
  const TVKOZRLPDFGraphicsLibFontCharArray chars = font.GetCharArray();
  const TVKOZRLPDFGraphicsLibFontCharWidths& widths = font.GetCharWidths();
  // Widths come one per character, in the same order as the character array.
  ASSERT_GT(chars.c, 3000);
  ASSERT_EQ(widths.size(), std::size_t(chars.c));
  const rtl::Integer a = chars.IndexOf(u'A');
  ASSERT_GE(a, 0);
  // In DejaVu, 'A' is glyph 36. Its width is in thousandths of an em: advance * 1000 / 2048,
  // rounded.
  EXPECT_EQ(widths[std::size_t(a)].g, 36);
  EXPECT_EQ(widths[std::size_t(a)].w, c.WidthOfA);
  EXPECT_EQ(chars.IndexOf(0x4E2D), -1);  // no CJK in DejaVu
  EXPECT_EQ(font.IsFixedWidth(), c.Expected.Fixed);
}

INSTANTIATE_TEST_SUITE_P(
    DejaVu, PDFFontInitializerUnixMetrics,
    testing::Values(
        // Cap height: the top of "H" (OS/2 version 1 gives none); box and ascent from head and hhea.
        TMetricsCase{u"DejaVu Sans", {}, {1493, 1901, -483, rtl::TRect(-2090, -948, 3673, 2524), 0, false, true}, 684},
        TMetricsCase{u"DejaVu Sans",
                     {fmx::fsItalic},
                     {1493, 1901, -483, rtl::TRect(-2080, -717, 3398, 2187), -11, false, true},
                     684},
        // Every glyph of the monospaced face is 1233 units wide: 602 thousandths.
        TMetricsCase{
            u"DejaVu Sans Mono", {}, {1493, 1901, -483, rtl::TRect(-1144, -767, 1470, 2106), 0, true, true}, 602}));

TEST(PDFFontInitializerUnix, UsedCharactersTheFontLacksHaveGlyphZero) {
  unixVariant::TVKOZRLGeneralPDFLibInitializer main;
  unixVariant::TVKOZRLGeneralPDFLibFontInitializer font(&main, u"DejaVu Sans", {}, 12);
  font.InitializeCharWidths();
  // The content-stream writer records the characters it writes in the initializer's list.
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriter> writer(rtl::New<TVKOZRLPDFGraphicsLibOutputWriter>());
  // The writer needs a started stream before text can be added to it.
  writer->StartNewStream(nullptr);
  writer->SetFontCharArray(font.GetCharArray());
  writer->SetFontCharWidths(font.GetCharWidths());
  writer->SetFontUsedCharArray(font.GetUsedCharArray());
  writer->SetFontUnicode(true);
  // Four characters are written, 'A' twice, and one of them is missing from the font.
  writer->AddText(u"bA\u4E2DA");
  const std::vector<rtl::Integer> used(font.GetUsedCharArray()->begin(), font.GetUsedCharArray()->end());
  // The used list holds each character once, ordered by code point: 'A' (0x41), 'b' (0x62), then
  // 0x4E2D.
  EXPECT_EQ(used, (std::vector<rtl::Integer>{u'A', u'b', 0x4E2D}));
  // The glyph IDs follow the used list, and the missing character gets 0.
  EXPECT_EQ(font.GetGlyphIDs(), (std::vector<rtl::Word>{36, 69, 0}));
  // The text operator holds b as 0x0045 (69) and A as 0x0024 (36) twice. The missing character is
  // recorded as used but left out of the string.
  EXPECT_EQ(writer->Stream()->DataString(), u"<004500240024> Tj\r\n");
}

}  // namespace
}  // namespace vkozrl
