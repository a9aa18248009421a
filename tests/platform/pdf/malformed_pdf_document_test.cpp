// Damaged PDF documents: every prefix of a small document and mutants of it and of one the
// PDF context wrote either open or give nil; nothing raises or crashes, and what an opened
// one answers hangs together.
#include <gtest/gtest.h>

#include "PDFSamples.h"
#include "platform/pdf/UIKitPDF.h"
#include "support/Malformed.h"
#include "support/PDFDocumentWalk.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Bytes(const std::string& AText) { return TBytes(AText.begin(), AText.end()); }

TBytes WrittenDocument() {
  ios::CFMutableDataRef data = ios::CFDataCreateMutable();
  ios::CFMutableDictionaryRef info = ios::CFDictionaryCreateMutable();
  ios::CFDictionarySetValue(info, ios::kCGPDFContextTitle, rtl::String(u"Title"));
  ios::CFDictionarySetValue(info, ios::kCGPDFContextUserPassword, rtl::String(u"password"));
  ios::UIGraphicsBeginPDFContextToData(data, ios::CGRectMake(0, 0, 50, 50), info);
  ios::UIGraphicsBeginPDFPage();
  ios::UIGraphicsEndPDFContext();
  TBytes bytes = data->Bytes;
  ios::CFRelease(info);
  ios::CFRelease(data);
  return bytes;
}

TEST(MalformedPDFDocument, OpensOrGivesNilNeverRaises) {
  const std::vector<TBytes> samples = {Bytes(pdfsamples::TwoPages(pdfsamples::kInfo)), WrittenDocument()};
  std::vector<TBytes> specials = testsupport::ByteSpecials();
  for (const char* token : {"obj", "endobj", "stream", "R", "<<", ">>", "/Kids", "/Parent 1 0 R", "xref", "9999999999"})
    specials.push_back(Bytes(token));
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, specials, 150, [](const TBytes& AInput) {
    std::string fault;
    const testing::AssertionResult clean =
        testsupport::EndsCleanly<>([&] { fault = testsupport::WalkPDFDocument(AInput.data(), AInput.size()); });
    return !clean ? clean : fault.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << fault;
  }));
}

// The reader keeps what qpdf reports instead of letting it print; a damaged document is
// no document and leaves nothing on stderr.
TEST(MalformedPDFDocument, DamageFoundAfterReadingPrintsNothing) {
  const std::string rows[] = {
      // The catalogue is a number.
      pdfsamples::PDFFromObjects({"42"}),
      // The page tree is its own kid.
      pdfsamples::PDFFromObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}),
  };
  for (const std::string& row : rows) {
    ios::CFDataRef data = ios::CFDataCreate(reinterpret_cast<const std::uint8_t*>(row.data()), row.size());
    testing::internal::CaptureStderr();
    ios::CGPDFDocumentRef document = pdfsamples::OpenData(data);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << row;
    EXPECT_EQ(document, nullptr) << row;
    ios::CFRelease(data);
  }
}

}  // namespace
