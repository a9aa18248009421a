/*
 * Implements the PDF context and the per-thread stack of current graphics contexts. Beginning a
 * context creates a TPDFWriting held in the thread-local gWriting. It gathers the document
 * settings from the info dictionary, creates a cairo PDF surface that streams into a string, and
 * pushes its CGContext onto the thread-local gContexts. Each BeginPage shows the previous page,
 * resizes the surface and records the page's boxes. End shows the last page, removes the context
 * from the stack, finishes the surface, runs FinishPDFDocument and hands the bytes to the data
 * object or the file. Beginning a new context ends the open one first.
 */
#include "platform/pdf/UIKitPDF.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/pdf/PDFFinishing.h"
#include "rtl/Utf8.h"

namespace ios {

namespace {

// A size cairo can make a page of; anything else is the platform's default page (Letter).
CGSize UsablePageSize(const CGRect& ABounds) {
  const CGSize& s = ABounds.size;
  // An infinite or empty (zero or negative) size falls back to 612 × 792 points.
  if (std::isfinite(s.width) && std::isfinite(s.height) && !CGRectIsEmpty(ABounds)) return s;
  return {612, 792};
}

std::string Utf8(const rtl::String& AText) { return rtl::StringToUtf8(AText); }

// The keywords as one text: a list is joined by ", ".
std::string KeywordsText(const CFDictionaryValue& AValue) {
  // A single text is used as it is.
  if (const auto* text = std::get_if<rtl::String>(&AValue)) return Utf8(*text);
  std::string joined;
  // The list ["a", "b", "c"] becomes "a, b, c". A value of any other type gives an empty text,
  // which still writes an empty Keywords entry.
  if (const auto* list = std::get_if<std::vector<rtl::String>>(&AValue))
    for (const rtl::String& keyword : *list) joined += (joined.empty() ? "" : ", ") + Utf8(keyword);
  return joined;
}

TPDFDocumentSettings DocumentSettings(CFDictionaryRef AInfo) {
  TPDFDocumentSettings settings;
  // Pairs each text key with its PDF information key. A key whose value is not a string adds no
  // entry.
  const std::pair<const char16_t*, const char*> texts[] = {{kCGPDFContextAuthor, "Author"},
                                                           {kCGPDFContextSubject, "Subject"},
                                                           {kCGPDFContextCreator, "Creator"},
                                                           {kCGPDFContextTitle, "Title"}};
  for (const auto& [key, pdfKey] : texts)
    if (const auto* text = CFDictionaryGet<rtl::String>(AInfo, key)) settings.Info.emplace_back(pdfKey, Utf8(*text));
  // Any present keywords value adds an entry, even when KeywordsText turns it into empty text.
  if (const CFDictionaryValue* keywords = CFDictionaryGetValue(AInfo, kCGPDFContextKeywords))
    settings.Info.emplace_back("Keywords", KeywordsText(*keywords));
  if (const auto* password = CFDictionaryGet<rtl::String>(AInfo, kCGPDFContextUserPassword))
    settings.UserPassword = Utf8(*password);
  if (const auto* password = CFDictionaryGet<rtl::String>(AInfo, kCGPDFContextOwnerPassword))
    settings.OwnerPassword = Utf8(*password);
  // The permissions keep their default (allowed) unless the dictionary holds a bool for them.
  if (const bool* allows = CFDictionaryGet<bool>(AInfo, kCGPDFContextAllowsPrinting)) settings.AllowsPrinting = *allows;
  if (const bool* allows = CFDictionaryGet<bool>(AInfo, kCGPDFContextAllowsCopying)) settings.AllowsCopying = *allows;
  return settings;
}

std::optional<CGRect> BoxOf(CFDictionaryRef APageInfo, const char16_t* AKey) {
  const rtl::TBytes* data = CFDictionaryGet<rtl::TBytes>(APageInfo, AKey);
  // Only exactly 16 bytes, the four floats CGPDFBoxData writes, make a box. Any other length means
  // no box. The floats are origin and size, in the order CGRectMake takes them.
  if (!data || data->size() != 4 * sizeof(float)) return std::nullopt;
  float v[4];
  std::memcpy(v, data->data(), sizeof v);
  return CGRectMake(v[0], v[1], v[2], v[3]);
}

// The stream callback for cairo: it appends every chunk to the string and always reports success.
cairo_status_t AppendToText(void* AText, const unsigned char* AData, unsigned int ALength) {
  static_cast<std::string*>(AText)->append(reinterpret_cast<const char*>(AData), ALength);
  return CAIRO_STATUS_SUCCESS;
}

// The thread's context stack. Each entry holds a retain taken when it was pushed.
thread_local std::vector<CGContextRef> gContexts;

// The open PDF context of the thread: cairo writes the pages into memory, the target gets
// the finished document when the context ends.
class TPDFWriting {
 public:
  TPDFWriting(const CGRect& ABounds, CFDictionaryRef AInfo)
      : FDefaultSize(UsablePageSize(ABounds)), FSettings(DocumentSettings(AInfo)) {
    // The surface starts at the default size, and each page sets its own later. Pushing the
    // context makes it current, so drawing goes to it at once.
    FSurface = cairo_pdf_surface_create_for_stream(AppendToText, &FCairoPDF, FDefaultSize.width, FDefaultSize.height);
    FContext = new CGContext(FSurface);
    UIGraphicsPushContext(FContext);
  }
  // Runs both after End and when a context is replaced. RemoveFromStack drops the stack's retain
  // only if the context is still there, and the next line drops the reference from the
  // constructor's new.
  ~TPDFWriting() {
    RemoveFromStack();
    CGContextRelease(FContext);
    cairo_surface_destroy(FSurface);
    CFRelease(FData);
  }
  TPDFWriting(const TPDFWriting&) = delete;
  TPDFWriting& operator=(const TPDFWriting&) = delete;

  void TargetFile(const rtl::String& AFileName) { FFileName = AFileName; }
  // The data object stays retained until the destructor releases it.
  void TargetData(CFMutableDataRef AData) { FData = CFRetain(AData); }

  void BeginPage(const CGRect& ABounds, CFDictionaryRef APageInfo) {
    // Pages holds one entry per page begun, so an empty list means no page is open yet. The first
    // call shows nothing, and each later call closes the previous page.
    if (!FSettings.Pages.empty()) FContext->ShowPage();
    // Empty bounds take the context's size. Other bounds still pass UsablePageSize, so an infinite
    // size becomes Letter.
    const CGSize size = CGRectIsEmpty(ABounds) ? FDefaultSize : UsablePageSize(ABounds);
    cairo_pdf_surface_set_size(FSurface, size.width, size.height);
    FSettings.Pages.push_back({BoxOf(APageInfo, kCGPDFContextCropBox), BoxOf(APageInfo, kCGPDFContextBleedBox),
                               BoxOf(APageInfo, kCGPDFContextTrimBox), BoxOf(APageInfo, kCGPDFContextArtBox)});
  }

  bool End() {
    // Without any BeginPage no page is shown here.
    if (!FSettings.Pages.empty()) FContext->ShowPage();
    // Leaving the stack comes before any return below, so a failed End leaves no stale current
    // context.
    RemoveFromStack();
    cairo_surface_finish(FSurface);
    // A context cairo stopped ignored every later drawing and page: the document is damaged.
    if (FContext->Failed() || cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) return false;
    try {
      const std::string document = FinishPDFDocument(FCairoPDF, FSettings);
      // With a data target its bytes are replaced. Otherwise a temporary data object is written to
      // the file, which is only touched once the document has been finished.
      CFData* target = FData ? CFRetain(FData) : CFDataCreateMutable();
      target->Bytes.assign(document.begin(), document.end());
      // A data target always counts as written. A file target counts only when the file write
      // succeeded.
      const bool written = FData || CFDataWriteToFile(target, FFileName);
      CFRelease(target);
      return written;
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  // Erasing releases the stack's own retain. A second call, from the destructor after End, finds
  // nothing and does nothing.
  void RemoveFromStack() {
    const auto found = std::find(gContexts.begin(), gContexts.end(), FContext);
    if (found == gContexts.end()) return;
    gContexts.erase(found);
    CGContextRelease(FContext);
  }

  CGSize FDefaultSize;
  TPDFDocumentSettings FSettings;
  std::string FCairoPDF;
  cairo_surface_t* FSurface = nullptr;
  CGContextRef FContext = nullptr;
  rtl::String FFileName;
  CFMutableDataRef FData = nullptr;
};

thread_local std::unique_ptr<TPDFWriting> gWriting;

TPDFWriting& BeginWriting(const CGRect& ABounds, CFDictionaryRef AInfo) {
  // The open context is ended first, writing its document, and the result of that is discarded.
  if (gWriting) UIGraphicsEndPDFContext();
  gWriting = std::make_unique<TPDFWriting>(ABounds, AInfo);
  return *gWriting;
}

}  // namespace

rtl::TBytes CGPDFBoxData(const CGRect& ABox) {
  // Four floats copied in native byte order, the 16 bytes that BoxOf reads back.
  const float v[4] = {float(ABox.origin.x), float(ABox.origin.y), float(ABox.size.width), float(ABox.size.height)};
  rtl::TBytes data(sizeof v);
  std::memcpy(data.data(), v, sizeof v);
  return data;
}

bool UIGraphicsBeginPDFContextToFile(const rtl::String& AFileName, const CGRect& ABounds, CFDictionaryRef AInfo) {
  const std::filesystem::path path(rtl::StringToUtf8(AFileName));
  std::error_code ignored;
  // An empty name, or a folder that is not an existing directory, opens no context. A bare file
  // name checks the current directory. Filesystem errors are taken as no directory.
  if (AFileName.empty() || !std::filesystem::is_directory(path.has_parent_path() ? path.parent_path() : ".", ignored))
    return false;
  BeginWriting(ABounds, AInfo).TargetFile(AFileName);
  return true;
}

void UIGraphicsBeginPDFContextToData(CFMutableDataRef AData, const CGRect& ABounds, CFDictionaryRef AInfo) {
  // Null data opens no context and leaves any open one open.
  if (AData) BeginWriting(ABounds, AInfo).TargetData(AData);
}

void UIGraphicsBeginPDFPageWithInfo(const CGRect& ABounds, CFDictionaryRef APageInfo) {
  // Without an open PDF context the page request is ignored.
  if (gWriting) gWriting->BeginPage(ABounds, APageInfo);
}

// With empty bounds the page takes the context's default size, and with no page information it has
// no boxes.
void UIGraphicsBeginPDFPage() { UIGraphicsBeginPDFPageWithInfo(CGRect(), nullptr); }

bool UIGraphicsEndPDFContext() {
  if (!gWriting) return false;
  // gWriting is emptied before End runs. The writing is destroyed when this function returns,
  // whatever End answers.
  const std::unique_ptr<TPDFWriting> writing = std::move(gWriting);
  return writing->End();
}

CGContextRef UIGraphicsGetCurrentContext() { return gContexts.empty() ? nullptr : gContexts.back(); }

void UIGraphicsPushContext(CGContextRef AContext) {
  // A null context is not pushed. The stack takes its own retain.
  if (AContext) gContexts.push_back(CGContextRetain(AContext));
}

void UIGraphicsPopContext() {
  // Popping an empty stack does nothing.
  if (gContexts.empty()) return;
  CGContextRelease(gContexts.back());
  gContexts.pop_back();
}

}  // namespace ios
