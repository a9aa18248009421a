#pragma once
// Stand-in for the user-interface framework's PDF context and its stack of current
// graphics contexts. A PDF context draws its pages through a native graphics context
// (ios::CGContext, on a cairo PDF surface); when it ends, the document information, the
// page boxes and the encryption are added, and the file or the data object receives the
// whole document at once.
//
// One PDF context per thread: beginning another ends the open one first. The contexts of
// the stack and the PDF context belong to the thread that made them.
#include "platform/native/CoreFoundation.h"
#include "platform/native/CoreGraphics.h"

namespace ios {

// Keys of the document information. Texts: author, subject, creator, title, passwords;
// keywords: a text or a list of texts (stored joined by ", ", so that a reader splitting at
// commas gets them back; a keyword holding a comma comes back in parts); permissions: yes/no.
// A user or an owner password encrypts the document with AES-256; without an owner password
// the user password opens it with every right, so the permissions need an owner password.
inline constexpr const char16_t* kCGPDFContextAuthor = u"kCGPDFContextAuthor";
inline constexpr const char16_t* kCGPDFContextSubject = u"kCGPDFContextSubject";
inline constexpr const char16_t* kCGPDFContextCreator = u"kCGPDFContextCreator";
inline constexpr const char16_t* kCGPDFContextTitle = u"kCGPDFContextTitle";
inline constexpr const char16_t* kCGPDFContextKeywords = u"kCGPDFContextKeywords";
inline constexpr const char16_t* kCGPDFContextOwnerPassword = u"kCGPDFContextOwnerPassword";
inline constexpr const char16_t* kCGPDFContextUserPassword = u"kCGPDFContextUserPassword";
inline constexpr const char16_t* kCGPDFContextAllowsPrinting = u"kCGPDFContextAllowsPrinting";
inline constexpr const char16_t* kCGPDFContextAllowsCopying = u"kCGPDFContextAllowsCopying";

// Keys of a page's information: each box as the 16 bytes of CGPDFBoxData, in the PDF's own
// coordinates (y upwards). A box that is missing or not 16 bytes long is not written.
inline constexpr const char16_t* kCGPDFContextCropBox = u"CropBox";
inline constexpr const char16_t* kCGPDFContextBleedBox = u"BleedBox";
inline constexpr const char16_t* kCGPDFContextTrimBox = u"TrimBox";
inline constexpr const char16_t* kCGPDFContextArtBox = u"ArtBox";

// Origin x, origin y, width and height as 32-bit floats.
rtl::TBytes CGPDFBoxData(const CGRect& ABox);

// Opens a PDF context whose pages are ABounds' size by default (the origin is not used: a
// page spans (0, 0) to its size), writing to AFileName when it ends. False, and no context,
// when the file's folder does not exist.
bool UIGraphicsBeginPDFContextToFile(const rtl::String& AFileName, const CGRect& ABounds, CFDictionaryRef AInfo);
// The same, the document going into AData (retained until the context ends; its bytes are
// replaced then). Nil data opens no context.
void UIGraphicsBeginPDFContextToData(CFMutableDataRef AData, const CGRect& ABounds, CFDictionaryRef AInfo);
// Ends the page being drawn, if any, and starts one of ABounds' size (the context's when
// ABounds is empty) with the boxes of APageInfo. Without an open PDF context nothing happens.
void UIGraphicsBeginPDFPageWithInfo(const CGRect& ABounds, CFDictionaryRef APageInfo);
void UIGraphicsBeginPDFPage();
// Ends the page and the document and writes it. False when there was no PDF context or the
// document could not be written (the target file is then unchanged), also when cairo
// stopped the context for a drawing it refused (later pages would be missing).
bool UIGraphicsEndPDFContext();

// The context drawing goes to: the top of the thread's stack (an open PDF context is pushed
// when it begins and removed when it ends), nil when the stack is empty.
CGContextRef UIGraphicsGetCurrentContext();
// Pushes AContext (retained) or pops and releases the top one (nothing when empty).
void UIGraphicsPushContext(CGContextRef AContext);
void UIGraphicsPopContext();

}  // namespace ios
