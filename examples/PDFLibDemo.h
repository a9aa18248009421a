#pragma once
// One A4 page drawn through the PDF library component's graphics library: a back end's view
// of a page (context, size, page start), then boxes placed in millimetres and text. Needs the
// drawing back ends installed (InitializeVKOZRLGraphicsBackends).
#include "rtl/BaseTypes.h"

namespace vkozrl::gallery {

// The bytes of the one-page PDF document.
rtl::TBytes DrawPDFLibDemo();

}  // namespace vkozrl::gallery
