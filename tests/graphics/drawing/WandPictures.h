#pragma once
// Small pictures for the magic-wand tests, drawn as text: one character per pixel, each
// character a colour of AColours.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"

namespace vkozrl::wandpictures {

using TPicture = std::vector<std::string>;
using TPalette = std::map<char, TAlphaColor>;

inline std::unique_ptr<TVKOZRLBitmap> BitmapOf(const TPicture& ARows, const TPalette& AColours) {
  const int width = ARows.empty() ? 0 : int(ARows.front().size());
  auto bitmap = std::make_unique<TVKOZRLBitmap>(width, int(ARows.size()));
  fmx::TBitmapData data;
  if (bitmap->Map(fmx::TMapAccess::Write, data)) {
    for (int y = 0; y < data.Height; ++y)
      for (int x = 0; x < data.Width; ++x) data.SetPixel(x, y, AColours.at(ARows[y][x]));
    bitmap->Unmap(data);
  }
  return bitmap;
}

}  // namespace vkozrl::wandpictures
