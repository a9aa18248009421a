#pragma once
// Stand-in for the image sources of the platform's image I/O framework: encoded PNG or JPEG
// bytes (from data or a file) decoded into images, optionally as a thumbnail.
#include "platform/native/Foundation.h"

namespace fmx {
class TBitmap;
}

namespace ios {

// Decoded pixels; never empty.
class CGImage : public NSObject {
 public:
  explicit CGImage(std::shared_ptr<fmx::TBitmap> ABitmap) : FBitmap(std::move(ABitmap)) {}
  const fmx::TBitmap& Bitmap() const { return *FBitmap; }
  // The pixels encoded as PNG.
  rtl::TBytes PNGBytes() const;

 private:
  std::shared_ptr<fmx::TBitmap> FBitmap;
};
using CGImageRef = NSRef<CGImage>;

class CGImageSource;
using CGImageSourceRef = NSRef<CGImageSource>;

// Option keys of CGImageSourceCreateThumbnailAtIndex.
inline constexpr char16_t kCGImageSourceCreateThumbnailFromImageAlways[] =
    u"kCGImageSourceCreateThumbnailFromImageAlways";
inline constexpr char16_t kCGImageSourceThumbnailMaxPixelSize[] = u"kCGImageSourceThumbnailMaxPixelSize";

// Nil for nil data. The bytes are decoded only when an image is asked for.
CGImageSourceRef CGImageSourceCreateWithData(const NSRef<NSData>& AData, const NSRef<NSMutableDictionary>& AOptions);
// Nil for nil or a URL whose file cannot be read (files above 256 MiB are refused).
CGImageSourceRef CGImageSourceCreateWithURL(const NSRef<NSURL>& AURL, const NSRef<NSMutableDictionary>& AOptions);
// The picture of a source (only index 0 exists); nil when it cannot be decoded. With a
// kCGImageSourceThumbnailMaxPixelSize number the longer side is scaled down to at most
// that many pixels (never up), keeping the aspect ratio.
CGImageRef CGImageSourceCreateThumbnailAtIndex(const CGImageSourceRef& ASource, NSUInteger AIndex,
                                               const NSRef<NSMutableDictionary>& AOptions);

}  // namespace ios
