// PNG through libpng's simplified interface, which reports errors by return value.
#include <png.h>

#include <bit>
#include <cstring>
#include <memory>

#include "platform/ui/RasterCodecs.h"
#include "rtl/Utf8.h"

namespace fmx {

namespace {

// Native-endian 32-bit $AARRGGBB words are B, G, R, A in memory on little-endian
// machines and A, R, G, B on big-endian ones.
constexpr png_uint_32 kPixelFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

rtl::String Problem(const png_image& image) { return rtl::Utf8ToString(image.message); }

}  // namespace

TRasterImage DecodePng(TRasterBytes Data) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, Data.data(), Data.size()))
    throw EBitmapLoadingFailed(u"PNG decoder: " + Problem(image));
  try {
    CheckDecodedSize(u"PNG", image.width, image.height);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  image.format = kPixelFormat;
  // libpng takes 16-bit samples without gamma chunks for linear light; other readers take
  // them for sRGB, as they do 8-bit ones.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  TRasterImage result;
  result.Width = rtl::Integer(image.width);
  result.Height = rtl::Integer(image.height);
  result.Pixels.resize(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, result.Pixels.data(), 0, nullptr))
    throw EBitmapLoadingFailed(u"PNG decoder: " + Problem(image));
  return result;
}

rtl::TBytes EncodePng(const TRasterImage& Image) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(Image.Width);
  image.height = png_uint_32(Image.Height);
  image.format = kPixelFormat;
  // Room for the largest PNG these pixels can give, so that they are compressed once; the
  // pages past what the encoder writes are never touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const auto buffer = std::make_unique_for_overwrite<rtl::Byte[]>(size);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, Image.Pixels.data(), 0, nullptr))
    throw EBitmapSavingFailed(u"PNG encoder: " + Problem(image));
  return rtl::TBytes(buffer.get(), buffer.get() + size);
}

}  // namespace fmx
