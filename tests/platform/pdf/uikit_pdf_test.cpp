// The PDF context stand-in: pages drawn through the current native context, written into a
// data object or a file with their information, boxes and encryption, read back through
// the PDF document stand-in.
#include "platform/pdf/UIKitPDF.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PDFSamples.h"
#include "platform/pdf/CGPDFDocument.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Utf8.h"
#include "support/FileReplacement.h"
#include "support/TempDir.h"

namespace ios {
namespace {

fmx::TBrush Red() {
  fmx::TBrush red;
  red.Color = 0xFFFF0000;
  return red;
}

// A document of APages pages, each with a red square, written into data.
CFMutableDataRef WriteDocument(CFDictionaryRef AInfo, int APages, CFDictionaryRef APageInfo = nullptr) {
  // The returned data belongs to the caller, who must release it; UIGraphicsEndPDFContext is what
  // fills it.
  CFMutableDataRef data = CFDataCreateMutable();
  UIGraphicsBeginPDFContextToData(data, CGRectMake(0, 0, 200, 100), AInfo);
  for (int i = 0; i < APages; ++i) {
    // Page i is 200 wide and 100 + 100 * i high, so page 1 is 200 x 100 and page 2 is 200 x 200.
    // APageInfo, which may be null, goes to every page.
    UIGraphicsBeginPDFPageWithInfo(CGRectMake(0, 0, 200, 100 + 100 * i), APageInfo);
    fmx::TPathData square;
    square.AddRectangle(rtl::TRectF(0, 0, 10, 10), 0, 0);
    UIGraphicsGetCurrentContext()->FillPath(square, Red(), 1);
  }
  // EXPECT is used rather than ASSERT because a fatal assertion cannot return from a function that
  // returns a value.
  EXPECT_TRUE(UIGraphicsEndPDFContext());
  return data;
}

using pdfsamples::InfoText;

TEST(UIKitPDF, PagesTakeTheirOwnSizeAndTheDocumentItsInformation) {
  CFMutableDictionaryRef info = CFDictionaryCreateMutable();
  CFDictionarySetValue(info, kCGPDFContextTitle, rtl::String(u"Pages \u00E9t\u00E9"));
  CFDictionarySetValue(info, kCGPDFContextAuthor, rtl::String(u"Author"));
  CFDictionarySetValue(info, kCGPDFContextSubject, rtl::String(u""));  // given, so written
  CFDictionarySetValue(info, kCGPDFContextKeywords, std::vector<rtl::String>{u"a", u"b c"});
  CFMutableDataRef data = WriteDocument(info, 2);
  CFRelease(info);
  // The data must hold at least the four header bytes before they are compared.
  ASSERT_GT(CFDataGetLength(data), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), 4), "%PDF");

  CGPDFDocumentRef document = pdfsamples::OpenData(data);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 2u);
  // Page 2 was begun with a height of 100 + 100 * 1 = 200.
  EXPECT_EQ(CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, 2), kCGPDFMediaBox).size.height, 200);
  EXPECT_EQ(InfoText(document, "Title"), u"Pages \u00E9t\u00E9");
  EXPECT_EQ(InfoText(document, "Author"), u"Author");
  EXPECT_EQ(InfoText(document, "Subject"), u"");
  // The two keywords come back as one string joined with ", ".
  EXPECT_EQ(InfoText(document, "Keywords"), u"a, b c");
  // Creator was never set, and this is what InfoText reports for a key the Info dictionary lacks.
  EXPECT_EQ(InfoText(document, "Creator"), u"<none>");
  // No password was given, so the document is written without encryption.
  EXPECT_FALSE(CGPDFDocumentIsEncrypted(document));
  CGPDFDocumentRelease(document);
  CFRelease(data);
}

TEST(UIKitPDF, PageInformationSetsTheFourBoxes) {
  CFMutableDictionaryRef pageInfo = CFDictionaryCreateMutable();
  CFDictionarySetValue(pageInfo, kCGPDFContextCropBox, CGPDFBoxData(CGRectMake(10, 10, 180, 80)));
  CFDictionarySetValue(pageInfo, kCGPDFContextBleedBox, CGPDFBoxData(CGRectMake(5, 5, 190, 90)));
  CFDictionarySetValue(pageInfo, kCGPDFContextTrimBox, CGPDFBoxData(CGRectMake(20, 20, 160, 60)));
  CFDictionarySetValue(pageInfo, kCGPDFContextArtBox, rtl::TBytes(3, 0));  // not a box: not written
  // The info dictionary is null here, so the page boxes are the only settings given.
  CFMutableDataRef data = WriteDocument(nullptr, 1, pageInfo);
  CFRelease(pageInfo);
  CGPDFDocumentRef document = pdfsamples::OpenData(data);
  ASSERT_NE(document, nullptr);
  CGPDFPageRef page = CGPDFDocumentGetPage(document, 1);
  // Boxes come back as origin and size, just as they were given.
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFCropBox).origin.x, 10);
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFBleedBox).size.width, 190);
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFTrimBox).size.height, 60);
  EXPECT_EQ(CGPDFPageGetBoxRect(page, kCGPDFArtBox).size.width, 180);  // defaults to the crop box
  CGPDFDocumentRelease(document);
  CFRelease(data);
}

// LockedWithoutPassword says whether the document stays locked when opened with no password. Opens
// is the password the test then unlocks it with.
struct TPasswordCase {
  const char* Why;
  const char16_t* User;
  const char16_t* Owner;
  bool LockedWithoutPassword;
  const char* Opens;  // a password that unlocks
};
void PrintTo(const TPasswordCase& C, std::ostream* AOut) { *AOut << C.Why; }

class UIKitPDFPasswords : public testing::TestWithParam<TPasswordCase> {};

TEST_P(UIKitPDFPasswords, EncryptTheDocument) {
  const TPasswordCase& c = GetParam();
  CFMutableDictionaryRef info = CFDictionaryCreateMutable();
  // An empty string in the table means the password is not set at all.
  if (*c.User) CFDictionarySetValue(info, kCGPDFContextUserPassword, rtl::String(c.User));
  if (*c.Owner) CFDictionarySetValue(info, kCGPDFContextOwnerPassword, rtl::String(c.Owner));
  CFMutableDataRef data = WriteDocument(info, 1);
  CFRelease(info);
  CGPDFDocumentRef document = pdfsamples::OpenData(data);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(CGPDFDocumentIsEncrypted(document));
  // A document with only an owner password opens unlocked; any user password locks it.
  EXPECT_EQ(CGPDFDocumentIsUnlocked(document), !c.LockedWithoutPassword);
  // A locked document reports zero pages until it is unlocked.
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), c.LockedWithoutPassword ? 0u : 1u);
  // A wrong password is tried first, to show that unlocking does not accept just any password.
  EXPECT_FALSE(CGPDFDocumentUnlockWithPassword(document, "wrong"));
  // In the owner-only row the document is already unlocked, and unlocking it again must still
  // succeed.
  EXPECT_TRUE(CGPDFDocumentUnlockWithPassword(document, c.Opens));
  EXPECT_TRUE(CGPDFDocumentIsUnlocked(document));
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
  // The passwords are not in the file.
  const std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
  // Every password in the table contains "s3cret", so this one search covers all of them.
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
  CGPDFDocumentRelease(document);
  CFRelease(data);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UIKitPDFPasswords,
    testing::Values(
        TPasswordCase{"user and owner: the user's opens", u"s3cret-user", u"s3cret-owner", true, "s3cret-user"},
        TPasswordCase{"user and owner: the owner's opens too", u"s3cret-user", u"s3cret-owner", true, "s3cret-owner"},
        TPasswordCase{"owner only: opens without a password", u"", u"s3cret-owner", false, ""},
        TPasswordCase{"user only: still needs it", u"s3cret-user", u"", true, "s3cret-user"}));

TEST(UIKitPDF, TheOpenPDFContextIsTheCurrentContextUntilItEnds) {
  // No context is current until the test pushes one.
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
  fmx::TBitmap bitmap(4, 4);
  CGContextRef bitmapContext = CGBitmapContextCreate(bitmap);
  UIGraphicsPushContext(bitmapContext);
  CGContextRelease(bitmapContext);  // the stack holds it
  EXPECT_EQ(UIGraphicsGetCurrentContext(), bitmapContext);

  CFMutableDataRef data = CFDataCreateMutable();
  // Beginning the PDF context makes it current, above the pushed bitmap context.
  UIGraphicsBeginPDFContextToData(data, CGRectMake(0, 0, 100, 100), nullptr);
  CGContextRef pdfContext = UIGraphicsGetCurrentContext();
  EXPECT_NE(pdfContext, bitmapContext);
  UIGraphicsBeginPDFPage();
  EXPECT_TRUE(UIGraphicsEndPDFContext());
  // Ending the PDF context brings back the context that was current before it began.
  EXPECT_EQ(UIGraphicsGetCurrentContext(), bitmapContext);
  UIGraphicsPopContext();
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
  UIGraphicsPopContext();  // empty: nothing happens
  // With no PDF context open, ending reports failure and writes nothing.
  EXPECT_FALSE(UIGraphicsEndPDFContext());
  CFRelease(data);
}

TEST(UIKitPDF, BeginningASecondContextEndsTheFirst) {
  CFMutableDataRef first = CFDataCreateMutable(), second = CFDataCreateMutable();
  UIGraphicsBeginPDFContextToData(first, CGRectMake(0, 0, 100, 100), nullptr);
  UIGraphicsBeginPDFPage();
  // Beginning the second context ends the first, which writes the first document into its data.
  UIGraphicsBeginPDFContextToData(second, CGRectMake(0, 0, 100, 100), nullptr);
  EXPECT_GT(CFDataGetLength(first), 0u);
  // The second data stays empty until its own context ends.
  EXPECT_EQ(CFDataGetLength(second), 0u);
  UIGraphicsBeginPDFPage();
  EXPECT_TRUE(UIGraphicsEndPDFContext());
  EXPECT_GT(CFDataGetLength(second), 0u);
  CFRelease(first);
  CFRelease(second);
}

TEST(UIKitPDF, AFileIsReplacedOnlyWhenTheWholeDocumentIsWritten) {
  EXPECT_TRUE(testsupport::SaveReplacesTheFile([](const std::string& APath) {
    ASSERT_TRUE(UIGraphicsBeginPDFContextToFile(rtl::Utf8ToString(APath), CGRectMake(0, 0, 100, 100), nullptr));
    UIGraphicsBeginPDFPage();
    ASSERT_TRUE(UIGraphicsEndPDFContext());
  }));
  // A folder that does not exist gives no context; a folder in the file's place fails at the end.
  const testsupport::TempDir dir;
  EXPECT_FALSE(UIGraphicsBeginPDFContextToFile(rtl::Utf8ToString(dir.File("no/such.pdf")), CGRect(), nullptr));
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
  std::filesystem::create_directory(dir.File("folder"));
  // A folder path is still accepted at begin, so the error can only appear when the document is
  // written.
  ASSERT_TRUE(UIGraphicsBeginPDFContextToFile(rtl::Utf8ToString(dir.File("folder")), CGRect(), nullptr));
  UIGraphicsBeginPDFPage();
  EXPECT_FALSE(UIGraphicsEndPDFContext());
  // The failed write leaves the folder where it was; no file takes its place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

TEST(UIKitPDF, DataIsWrittenToAFileAtomically) {
  // Nine is the length of "new bytes".
  CFDataRef data = CFDataCreate(reinterpret_cast<const std::uint8_t*>("new bytes"), 9);
  EXPECT_TRUE(testsupport::SaveReplacesTheFile(
      [&](const std::string& APath) { ASSERT_TRUE(CFDataWriteToFile(data, rtl::Utf8ToString(APath))); }));
  const testsupport::TempDir dir;
  EXPECT_FALSE(CFDataWriteToFile(data, rtl::Utf8ToString(dir.Path())));  // a folder
  CFRelease(data);
}

}  // namespace
}  // namespace ios
