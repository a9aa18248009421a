#pragma once
// Running the independent tools of the oracle tests (rsvg-convert, ImageMagick, ...).
// Commands are built only from paths the tests made themselves.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace testsupport {

struct TToolResult {
  int ExitCode = -1;
  std::string Output;  // stdout and stderr
};

inline TToolResult RunTool(const std::string& Command) {
  TToolResult result;
  FILE* pipe = popen((Command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) result.Output += buffer.data();
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string Quoted(const std::string& Path) { return "'" + Path + "'"; }

// The number of pixels of the PNG file APng that differ by more than 10% from ASvg as
// rendered by rsvg-convert at AWidth x AHeight (ImageMagick compare -metric AE). A tool
// that fails fails the test and gives -1.
inline double PixelsDifferingFromSvg(const TempDir& ADir, const std::string& APng, const std::string& ASvg, int AWidth,
                                     int AHeight) {
  const std::string svgPath = ADir.File("reference.svg"), refPath = ADir.File("reference.png");
  std::ofstream(svgPath) << ASvg;
  const TToolResult render = RunTool("rsvg-convert -w " + std::to_string(AWidth) + " -h " + std::to_string(AHeight) +
                                     " -o " + Quoted(refPath) + " " + Quoted(svgPath));
  if (render.ExitCode != 0) {
    ADD_FAILURE() << "rsvg-convert: " << render.Output;
    return -1;
  }
  const TToolResult compare =
      RunTool("compare -metric AE -fuzz 10% " + Quoted(APng) + " " + Quoted(refPath) + " null:");
  if (compare.ExitCode > 1) {  // 2 means compare itself failed
    ADD_FAILURE() << "compare: " << compare.Output;
    return -1;
  }
  return std::stod(compare.Output);
}

// How many pixels PixelsDifferingFromSvg may find for a picture of ours: a few edge pixels of
// slack for other anti-aliasing; a missing or shifted shape costs dozens.
inline constexpr double kSvgEdgeSlack = 12;

}  // namespace testsupport
