// The painted chart written as PNG and read back by python3's zlib: the file's size, the
// series' markers where their values put them, and the legend swatches.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "controls/ChartTesting.h"
#include "rtl/Utf8.h"
#include "support/Python.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// Reads a PNG of 8-bit RGB or RGBA from the path on the first input line and prints its
// size, then the pixel (as RRGGBB) at each "x y" of the following lines.
constexpr char kPngPixels[] =
    "import struct, sys, zlib\n"
    "lines = sys.stdin.read().split('\\n')\n"
    "data = open(lines[0], 'rb').read()\n"
    "assert data[:8] == b'\\x89PNG\\r\\n\\x1a\\n'\n"
    "pos, idat = 8, b''\n"
    "while pos < len(data):\n"
    "    n, kind = struct.unpack('>I4s', data[pos:pos + 8])\n"
    "    body = data[pos + 8:pos + 8 + n]\n"
    "    assert zlib.crc32(kind + body) == struct.unpack('>I', data[pos + 8 + n:pos + 12 + n])[0]\n"
    "    if kind == b'IHDR': w, h, depth, ctype = struct.unpack('>IIBB', body[:10])\n"
    "    if kind == b'IDAT': idat += body\n"
    "    pos += 12 + n\n"
    "assert depth == 8 and ctype in (2, 6)\n"
    "bpp = 4 if ctype == 6 else 3\n"
    "raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)\n"
    "for r in range(h):\n"
    "    f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])\n"
    "    for i in range(stride):\n"
    "        a = line[i - bpp] if i >= bpp else 0\n"
    "        b, c = prev[i], prev[i - bpp] if i >= bpp else 0\n"
    "        p = a + b - c\n"
    "        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c)"
    " else b if abs(p - b) <= abs(p - c) else c][f]\n"
    "        line[i] = (line[i] + pred) & 255\n"
    "    rows.append(line)\n"
    "    prev = line\n"
    "print(w, h)\n"
    "for spot in lines[1:]:\n"
    "    if not spot: continue\n"
    "    x, y = map(int, spot.split())\n"
    "    print(rows[y][x * bpp:x * bpp + 3].hex().upper())\n";

using ChartOracle = ChartFixture;

TEST_F(ChartOracle, PngShowsMarkersAndLegend) {
  // Two series on one range: X from -0.5 to 2.5, Y from 0 to 6 plus 10 %.
  AddSerie(u"Sales", {2, 4, 6});
  AddSerie(u"Costs", {1, 3, 5});
  const testsupport::TempDir folder;
  const std::string file = folder.File("chart.png");
  Picture()->SaveToFile(rtl::Utf8ToString(file));

  const auto x = [](double AX) { return std::lround(kPlotLeft + (AX + 0.5) / 3 * (kPlotRight - kPlotLeft)); };
  const auto y = [](double AY) { return std::lround(kPlotBottom - AY / 6.6 * (kPlotBottom - kPlotTop)); };
  std::ostringstream input;
  input << file << '\n';
  for (int i = 0; i < 3; ++i) input << x(i) << ' ' << y(2 * i + 2) << '\n' << x(i) << ' ' << y(2 * i + 1) << '\n';
  input << "53 15\n"    // the first legend swatch
        << "350 40\n";  // the empty plot
  std::ostringstream expected;
  expected << "400 250\n";
  for (int i = 0; i < 3; ++i) expected << "1E90FF\nFF8C00\n";
  expected << "1E90FF\nFFFFFF\n";
  EXPECT_EQ(testsupport::RunPython(kPngPixels, input.str()), expected.str());
}

}  // namespace
}  // namespace vkozrl
