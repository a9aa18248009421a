#pragma once
// Font initializers of the general PDF writer for a platform without font access: no
// fallback fonts, empty character tables, zero metrics and no font data.
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFLib.General.FontInitializer.h"
#include "platform/ui/Font.h"
#include "rtl/StringList.h"

namespace vkozrl::pdfgeneraldefault {

using TVKOZRLGeneralPDFLibFontMetrics = vkozrl::TVKOZRLGeneralPDFLibFontMetrics;

class TVKOZRLGeneralPDFLibInitializer {
 public:
  // Leaves AList unchanged.
  void InitializeFontFallBackList(rtl::TStrings& AList);
};

class TVKOZRLGeneralPDFLibFontInitializer
    : public TVKOZRLGeneralPDFLibFontInitializerBase<TVKOZRLGeneralPDFLibInitializer> {
 public:
  // AStyle is not kept: there is no face to choose.
  TVKOZRLGeneralPDFLibFontInitializer(TVKOZRLGeneralPDFLibInitializer* AMainInitializer, const rtl::String& ABase,
                                      fmx::TFontStyles AStyle, rtl::Single ASize);

  // All zero, TrueType false.
  TVKOZRLGeneralPDFLibFontMetrics GetFontMetrics() const { return {}; }
  // Empty: no glyph list.
  std::vector<rtl::Word> GetGlyphIDs() const { return {}; }
  rtl::Integer GetTTFDataLength() const { return 0; }
  rtl::Int64 GetTTFDataCompressedLength() const { return 0; }
  // Nil: no font data.
  rtl::TStringStream* GetTTFDataCompressed() const { return nullptr; }
  rtl::Cardinal GetUnitsPerEm() const { return 0; }
  // Each does nothing.
  void CompressTTFData() {}
  void InitializeCharWidths() {}
  void InitializeFontFile() {}
};

}  // namespace vkozrl::pdfgeneraldefault
