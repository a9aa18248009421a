#pragma once
// Internal to platform/ui: the raster codecs behind TBitmap. Images travel as straight
// (not premultiplied) $AARRGGBB pixels, row by row without padding.
#include <optional>
#include <span>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace fmx {

// Encoded bytes, read where they lie.
using TRasterBytes = std::span<const rtl::Byte>;

struct TRasterImage {
  rtl::Integer Width = 0;
  rtl::Integer Height = 0;
  std::vector<TAlphaColor> Pixels;
};

// The format whose signature starts Data; empty when none matches.
std::optional<TRasterFormat> SniffRasterFormat(TRasterBytes Data);

// Decoders raise EBitmapLoadingFailed naming the format and the problem, also for
// images above the size limits or TBitmap::MaxLoadPixels; encoders raise
// EBitmapSavingFailed.
TRasterImage DecodePng(TRasterBytes Data);
rtl::TBytes EncodePng(const TRasterImage& Image);
TRasterImage DecodeJpeg(TRasterBytes Data);
// Quality 1..100; alpha is dropped after composing over white.
rtl::TBytes EncodeJpeg(const TRasterImage& Image, rtl::Integer Quality);

TRasterImage DecodeBmp(TRasterBytes Data);
// 24-bit pixels for an opaque image, else 32-bit ones with an alpha mask.
rtl::TBytes EncodeBmp(const TRasterImage& Image);

// GIF, TIFF and ICO through gdk-pixbuf; GIF has no encoder.
TRasterImage DecodePixbuf(TRasterBytes Data, TRasterFormat Format);
rtl::TBytes EncodePixbuf(const TRasterImage& Image, TRasterFormat Format);

// Raises EBitmapLoadingFailed when a decoded size is not a valid bitmap size or has more
// pixels than TBitmap::MaxLoadPixels; decoders call it before allocating the pixels.
void CheckDecodedSize(const char16_t* Format, rtl::Int64 Width, rtl::Int64 Height);

}  // namespace fmx
