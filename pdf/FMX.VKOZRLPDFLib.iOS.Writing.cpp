#include "pdf/FMX.VKOZRLPDFLib.iOS.h"

#include <vector>

#include "platform/pdf/CGPDFDocument.h"
#include "platform/pdf/UIKitPDF.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;

namespace {

// R as the platform writes it into the page: each coordinate a number a PDF file holds, as
// the general back end writes its boxes.
ios::CGRect PlatformRect(const TRectF& R) {
  const double left = PDFNumber(R.Left), top = PDFNumber(R.Top);
  return ios::CGRectMake(left, top, PDFNumber(R.Right) - left, PDFNumber(R.Bottom) - top);
}

// The graphics library's alignment and font as they were, put back when the band is done
// (also when an event handler raises).
class TSavedTextAppearance {
 public:
  explicit TSavedTextAppearance(IVKOZRLCustomPDFGraphicsLib& ALib)
      : FLib(ALib), FAlignment(ALib.GetAlignment()), FFont(rtl::New<TVKOZRLPDFGraphicsLibFont>()) {
    FFont->Assign(ALib.GetFont());
  }
  ~TSavedTextAppearance() {
    FLib.SetAlignment(FAlignment);
    FLib.GetFont()->Assign(FFont.get());
  }
  TSavedTextAppearance(const TSavedTextAppearance&) = delete;
  TSavedTextAppearance& operator=(const TSavedTextAppearance&) = delete;

 private:
  IVKOZRLCustomPDFGraphicsLib& FLib;
  TVKOZRLGraphicsTextAlign FAlignment;
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FFont;
};

}  // namespace

void TVKOZRLiOSPDFLib::BeginDocument(const String& FileName) {
  const ios::CGRect bounds = PlatformRect(FMediaBox);
  ios::CFMutableDictionaryRef info = ios::CFDictionaryCreateMutable();
  ios::CFDictionarySetValue(info, ios::kCGPDFContextAuthor, FAuthor);
  ios::CFDictionarySetValue(info, ios::kCGPDFContextSubject, FSubject);
  ios::CFDictionarySetValue(info, ios::kCGPDFContextCreator, FCreator);
  ios::CFDictionarySetValue(info, ios::kCGPDFContextTitle, FTitle);
  if (!FOwnerPassword.empty()) ios::CFDictionarySetValue(info, ios::kCGPDFContextOwnerPassword, FOwnerPassword);
  if (!FUserPassword.empty()) ios::CFDictionarySetValue(info, ios::kCGPDFContextUserPassword, FUserPassword);
  if (FKeywords->Count() > 0) {
    std::vector<String> keywords;
    for (Integer i = 0; i < FKeywords->Count(); ++i) keywords.push_back(FKeywords->Strings(i));
    ios::CFDictionarySetValue(info, ios::kCGPDFContextKeywords, std::move(keywords));
  }
  ios::CFDictionarySetValue(info, ios::kCGPDFContextAllowsPrinting, FAllowsPrinting);
  ios::CFDictionarySetValue(info, ios::kCGPDFContextAllowsCopying, FAllowsCopying);

  FFileName = FileName;
  ios::CFRelease(std::exchange(FPDFData, nullptr));
  if (!FileName.empty()) {
    ios::UIGraphicsBeginPDFContextToFile(FileName, bounds, info);
  } else {
    FPDFData = ios::CFDataCreateMutable();
    ios::UIGraphicsBeginPDFContextToData(FPDFData, bounds, info);
  }
  ios::CFRelease(info);
}

void TVKOZRLiOSPDFLib::NewPage() {
  ios::CFMutableDictionaryRef pageInfo = ios::CFDictionaryCreateMutable();
  ios::CFDictionarySetValue(pageInfo, ios::kCGPDFContextBleedBox, ios::CGPDFBoxData(PlatformRect(FBleedBox)));
  ios::CFDictionarySetValue(pageInfo, ios::kCGPDFContextArtBox, ios::CGPDFBoxData(PlatformRect(FArtBox)));
  ios::CFDictionarySetValue(pageInfo, ios::kCGPDFContextCropBox, ios::CGPDFBoxData(PlatformRect(FCropBox)));
  ios::CFDictionarySetValue(pageInfo, ios::kCGPDFContextTrimBox, ios::CGPDFBoxData(PlatformRect(FTrimBox)));
  ios::UIGraphicsBeginPDFPageWithInfo(PlatformRect(FMediaBox), pageInfo);
  ios::CFRelease(pageInfo);

  if (FPDFInitializationLib) {
    FPDFInitializationLib->SetCanvas(ios::UIGraphicsGetCurrentContext());
    FPDFInitializationLib->SetPageWidth(FMediaBox.Width());
    FPDFInitializationLib->SetPageHeight(FMediaBox.Height());
    FPDFInitializationLib->InitializePage();
  }
  DoNewPageStarted(GetPageIndex());
  DrawHeader();
  DrawFooter();
  DrawPageNumber();
  FPageCount++;
}

void TVKOZRLiOSPDFLib::InsertPage(Integer /*APageIndex*/) {}

std::unique_ptr<rtl::TMemoryStream> TVKOZRLiOSPDFLib::EndDocument(bool AOpenInPDFReader) {
  // The page's context goes with the document: the library must not draw on it later.
  if (FPDFInitializationLib) FPDFInitializationLib->SetCanvas(nullptr);
  const bool written = ios::UIGraphicsEndPDFContext();
  FPageCount = 0;
  // A document that could not be finished is no document, not an empty one.
  if (!written) return nullptr;
  if (FPDFData) {
    auto result = std::make_unique<rtl::TMemoryStream>();
    const std::size_t length = ios::CFDataGetLength(FPDFData);
    if (length > 0) result->WriteBuffer(ios::CFDataGetBytePtr(FPDFData), rtl::Int64(length));
    return result;
  }
  if (AOpenInPDFReader) TVKOZRLUtils::OpenFile(FFileName, nullptr);
  return nullptr;
}

Integer TVKOZRLiOSPDFLib::GetPageCount() {
  return FPDFDocument ? Integer(ios::CGPDFDocumentGetNumberOfPages(FPDFDocument)) : FPageCount;
}

// ---- Header, footer and page number

void TVKOZRLiOSPDFLib::DrawBand(const TBand& ABand) {
  if (!FPDFGraphicsLib) return;
  IVKOZRLCustomPDFGraphicsLib& lib = *FPDFGraphicsLib;
  const TSavedTextAppearance saved(lib);
  lib.SetAlignment(ABand.Alignment);
  TVKOZRLPDFGraphicsLibFont& font = *lib.GetFont();
  // One change, so the drawing font never gets the band font's own size, which it may refuse.
  font.BeginUpdate();
  font.Assign(ABand.Font);
  font.SetSizeNoScale(ABand.Size);
  font.EndUpdate();
  inherited::DrawBand(ABand);
}

void TVKOZRLiOSPDFLib::DrawBandText(const TBand& ABand) {
  IVKOZRLCustomPDFGraphicsLib& lib = *FPDFGraphicsLib;
  const TRectF& r = ABand.Rect;
  const bool html = TVKOZRLUtils::IsHTMLUnicode(ABand.Text);
  const auto drawText = [&](const TRectF& ARect, bool ACalculate) {
    return html ? lib.DrawHTMLText(ABand.Text, ARect, 1.0f, false, ACalculate)
                : lib.DrawText(ABand.Text, ARect, ACalculate);
  };
  const TRectF measured = drawText(r, true);
  // The text block centred vertically; the alignment places it across.
  const double height = double(measured.Bottom) - measured.Top;
  const double top = double(r.Top) + ((double(r.Bottom) - r.Top) - height) / 2;
  drawText(TRectF(r.Left, Single(top), Single(double(r.Left) + (double(r.Right) - r.Left)), Single(top + height)),
           false);
}

}  // namespace vkozrl
