// TIFF files around gdk-pixbuf: the first directory's samples as its reader takes them, and the
// bytes its saver leaves unwritten.
#include "platform/ui/TiffFile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "rtl/ByteOrder.h"

namespace fmx {

namespace {

// The ACount-byte number at AAt, in the byte order the file's first byte names; nothing where
// the data ends first.
std::optional<std::uint64_t> TiffNumber(TRasterBytes AData, std::uint64_t AAt, int ACount) {
  if (AAt > AData.size() || AData.size() - AAt < std::uint64_t(ACount)) return std::nullopt;
  return AData[0] == 'M' ? rtl::ReadBigEndian(&AData[AAt], ACount) : rtl::ReadLittleEndian(&AData[AAt], ACount);
}

// An entry of a directory: tag, type and count, then the values, or where they are when they
// take more than 4 bytes.
struct TTiffEntry {
  std::uint64_t At = 0;
  std::uint64_t Tag = 0, Type = 0, Count = 0;
};

// Calls AVisit with each entry of the directory at ADirectory, as far as the data holds them;
// returns where the offset of the next directory lies, nothing where the data ends first.
template <class TVisit>
std::optional<std::uint64_t> ForEachTiffEntry(TRasterBytes AData, std::uint64_t ADirectory, TVisit&& AVisit) {
  const std::optional<std::uint64_t> entries = TiffNumber(AData, ADirectory, 2);
  if (!entries) return std::nullopt;
  for (std::uint64_t i = 0; i < *entries; ++i) {
    const std::uint64_t at = ADirectory + 2 + 12 * i;
    const std::optional<std::uint64_t> tag = TiffNumber(AData, at, 2), type = TiffNumber(AData, at + 2, 2),
                                       count = TiffNumber(AData, at + 4, 4);
    if (!tag || !type || !count) return std::nullopt;
    AVisit(TTiffEntry{at, *tag, *type, *count});
  }
  return ADirectory + 2 + 12 * *entries;
}

// TIFF tags and values that say how the samples hold colour and alpha.
constexpr std::uint64_t kPhotometricTag = 262, kSamplesPerPixelTag = 277, kExtraSamplesTag = 338;
constexpr std::uint64_t kMinIsBlack = 1, kUnassociatedAlpha = 2;

// What a TIFF's first directory says of its samples, as far as the data holds it.
struct TTiffSamples {
  std::optional<std::uint64_t> Photometric;
  std::uint64_t PerPixel = 1;
  std::uint64_t Extra = 0;  // how many of them are extra samples
  std::uint64_t FirstExtra = 0;
};

TTiffSamples ReadTiffSamples(TRasterBytes AData) {
  TTiffSamples samples;
  const std::optional<std::uint64_t> directory = TiffNumber(AData, 4, 4);
  if (!directory) return samples;
  ForEachTiffEntry(AData, *directory, [&](const TTiffEntry& AEntry) {
    const int size = AEntry.Type == 4 ? 4 : 2;  // LONG or SHORT
    const std::optional<std::uint64_t> at =
        AEntry.Count * size <= 4 ? AEntry.At + 8 : TiffNumber(AData, AEntry.At + 8, 4);
    const std::optional<std::uint64_t> first = AEntry.Count > 0 && at ? TiffNumber(AData, *at, size) : std::nullopt;
    if (!first) return;
    if (AEntry.Tag == kPhotometricTag) samples.Photometric = first;
    if (AEntry.Tag == kSamplesPerPixelTag) samples.PerPixel = *first;
    if (AEntry.Tag == kExtraSamplesTag) {
      samples.Extra = AEntry.Count;
      samples.FirstExtra = *first;
    }
  });
  return samples;
}

// The bytes a value of a TIFF type takes: SHORT and SSHORT 2; LONG, SLONG, FLOAT and IFD 4;
// RATIONAL, SRATIONAL and DOUBLE 8; BYTE, ASCII, SBYTE and UNDEFINED 1.
std::uint64_t TiffTypeSize(std::uint64_t AType) {
  switch (AType) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11:
    case 13: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 1;
  }
}

// The tags that say where the pixels' strips or tiles are, and how many bytes each takes.
constexpr std::pair<std::uint64_t, std::uint64_t> kStrips{273, 279}, kTiles{324, 325};

}  // namespace

// gdk-pixbuf reads TIFF through libtiff's RGBA interface, which premultiplies colours with
// unassociated alpha, except grey ones, and hands associated alpha over as stored (it also
// takes an unnamed extra sample for associated alpha). Where it gives no alpha, its pixels are
// opaque and premultiplied alike.
bool TiffPixelsArePremultiplied(TRasterBytes AData) {
  const TTiffSamples samples = ReadTiffSamples(AData);
  const bool grey = samples.Photometric ? *samples.Photometric <= kMinIsBlack     // or MinIsWhite, 0
                                        : samples.PerPixel - samples.Extra == 1;  // libtiff's guess
  return !(grey && samples.FirstExtra == kUnassociatedAlpha);
}

// libtiff starts each directory and each run of values kept apart on an even offset, skipping a
// byte after an odd length.
void ClearTiffGaps(rtl::TBytes& ATiff) {
  std::vector<bool> taken(ATiff.size());
  const auto take = [&](std::uint64_t AAt, std::uint64_t ASize) {
    const std::uint64_t end = std::min<std::uint64_t>(AAt + ASize, taken.size());
    for (std::uint64_t i = AAt; i < end; ++i) taken[i] = true;
  };
  take(0, 8);                                                  // the byte order, 42 and the first directory's offset
  std::map<std::uint64_t, std::vector<std::uint64_t>> chunks;  // the values of the strip and tile tags
  std::set<std::uint64_t> directories;
  for (std::optional<std::uint64_t> directory = TiffNumber(ATiff, 4, 4);
       directory && *directory != 0 && directories.insert(*directory).second;) {
    const std::optional<std::uint64_t> next = ForEachTiffEntry(ATiff, *directory, [&](const TTiffEntry& AEntry) {
      const std::uint64_t size = TiffTypeSize(AEntry.Type);
      const std::optional<std::uint64_t> at =
          AEntry.Count * size <= 4 ? AEntry.At + 8 : TiffNumber(ATiff, AEntry.At + 8, 4);
      if (!at) return;
      take(*at, AEntry.Count * size);
      const bool chunkTag = AEntry.Tag == kStrips.first || AEntry.Tag == kStrips.second || AEntry.Tag == kTiles.first ||
                            AEntry.Tag == kTiles.second;
      for (std::uint64_t i = 0; chunkTag && (size == 2 || size == 4) && i < AEntry.Count; ++i) {
        const std::optional<std::uint64_t> value = TiffNumber(ATiff, *at + i * size, int(size));
        if (!value) break;
        chunks[AEntry.Tag].push_back(*value);
      }
    });
    if (!next) break;
    take(*directory, *next + 4 - *directory);
    directory = TiffNumber(ATiff, *next, 4);
  }
  for (const auto& [offsets, sizes] : {kStrips, kTiles})
    for (std::size_t i = 0; i < std::min(chunks[offsets].size(), chunks[sizes].size()); ++i)
      take(chunks[offsets][i], chunks[sizes][i]);
  for (std::size_t i = 0; i < ATiff.size(); ++i)
    if (!taken[i]) ATiff[i] = 0;
}

}  // namespace fmx
