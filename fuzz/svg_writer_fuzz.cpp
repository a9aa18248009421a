// SVG text read, drawn through the SVG writer and the written text read again: the first read
// may end in the reader's documented errors; what the writer writes always reads back.
#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const bool started = [] {
    vkozrl::InitializeVKOZRLTypes();
    vkozrl::InitializeVKOZRLGraphicsBackends();
    vkozrl::InitializeVKOZRLGraphicsSVGEngine();
    return true;
  }();
  (void)started;
  const std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg(vkozrl::GetSVGImportClass().Create());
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
  const std::unique_ptr<vkozrl::TVKOZRLSVGImport> written(vkozrl::GetSVGImportClass().Create());
  written->LoadFromText(writer->Build());
  return 0;
}
