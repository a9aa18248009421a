/*
 * Image sources hold a copy of the encoded bytes, taken from memory or from a regular file of at
 * most 256 MiB. The bytes are decoded only when a thumbnail is asked for; the bitmap codecs do the
 * decoding, and the result is shrunk when the options give a smaller maximum pixel size. An image
 * wraps the decoded bitmap and can encode it again through SaveRasterToStream. Only index 0
 * exists, and the options given to source creation are not read.
 */
#include "platform/native/ImageIO.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"

namespace ios {

class CGImageSource : public NSObject {
 public:
  explicit CGImageSource(rtl::TBytes ABytes) : FBytes(std::move(ABytes)) {}
  const rtl::TBytes& Bytes() const { return FBytes; }

 private:
  rtl::TBytes FBytes;
};

namespace {

// 256 << 20 is 268,435,456 bytes.
constexpr std::uintmax_t kMaxSourceFile = std::uintmax_t(256) << 20;

// Nil when the bytes are no picture the codecs read.
std::shared_ptr<fmx::TBitmap> Decode(const rtl::TBytes& ABytes) {
  auto bitmap = std::make_shared<fmx::TBitmap>();
  rtl::TBytesStream stream(ABytes);
  try {
    // A load that throws makes the bytes unreadable, and so does a load that succeeds but leaves
    // the bitmap empty.
    bitmap->LoadFromStream(stream);
  } catch (const rtl::Exception&) {
    return nullptr;
  }
  return bitmap->IsEmpty() ? nullptr : bitmap;
}

// ABitmap drawn smoothly into a bitmap whose longer side is AMaxSide.
std::shared_ptr<fmx::TBitmap> Shrink(const fmx::TBitmap& ABitmap, double AMaxSide) {
  // Example: a 400x200 picture with AMaxSide 100 gives a scale of 0.25 and a 100x50 result.
  const double scale = AMaxSide / std::max(ABitmap.Width(), ABitmap.Height());
  // The floor of 1 keeps thin pictures valid: 1000x2 shrunk to 100 gives 0.2 for the height, which
  // rounds to 0 and is raised to 1.
  const auto width = std::max(1, static_cast<int>(std::lround(ABitmap.Width() * scale)));
  const auto height = std::max(1, static_cast<int>(std::lround(ABitmap.Height() * scale)));
  auto result = std::make_shared<fmx::TBitmap>(width, height);
  // Cleared first, so the result still holds defined pixels if BeginScene fails.
  result->Clear(0);
  fmx::TCanvas* canvas = result->Canvas();
  if (canvas->BeginScene()) {
    canvas->DrawBitmap(ABitmap, rtl::TRectF(0, 0, ABitmap.Width(), ABitmap.Height()), rtl::TRectF(0, 0, width, height),
                       1);
    canvas->EndScene();
  }
  return result;
}

}  // namespace

rtl::TBytes CGImage::PNGBytes() const {
  rtl::TBytesStream stream;
  FBitmap->SaveRasterToStream(stream);
  return stream.Bytes();
}

CGImageSourceRef CGImageSourceCreateWithData(const NSRef<NSData>& AData, const NSRef<NSMutableDictionary>&) {
  if (!AData) return nullptr;
  return std::make_shared<CGImageSource>(rtl::TBytes(AData->bytes(), AData->bytes() + AData->length()));
}

CGImageSourceRef CGImageSourceCreateWithURL(const NSRef<NSURL>& AURL, const NSRef<NSMutableDictionary>&) {
  if (!AURL) return nullptr;
  const std::filesystem::path path(rtl::StringToUtf8(AURL->path()));
  std::error_code error;
  // The error_code overloads report a missing or unreadable path through error instead of
  // throwing. On failure file_size returns the largest uintmax_t, which exceeds the limit and so
  // gives nil.
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMaxSourceFile)
    return nullptr;
  try {
    rtl::TMemoryStream stream;
    stream.LoadFromFile(AURL->path());
    // The whole file is copied into the source; decoding waits until a thumbnail is requested.
    return std::make_shared<CGImageSource>(rtl::TBytes(stream.Memory(), stream.Memory() + stream.Size()));
  } catch (const rtl::Exception&) {
    return nullptr;
  }
}

CGImageRef CGImageSourceCreateThumbnailAtIndex(const CGImageSourceRef& ASource, NSUInteger AIndex,
                                               const NSRef<NSMutableDictionary>& AOptions) {
  // A source holds a single picture, so any index other than 0 gives nil.
  if (!ASource || AIndex != 0) return nullptr;
  std::shared_ptr<fmx::TBitmap> bitmap = Decode(ASource->Bytes());
  if (!bitmap) return nullptr;
  if (AOptions) {
    // A value of any type other than NSNumber casts to nil and leaves the picture at full size.
    // Example: 0.3 is below the longer side, so it is raised to 1 and the longer side becomes one
    // pixel.
    auto maxSize = std::dynamic_pointer_cast<NSNumber>(AOptions->objectForKey(kCGImageSourceThumbnailMaxPixelSize));
    // A thumbnail is never larger than the picture; a size below one pixel keeps one.
    if (maxSize && std::isfinite(maxSize->doubleValue()) &&
        maxSize->doubleValue() < std::max(bitmap->Width(), bitmap->Height()))
      bitmap = Shrink(*bitmap, std::max(1.0, maxSize->doubleValue()));
  }
  // The image takes over the bitmap, either the decoded one or its shrunk copy.
  return std::make_shared<CGImage>(std::move(bitmap));
}

}  // namespace ios
