#pragma once
// The style colours of the current platform style that the library's controls take over.
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

namespace vkozrl {

class TVKOZRLStyles {
 public:
  TVKOZRLStyles() = delete;

  // Each returns True, with AColor set, when the current platform style provides that
  // colour; else False with AColor 0.
  static bool GetStyleBackgroundFillColor(TAlphaColor& AColor);
  static bool GetStyleLineFillColor(TAlphaColor& AColor);
  static bool GetStyleSelectionFillColor(TAlphaColor& AColor);
};

}  // namespace vkozrl
