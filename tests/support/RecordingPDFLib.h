/*
 * Stands in for the PDF back end in tests. TRecordingPDFLib implements the whole back-end
 * interface. TRecordingPDFLibService makes those recorders through its factory hook.
 * TPDFServiceScope puts such a service into the PDF service registry under a GUID. A test first
 * builds the scope, then lets the code under test get its back end from the registry, and then
 * reads that back end's log through BackEnd(). Setters and getters share the recorder's private
 * fields, so a test can check both the calls made and the state they left.
 */
#pragma once
// A PDF back end for tests: it logs every call of the back-end interface with its
// arguments, in order ("SetAuthor(Ann)", "GetMediaBox()"), and keeps what the setters give
// so the getters answer it. NewPage counts pages, EndDocument hands out an empty stream
// and resets the count.
#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFLib.h"

namespace vkozrl {

// Derives from rtl::TInterfacedObject as well as the back-end interface, so counted rtl::TIntfPtr
// references such as the service's FLastCreated can hold it.
class TRecordingPDFLib : public rtl::TInterfacedObject, public IVKOZRLCustomPDFLib {
  RTL_CLASS(TRecordingPDFLib, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomPDFLib)

 public:
  TRecordingPDFLib();
  // The owned margins, fonts and string lists in the unique_ptr fields are freed along with the
  // object after this runs.
  ~TRecordingPDFLib() override;

  // The calls so far, oldest first.
  const std::vector<std::string>& Log() const { return FLog; }
  // Empties the log only; stored settings and the page count stay, so a test can drop its set-up
  // calls and then check just the calls of the step under test.
  void ClearLog() { FLog.clear(); }

  void BeginDocument(const rtl::String& FileName) override;
  void OpenDocument(const rtl::String& FileName) override;
  void OpenDocument(rtl::TMemoryStream* FileStream) override;
  void SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const rtl::String& FileName) override;
  void GetDocumentInfo() override;
  void GetPageInfo(rtl::Integer APageIndex) override;
  void CloseDocument() override;
  // Adds one to FPageCount besides logging, which is what GetPageCount reports.
  void NewPage() override;
  void InsertPage(rtl::Integer APageIndex) override;
  void DrawPage(rtl::Integer APageIndex) override;
  void SetPageSize(TVKOZRLPDFLibPageSize Value) override;
  void SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) override;
  void SetHeaderMargins(TVKOZRLMargins* Value) override;
  void SetFooterMargins(TVKOZRLMargins* Value) override;
  void SetPageNumberMargins(TVKOZRLMargins* Value) override;
  void SetArtBox(const TRectF& Value) override;
  void SetBleedBox(const TRectF& Value) override;
  void SetCropBox(const TRectF& Value) override;
  void SetMediaBox(const TRectF& Value) override;
  void SetTrimBox(const TRectF& Value) override;
  void SetPageWidth(rtl::Single Value) override;
  void SetPageHeight(rtl::Single Value) override;
  void SetAllowsCopying(bool Value) override;
  void SetAllowsPrinting(bool Value) override;
  void SetFooter(const rtl::String& Value) override;
  void SetFooterAlignment(TVKOZRLGraphicsTextAlign Value) override;
  void SetFooterSize(rtl::Single Value) override;
  void SetHeader(const rtl::String& Value) override;
  void SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value) override;
  void SetHeaderSize(rtl::Single Value) override;
  void SetPageNumber(TVKOZRLPDFLibPageNumber Value) override;
  void SetPageNumberFormat(const rtl::String& Value) override;
  void SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value) override;
  void SetPageNumberSize(rtl::Single Value) override;
  void SetKeywords(rtl::TStrings* Value) override;
  void SetFontFallBackList(rtl::TStrings* Value) override;
  void SetOwnerPassword(const rtl::String& Value) override;
  void SetSubject(const rtl::String& Value) override;
  void SetTitle(const rtl::String& Value) override;
  void SetUserPassword(const rtl::String& Value) override;
  void SetAuthor(const rtl::String& Value) override;
  void SetCreator(const rtl::String& Value) override;
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) override;
  void SetEmbedFonts(bool Value) override;
  void SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  void SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  void SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value) override;
  void SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value) override;
  void SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  void SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value) override;
  void SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value) override;
  void SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value) override;
  void SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value) override;
  void SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value) override;
  void SetPDFStandard(TVKOZRLPDFLibStandard Value) override;
  void DrawHeader() override;
  void DrawFooter() override;
  void DrawPageNumber() override;
  void SetPDFGraphicsLib(const IVKOZRLCustomPDFGraphicsLibPtr& Value) override;
  void SetPDFGraphicsExLib(const IVKOZRLCustomPDFGraphicsExLibPtr& Value) override;
  void SetPDFInitializationLib(const IVKOZRLCustomPDFInitializationLibPtr& Value) override;
  IVKOZRLCustomPDFGraphicsLibPtr GetPDFGraphicsLib() override;
  IVKOZRLCustomPDFGraphicsExLibPtr GetPDFGraphicsExLib() override;
  IVKOZRLCustomPDFInitializationLibPtr GetPDFInitializationLib() override;
  TVKOZRLPDFLibStandard GetPDFStandard() override;
  TRectF GetHeaderRect() override;
  TRectF GetPageNumberRect() override;
  TRectF GetFooterRect() override;
  TVKOZRLPDFLibBeforeDrawHeaderEvent GetOnBeforeDrawHeader() override;
  TVKOZRLPDFLibAfterDrawHeaderEvent GetOnAfterDrawHeader() override;
  TVKOZRLPDFLibBeforeDrawPageNumberEvent GetOnBeforeDrawPageNumber() override;
  TVKOZRLPDFLibAfterDrawPageNumberEvent GetOnAfterDrawPageNumber() override;
  TVKOZRLPDFLibBeforeDrawFooterEvent GetOnBeforeDrawFooter() override;
  TVKOZRLPDFLibAfterDrawFooterEvent GetOnAfterDrawFooter() override;
  TVKOZRLPDFLibNewPageStartedEvent GetOnNewPageStarted() override;
  TRectF GetArtBox() override;
  TRectF GetBleedBox() override;
  rtl::String GetCreationDate() override;
  TRectF GetCropBox() override;
  TRectF GetMediaBox() override;
  rtl::String GetModificationDate() override;
  rtl::String GetProducer() override;
  TRectF GetTrimBox() override;
  bool UnlockWithPassword(const rtl::String& Value) override;
  // Reports the NewPage calls since construction or since the last EndDocument.
  rtl::Integer GetPageCount() override;
  rtl::Integer GetPageIndex() override;
  bool IsDocumentOpened() override;
  // The returned unique_ptr gives the caller ownership of the empty stream, and because the page
  // count resets here, GetPageCount answers 0 afterwards.
  std::unique_ptr<rtl::TMemoryStream> EndDocument(bool AOpenInPDFReader) override;
  bool GetAllowsCopying() override;
  bool GetAllowsPrinting() override;
  rtl::String GetAuthor() override;
  rtl::String GetCreator() override;
  rtl::String GetFooter() override;
  TVKOZRLGraphicsTextAlign GetFooterAlignment() override;
  // Points at a TVKOZRLMargins the back end holds, so the caller must not free it or use it after
  // the back end is gone.
  TVKOZRLMargins* GetFooterMargins() override;
  rtl::Single GetFooterSize() override;
  rtl::String GetHeader() override;
  TVKOZRLGraphicsTextAlign GetHeaderAlignment() override;
  TVKOZRLMargins* GetHeaderMargins() override;
  rtl::Single GetHeaderSize() override;
  TVKOZRLPDFLibPageNumber GetPageNumber() override;
  rtl::String GetPageNumberFormat() override;
  TVKOZRLGraphicsTextAlign GetPageNumberAlignment() override;
  TVKOZRLMargins* GetPageNumberMargins() override;
  rtl::Single GetPageNumberSize() override;
  rtl::TStrings* GetKeywords() override;
  rtl::TStrings* GetFontFallBackList() override;
  rtl::String GetOwnerPassword() override;
  TVKOZRLPDFLibPageOrientation GetPageOrientation() override;
  TVKOZRLPDFLibPageSize GetPageSize() override;
  rtl::String GetSubject() override;
  rtl::String GetTitle() override;
  rtl::String GetUserPassword() override;
  bool GetEmbedFonts() override;
  TVKOZRLPDFGraphicsLibFont* GetFooterFont() override;
  TVKOZRLPDFGraphicsLibFont* GetHeaderFont() override;
  TVKOZRLPDFGraphicsLibFont* GetPageNumberFont() override;
  rtl::Single GetPageHeight() override;
  rtl::Single GetPageWidth() override;
  TVKOZRLBitmapContainer* GetBitmapContainer() override;

 private:
  // Appends one entry to FLog for the named call and its arguments; every override goes through
  // it, so the log's order is the call order.
  template <class... A>
  void Record(const char* AName, const A&... AArgs);

  // Grows until ClearLog. Log() returns a reference to this same vector, so a caller's iterators
  // over it can be invalidated by the next recorded call; copy it to keep a snapshot.
  std::vector<std::string> FLog;
  // Counts pages from 0 and returns to 0 at EndDocument.
  rtl::Integer FPageCount = 0;
  // Default-constructed until the matching setter stores a rectangle.
  TRectF FArtBox, FBleedBox, FCropBox, FMediaBox, FTrimBox;
  // Starting values like this one and those below are what the getters report before any setter
  // has been called.
  TVKOZRLPDFLibPageSize FPageSize = psLetter;
  TVKOZRLPDFLibPageOrientation FPageOrientation = TVKOZRLPDFLibPageOrientation::poPortrait;
  rtl::Single FPageWidth = 0, FPageHeight = 0, FHeaderSize = 0, FFooterSize = 0, FPageNumberSize = 0;
  bool FAllowsCopying = true, FAllowsPrinting = true, FEmbedFonts = true;
  rtl::String FHeader, FFooter, FPageNumberFormat, FOwnerPassword, FUserPassword, FSubject, FTitle, FAuthor, FCreator;
  TVKOZRLGraphicsTextAlign FHeaderAlignment = gtaCenter, FFooterAlignment = gtaCenter,
                           FPageNumberAlignment = gtaTrailing;
  TVKOZRLPDFLibPageNumber FPageNumber = TVKOZRLPDFLibPageNumber::pnNone;
  TVKOZRLPDFLibStandard FPDFStandard = pdfNone;
  // Held as a plain pointer, unlike the margins, fonts and string lists below, which the
  // unique_ptr fields own and free with the back end.
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;
  // Owned here, so pointers the getters hand out stay valid only as long as the back end does.
  std::unique_ptr<TVKOZRLMargins> FHeaderMargins, FFooterMargins, FPageNumberMargins;
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FHeaderFont, FFooterFont, FPageNumberFont;
  std::unique_ptr<rtl::TStrings> FKeywords, FFontFallBackList;
  // Kept so that the matching getters return exactly the handler the setter was given.
  TVKOZRLPDFLibBeforeDrawHeaderEvent FOnBeforeDrawHeader;
  TVKOZRLPDFLibAfterDrawHeaderEvent FOnAfterDrawHeader;
  TVKOZRLPDFLibBeforeDrawPageNumberEvent FOnBeforeDrawPageNumber;
  TVKOZRLPDFLibAfterDrawPageNumberEvent FOnAfterDrawPageNumber;
  TVKOZRLPDFLibBeforeDrawFooterEvent FOnBeforeDrawFooter;
  TVKOZRLPDFLibAfterDrawFooterEvent FOnAfterDrawFooter;
  TVKOZRLPDFLibNewPageStartedEvent FOnNewPageStarted;
  // Kept so that the matching getters return what the setters were given.
  IVKOZRLCustomPDFGraphicsLibPtr FPDFGraphicsLib;
  IVKOZRLCustomPDFGraphicsExLibPtr FPDFGraphicsExLib;
  IVKOZRLCustomPDFInitializationLibPtr FPDFInitializationLib;
};

// A service that hands out recording back ends and remembers the last one it made (a
// counted reference, so a test can look at it after the component is gone).
class TRecordingPDFLibService : public TVKOZRLPDFLibFactoryService {
  RTL_CLASS(TRecordingPDFLibService, TVKOZRLPDFLibFactoryService)

 public:
  // A borrowed pointer that FLastCreated keeps alive until a newer back end takes its place or the
  // service is destroyed.
  TRecordingPDFLib* LastCreated() const { return FLastCreated.Get(); }

 protected:
  // The factory hook; what it returns is also stored in FLastCreated, so the test and the
  // component share one back end.
  IVKOZRLCustomPDFLibPtr DoCreatePDFLib() override;

 private:
  rtl::TIntfPtr<TRecordingPDFLib> FLastCreated;
};

// Serves AService (nil: nothing) under AGUID in the PDF service registry for the lifetime of
// the scope, in place of the back end the PDF module's start-up registered there, which comes
// back after.
class TPDFServiceScope {
 public:
  // Registers at once, so it must come before the component asks the registry for a back end; a
  // back end made earlier came from the displaced service and will not appear here.
  TPDFServiceScope(const rtl::TGUID& AGUID, TRecordingPDFLibService* AService);
  // Puts FReplaced back under FGUID. Scopes nested on one GUID must therefore end in reverse
  // order, or an outer scope's service stays registered.
  ~TPDFServiceScope();
  // Not copyable: two copies would each restore FReplaced, and the later one would undo whatever
  // was registered in between.
  TPDFServiceScope(const TPDFServiceScope&) = delete;
  TPDFServiceScope& operator=(const TPDFServiceScope&) = delete;

  // Dereferences FService, so it must not be called on a scope built with a nil service.
  TRecordingPDFLibService& Service() const { return *FService; }
  // Usable only after the component under test has made its back end through this scope's service;
  // before that there is no recorder to refer to.
  TRecordingPDFLib& BackEnd() const { return *FService->LastCreated(); }

 private:
  // The registry key under which the destructor restores FReplaced.
  rtl::TGUID FGUID;
  TRecordingPDFLibService* FService;  // kept alive by the registry
  // A counted reference to the displaced entry, so it survives while it is out of the registry.
  rtl::TIntfPtr<rtl::IInterface> FReplaced;
};

}  // namespace vkozrl
