// SVG text read, drawn through the SVG writer and the written text read again: the first read
// may end in the reader's documented errors; what the writer writes always reads back.
#include "FuzzSupport.h"
#include "SvgEngineStart.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg = fuzzing::NewSVGImport();
  bool read = false;
  // Malformed XML, and a picture's bad Base64 or raster data.
  fuzzing::AllowOnly<rtl::EXMLParseError, rtl::EConvertError, fmx::EBitmapLoadingFailed>([&] {
    svg->LoadFromText(fuzzing::Utf8Text(AData, ASize));
    read = true;
  });
  if (!read) return 0;
  const std::unique_ptr<vkozrl::TVKOZRLGraphicsSVGEngine> writer(
      rtl::New<vkozrl::TVKOZRLGraphicsSVGEngine>(64.0f, 64.0f));
  writer->BeginScene();
  svg->Draw(writer.get(), vkozrl::TRectF(0, 0, 64, 64), false, false);
  writer->EndScene();
  const std::unique_ptr<vkozrl::TVKOZRLSVGImport> written = fuzzing::NewSVGImport();
  written->LoadFromText(writer->Build());
  return 0;
}
