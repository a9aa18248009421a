#pragma once
// A two-page A4 document written by the PDF library component on the native back end: title
// and keywords, a header, a footer and page numbers drawn on each page, and a line of text.
// Needs the drawing back ends installed (InitializeVKOZRLGraphicsBackends).
#include "rtl/BaseTypes.h"

namespace vkozrl::gallery {

// The bytes of the document.
rtl::TBytes WriteNativePDFDemo();

}  // namespace vkozrl::gallery
