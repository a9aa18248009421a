/*
 * Implements the PDF export component and the two persistent objects it owns: page options (size,
 * orientation, margins, header, footer, page numbering) and document information. Save builds the
 * whole document in memory through WriteDocument and only then copies it to a file or stream.
 * WriteDocument checks the page-number format, creates a PDF library object and hands it the
 * options, information and band events. It then runs each object to export through the
 * before-content event, the descendant's DoPDFExport and the after-content event. After the last
 * object it fires the after-draw event, adds one page if none was made, and returns the finished
 * stream.
 */
#include "pdf/FMX.VKOZRLPDFIO.h"

#include <utility>

#include "rtl/Format.h"

// The module holding the library's images (made by vkozrl_add_resources).
rtl::HMODULE vkozrl_pdf_resources();

namespace vkozrl {

using rtl::Integer;
using rtl::String;

namespace {

// Names are listed by ordinal, in the order of TVKOZRLPDFLibPageSize, with psCustom last; the
// page-size table keeps one row per value before psCustom, so a new size must go at the same place
// in the enum, here and in that table.
const rtl::TTypeInfo kPageSizeType = rtl::TTypeInfo::Enumeration(u"TVKOZRLPDFLibPageSize", {u"psA0",
                                                                                            u"psA1",
                                                                                            u"psA2",
                                                                                            u"psA3",
                                                                                            u"psA4",
                                                                                            u"psA5",
                                                                                            u"psA6",
                                                                                            u"psA7",
                                                                                            u"psA8",
                                                                                            u"psB0",
                                                                                            u"psB1",
                                                                                            u"psB2",
                                                                                            u"psB3",
                                                                                            u"psB4",
                                                                                            u"psB5",
                                                                                            u"psB6",
                                                                                            u"psB7",
                                                                                            u"psB8",
                                                                                            u"psB9",
                                                                                            u"psB10",
                                                                                            u"psC2",
                                                                                            u"psC3",
                                                                                            u"psC4",
                                                                                            u"psC5",
                                                                                            u"psC6",
                                                                                            u"psD0",
                                                                                            u"psSRA0",
                                                                                            u"psSRA1",
                                                                                            u"psSRA2",
                                                                                            u"psSRA3",
                                                                                            u"psSRA4",
                                                                                            u"psRA0",
                                                                                            u"psRA1",
                                                                                            u"psRA2",
                                                                                            u"psLetter",
                                                                                            u"psLegal",
                                                                                            u"psLedger",
                                                                                            u"psTabloid",
                                                                                            u"psExecutive",
                                                                                            u"psANSIC",
                                                                                            u"psANSID",
                                                                                            u"psANSIE",
                                                                                            u"psFoolscap",
                                                                                            u"psSmallPost",
                                                                                            u"psSheetAnd13Cap",
                                                                                            u"psSheetAnd12Cap",
                                                                                            u"psDemy",
                                                                                            u"psLargePost",
                                                                                            u"psSmallmedium",
                                                                                            u"psMedium",
                                                                                            u"psSmallRoyal",
                                                                                            u"psRoyal",
                                                                                            u"psImperial",
                                                                                            u"psMetricCrownQuarto",
                                                                                            u"psMetricCrownOctavo",
                                                                                            u"psMetricLargeCrownQuarto",
                                                                                            u"psMetricLargeCrownOctavo",
                                                                                            u"psMetricDemyQuarto",
                                                                                            u"psMetricDemyOctavo",
                                                                                            u"psMetricRoyalQuarto",
                                                                                            u"psMetricRoyalOctavo",
                                                                                            u"psCustom"});
const rtl::TTypeInfo kPageOrientationType =
    rtl::TTypeInfo::Enumeration(u"TVKOZRLPDFLibPageOrientation", {u"poPortrait", u"poLandscape"});
const rtl::TTypeInfo kPageNumberType =
    rtl::TTypeInfo::Enumeration(u"TVKOZRLPDFLibPageNumber", {u"pnNone", u"pnHeader", u"pnFooter"});

// A library event that calls AEvent, as it is when the library fires, with ASender.
template <class E>
E Relay(rtl::TObject* ASender, const E& AEvent) {
  // The handler field is captured by reference, so the handler set when the library fires is the
  // one called, not the one set at Configure time; the library's own sender argument is dropped
  // and ASender put in its place.
  return [ASender, &AEvent](rtl::TObject*, auto&&... AArgs) {
    // An empty handler makes the library event do nothing.
    if (AEvent) AEvent(ASender, std::forward<decltype(AArgs)>(AArgs)...);
  };
}

}  // namespace

// --- TVKOZRLPDFIOOptions

void TVKOZRLPDFIOOptions::PublishProperties(rtl::TPublisher<TVKOZRLPDFIOOptions>& P) {
  using T = TVKOZRLPDFIOOptions;
  // Header and footer publish the field itself as the reader, so streaming reads the stored text
  // directly.
  P.Property(u"Footer", &T::FFooter, &T::SetFooter);
  P.Property(u"Header", &T::FHeader, &T::SetHeader);
  // The setter assigns into the owned margins object rather than replacing it, so streaming copies
  // values and the pointer from Margins() stays valid.
  P.Property(u"Margins", &T::Margins, &T::SetMargins);
  // The default pnNone matches the field's initializer in the header.
  P.Property(u"PageNumber", &T::PageNumber, &T::SetPageNumber, &kPageNumberType)
      .Default(TVKOZRLPDFLibPageNumber::pnNone);
  P.Property(u"PageNumberFormat", &T::FPageNumberFormat, &T::SetPageNumberFormat);
  P.Property(u"PageOrientation", &T::PageOrientation, &T::SetPageOrientation, &kPageOrientationType)
      .Default(TVKOZRLPDFLibPageOrientation::poPortrait);
  // psA4 matches the FPageSize initializer.
  P.Property(u"PageSize", &T::PageSize, &T::SetPageSize, &kPageSizeType).Default(psA4);
}

void TVKOZRLPDFIOOptions::Create() {
  inherited::Create();
  // Margins are created here, not in the field initializer; Assign, SetMargins and
  // DefaultExportRect dereference FMargins and rely on Create having run.
  FMargins = std::make_unique<TVKOZRLMargins>(TRectF(20, 50, 20, 50));
}

void TVKOZRLPDFIOOptions::Assign(rtl::TPersistent* Source) {
  // Anything that is not an options object, including null, leaves every value unchanged.
  const auto* source = rtl::AsOrNil<TVKOZRLPDFIOOptions>(Source);
  if (!source) return;
  FPageSize = source->FPageSize;
  FPageOrientation = source->FPageOrientation;
  // Margins are copied into the existing object, so the owned pointer is kept.
  FMargins->Assign(source->FMargins.get());
  FHeader = source->FHeader;
  FFooter = source->FFooter;
  FPageNumber = source->FPageNumber;
  FPageNumberFormat = source->FPageNumberFormat;
}

// --- TVKOZRLPDFIOInformation

void TVKOZRLPDFIOInformation::PublishProperties(rtl::TPublisher<TVKOZRLPDFIOInformation>& P) {
  using T = TVKOZRLPDFIOInformation;
  P.Property(u"Author", &T::FAuthor, &T::SetAuthor);
  P.Property(u"Creator", &T::FCreator, &T::SetCreator);
  P.Property(u"Subject", &T::FSubject, &T::SetSubject);
  P.Property(u"Title", &T::FTitle, &T::SetTitle);
}

void TVKOZRLPDFIOInformation::Assign(rtl::TPersistent* Source) {
  // As in the options Assign, a source of any other class changes nothing.
  const auto* source = rtl::AsOrNil<TVKOZRLPDFIOInformation>(Source);
  if (!source) return;
  FAuthor = source->FAuthor;
  FCreator = source->FCreator;
  FSubject = source->FSubject;
  FTitle = source->FTitle;
}

// --- TVKOZRLCustomPDFIO

void TVKOZRLCustomPDFIO::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // Options and information are created in Create; Assign, Configure and the Set methods
  // dereference them without a check.
  FOptions.reset(rtl::New<TVKOZRLPDFIOOptions>());
  FInformation.reset(rtl::New<TVKOZRLPDFIOInformation>());
}

// The library images come from the resource module, not from the module of the calling code.
rtl::HMODULE TVKOZRLCustomPDFIO::GetInstance() { return vkozrl_pdf_resources(); }

void TVKOZRLCustomPDFIO::Assign(rtl::TPersistent* Source) {
  const auto* source = rtl::AsOrNil<TVKOZRLCustomPDFIO>(Source);
  if (!source) return;
  // Options and information are copied before the inherited Assign, which is given the original
  // Source for the rest of the state.
  FOptions->Assign(source->FOptions.get());
  FInformation->Assign(source->FInformation.get());
  inherited::Assign(Source);
}

// An empty object list is passed on, so ObjectsToExport decides what an export with no objects
// produces.
void TVKOZRLCustomPDFIO::Save(const String& AFileName) { Save(AFileName, {}); }

void TVKOZRLCustomPDFIO::Save(const String& AFileName, const TVKOZRLPDFIOExportObjectArray& AExportObjects,
                              const TVKOZRLPDFIOExportRectArray& AExportRects) {
  // The document is finished before the file is touched, so anything raised during export leaves
  // the existing file as it was.
  const std::unique_ptr<rtl::TMemoryStream> document = WriteDocument(AExportObjects, AExportRects);
  // The whole memory stream is written inside the atomic save's callback.
  rtl::SaveFileAtomically(AFileName, [&](rtl::TStream& AStream) { document->SaveToStream(AStream); });
}

void TVKOZRLCustomPDFIO::Save(rtl::TStream& AStream, const TVKOZRLPDFIOExportObjectArray& AExportObjects,
                              const TVKOZRLPDFIOExportRectArray& AExportRects) {
  // Because WriteDocument builds the document in memory first, a failing export writes nothing to
  // AStream.
  WriteDocument(AExportObjects, AExportRects)->SaveToStream(AStream);
}

std::unique_ptr<rtl::TMemoryStream> TVKOZRLCustomPDFIO::WriteDocument(
    const TVKOZRLPDFIOExportObjectArray& AExportObjects, const TVKOZRLPDFIOExportRectArray& AExportRects) {
  // Checked before the first page, so a bad format leaves no half-written document.
  if (FOptions->PageNumber() != TVKOZRLPDFLibPageNumber::pnNone)
    rtl::Format(FOptions->PageNumberFormat(), {Integer(1)});
  // The library object has no owner and is freed when this method returns, after EndDocument has
  // handed back its stream.
  const std::unique_ptr<TVKOZRLPDFLib> lib(rtl::New<TVKOZRLPDFLib>(nullptr));
  // The class name in the message tells which export component failed.
  if (!lib->PDFLib()) throw rtl::Exception(ClassName() + u": cannot export, no PDF back end is registered.");
  // Configuration comes before BeginDocument so the page size, orientation and information apply
  // from the first page.
  Configure(*lib);
  lib->BeginDocument(u"");
  const TVKOZRLPDFIOExportObjectArray objects = ObjectsToExport(AExportObjects);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The fallback rectangle is the page inside the margins, computed from the library's current
    // page size; ExportRect picks the given rectangle for index i or this fallback.
    TRectF r = ExportRect(AExportRects, i, DefaultExportRect(lib.get()));
    bool defaultDraw = true;
    // The handler may move r or clear defaultDraw; both are passed by reference.
    DoBeforeDrawContent(lib.get(), objects[i], r, defaultDraw);
    // A skipped object gets neither DoPDFExport nor the after-content event.
    if (!defaultDraw) continue;
    // The loop starts no page itself; DoPDFExport draws into the document as the library has it,
    // new pages included.
    DoPDFExport(lib.get(), objects[i], r);
    DoAfterDrawContent(lib.get(), objects[i], r);
  }
  // Fires once, even when every object was skipped.
  DoAfterDraw(lib.get());
  // Every object skipped: an empty page still makes a valid document.
  if (lib->GetPageCount() == 0) NewPage(lib.get(), nullptr);
  // The stream returned by EndDocument is owned by the caller.
  return lib->EndDocument(false);
}

void TVKOZRLCustomPDFIO::Configure(TVKOZRLPDFLib& APDFLib) {
  APDFLib.SetPageSize(FOptions->PageSize());
  APDFLib.SetPageOrientation(FOptions->PageOrientation());
  APDFLib.SetPageNumber(FOptions->PageNumber());
  // The format was already checked at the top of WriteDocument, so the library gets a text that
  // takes one integer.
  APDFLib.SetPageNumberFormat(FOptions->PageNumberFormat());
  APDFLib.SetAuthor(FInformation->Author());
  APDFLib.SetCreator(FInformation->Creator());
  APDFLib.SetSubject(FInformation->Subject());
  APDFLib.SetTitle(FInformation->Title());
  // BitmapContainer comes from the inherited export component.
  APDFLib.SetBitmapContainer(BitmapContainer());
  // Each band event is wrapped by Relay so handlers receive this component as Sender.
  APDFLib.SetOnBeforeDrawHeader(Relay(this, FOnBeforeDrawHeader));
  APDFLib.SetOnAfterDrawHeader(Relay(this, FOnAfterDrawHeader));
  APDFLib.SetOnBeforeDrawFooter(Relay(this, FOnBeforeDrawFooter));
  APDFLib.SetOnAfterDrawFooter(Relay(this, FOnAfterDrawFooter));
}

void TVKOZRLCustomPDFIO::NewPage(TVKOZRLPDFLib* APDFLib, rtl::TComponent*) {
  // The index reported before the page is added is given to both the header and footer events.
  const Integer pageIndex = APDFLib->GetPageIndex();
  // The option texts are the starting values, and the events may replace them for this page only;
  // the options are not changed.
  String header = FOptions->Header(), footer = FOptions->Footer();
  DoGetHeader(APDFLib, pageIndex, header);
  DoGetFooter(APDFLib, pageIndex, footer);
  // Header and footer are set before NewPage so the new page is drawn with them.
  APDFLib->SetHeader(header);
  APDFLib->SetFooter(footer);
  APDFLib->NewPage();
}

TRectF TVKOZRLCustomPDFIO::DefaultExportRect(TVKOZRLPDFLib* APDFLib) const {
  const TVKOZRLMargins& m = *FOptions->Margins();
  // Right and bottom are measured from the page edges. If the library reports 595 by 842 points
  // and the margins are Left 20, Top 50, Right 20, Bottom 50, the rectangle is (20, 50, 575, 792).
  // In landscape, at 842 by 595, it is (20, 50, 822, 545).
  return TRectF(m.Left(), m.Top(), APDFLib->PageWidth() - m.Right(), APDFLib->PageHeight() - m.Bottom());
}

void TVKOZRLCustomPDFIO::DoGetHeader(TVKOZRLPDFLib* APDFLib, Integer APageIndex, String& AText) {
  // Virtual, so a descendant can supply texts without an event; AText arrives holding the option
  // text.
  if (FOnGetHeader) FOnGetHeader(this, APDFLib, APageIndex, AText);
}

void TVKOZRLCustomPDFIO::DoGetFooter(TVKOZRLPDFLib* APDFLib, Integer APageIndex, String& AText) {
  if (FOnGetFooter) FOnGetFooter(this, APDFLib, APageIndex, AText);
}

void TVKOZRLCustomPDFIO::DoBeforeDrawContent(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, TRectF& ARect,
                                             bool& ADefaultDraw) {
  // ARect and ADefaultDraw are passed by reference, so changes the handler makes reach the loop in
  // WriteDocument.
  if (FOnBeforeDrawContent) FOnBeforeDrawContent(this, APDFLib, AExportObject, ARect, ADefaultDraw);
}

void TVKOZRLCustomPDFIO::DoAfterDrawContent(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject,
                                            const TRectF& ARect) {
  if (FOnAfterDrawContent) FOnAfterDrawContent(this, APDFLib, AExportObject, ARect);
}

void TVKOZRLCustomPDFIO::DoAfterDraw(TVKOZRLPDFLib* APDFLib) {
  // Fires with the library still open, so a handler can draw on the last page before EndDocument.
  if (FOnAfterDraw) FOnAfterDraw(this, APDFLib);
}

}  // namespace vkozrl
