// The PDF document stand-in: opening from bytes and files, information, page boxes and
// drawing a page into a native graphics context.
#include "platform/pdf/CGPDFDocument.h"

#include <gtest/gtest.h>

#include <fstream>

#include "PDFSamples.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/TempDir.h"

namespace ios {

// Lets gtest show a CGRect as origin and size when an expectation fails.
void PrintTo(const CGRect& R, std::ostream* AOut) {
  *AOut << "(" << R.origin.x << ", " << R.origin.y << ", " << R.size.width << " x " << R.size.height << ")";
}
// Compares the fields exactly; every expected box is made of whole numbers.
bool operator==(const CGRect& A, const CGRect& B) {
  return A.origin.x == B.origin.x && A.origin.y == B.origin.y && A.size.width == B.size.width &&
         A.size.height == B.size.height;
}

namespace {

using pdfsamples::InfoText;

// The data is released as soon as the document is opened, so the document must hold its own bytes.
CGPDFDocumentRef FromBytes(const std::string& ABytes) {
  CFDataRef data = CFDataCreate(reinterpret_cast<const std::uint8_t*>(ABytes.data()), ABytes.size());
  CGPDFDocumentRef document = pdfsamples::OpenData(data);
  CFRelease(data);
  return document;
}

// Empty bytes, text that is no PDF and a nil provider all give nil.
TEST(CGPDFDocument, BytesThatAreNoDocumentGiveNil) {
  EXPECT_EQ(FromBytes(""), nullptr);
  EXPECT_EQ(FromBytes("not a PDF document at all"), nullptr);
  EXPECT_EQ(CGPDFDocumentCreateWithProvider(nullptr), nullptr);
  // Queries on nil answer as for an empty, closed document.
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(nullptr), 0u);
  // A nil document is neither unlocked nor unlockable with any password.
  EXPECT_FALSE(CGPDFDocumentIsUnlocked(nullptr));
  EXPECT_FALSE(CGPDFDocumentUnlockWithPassword(nullptr, ""));
  EXPECT_EQ(CGPDFDocumentGetInfo(nullptr), nullptr);
}

TEST(CGPDFDocument, KeepsItsOwnCopyOfTheBytes) {
  std::string bytes = pdfsamples::TwoPages(pdfsamples::kInfo);
  CGPDFDocumentRef document = FromBytes(bytes);
  ASSERT_NE(document, nullptr);
  bytes.assign(bytes.size(), 'x');  // the caller's bytes are gone
  // The page count and title are still read after the caller's string was overwritten.
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 2u);
  EXPECT_EQ(InfoText(document, "Title"), u"Hand made");
  EXPECT_FALSE(CGPDFDocumentIsEncrypted(document));
  EXPECT_TRUE(CGPDFDocumentIsUnlocked(document));
  CGPDFDocumentRelease(document);
}

TEST(CGPDFDocument, PagesAreNumberedFromOne) {
  CGPDFDocumentRef document = FromBytes(pdfsamples::TwoPages(""));
  ASSERT_NE(document, nullptr);
  // Two pages: index 0 and index 3 lie outside 1 to 2.
  EXPECT_EQ(CGPDFDocumentGetPage(document, 0), nullptr);
  EXPECT_NE(CGPDFDocumentGetPage(document, 1), nullptr);
  EXPECT_NE(CGPDFDocumentGetPage(document, 2), nullptr);
  EXPECT_EQ(CGPDFDocumentGetPage(document, 3), nullptr);
  EXPECT_EQ(CGPDFDocumentGetInfo(document), nullptr);  // no information dictionary
  CGPDFDocumentRelease(document);
}

TEST(CGPDFDocument, InformationTextsAreDecodedAndOtherEntriesAreNoText) {
  CGPDFDocumentRef document = FromBytes(pdfsamples::TwoPages(pdfsamples::kInfo));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(InfoText(document, "Author"), u"Zo\u00EB");                 // UTF-16 with its mark
  EXPECT_EQ(InfoText(document, "Keywords"), u"one , two,,three ");      // as written; splitting is the caller's
  EXPECT_EQ(InfoText(document, "CreationDate"), u"D:20240102030405Z");  // unconverted
  EXPECT_EQ(InfoText(document, "Subject"), u"<none>");                  // a number
  EXPECT_EQ(InfoText(document, "Producer"), u"<none>");                 // missing
  // Passing nullptr for the result only asks whether a text entry exists, and Title does.
  EXPECT_TRUE(CGPDFDictionaryGetString(CGPDFDocumentGetInfo(document), "Title", nullptr));  // only asked
  CGPDFDocumentRelease(document);
}

// Why names the row in test output through PrintTo; Page counts from one.
struct TBoxCase {
  const char* Why;
  std::size_t Page;
  CGPDFBox Box;
  CGRect Expected;
};
void PrintTo(const TBoxCase& C, std::ostream* AOut) { *AOut << C.Why; }

class CGPDFPageBoxes : public testing::TestWithParam<TBoxCase> {};

TEST_P(CGPDFPageBoxes, AreReadWithTheirDefaultsAndCutToTheMediaBox) {
  CGPDFDocumentRef document = FromBytes(pdfsamples::TwoPages(""));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, GetParam().Page), GetParam().Box), GetParam().Expected);
  CGPDFDocumentRelease(document);
}

// Trace: CropBox [5 0 90 45] gives (5, 0) and 85 x 45. TrimBox [80 40 20 10], put in order as [20
// 10 80 40], gives 60 x 30. ArtBox [50 -20 200 30], cut to [0 0 100 50], becomes [50 0 100 30],
// that is 50 x 30.
INSTANTIATE_TEST_SUITE_P(
    Table, CGPDFPageBoxes,
    testing::Values(TBoxCase{"media box inherited from the page tree", 1, kCGPDFMediaBox, CGRectMake(0, 0, 100, 50)},
                    TBoxCase{"crop box as given", 1, kCGPDFCropBox, CGRectMake(5, 0, 85, 45)},
                    TBoxCase{"bleed box missing: the crop box", 1, kCGPDFBleedBox, CGRectMake(5, 0, 85, 45)},
                    TBoxCase{"trim box with swapped corners, put in order", 1, kCGPDFTrimBox,
                             CGRectMake(20, 10, 60, 30)},
                    TBoxCase{"art box cut to the media box", 1, kCGPDFArtBox, CGRectMake(50, 0, 50, 30)},
                    TBoxCase{"own media box of the second page", 2, kCGPDFMediaBox, CGRectMake(0, 0, 595, 842)},
                    TBoxCase{"no crop box: the media box", 2, kCGPDFCropBox, CGRectMake(0, 0, 595, 842)}));

// Found by the fuzzer: a box beside the media box read as lying outside it.
TEST(CGPDFDocument, ABoxBesideTheMediaBoxBecomesAnEmptyBoxOnItsEdge) {
  // The media box is [0 0 10 50]. The trim box [20 10 80 40] lies wholly to its right, so x is
  // clamped to 10 on both sides: width 0, with y 10 to 40 kept. The bleed box lies below and left
  // of it, so it collapses to (0, 0) with no size.
  CGPDFDocumentRef document = FromBytes(pdfsamples::PDFFromObjects(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 50] /TrimBox [20 10 80 40] /BleedBox [-30 -30 -20 -20] >>"}));
  ASSERT_NE(document, nullptr);
  CGPDFPageRef page = CGPDFDocumentGetPage(document, 1);
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFTrimBox), CGRectMake(10, 10, 0, 30));  // right of the media box
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFBleedBox), CGRectMake(0, 0, 0, 0));    // below and left of it
  CGPDFDocumentRelease(document);
}

TEST(CGPDFDocument, OpensFilesAndRefusesWhatIsNoFile) {
  const testsupport::TempDir dir;
  std::ofstream(dir.File("doc.pdf"), std::ios::binary) << pdfsamples::TwoPages("");
  // A written file opens, while a missing file and the directory itself give nil; the release is
  // also called for the nil results.
  for (const auto& [path, opens] : {std::pair{dir.File("doc.pdf"), true}, std::pair{dir.File("missing.pdf"), false},
                                    std::pair{dir.Path(), false}}) {
    CFURLRef url = CFURLCreateWithFileSystemPath(rtl::Utf8ToString(path), kCFURLPOSIXPathStyle, false);
    CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(url);
    CFRelease(url);
    EXPECT_EQ(document != nullptr, opens) << path;
    CGPDFDocumentRelease(document);
  }
}

// The page drawn as the native back end does: flipped into the context's downward y axis.
void DrawFlipped(CGContextRef AContext, CGPDFPageRef APage) {
  // The level is saved and restored so the flip does not stay in the caller's context.
  const fmx::TPaintLevel level = AContext->Save();
  // Translation applies before the scale, so PDF y maps to height - y. Trace: y = 0 becomes 50,
  // and with the outer scale of 2 that is 100, the bitmap's bottom edge.
  CGContextScaleCTM(AContext, 1, -1);
  CGContextTranslateCTM(AContext, 0, -CGPDFPageGetBoxRect(APage, kCGPDFMediaBox).size.height);
  CGContextDrawPDFPage(AContext, APage);
  AContext->RestoreTo(level);
}

TEST(CGPDFDocument, DrawsAPageAtTheContextsResolution) {
  CGPDFDocumentRef document = FromBytes(pdfsamples::TwoPages(""));
  ASSERT_NE(document, nullptr);
  // 200 x 100 pixels at scale 2 exactly fit the 100 x 50 point page.
  fmx::TBitmap bitmap(200, 100);
  CGContextRef context = CGBitmapContextCreate(bitmap);
  CGContextScaleCTM(context, 2, 2);
  DrawFlipped(context, CGPDFDocumentGetPage(document, 1));
  context->Flush();
  // The red square sits at the PDF's origin, the bottom-left corner: 20 pixels at scale 2,
  // the first 10 cut off by the crop box.
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 8, 97), 0x00000000u);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 12, 97), 0xFFFF0000u);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 18, 82), 0xFFFF0000u);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 22, 97), 0x00000000u);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 2, 2), 0x00000000u);
  // Nothing without a context or a page.
  CGContextDrawPDFPage(nullptr, CGPDFDocumentGetPage(document, 1));
  CGContextDrawPDFPage(context, nullptr);
  CGContextRelease(context);
  CGPDFDocumentRelease(document);
}

}  // namespace
}  // namespace ios
