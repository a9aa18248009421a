#pragma once
// TBitmap: pixels on a 32-bit ARGB image surface (premultiplied, native byte order),
// with raster load and save through real PNG and JPEG codecs, a BMP codec of its own, and GIF,
// TIFF and ICO through gdk-pixbuf (GIF is read, not written).
//
// Width and Height count pixels; BitmapScale says how many pixels make one logical
// unit when the bitmap's canvas draws on it. A bitmap of width or height 0 has no
// surface and is empty.
#include <memory>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Pixels.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/ServiceSlot.h"
#include "rtl/Streams.h"

typedef struct _cairo_surface cairo_surface_t;

namespace fmx {

// Raised when bytes cannot be decoded as a raster image or a bitmap cannot be encoded;
// the message names the format and the problem.
class EBitmapLoadingFailed : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};
class EBitmapSavingFailed : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};
// Raised for a negative size, one above MaxBitmapSize pixels per side or above
// MaxBitmapPixels pixels in all.
class EBitmapSizeTooBig : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

enum class TRasterFormat { Png, Jpeg, Gif, Bmp, Tiff, Ico };

class TBitmap : public rtl::TPersistent {
  RTL_CLASS(TBitmap, TPersistent)

 public:
  static constexpr rtl::Integer MaxBitmapSize = 16384;
  static constexpr rtl::Int64 MaxBitmapPixels = rtl::Int64(1) << 26;
  static constexpr rtl::Integer DefaultJpegQuality = 90;

  // The most pixels a raster load may allocate, for the whole process: an image that
  // announces more is refused with EBitmapLoadingFailed before its pixels are allocated.
  // It starts at MaxBitmapPixels and can only be lowered: larger values count as
  // MaxBitmapPixels, values below 1 raise rtl::EArgumentOutOfRangeException. The setter
  // returns the value it replaced; any thread may call both.
  static rtl::Int64 MaxLoadPixels();
  static rtl::Int64 SetMaxLoadPixels(rtl::Int64 Value);

  TBitmap();
  TBitmap(rtl::Integer AWidth, rtl::Integer AHeight);
  ~TBitmap() override;

  rtl::Integer Width() const { return FWidth; }
  rtl::Integer Height() const { return FHeight; }
  void SetWidth(rtl::Integer Value) { SetSize(Value, FHeight); }
  void SetHeight(rtl::Integer Value) { SetSize(FWidth, Value); }
  // A new size clears the pixels to transparent; the same size keeps them.
  void SetSize(rtl::Integer AWidth, rtl::Integer AHeight);
  rtl::Single BitmapScale() const { return FBitmapScale; }
  // Values of 0 or below are ignored.
  void SetBitmapScale(rtl::Single Value);
  bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }

  // Every pixel becomes AColor.
  void Clear(TAlphaColor AColor);
  // Copies size, scale and pixels of a TBitmap; nil makes this bitmap empty. Other
  // sources raise the run-time library's assign error.
  void Assign(rtl::TPersistent* Source) override;

  // Gives direct access to the pixels; false for an empty bitmap. Unmap ends the
  // access; after a write access the bitmap reports a change.
  bool Map(TMapAccess Access, TBitmapData& Data);
  void Unmap(TBitmapData& Data);

  // The canvas that draws on this bitmap, created on first use and owned by it.
  TCanvas* Canvas();

  // Fired after the pixels or the size changed (Clear, SetSize, Assign, loads,
  // Unmap after writing, EndScene of the canvas).
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

  // Public load and save; descendants may replace them (for example to read other
  // content) and reach the raster codecs through the *Raster* functions below.
  virtual void LoadFromStream(rtl::TStream& Stream);
  virtual void SaveToStream(rtl::TStream& Stream);
  virtual void LoadFromFile(const rtl::String& FileName);
  virtual void SaveToFile(const rtl::String& FileName);

  // Decodes PNG, JPEG, GIF (its first frame), BMP, TIFF (its first page) or ICO (its
  // largest image) from the stream's position, recognised by the first bytes.
  // Raises EBitmapLoadingFailed for unknown or damaged data and for an image above the
  // size limits or MaxLoadPixels (the bitmap is then unchanged), and the stream's own
  // errors.
  void LoadRasterFromStream(rtl::TStream& Stream);
  void LoadRasterFromFile(const rtl::String& FileName);
  // Writes the pixels at the stream's position. JPEG has no alpha: pixels are
  // composed over white; AQuality (1..100, clamped) applies to JPEG only. Raises
  // EBitmapSavingFailed for an empty bitmap, for GIF (no encoder), for an icon above 256
  // pixels a side or a failing encoder.
  void SaveRasterToStream(rtl::TStream& Stream, TRasterFormat Format = TRasterFormat::Png,
                          rtl::Integer AQuality = DefaultJpegQuality);
  // The format follows the extension (".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff",
  // ".ico", any letter case); ".gif" and other extensions raise EBitmapSavingFailed before the file is created. The
  // file is saved through rtl::SaveFileAtomically: when the save fails, the file is unchanged.
  void SaveRasterToFile(const rtl::String& FileName, rtl::Integer AQuality = DefaultJpegQuality);

  // The surface under the bitmap (nil when empty), for the graphics seam only.
  cairo_surface_t* Surface() const { return FSurface; }
  // Tells the bitmap that its surface was drawn on: fires OnChange.
  void SurfaceChanged();

 protected:
  // Calls OnChange with this bitmap as Sender when it is assigned.
  virtual void DoChange();

 private:
  void ReplaceSurface(cairo_surface_t* ASurface, rtl::Integer AWidth, rtl::Integer AHeight);

  cairo_surface_t* FSurface = nullptr;
  rtl::Integer FWidth = 0;
  rtl::Integer FHeight = 0;
  rtl::Single FBitmapScale = 1;
  std::unique_ptr<TCanvas> FCanvas;
  rtl::TNotifyEvent FOnChange;
};

// Lowers TBitmap::MaxLoadPixels for the lifetime of the scope.
using TMaxLoadPixelsScope = rtl::TInstallScope<rtl::Int64, TBitmap::SetMaxLoadPixels>;

}  // namespace fmx
