/*
 * Opens a PDF from a file path or from the bytes of a memory stream into FPDFDocument, then serves
 * reads from it: unlocking, document information, page boxes and drawing a page into the current
 * UIKit graphics context. Each open first calls CloseDocument, so FPDFDocument holds at most one
 * document, and a failed open leaves none rather than the previous one. Page access goes through
 * PageOf, so page indexes start at 1. SaveDocumentFromStream only writes bytes to a file and does
 * not touch the opened document.
 */
#include "pdf/FMX.VKOZRLPDFLib.iOS.h"

#include "platform/pdf/CGPDFDocument.h"
#include "platform/pdf/UIKitPDF.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace vkozrl {

using rtl::Integer;
using rtl::String;

namespace {

// A copy of the whole stream, whatever its position.
ios::CFDataRef DataOf(rtl::TMemoryStream& AStream) {
  return ios::CFDataCreate(AStream.Memory(), std::size_t(AStream.Size()));
}

// The text under AKey; empty when the document has none.
String InfoText(ios::CGPDFDictionaryRef AInfo, const char* AKey) {
  ios::CGPDFStringRef text = nullptr;
  // AInfo is checked first, so a document without an information dictionary reads every entry as
  // empty.
  if (!AInfo || !ios::CGPDFDictionaryGetString(AInfo, AKey, &text)) return String();
  return ios::CGPDFStringCopyTextString(text);
}

// The page APageIndex (the first is 1); nil for any index the document has no page for.
ios::CGPDFPageRef PageOf(ios::CGPDFDocumentRef ADocument, Integer APageIndex) {
  // Indexes below 1 are refused before the cast to size_t, which would otherwise turn a negative
  // index into a huge one.
  if (!ADocument || APageIndex < 1) return nullptr;
  return ios::CGPDFDocumentGetPage(ADocument, std::size_t(APageIndex));
}

TRectF BoxOf(ios::CGPDFPageRef APage, ios::CGPDFBox ABox) {
  const ios::CGRect r = ios::CGPDFPageGetBoxRect(APage, ABox);
  // Origin plus size gives the far corner: origin (0, 0) with size 612 by 792 gives the rectangle
  // (0, 0, 612, 792).
  return TRectF(rtl::Single(r.origin.x), rtl::Single(r.origin.y), rtl::Single(r.origin.x + r.size.width),
                rtl::Single(r.origin.y + r.size.height));
}

}  // namespace

void TVKOZRLiOSPDFLib::OpenDocument(const String& FileName) {
  CloseDocument();
  ios::CFURLRef url = ios::CFURLCreateWithFileSystemPath(FileName, ios::kCFURLPOSIXPathStyle, false);
  FPDFDocument = ios::CGPDFDocumentCreateWithURL(url);
  ios::CFRelease(url);
}

void TVKOZRLiOSPDFLib::OpenDocument(rtl::TMemoryStream* FileStream) {
  CloseDocument();
  if (!FileStream) return;
  ios::CFDataRef data = DataOf(*FileStream);
  ios::CGDataProviderRef provider = ios::CGDataProviderCreateWithCFData(data);
  ios::CFRelease(data);
  FPDFDocument = ios::CGPDFDocumentCreateWithProvider(provider);
  ios::CGDataProviderRelease(provider);
}

void TVKOZRLiOSPDFLib::SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const String& FileName) {
  if (!FileStream) return;
  ios::CFDataRef data = DataOf(*FileStream);
  ios::CFDataWriteToFile(data, FileName);
  ios::CFRelease(data);
}

void TVKOZRLiOSPDFLib::CloseDocument() {
  if (!FPDFDocument) return;
  // The field is cleared in the same expression that releases it, so it never points at a released
  // document.
  ios::CGPDFDocumentRelease(std::exchange(FPDFDocument, nullptr));
}

bool TVKOZRLiOSPDFLib::UnlockWithPassword(const String& Value) {
  // The password reaches the platform as UTF-8 bytes.
  return FPDFDocument && ios::CGPDFDocumentUnlockWithPassword(FPDFDocument, rtl::StringToUtf8(Value).c_str());
}

void TVKOZRLiOSPDFLib::GetDocumentInfo() {
  if (!FPDFDocument) return;
  // Every entry is read afresh: one the document lacks reads empty rather than keeping what
  // an earlier document said.
  const ios::CGPDFDictionaryRef info = ios::CGPDFDocumentGetInfo(FPDFDocument);
  FAuthor = InfoText(info, "Author");
  FSubject = InfoText(info, "Subject");
  FCreator = InfoText(info, "Creator");
  FTitle = InfoText(info, "Title");
  FModificationDate = InfoText(info, "ModDate");
  FCreationDate = InfoText(info, "CreationDate");
  FProducer = InfoText(info, "Producer");
  FKeywords->Clear();
  ios::CGPDFStringRef keywords = nullptr;
  // Without a Keywords entry the list stays empty after the Clear above.
  if (!info || !ios::CGPDFDictionaryGetString(info, "Keywords", &keywords)) return;
  const String text = ios::CGPDFStringCopyTextString(keywords);
  String::size_type start = 0;
  for (;;) {
    const String::size_type comma = text.find(u',', start);
    // Each piece between commas is trimmed: "a, b ,c" gives "a", "b" and "c"; text without a comma
    // gives one entry, and empty text gives one empty entry.
    FKeywords->Add(rtl::Trim(text.substr(start, comma == String::npos ? String::npos : comma - start)));
    if (comma == String::npos) break;
    start = comma + 1;
  }
}

void TVKOZRLiOSPDFLib::GetPageInfo(Integer APageIndex) {
  const ios::CGPDFPageRef page = PageOf(FPDFDocument, APageIndex);
  // For a page that does not exist, the five boxes keep the values they had.
  if (!page) return;
  FMediaBox = BoxOf(page, ios::kCGPDFMediaBox);
  FCropBox = BoxOf(page, ios::kCGPDFCropBox);
  FBleedBox = BoxOf(page, ios::kCGPDFBleedBox);
  FTrimBox = BoxOf(page, ios::kCGPDFTrimBox);
  FArtBox = BoxOf(page, ios::kCGPDFArtBox);
}

void TVKOZRLiOSPDFLib::DrawPage(Integer APageIndex) {
  const ios::CGPDFPageRef page = PageOf(FPDFDocument, APageIndex);
  const ios::CGContextRef context = ios::UIGraphicsGetCurrentContext();
  if (!page || !context) return;
  const ios::CGRect box = ios::CGPDFPageGetBoxRect(page, ios::kCGPDFMediaBox);
  // The page's upward y axis turned into the context's downward one, top-left at the origin.
  const fmx::TPaintLevel level = context->Save();
  ios::CGContextScaleCTM(context, 1, -1);
  ios::CGContextTranslateCTM(context, 0, -box.size.height);
  ios::CGContextDrawPDFPage(context, page);
  // Restoring undoes the flip, so drawing after this call uses the context's own transform.
  context->RestoreTo(level);
}

}  // namespace vkozrl
