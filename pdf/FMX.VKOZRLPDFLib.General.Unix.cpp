/*
 * Resolves a font face for a family and style and derives from it everything the general writer
 * embeds: font-wide metrics, a table of Basic Multilingual Plane characters with PDF widths, glyph
 * ids for the characters used, and the zlib-compressed font bytes. Every reader goes through
 * FontFile, so the face is read once and kept in FFontFile. InitializeFontFile only forces that
 * read early.
 */
#include "pdf/FMX.VKOZRLPDFLib.General.Unix.h"

#include <algorithm>

#include "platform/ui/FontFile.h"
#include "rtl/Numbers.h"
#include "rtl/ZLib.h"

namespace vkozrl::pdfgeneralunix {

void TVKOZRLGeneralPDFLibInitializer::InitializeFontFallBackList(rtl::TStrings& AList) {
  AList.Add(u"Arial Unicode MS");
}

TVKOZRLGeneralPDFLibFontInitializer::TVKOZRLGeneralPDFLibFontInitializer(
    TVKOZRLGeneralPDFLibInitializer* AMainInitializer, const rtl::String& ABase, fmx::TFontStyles AStyle,
    rtl::Single ASize)
    : TVKOZRLGeneralPDFLibFontInitializerBase(AMainInitializer, ABase, ASize), FStyle(AStyle) {}

TVKOZRLGeneralPDFLibFontInitializer::~TVKOZRLGeneralPDFLibFontInitializer() = default;

TVKOZRLGeneralPDFLibFontMetrics TVKOZRLGeneralPDFLibFontInitializer::GetFontMetrics() {
  const fmx::TFontFileMetrics& m = FontFile().Metrics();
  TVKOZRLGeneralPDFLibFontMetrics result;
  result.CapHeight = m.CapHeight;
  result.Ascent = m.Ascent;
  result.Descent = m.Descent;
  // The corners go in as left, top, right, bottom. The metrics record reads these as the PDF box's
  // lower-left and upper-right corners, still in font units.
  result.FontBox = rtl::TRect(m.XMin, m.YMin, m.XMax, m.YMax);
  result.ItalicAngle = m.ItalicAngle;
  result.Fixed = m.FixedPitch;
  result.TrueType = m.TrueTypeOutlines;
  return result;
}

std::vector<rtl::Word> TVKOZRLGeneralPDFLibFontInitializer::GetGlyphIDs() {
  std::vector<rtl::Word> result;
  const fmx::TFontFile& font = FontFile();
  // A negative code cannot be a character, so it gets glyph 0, the same mark a character the font
  // lacks gets.
  for (const rtl::Integer code : *FUsedCharArray) result.push_back(code < 0 ? 0 : font.GlyphIndex(char32_t(code)));
  return result;
}

rtl::Integer TVKOZRLGeneralPDFLibFontInitializer::GetTTFDataLength() {
  return rtl::Integer(FontFile().Bytes().size());  // at most 64 MB
}

rtl::Int64 TVKOZRLGeneralPDFLibFontInitializer::GetTTFDataCompressedLength() const {
  return FTTFDataCompressed ? FTTFDataCompressed->Size() : 0;
}

void TVKOZRLGeneralPDFLibFontInitializer::CompressTTFData() {
  const rtl::TBytes& data = FontFile().Bytes();
  const rtl::TBytes compressed = rtl::ZCompress(data.data(), data.size(), 9);
  auto stream = std::make_unique<rtl::TStringStream>();
  stream->WriteBuffer(compressed.data(), rtl::Int64(compressed.size()));
  // The stream is rewound so the caller reads the compressed bytes from the start. A second call
  // replaces the earlier stream.
  stream->SetPosition(0);
  FTTFDataCompressed = std::move(stream);
}

void TVKOZRLGeneralPDFLibFontInitializer::InitializeCharWidths() {
  const fmx::TFontFile& font = FontFile();
  const rtl::Int64 unitsPerEm = font.Metrics().UnitsPerEm;
  const std::vector<char16_t> codes = font.BmpCharacters();  // ascending, as the array keeps them
  TVKOZRLPDFGraphicsLibFontCharWidths widths;
  for (const char16_t code : codes) {
    const rtl::Word glyph = font.GlyphIndex(code);
    // The advance is scaled to thousandths of the em and rounded. For example, 1229 units in a
    // 2048-unit em gives 1229 × 1000 / 2048 ≈ 600.1, written as 600. The clamp keeps the result
    // inside a Word.
    const rtl::Int64 width = rtl::Round(double(font.GlyphAdvance(glyph)) * 1000 / double(unitsPerEm));
    widths.push_back({rtl::Word(std::clamp<rtl::Int64>(width, 0, 0xFFFF)), glyph, 0});
  }
  // Codes and widths stay parallel: width i belongs to code i.
  FCharArray.v.assign(codes.begin(), codes.end());
  FCharArray.c = rtl::Integer(codes.size());
  FCharWidths = std::move(widths);
  FIsFixedWidth = font.Metrics().FixedPitch;
}

void TVKOZRLGeneralPDFLibFontInitializer::InitializeFontFile() { InternalInitializeFontFile(); }

void TVKOZRLGeneralPDFLibFontInitializer::InternalInitializeFontFile() {
  // Resolve runs only while no face is held, but the units per em are refreshed on every call.
  if (!FFontFile) FFontFile = fmx::TFontFile::Resolve(FBase, FStyle);
  FUnitsPerEm = rtl::Cardinal(FFontFile->Metrics().UnitsPerEm);
}

const fmx::TFontFile& TVKOZRLGeneralPDFLibFontInitializer::FontFile() {
  if (!FFontFile) InternalInitializeFontFile();
  return *FFontFile;
}

}  // namespace vkozrl::pdfgeneralunix
