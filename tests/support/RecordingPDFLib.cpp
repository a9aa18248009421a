/*
 * Records every call on a PDF library object as one text line, "Name(arg,arg)", in FLog. Setters
 * log and then store their value. Most getters log and return the stored value, while the
 * rectangle, date and producer getters return fixed values. NewPage and EndDocument maintain a
 * page counter that GetPageCount and GetPageIndex return. TRecordingPDFLibService creates these
 * objects and keeps the newest one, so a test can reach its log. TPDFServiceScope puts that
 * service into the platform registry under a GUID for the scope's lifetime, then puts back
 * whatever it displaced.
 */
#include "support/RecordingPDFLib.h"

#include <sstream>

#include "rtl/Utf8.h"

namespace vkozrl {

namespace {

// The Text overloads render one argument for a log line. Each overload is picked by exact type, so
// strings, bools, integers, singles and rectangles each have their own spelling.
std::string Text(const rtl::String& AValue) { return rtl::StringToUtf8(AValue); }
std::string Text(bool AValue) { return AValue ? "true" : "false"; }
std::string Text(rtl::Integer AValue) { return std::to_string(AValue); }
// Singles use default stream formatting, so 595.5 is written as "595.5" and a whole number such as
// 10 as "10".
std::string Text(rtl::Single AValue) {
  std::ostringstream s;
  s << AValue;
  return s.str();
}
// Rectangles are written in parentheses, as "(left,top,right,bottom)", so their inner commas stay
// grouped within the argument list.
std::string Text(const TRectF& AValue) {
  return "(" + Text(AValue.Left) + "," + Text(AValue.Top) + "," + Text(AValue.Right) + "," + Text(AValue.Bottom) + ")";
}
// Enumerations by ordinal.
template <class E>
requires std::is_enum_v<E> std::string Text(E AValue) { return std::to_string(int(AValue)); }
// Objects, interfaces and events by whether they are there.
template <class T>
std::string Text(T* AValue) {
  // Only presence is logged for pointers, so the contents of margins, fonts, string lists and
  // streams never appear in the log.
  return AValue ? "object" : "nil";
}
template <class I>
std::string Text(const rtl::TIntfPtr<I>& AValue) {
  // Interface arguments are logged only as "interface" or "nil".
  return AValue ? "interface" : "nil";
}
template <class... A>
std::string Text(const std::function<A...>& AValue) {
  // Event arguments are logged only as "event" or "empty", depending on whether a handler is
  // assigned.
  return AValue ? "event" : "empty";
}

}  // namespace

// All five page boxes start as DefaultMediaBox. Margins, fonts and string lists are created empty
// and owned here. This lets the setters Assign into them and lets the getters return non-null
// objects before anything has been set.
TRecordingPDFLib::TRecordingPDFLib()
    : FArtBox(DefaultMediaBox),
      FBleedBox(DefaultMediaBox),
      FCropBox(DefaultMediaBox),
      FMediaBox(DefaultMediaBox),
      FTrimBox(DefaultMediaBox),
      FHeaderMargins(std::make_unique<TVKOZRLMargins>()),
      FFooterMargins(std::make_unique<TVKOZRLMargins>()),
      FPageNumberMargins(std::make_unique<TVKOZRLMargins>()),
      FHeaderFont(rtl::New<TVKOZRLPDFGraphicsLibFont>()),
      FFooterFont(rtl::New<TVKOZRLPDFGraphicsLibFont>()),
      FPageNumberFont(rtl::New<TVKOZRLPDFGraphicsLibFont>()),
      FKeywords(std::make_unique<rtl::TStringList>()),
      FFontFallBackList(std::make_unique<rtl::TStringList>()) {}

TRecordingPDFLib::~TRecordingPDFLib() = default;

// Joins the arguments with commas through a fold expression. For example, Record("SetPageWidth",
// 595.5f) appends "SetPageWidth(595.5)", and a call with no arguments appends "Name()".
template <class... A>
void TRecordingPDFLib::Record(const char* AName, const A&... AArgs) {
  std::string line = std::string(AName) + "(";
  bool first = true;
  ((line += (first ? "" : ",") + Text(AArgs), first = false), ...);
  FLog.push_back(line + ")");
}

void TRecordingPDFLib::BeginDocument(const rtl::String& FileName) { Record("BeginDocument", FileName); }

void TRecordingPDFLib::OpenDocument(const rtl::String& FileName) { Record("OpenDocument", FileName); }

void TRecordingPDFLib::OpenDocument(rtl::TMemoryStream* FileStream) { Record("OpenDocument", FileStream); }

void TRecordingPDFLib::SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const rtl::String& FileName) {
  Record("SaveDocumentFromStream", FileStream, FileName);
}

void TRecordingPDFLib::GetDocumentInfo() { Record("GetDocumentInfo"); }

void TRecordingPDFLib::GetPageInfo(rtl::Integer APageIndex) { Record("GetPageInfo", APageIndex); }

void TRecordingPDFLib::CloseDocument() { Record("CloseDocument"); }

// Each new page raises the counter that GetPageCount and GetPageIndex report. InsertPage and
// DrawPage leave it unchanged.
void TRecordingPDFLib::NewPage() {
  Record("NewPage");
  ++FPageCount;
}

void TRecordingPDFLib::InsertPage(rtl::Integer APageIndex) { Record("InsertPage", APageIndex); }

void TRecordingPDFLib::DrawPage(rtl::Integer APageIndex) { Record("DrawPage", APageIndex); }

void TRecordingPDFLib::SetPageSize(TVKOZRLPDFLibPageSize Value) {
  Record("SetPageSize", Value);
  FPageSize = Value;
}

void TRecordingPDFLib::SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) {
  Record("SetPageOrientation", Value);
  FPageOrientation = Value;
}

void TRecordingPDFLib::SetHeaderMargins(TVKOZRLMargins* Value) {
  Record("SetHeaderMargins", Value);
  // Copies the values into the owned margins rather than keeping the caller's pointer. Later
  // changes by the caller are therefore not seen by GetHeaderMargins.
  FHeaderMargins->Assign(Value);
}

void TRecordingPDFLib::SetFooterMargins(TVKOZRLMargins* Value) {
  Record("SetFooterMargins", Value);
  FFooterMargins->Assign(Value);
}

void TRecordingPDFLib::SetPageNumberMargins(TVKOZRLMargins* Value) {
  Record("SetPageNumberMargins", Value);
  FPageNumberMargins->Assign(Value);
}

void TRecordingPDFLib::SetArtBox(const TRectF& Value) {
  Record("SetArtBox", Value);
  FArtBox = Value;
}

void TRecordingPDFLib::SetBleedBox(const TRectF& Value) {
  Record("SetBleedBox", Value);
  FBleedBox = Value;
}

void TRecordingPDFLib::SetCropBox(const TRectF& Value) {
  Record("SetCropBox", Value);
  FCropBox = Value;
}

void TRecordingPDFLib::SetMediaBox(const TRectF& Value) {
  Record("SetMediaBox", Value);
  FMediaBox = Value;
}

void TRecordingPDFLib::SetTrimBox(const TRectF& Value) {
  Record("SetTrimBox", Value);
  FTrimBox = Value;
}

void TRecordingPDFLib::SetPageWidth(rtl::Single Value) {
  Record("SetPageWidth", Value);
  FPageWidth = Value;
}

void TRecordingPDFLib::SetPageHeight(rtl::Single Value) {
  Record("SetPageHeight", Value);
  FPageHeight = Value;
}

void TRecordingPDFLib::SetAllowsCopying(bool Value) {
  Record("SetAllowsCopying", Value);
  FAllowsCopying = Value;
}

void TRecordingPDFLib::SetAllowsPrinting(bool Value) {
  Record("SetAllowsPrinting", Value);
  FAllowsPrinting = Value;
}

void TRecordingPDFLib::SetFooter(const rtl::String& Value) {
  Record("SetFooter", Value);
  FFooter = Value;
}

void TRecordingPDFLib::SetFooterAlignment(TVKOZRLGraphicsTextAlign Value) {
  Record("SetFooterAlignment", Value);
  FFooterAlignment = Value;
}

void TRecordingPDFLib::SetFooterSize(rtl::Single Value) {
  Record("SetFooterSize", Value);
  FFooterSize = Value;
}

void TRecordingPDFLib::SetHeader(const rtl::String& Value) {
  Record("SetHeader", Value);
  FHeader = Value;
}

void TRecordingPDFLib::SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value) {
  Record("SetHeaderAlignment", Value);
  FHeaderAlignment = Value;
}

void TRecordingPDFLib::SetHeaderSize(rtl::Single Value) {
  Record("SetHeaderSize", Value);
  FHeaderSize = Value;
}

void TRecordingPDFLib::SetPageNumber(TVKOZRLPDFLibPageNumber Value) {
  Record("SetPageNumber", Value);
  FPageNumber = Value;
}

void TRecordingPDFLib::SetPageNumberFormat(const rtl::String& Value) {
  Record("SetPageNumberFormat", Value);
  FPageNumberFormat = Value;
}

void TRecordingPDFLib::SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value) {
  Record("SetPageNumberAlignment", Value);
  FPageNumberAlignment = Value;
}

void TRecordingPDFLib::SetPageNumberSize(rtl::Single Value) {
  Record("SetPageNumberSize", Value);
  FPageNumberSize = Value;
}

void TRecordingPDFLib::SetKeywords(rtl::TStrings* Value) {
  Record("SetKeywords", Value);
  // Assign copies the list's contents into the owned list, which GetKeywords then returns.
  FKeywords->Assign(Value);
}

void TRecordingPDFLib::SetFontFallBackList(rtl::TStrings* Value) {
  Record("SetFontFallBackList", Value);
  FFontFallBackList->Assign(Value);
}

void TRecordingPDFLib::SetOwnerPassword(const rtl::String& Value) {
  Record("SetOwnerPassword", Value);
  FOwnerPassword = Value;
}

void TRecordingPDFLib::SetSubject(const rtl::String& Value) {
  Record("SetSubject", Value);
  FSubject = Value;
}

void TRecordingPDFLib::SetTitle(const rtl::String& Value) {
  Record("SetTitle", Value);
  FTitle = Value;
}

void TRecordingPDFLib::SetUserPassword(const rtl::String& Value) {
  Record("SetUserPassword", Value);
  FUserPassword = Value;
}

void TRecordingPDFLib::SetAuthor(const rtl::String& Value) {
  Record("SetAuthor", Value);
  FAuthor = Value;
}

void TRecordingPDFLib::SetCreator(const rtl::String& Value) {
  Record("SetCreator", Value);
  FCreator = Value;
}

void TRecordingPDFLib::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  Record("SetBitmapContainer", Value);
  // Unlike margins and fonts, the container pointer itself is stored. GetBitmapContainer returns
  // the caller's object, which this library does not own.
  FBitmapContainer = Value;
}

void TRecordingPDFLib::SetEmbedFonts(bool Value) {
  Record("SetEmbedFonts", Value);
  FEmbedFonts = Value;
}

void TRecordingPDFLib::SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) {
  Record("SetFooterFont", Value);
  // Font setters copy into the owned font, as the margin setters do.
  FFooterFont->Assign(Value);
}

void TRecordingPDFLib::SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) {
  Record("SetHeaderFont", Value);
  FHeaderFont->Assign(Value);
}

void TRecordingPDFLib::SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value) {
  Record("SetOnBeforeDrawHeader", Value);
  // The handler is stored as given, and the matching getter returns it. Nothing here ever invokes
  // it, including DrawHeader.
  FOnBeforeDrawHeader = Value;
}

void TRecordingPDFLib::SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value) {
  Record("SetOnAfterDrawHeader", Value);
  FOnAfterDrawHeader = Value;
}

void TRecordingPDFLib::SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) {
  Record("SetPageNumberFont", Value);
  FPageNumberFont->Assign(Value);
}

void TRecordingPDFLib::SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value) {
  Record("SetOnBeforeDrawPageNumber", Value);
  FOnBeforeDrawPageNumber = Value;
}

void TRecordingPDFLib::SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value) {
  Record("SetOnAfterDrawPageNumber", Value);
  FOnAfterDrawPageNumber = Value;
}

void TRecordingPDFLib::SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value) {
  Record("SetOnBeforeDrawFooter", Value);
  FOnBeforeDrawFooter = Value;
}

void TRecordingPDFLib::SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value) {
  Record("SetOnAfterDrawFooter", Value);
  FOnAfterDrawFooter = Value;
}

void TRecordingPDFLib::SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value) {
  Record("SetOnNewPageStarted", Value);
  FOnNewPageStarted = Value;
}

void TRecordingPDFLib::SetPDFStandard(TVKOZRLPDFLibStandard Value) {
  Record("SetPDFStandard", Value);
  FPDFStandard = Value;
}

// The drawing calls are logged only. They draw nothing and consult neither the stored header nor
// its handlers.
void TRecordingPDFLib::DrawHeader() { Record("DrawHeader"); }

void TRecordingPDFLib::DrawFooter() { Record("DrawFooter"); }

void TRecordingPDFLib::DrawPageNumber() { Record("DrawPageNumber"); }

void TRecordingPDFLib::SetPDFGraphicsLib(const IVKOZRLCustomPDFGraphicsLibPtr& Value) {
  Record("SetPDFGraphicsLib", Value);
  FPDFGraphicsLib = Value;
}

void TRecordingPDFLib::SetPDFGraphicsExLib(const IVKOZRLCustomPDFGraphicsExLibPtr& Value) {
  Record("SetPDFGraphicsExLib", Value);
  FPDFGraphicsExLib = Value;
}

void TRecordingPDFLib::SetPDFInitializationLib(const IVKOZRLCustomPDFInitializationLibPtr& Value) {
  Record("SetPDFInitializationLib", Value);
  FPDFInitializationLib = Value;
}

IVKOZRLCustomPDFGraphicsLibPtr TRecordingPDFLib::GetPDFGraphicsLib() {
  Record("GetPDFGraphicsLib");
  return FPDFGraphicsLib;
}

IVKOZRLCustomPDFGraphicsExLibPtr TRecordingPDFLib::GetPDFGraphicsExLib() {
  Record("GetPDFGraphicsExLib");
  return FPDFGraphicsExLib;
}

IVKOZRLCustomPDFInitializationLibPtr TRecordingPDFLib::GetPDFInitializationLib() {
  Record("GetPDFInitializationLib");
  return FPDFInitializationLib;
}

TVKOZRLPDFLibStandard TRecordingPDFLib::GetPDFStandard() {
  Record("GetPDFStandard");
  return FPDFStandard;
}

TRectF TRecordingPDFLib::GetHeaderRect() {
  Record("GetHeaderRect");
  // The three area getters return fixed, distinct rectangles that do not depend on margins, sizes
  // or page boxes. A test can therefore tell which getter a result came from.
  return TRectF(1, 2, 3, 4);
}

TRectF TRecordingPDFLib::GetPageNumberRect() {
  Record("GetPageNumberRect");
  return TRectF(5, 6, 7, 8);
}

TRectF TRecordingPDFLib::GetFooterRect() {
  Record("GetFooterRect");
  return TRectF(9, 10, 11, 12);
}

TVKOZRLPDFLibBeforeDrawHeaderEvent TRecordingPDFLib::GetOnBeforeDrawHeader() {
  Record("GetOnBeforeDrawHeader");
  return FOnBeforeDrawHeader;
}

TVKOZRLPDFLibAfterDrawHeaderEvent TRecordingPDFLib::GetOnAfterDrawHeader() {
  Record("GetOnAfterDrawHeader");
  return FOnAfterDrawHeader;
}

TVKOZRLPDFLibBeforeDrawPageNumberEvent TRecordingPDFLib::GetOnBeforeDrawPageNumber() {
  Record("GetOnBeforeDrawPageNumber");
  return FOnBeforeDrawPageNumber;
}

TVKOZRLPDFLibAfterDrawPageNumberEvent TRecordingPDFLib::GetOnAfterDrawPageNumber() {
  Record("GetOnAfterDrawPageNumber");
  return FOnAfterDrawPageNumber;
}

TVKOZRLPDFLibBeforeDrawFooterEvent TRecordingPDFLib::GetOnBeforeDrawFooter() {
  Record("GetOnBeforeDrawFooter");
  return FOnBeforeDrawFooter;
}

TVKOZRLPDFLibAfterDrawFooterEvent TRecordingPDFLib::GetOnAfterDrawFooter() {
  Record("GetOnAfterDrawFooter");
  return FOnAfterDrawFooter;
}

TVKOZRLPDFLibNewPageStartedEvent TRecordingPDFLib::GetOnNewPageStarted() {
  Record("GetOnNewPageStarted");
  return FOnNewPageStarted;
}

TRectF TRecordingPDFLib::GetArtBox() {
  Record("GetArtBox");
  return FArtBox;
}

TRectF TRecordingPDFLib::GetBleedBox() {
  Record("GetBleedBox");
  return FBleedBox;
}

rtl::String TRecordingPDFLib::GetCreationDate() {
  Record("GetCreationDate");
  // The creation date, modification date and producer are fixed texts, so logs and results are the
  // same on every run.
  return u"created";
}

TRectF TRecordingPDFLib::GetCropBox() {
  Record("GetCropBox");
  return FCropBox;
}

TRectF TRecordingPDFLib::GetMediaBox() {
  Record("GetMediaBox");
  return FMediaBox;
}

rtl::String TRecordingPDFLib::GetModificationDate() {
  Record("GetModificationDate");
  return u"modified";
}

rtl::String TRecordingPDFLib::GetProducer() {
  Record("GetProducer");
  return u"recording";
}

TRectF TRecordingPDFLib::GetTrimBox() {
  Record("GetTrimBox");
  return FTrimBox;
}

bool TRecordingPDFLib::UnlockWithPassword(const rtl::String& Value) {
  Record("UnlockWithPassword", Value);
  // Unlocking succeeds only for exactly this text, compared case by case. Any other password
  // returns false.
  return Value == u"open sesame";
}

rtl::Integer TRecordingPDFLib::GetPageCount() {
  Record("GetPageCount");
  return FPageCount;
}

rtl::Integer TRecordingPDFLib::GetPageIndex() {
  Record("GetPageIndex");
  // Returns the same counter as GetPageCount. After two NewPage calls, both getters report 2.
  return FPageCount;
}

bool TRecordingPDFLib::IsDocumentOpened() {
  Record("IsDocumentOpened");
  // Always reports that no document is open, even after OpenDocument.
  return false;
}

std::unique_ptr<rtl::TMemoryStream> TRecordingPDFLib::EndDocument(bool AOpenInPDFReader) {
  Record("EndDocument", AOpenInPDFReader);
  // Resets the counter so that a following document starts counting from zero. The caller receives
  // a new, empty stream and owns it.
  FPageCount = 0;
  return std::make_unique<rtl::TMemoryStream>();
}

bool TRecordingPDFLib::GetAllowsCopying() {
  Record("GetAllowsCopying");
  return FAllowsCopying;
}

bool TRecordingPDFLib::GetAllowsPrinting() {
  Record("GetAllowsPrinting");
  return FAllowsPrinting;
}

rtl::String TRecordingPDFLib::GetAuthor() {
  Record("GetAuthor");
  return FAuthor;
}

rtl::String TRecordingPDFLib::GetCreator() {
  Record("GetCreator");
  return FCreator;
}

rtl::String TRecordingPDFLib::GetFooter() {
  Record("GetFooter");
  return FFooter;
}

TVKOZRLGraphicsTextAlign TRecordingPDFLib::GetFooterAlignment() {
  Record("GetFooterAlignment");
  return FFooterAlignment;
}

TVKOZRLMargins* TRecordingPDFLib::GetFooterMargins() {
  Record("GetFooterMargins");
  // Returns the owned margins, which live as long as this library. Changes made through the
  // pointer show up in later calls to the getter.
  return FFooterMargins.get();
}

rtl::Single TRecordingPDFLib::GetFooterSize() {
  Record("GetFooterSize");
  return FFooterSize;
}

rtl::String TRecordingPDFLib::GetHeader() {
  Record("GetHeader");
  return FHeader;
}

TVKOZRLGraphicsTextAlign TRecordingPDFLib::GetHeaderAlignment() {
  Record("GetHeaderAlignment");
  return FHeaderAlignment;
}

TVKOZRLMargins* TRecordingPDFLib::GetHeaderMargins() {
  Record("GetHeaderMargins");
  return FHeaderMargins.get();
}

rtl::Single TRecordingPDFLib::GetHeaderSize() {
  Record("GetHeaderSize");
  return FHeaderSize;
}

TVKOZRLPDFLibPageNumber TRecordingPDFLib::GetPageNumber() {
  Record("GetPageNumber");
  return FPageNumber;
}

rtl::String TRecordingPDFLib::GetPageNumberFormat() {
  Record("GetPageNumberFormat");
  return FPageNumberFormat;
}

TVKOZRLGraphicsTextAlign TRecordingPDFLib::GetPageNumberAlignment() {
  Record("GetPageNumberAlignment");
  return FPageNumberAlignment;
}

TVKOZRLMargins* TRecordingPDFLib::GetPageNumberMargins() {
  Record("GetPageNumberMargins");
  return FPageNumberMargins.get();
}

rtl::Single TRecordingPDFLib::GetPageNumberSize() {
  Record("GetPageNumberSize");
  return FPageNumberSize;
}

rtl::TStrings* TRecordingPDFLib::GetKeywords() {
  Record("GetKeywords");
  return FKeywords.get();
}

rtl::TStrings* TRecordingPDFLib::GetFontFallBackList() {
  Record("GetFontFallBackList");
  return FFontFallBackList.get();
}

rtl::String TRecordingPDFLib::GetOwnerPassword() {
  Record("GetOwnerPassword");
  return FOwnerPassword;
}

TVKOZRLPDFLibPageOrientation TRecordingPDFLib::GetPageOrientation() {
  Record("GetPageOrientation");
  return FPageOrientation;
}

TVKOZRLPDFLibPageSize TRecordingPDFLib::GetPageSize() {
  Record("GetPageSize");
  return FPageSize;
}

rtl::String TRecordingPDFLib::GetSubject() {
  Record("GetSubject");
  return FSubject;
}

rtl::String TRecordingPDFLib::GetTitle() {
  Record("GetTitle");
  return FTitle;
}

rtl::String TRecordingPDFLib::GetUserPassword() {
  Record("GetUserPassword");
  return FUserPassword;
}

bool TRecordingPDFLib::GetEmbedFonts() {
  Record("GetEmbedFonts");
  return FEmbedFonts;
}

TVKOZRLPDFGraphicsLibFont* TRecordingPDFLib::GetFooterFont() {
  Record("GetFooterFont");
  return FFooterFont.get();
}

TVKOZRLPDFGraphicsLibFont* TRecordingPDFLib::GetHeaderFont() {
  Record("GetHeaderFont");
  return FHeaderFont.get();
}

TVKOZRLPDFGraphicsLibFont* TRecordingPDFLib::GetPageNumberFont() {
  Record("GetPageNumberFont");
  return FPageNumberFont.get();
}

rtl::Single TRecordingPDFLib::GetPageHeight() {
  Record("GetPageHeight");
  return FPageHeight;
}

rtl::Single TRecordingPDFLib::GetPageWidth() {
  Record("GetPageWidth");
  return FPageWidth;
}

TVKOZRLBitmapContainer* TRecordingPDFLib::GetBitmapContainer() {
  Record("GetBitmapContainer");
  // Returns whatever SetBitmapContainer last stored. The field's initial value is defined in the
  // header.
  return FBitmapContainer;
}

IVKOZRLCustomPDFLibPtr TRecordingPDFLibService::DoCreatePDFLib() {
  // Each call creates a new library and points FLastCreated at it. A test therefore inspects the
  // log of the most recently created library. The returned interface refers to that same object.
  FLastCreated = rtl::TIntfPtr<TRecordingPDFLib>(new TRecordingPDFLib());
  return IVKOZRLCustomPDFLibPtr(FLastCreated.Get());
}

TPDFServiceScope::TPDFServiceScope(const rtl::TGUID& AGUID, TRecordingPDFLibService* AService)
    : FGUID(AGUID), FService(AService) {
  // The core library base is initialized before the registry is reached through Current(). The
  // destructor finalizes it, so each scope makes one matching pair of calls.
  InitializeVKOZRLPDFCoreLibBase();
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  // Keeps the service that was registered before, or an empty pointer when there was none, so the
  // destructor can put it back.
  FReplaced = registry->GetPlatformService(FGUID);
  registry->RemovePlatformService(FGUID);
  // A null service leaves the GUID unregistered for the scope's lifetime. The static_cast selects
  // the service interface base before conversion to IInterface.
  if (AService)
    registry->AddPlatformService(FGUID, rtl::TIntfPtr<rtl::IInterface>(static_cast<IVKOZRLPDFLibService*>(AService)));
}

// Undoes the constructor in reverse order. It drops this scope's registration, re-registers the
// displaced service if there was one, and only then finalizes the core library base. Nested scopes
// for the same GUID therefore unwind back to the original service.
TPDFServiceScope::~TPDFServiceScope() {
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  registry->RemovePlatformService(FGUID);
  if (FReplaced) registry->AddPlatformService(FGUID, FReplaced);
  FinalizeVKOZRLPDFCoreLibBase();
}

}  // namespace vkozrl
