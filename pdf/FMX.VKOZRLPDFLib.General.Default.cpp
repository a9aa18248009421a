/*
 * Gives the no-font-access initializers their two out-of-line members: a fallback-list step that
 * does nothing and a constructor that passes on only the base name and size.
 */
#include "pdf/FMX.VKOZRLPDFLib.General.Default.h"

namespace vkozrl::pdfgeneraldefault {

void TVKOZRLGeneralPDFLibInitializer::InitializeFontFallBackList(rtl::TStrings&) {}

TVKOZRLGeneralPDFLibFontInitializer::TVKOZRLGeneralPDFLibFontInitializer(
    TVKOZRLGeneralPDFLibInitializer* AMainInitializer, const rtl::String& ABase, fmx::TFontStyles, rtl::Single ASize)
    : TVKOZRLGeneralPDFLibFontInitializerBase(AMainInitializer, ABase, ASize) {}

}  // namespace vkozrl::pdfgeneraldefault
