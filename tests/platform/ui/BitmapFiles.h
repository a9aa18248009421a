#pragma once
// BMP and ICO files built from their fields, for the tests of what the loaders draw from them.
// Colour i of a table is Ink(i); pictures are given top row first.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace fmx::uitest {

inline void AppendLittleEndian(rtl::TBytes& ABytes, std::uint64_t AValue, int ACount) {
  for (int i = 0; i < ACount; ++i) ABytes.push_back(rtl::Byte(AValue >> (8 * i)));
}

// A colour for every index, none alike, none black or white.
inline TAlphaColor Ink(int AIndex) {
  return MakeColor(rtl::Byte(0x20 + 0x35 * AIndex), rtl::Byte(0xE0 - 0x0B * AIndex), rtl::Byte(0x40 + 0x17 * AIndex));
}

using TIndexRows = std::vector<std::vector<int>>;

constexpr std::uint32_t kBitFields = 3;
using TMasks = std::array<std::uint32_t, 4>;  // red, green, blue, alpha
using TWordRows = std::vector<std::vector<std::uint32_t>>;

// A bitmap header: the core one (Size 12, no count), the info one (Size 40) or a later one
// (52, 56, 64, 108, 124), whose fields past the info header's are the masks (three from 52 on,
// the alpha mask from 56 on) and zeros. With bit fields, the info header's three masks follow
// it.
struct TDibHeader {
  std::uint32_t Size = 40;
  std::int32_t Width = 2, Height = 2;
  int Depth = 8;
  std::uint32_t Compression = 0;
  std::uint32_t Count = 0;
  TMasks Masks{};
};

// The header, then the table's first AEntries colours: blue, green, red and a zero byte each,
// without the zero after the core header.
inline rtl::TBytes DibWithTable(const TDibHeader& AHeader, int AEntries) {
  const bool core = AHeader.Size == 12;
  rtl::TBytes dib;
  AppendLittleEndian(dib, AHeader.Size, 4);
  AppendLittleEndian(dib, std::uint32_t(AHeader.Width), core ? 2 : 4);
  AppendLittleEndian(dib, std::uint32_t(AHeader.Height), core ? 2 : 4);
  AppendLittleEndian(dib, 1, 2);  // planes
  AppendLittleEndian(dib, AHeader.Depth, 2);
  if (!core) {
    AppendLittleEndian(dib, AHeader.Compression, 4);
    dib.insert(dib.end(), 12, 0);  // pixel bytes, resolution
    AppendLittleEndian(dib, AHeader.Count, 4);
    AppendLittleEndian(dib, 0, 4);  // important colours
    const bool masksFollow = AHeader.Size == 40 && AHeader.Compression == kBitFields;
    for (std::size_t i = 0; i < 4 && (masksFollow ? i < 3 : dib.size() < AHeader.Size); ++i)
      AppendLittleEndian(dib, AHeader.Masks[i], 4);
    if (dib.size() < AHeader.Size) dib.resize(AHeader.Size, 0);
  }
  for (int i = 0; i < AEntries; ++i) {
    const TAlphaColor ink = Ink(i);
    for (const int shift : {0, 8, 16}) dib.push_back(rtl::Byte(ink >> shift));
    if (!core) dib.push_back(0);
  }
  return dib;
}

// The picture's indices as an uncompressed bitmap stores them: bottom row first, each padded to
// four bytes, ADepth bits a pixel: below 8 from a byte's most significant bit, from 8 on as
// little-endian numbers.
inline rtl::TBytes PaletteRows(const TIndexRows& ARows, int ADepth) {
  rtl::TBytes rows;
  for (auto row = ARows.rbegin(); row != ARows.rend(); ++row) {
    rtl::TBytes bytes((row->size() * ADepth + 31) / 32 * 4, 0);
    for (std::size_t x = 0; x < row->size(); ++x) {
      const std::size_t bit = x * ADepth;
      if (ADepth < 8)
        bytes[bit / 8] |= rtl::Byte((*row)[x] << (8 - ADepth - bit % 8));
      else
        for (int i = 0; i < ADepth / 8; ++i) bytes[bit / 8 + i] = rtl::Byte((*row)[x] >> (8 * i));
    }
    rows.insert(rows.end(), bytes.begin(), bytes.end());
  }
  return rows;
}

// 16-, 24- or 32-bit pixels (ADepth) as the words given, least significant byte first: bottom row
// first, each padded to four bytes.
inline rtl::TBytes WordRows(const TWordRows& ARows, int ADepth) {
  rtl::TBytes rows;
  for (auto row = ARows.rbegin(); row != ARows.rend(); ++row) {
    rtl::TBytes bytes;
    for (const std::uint32_t word : *row) AppendLittleEndian(bytes, word, ADepth / 8);
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    rows.insert(rows.end(), bytes.begin(), bytes.end());
  }
  return rows;
}

// A BMP: the file header, ADib, AGap bytes of 0xEE and the pixel bytes, which the file header
// says start after the gap.
inline rtl::TBytes BmpFile(const rtl::TBytes& ADib, std::size_t AGap, const rtl::TBytes& APixels) {
  rtl::TBytes file;
  AppendLittleEndian(file, 'B' | 'M' << 8, 2);
  AppendLittleEndian(file, 14 + ADib.size() + AGap + APixels.size(), 4);
  AppendLittleEndian(file, 0, 4);
  AppendLittleEndian(file, 14 + ADib.size() + AGap, 4);
  file.insert(file.end(), ADib.begin(), ADib.end());
  file.insert(file.end(), AGap, 0xEE);
  file.insert(file.end(), APixels.begin(), APixels.end());
  return file;
}

// The picture's indices run-length encoded (ADepth 8 or 4): a run of one for each pixel, bottom
// row first, each row ended, the last one by the end of the bitmap.
inline rtl::TBytes RunLengthRows(const TIndexRows& ARows, int ADepth) {
  rtl::TBytes rows;
  for (auto row = ARows.rbegin(); row != ARows.rend(); ++row) {
    for (const int index : *row) {
      rows.push_back(1);
      rows.push_back(rtl::Byte(ADepth == 4 ? index << 4 : index));
    }
    rows.push_back(0);
    rows.push_back(row + 1 == ARows.rend() ? 1 : 0);
  }
  return rows;
}

// The picture's inks as 24-bit pixels.
inline rtl::TBytes TrueColourRows(const TIndexRows& ARows) {
  TWordRows inks;
  for (const std::vector<int>& row : ARows) {
    inks.emplace_back();
    for (const int index : row) inks.back().push_back(Ink(index));
  }
  return WordRows(inks, 24);
}

// A picture of AWidth x AHeight (negative: stored top row first) run-length encoded by ACodes,
// 8 or 4 bits an index (ADepth), with 16 colours.
inline rtl::TBytes RunLengthBmp(int ADepth, std::int32_t AWidth, std::int32_t AHeight, const rtl::TBytes& ACodes) {
  return BmpFile(DibWithTable({40, AWidth, AHeight, ADepth, ADepth == 8 ? 1u : 2u, 16}, 16), 0, ACodes);
}

// 16-, 24- or 32-bit pixels (ADepth) after a header of AHeaderSize bytes.
inline rtl::TBytes WordBmp(std::uint32_t AHeaderSize, int ADepth, std::uint32_t ACompression, const TMasks& AMasks,
                           const TWordRows& AWords) {
  const TDibHeader header{
      AHeaderSize, std::int32_t(AWords.front().size()), std::int32_t(AWords.size()), ADepth, ACompression, 0, AMasks};
  return BmpFile(DibWithTable(header, 0), 0, WordRows(AWords, ADepth));
}

// BMPs whose pixels start past the end of their colour table, as a file header may say, each
// drawing Picture in its inks.
struct TGapBmpCase {
  const char* Why;
  rtl::TBytes Bmp;
  TIndexRows Picture;
};

inline std::vector<TGapBmpCase> BmpsWithAGap() {
  const TIndexRows four{{0, 1, 2, 3}, {3, 2, 1, 0}}, two{{0, 1, 1, 0}, {1, 0, 0, 1}};
  return {
      {"8 bits, a gap of 4", BmpFile(DibWithTable({40, 4, 2, 8, 0, 4}, 4), 4, PaletteRows(four, 8)), four},
      {"8 bits, a gap of 1", BmpFile(DibWithTable({40, 4, 2, 8, 0, 4}, 4), 1, PaletteRows(four, 8)), four},
      {"8 bits, the core header", BmpFile(DibWithTable({12, 4, 2, 8}, 256), 4, PaletteRows(four, 8)), four},
      {"4 bits", BmpFile(DibWithTable({40, 4, 2, 4, 0, 4}, 4), 4, PaletteRows(four, 4)), four},
      {"1 bit", BmpFile(DibWithTable({40, 4, 2, 1, 0, 2}, 2), 4, PaletteRows(two, 1)), two},
      {"8 bits run-length encoded", BmpFile(DibWithTable({40, 4, 2, 8, 1, 4}, 4), 4, RunLengthRows(four, 8)), four},
      {"4 bits run-length encoded", BmpFile(DibWithTable({40, 4, 2, 4, 2, 4}, 4), 4, RunLengthRows(four, 4)), four},
      {"24 bits", BmpFile(DibWithTable({40, 4, 2, 24}, 0), 4, TrueColourRows(four)), four},
  };
}

// An uncompressed icon image of ADepth bits drawing APicture, whose header says ACount colours
// and whose table holds AEntries; its mask lets every pixel show.
inline rtl::TBytes IconImage(int ADepth, std::uint32_t ACount, int AEntries, const TIndexRows& APicture) {
  const std::int32_t width = std::int32_t(APicture.front().size()), height = std::int32_t(APicture.size());
  // An icon's height counts its mask too.
  rtl::TBytes image = DibWithTable({40, width, 2 * height, ADepth, 0, ACount}, AEntries);
  const rtl::TBytes rows = PaletteRows(APicture, ADepth);
  image.insert(image.end(), rows.begin(), rows.end());
  image.insert(image.end(), std::size_t(height) * ((width + 31) / 32 * 4), 0);
  return image;
}

// An entry of an icon's directory and the image it points at. The colour count is what the
// icon loader ranks the images by, with their sides.
struct TIconEntry {
  rtl::TBytes Image;
  rtl::Byte Width = 2, Height = 2, Colours = 0;
};

// An icon: the directory, then each image in turn, then ATail.
inline rtl::TBytes IconFile(const std::vector<TIconEntry>& AEntries, const rtl::TBytes& ATail = {}) {
  rtl::TBytes file;
  AppendLittleEndian(file, 0x00010000, 4);  // reserved, then type 1 (icon)
  AppendLittleEndian(file, AEntries.size(), 2);
  std::size_t at = 6 + 16 * AEntries.size();
  for (const TIconEntry& entry : AEntries) {
    for (const rtl::Byte b : {entry.Width, entry.Height, entry.Colours, rtl::Byte(0)}) file.push_back(b);
    AppendLittleEndian(file, 1, 2);                                              // planes
    AppendLittleEndian(file, entry.Image.size() > 15 ? entry.Image[14] : 0, 2);  // depth
    AppendLittleEndian(file, entry.Image.size(), 4);
    AppendLittleEndian(file, at, 4);
    at += entry.Image.size();
  }
  for (const TIconEntry& entry : AEntries) file.insert(file.end(), entry.Image.begin(), entry.Image.end());
  file.insert(file.end(), ATail.begin(), ATail.end());
  return file;
}

}  // namespace fmx::uitest
