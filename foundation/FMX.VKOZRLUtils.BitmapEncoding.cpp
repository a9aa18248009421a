// Bitmaps as hexadecimal and Base64 text, JPEG conversion and the image kind of a bitmap.
#include <algorithm>
#include <string_view>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Canvas.h"
#include "rtl/Numbers.h"

namespace vkozrl {
namespace {

// The separator between a data URI's media-type header and its Base64 payload, as in
// "data:image/png;base64,".
constexpr std::u16string_view kDataUriMarker = u";base64,";

// The PNG of the pixels, from the stream's start.
void SavePixels(fmx::TBitmap& ABitmap, rtl::TMemoryStream& AStream) {
  ABitmap.SaveRasterToStream(AStream);
  AStream.SetPosition(0);
}

bool ContainsDataUriMarker(const rtl::TBytes& ABytes) {
  // Each byte is compared by value with a UTF-16 code unit of the marker, so the ASCII marker is
  // found inside raw decoded bytes. An empty byte array yields false.
  return std::search(ABytes.begin(), ABytes.end(), kDataUriMarker.begin(), kDataUriMarker.end(),
                     [](rtl::Byte b, char16_t c) { return b == c; }) != ABytes.end();
}

}  // namespace

// An empty bitmap gives an empty string rather than the encoding of an empty image. Otherwise each
// saved byte becomes two uppercase hex digits.
String TVKOZRLUtils::SaveBitmapToHexStr(fmx::TBitmap& ABitmap) {
  if (ABitmap.IsEmpty()) return String();
  rtl::TMemoryStream png;
  SavePixels(ABitmap, png);
  return SaveStreamToHexStr(png);
}

// Takes the same path as the hex form; AURL is handed unchanged to the Base64 encoder.
String TVKOZRLUtils::SaveBitmapToBase64(fmx::TBitmap& ABitmap, bool AURL) {
  if (ABitmap.IsEmpty()) return String();
  rtl::TMemoryStream png;
  SavePixels(ABitmap, png);
  return SaveStreamToBase64(png, AURL);
}

void TVKOZRLUtils::LoadBitmapFromHexStr(const String& AHexStr, fmx::TBitmap& ABitmap) {
  rtl::TBytesStream bytes;
  LoadStreamFromHexStr(AHexStr, bytes);
  // If the decoded bytes hold ";base64,", ABitmap is left unchanged, so a data-URI text given in
  // hex form is not read as a raster. An odd trailing hex digit has already been dropped, and a
  // bad pair has already raised before this point.
  if (ContainsDataUriMarker(bytes.Bytes())) return;
  // Rewinds over the bytes just written so the raster loader reads them from the start.
  bytes.SetPosition(0);
  LoadRasterIntoBitmap(ABitmap, bytes);
}

void TVKOZRLUtils::LoadBitmapFromBase64(const String& ABase64, fmx::TBitmap& ABitmap, bool AURL) {
  // A data-URI prefix is skipped and decoding starts right after the comma. Text without the
  // marker is decoded whole.
  const size_t marker = ABase64.find(kDataUriMarker);
  rtl::TMemoryStream bytes;
  LoadStreamFromBase64(marker == String::npos ? ABase64 : ABase64.substr(marker + kDataUriMarker.size()), bytes, AURL);
  bytes.SetPosition(0);
  LoadRasterIntoBitmap(ABitmap, bytes);
}

// Ownership passes to the caller. The bitmap is returned even when the hex text held the marker
// and nothing was loaded.
std::unique_ptr<TVKOZRLBitmap> TVKOZRLUtils::CreateBitmapFromHexStr(const String& AHexStr) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  LoadBitmapFromHexStr(AHexStr, *bitmap);
  return bitmap;
}

std::unique_ptr<TVKOZRLBitmap> TVKOZRLUtils::CreateBitmapFromBase64(const String& ABase64, bool AURL) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  LoadBitmapFromBase64(ABase64, *bitmap, AURL);
  return bitmap;
}

std::unique_ptr<rtl::TMemoryStream> TVKOZRLUtils::ConvertBitmapToJPEGStream(fmx::TBitmap& ABitmap, rtl::Single AQuality,
                                                                            fmx::TAlphaColor ABackgroundColor) {
  // A fresh bitmap of the source's size. A zero width or height leaves it empty, and the method
  // then returns null instead of a stream.
  fmx::TBitmap composed(ABitmap.Width(), ABitmap.Height());
  if (composed.IsEmpty()) return nullptr;
  // JPEG has no alpha channel, so the pixels are drawn over a solid fill. TAlphaColors::Null as
  // the background means white.
  composed.Clear(ABackgroundColor == fmx::TAlphaColors::Null ? fmx::TAlphaColors::White : ABackgroundColor);
  const rtl::TRectF bounds(0, 0, rtl::Single(ABitmap.Width()), rtl::Single(ABitmap.Height()));
  fmx::TCanvas& canvas = *composed.Canvas();
  // If the scene cannot begin, the JPEG holds only the background fill.
  if (canvas.BeginScene()) {
    canvas.DrawBitmap(ABitmap, bounds, bounds, 1.0f, false);
    canvas.EndScene();
  }
  auto jpeg = std::make_unique<rtl::TMemoryStream>();
  try {
    // AQuality is a fraction: 0.85 becomes Round(85.0) = 85 on the encoder's integer scale,
    // clamped to the Integer range.
    composed.SaveRasterToStream(*jpeg, fmx::TRasterFormat::Jpeg,
                                rtl::ClampToInteger(rtl::Round(double(AQuality) * 100)));
  } catch (const fmx::EBitmapSavingFailed&) {
    // A failed encode gives null rather than a partly written stream, so callers check the
    // pointer, as they do for an empty source.
    return nullptr;
  }
  return jpeg;
}

// For SVG bitmaps emptiness is not checked. The saved stream goes to the stream overload with its
// second argument true.
String TVKOZRLUtils::GetImageType(TVKOZRLBitmap& ABitmap, bool /*AResetPosition*/) {
  // An empty raster bitmap has nothing to save, hence no kind.
  if (!ABitmap.SVG() && ABitmap.IsEmpty()) return String();
  rtl::TMemoryStream saved;
  ABitmap.SaveToStream(saved);
  return GetImageType(saved, true);
}

}  // namespace vkozrl
