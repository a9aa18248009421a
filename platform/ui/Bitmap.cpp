#include "platform/ui/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/PixelFormat.h"
#include "platform/ui/RasterCodecs.h"
#include "rtl/FilePaths.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace fmx {

namespace {

std::atomic<rtl::Int64> gMaxLoadPixels{TBitmap::MaxBitmapPixels};

bool ValidSize(rtl::Int64 Width, rtl::Int64 Height) {
  return Width >= 0 && Height >= 0 && Width <= TBitmap::MaxBitmapSize && Height <= TBitmap::MaxBitmapSize &&
         Width * Height <= TBitmap::MaxBitmapPixels;
}

rtl::String SizeText(rtl::Int64 Width, rtl::Int64 Height) {
  return rtl::Utf8ToString(std::to_string(Width) + " x " + std::to_string(Height));
}

// A new transparent surface, or nil for an empty size.
cairo_surface_t* CreateSurface(rtl::Integer Width, rtl::Integer Height) {
  if (Width == 0 || Height == 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw EBitmapSizeTooBig(u"Bitmap: cannot allocate " + SizeText(Width, Height) + u" pixels");
  }
  return surface;
}

rtl::TBytes ReadRest(rtl::TStream& Stream) {
  rtl::TBytes data(std::size_t(std::max<rtl::Int64>(0, Stream.Size() - Stream.Position())));
  Stream.ReadBuffer(data.data(), rtl::Int64(data.size()));
  return data;
}

TRasterFormat FormatOfFileName(const rtl::String& FileName) {
  const rtl::String ext = rtl::LowerCase(rtl::ExtractFileExt(FileName));
  if (ext == u".png") return TRasterFormat::Png;
  if (ext == u".jpg" || ext == u".jpeg") return TRasterFormat::Jpeg;
  if (ext == u".bmp") return TRasterFormat::Bmp;
  if (ext == u".tif" || ext == u".tiff") return TRasterFormat::Tiff;
  if (ext == u".ico") return TRasterFormat::Ico;
  throw EBitmapSavingFailed(u"Bitmap: no raster encoder for the extension \"" + ext + u"\"");
}

}  // namespace

void CheckDecodedSize(const char16_t* Format, rtl::Int64 Width, rtl::Int64 Height) {
  if (Width == 0 || Height == 0 || !ValidSize(Width, Height))
    throw EBitmapLoadingFailed(rtl::String(Format) + u" decoder: image size " + SizeText(Width, Height) +
                               u" is not supported");
  const rtl::Int64 limit = TBitmap::MaxLoadPixels();
  if (Width * Height > limit)
    throw EBitmapLoadingFailed(rtl::String(Format) + u" decoder: image size " + SizeText(Width, Height) +
                               u" is above TBitmap::MaxLoadPixels (" + rtl::IntToStr(limit) + u" pixels)");
}

std::optional<TRasterFormat> SniffRasterFormat(const rtl::TBytes& Data) {
  static constexpr rtl::Byte png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static constexpr rtl::Byte jpeg[] = {0xFF, 0xD8, 0xFF};
  static constexpr rtl::Byte gif87[] = {'G', 'I', 'F', '8', '7', 'a'}, gif89[] = {'G', 'I', 'F', '8', '9', 'a'};
  static constexpr rtl::Byte bmp[] = {'B', 'M'};
  static constexpr rtl::Byte tiffIntel[] = {'I', 'I', 0x2A, 0x00}, tiffMotorola[] = {'M', 'M', 0x00, 0x2A};
  static constexpr rtl::Byte ico[] = {0x00, 0x00, 0x01, 0x00};
  auto startsWith = [&Data](const rtl::Byte* Signature, std::size_t Length) {
    return Data.size() >= Length && std::memcmp(Data.data(), Signature, Length) == 0;
  };
  if (startsWith(png, sizeof png)) return TRasterFormat::Png;
  if (startsWith(jpeg, sizeof jpeg)) return TRasterFormat::Jpeg;
  if (startsWith(gif87, sizeof gif87) || startsWith(gif89, sizeof gif89)) return TRasterFormat::Gif;
  if (startsWith(bmp, sizeof bmp)) return TRasterFormat::Bmp;
  if (startsWith(tiffIntel, sizeof tiffIntel) || startsWith(tiffMotorola, sizeof tiffMotorola))
    return TRasterFormat::Tiff;
  if (startsWith(ico, sizeof ico)) return TRasterFormat::Ico;
  return std::nullopt;
}

rtl::Int64 TBitmap::MaxLoadPixels() { return gMaxLoadPixels.load(); }

rtl::Int64 TBitmap::SetMaxLoadPixels(rtl::Int64 Value) {
  if (Value < 1)
    throw rtl::EArgumentOutOfRangeException(u"TBitmap: MaxLoadPixels must be at least 1, not " + rtl::IntToStr(Value));
  return gMaxLoadPixels.exchange(std::min(Value, MaxBitmapPixels));
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(rtl::Integer AWidth, rtl::Integer AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() {
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
}

void TBitmap::ReplaceSurface(cairo_surface_t* ASurface, rtl::Integer AWidth, rtl::Integer AHeight) {
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = ASurface;
  FWidth = ASurface ? AWidth : 0;
  FHeight = ASurface ? AHeight : 0;
}

void TBitmap::SetSize(rtl::Integer AWidth, rtl::Integer AHeight) {
  if (!ValidSize(AWidth, AHeight))
    throw EBitmapSizeTooBig(u"Bitmap: size " + SizeText(AWidth, AHeight) + u" is out of range");
  if (AWidth == FWidth && AHeight == FHeight) return;
  ReplaceSurface(CreateSurface(AWidth, AHeight), AWidth, AHeight);
  // An empty side keeps the other one, so Width and Height can be set one by one.
  FWidth = AWidth;
  FHeight = AHeight;
  DoChange();
}

void TBitmap::SetBitmapScale(rtl::Single Value) {
  if (Value > 0) FBitmapScale = Value;
}

void TBitmap::Clear(TAlphaColor AColor) {
  if (!FSurface) return;
  cairo_t* cr = cairo_create(FSurface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, RedOf(AColor) / 255.0, GreenOf(AColor) / 255.0, BlueOf(AColor) / 255.0,
                        AlphaOf(AColor) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  SurfaceChanged();
}

void TBitmap::Assign(rtl::TPersistent* Source) {
  if (!Source) {
    ReplaceSurface(nullptr, 0, 0);
    DoChange();
    return;
  }
  auto* source = rtl::AsOrNil<TBitmap>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  if (source == this) return;
  cairo_surface_t* copy = CreateSurface(source->FWidth, source->FHeight);
  if (copy) {
    // Row by row: both are ARGB32 images of one size, so the pixels copy as they are.
    cairo_surface_flush(source->FSurface);
    const unsigned char* from = cairo_image_surface_get_data(source->FSurface);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int fromStride = cairo_image_surface_get_stride(source->FSurface);
    const int toStride = cairo_image_surface_get_stride(copy);
    for (rtl::Integer y = 0; y < source->FHeight; ++y)
      std::memcpy(to + std::ptrdiff_t(y) * toStride, from + std::ptrdiff_t(y) * fromStride,
                  std::size_t(source->FWidth) * 4);
    cairo_surface_mark_dirty(copy);
  }
  ReplaceSurface(copy, source->FWidth, source->FHeight);
  FWidth = source->FWidth;
  FHeight = source->FHeight;
  FBitmapScale = source->FBitmapScale;
  DoChange();
}

bool TBitmap::Map(TMapAccess Access, TBitmapData& Data) {
  if (!FSurface) return false;
  cairo_surface_flush(FSurface);
  Data.Width = FWidth;
  Data.Height = FHeight;
  Data.Pitch = cairo_image_surface_get_stride(FSurface);
  Data.Data = cairo_image_surface_get_data(FSurface);
  Data.Access = Access;
  return true;
}

void TBitmap::Unmap(TBitmapData& Data) {
  if (FSurface && Data.Data && Data.Access != TMapAccess::Read) {
    cairo_surface_mark_dirty(FSurface);
    DoChange();
  }
  Data = TBitmapData();
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(*this);
  return FCanvas.get();
}

void TBitmap::SurfaceChanged() {
  if (FSurface) cairo_surface_mark_dirty(FSurface);
  DoChange();
}

void TBitmap::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TBitmap::LoadFromStream(rtl::TStream& Stream) { LoadRasterFromStream(Stream); }
void TBitmap::SaveToStream(rtl::TStream& Stream) { SaveRasterToStream(Stream); }
void TBitmap::LoadFromFile(const rtl::String& FileName) { LoadRasterFromFile(FileName); }
void TBitmap::SaveToFile(const rtl::String& FileName) { SaveRasterToFile(FileName); }

void TBitmap::LoadRasterFromStream(rtl::TStream& Stream) {
  const rtl::TBytes data = ReadRest(Stream);
  const std::optional<TRasterFormat> format = SniffRasterFormat(data);
  if (!format)
    throw EBitmapLoadingFailed(data.empty() ? u"Bitmap: no image data to load"
                                            : u"Bitmap: the data is no image of a known format (unknown signature)");
  const TRasterImage image = *format == TRasterFormat::Png    ? DecodePng(data)
                             : *format == TRasterFormat::Jpeg ? DecodeJpeg(data)
                                                              : DecodePixbuf(data, *format);
  cairo_surface_t* surface = CreateSurface(image.Width, image.Height);
  rtl::Byte* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (rtl::Integer y = 0; y < image.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rows + std::size_t(y) * stride);
    const TAlphaColor* source = &image.Pixels[std::size_t(y) * image.Width];
    for (rtl::Integer x = 0; x < image.Width; ++x) row[x] = PremultiplyPixel(source[x]);
  }
  cairo_surface_mark_dirty(surface);
  ReplaceSurface(surface, image.Width, image.Height);
  DoChange();
}

void TBitmap::LoadRasterFromFile(const rtl::String& FileName) {
  rtl::TFileStream file(FileName, rtl::fmOpenRead);
  LoadRasterFromStream(file);
}

void TBitmap::SaveRasterToStream(rtl::TStream& Stream, TRasterFormat Format, rtl::Integer AQuality) {
  if (!FSurface) throw EBitmapSavingFailed(u"Bitmap: an empty bitmap has no pixels to save");
  TRasterImage image{FWidth, FHeight, {}};
  image.Pixels.reserve(std::size_t(FWidth) * FHeight);
  cairo_surface_flush(FSurface);
  const rtl::Byte* rows = cairo_image_surface_get_data(FSurface);
  const int stride = cairo_image_surface_get_stride(FSurface);
  for (rtl::Integer y = 0; y < FHeight; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(rows + std::size_t(y) * stride);
    for (rtl::Integer x = 0; x < FWidth; ++x) image.Pixels.push_back(UnpremultiplyPixel(row[x]));
  }
  const rtl::TBytes data = Format == TRasterFormat::Png ? EncodePng(image)
                           : Format == TRasterFormat::Jpeg
                               ? EncodeJpeg(image, std::clamp<rtl::Integer>(AQuality, 1, 100))
                               : EncodePixbuf(image, Format);
  Stream.WriteBuffer(data.data(), rtl::Int64(data.size()));
}

void TBitmap::SaveRasterToFile(const rtl::String& FileName, rtl::Integer AQuality) {
  const TRasterFormat format = FormatOfFileName(FileName);
  rtl::SaveFileAtomically(FileName, [&](rtl::TStream& file) { SaveRasterToStream(file, format, AQuality); });
}

}  // namespace fmx
