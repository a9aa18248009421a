#pragma once
// Internal to pdf: one font of a general PDF writer's document and its tables.
#include <memory>

#include "pdf/FMX.VKOZRLPDFLib.General.Unix.h"
#include "pdf/FMX.VKOZRLPDFLib.General.h"

namespace vkozrl {

struct TVKOZRLGeneralPDFDocument::TFontEntry {
  rtl::String Family;
  // Only bold and italic: they choose the face.
  fmx::TFontStyles Face;
  rtl::String RefName;  // "/F1"
  rtl::Integer Type0Object = 0;
  std::unique_ptr<pdfgeneralunix::TVKOZRLGeneralPDFLibFontInitializer> Initializer;
  TVKOZRLGeneralPDFLibFontMetrics Metrics;
};

}  // namespace vkozrl
