#pragma once
// Rendering one SVG file into a PNG: the example program's svg mode and the converter
// (svg2png.cpp), which links only the drawing layers and so starts as fast as a converter can.
#include <filesystem>

#include "platform/ui/Bitmap.h"

namespace vkozrl::svgconvert {

// Writes APicture as APath, creating its folder; reports in one line starting with AProgram
// why it could not.
bool SavePicture(fmx::TBitmap& APicture, const std::filesystem::path& APath, const char* AProgram);

// Renders AArgs[0] (an SVG file) into AArgs[1] (a PNG file) at AArgs[2] x AArgs[3] pixels,
// fitted with its aspect kept and centred on a transparent background. AUsage is printed
// when the arguments are not four or a size is no whole number from 1 to the bitmap's
// limit (exit code 2); a file that cannot be read or written is reported in one line
// starting with AProgram (exit code 1).
int Convert(const char* AProgram, const char* AUsage, int ACount, char** AArgs);

}  // namespace vkozrl::svgconvert
