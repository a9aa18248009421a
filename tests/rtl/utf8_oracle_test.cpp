// The UTF-8 conversions judged by python3's codecs on random input: decoding with
// "replace" gives one U+FFFD per maximal subpart, and encoding replaces lone surrogates,
// which python's UTF-16 decoder lets through with "surrogatepass".
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rtl/Utf8.h"
#include "support/Python.h"

namespace rtl {
namespace {

constexpr const char* kUtf8Judge = R"(
import sys
for line in sys.stdin:
    kind, given, ours = line.split()
    data = bytes.fromhex(given)
    if kind == 'decode':
        expected = data.decode('utf-8', 'replace').encode('utf-16-le')
    else:
        text = data.decode('utf-16-le', 'surrogatepass')
        expected = ''.join('\ufffd' if '\ud800' <= c <= '\udfff' else c for c in text).encode('utf-8')
    if expected.hex() != ours:
        print(kind, given, ours, expected.hex())
)";

using testsupport::HexOf;

class Utf8Oracle : public testing::Test {
 protected:
  unsigned Between(unsigned first, unsigned last) {
    return std::uniform_int_distribution<unsigned>(first, last)(FRandom);
  }

  // One to eight pieces, each an ASCII run of up to twelve characters or what AddOther adds.
  template <typename Text, typename AddOther>
  Text RandomText(AddOther addOther) {
    Text text;
    for (unsigned piece = Between(1, 8); piece > 0; --piece) {
      if (Between(0, 3) == 0) {
        for (unsigned n = Between(1, 12); n > 0; --n) text += typename Text::value_type(Between(0x20, 0x7E));
      } else {
        addOther(text);
      }
    }
    return text;
  }

  // Stray bytes, and leads with as many continuation bytes as they ask for, which are
  // well-formed unless the second byte is out of the lead's range.
  std::string RandomBytes() {
    return RandomText<std::string>([this](std::string& bytes) {
      if (Between(0, 2) == 0) {
        bytes += char(Between(0x80, 0xFF));
        return;
      }
      const unsigned lead = Between(0xC2, 0xF4);
      bytes += char(lead);
      for (unsigned n = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1; n > 0; --n) bytes += char(Between(0x80, 0xBF));
    });
  }

  // Units of every range, surrogates paired, alone and out of order.
  String RandomUnits() {
    return RandomText<String>([this](String& units) {
      switch (Between(0, 3)) {
        case 0: units += Char(Between(0x80, 0x7FF)); break;
        case 1: units += Char(Between(0x800, 0xFFFF)); break;
        case 2: units += Char(Between(0xD800, 0xDFFF)); break;
        default: units += Char(Between(0xD800, 0xDBFF)); units += Char(Between(0xDC00, 0xDFFF));
      }
    });
  }

 private:
  std::mt19937 FRandom{20240611};
};

TEST_F(Utf8Oracle, AgreesWithPythonOnRandomInput) {
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    const std::string bytes = RandomBytes();
    input += "decode " + HexOf(bytes) + ' ' + HexOf(Utf8ToString(bytes)) + '\n';
    const String units = RandomUnits();
    input += "encode " + HexOf(units) + ' ' + HexOf(StringToUtf8(units)) + '\n';
  }
  EXPECT_EQ(testsupport::RunPython(kUtf8Judge, input), "");
}

}  // namespace
}  // namespace rtl
