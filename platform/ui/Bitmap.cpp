/*
 * Keeps a TBitmap's pixels on a cairo ARGB32 image surface. Size changes and Assign build a new
 * surface with CreateSurface and swap it in through ReplaceSurface, and each change of pixels or
 * size ends in DoChange, which fires OnChange. A raster load reads the stream's remaining bytes,
 * picks a decoder by the leading bytes through SniffRasterFormat, and adopts the decoded pixels as
 * the new surface without copying them; decoders check the size they read through
 * CheckDecodedSize. A save flushes the surface, unpremultiplies each pixel into a TRasterImage and
 * hands it to the encoder chosen by format or by file extension.
 */
#include "platform/ui/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/PixelFormat.h"
#include "platform/ui/RasterCodecs.h"
#include "rtl/FilePaths.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace fmx {

namespace {

// Shared by every thread through MaxLoadPixels and SetMaxLoadPixels; being atomic, its reads and
// swaps need no lock.
std::atomic<rtl::Int64> gMaxLoadPixels{TBitmap::MaxBitmapPixels};

// The Int64 arguments keep Width * Height from overflowing: both sides may reach 16384, so the
// product may reach 2^28 before it is compared with MaxBitmapPixels (2^26); 16384 x 4096 passes,
// 16384 x 8192 fails.
bool ValidSize(rtl::Int64 Width, rtl::Int64 Height) {
  return Width >= 0 && Height >= 0 && Width <= TBitmap::MaxBitmapSize && Height <= TBitmap::MaxBitmapSize &&
         Width * Height <= TBitmap::MaxBitmapPixels;
}

rtl::String SizeText(rtl::Int64 Width, rtl::Int64 Height) {
  return rtl::Utf8ToString(std::to_string(Width) + " x " + std::to_string(Height));
}

// A new transparent surface, or nil for an empty size.
cairo_surface_t* CreateSurface(rtl::Integer Width, rtl::Integer Height) {
  // Callers take nil for an empty bitmap, and ReplaceSurface then records 0 x 0.
  if (Width == 0 || Height == 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  // cairo hands back an error surface instead of nil when it cannot allocate, so the status is
  // checked and that surface destroyed before raising.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw EBitmapSizeTooBig(u"Bitmap: cannot allocate " + SizeText(Width, Height) + u" pixels");
  }
  return surface;
}

// The bytes from the stream's position to its end, where the stream then stands: a memory
// stream's where they lie, another's read into AStore.
TRasterBytes ReadRest(rtl::TStream& Stream, rtl::TBytes& AStore) {
  // Clamping the position into 0..size makes a stream that stands past its end give no bytes
  // instead of a negative length.
  const rtl::Int64 size = Stream.Size(), position = std::clamp<rtl::Int64>(Stream.Position(), 0, size);
  // A memory stream's bytes are viewed in place, not copied, and the stream is moved to its end as
  // a read would move it.
  if (auto* memory = dynamic_cast<rtl::TMemoryStream*>(&Stream)) {
    memory->SetPosition(size);
    return TRasterBytes(memory->Memory() + position, std::size_t(size - position));
  }
  // Other streams are read into the caller's AStore, which must outlive the returned view.
  AStore.resize(std::size_t(size - position));
  Stream.ReadBuffer(AStore.data(), rtl::Int64(AStore.size()));
  return AStore;
}

// A surface over the premultiplied pixels of AImage, which it takes and frees when destroyed:
// rows of ARGB32 words need no padding, so the decoded pixels are not copied.
cairo_surface_t* AdoptPixels(TRasterImage&& AImage) {
  // Only the address of this key matters: it tags the pixel buffer in the surface's user data.
  static const cairo_user_data_key_t kPixelsKey{};
  // The vector lives on the heap so that the surface can own it. The decoded straight colours are
  // premultiplied in place because cairo's ARGB32 holds premultiplied ones.
  auto pixels = std::make_unique<std::vector<TAlphaColor>>(std::move(AImage.Pixels));
  for (TAlphaColor& pixel : *pixels) pixel = PremultiplyPixel(pixel);
  // For an image 100 pixels wide the stride passed is 400 bytes.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()), CAIRO_FORMAT_ARGB32,
                                          AImage.Width, AImage.Height, AImage.Width * int(sizeof(TAlphaColor)));
  const auto freePixels = [](void* APixels) { delete static_cast<std::vector<TAlphaColor>*>(APixels); };
  // Until the release below, the unique_ptr still owns the vector, so on either failure it is
  // freed when the exception leaves this function.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kPixelsKey, pixels.get(), freePixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw EBitmapSizeTooBig(u"Bitmap: cannot allocate " + SizeText(AImage.Width, AImage.Height) + u" pixels");
  }
  pixels.release();  // the surface's now
  return surface;
}

// Only the extension decides, so ".gif" and unknown extensions raise here.
TRasterFormat FormatOfFileName(const rtl::String& FileName) {
  const rtl::String ext = rtl::LowerCase(rtl::ExtractFileExt(FileName));
  if (ext == u".png") return TRasterFormat::Png;
  if (ext == u".jpg" || ext == u".jpeg") return TRasterFormat::Jpeg;
  if (ext == u".bmp") return TRasterFormat::Bmp;
  if (ext == u".tif" || ext == u".tiff") return TRasterFormat::Tiff;
  if (ext == u".ico") return TRasterFormat::Ico;
  throw EBitmapSavingFailed(u"Bitmap: no raster encoder for the extension \"" + ext + u"\"");
}

// GIF, TIFF and ICO have no decoder here and go to the pixbuf decoder, which is told the format.
TRasterImage Decode(TRasterBytes Data, TRasterFormat Format) {
  switch (Format) {
    case TRasterFormat::Png: return DecodePng(Data);
    case TRasterFormat::Jpeg: return DecodeJpeg(Data);
    case TRasterFormat::Bmp: return DecodeBmp(Data);
    default: return DecodePixbuf(Data, Format);
  }
}

// Quality reaches only the JPEG encoder; the other formats, GIF included, go to EncodePixbuf.
rtl::TBytes Encode(const TRasterImage& Image, TRasterFormat Format, rtl::Integer Quality) {
  switch (Format) {
    case TRasterFormat::Png: return EncodePng(Image);
    case TRasterFormat::Jpeg: return EncodeJpeg(Image, Quality);
    case TRasterFormat::Bmp: return EncodeBmp(Image);
    default: return EncodePixbuf(Image, Format);
  }
}

}  // namespace

// Decoders call this once they know the size and before they allocate pixels. A zero side or a
// size past the fixed limits gets one message. A size within those limits but above the current
// MaxLoadPixels gets a message naming the limit: 5000 x 5000 gives 25,000,000 pixels, which a
// limit of 1,000,000 refuses.
void CheckDecodedSize(const char16_t* Format, rtl::Int64 Width, rtl::Int64 Height) {
  if (Width == 0 || Height == 0 || !ValidSize(Width, Height))
    throw EBitmapLoadingFailed(rtl::String(Format) + u" decoder: image size " + SizeText(Width, Height) +
                               u" is not supported");
  // The limit is read once, so the test and the message use the same value even if another thread
  // changes it meanwhile.
  const rtl::Int64 limit = TBitmap::MaxLoadPixels();
  if (Width * Height > limit)
    throw EBitmapLoadingFailed(rtl::String(Format) + u" decoder: image size " + SizeText(Width, Height) +
                               u" is above TBitmap::MaxLoadPixels (" + rtl::IntToStr(limit) + u" pixels)");
}

// Only the leading bytes are compared, in the order below. Data shorter than a signature cannot
// match it, and no match gives nullopt.
std::optional<TRasterFormat> SniffRasterFormat(TRasterBytes Data) {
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
  // A value above MaxBitmapPixels is stored as MaxBitmapPixels; exchange returns the value it
  // replaced, which lets a scope put it back.
  return gMaxLoadPixels.exchange(std::min(Value, MaxBitmapPixels));
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(rtl::Integer AWidth, rtl::Integer AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() {
  // The canvas, made over this bitmap, goes first, while the surface still exists.
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
}

// Takes ownership of ASurface; a nil surface records 0 x 0 whatever size was passed.
void TBitmap::ReplaceSurface(cairo_surface_t* ASurface, rtl::Integer AWidth, rtl::Integer AHeight) {
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = ASurface;
  FWidth = ASurface ? AWidth : 0;
  FHeight = ASurface ? AHeight : 0;
}

void TBitmap::SetSize(rtl::Integer AWidth, rtl::Integer AHeight) {
  if (!ValidSize(AWidth, AHeight))
    throw EBitmapSizeTooBig(u"Bitmap: size " + SizeText(AWidth, AHeight) + u" is out of range");
  // An unchanged size returns before any surface is built, so the pixels are kept and OnChange
  // does not fire.
  if (AWidth == FWidth && AHeight == FHeight) return;
  ReplaceSurface(CreateSurface(AWidth, AHeight), AWidth, AHeight);
  // An empty side keeps the other one, so Width and Height can be set one by one.
  FWidth = AWidth;
  FHeight = AHeight;
  DoChange();
}

void TBitmap::SetBitmapScale(rtl::Single Value) {
  // NaN fails the test as well and is ignored.
  if (Value > 0) FBitmapScale = Value;
}

void TBitmap::Clear(TAlphaColor AColor) {
  if (!FSurface) return;
  cairo_t* cr = cairo_create(FSurface);
  // SOURCE replaces each pixel instead of blending with it, so a translucent AColor is stored as
  // given rather than composed over the old pixels.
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
  // Copying a bitmap onto itself would destroy the surface being read.
  if (source == this) return;
  cairo_surface_t* copy = CreateSurface(source->FWidth, source->FHeight);
  if (copy) {
    // Row by row: both are ARGB32 images of one size, so the pixels copy as they are.
    cairo_surface_flush(source->FSurface);
    const unsigned char* from = cairo_image_surface_get_data(source->FSurface);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int fromStride = cairo_image_surface_get_stride(source->FSurface);
    const int toStride = cairo_image_surface_get_stride(copy);
    // The strides may differ: an adopted surface has exactly Width * 4 bytes a row, a created one
    // whatever cairo chose, so each row gets its own offsets.
    for (rtl::Integer y = 0; y < source->FHeight; ++y)
      std::memcpy(to + std::ptrdiff_t(y) * toStride, from + std::ptrdiff_t(y) * fromStride,
                  std::size_t(source->FWidth) * 4);
    // Tells cairo that the memory was written directly, past its own drawing.
    cairo_surface_mark_dirty(copy);
  }
  ReplaceSurface(copy, source->FWidth, source->FHeight);
  FWidth = source->FWidth;
  FHeight = source->FHeight;
  // The scale is copied along with the pixels, so the copy keeps the same pixels per logical unit.
  FBitmapScale = source->FBitmapScale;
  DoChange();
}

bool TBitmap::Map(TMapAccess Access, TBitmapData& Data) {
  if (!FSurface) return false;
  // Flushing first puts all drawing done so far into memory. Pitch is cairo's stride in bytes,
  // which can exceed Width * 4.
  cairo_surface_flush(FSurface);
  Data.Width = FWidth;
  Data.Height = FHeight;
  Data.Pitch = cairo_image_surface_get_stride(FSurface);
  Data.Data = cairo_image_surface_get_data(FSurface);
  Data.Access = Access;
  return true;
}

void TBitmap::Unmap(TBitmapData& Data) {
  // Only a mapping that got data and was not read-only marks the surface dirty and fires OnChange.
  // Data is reset either way, so a second Unmap does nothing.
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
  // Holds a non-memory stream's bytes; data may point into it, so it must live until decoding
  // ends.
  rtl::TBytes read;
  const TRasterBytes data = ReadRest(Stream, read);
  const std::optional<TRasterFormat> format = SniffRasterFormat(data);
  // Empty data and an unknown signature both land here, with different messages.
  if (!format)
    throw EBitmapLoadingFailed(data.empty() ? u"Bitmap: no image data to load"
                                            : u"Bitmap: the data is no image of a known format (unknown signature)");
  // Decode raises before ReplaceSurface, so a failed load leaves the old surface in place.
  TRasterImage image = Decode(data, *format);
  // The size is taken first because AdoptPixels consumes the image.
  const rtl::Integer width = image.Width, height = image.Height;
  ReplaceSurface(AdoptPixels(std::move(image)), width, height);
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
  // Rows go top to bottom, addressed by stride; of each row only the first FWidth words are read
  // and turned back into straight colours.
  for (rtl::Integer y = 0; y < FHeight; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(rows + std::size_t(y) * stride);
    for (rtl::Integer x = 0; x < FWidth; ++x) image.Pixels.push_back(UnpremultiplyPixel(row[x]));
  }
  // 0 becomes 1 and 150 becomes 100.
  const rtl::TBytes data = Encode(image, Format, std::clamp<rtl::Integer>(AQuality, 1, 100));
  Stream.WriteBuffer(data.data(), rtl::Int64(data.size()));
}

void TBitmap::SaveRasterToFile(const rtl::String& FileName, rtl::Integer AQuality) {
  const TRasterFormat format = FormatOfFileName(FileName);
  rtl::SaveFileAtomically(FileName, [&](rtl::TStream& file) { SaveRasterToStream(file, format, AQuality); });
}

}  // namespace fmx
