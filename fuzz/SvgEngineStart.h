#pragma once
// What the SVG targets that draw share: a new importer of the class the SVG engine registers
// at start-up, with the library's bitmap and the painting back ends linked in.
#include <memory>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace fuzzing {

inline std::unique_ptr<vkozrl::TVKOZRLSVGImport> NewSVGImport() {
  return std::unique_ptr<vkozrl::TVKOZRLSVGImport>(vkozrl::GetSVGImportClass().Create());
}

}  // namespace fuzzing
