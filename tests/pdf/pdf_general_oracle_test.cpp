// Independent judges of the general PDF writer's files: qpdf checks the structure, poppler's
// tools read the text, the fonts and the boxes back, and python3's zlib decodes every stream.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <regex>
#include <string>

#include "GeneralPDFTesting.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

class GeneralPDFOracle : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::WriteFileBytes(FFile, testsupport::SampleDocument()); }
  testsupport::TToolResult Run(const std::string& ATool) {
    return testsupport::RunTool(ATool + " " + testsupport::Quoted(FFile));
  }

  testsupport::TempDir FDir;
  std::string FFile = FDir.File("general.pdf");
};

TEST_F(GeneralPDFOracle, QpdfFindsNoFault) {
  const testsupport::TToolResult check = Run("qpdf --check");
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_NE(check.Output.find("No syntax or stream encoding errors found"), std::string::npos) << check.Output;
}

TEST_F(GeneralPDFOracle, PdftotextReadsTheTextBack) {
  const testsupport::TToolResult text =
      testsupport::RunTool("pdftotext -enc UTF-8 " + testsupport::Quoted(FFile) + " -");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  for (const char* line : {"Hello general PDF", "Grüße €", "Second page (bold)"})
    EXPECT_NE(text.Output.find(line), std::string::npos) << line << " in:\n" << text.Output;
}

TEST_F(GeneralPDFOracle, PdffontsListsTheEmbeddedFonts) {
  const testsupport::TToolResult fonts = Run("pdffonts");
  ASSERT_EQ(fonts.ExitCode, 0) << fonts.Output;
  // name, type, encoding, then emb, sub, uni: embedded, not a subset, with a Unicode map.
  EXPECT_NE(fonts.Output.find("Arial "), std::string::npos) << fonts.Output;
  EXPECT_NE(fonts.Output.find("Arial-Bold "), std::string::npos) << fonts.Output;
  EXPECT_EQ(testsupport::RunPython("import sys\n"
                                   "rows = [l.split() for l in sys.stdin.read().splitlines()[2:]]\n"
                                   "print(len(rows), all(r[-5:-2] == ['yes', 'no', 'yes'] for r in rows),"
                                   " all('CID TrueType' in ' '.join(r) for r in rows))\n",
                                   fonts.Output),
            "2 True True\n")
      << fonts.Output;
}

TEST_F(GeneralPDFOracle, PythonZlibDecodesEveryStream) {
  // Every stream's dictionary gives its length and filter; its bytes must inflate completely
  // and be followed by the end keyword. Prints the count of streams and of decoded ones.
  const std::string verdict = testsupport::RunPython(
      "import re, sys, zlib\n"
      "pdf = open(sys.stdin.read().strip(), 'rb').read()\n"
      "heads = list(re.finditer(rb'<<([^\\n]*?)>>\\nstream\\n', pdf))\n"
      "ok = 0\n"
      "for h in heads:\n"
      "    n = int(re.search(rb'/Length (\\d+)', h.group(1)).group(1))\n"
      "    body = pdf[h.end():h.end() + n]\n"
      "    d = zlib.decompressobj()\n"
      "    out = d.decompress(body) + d.flush()\n"
      "    if b'/FlateDecode' in h.group(1) and d.eof and not d.unused_data"
      " and pdf[h.end() + n:h.end() + n + 10] == b'\\nendstream':\n"
      "        ok += 1\n"
      "print(len(heads), ok)\n",
      FFile);
  EXPECT_EQ(verdict, "6 6\n");
}

TEST_F(GeneralPDFOracle, PdfinfoShowsTheBoxesAndInformation) {
  const testsupport::TToolResult info = Run("pdfinfo -box -enc UTF-8");
  ASSERT_EQ(info.ExitCode, 0) << info.Output;
  // pdfinfo pads its columns; compare with single spaces.
  const std::string output = std::regex_replace(info.Output, std::regex(" +"), " ");
  for (const char* line : {"MediaBox: 0.00 0.00 595.00 842.00\n", "CropBox: 10.00 20.00 585.00 822.00\n",
                           "BleedBox: 5.00 5.00 590.00 837.00\n", "TrimBox: 15.00 25.00 580.00 817.00\n",
                           "ArtBox: 20.00 30.00 575.00 812.00\n", "Title: Grüße €\n", "Author: Ann (Writer)\n",
                           "Keywords: one, two\n", "Producer: general writer\n", "Pages: 2\n"})
    EXPECT_NE(output.find(line), std::string::npos) << line << " in:\n" << output;
}

// Information texts that are not plain printable ASCII read back unchanged: a literal
// string would be read in PDFDocEncoding, where 0x18 to 0x1F are accents and 0x7F and most
// other control codes are undefined.
TEST(GeneralPDFInformation, TextsReadBackUnchanged) {
  for (const char16_t* title : {u"a\u001Fb", u"a\u007Fb", u"\u0001x\u0018", u"tab\there", u"two\r\nlines", u"Grüße"}) {
    const std::string utf8 = rtl::StringToUtf8(title);
    testsupport::TempDir dir;
    const std::string file = dir.File("info.pdf");
    TVKOZRLGeneralPDFDocument document;
    document.BeginPage(testsupport::SampleBoxes());
    TVKOZRLGeneralPDFDocumentInfo info;
    info.Title = title;
    const rtl::TBytes bytes = document.Finish(info);
    testsupport::WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));
    const testsupport::TToolResult shown = testsupport::RunTool("pdfinfo -enc UTF-8 " + testsupport::Quoted(file));
    ASSERT_EQ(shown.ExitCode, 0) << shown.Output;
    // pdfinfo pads the value after the key.
    const std::size_t value = shown.Output.find_first_not_of(' ', shown.Output.find("Title:") + 6);
    EXPECT_EQ(shown.Output.substr(value, utf8.size() + 1), utf8 + "\n") << shown.Output;
  }
}

class GeneralBackEndOracle : public testsupport::GeneralPDFTest {};

// The bands' text where the bands are: the header centred near the top of the A4 page, the
// footer at the left and the page number at the right near the bottom, on both pages.
TEST_F(GeneralBackEndOracle, PdftotextFindsHeaderFooterAndPageNumbers) {
  testsupport::TempDir dir;
  const std::string file = dir.File("bands.pdf");
  auto pdf = NewGeneralComponent();
  testsupport::WriteFileBytes(file, SampleComponentDocument(*pdf));
  const testsupport::TToolResult check = testsupport::RunTool("qpdf --check " + testsupport::Quoted(file));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  const testsupport::TToolResult words =
      testsupport::RunTool("pdftotext -enc UTF-8 -bbox " + testsupport::Quoted(file) + " -");
  ASSERT_EQ(words.ExitCode, 0) << words.Output;
  // One line per word: page, word, and where it is (top, bottom, left, right edge).
  const std::string found = testsupport::RunPython(
      "import re, sys\n"
      "page = 0\n"
      "for line in sys.stdin:\n"
      "    if '<page ' in line: page += 1\n"
      "    m = re.search(r'xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<', "
      "line)\n"
      "    if not m: continue\n"
      "    x0, y0, x1, y1 = (float(v) for v in m.groups()[:4])\n"
      "    where = ('top' if y1 < 60 else 'bottom' if y0 > 780 else 'middle') + ' ' + \\\n"
      "            ('left' if x0 < 100 else 'right' if x1 > 495 else 'centre')\n"
      "    print(page, m.group(5), where)\n",
      words.Output);
  EXPECT_EQ(found,
            "1 Quarterly top centre\n1 report top centre\n1 Grüße bottom left\n1 aus bottom left\n"
            "1 Köln bottom left\n1 Page bottom right\n1 1 bottom right\n"
            "2 Quarterly top centre\n2 report top centre\n2 Grüße bottom left\n2 aus bottom left\n"
            "2 Köln bottom left\n2 Page bottom right\n2 2 bottom right\n")
      << words.Output;
}

// A band font size no text is made at, and the size its text is drawn at.
struct BandFontCase {
  const char* Name;
  void (*Apply)(TVKOZRLPDFGraphicsLibFont&);
  double Points;
};
void PrintTo(const BandFontCase& C, std::ostream* AOut) { *AOut << C.Name; }

class BandFontSizes : public GeneralBackEndOracle, public ::testing::WithParamInterface<BandFontCase> {};

// Both back ends take the size the same way and draw the header's text at it.
TEST_P(BandFontSizes, AreDrawnAtASizeAPageShows) {
  const BandFontCase& c = GetParam();
  for (const bool native : {true, false}) {
    SCOPED_TRACE(native ? "native" : "general");
    testsupport::TempDir dir;
    const std::string file = dir.File("font.pdf");
    std::unique_ptr<TVKOZRLPDFLib> pdf = native ? NewComponent() : NewGeneralComponent();
    pdf->SetHeader(u"Tiny");
    pdf->SetFooter(u"");
    c.Apply(*pdf->HeaderFont());
    pdf->BeginDocument(rtl::Utf8ToString(file));
    ASSERT_NO_THROW(pdf->NewPage());
    pdf->EndDocument(false);
    EXPECT_EQ(testsupport::RunTool("qpdf --check " + testsupport::Quoted(file)).ExitCode, 0);
    const testsupport::TToolResult words = testsupport::RunTool("pdftotext -bbox " + testsupport::Quoted(file) + " -");
    std::smatch word;
    const std::regex tiny(R"RE(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Tiny<)RE");
    ASSERT_TRUE(std::regex_search(words.Output, word, tiny)) << words.Output;
    // pdftotext's word box is the font's ascent and descent: a little more than its size.
    const double height = std::stod(word[2]) - std::stod(word[1]);
    EXPECT_GT(height, c.Points * 0.9) << words.Output;
    EXPECT_LT(height, c.Points * 1.5) << words.Output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BandFontSizes,
    ::testing::Values(
        // 1 pixel is 0.75 points, stored as 0 whole points: drawn at the smallest, 1 point.
        BandFontCase{"UnderOnePoint", [](TVKOZRLPDFGraphicsLibFont& F) { F.SetSize(1); }, 1},
        BandFontCase{"Negative", [](TVKOZRLPDFGraphicsLibFont& F) { F.SetSize(-5); }, 1},
        BandFontCase{"ZeroPoints", [](TVKOZRLPDFGraphicsLibFont& F) { F.SetSizeNoScale(0); }, 1},
        // No size at all: the font's default.
        BandFontCase{"NaN",
                     [](TVKOZRLPDFGraphicsLibFont& F) { F.SetSizeNoScale(std::numeric_limits<float>::quiet_NaN()); },
                     TVKOZRLPDFGraphicsLibFont::DefaultSize},
        // A size that is fine stays as it is.
        BandFontCase{"Usual", [](TVKOZRLPDFGraphicsLibFont& F) { F.SetSizeNoScale(20); }, 20}),
    [](const ::testing::TestParamInfo<BandFontCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace vkozrl
