#pragma once
// Everything a reader of a PDF document asks of it, for the malformed-input test and the
// fuzz target: damaged documents go through every query and the page drawing, and what
// they answer must hang together.
#include <cmath>
#include <string>

#include "platform/pdf/CGPDFDocument.h"
#include "platform/ui/Bitmap.h"

namespace testsupport {

// A box is in order, finite, and (but the media box) inside the media box.
inline bool BoxHangsTogether(const ios::CGRect& ABox, const ios::CGRect& AMedia) {
  const double right = ABox.origin.x + ABox.size.width, bottom = ABox.origin.y + ABox.size.height;
  return std::isfinite(right) && std::isfinite(bottom) && ABox.size.width >= 0 && ABox.size.height >= 0 &&
         ABox.origin.x >= AMedia.origin.x && ABox.origin.y >= AMedia.origin.y &&
         right <= AMedia.origin.x + AMedia.size.width && bottom <= AMedia.origin.y + AMedia.size.height;
}

// Opens ABytes, tries a password, reads the information and the boxes of the first pages
// and draws the first page into a small bitmap. Returns what did not hang together, or
// an empty text.
inline std::string WalkPDFDocument(const std::uint8_t* ABytes, std::size_t ASize) {
  using namespace ios;
  CFDataRef data = CFDataCreate(ABytes, ASize);
  CGDataProviderRef provider = CGDataProviderCreateWithCFData(data);
  CFRelease(data);
  CGPDFDocumentRef document = CGPDFDocumentCreateWithProvider(provider);
  CGDataProviderRelease(provider);
  if (!document) return "";
  std::string fault;
  if (!CGPDFDocumentIsUnlocked(document) && !CGPDFDocumentUnlockWithPassword(document, "password") &&
      (CGPDFDocumentGetNumberOfPages(document) != 0 || CGPDFDocumentGetInfo(document)))
    fault = "a locked document shows pages or information";
  CGPDFStringRef text = nullptr;
  for (const char* key : {"Title", "Author", "Keywords", "CreationDate"})
    if (CGPDFDictionaryGetString(CGPDFDocumentGetInfo(document), key, &text)) CGPDFStringCopyTextString(text);
  for (std::size_t n = 1; n <= 3; ++n) {
    CGPDFPageRef page = CGPDFDocumentGetPage(document, n);
    const CGRect media = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
    for (CGPDFBox box : {kCGPDFMediaBox, kCGPDFCropBox, kCGPDFBleedBox, kCGPDFTrimBox, kCGPDFArtBox})
      if (!BoxHangsTogether(CGPDFPageGetBoxRect(page, box), media)) fault = "a box outside its media box";
  }
  fmx::TBitmap bitmap(32, 32);
  CGContextRef context = CGBitmapContextCreate(bitmap);
  CGContextScaleCTM(context, 0.1, 0.1);
  CGContextDrawPDFPage(context, CGPDFDocumentGetPage(document, 1));
  CGContextRelease(context);
  CGPDFDocumentRelease(document);
  return fault;
}

}  // namespace testsupport
