// Font files read through FreeType against python3 reading the TrueType tables itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/FontFile.h"
#include "support/Python.h"

namespace fmx {
namespace {

// Reads the font file named on standard input; prints head's units per em and box, hhea's
// ascent and descent, post's italic angle and fixed-pitch flag, then one line per code
// point of the Windows Unicode map (format 4) with its glyph and hmtx advance.
constexpr char kTableReader[] = R"(
import struct, sys
data = open(sys.stdin.read().strip(), 'rb').read()
def u16(at): return struct.unpack('>H', data[at:at + 2])[0]
def s16(at): return struct.unpack('>h', data[at:at + 2])[0]
tables = {}
for i in range(u16(4)):
    tag, _, offset, _ = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
    tables[tag] = offset
head, hhea, post, hmtx, cmap = (tables[t] for t in (b'head', b'hhea', b'post', b'hmtx', b'cmap'))
print('upem', u16(head + 18))
print('box', *(s16(head + 36 + 2 * k) for k in range(4)))
print('ascent', s16(hhea + 4), s16(hhea + 6))
print('post', round(struct.unpack('>i', data[post + 4:post + 8])[0] / 65536), int(u16(post + 14) != 0 or u16(post + 12) != 0))
metrics = u16(hhea + 34)
def advance(g): return u16(hmtx + 4 * min(g, metrics - 1))
for i in range(u16(cmap + 2)):
    platform, encoding, offset = struct.unpack('>HHI', data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
    if (platform, encoding) == (3, 1):
        sub = cmap + offset
assert u16(sub) == 4
segs = u16(sub + 6) // 2
ends = sub + 14
starts = ends + 2 * segs + 2
deltas = starts + 2 * segs
ranges = deltas + 2 * segs
for s in range(segs):
    start, end, delta, rangeOffset = u16(starts + 2 * s), u16(ends + 2 * s), s16(deltas + 2 * s), u16(ranges + 2 * s)
    for c in range(start, min(end, 0xFFFE) + 1):
        g = (c + delta) & 0xFFFF if rangeOffset == 0 else u16(ranges + 2 * s + rangeOffset + 2 * (c - start))
        if rangeOffset != 0 and g != 0:
            g = (g + delta) & 0xFFFF
        if g:
            print('char', c, g, advance(g))
)";

class FontFileTables : public testing::TestWithParam<const char*> {};

// The Python reader prints keyed lines; the loop reads each key and compares its values with
// TFontFile. The upem, box, ascent and post lines check the metrics. Every char line checks one
// code point's glyph index and that glyph's advance, and adds the code point to the list.
TEST_P(FontFileTables, AgreeWithTheFontsOwnTables) {
  const auto font = TFontFile::FromFile(std::string("/usr/share/fonts/truetype/dejavu/") + GetParam());
  std::istringstream lines(testsupport::RunPython(kTableReader, font->FileName()));
  const TFontFileMetrics& m = font->Metrics();
  std::vector<char16_t> chars;
  std::string key;
  while (lines >> key) {
    if (key == "upem") {
      int upem;
      lines >> upem;
      EXPECT_EQ(m.UnitsPerEm, upem);
    } else if (key == "box") {
      std::vector<int> box(4);
      lines >> box[0] >> box[1] >> box[2] >> box[3];
      EXPECT_EQ((std::vector{m.XMin, m.YMin, m.XMax, m.YMax}), box);
    } else if (key == "ascent") {
      int ascent, descent;
      lines >> ascent >> descent;
      EXPECT_EQ(m.Ascent, ascent);
      EXPECT_EQ(m.Descent, descent);
    } else if (key == "post") {
      int angle, fixed;
      lines >> angle >> fixed;
      // The reader rounds post's 16.16 fixed-point italic angle to whole degrees, so ItalicAngle
      // is compared as an integer.
      EXPECT_EQ(m.ItalicAngle, angle);
      // post's isFixedPitch is a 32-bit field; the reader counts it as fixed when either 16-bit
      // half is nonzero.
      EXPECT_EQ(m.FixedPitch, fixed != 0);
    } else {
      ASSERT_EQ(key, "char");
      unsigned code, glyph, advance;
      lines >> code >> glyph >> advance;
      chars.push_back(char16_t(code));
      // ASSERT stops the test at the first mismatch, with the code point in hex, instead of
      // reporting thousands of lines.
      ASSERT_EQ(font->GlyphIndex(code), glyph) << "U+" << std::hex << code;
      // hmtx stores advances only for the first numberOfHMetrics glyphs, and later glyphs reuse
      // the last one. The reader's advance() does the same with min(g, metrics - 1).
      ASSERT_EQ(font->GlyphAdvance(rtl::Word(glyph)), rtl::Integer(advance)) << "glyph " << glyph;
    }
  }
  // The reader prints code points segment by segment, so the list is sorted before it is compared.
  // Because the reader skips glyph 0 and stops each segment at 0xFFFE, BmpCharacters must list
  // exactly the mapped BMP points, in sorted order.
  std::ranges::sort(chars);
  // More than 3000 mapped characters shows the reader found a real format-4 table, so the glyph
  // checks above compared something.
  EXPECT_GT(chars.size(), 3000u);
  EXPECT_EQ(font->BmpCharacters(), chars);
}

// The four files cover a regular, a bold oblique, a monospaced and a serif italic face.
INSTANTIATE_TEST_SUITE_P(DejaVu, FontFileTables,
                         testing::Values("DejaVuSans.ttf", "DejaVuSans-BoldOblique.ttf", "DejaVuSansMono.ttf",
                                         "DejaVuSerif-Italic.ttf"));

}  // namespace
}  // namespace fmx
