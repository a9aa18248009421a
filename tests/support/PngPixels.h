#pragma once
// python3 as the judge of a PNG file: its standard library's zlib decodes the pixels, so
// the test does not read the picture through the code under test.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Python.h"

namespace testsupport {

// Reads a PNG of 8-bit RGB or RGBA from the path on the first input line and prints its
// size, then the pixel (as RRGGBB) at each "x y" of the following lines.
inline constexpr char kPngPixels[] =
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

// "W H" of the PNG file APath, then one line RRGGBB per spot.
inline std::string PngPixels(const std::string& APath, const std::vector<std::pair<long, long>>& ASpots) {
  std::ostringstream input;
  input << APath << '\n';
  for (const auto& [x, y] : ASpots) input << x << ' ' << y << '\n';
  return RunPython(kPngPixels, input.str());
}

}  // namespace testsupport
