#pragma once
// The gallery's scenes written as SVG through the SVG writer (TVKOZRLGraphicsSVGEngine). The
// general back end must be installed (InitializeVKOZRLGraphicsBackends); the writer measures
// text with it.
#include <vector>

#include "examples/Gallery.h"
#include "rtl/BaseTypes.h"

namespace vkozrl::gallery {

// AScene drawn in one scene of a writer of the scene's size: the SVG text it built.
rtl::String SceneAsSVG(const TGalleryScene& AScene);

// Every scene as AFolder/<name>.svg in UTF-8, each file saved whole or left unchanged;
// returns the files in gallery order. Raises what saving a file raises.
std::vector<rtl::String> WriteGallerySVG(const rtl::String& AFolder);

}  // namespace vkozrl::gallery
