#pragma once
// Internal to tests/platform/pdf: small PDF documents written by hand, with a correct
// cross-reference table, and the reading steps the PDF document tests share.
#include <string>
#include <vector>

#include "platform/pdf/CGPDFDocument.h"

namespace pdfsamples {

// The document in AData, nil when it is none.
inline ios::CGPDFDocumentRef OpenData(ios::CFDataRef AData) {
  ios::CGDataProviderRef provider = ios::CGDataProviderCreateWithCFData(AData);
  ios::CGPDFDocumentRef document = ios::CGPDFDocumentCreateWithProvider(provider);
  ios::CGDataProviderRelease(provider);
  return document;
}

// The information text under AKey, "<none>" when there is none.
inline rtl::String InfoText(ios::CGPDFDocumentRef ADocument, const char* AKey) {
  ios::CGPDFStringRef text = nullptr;
  if (!ios::CGPDFDictionaryGetString(ios::CGPDFDocumentGetInfo(ADocument), AKey, &text)) return u"<none>";
  return ios::CGPDFStringCopyTextString(text);
}

// AObjects are the bodies of objects 1, 2, ...; object 1 is the catalogue.
inline std::string PDFFromObjects(const std::vector<std::string>& AObjects, const std::string& ATrailerExtras = "") {
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < AObjects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + AObjects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(AObjects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(AObjects.size() + 1) + " /Root 1 0 R " + ATrailerExtras +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

inline std::string Stream(const std::string& AContent) {
  return "<< /Length " + std::to_string(AContent.size()) + " >>\nstream\n" + AContent + "\nendstream";
}

// One page of 100 x 50 points (its media box inherited from the page tree) with a red
// square of 10 at the PDF's origin (the bottom-left corner), and a second page of A4 in
// its own media box. The first page's crop box is (5, 0, 90, 45), cutting off half the square, its trim box is given
// with its corners swapped and its art box reaches past the media box.
inline std::string TwoPages(const std::string& AInfo) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 100 50] >>",
      "<< /Type /Page /Parent 2 0 R /CropBox [5 0 90 45] /TrimBox [80 40 20 10] /ArtBox [50 -20 200 30] "
      "/Contents 4 0 R >>",
      Stream("1 0 0 rg 0 0 10 10 re f"), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"};
  std::string trailer;
  if (!AInfo.empty()) {
    objects.push_back(AInfo);
    trailer = "/Info " + std::to_string(objects.size()) + " 0 R";
  }
  return PDFFromObjects(objects, trailer);
}

// The information the tests read: texts in PDFDocEncoding and in UTF-16 (Author, "Zoë"),
// a keyword list with blanks and an empty part, a date, and an entry that is no text.
inline const std::string kInfo =
    "<< /Title (Hand made) /Author <FEFF005A006F00EB> /Keywords (one , two,,three ) "
    "/CreationDate (D:20240102030405Z) /Subject 42 >>";

}  // namespace pdfsamples
