// SVG text through the importer's load path: a document is read (and what it holds linked)
// or the load ends in a documented error, nothing else.
#include "FuzzSupport.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const vkozrl::TVKOZRLSVGImportClassScope importer(vkozrl::TVKOZRLGraphicsSVGImport::Class());
  const std::unique_ptr<vkozrl::TVKOZRLGraphicsSVGImport> svg(rtl::New<vkozrl::TVKOZRLGraphicsSVGImport>());
  // Besides malformed XML, a picture's errors: bad Base64, raster data that does not decode,
  // and an SVG picture, which needs a drawing back end that this target does not install.
  fuzzing::AllowOnly<rtl::EXMLParseError, rtl::EConvertError, fmx::EBitmapLoadingFailed, rtl::EInvalidOperation>(
      [&] { svg->LoadFromText(fuzzing::Utf8Text(AData, ASize)); });
  return 0;
}
