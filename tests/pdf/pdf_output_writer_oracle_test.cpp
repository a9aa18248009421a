// Independent judges of the content-stream writer: python3's zlib decodes every compressed
// stream, and a one-page document written through it passes qpdf --check and reads back
// with pdftotext.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "rtl/StringFunctions.h"
#include "support/ExternalTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using TWriter = TVKOZRLPDFGraphicsLibOutputWriter;

// Copies the whole stream into a string by rewinding to 0 and reading Size bytes. The position is
// left at the end, so the writer keeps appending after a call.
std::string BytesOf(rtl::TStream& AStream) {
  std::string bytes(static_cast<std::size_t>(AStream.Size()), '\0');
  AStream.SetPosition(0);
  AStream.ReadBuffer(bytes.data(), AStream.Size());
  return bytes;
}

TEST(WriterOracle, PythonZlibDecodesEveryCompressedStream) {
  std::unique_ptr<TWriter> writer(rtl::New<TWriter>());
  std::string longText;
  // Joins 20000 numbers i*7919 % 10007. Each is followed by a blank, except when i is a multiple
  // of 13 (0, 13, 26, ...), which ends a line with " l\r\n". The result is long text with varied
  // digits.
  for (int i = 0; i < 20000; ++i) longText += std::to_string(i * 7919 % 10007) + (i % 13 ? " " : " l\r\n");
  // The binary input is built with an explicit length of 10 so the leading NUL byte does not end
  // the string early; it also carries 0xFF and 0x80.
  const std::vector<std::string> inputs = {"", "BT\r\nET\r\n", longText, std::string("\0\xFF\x80 binary", 10)};
  // One line per input: the compressed bytes and the original, both in hexadecimal.
  std::string lines;
  for (const std::string& input : inputs) {
    rtl::TBytesStream source(rtl::TBytes(input.begin(), input.end()));
    // For the empty input the second hex field is empty, so that line holds a single token.
    lines += testsupport::HexOf(BytesOf(*writer->CompressStream(source))) + " " + testsupport::HexOf(input) + "\n";
  }
  // The script pads each split line with '' so an empty original becomes b''. It then demands that
  // the decompressed bytes equal the original, that the zlib stream reached its end (eof), that no
  // bytes follow it, and that the header is right. It prints one verdict per input line.
  const std::string verdicts = testsupport::RunPython(
      "import sys, zlib\n"
      "for line in sys.stdin:\n"
      "    packed, plain = (bytes.fromhex(x) for x in (line.split() + [''])[:2])\n"
      "    d = zlib.decompressobj()\n"
      "    out = d.decompress(packed) + d.flush()\n"
      // a zlib header with the maximum-compression flag (0x78 0xDA), the whole input used
      "    print('ok' if out == plain and d.eof and not d.unused_data and packed[:2] == b'\\x78\\xda' else 'bad')\n",
      lines);
  // Four inputs give four verdicts, in input order.
  EXPECT_EQ(verdicts, "ok\nok\nok\nok\n");
}

// A one-page document whose page content comes from the writer, with a correct cross-reference
// table; the content stream's dictionary gets its length through the placeholder.
std::string OnePageDocument() {
  // The main stream holds the whole file. Each object's byte offset is its Size just before it is
  // written, which is what the cross-reference table needs.
  std::unique_ptr<TWriter> writer(rtl::New<TWriter>());
  writer->StartNewStream(nullptr);
  std::vector<rtl::Int64> offsets;
  // Objects are numbered by the count of offsets after the push, so the four calls produce objects
  // 1 to 4.
  auto object = [&](const char16_t* ABody) {
    offsets.push_back(writer->Stream()->Size());
    writer->WriteString(rtl::IntToStr(rtl::Int64(offsets.size())) + u" 0 obj\n" + ABody + u"\nendobj\n");
  };
  writer->WriteString(u"%PDF-1.4\n");
  object(u"<</Type/Catalog/Pages 2 0 R>>");
  object(u"<</Type/Pages/Kids[3 0 R]/Count 1>>");
  object(u"<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>");
  object(u"<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
  // Object 5 is written by hand because its dictionary holds the %LEN% placeholder.
  // FinishContentStream replaces it later. All recorded offsets lie before the placeholder, so the
  // replacement does not shift them.
  offsets.push_back(writer->Stream()->Size());
  writer->WriteString(u"5 0 obj\n<<%LEN%>>\nstream\n");
  // From here on, writes go to a separate content stream and not to the main stream, until
  // FinishContentStream.
  writer->StartContentStream(nullptr);
  writer->SetFontRefName(u"/F1");
  writer->SetFontSize(12);
  writer->SetFontColor(0xFF336699);
  writer->WriteStrokeColor(0xFF000000);
  writer->WriteStrokeKind(gskDash);
  writer->WriteRectangle(TRectF(10, 10, 290, 190));
  writer->WriteString(u"S\r\n");
  writer->BeginText();
  writer->WriteFont();
  writer->WriteFontColor();
  writer->MoveTextTo(TPointF(20.5f, 100));
  // AddText must escape the parentheses and the backslash. pdftotext has to give them back
  // unescaped.
  writer->AddText(u"Hello (PDF) World\\");
  writer->EndText();
  // With compression on, this returns the deflated content and replaces %LEN% in object 5's
  // dictionary with the length and filter entries.
  auto content = writer->FinishContentStream(u"%LEN%", true, u"");
  const std::string bytes = BytesOf(*content);
  writer->Write(bytes.data(), rtl::Integer(bytes.size()));
  writer->WriteString(u"\nendstream\nendobj\n");
  // The startxref offset is taken only after the placeholder replacement and the content bytes, so
  // it counts every change to the file.
  const rtl::Int64 xref = writer->Stream()->Size();
  // Every entry is exactly 20 bytes: ten digits, a blank, a five-digit generation, a blank, the
  // flag, a blank and a newline. Entry 0 is the free head with generation 65535.
  std::string table = "xref\n0 6\n0000000000 65535 f \n";
  for (const rtl::Int64 offset : offsets) {
    const std::string digits = std::to_string(offset);
    table += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  // Size 6 counts objects 0 through 5.
  table += "trailer\n<</Size 6/Root 1 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  writer->Write(table.data(), rtl::Integer(table.size()));
  return BytesOf(*writer->Stream());
}

TEST(WriterOracle, QpdfAcceptsAndPdftotextReadsAWrittenPage) {
  testsupport::TempDir dir;
  const std::string file = dir.File("page.pdf");
  testsupport::WriteFileBytes(file, OnePageDocument());
  const testsupport::TToolResult check = testsupport::RunTool("qpdf --check " + testsupport::Quoted(file));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  const testsupport::TToolResult text = testsupport::RunTool("pdftotext " + testsupport::Quoted(file) + " -");
  EXPECT_EQ(text.ExitCode, 0);
  EXPECT_NE(text.Output.find("Hello (PDF) World\\"), std::string::npos) << text.Output;
}

}  // namespace
}  // namespace vkozrl
