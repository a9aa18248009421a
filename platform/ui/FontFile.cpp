/*
 * Opens one face of a font file with FreeType from bytes held in memory. Resolve finds the file
 * through the text layout's font map, FromFile reads a named file, and FromBytes takes data
 * directly. All three end in the constructor, which opens the face, picks a Unicode character map
 * and reads the metrics once. Every failure raises EFontFileError with a message naming the file
 * or the data.
 */
#include "platform/ui/FontFile.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/ui/PangoText.h"
#include "rtl/Numbers.h"
#include "rtl/Utf8.h"

namespace fmx {

struct TFontFile::TFace {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;

  ~TFace() {
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
  }
};

namespace {

[[noreturn]] void Fail(const std::string& AWhat) { throw EFontFileError(rtl::Utf8ToString("TFontFile: " + AWhat)); }

std::string Quoted(const std::string& AText) { return "\"" + AText + "\""; }

struct TFaceLocation {
  std::string FileName;
  int Index = 0;
};

// Asks the text layout's own font map, so the face is the one screen text is laid out in.
TFaceLocation LocateFace(const rtl::String& AFamily, TFontStyles AStyle) {
  TFont font;
  font.SetFamily(AFamily);
  font.SetStyle(AStyle);
  TFaceLocation result;
  // The shared context and its font map are used under PangoMutex, which is held until the loaded
  // font is released.
  std::lock_guard lock(PangoMutex());
  PangoContext* context = SharedContext();
  PangoFontDescription* description = NewFontDescription(font);
  PangoFont* loaded = pango_font_map_load_font(pango_context_get_font_map(context), context, description);
  pango_font_description_free(description);
  if (!loaded) return result;
  // Only a fontconfig-backed font carries a file name. Any other font leaves FileName empty, which
  // Resolve reports as no font file found.
  if (PANGO_IS_FC_FONT(loaded)) {
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(loaded));
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) {
      result.FileName = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(pattern, FC_INDEX, 0, &result.Index);
    }
  }
  // pango_font_map_load_font returns a new reference, which is given back here after the file name
  // has been copied out of the pattern.
  g_object_unref(loaded);
  return result;
}

rtl::TBytes ReadFontFile(const std::string& AFileName) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(AFileName, error);
  if (error) Fail("cannot read " + Quoted(AFileName) + ": " + error.message());
  // Checked before reading: a font larger than this is no font a document should carry.
  if (size > TFontFile::kMaxFileSize) Fail(Quoted(AFileName) + " is larger than 64 MB");
  std::ifstream in(AFileName, std::ios::binary);
  rtl::TBytes bytes(size);
  // The read fails when the file holds fewer bytes than file_size reported, for example when the
  // file shrank in between.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) Fail("cannot read " + Quoted(AFileName));
  return bytes;
}

// The top of "H", for fonts whose OS/2 table is too old to give a cap height; 0 without one.
rtl::Integer CapHeightOfH(FT_Face AFace) {
  const FT_UInt glyph = FT_Get_Char_Index(AFace, 'H');
  // Glyph 0 is the missing glyph. FT_LOAD_NO_SCALE keeps metrics in font units, so horiBearingY is
  // the height of the top of H above the baseline, in the same units as the OS/2 value.
  if (glyph == 0 || FT_Load_Glyph(AFace, glyph, FT_LOAD_NO_SCALE) != 0) return 0;
  return rtl::Integer(AFace->glyph->metrics.horiBearingY);
}

}  // namespace

std::unique_ptr<TFontFile> TFontFile::Resolve(const rtl::String& AFamily, TFontStyles AStyle) {
  const TFaceLocation location = LocateFace(AFamily, AStyle);
  if (location.FileName.empty()) Fail("no font file found for the family " + Quoted(rtl::StringToUtf8(AFamily)));
  return FromFile(location.FileName, location.Index);
}

std::unique_ptr<TFontFile> TFontFile::FromFile(const std::string& AFileName, rtl::Integer AFaceIndex) {
  return std::unique_ptr<TFontFile>(new TFontFile(AFileName, ReadFontFile(AFileName), AFaceIndex));
}

std::unique_ptr<TFontFile> TFontFile::FromBytes(rtl::TBytes ABytes, rtl::Integer AFaceIndex) {
  // kMaxFileSize is 64 << 20, or 67108864 bytes, the same limit ReadFontFile applies to files.
  if (ABytes.size() > kMaxFileSize) Fail("font data larger than 64 MB");
  return std::unique_ptr<TFontFile>(new TFontFile({}, std::move(ABytes), AFaceIndex));
}

TFontFile::TFontFile(std::string AFileName, rtl::TBytes ABytes, rtl::Integer AFaceIndex)
    : FFileName(std::move(AFileName)), FBytes(std::move(ABytes)), FFace(std::make_unique<TFace>()) {
  // FFace is already built at this point, so when a later step raises, its destructor releases
  // whatever FreeType had opened.
  const std::string source = FFileName.empty() ? std::string("font data") : Quoted(FFileName);
  // A negative index only counts the faces in FreeType; it opens none.
  if (AFaceIndex < 0) Fail(source + " has no face " + std::to_string(AFaceIndex));
  if (FT_Init_FreeType(&FFace->Library) != 0) Fail("cannot start FreeType");
  // FreeType reads from FBytes without copying it. FBytes is declared before FFace, so it is
  // destroyed after the face.
  if (FT_New_Memory_Face(FFace->Library, FBytes.data(), FT_Long(FBytes.size()), AFaceIndex, &FFace->Face) != 0)
    Fail(source + " holds no readable font face " + std::to_string(AFaceIndex));
  // Widths in a document come from outlines; a bitmap-only face has no units per em.
  if (!FT_IS_SCALABLE(FFace->Face) || FFace->Face->units_per_EM == 0) Fail(source + " holds no scalable font");
  if (!FFace->Face->charmap || FFace->Face->charmap->encoding != FT_ENCODING_UNICODE)
    FT_Select_Charmap(FFace->Face, FT_ENCODING_UNICODE);  // keeps the font's own map when it has none
  ReadMetrics();
}

TFontFile::~TFontFile() = default;

void TFontFile::ReadMetrics() {
  const FT_Face face = FFace->Face;
  FMetrics.UnitsPerEm = face->units_per_EM;
  FMetrics.Ascent = face->ascender;
  FMetrics.Descent = face->descender;
  FMetrics.XMin = rtl::Integer(face->bbox.xMin);
  FMetrics.YMin = rtl::Integer(face->bbox.yMin);
  FMetrics.XMax = rtl::Integer(face->bbox.xMax);
  FMetrics.YMax = rtl::Integer(face->bbox.yMax);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // sCapHeight exists only from OS/2 version 2 onwards. A zero or negative value there also falls
  // back to measuring H.
  FMetrics.CapHeight = os2 && os2->version >= 2 && os2->sCapHeight > 0 ? os2->sCapHeight : CapHeightOfH(face);
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    FMetrics.ItalicAngle = rtl::Integer(rtl::Round(double(post->italicAngle) / 65536.0));
  FMetrics.FixedPitch = FT_IS_FIXED_WIDTH(face);
  FT_ULong glyfLength = 0;
  // With a null buffer, FT_Load_Sfnt_Table only reports the table's length, returning 0 when the
  // glyf table exists.
  FMetrics.TrueTypeOutlines = FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) == 0;
}

rtl::String TFontFile::FamilyName() const {
  return FFace->Face->family_name ? rtl::Utf8ToString(FFace->Face->family_name) : rtl::String();
}

rtl::Word TFontFile::GlyphIndex(char32_t ACodePoint) const {
  const FT_UInt glyph = FT_Get_Char_Index(FFace->Face, ACodePoint);
  // Glyph indices above 0xFFFF cannot fit in a Word, so they are reported as 0, the missing glyph.
  return glyph <= 0xFFFF ? rtl::Word(glyph) : 0;
}

rtl::Integer TFontFile::GlyphAdvance(rtl::Word AGlyph) const {
  if (AGlyph >= FFace->Face->num_glyphs) return 0;
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE returns the advance in font units, which are divided by UnitsPerEm to scale.
  // A failed call also gives 0.
  if (FT_Get_Advance(FFace->Face, AGlyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return rtl::Integer(advance);
}

std::vector<char16_t> TFontFile::BmpCharacters() const {
  std::vector<char16_t> result;
  FT_UInt glyph = 0;
  // The walk ends when FreeType returns glyph 0 at the end of the map, or at the first code above
  // 0xFFFF, which lies outside the BMP.
  for (FT_ULong code = FT_Get_First_Char(FFace->Face, &glyph); glyph != 0 && code <= 0xFFFF;
       code = FT_Get_Next_Char(FFace->Face, code, &glyph))
    result.push_back(char16_t(code));
  // A damaged character map may list codes out of order or twice.
  std::ranges::sort(result);
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

}  // namespace fmx
