// GIF, TIFF and ICO through gdk-pixbuf's loaders and savers.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>

#include "platform/ui/PixbufInput.h"
#include "platform/ui/PixelFormat.h"
#include "platform/ui/RasterCodecs.h"
#include "platform/ui/TiffFile.h"
#include "rtl/Utf8.h"

namespace fmx {

namespace {

struct TPixbufFormat {
  const char* Type;  // gdk-pixbuf's name of the format
  const char16_t* Name;
};

TPixbufFormat PixbufFormat(TRasterFormat AFormat) {
  switch (AFormat) {
    case TRasterFormat::Gif: return {"gif", u"GIF"};
    case TRasterFormat::Tiff: return {"tiff", u"TIFF"};
    case TRasterFormat::Ico: return {"ico", u"ICO"};
    default: break;
  }
  throw EBitmapLoadingFailed(u"Bitmap: gdk-pixbuf does not handle this format");
}

// The GError's message, freeing it; the fallback when there is none.
rtl::String TakeMessage(GError*& AError, const char16_t* AFallback) {
  if (!AError) return AFallback;
  const rtl::String message = rtl::Utf8ToString(AError->message);
  g_clear_error(&AError);
  return message;
}

struct TObjectUnref {
  void operator()(gpointer AObject) const { g_object_unref(AObject); }
};

// What the loader announced before it allocated the pixels.
struct TAnnouncedSize {
  gint Width = 0, Height = 0;
  bool Refused = false;
};

// A size the bitmap cannot take makes the loader stop before it allocates anything: a size
// of 0 tells gdk-pixbuf's loaders that the caller does not want the image.
void OnSizePrepared(GdkPixbufLoader* ALoader, gint AWidth, gint AHeight, gpointer AData) {
  auto& announced = *static_cast<TAnnouncedSize*>(AData);
  announced.Width = AWidth;
  announced.Height = AHeight;
  // A side of 0 or less is the loader's own error to report.
  if (AWidth <= 0 || AHeight <= 0) return;
  try {
    CheckDecodedSize(u"", AWidth, AHeight);
  } catch (const EBitmapLoadingFailed&) {
    announced.Refused = true;
    gdk_pixbuf_loader_set_size(ALoader, 0, 0);
  }
}

// A premultiplied RGBA pixel as straight $AARRGGBB; colours above the alpha are damage and
// taken as the alpha.
TAlphaColor FromPremultiplied(const guchar* APixel) {
  const guchar alpha = APixel[3];
  return UnpremultiplyPixel(
      MakeColor(std::min(APixel[0], alpha), std::min(APixel[1], alpha), std::min(APixel[2], alpha), alpha));
}

}  // namespace

TRasterImage DecodePixbuf(TRasterBytes Data, TRasterFormat Format) {
  const TPixbufFormat format = PixbufFormat(Format);
  const rtl::String problem = rtl::String(format.Name) + u" decoder: ";
  CheckForPixbufLoader(Data, Format, format.Name);
  GError* error = nullptr;
  const std::unique_ptr<GdkPixbufLoader, TObjectUnref> loader(gdk_pixbuf_loader_new_with_type(format.Type, &error));
  if (!loader) throw EBitmapLoadingFailed(problem + TakeMessage(error, u"no loader for the format"));
  TAnnouncedSize announced;
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizePrepared), &announced);
  bool ok = gdk_pixbuf_loader_write(loader.get(), Data.data(), Data.size(), &error);
  // A loader is always closed; after a failed write its own complaint is of no interest.
  ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
  if (announced.Refused) {
    g_clear_error(&error);
    CheckDecodedSize(format.Name, announced.Width, announced.Height);
  }
  if (!ok) throw EBitmapLoadingFailed(problem + TakeMessage(error, u"the data is damaged"));
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // the loader's
  if (!pixbuf) throw EBitmapLoadingFailed(problem + u"the data holds no image");
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  CheckDecodedSize(format.Name, width, height);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels != (alpha ? 4 : 3))
    throw EBitmapLoadingFailed(problem + u"the decoded pixels have an unknown layout");
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  const bool premultiplied = alpha && Format == TRasterFormat::Tiff && TiffPixelsArePremultiplied(Data);
  TRasterImage result{width, height, std::vector<TAlphaColor>(std::size_t(width) * height)};
  for (int y = 0; y < height; ++y) {
    const guchar* p = pixels + std::size_t(y) * stride;
    TAlphaColor* row = &result.Pixels[std::size_t(y) * width];
    for (int x = 0; x < width; ++x, p += channels)
      row[x] = premultiplied ? FromPremultiplied(p) : MakeColor(p[0], p[1], p[2], alpha ? p[3] : 0xFF);
  }
  return result;
}

rtl::TBytes EncodePixbuf(const TRasterImage& Image, TRasterFormat Format) {
  if (Format == TRasterFormat::Gif) throw EBitmapSavingFailed(u"GIF encoder: GIF files are read, not written");
  const TPixbufFormat format = PixbufFormat(Format);
  std::vector<guchar> rgba;
  rgba.reserve(Image.Pixels.size() * 4);
  for (const TAlphaColor pixel : Image.Pixels)
    for (const int shift : {16, 8, 0, 24}) rgba.push_back(guchar(pixel >> shift));
  const std::unique_ptr<GdkPixbuf, TObjectUnref> pixbuf(gdk_pixbuf_new_from_data(
      rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, Image.Width, Image.Height, Image.Width * 4, nullptr, nullptr));
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!pixbuf || !gdk_pixbuf_save_to_bufferv(pixbuf.get(), &buffer, &size, format.Type, nullptr, nullptr, &error))
    throw EBitmapSavingFailed(rtl::String(format.Name) + u" encoder: " + TakeMessage(error, u"the image was refused"));
  rtl::TBytes data(reinterpret_cast<const rtl::Byte*>(buffer), reinterpret_cast<const rtl::Byte*>(buffer) + size);
  g_free(buffer);
  if (Format == TRasterFormat::Tiff) ClearTiffGaps(data);
  return data;
}

}  // namespace fmx
