#pragma once
// Stand-in for the drawing framework's PDF documents: open a document from a file or from
// bytes (the document keeps its own copy), unlock an encrypted one, read its information
// and its pages' boxes, and draw a page into a native graphics context.
//
// Documents are outside data: more than kCGPDFDocumentMaxBytes, or bytes that cannot be
// read as a PDF document, give no document (nil), never an exception. An encrypted document
// that the empty password does not open is locked: no pages and no information until
// CGPDFDocumentUnlockWithPassword succeeds. Passwords are only handed to the PDF readers.
#include <cstddef>

#include "platform/native/CoreFoundation.h"
#include "platform/native/CoreGraphics.h"

namespace ios {

inline constexpr std::size_t kCGPDFDocumentMaxBytes = std::size_t(256) << 20;

// Bytes a document is read from (retained).
class CGDataProvider : public CFType {
 public:
  rtl::TBytes Bytes;
};
using CGDataProviderRef = const CGDataProvider*;
// A provider of AData's bytes (copied).
CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef AData);
void CGDataProviderRelease(CGDataProviderRef AProvider);

class CGPDFDocument;
using CGPDFDocumentRef = CGPDFDocument*;
// A page belongs to its document and lives as long as it does.
class CGPDFPage;
using CGPDFPageRef = const CGPDFPage*;
// The information dictionary belongs to its document and lives as long as it does.
class CGPDFDictionary;
using CGPDFDictionaryRef = const CGPDFDictionary*;
class CGPDFString;
using CGPDFStringRef = const CGPDFString*;

// Nil when the file cannot be read, is too large or is no PDF document.
CGPDFDocumentRef CGPDFDocumentCreateWithURL(CFURLRef AURL);
// Nil when the bytes are too many or are no PDF document.
CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef AProvider);
CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef ADocument);
void CGPDFDocumentRelease(CGPDFDocumentRef ADocument);

bool CGPDFDocumentIsEncrypted(CGPDFDocumentRef ADocument);
bool CGPDFDocumentIsUnlocked(CGPDFDocumentRef ADocument);
// True when APassword (UTF-8; the user's or the owner's) opens the document, which is
// then unlocked; false leaves it as it was.
bool CGPDFDocumentUnlockWithPassword(CGPDFDocumentRef ADocument, const char* APassword);

// 0 while locked.
std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef ADocument);
// The page APageNumber (the first is 1); nil for any other number.
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef ADocument, std::size_t APageNumber);
// Nil while locked or when the document has no information dictionary.
CGPDFDictionaryRef CGPDFDocumentGetInfo(CGPDFDocumentRef ADocument);

// The text entry under AKey (UTF-8, without the slash); false when missing or no text.
bool CGPDFDictionaryGetString(CGPDFDictionaryRef ADictionary, const char* AKey, CGPDFStringRef* AValue);
rtl::String CGPDFStringCopyTextString(CGPDFStringRef AString);

enum CGPDFBox { kCGPDFMediaBox = 0, kCGPDFCropBox = 1, kCGPDFBleedBox = 2, kCGPDFTrimBox = 3, kCGPDFArtBox = 4 };
// The box in the PDF's coordinates (y upwards), its corners in order. A missing box is the
// one it defaults to (crop: media; bleed, trim and art: crop), and every box is cut to the
// media box. A page without a usable media box has Letter's (0, 0, 612, 792).
CGRect CGPDFPageGetBoxRect(CGPDFPageRef APage, CGPDFBox ABox);

// Draws APage in the PDF's coordinates (y upwards, so a caller flips a context whose y
// axis points down), clipped to its crop box, at the resolution the context's
// transformation gives, at most the bitmap limits of the framework. Nothing happens without
// a context or a page.
void CGContextDrawPDFPage(CGContextRef AContext, CGPDFPageRef APage);

}  // namespace ios
