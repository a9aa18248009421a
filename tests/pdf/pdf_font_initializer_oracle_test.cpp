// The Unix font initializer's compressed TrueType data, unpacked by python3's zlib.
#include <gtest/gtest.h>

#include <string>

#include "pdf/FMX.VKOZRLPDFLib.General.Unix.h"
#include "platform/ui/FontFile.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

// Standard input: the compressed file and the font file. Prints the zlib header in
// hexadecimal and whether the data unpacks to the font file exactly.
constexpr char kUnpack[] = R"(
import sys, zlib
compressed, font = sys.stdin.read().split('\n')[:2]
data = open(compressed, 'rb').read()
print(data[:2].hex(), zlib.decompress(data) == open(font, 'rb').read())
)";

TEST(PDFFontInitializerUnix, CompressedDataIsTheWholeFontFileAtLevelNine) {
  pdfgeneralunix::TVKOZRLGeneralPDFLibInitializer main;
  pdfgeneralunix::TVKOZRLGeneralPDFLibFontInitializer font(&main, u"DejaVu Sans Mono", {fmx::fsBold}, 12);
  font.CompressTTFData();
  rtl::TStringStream* stream = font.GetTTFDataCompressed();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Position(), 0);
  EXPECT_EQ(font.GetTTFDataCompressedLength(), stream->Size());
  EXPECT_LT(font.GetTTFDataCompressedLength(), font.GetTTFDataLength());
  const rtl::TBytes& bytes = stream->Bytes();
  const testsupport::TempFile compressed(std::string(bytes.begin(), bytes.end()));
  const std::string fontFile = fmx::TFontFile::Resolve(u"DejaVu Sans Mono", {fmx::fsBold})->FileName();
  // 78 DA: deflate with a 32 KiB window at the maximum level.
  EXPECT_EQ(testsupport::RunPython(kUnpack, compressed.Path() + "\n" + fontFile + "\n"), "78da True\n");
}

}  // namespace
}  // namespace vkozrl
