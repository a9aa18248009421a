#pragma once
// A font file read for embedding and measuring in documents: the face the text layout picks
// for a family and style (so document text and screen text use the same font), with its
// metrics, glyphs, advances and the file's bytes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"

namespace fmx {

// Raised when a font cannot be found, is too large or cannot be read as a font.
class EFontFileError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// Font-wide values in font units, y pointing up from the baseline.
struct TFontFileMetrics {
  rtl::Integer UnitsPerEm = 0;
  // The OS/2 table's cap height, or the top of "H" where that table does not give one.
  rtl::Integer CapHeight = 0;
  rtl::Integer Ascent = 0;
  rtl::Integer Descent = 0;  // negative below the baseline
  // The box around every glyph.
  rtl::Integer XMin = 0;
  rtl::Integer YMin = 0;
  rtl::Integer XMax = 0;
  rtl::Integer YMax = 0;
  // Degrees counter-clockwise from the vertical (negative for a forward slant), rounded.
  rtl::Integer ItalicAngle = 0;
  bool FixedPitch = false;
  // TrueType (glyf) outlines, as opposed to CFF or bitmaps.
  bool TrueTypeOutlines = false;
};

// One face of a font file. Not for use by several threads at once.
class TFontFile {
 public:
  static constexpr std::size_t kMaxFileSize = 64u << 20;

  // The face the text layout uses for AFamily with AStyle's bold and italic (underline and
  // strike-out do not choose a face); a family that is not installed gives fontconfig's
  // substitute, as on screen. Raises EFontFileError naming the family when no font is found
  // and as FromFile does.
  static std::unique_ptr<TFontFile> Resolve(const rtl::String& AFamily, TFontStyles AStyle);
  // Face AFaceIndex of the file AFileName. Raises EFontFileError naming the file when it
  // cannot be read, is larger than kMaxFileSize or holds no such face.
  static std::unique_ptr<TFontFile> FromFile(const std::string& AFileName, rtl::Integer AFaceIndex = 0);
  // Face AFaceIndex of a font file's bytes. Raises EFontFileError when they are larger than
  // kMaxFileSize or hold no such face.
  static std::unique_ptr<TFontFile> FromBytes(rtl::TBytes ABytes, rtl::Integer AFaceIndex = 0);
  ~TFontFile();

  // Empty for a face read from bytes.
  const std::string& FileName() const { return FFileName; }
  rtl::String FamilyName() const;
  const TFontFileMetrics& Metrics() const { return FMetrics; }
  // The glyph of a Unicode code point; 0 when the font has none.
  rtl::Word GlyphIndex(char32_t ACodePoint) const;
  // The advance width of a glyph in font units; 0 for a glyph the font does not have.
  rtl::Integer GlyphAdvance(rtl::Word AGlyph) const;
  // Every Unicode code point of the Basic Multilingual Plane the font has a glyph for,
  // ascending.
  std::vector<char16_t> BmpCharacters() const;
  // The whole file, as embedded.
  const rtl::TBytes& Bytes() const { return FBytes; }

 private:
  struct TFace;
  TFontFile(std::string AFileName, rtl::TBytes ABytes, rtl::Integer AFaceIndex);
  void ReadMetrics();

  std::string FFileName;
  rtl::TBytes FBytes;  // FreeType reads the face from here: kept as long as the face
  std::unique_ptr<TFace> FFace;
  TFontFileMetrics FMetrics;
};

}  // namespace fmx
