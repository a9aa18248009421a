// hsl() and hsla() colours judged by python3's colorsys on a grid of hues, saturations and
// lightnesses, with the alpha of hsla() as a fraction.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

class THSLProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(THSLProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::ParseHSL;
};

// Each line: hue in degrees, saturation and lightness in percent, alpha, and our $AARRGGBB.
// Prints the lines whose channels differ by more than rounding (one step).
constexpr const char* kJudge = R"(
import colorsys, sys
for line in sys.stdin:
    h, s, l, a, ours = line.split()
    r, g, b = colorsys.hls_to_rgb((float(h) % 360) / 360, float(l) / 100, float(s) / 100)
    expected = (round(float(a) * 255), round(r * 255), round(g * 255), round(b * 255))
    value = int(ours, 16)
    got = (value >> 24, (value >> 16) & 255, (value >> 8) & 255, value & 255)
    if any(abs(x - y) > 1 for x, y in zip(expected, got)):
        print(line.strip(), expected)
)";

TEST(SvgHslOracle, AgreesWithColorsys) {
  std::string input;
  char line[96];
  for (int h = -30; h <= 390; h += 15)
    for (int s = 0; s <= 100; s += 20)
      for (int l = 0; l <= 100; l += 10) {
        const double a = ((h + s + l) % 5) / 4.0;
        std::snprintf(line, sizeof line, "hsla(%d,%d%%,%d%%,%g)", h, s, l, a);
        rtl::Integer alpha = 0;
        const TAlphaColor color = THSLProbe::ParseHSL(rtl::Utf8ToString(line), alpha);
        std::snprintf(line, sizeof line, "%d %d %d %g %08X\n", h, s, l, a, unsigned(color));
        input += line;
      }
  EXPECT_EQ(testsupport::RunPython(kJudge, input), "");
}

}  // namespace
}  // namespace vkozrl
