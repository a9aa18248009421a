#pragma once
// Font initializers of the general PDF writer on a platform with fontconfig and FreeType:
// the face the text layout uses for the base font name and style supplies the metrics, the
// character and width tables and the TrueType data to embed.
#include <memory>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFLib.General.FontInitializer.h"
#include "platform/ui/Font.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

namespace fmx {
class TFontFile;
}

namespace vkozrl::pdfgeneralunix {

using TVKOZRLGeneralPDFLibFontMetrics = vkozrl::TVKOZRLGeneralPDFLibFontMetrics;

class TVKOZRLGeneralPDFLibInitializer {
 public:
  // Appends "Arial Unicode MS" (again on every call).
  void InitializeFontFallBackList(rtl::TStrings& AList);
};

// Widths are in thousandths of the em, as PDF widths are; every other value in font units.
// The face is read when a call first needs it; that read raises fmx::EFontFileError when the
// font cannot be found or read.
class TVKOZRLGeneralPDFLibFontInitializer
    : public TVKOZRLGeneralPDFLibFontInitializerBase<TVKOZRLGeneralPDFLibInitializer> {
 public:
  // AStyle's bold and italic choose the face, as they do on screen.
  TVKOZRLGeneralPDFLibFontInitializer(TVKOZRLGeneralPDFLibInitializer* AMainInitializer, const rtl::String& ABase,
                                      fmx::TFontStyles AStyle, rtl::Single ASize);
  ~TVKOZRLGeneralPDFLibFontInitializer();

  TVKOZRLGeneralPDFLibFontMetrics GetFontMetrics();
  // The glyph of each used character, in the order of the used list; 0 marks a character
  // the font cannot show.
  std::vector<rtl::Word> GetGlyphIDs();
  rtl::Integer GetTTFDataLength();
  // 0 and nil until CompressTTFData.
  rtl::Int64 GetTTFDataCompressedLength() const;
  rtl::TStringStream* GetTTFDataCompressed() const { return FTTFDataCompressed.get(); }
  // 0 until InitializeFontFile.
  rtl::Cardinal GetUnitsPerEM() const { return FUnitsPerEm; }
  rtl::Cardinal UnitsPerEm() const { return FUnitsPerEm; }
  // The whole font file, zlib-compressed at level 9, for embedding.
  void CompressTTFData();
  // Fills the tables with every character of the Basic Multilingual Plane the font has.
  void InitializeCharWidths();
  // Reads the face and its units per em.
  void InitializeFontFile();

 private:
  void InternalInitializeFontFile();
  const fmx::TFontFile& FontFile();

  fmx::TFontStyles FStyle;
  rtl::Cardinal FUnitsPerEm = 0;
  std::unique_ptr<fmx::TFontFile> FFontFile;
  std::unique_ptr<rtl::TStringStream> FTTFDataCompressed;
};

}  // namespace vkozrl::pdfgeneralunix
