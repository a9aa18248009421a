// The PDF context's files judged by qpdf and poppler's tools, and the PDF document reader
// judged against pdfinfo on a file another tool wrote.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "PDFSamples.h"
#include "platform/pdf/CGPDFDocument.h"
#include "platform/pdf/UIKitPDF.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace ios {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;

// Writes APath with two pages (200 x 100 and 300 x 400 points) and the boxes of APageInfo.
void WriteFile(const std::string& APath, CFDictionaryRef AInfo, CFDictionaryRef APageInfo) {
  // A failed ASSERT inside this void helper only returns from the helper, so the calling test
  // keeps running on whatever was written.
  ASSERT_TRUE(UIGraphicsBeginPDFContextToFile(rtl::Utf8ToString(APath), CGRectMake(0, 0, 200, 100), AInfo));
  // An empty rect makes the first page take the context's 200 x 100 bounds, which is the MediaBox
  // the pdfinfo test expects for page 1.
  UIGraphicsBeginPDFPageWithInfo(CGRect(), APageInfo);
  fmx::TBrush blue;
  blue.Color = 0xFF0000FF;
  fmx::TPathData square;
  square.AddRectangle(rtl::TRectF(10, 10, 50, 50), 0, 0);
  // The square is drawn through the current context, and the open PDF context is that context.
  UIGraphicsGetCurrentContext()->FillPath(square, blue, 1);
  // The first page is never ended explicitly: beginning the second page closes it.
  UIGraphicsBeginPDFPageWithInfo(CGRectMake(0, 0, 300, 400), APageInfo);
  // The file is written only here, and the result reports whether the write succeeded.
  ASSERT_TRUE(UIGraphicsEndPDFContext());
}

// "Page    1 CropBox:   5.00 ..." lines of pdfinfo -box as "1 CropBox" -> the four numbers.
std::map<std::string, std::array<double, 4>> PdfinfoBoxes(const std::string& AOutput) {
  std::map<std::string, std::array<double, 4>> boxes;
  std::istringstream lines(AOutput);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string page, number, name;
    std::array<double, 4> v{};
    // All seven fields must extract, so lines whose fourth word is not a number are skipped.
    // Example: "Page    1 CropBox:   10.00 10.00 160.00 90.00" gives page "Page", number "1" and
    // name "CropBox:", and the key becomes "1 CropBox" once the colon is cut. A later line with
    // the same key overwrites the earlier one.
    if (words >> page >> number >> name >> v[0] >> v[1] >> v[2] >> v[3] && page == "Page" && name.ends_with("Box:"))
      boxes[number + " " + name.substr(0, name.size() - 1)] = v;
  }
  return boxes;
}

TEST(UIKitPDFOracle, InformationPagesAndBoxesAreWhatPdfinfoReads) {
  const testsupport::TempDir dir;
  const std::string path = dir.File("info.pdf");
  CFMutableDictionaryRef info = CFDictionaryCreateMutable();
  CFDictionarySetValue(info, kCGPDFContextTitle, rtl::String(u"A title \u00E9"));
  CFDictionarySetValue(info, kCGPDFContextAuthor, rtl::String(u"An author"));
  CFDictionarySetValue(info, kCGPDFContextSubject, rtl::String(u"A subject"));
  CFDictionarySetValue(info, kCGPDFContextCreator, rtl::String(u"A creator"));
  CFDictionarySetValue(info, kCGPDFContextKeywords, std::vector<rtl::String>{u"one", u"two"});
  CFMutableDictionaryRef pageInfo = CFDictionaryCreateMutable();
  // CGPDFBoxData takes origin and size, while pdfinfo prints corners, so (10, 10, 150, 80) reads
  // back as 10 10 160 90.
  CFDictionarySetValue(pageInfo, kCGPDFContextCropBox, CGPDFBoxData(CGRectMake(10, 10, 150, 80)));
  CFDictionarySetValue(pageInfo, kCGPDFContextTrimBox, CGPDFBoxData(CGRectMake(20, 20, 100, 50)));
  // Both pages get the same page info, so page 2 carries these crop and trim boxes too.
  WriteFile(path, info, pageInfo);
  CFRelease(info);
  CFRelease(pageInfo);

  // qpdf exits with 0 only when its check finds neither errors nor warnings.
  const testsupport::TToolResult check = RunTool("qpdf --check " + Quoted(path));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  // The -box option adds the box lines, and -f 1 -l 2 limits them to the two pages.
  const testsupport::TToolResult pdfinfo = RunTool("pdfinfo -box -f 1 -l 2 " + Quoted(path));
  ASSERT_EQ(pdfinfo.ExitCode, 0) << pdfinfo.Output;
  // Each expected line is matched with its newline, so trailing extra text fails the match. The é
  // shows that non-ASCII text survives, and the keyword list comes back joined with ", ".
  for (const char* line :
       {"Title:           A title \u00E9\n", "Author:          An author\n", "Subject:         A subject\n",
        "Creator:         A creator\n", "Keywords:        one, two\n", "Pages:           2\n", "Encrypted:       no\n"})
    EXPECT_NE(pdfinfo.Output.find(line), std::string::npos) << line << pdfinfo.Output;
  const auto boxes = PdfinfoBoxes(pdfinfo.Output);
  EXPECT_EQ(boxes.at("1 MediaBox"), (std::array<double, 4>{0, 0, 200, 100}));
  EXPECT_EQ(boxes.at("1 CropBox"), (std::array<double, 4>{10, 10, 160, 90}));
  EXPECT_EQ(boxes.at("1 TrimBox"), (std::array<double, 4>{20, 20, 120, 70}));
  // Page 2 was begun with its own 300 x 400 rect, which replaces the context's default size.
  EXPECT_EQ(boxes.at("2 MediaBox"), (std::array<double, 4>{0, 0, 300, 400}));
  EXPECT_EQ(boxes.at("2 BleedBox"), (std::array<double, 4>{10, 10, 160, 90}));  // the crop box's default
}

// One row of the permission table: the two flags written into the document info, and the words
// qpdf's --show-encryption prints for them.
struct TPermissionCase {
  const char* Why;
  bool AllowsPrinting;
  bool AllowsCopying;
  const char* Print;    // qpdf's word for high-resolution printing
  const char* Extract;  // and for extracting
};
// gtest calls this to name a case by its Why text instead of dumping the struct's bytes.
void PrintTo(const TPermissionCase& C, std::ostream* AOut) { *AOut << C.Why; }

class UIKitPDFOraclePermissions : public testing::TestWithParam<TPermissionCase> {};

TEST_P(UIKitPDFOraclePermissions, AreEncryptedWithAES256) {
  const TPermissionCase& c = GetParam();
  const testsupport::TempDir dir;
  const std::string path = dir.File("locked.pdf");
  CFMutableDictionaryRef info = CFDictionaryCreateMutable();
  // Both passwords are set so that the owner password can later be given to qpdf and be recognised
  // as the owner's.
  CFDictionarySetValue(info, kCGPDFContextUserPassword, rtl::String(u"user-pw"));
  CFDictionarySetValue(info, kCGPDFContextOwnerPassword, rtl::String(u"owner-pw"));
  CFDictionarySetValue(info, kCGPDFContextAllowsPrinting, c.AllowsPrinting);
  CFDictionarySetValue(info, kCGPDFContextAllowsCopying, c.AllowsCopying);
  WriteFile(path, info, nullptr);
  CFRelease(info);

  EXPECT_NE(RunTool("pdfinfo " + Quoted(path)).ExitCode, 0);  // no password: refused
  // -upw hands pdfinfo the user password, which must be enough to read the file.
  EXPECT_EQ(RunTool("pdfinfo -upw user-pw " + Quoted(path)).ExitCode, 0);
  const testsupport::TToolResult check = RunTool("qpdf --check --password=user-pw " + Quoted(path));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  // With the owner password, qpdf reports the permission flags and which password matched.
  const testsupport::TToolResult shown = RunTool("qpdf --show-encryption --password=owner-pw " + Quoted(path));
  ASSERT_EQ(shown.ExitCode, 0) << shown.Output;
  // R = 6 and AESv3 are qpdf's names for the 256-bit AES security handler.
  for (const std::string& line :
       {std::string("R = 6\n"), std::string("Supplied password is owner password\n"),
        std::string("print high resolution: ") + c.Print + "\n",
        std::string("extract for any purpose: ") + c.Extract + "\n", std::string("file encryption method: AESv3\n")})
    EXPECT_NE(shown.Output.find(line), std::string::npos) << line << shown.Output;
}

INSTANTIATE_TEST_SUITE_P(Table, UIKitPDFOraclePermissions,
                         testing::Values(TPermissionCase{"both allowed", true, true, "allowed", "allowed"},
                                         TPermissionCase{"no printing", false, true, "not allowed", "allowed"},
                                         TPermissionCase{"no copying", true, false, "allowed", "not allowed"}));

TEST(UIKitPDFOracle, TheReaderAgreesWithPdfinfoOnAFileQpdfWrote) {
  const testsupport::TempDir dir;
  // The hand-written two-page sample is saved first, so that qpdf can rewrite it into a file the
  // PDF context did not produce.
  std::ofstream(dir.File("hand.pdf"), std::ios::binary) << pdfsamples::TwoPages(pdfsamples::kInfo);
  const std::string path = dir.File("qpdf.pdf");
  // "--encrypt '' owner 256" sets an empty user password, the owner password "owner" and AES-256.
  // --object-streams=generate packs objects into object streams.
  const testsupport::TToolResult rewrite = RunTool("qpdf --object-streams=generate --encrypt '' owner 256 -- " +
                                                   Quoted(dir.File("hand.pdf")) + " " + Quoted(path));
  ASSERT_EQ(rewrite.ExitCode, 0) << rewrite.Output;
  const testsupport::TToolResult pdfinfo = RunTool("pdfinfo -box -f 1 -l 2 " + Quoted(path));
  ASSERT_EQ(pdfinfo.ExitCode, 0) << pdfinfo.Output;
  // pdfinfo's values become the expectations for every page and box, so the reader is judged
  // against pdfinfo rather than against fixed numbers.
  const auto expected = PdfinfoBoxes(pdfinfo.Output);

  CFURLRef url = CFURLCreateWithFileSystemPath(rtl::Utf8ToString(path), kCFURLPOSIXPathStyle, false);
  CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(url);
  CFRelease(url);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(CGPDFDocumentIsEncrypted(document));
  EXPECT_TRUE(CGPDFDocumentIsUnlocked(document));  // an empty user password
  ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 2u);
  // All five boxes are compared on both pages. Whatever default pdfinfo uses for a box the file
  // lacks, the reader must give the same.
  const std::pair<CGPDFBox, const char*> names[] = {{kCGPDFMediaBox, "MediaBox"},
                                                    {kCGPDFCropBox, "CropBox"},
                                                    {kCGPDFBleedBox, "BleedBox"},
                                                    {kCGPDFTrimBox, "TrimBox"},
                                                    {kCGPDFArtBox, "ArtBox"}};
  for (std::size_t n = 1; n <= 2; ++n)
    for (const auto& [box, name] : names) {
      const CGRect r = CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, n), box);
      // The reader returns origin and size; origin plus size gives the upper-right corner that
      // pdfinfo prints.
      EXPECT_EQ((std::array<double, 4>{r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height}),
                expected.at(std::to_string(n) + " " + name))
          << n << " " << name;
    }
  CGPDFStringRef text = nullptr;
  // The author comes from the Info dictionary, is decoded to text, and must match pdfinfo's Author
  // line exactly.
  ASSERT_TRUE(CGPDFDictionaryGetString(CGPDFDocumentGetInfo(document), "Author", &text));
  EXPECT_NE(pdfinfo.Output.find("Author:          " + rtl::StringToUtf8(CGPDFStringCopyTextString(text)) + "\n"),
            std::string::npos)
      << pdfinfo.Output;
  CGPDFDocumentRelease(document);
}

}  // namespace
}  // namespace ios
