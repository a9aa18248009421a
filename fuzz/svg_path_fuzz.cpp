// Path data as UTF-8 text, read into an element's paths: the reading documents no exception
// (data in error draws up to the error), and every curve it draws is whole (three records).
#include <memory>

#include "FuzzSupport.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace {

class TPathReader : public vkozrl::TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TPathReader, vkozrl::TVKOZRLGraphicsSVGImport)

 public:
  using vkozrl::TVKOZRLGraphicsSVGImport::ReadPathData;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const std::unique_ptr<TPathReader> reader(rtl::New<TPathReader>());
  const std::unique_ptr<vkozrl::TVKOZRLGraphicsSVGElement> element(rtl::New<vkozrl::TVKOZRLGraphicsSVGElement>());
  reader->ReadPathData(element.get(), fuzzing::Utf8Text(AData, ASize));
  if (!element->HasPaths()) return 0;
  for (const vkozrl::TVKOZRLGraphicsPath* path : *element->GetPaths()) {
    const auto& points = path->Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i].Kind != vkozrl::ppkCurveTo) continue;
      if (i + 2 >= points.size() || points[i + 1].Kind != vkozrl::ppkCurveTo ||
          points[i + 2].Kind != vkozrl::ppkCurveTo)
        fuzzing::Finding();
      i += 2;
    }
  }
  return 0;
}
