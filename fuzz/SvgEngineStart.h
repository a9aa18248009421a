#pragma once
// What the SVG targets that draw share: the library's bitmap, the painting back ends and the
// SVG engine, started once for the process.
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace fuzzing {

// A new importer of the class the SVG engine registers; the first call starts the modules.
inline std::unique_ptr<vkozrl::TVKOZRLSVGImport> NewSVGImport() {
  static const bool started = [] {
    vkozrl::InitializeVKOZRLTypes();
    vkozrl::InitializeVKOZRLGraphicsBackends();
    vkozrl::InitializeVKOZRLGraphicsSVGEngine();
    return true;
  }();
  (void)started;
  return std::unique_ptr<vkozrl::TVKOZRLSVGImport>(vkozrl::GetSVGImportClass().Create());
}

}  // namespace fuzzing
