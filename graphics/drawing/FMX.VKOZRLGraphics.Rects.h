#pragma once
// Internal to graphics/drawing: rectangles of the drawing object's Double overloads.
#include <cmath>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

namespace vkozrl {

inline TRectF NarrowedRect(double ALeft, double ATop, double ARight, double ABottom) {
  return TRectF(rtl::Single(ALeft), rtl::Single(ATop), rtl::Single(ARight), rtl::Single(ABottom));
}

inline bool IsFinite(const TRectF& ARect) {
  return std::isfinite(ARect.Left) && std::isfinite(ARect.Top) && std::isfinite(ARect.Right) &&
         std::isfinite(ARect.Bottom);
}

}  // namespace vkozrl
