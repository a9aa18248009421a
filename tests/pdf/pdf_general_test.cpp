// The general PDF writer's document assembler: file structure, fonts, information and the
// characters a font cannot show.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "GeneralPDFTesting.h"
#include "pdf/FMX.VKOZRLPDFLib.General.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// Finishes with default information ({}) and returns the bytes as a string so the tests can search
// them as text.
std::string Finished(TVKOZRLGeneralPDFDocument& ADocument) {
  const rtl::TBytes bytes = ADocument.Finish({});
  return std::string(bytes.begin(), bytes.end());
}

// Counts occurrences, including overlapping ones, because each search resumes one byte after the
// last hit. For example, "aa" in "aaa" counts 2.
std::size_t Count(const std::string& AText, const std::string& APart) {
  std::size_t n = 0;
  for (std::size_t at = AText.find(APart); at != std::string::npos; at = AText.find(APart, at + 1)) ++n;
  return n;
}

// Follows the trailer the way a reader would. startxref gives the byte offset of "xref\n". The
// table header "0 N" gives the object count, and every entry must point at its own "n 0 obj\n".
TEST(GeneralPDFDocument, CrossReferencePointsAtEveryObject) {
  const std::string pdf = testsupport::SampleDocument();
  ASSERT_EQ(pdf.rfind("%PDF-1.7\n", 0), 0u);
  ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  std::smatch start;
  ASSERT_TRUE(std::regex_search(pdf, start, std::regex("startxref\n(\\d+)\n%%EOF\n$")));
  const std::size_t xref = std::stoul(start[1]);
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  std::smatch header;
  const std::string table = pdf.substr(xref);
  ASSERT_TRUE(std::regex_search(table, header, std::regex("^xref\n0 (\\d+)\n")));
  const int size = std::stoi(header[1]);
  // Entry n (20 bytes each, after the free entry 0) gives the offset of "n 0 obj".
  const std::size_t entries = xref + std::size_t(header.length(0));
  for (int n = 1; n < size; ++n) {
    // n starts at 1 because entry 0 is the free entry. Each entry's first 10 bytes are its offset.
    // For example, entry 3 begins 60 bytes after the header line.
    const std::size_t offset = std::stoul(pdf.substr(entries + 20 * std::size_t(n), 10));
    // " 0 obj\n" is 7 characters, so object 12 compares 2 + 7 = 9 bytes.
    EXPECT_EQ(pdf.compare(offset, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\n"), 0) << "object " << n;
  }
  // /Info refers to size - 1, so the information dictionary is the last, highest-numbered object,
  // while the root is object 1.
  EXPECT_NE(table.find("/Size " + std::to_string(size) + "/Root 1 0 R/Info " + std::to_string(size - 1) + " 0 R"),
            std::string::npos);
  // The two pages are objects 4 and 6.
  EXPECT_NE(pdf.find("/Type/Pages/Kids[4 0 R 6 0 R]/Count 2"), std::string::npos);
}

TEST(GeneralPDFDocument, PagesCarryTheirBoxesAndCompressedContent) {
  const std::string pdf = testsupport::SampleDocument();
  // Written in PDF order: lower-left x and y, upper-right x and y.
  EXPECT_EQ(Count(pdf,
                  "/MediaBox[0 0 595 842]/CropBox[10 20 585 822]/BleedBox[5 5 590 837]"
                  "/TrimBox[15 25 580 817]/ArtBox[20 30 575 812]"),
            2u);
  // Two page contents and two Unicode maps through the writer, one font file each.
  EXPECT_EQ(Count(pdf, "/Filter/FlateDecode>>\nstream\n"), 4u);
  // "/Length1 " appears only on the font file streams, one per embedded face.
  EXPECT_EQ(Count(pdf, "/Filter/FlateDecode/Length1 "), 2u);
  EXPECT_EQ(Count(pdf, "/FontFile2 "), 2u);
}

// Fonts are shared per family and face. Underline keeps /F1 but still changes the size to 20. Bold
// plus italic needs a second face, /F2, written as Arial-BoldItalic. FontUnitsPerEm above 0 shows
// that the face's metrics were loaded.
TEST(GeneralPDFDocument, OneFontPerFamilyAndFace) {
  TVKOZRLGeneralPDFDocument document;
  document.BeginPage(testsupport::SampleBoxes());
  document.SelectFont(u"Arial", {}, 12);
  EXPECT_EQ(document.Writer().FontRefName(), u"/F1");
  EXPECT_TRUE(document.Writer().FontUnicode());
  EXPECT_GT(document.Writer().FontUnitsPerEm(), 0);
  document.SelectFont(u"Arial", {fmx::fsUnderline}, 20);  // underline does not change the face
  EXPECT_EQ(document.Writer().FontRefName(), u"/F1");
  EXPECT_EQ(document.Writer().FontSize(), 20);
  document.SelectFont(u"Arial", {fmx::fsBold, fmx::fsItalic}, 12);
  EXPECT_EQ(document.Writer().FontRefName(), u"/F2");
  const std::string pdf = Finished(document);
  EXPECT_NE(pdf.find("/Font<</F1 "), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont/Arial-BoldItalic"), std::string::npos);
}

// Without embedding, the two faces still get their descriptors but no font file.
TEST(GeneralPDFDocument, WithoutEmbeddingNoFontFileIsWritten) {
  const std::string pdf = testsupport::SampleDocument(false);
  EXPECT_EQ(Count(pdf, "/FontFile"), 0u);
  EXPECT_EQ(Count(pdf, "/Type/FontDescriptor"), 2u);
}

// Parentheses in a literal string are escaped with a backslash, while non-ASCII text becomes
// UTF-16 hex.
TEST(GeneralPDFDocument, InformationTextsAreEscapedOrUnicode) {
  const std::string pdf = testsupport::SampleDocument();
  EXPECT_NE(pdf.find("/Author(Ann \\(Writer\\))"), std::string::npos);
  // "Grüße €" in UTF-16 with its byte order mark.
  EXPECT_NE(pdf.find("/Title<FEFF0047007200FC00DF0065002020AC>"), std::string::npos);
  // 45000.5 is 2023-03-15 12:00 local time; the time zone moves the hour, not the form.
  EXPECT_TRUE(std::regex_search(pdf, std::regex("/CreationDate\\(D:202303\\d{6}\\d{2}Z\\)")));
  // A document with no page and no title writes no /Title entry.
  TVKOZRLGeneralPDFDocument empty;
  EXPECT_EQ(Finished(empty).find("/Title"), std::string::npos);
}

// MissingChars comes back sorted and without duplicates. 0x4E2D is written twice but listed once,
// and 0x4E00 comes first although it appears later in the text. Finish leaves the list unchanged,
// and the font still gets its /W width array.
TEST(GeneralPDFDocument, CharactersTheFontLacksAreReported) {
  TVKOZRLGeneralPDFDocument document;
  document.BeginPage(testsupport::SampleBoxes());
  document.SelectFont(u"Arial", {}, 12);
  // Two CJK ideographs the Latin face has no glyphs for, one twice, between shown letters.
  testsupport::WriteLines(document, {u"a\u4E2Db\u4E00\u4E2D"});
  EXPECT_EQ(document.MissingChars(), (std::vector<rtl::Word>{0x4E00, 0x4E2D}));
  const std::string pdf = Finished(document);
  EXPECT_EQ(document.MissingChars(), (std::vector<rtl::Word>{0x4E00, 0x4E2D}));
  EXPECT_NE(pdf.find("/W["), std::string::npos);
}

// EndPage with no page open does nothing. A second BeginPage while a page is open throws. Finish
// closes the open page and counts it, and after Finish, BeginPage throws again.
TEST(GeneralPDFDocument, PagesOpenOneAtATimeAndNotAfterFinish) {
  TVKOZRLGeneralPDFDocument document;
  document.EndPage();  // nothing open: nothing happens
  document.BeginPage(testsupport::SampleBoxes());
  EXPECT_THROW(document.BeginPage(testsupport::SampleBoxes()), rtl::EInvalidOperation);
  EXPECT_TRUE(document.PageOpen());
  const std::string pdf = Finished(document);  // closes the open page
  EXPECT_EQ(document.PageCount(), 1);
  EXPECT_FALSE(document.PageOpen());
  EXPECT_THROW(document.BeginPage(testsupport::SampleBoxes()), rtl::EInvalidOperation);
}

// Each non-finite coordinate is written as 0, while the finite ones keep their values, giving [0 0
// 0 100].
TEST(GeneralPDFDocument, NonFiniteBoxesAreWrittenAsZero) {
  TVKOZRLGeneralPDFDocument document;
  TVKOZRLGeneralPDFPageBoxes boxes = testsupport::SampleBoxes();
  boxes.CropBox = TRectF(std::nanf(""), 0, INFINITY, 100);
  document.BeginPage(boxes);
  EXPECT_NE(Finished(document).find("/CropBox[0 0 0 100]"), std::string::npos);
}

// ---- The back end and its service

class GeneralBackEnd : public testsupport::GeneralPDFTest {};

// EndDocument before any BeginDocument returns nullptr. After a finished document, GetPageCount is
// back to 0.
TEST_F(GeneralBackEnd, TheComponentWritesPagesIntoMemory) {
  auto pdf = NewGeneralComponent();
  ASSERT_NE(dynamic_cast<TVKOZRLGeneralPDFLib*>(pdf->PDFLib().Get()), nullptr);
  EXPECT_EQ(pdf->PDFLib()->EndDocument(false), nullptr);  // nothing begun
  const std::string bytes = SampleComponentDocument(*pdf);
  EXPECT_EQ(bytes.rfind("%PDF-1.7", 0), 0u);
  EXPECT_NE(bytes.find("/Type/Pages/Kids[4 0 R 6 0 R]/Count 2"), std::string::npos);
  EXPECT_NE(bytes.find("/MediaBox[0 0 595 842]"), std::string::npos);
  EXPECT_NE(bytes.find("/Title(Report)"), std::string::npos);
  EXPECT_EQ(pdf->GetPageCount(), 0);  // the document is done
}

// Events take zero-based page indexes, while the printed number is one-based, as in "page number 0
// 1". Setting ADefaultDraw to false on page 0 also suppresses that page's after-header event, so
// only page 1 reports one. The Sender is the back end, not the component.
TEST_F(GeneralBackEnd, BandEventsComeFromTheBackEndAndCanReplaceTheDrawing) {
  auto pdf = NewGeneralComponent();
  rtl::TObject* backEnd = dynamic_cast<rtl::TObject*>(pdf->PDFLib().Get());
  std::vector<std::string> calls;
  pdf->SetPageNumber(TVKOZRLPDFLibPageNumber::pnHeader);
  pdf->SetOnBeforeDrawHeader([&](rtl::TObject* Sender, rtl::Integer APage, const rtl::String&, const TRectF&,
                                 const IVKOZRLCustomPDFGraphicsLibPtr&, bool& ADefaultDraw) {
    calls.push_back("before header " + std::to_string(APage) + (Sender == backEnd ? " by back end" : ""));
    ADefaultDraw = APage > 0;  // the first page draws its own header
  });
  pdf->SetOnAfterDrawHeader(
      [&](rtl::TObject*, rtl::Integer APage, const rtl::String&, const TRectF&, const IVKOZRLCustomPDFGraphicsLibPtr&) {
        calls.push_back("after header " + std::to_string(APage));
      });
  pdf->SetOnAfterDrawPageNumber([&](rtl::TObject*, rtl::Integer APage, const rtl::String& ANumber, const TRectF&,
                                    const IVKOZRLCustomPDFGraphicsLibPtr&) {
    calls.push_back("page number " + std::to_string(APage) + " " + rtl::StringToUtf8(ANumber));
  });
  pdf->SetOnNewPageStarted([&](rtl::TObject*, rtl::Integer APage) { calls.push_back("new " + std::to_string(APage)); });
  pdf->BeginDocument(u"");
  pdf->NewPage();
  pdf->NewPage();
  EXPECT_EQ(pdf->GetPageCount(), 2);
  EXPECT_NE(pdf->EndDocument(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"new 0", "before header 0 by back end", "page number 0 1", "new 1",
                                             "before header 1 by back end", "after header 1", "page number 1 2"}));
}

// With a user password set, EndDocument throws ENotSupportedException and leaves the document open
// with its page. Clearing the password lets the same document finish.
TEST_F(GeneralBackEnd, PasswordsAreRefusedRatherThanWrittenInTheClear) {
  auto pdf = NewGeneralComponent();
  pdf->SetUserPassword(u"secret");
  pdf->BeginDocument(u"");
  pdf->NewPage();
  EXPECT_THROW(pdf->EndDocument(), rtl::ENotSupportedException);
  EXPECT_EQ(pdf->GetPageCount(), 1);  // still open
  pdf->SetUserPassword(u"");
  EXPECT_NE(pdf->EndDocument(), nullptr);
}

// With a file name, EndDocument writes the file and returns nullptr. A folder that does not exist
// makes it throw.
TEST_F(GeneralBackEnd, WritesFilesAtomically) {
  testsupport::TempDir dir;
  auto pdf = NewGeneralComponent();
  const std::string file = dir.File("out.pdf");
  pdf->BeginDocument(rtl::Utf8ToString(file));
  pdf->NewPage();
  EXPECT_EQ(pdf->EndDocument(), nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(file).rfind("%PDF-1.7", 0), 0u);
  // A folder that does not exist: the failure is raised, not reported as success.
  pdf->BeginDocument(rtl::Utf8ToString(dir.File("missing/out.pdf")));
  pdf->NewPage();
  EXPECT_THROW(pdf->EndDocument(), rtl::Exception);
}

// The general back end reads nothing: opening a stream leaves no document open, unlocking fails,
// and the producer is empty.
TEST_F(GeneralBackEnd, ReadsNothing) {
  auto pdf = NewGeneralComponent();
  rtl::TMemoryStream stream;
  pdf->OpenDocument(&stream);
  pdf->GetDocumentInfo();
  EXPECT_FALSE(pdf->IsDocumentOpened());
  EXPECT_FALSE(pdf->UnlockWithPassword(u"x"));
  EXPECT_EQ(pdf->GetProducer(), u"");
}

// Band text goes through the same font check, so the ideograph in the header is reported by the
// back end.
TEST_F(GeneralBackEnd, BandTextAFontCannotShowIsReported) {
  auto pdf = NewGeneralComponent();
  pdf->SetHeader(u"a\u4E2D");
  pdf->BeginDocument(u"");
  pdf->NewPage();
  pdf->EndDocument();
  auto& backEnd = dynamic_cast<TVKOZRLGeneralPDFLib&>(*pdf->PDFLib().Get());
  EXPECT_EQ(backEnd.MissingChars(), std::vector<rtl::Word>{0x4E2D});
}

// The service is already registered before this test runs. Registering again keeps the same
// instance, unregistering removes it, and the test re-registers it at the end so later tests still
// find it.
TEST_F(GeneralBackEnd, TheServiceIsRegisteredOnce) {
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  const rtl::TIntfPtr<rtl::IInterface> first = registry->GetPlatformService(IVKOZRLPDFLibGeneralService::IID);
  ASSERT_TRUE(first);
  RegisterPDFLibGeneralService();
  EXPECT_EQ(registry->GetPlatformService(IVKOZRLPDFLibGeneralService::IID).Get(), first.Get());
  UnRegisterPDFLibGeneralService();
  EXPECT_FALSE(registry->SupportsPlatformService(IVKOZRLPDFLibGeneralService::IID));
  RegisterPDFLibGeneralService();
  EXPECT_TRUE(registry->SupportsPlatformService(IVKOZRLPDFLibGeneralService::IID));
}

}  // namespace
}  // namespace vkozrl
