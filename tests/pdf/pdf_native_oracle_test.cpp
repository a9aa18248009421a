// The native PDF back end judged by independent tools: qpdf checks every file it writes and
// shows the encryption, pdfinfo reads the sizes, boxes and information, pdftotext finds the
// header, footer and page numbers; and a document written by python3 reads back.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "NativePDFTesting.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;
using testsupport::TToolResult;

// NativePDFTest provides NewComponent. Every file a test writes goes into FDir, a temporary folder
// held for the test's lifetime.
class NativeOracle : public nativepdf::NativePDFTest {
 protected:
  // APages pages written to AName in the temporary folder; qpdf must find the file sound.
  std::string WriteFile(TVKOZRLPDFLib& AComponent, const std::string& AName, int APages = 1,
                        const std::string& APassword = "") {
    const std::string file = FDir.File(AName);
    // The file path is converted from UTF-8 to the library's string type before it is handed to
    // the component.
    AComponent.BeginDocument(rtl::Utf8ToString(file));
    for (int i = 0; i < APages; ++i) AComponent.NewPage();
    // Ending the document with false is expected to give nothing back here; the file on disk is
    // what the tools then check.
    EXPECT_FALSE(AComponent.EndDocument(false));
    // The password is added only when one is given; qpdf needs the user password to check an
    // encrypted file.
    const TToolResult check =
        RunTool("qpdf --check" + (APassword.empty() ? "" : " --password=" + APassword) + " " + Quoted(file));
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    return file;
  }
  // The tool's output with every run of blanks made one blank.
  static std::string Run(const std::string& ACommand) {
    const TToolResult result = RunTool(ACommand);
    EXPECT_EQ(result.ExitCode, 0) << ACommand << "\n" << result.Output;
    // Collapsing blanks lets the tests match "Title: X" whatever column padding pdfinfo uses.
    return std::regex_replace(result.Output, std::regex("[ \t]+"), " ");
  }
  static bool Has(const std::string& AText, const std::string& APart) { return AText.find(APart) != std::string::npos; }

  testsupport::TempDir FDir;
};

TEST_F(NativeOracle, PagesHaveTheirSizesAndBoxes) {
  auto component = NewComponent();
  // A4 in landscape is 842 by 595 points, as the page 1 checks read.
  component->SetPageSize(psA4);
  component->SetPageOrientation(TVKOZRLPDFLibPageOrientation::poLandscape);
  component->SetTrimBox(TRectF(20, 20, 802, 555));
  component->SetArtBox(TRectF(30, 40, 700, 500));
  const std::string file = FDir.File("boxes.pdf");
  component->BeginDocument(rtl::Utf8ToString(file));
  component->NewPage();
  // This custom size is set after the first page and applies only from the second NewPage on.
  component->SetPageSize(psCustom);
  component->SetPageWidth(200);
  component->SetPageHeight(100);
  component->NewPage();
  ASSERT_FALSE(component->EndDocument(false));
  EXPECT_EQ(RunTool("qpdf --check " + Quoted(file)).ExitCode, 0);

  // With -box, pdfinfo prints every box for pages 1 to 2.
  const std::string boxes = Run("pdfinfo -box -f 1 -l 2 " + Quoted(file));
  EXPECT_TRUE(Has(boxes, "Page 1 size: 842 x 595 pts")) << boxes;
  EXPECT_TRUE(Has(boxes, "Page 1 MediaBox: 0.00 0.00 842.00 595.00")) << boxes;
  EXPECT_TRUE(Has(boxes, "Page 1 CropBox: 0.00 0.00 842.00 595.00")) << boxes;
  EXPECT_TRUE(Has(boxes, "Page 1 TrimBox: 20.00 20.00 802.00 555.00")) << boxes;
  EXPECT_TRUE(Has(boxes, "Page 1 ArtBox: 30.00 40.00 700.00 500.00")) << boxes;
  // The second page: the custom size, still in landscape, its boxes recomputed.
  EXPECT_TRUE(Has(boxes, "Page 2 size: 100 x 200 pts")) << boxes;
  // On page 2 the trim box set before is not kept. It and the bleed box cover the whole new page.
  EXPECT_TRUE(Has(boxes, "Page 2 TrimBox: 0.00 0.00 100.00 200.00")) << boxes;
  EXPECT_TRUE(Has(boxes, "Page 2 BleedBox: 0.00 0.00 100.00 200.00")) << boxes;
}

// A page setting with numbers no PDF holds, and a box as pdfinfo shows it afterwards.
struct BadBoxCase {
  // The case's name, also used as the test's name.
  const char* Name;
  // The setting applied to the component before anything is written.
  void (*Apply)(TVKOZRLPDFLib&);
  // The box line expected in pdfinfo's output for page 2, with blanks collapsed.
  const char* Shown;
};
void PrintTo(const BadBoxCase& C, std::ostream* AOut) { *AOut << C.Name; }

class NativeBadBoxes : public NativeOracle, public ::testing::WithParamInterface<BadBoxCase> {};

// Every file is sound: qpdf finds no fault, both pages are there and pdfinfo reads them.
TEST_P(NativeBadBoxes, StillMakeASoundFile) {
  const BadBoxCase& c = GetParam();
  auto component = NewComponent();
  // The setting is applied before WriteFile, so it holds from the first page on.
  c.Apply(*component);
  const std::string file = WriteFile(*component, "boxes.pdf", 2);
  // --show-npages prints only the count followed by a newline.
  EXPECT_EQ(Run("qpdf --show-npages " + Quoted(file)), "2\n");
  const TToolResult boxes = RunTool("pdfinfo -box -f 1 -l 2 " + Quoted(file));
  EXPECT_EQ(boxes.ExitCode, 0) << boxes.Output;
  // pdfinfo must read the boxes without reporting an error, even when the values set were not
  // finite.
  EXPECT_FALSE(Has(boxes.Output, "Error")) << boxes.Output;
  const std::string shown = std::regex_replace(boxes.Output, std::regex("[ \t]+"), " ");
  // Only page 2 is checked, so the setting must still hold after the first page.
  EXPECT_TRUE(Has(shown, std::string("Page 2 ") + c.Shown)) << shown;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Examples from the rows: a 1e30 trim width shows as 612, the Letter width. The art box's y
// values, 20 and -1e30, show ordered and cut to 0 and 20.
INSTANTIATE_TEST_SUITE_P(
    Rows, NativeBadBoxes,
    ::testing::Values(
        // A coordinate that is not finite is written as 0, as the general back end does.
        BadBoxCase{"NaNCropBox", [](TVKOZRLPDFLib& C) { C.SetCropBox(TRectF(kNaN, 0, kInf, 100)); },
                   "CropBox: 0.00 0.00 0.00 100.00"},
        // pdfinfo puts the corners in order.
        BadBoxCase{"InfiniteBleedBox", [](TVKOZRLPDFLib& C) { C.SetBleedBox(TRectF(-kInf, 10, 200, kInf)); },
                   "BleedBox: 0.00 0.00 200.00 10.00"},
        // Huge numbers are bounded; pdfinfo cuts the boxes to the media box.
        BadBoxCase{"HugeTrimBox", [](TVKOZRLPDFLib& C) { C.SetTrimBox(TRectF(0, 0, 1e30f, 100)); },
                   "TrimBox: 0.00 0.00 612.00 100.00"},
        BadBoxCase{"HugeNegativeArtBox", [](TVKOZRLPDFLib& C) { C.SetArtBox(TRectF(10, 20, 1e30f, -1e30f)); },
                   "ArtBox: 10.00 0.00 612.00 20.00"},
        BadBoxCase{"HugeMediaBox", [](TVKOZRLPDFLib& C) { C.SetMediaBox(TRectF(0, 0, 1e30f, 1e30f)); },
                   "CropBox: 0.00 0.00 612.00 792.00"},
        // The custom width reaches the media box and the four others: the page takes the
        // platform's default size (an empty one), the boxes are (0, 0, 0, 300).
        BadBoxCase{"NaNCustomWidth",
                   [](TVKOZRLPDFLib& C) {
                     // The custom size and height are set first; the NaN width then reaches the
                     // media box and the four other boxes.
                     C.SetPageSize(psCustom);
                     C.SetPageHeight(300);
                     C.SetPageWidth(kNaN);
                   },
                   "TrimBox: 0.00 0.00 0.00 300.00"}),
    [](const ::testing::TestParamInfo<BadBoxCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(NativeOracle, DocumentInformationAndPageCount) {
  auto component = NewComponent();
  component->SetTitle(u"Quarterly report");
  // A non-ASCII author must come back through pdfinfo unchanged.
  component->SetAuthor(u"Zoë Ågren");
  component->SetSubject(u"Figures");
  component->SetCreator(u"Native tests");
  component->Keywords()->Add(u"alpha");
  component->Keywords()->Add(u"beta");
  const std::string file = WriteFile(*component, "info.pdf", 3);
  const std::string info = Run("pdfinfo " + Quoted(file));
  EXPECT_TRUE(Has(info, "Title: Quarterly report\n")) << info;
  EXPECT_TRUE(Has(info, "Author: Zoë Ågren\n")) << info;
  EXPECT_TRUE(Has(info, "Subject: Figures\n")) << info;
  EXPECT_TRUE(Has(info, "Creator: Native tests\n")) << info;
  // The keyword list is written as one entry, with its items joined by ", ".
  EXPECT_TRUE(Has(info, "Keywords: alpha, beta\n")) << info;
  EXPECT_TRUE(Has(info, "Pages: 3\n")) << info;
  // No password was set, so the file is not encrypted.
  EXPECT_TRUE(Has(info, "Encrypted: no")) << info;
}

TEST_F(NativeOracle, NoKeywordsWriteNoKeywordsEntry) {
  auto component = NewComponent();
  const std::string file = WriteFile(*component, "plain.pdf");
  // An empty keyword list writes no Keywords entry at all.
  EXPECT_FALSE(Has(Run("pdfinfo " + Quoted(file)), "Keywords:"));
}

// Permissions as qpdf shows them with either password.
struct EncryptionCase {
  const char* Name;
  bool AllowsPrinting, AllowsCopying;
  const char* Print;  // what qpdf says of high-resolution printing
  // The word qpdf prints after "extract for any purpose:".
  const char* Extract;
};
void PrintTo(const EncryptionCase& C, std::ostream* AOut) { *AOut << C.Name; }

class NativeEncryption : public NativeOracle, public ::testing::WithParamInterface<EncryptionCase> {};

TEST_P(NativeEncryption, PasswordsAndPermissionsUseAES256) {
  const EncryptionCase& c = GetParam();
  auto component = NewComponent();
  component->SetUserPassword(u"reader");
  component->SetOwnerPassword(u"owner");
  component->SetAllowsPrinting(c.AllowsPrinting);
  component->SetAllowsCopying(c.AllowsCopying);
  // The user password is passed so that qpdf --check can open the encrypted file.
  const std::string file = WriteFile(*component, "secret.pdf", 1, "reader");
  // Both passwords must open the file and show the same permissions. R = 6 with AESv3 is how qpdf
  // shows AES-256 encryption.
  for (const std::string password : {"reader", "owner"}) {
    const std::string shown = Run("qpdf --show-encryption --password=" + password + " " + Quoted(file));
    EXPECT_TRUE(Has(shown, "R = 6")) << shown;
    EXPECT_TRUE(Has(shown, "stream encryption method: AESv3")) << shown;
    EXPECT_TRUE(Has(shown, std::string("print high resolution: ") + c.Print)) << shown;
    EXPECT_TRUE(Has(shown, std::string("extract for any purpose: ") + c.Extract)) << shown;
  }
  // A wrong password must not open the file.
  EXPECT_NE(RunTool("qpdf --check --password=wrong " + Quoted(file)).ExitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, NativeEncryption,
                         ::testing::Values(EncryptionCase{"AllAllowed", true, true, "allowed", "allowed"},
                                           EncryptionCase{"NoPrinting", false, true, "not allowed", "allowed"},
                                           EncryptionCase{"NoCopying", true, false, "allowed", "not allowed"}),
                         [](const ::testing::TestParamInfo<EncryptionCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

// The words pdftotext -bbox finds on page APage, as (text, xMin, yMin, xMax, yMax) in
// points from the top-left corner.
struct Word {
  std::string Text;
  double XMin, YMin, XMax, YMax;
};
// With -bbox, pdftotext writes each word as a word element. The regex takes the four coordinates
// as groups 1 to 4 and the text as group 5, and matches only unsigned decimal coordinates.
std::vector<Word> WordsOnPage(const std::string& AFile, int APage) {
  const TToolResult result = RunTool("pdftotext -bbox -f " + std::to_string(APage) + " -l " + std::to_string(APage) +
                                     " " + Quoted(AFile) + " -");
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  std::vector<Word> words;
  const std::regex word(R"RE(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)RE");
  for (auto it = std::sregex_iterator(result.Output.begin(), result.Output.end(), word); it != std::sregex_iterator();
       ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

// Returns the first word whose text matches exactly, or null if none does.
const Word* Find(const std::vector<Word>& AWords, const std::string& AText) {
  for (const Word& w : AWords)
    if (w.Text == AText) return &w;
  return nullptr;
}

TEST_F(NativeOracle, HeaderFooterAndPageNumbersSitInTheirBands) {
  auto component = NewComponent();
  component->SetHeader(u"Annual");
  component->SetFooter(u"Confidential");
  component->SetPageNumber(TVKOZRLPDFLibPageNumber::pnHeader);
  // The format "p%d" gives "p1" on page 1 and "p2" on page 2.
  component->SetPageNumberFormat(u"p%d");
  const std::string file = WriteFile(*component, "bands.pdf", 2);
  for (int page = 1; page <= 2; ++page) {
    const std::vector<Word> words = WordsOnPage(file, page);
    const Word* header = Find(words, "Annual");
    const Word* footer = Find(words, "Confidential");
    const Word* number = Find(words, "p" + std::to_string(page));
    ASSERT_TRUE(header && footer && number) << "page " << page;
    // Header band (5, 5, 607, 35), centred across; footer band (5, 757, 607, 787).
    EXPECT_GT(header->YMin, 5);
    EXPECT_LT(header->YMax, 35);
    EXPECT_NEAR((header->XMin + header->XMax) / 2, 306, 3);
    EXPECT_GT(footer->YMin, 757);
    EXPECT_LT(footer->YMax, 787);
    EXPECT_NEAR((footer->XMin + footer->XMax) / 2, 306, 3);
    // The page number in the header band, at its trailing end.
    EXPECT_GT(number->YMin, 5);
    EXPECT_LT(number->YMax, 35);
    // The band ends 5 points before the page's right edge: 612 - 5 = 607, within 3 points.
    EXPECT_NEAR(number->XMax, 607, 3);
  }
}

TEST_F(NativeOracle, AnHTMLHeaderIsDrawnAsHTML) {
  auto component = NewComponent();
  component->SetHeader(u"<b>Bold</b> heading");
  const std::string file = WriteFile(*component, "html.pdf");
  const std::vector<Word> words = WordsOnPage(file, 1);
  const Word* bold = Find(words, "Bold");
  ASSERT_TRUE(bold);
  // The bold word lies inside the header band, whose bottom is at 35.
  EXPECT_LT(bold->YMax, 35);
  // No tag reached the page (pdftotext would show it as "&lt;b&gt;").
  for (const Word& w : words) EXPECT_EQ(w.Text.find("&lt;"), std::string::npos) << w.Text;
}

TEST_F(NativeOracle, ReadsADocumentWrittenByAnotherTool) {
  const std::string made = FDir.File("made.pdf");
  // The script writes a four-object PDF with its cross-reference table built from the byte
  // offsets. The keywords include an empty item between two commas.
  const std::string script = R"PY(
import sys
objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [10 20 290 380] "
    b"/BleedBox [5 10 295 390] /TrimBox [15 25 285 375] /ArtBox [20 30 280 370] >>",
    b"<< /Title (Made elsewhere) /Author (Script) /Keywords (red , green,,blue) "
    b"/Producer (python3) /CreationDate (D:20240102030405Z) >>",
]
out = bytearray(b"%PDF-1.7\n")
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for offset in offsets:
    out += b"%010d 00000 n \n" % offset
out += b"trailer\n<< /Size %d /Root 1 0 R /Info 4 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(bytes(out))
)PY";
  const std::string scriptFile = FDir.File("make.py");
  std::ofstream(scriptFile) << script;
  // The test needs python3 on the path; qpdf must then find the made file sound before it is read.
  ASSERT_EQ(RunTool("python3 " + Quoted(scriptFile) + " " + Quoted(made)).ExitCode, 0);
  ASSERT_EQ(RunTool("qpdf --check " + Quoted(made)).ExitCode, 0);

  auto component = NewComponent();
  component->OpenDocument(rtl::Utf8ToString(made));
  ASSERT_TRUE(component->IsDocumentOpened());
  // GetDocumentInfo loads the title, author, producer, creation date and keywords read below.
  component->GetDocumentInfo();
  EXPECT_EQ(component->Title(), u"Made elsewhere");
  EXPECT_EQ(component->Author(), u"Script");
  EXPECT_EQ(component->GetProducer(), u"python3");
  EXPECT_EQ(component->GetCreationDate(), u"D:20240102030405Z");
  EXPECT_EQ(component->Subject(), u"");  // not in the document
  // "red , green,,blue" splits at each comma into four trimmed items, the third of them empty.
  ASSERT_EQ(component->Keywords()->Count(), 4);
  EXPECT_EQ(component->Keywords()->Strings(0), u"red");
  EXPECT_EQ(component->Keywords()->Strings(2), u"");
  EXPECT_EQ(component->Keywords()->Strings(3), u"blue");
  // GetPageInfo(1) loads the boxes of the first page, counting from 1.
  component->GetPageInfo(1);
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 300, 400));
  EXPECT_EQ(component->CropBox(), TRectF(10, 20, 290, 380));
  EXPECT_EQ(component->BleedBox(), TRectF(5, 10, 295, 390));
  EXPECT_EQ(component->TrimBox(), TRectF(15, 25, 285, 375));
  EXPECT_EQ(component->ArtBox(), TRectF(20, 30, 280, 370));
}

}  // namespace
}  // namespace vkozrl
