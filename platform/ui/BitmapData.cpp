/*
 * Per-pixel access to mapped bitmap data: a read unpremultiplies the stored 32-bit word into a
 * straight colour, and a write premultiplies it back.
 */
#include "platform/ui/Pixels.h"

#include "platform/ui/PixelFormat.h"

namespace fmx {

TAlphaColor TBitmapData::GetPixel(rtl::Integer X, rtl::Integer Y) const {
  return UnpremultiplyPixel(reinterpret_cast<const std::uint32_t*>(GetScanline(Y))[X]);
}

void TBitmapData::SetPixel(rtl::Integer X, rtl::Integer Y, TAlphaColor AColor) {
  reinterpret_cast<std::uint32_t*>(GetScanline(Y))[X] = PremultiplyPixel(AColor);
}

}  // namespace fmx
