#pragma once
// The colours ImageMagick reads from a picture file, for the oracle tests of the bitmap's codecs.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "support/ExternalTool.h"

namespace fmx::uitest {

// The colours ImageMagick reads from APath, 8 bits a channel, row by row; none when it refuses
// the file.
inline std::vector<TAlphaColor> ImageMagickColours(const std::string& APath) {
  const testsupport::TToolResult read = testsupport::RunTool("convert " + testsupport::Quoted(APath) +
                                                             " -colorspace sRGB -type TrueColorAlpha -depth 8 txt:-");
  std::vector<TAlphaColor> colours;
  std::istringstream lines(read.Output);
  for (std::string line; std::getline(lines, line);) {
    int x, y;
    unsigned r, g, b, a;
    if (std::sscanf(line.c_str(), "%d,%d: (%u,%u,%u,%u)", &x, &y, &r, &g, &b, &a) == 6)
      colours.push_back(MakeColor(rtl::Byte(r), rtl::Byte(g), rtl::Byte(b), rtl::Byte(a)));
  }
  return colours;
}

}  // namespace fmx::uitest
