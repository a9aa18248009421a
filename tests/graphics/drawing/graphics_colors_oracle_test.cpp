// The web colour conversions judged by python3's own hexadecimal formatting and parsing on
// random colours, in the six-digit and the three-digit form.
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

// Each line: a colour, our "#RRGGBB" for it, our colour read back from that text, a
// three-digit text and our colour read from it. Prints the lines python disagrees with.
constexpr const char* kColorsJudge = R"(
import sys
for line in sys.stdin:
    color, html, back, short, short_back = line.split()
    value = int(color, 16)
    channels = ((value >> 16) & 255, (value >> 8) & 255, value & 255)
    expected_html = '#%02X%02X%02X' % channels
    expected_back = 0xFF000000 | (value & 0xFFFFFF)
    expected_short = 0xFF000000 | int(''.join(c * 2 for c in short[1:]), 16)
    if html != expected_html or int(back, 16) != expected_back or int(short_back, 16) != expected_short:
        print(line.strip())
)";

std::string Hex8(TAlphaColor AColor) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", unsigned(AColor));
  return text;
}

TEST(ColorConversionOracle, AgreesWithPythonOnRandomColours) {
  const TVKOZRLGraphics& operations = TVKOZRLGraphics::Of(TVKOZRLGraphics::Class());
  std::mt19937 random(13);
  constexpr char kDigits[] = "0123456789abcdefABCDEF";
  std::string input;
  for (int i = 0; i < 2000; ++i) {
    const TAlphaColor color = TAlphaColor(random());
    const rtl::String html = operations.ColorToHTML(color);
    std::string shortText = "#";
    for (int d = 0; d < 3; ++d) shortText += kDigits[random() % 22];
    input += Hex8(color) + ' ' + rtl::StringToUtf8(html) + ' ' + Hex8(operations.HTMLToColor(html)) + ' ' + shortText +
             ' ' + Hex8(operations.HTMLToColor(rtl::Utf8ToString(shortText))) + '\n';
  }
  EXPECT_EQ(testsupport::RunPython(kColorsJudge, input), "");
}

}  // namespace
}  // namespace vkozrl
