// Image loading from outside bytes: the platform bitmap's PNG, JPEG, GIF, BMP, TIFF and ICO
// loader, the library bitmap (raster, or SVG text, which without an importer raises its
// documented error), the content sniffing of TVKOZRLUtils and its Base64 bitmap loaders. Each
// raises only what it documents; a failed load leaves the bitmap as it was, a load stays
// within the limits, what it gives saves as BMP and reads back the same, and every loader
// agrees with the platform bitmap's. Sniffing never raises, keeps the stream's position and
// reads from where it is told.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

namespace {

using rtl::String;
using rtl::TBytes;
using U = vkozrl::TVKOZRLUtils;

constexpr fmx::TAlphaColor kMark = fmx::TAlphaColors::Red;

fmx::TAlphaColor CornerPixel(fmx::TBitmap& ABitmap) {
  fmx::TBitmapData data;
  if (!ABitmap.Map(fmx::TMapAccess::Read, data)) return 0;
  const fmx::TAlphaColor color = data.GetPixel(1, 1);
  ABitmap.Unmap(data);
  return color;
}

struct TSize {
  rtl::Integer Width = 0;
  rtl::Integer Height = 0;
  bool operator==(const TSize&) const = default;
};

// Runs ALoad on ABitmap, made red 2 x 2 first; it may raise only TDocumented. Returns the
// loaded size, or nothing after a failure, which must leave the bitmap as it was.
template <class... TDocumented, class F>
std::optional<TSize> LoadInto(fmx::TBitmap& ABitmap, F&& ALoad) {
  ABitmap.SetSize(2, 2);
  ABitmap.Clear(kMark);
  bool loaded = false;
  fuzzing::AllowOnly<TDocumented...>([&] {
    ALoad();
    loaded = true;
  });
  if (!loaded) {
    if (ABitmap.Width() != 2 || ABitmap.Height() != 2 || CornerPixel(ABitmap) != kMark) fuzzing::Finding();
    return std::nullopt;
  }
  const TSize size{ABitmap.Width(), ABitmap.Height()};
  if (ABitmap.IsEmpty() || size.Width > fmx::TBitmap::MaxBitmapSize || size.Height > fmx::TBitmap::MaxBitmapSize ||
      rtl::Int64(size.Width) * size.Height > fmx::TBitmap::MaxLoadPixels())
    fuzzing::Finding();
  return size;
}

// The stored (premultiplied) words of the bitmap, row by row.
std::vector<std::uint32_t> StoredWords(fmx::TBitmap& ABitmap) {
  std::vector<std::uint32_t> words;
  fmx::TBitmapData data;
  if (!ABitmap.Map(fmx::TMapAccess::Read, data)) return words;
  for (rtl::Integer y = 0; y < data.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data.GetScanline(y));
    words.insert(words.end(), row, row + data.Width);
  }
  ABitmap.Unmap(data);
  return words;
}

// What a load gave, written as BMP, reads back the same. Pictures of up to 65536 pixels take
// every path of the writer; larger ones only cost time.
void CheckBmpRoundTrip(fmx::TBitmap& ABitmap) {
  if (rtl::Int64(ABitmap.Width()) * ABitmap.Height() > 65536) return;
  rtl::TBytesStream saved;
  ABitmap.SaveRasterToStream(saved, fmx::TRasterFormat::Bmp);
  saved.SetPosition(0);
  fmx::TBitmap reread;
  reread.LoadFromStream(saved);
  if (StoredWords(reread) != StoredWords(ABitmap)) fuzzing::Finding();
}

struct TSniffed {
  String Image;
  String Mime;
  bool operator==(const TSniffed&) const = default;
};

TSniffed Sniff(rtl::TStream& AStream, bool AResetPosition) {
  const rtl::Int64 position = AStream.Position();
  const TSniffed sniffed{U::GetImageType(AStream, AResetPosition), U::GetMimeType(AStream, AResetPosition)};
  if (AStream.Position() != position) fuzzing::Finding();
  return sniffed;
}

// The kind of the data from its start; the same read from another position.
TSniffed CheckSniffing(const TBytes& AData) {
  rtl::TBytesStream stream(AData);
  const TSniffed atStart = Sniff(stream, false);
  if ((AData.size() < 4 && atStart != TSniffed()) ||
      (!atStart.Image.empty() && atStart.Mime != U::GetMimeType(atStart.Image)))
    fuzzing::Finding();
  // The first byte picks the position, up to a little past the end.
  const std::size_t start = AData.empty() ? 0 : AData[0] % (AData.size() + 4);
  stream.SetPosition(rtl::Int64(start));
  rtl::TBytesStream rest(TBytes(AData.begin() + std::min(start, AData.size()), AData.end()));
  if (Sniff(stream, true) != atStart || Sniff(stream, false) != Sniff(rest, false)) fuzzing::Finding();
  return atStart;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A megapixel reaches every path of the decoders; larger images only cost time and memory.
  fmx::TBitmap::SetMaxLoadPixels(rtl::Int64(1) << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const TBytes data(AData, AData + ASize);
  const TSniffed kind = CheckSniffing(data);

  fmx::TBitmap bitmap;
  const std::optional<TSize> raster = LoadInto<fmx::EBitmapLoadingFailed>(bitmap, [&] {
    rtl::TBytesStream stream(data);
    bitmap.LoadFromStream(stream);
  });
  if (raster) CheckBmpRoundTrip(bitmap);
  // ICO sniffs as ".unknown".
  if (raster && kind.Image != u".png" && kind.Image != u".jpg" && kind.Image != u".gif" && kind.Image != u".bmp" &&
      kind.Image != u".tiff" && kind.Image != u".unknown")
    fuzzing::Finding();

  // Without an SVG importer, markup raises rtl::EInvalidOperation; raster bytes load as above.
  // No bytes at all empty the bitmap instead (a unit test checks that).
  vkozrl::TVKOZRLBitmap library;
  if (!data.empty()) {
    const std::optional<TSize> loaded = LoadInto<fmx::EBitmapLoadingFailed, rtl::EInvalidOperation>(library, [&] {
      rtl::TBytesStream stream(data);
      library.LoadFromStream(stream);
    });
    if (loaded != raster) fuzzing::Finding();
  }

  // Base64 of the bytes loads as the bytes do, in either alphabet.
  const bool url = ASize > 0 && AData[ASize - 1] % 2 != 0;
  const std::optional<TSize> decoded = LoadInto<fmx::EBitmapLoadingFailed>(
      bitmap, [&] { U::LoadBitmapFromBase64(U::Encode64(data, url), bitmap, url); });
  if (decoded != raster) fuzzing::Finding();

  // The bytes as Base64 text themselves, perhaps a data URI.
  LoadInto<rtl::EConvertError, fmx::EBitmapLoadingFailed>(
      library, [&] { library.LoadFromBase64(fuzzing::Utf8Text(AData, ASize)); });
  return 0;
}
