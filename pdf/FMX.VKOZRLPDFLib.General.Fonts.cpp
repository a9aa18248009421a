// The fonts of the general PDF writer: each is a composite font (Type0 over a CID font with
// the identity encoding, so the writer's four-digit glyph strings are glyph ids) with the
// widths of the glyphs used, its descriptor, its compressed font file and a Unicode map.
#include <algorithm>

#include "pdf/FMX.VKOZRLPDFLib.General.Fonts.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Integer;
using rtl::String;

namespace {

// The initializers ask it for nothing but the fallback list; it keeps no state.
pdfgeneralunix::TVKOZRLGeneralPDFLibInitializer MainInitializer;

// A bfchar block of a Unicode map holds at most 100 entries.
constexpr std::size_t kCMapBlock = 100;

struct TUsedGlyph {
  rtl::Word Glyph;
  rtl::Word Width;
  rtl::Word Char;
};

fmx::TFontStyles FaceOf(fmx::TFontStyles AStyle) { return AStyle * fmx::TFontStyles{fmx::fsBold, fmx::fsItalic}; }

// A PDF name for the font: the family's letters and digits and the face ("Arial-BoldItalic").
String BaseFontName(const String& AFamily, fmx::TFontStyles AFace) {
  String name;
  for (const char16_t c : AFamily)
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) name += c;
  if (name.empty()) name = u"Font";
  if (!AFace.Empty()) name += u'-';
  if (AFace.Contains(fmx::fsBold)) name += u"Bold";
  if (AFace.Contains(fmx::fsItalic)) name += u"Italic";
  return u"/" + name;
}

String Int(rtl::Int64 AValue) { return rtl::IntToStr(AValue); }

}  // namespace

void TVKOZRLGeneralPDFDocument::SelectFont(const String& AFamily, fmx::TFontStyles AStyle, rtl::Single ASize) {
  const fmx::TFontStyles face = FaceOf(AStyle);
  auto found = std::find_if(FFonts.begin(), FFonts.end(),
                            [&](const auto& AFont) { return AFont->Family == AFamily && AFont->Face == face; });
  if (found == FFonts.end()) {
    auto font = std::make_unique<TFontEntry>();
    font->Initializer =
        std::make_unique<pdfgeneralunix::TVKOZRLGeneralPDFLibFontInitializer>(&MainInitializer, AFamily, face, ASize);
    font->Initializer->InitializeFontFile();
    font->Initializer->InitializeCharWidths();
    font->Metrics = font->Initializer->GetFontMetrics();
    font->Family = AFamily;
    font->Face = face;
    font->RefName = u"/F" + Int(rtl::Int64(FFonts.size()) + 1);
    found = FFonts.insert(FFonts.end(), std::move(font));
  }
  const TFontEntry& font = **found;
  TVKOZRLPDFGraphicsLibOutputWriter& w = *FWriter;
  w.SetFontName(AFamily);
  w.SetFontBase(AFamily);
  w.SetFontRefName(font.RefName);
  w.SetFontGlyphRefName(font.RefName);
  w.SetFontStyle(AStyle);
  w.SetFontSize(ASize);
  w.SetFontUnicode(true);
  w.SetFontEmbedding(FEmbedFonts);
  w.SetFontCharArray(font.Initializer->GetCharArray());
  w.SetFontCharWidths(font.Initializer->GetCharWidths());
  w.SetFontUsedCharArray(font.Initializer->GetUsedCharArray());
  w.SetFontCapHeight(font.Metrics.CapHeight);
  w.SetFontUnitsPerEm(Integer(font.Initializer->GetUnitsPerEM()));
}

void TVKOZRLGeneralPDFDocument::WriteFont(TFontEntry& AFont) {
  auto& init = *AFont.Initializer;
  const TVKOZRLGeneralPDFLibFontMetrics& m = AFont.Metrics;
  // The glyphs of the characters written, each once, in glyph order.
  const TVKOZRLPDFGraphicsLibUsedFontCharArray& used = *init.GetUsedCharArray();
  const std::vector<rtl::Word> glyphs = init.GetGlyphIDs();
  const TVKOZRLPDFGraphicsLibFontCharArray chars = init.GetCharArray();
  const TVKOZRLPDFGraphicsLibFontCharWidths& widths = init.GetCharWidths();
  std::vector<TUsedGlyph> usedGlyphs;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const rtl::Word code = rtl::Word(used.Items(Integer(i)));
    const Integer k = chars.IndexOf(code);
    if (glyphs[i] == 0 || k < 0 || std::size_t(k) >= widths.size())
      AddMissingChar(code);
    else
      usedGlyphs.push_back({glyphs[i], widths[std::size_t(k)].w, code});
  }
  std::stable_sort(usedGlyphs.begin(), usedGlyphs.end(), [](auto& a, auto& b) { return a.Glyph < b.Glyph; });
  usedGlyphs.erase(
      std::unique(usedGlyphs.begin(), usedGlyphs.end(), [](auto& a, auto& b) { return a.Glyph == b.Glyph; }),
      usedGlyphs.end());

  const String baseFont = BaseFontName(AFont.Family, AFont.Face);
  const bool trueType = m.TrueType;
  AFont.Type0Object = NewObject();
  const Integer cidFont = NewObject(), descriptor = NewObject(), toUnicode = NewObject();
  const Integer fontFile = FEmbedFonts ? NewObject() : 0;

  BeginObject(AFont.Type0Object);
  FWriter->WriteString(u"<</Type/Font/Subtype/Type0/BaseFont" + baseFont + u"/Encoding/Identity-H/DescendantFonts[" +
                       Int(cidFont) + u" 0 R]/ToUnicode " + Int(toUnicode) + u" 0 R>>");
  EndObject();

  String w;
  for (const TUsedGlyph& g : usedGlyphs) w += Int(g.Glyph) + u"[" + Int(g.Width) + u"]";
  BeginObject(cidFont);
  FWriter->WriteString(
      u"<</Type/Font/Subtype/" + String(trueType ? u"CIDFontType2" : u"CIDFontType0") + u"/BaseFont" + baseFont +
      u"/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " + Int(descriptor) +
      u" 0 R/DW 1000/W[" + w + u"]" + (trueType ? u"/CIDToGIDMap/Identity>>" : u">>"));
  EndObject();

  // Font units scaled to the thousandths of the em that PDF glyph space uses.
  const double unitsPerEm = init.GetUnitsPerEM() ? double(init.GetUnitsPerEM()) : 1000.0;
  auto scaled = [&](Integer AValue) { return Int(rtl::Int64(double(AValue) * 1000.0 / unitsPerEm)); };
  // Non-symbolic (Latin text), fixed pitch and italic as the face has them.
  const Integer flags = 32 + (m.Fixed ? 1 : 0) + (AFont.Face.Contains(fmx::fsItalic) ? 64 : 0);
  BeginObject(descriptor);
  FWriter->WriteString(
      u"<</Type/FontDescriptor/FontName" + baseFont + u"/Flags " + Int(flags) + u"/FontBBox[" + scaled(m.FontBox.Left) +
      u" " + scaled(m.FontBox.Top) + u" " + scaled(m.FontBox.Right) + u" " + scaled(m.FontBox.Bottom) +
      u"]/ItalicAngle " + Int(m.ItalicAngle) + u"/Ascent " + scaled(m.Ascent) + u"/Descent " + scaled(m.Descent) +
      u"/CapHeight " + scaled(m.CapHeight) + u"/StemV 80" +
      (fontFile ? String(trueType ? u"/FontFile2 " : u"/FontFile3 ") + Int(fontFile) + u" 0 R" : String()) + u">>");
  EndObject();

  // Glyph ids to the characters they were written for, so text can be extracted.
  OpenStreamObject(toUnicode, u"");
  FWriter->WriteString(
      u"/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      u"/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      u"/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      u"1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n");
  for (std::size_t first = 0; first < usedGlyphs.size(); first += kCMapBlock) {
    const std::size_t last = std::min(usedGlyphs.size(), first + kCMapBlock);
    String block = Int(rtl::Int64(last - first)) + u" beginbfchar\n";
    for (std::size_t i = first; i < last; ++i)
      block += u"<" + FWriter->AddHex4(usedGlyphs[i].Glyph) + u"><" + FWriter->AddHex4(usedGlyphs[i].Char) + u">\n";
    FWriter->WriteString(block + u"endbfchar\n");
  }
  FWriter->WriteString(u"endcmap\nCMapName currentdict/CMapResource defineresource pop\nend\nend\n");
  CloseStreamObject();

  if (!fontFile) return;
  init.CompressTTFData();
  const rtl::TBytes& data = init.GetTTFDataCompressed()->Bytes();
  BeginObject(fontFile);
  FWriter->WriteString(u"<</Length " + Int(rtl::Int64(data.size())) + u"/Filter/FlateDecode" +
                       (trueType ? u"/Length1 " + Int(init.GetTTFDataLength()) : String(u"/Subtype/OpenType")) +
                       u">>\nstream\n");
  FWriter->Write(data.data(), Integer(data.size()));
  FWriter->WriteString(u"\nendstream");
  EndObject();
}

}  // namespace vkozrl
