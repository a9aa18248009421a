// The general back end of the PDF library component and its service.
#include <cmath>

#include "pdf/FMX.VKOZRLPDFLib.General.h"
#include "rtl/Streams.h"

namespace vkozrl {

using rtl::Integer;
using rtl::String;

namespace {

// Goes into the information dictionary of every document this back end writes.
constexpr char16_t kProducer[] = u"VKOZRL general PDF writer";

// Joins the keywords with a comma and a space, so "pdf" and "report" give "pdf, report". No
// keywords give an empty string, which leaves the entry out.
String JoinedKeywords(const rtl::TStrings& AKeywords) {
  String result;
  for (Integer i = 0; i < AKeywords.Count(); ++i) result += (i > 0 ? u", " : u"") + AKeywords.Strings(i);
  return result;
}

}  // namespace

TVKOZRLGeneralPDFLib::~TVKOZRLGeneralPDFLib() = default;

void TVKOZRLGeneralPDFLib::BeginDocument(const String& FileName) {
  FFileName = FileName;
  // The embedding choice is taken now; changing it later affects only the next document.
  FDocument = std::make_unique<TVKOZRLGeneralPDFDocument>(FEmbedFonts);
  FCreationDate = rtl::Now();
  FPageCount = 0;
  FMissingChars.clear();
}

void TVKOZRLGeneralPDFLib::NewPage() {
  if (!FDocument) return;
  // Closes the previous page first, because the document takes only one open page at a time.
  FDocument->EndPage();
  FDocument->BeginPage({FMediaBox, FCropBox, FBleedBox, FTrimBox, FArtBox});
  // The graphics library draws through a native context, which these pages have
  // not.
  if (FPDFInitializationLib) {
    FPDFInitializationLib->SetCanvas(nullptr);
    FPDFInitializationLib->SetPageWidth(FMediaBox.Width());
    FPDFInitializationLib->SetPageHeight(FMediaBox.Height());
  }
  // The event fires on the fresh page, before the bands are drawn and before the page count grows.
  DoNewPageStarted(GetPageIndex());
  DrawHeader();
  DrawFooter();
  DrawPageNumber();
  FPageCount++;
}

std::unique_ptr<rtl::TMemoryStream> TVKOZRLGeneralPDFLib::EndDocument(bool AOpenInPDFReader) {
  if (!FDocument) return nullptr;
  // Writing the document unencrypted would give away what the passwords were to
  // protect.
  if (!FUserPassword.empty() || !FOwnerPassword.empty())
    throw rtl::ENotSupportedException(
        u"TVKOZRLGeneralPDFLib: cannot encrypt a document; clear the passwords "
        u"or use the native back end.");
  const rtl::TBytes bytes =
      FDocument->Finish({FTitle, FAuthor, FSubject, JoinedKeywords(*FKeywords), FCreator, kProducer, FCreationDate});
  // Copied before the reset, which frees the list they come from.
  FMissingChars = FDocument->MissingChars();
  FDocument.reset();
  FPageCount = 0;
  const auto write = [&](rtl::TStream& AStream) { AStream.WriteBuffer(bytes.data(), rtl::Int64(bytes.size())); };
  // An empty name keeps the result in memory and hands the stream to the caller.
  if (FFileName.empty()) {
    auto result = std::make_unique<rtl::TMemoryStream>();
    write(*result);
    return result;
  }
  rtl::SaveFileAtomically(FFileName, write);
  if (AOpenInPDFReader) TVKOZRLUtils::OpenFile(FFileName, nullptr);
  return nullptr;
}

void TVKOZRLGeneralPDFLib::SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const String& FileName) {
  if (FileStream) FileStream->SaveToFile(FileName);
}

void TVKOZRLGeneralPDFLib::DrawBandText(const TBand& ABand) {
  if (ABand.Text.empty() || !FDocument || !FDocument->PageOpen()) return;
  const TVKOZRLPDFGraphicsLibFont& font = *ABand.Font;
  FDocument->SelectFont(font.Name(), font.Style(), ABand.Size);
  TVKOZRLPDFGraphicsLibOutputWriter& w = FDocument->Writer();
  w.SetFontColor(font.Color());
  // The size the text is written at: the font operator takes whole points.
  const double size = std::nearbyint(ABand.Size);
  double width = 0;
  for (Integer i = 0; i < Integer(ABand.Text.size()); ++i) width += w.GetFontCharWidth(ABand.Text, i);
  // The widths are in thousandths of the em: widths summing 2500 at 12 points give 30 points.
  width *= size / 1000;
  const TRectF& r = ABand.Rect;
  double x = r.Left;
  // For a band from 0 to 200 with text 30 wide, centring starts the text at 85.
  if (ABand.Alignment == gtaCenter) x = (double(r.Left) + r.Right - width) / 2;
  if (ABand.Alignment == gtaTrailing) x = double(r.Right) - width;
  // Capitals centred in the band; the band is measured downwards, PDF's y axis
  // points up.
  const double capHeight = w.FontUnitsPerEm() > 0 ? size * w.FontCapHeight() / w.FontUnitsPerEm() : size * 0.7;
  // For band top 20, bottom 40 and cap height 8, the baseline lies 34 below the top. With a media
  // box from 0 to 842, the next line gives y = 842 − 34 = 808.
  const double baseline = (double(r.Top) + r.Bottom + capHeight) / 2;
  const double y = double(FMediaBox.Top) + FMediaBox.Bottom - baseline;
  w.BeginText();
  w.WriteFont();
  w.WriteFontColor();
  w.MoveTextTo(TPointF(rtl::Single(x), rtl::Single(y)));
  w.AddText(ABand.Text);
  w.EndText();
}

// ---- Service

IVKOZRLCustomPDFLibPtr TVKOZRLGeneralPDFLibService::DoCreatePDFLib() {
  return IVKOZRLCustomPDFLibPtr(new TVKOZRLGeneralPDFLib());
}

void RegisterPDFLibGeneralService() {
  RegisterPDFLibFactoryService(IVKOZRLPDFLibGeneralService::IID, []() -> TVKOZRLPDFLibFactoryService* {
    return rtl::New<TVKOZRLGeneralPDFLibService>();
  });
}

void UnRegisterPDFLibGeneralService() { UnRegisterPDFLibFactoryService(IVKOZRLPDFLibGeneralService::IID); }

}  // namespace vkozrl
