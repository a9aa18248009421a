// SVG text read and rendered through the painting back end: a document is drawn, or the load
// or the drawing ends in a documented error, nothing else.
#include "FuzzSupport.h"
#include "SvgEngineStart.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg = fuzzing::NewSVGImport();
  // The load's errors, then the drawing's: a view box too large for a bitmap.
  fuzzing::AllowOnly<rtl::EXMLParseError, rtl::EConvertError, fmx::EBitmapLoadingFailed, fmx::EBitmapSizeTooBig>([&] {
    svg->LoadFromText(fuzzing::Utf8Text(AData, ASize));
    svg->GenerateBitmap(64, 64);
  });
  return 0;
}
