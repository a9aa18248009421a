/*
 * TVKOZRLCustomPDFLib owns a back end, chosen through the platform service registry, and a
 * graphics library. It forwards nearly every operation and property to the back end, and answers
 * fixed defaults when there is none. Initialize passes the graphics library's interfaces into the
 * back end and routes the initialization library's new-page notice back to NewPage; the destructor
 * cuts both links before releasing either object. Unit conversions between millimetres, inches and
 * pixels at a given DPI follow. A counted start-up registers the native and general services once
 * and removes them with the last finalization.
 */
#include "pdf/FMX.VKOZRLPDFLib.h"

#include "pdf/FMX.VKOZRLPDFLib.General.h"
#include "pdf/FMX.VKOZRLPDFLib.iOS.h"
#include "rtl/Format.h"
#include "rtl/ModuleStartup.h"

// The module holding the library's images (made by vkozrl_add_resources); calling it keeps
// the image table in programs that link the library.
rtl::HMODULE vkozrl_pdf_resources();

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

// ---- Factory service

IVKOZRLCustomPDFLibPtr TVKOZRLPDFLibFactoryService::CreatePDFLib() { return DoCreatePDFLib(); }

// The base factory has no back end to make; CreatePDFLib reaches an overriding service's version
// through this call.
IVKOZRLCustomPDFLibPtr TVKOZRLPDFLibFactoryService::DoCreatePDFLib() {
  throw rtl::EAbstractError(rtl::messages::kAbstractError);
}

// ---- Life cycle

void TVKOZRLCustomPDFLib::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // A component made this way always asks for the native back end.
  Initialize(true);
}

// The owner-less form, with the same native choice.
void TVKOZRLCustomPDFLib::Create() { Create(nullptr); }

void TVKOZRLCustomPDFLib::Initialize(bool ANative) {
  rtl::TIntfPtr<rtl::IInterface> service;
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  // ANative picks which interface the registry is asked for. With no registry, or no service for
  // that interface, FPDFLib stays empty and every forwarder below answers its default.
  if (ANative) {
    rtl::TIntfPtr<IVKOZRLPDFLibService> native;
    if (registry && registry->SupportsPlatformService(IVKOZRLPDFLibService::IID, service) &&
        rtl::Supports(service, IVKOZRLPDFLibService::IID, native))
      FPDFLib = native->CreatePDFLib();
  } else {
    rtl::TIntfPtr<IVKOZRLPDFLibGeneralService> general;
    if (registry && registry->SupportsPlatformService(IVKOZRLPDFLibGeneralService::IID, service) &&
        rtl::Supports(service, IVKOZRLPDFLibGeneralService::IID, general))
      FPDFLib = general->CreatePDFLib();
  }

  // Made whether or not a back end was found, with the same native choice, so Graphics and
  // Initialization have an object either way.
  FPDFGraphicsLib = rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib>(rtl::New<TVKOZRLPDFGraphicsLib>(ANative));
  // Without a back end there is nothing to connect the graphics library to.
  if (!FPDFLib) return;
  // The back end draws through these three interfaces of the graphics library, so they are handed
  // over here.
  FPDFLib->SetPDFGraphicsLib(FPDFGraphicsLib->GetPDFGraphicsLib());
  FPDFLib->SetPDFGraphicsExLib(FPDFGraphicsLib->GetPDFGraphicsExLib());
  FPDFLib->SetPDFInitializationLib(FPDFGraphicsLib->GetPDFInitializationLib());
  // Gives the initialization library a pointer back to the back end; the destructor clears it
  // again.
  if (IVKOZRLCustomPDFInitializationLibPtr initialization = FPDFLib->GetPDFInitializationLib())
    initialization->SetPDFLib(FPDFLib.Get());
  // The handler captures this, so the destructor clears it before the component goes.
  if (IVKOZRLCustomPDFInitializationLibPtr initialization = Initialization())
    initialization->SetOnNotifyNewPage([this](rtl::TObject* Sender) { DoNotifyNewPage(Sender); });
}

TVKOZRLCustomPDFLib::~TVKOZRLCustomPDFLib() {
  // The back end and the graphics library may outlive the component (a PDF engine holds
  // the back end): leave the graphics library no reference to the component nor, through
  // the initialization interface, to the back end.
  if (FPDFLib)
    if (IVKOZRLCustomPDFInitializationLibPtr initialization = FPDFLib->GetPDFInitializationLib())
      initialization->SetPDFLib(nullptr);
  // Cleared so that a later new-page notice cannot call into a destroyed component.
  if (IVKOZRLCustomPDFInitializationLibPtr initialization = Initialization())
    initialization->SetOnNotifyNewPage(nullptr);
  // Released only after both links are cut, back end first.
  FPDFLib.Reset();
  FPDFGraphicsLib.Reset();
}

String TVKOZRLCustomPDFLib::GetVersion() {
  // GetVersionNr = MakeLong(MakeWord(4, 2), MakeWord(0, 1)).
  return TVKOZRLComponentHelper::GetVersionNumber(1, 0, 2, 4);
}

String TVKOZRLCustomPDFLib::GetDocURL() { return u"https://www.vkozrl.example/docs/pdflib"; }
// The module holding the component's image "tvkozrlpdflib".
rtl::HMODULE TVKOZRLCustomPDFLib::GetInstance() { return vkozrl_pdf_resources(); }

IVKOZRLCustomPDFGraphicsLibPtr TVKOZRLCustomPDFLib::Graphics() const {
  // Null when the graphics library was never made.
  return FPDFGraphicsLib ? FPDFGraphicsLib->GetPDFGraphicsLib() : nullptr;
}

IVKOZRLCustomPDFRichTextLibPtr TVKOZRLCustomPDFLib::RichText() const {
  return FPDFGraphicsLib ? FPDFGraphicsLib->GetPDFGraphicsExLib()->GetRichText() : nullptr;
}

IVKOZRLCustomPDFInitializationLibPtr TVKOZRLCustomPDFLib::Initialization() const {
  // The object whose new-page notice Initialize hooks and the destructor unhooks; null without a
  // graphics library.
  return FPDFGraphicsLib ? FPDFGraphicsLib->GetPDFInitializationLib() : nullptr;
}

// The sender is ignored; every notice starts a page through the forwarded NewPage.
void TVKOZRLCustomPDFLib::DoNotifyNewPage(rtl::TObject*) { NewPage(); }

// ---- Forwarding

template <class T, class F>
T TVKOZRLCustomPDFLib::Ask(F AGet, T ADefault) const {
  // Returns ADefault without a back end. Otherwise the result is converted to the default's type,
  // so VKOZRL_PDF_ASK(0, GetPageCount()) yields an Integer.
  return FPDFLib ? T(AGet(*FPDFLib)) : ADefault;
}

template <class F>
void TVKOZRLCustomPDFLib::Tell(F AAct) const {
  // Does nothing without a back end, so setters called then are not kept anywhere.
  if (FPDFLib) AAct(*FPDFLib);
}

namespace {
// The all-zero rectangle that the box and band-rectangle getters answer when there is no back end.
const TRectF kNoBox(0, 0, 0, 0);
}

// The lambda captures by reference, so the call's arguments are read from the forwarding method
// when it runs, and b names the back end.
#define VKOZRL_PDF_ASK(Default, Call) Ask([&](IVKOZRLCustomPDFLib& b) { return b.Call; }, Default)
// The statement form of the same wrapper, for calls whose result is dropped.
#define VKOZRL_PDF_TELL(Call) Tell([&](IVKOZRLCustomPDFLib& b) { b.Call; })

void TVKOZRLCustomPDFLib::BeginDocument(const String& FileName) { VKOZRL_PDF_TELL(BeginDocument(FileName)); }
void TVKOZRLCustomPDFLib::NewPage() { VKOZRL_PDF_TELL(NewPage()); }
void TVKOZRLCustomPDFLib::InsertPage(Integer APageIndex) { VKOZRL_PDF_TELL(InsertPage(APageIndex)); }

std::unique_ptr<rtl::TMemoryStream> TVKOZRLCustomPDFLib::EndDocument(bool AOpenInPDFReader) {
  if (!FPDFLib) return nullptr;
  // Checked before the back end is asked. A document without pages raises here, with this
  // component's class name in the message, and stays begun in the back end.
  if (FPDFLib->GetPageCount() == 0) throw rtl::Exception(rtl::Format(sVKOZRLPDFLibNoPages, {ClassName()}));
  return FPDFLib->EndDocument(AOpenInPDFReader);
}

void TVKOZRLCustomPDFLib::OpenDocument(const String& FileName) { VKOZRL_PDF_TELL(OpenDocument(FileName)); }
void TVKOZRLCustomPDFLib::OpenDocument(rtl::TMemoryStream* FileStream) { VKOZRL_PDF_TELL(OpenDocument(FileStream)); }
void TVKOZRLCustomPDFLib::SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const String& FileName) {
  VKOZRL_PDF_TELL(SaveDocumentFromStream(FileStream, FileName));
}
void TVKOZRLCustomPDFLib::GetDocumentInfo() { VKOZRL_PDF_TELL(GetDocumentInfo()); }
void TVKOZRLCustomPDFLib::GetPageInfo(Integer APageIndex) { VKOZRL_PDF_TELL(GetPageInfo(APageIndex)); }
void TVKOZRLCustomPDFLib::CloseDocument() { VKOZRL_PDF_TELL(CloseDocument()); }
bool TVKOZRLCustomPDFLib::IsDocumentOpened() { return VKOZRL_PDF_ASK(false, IsDocumentOpened()); }
void TVKOZRLCustomPDFLib::DrawPage(Integer APageIndex) { VKOZRL_PDF_TELL(DrawPage(APageIndex)); }
void TVKOZRLCustomPDFLib::DrawHeader() { VKOZRL_PDF_TELL(DrawHeader()); }
void TVKOZRLCustomPDFLib::DrawFooter() { VKOZRL_PDF_TELL(DrawFooter()); }
bool TVKOZRLCustomPDFLib::UnlockWithPassword(const String& Value) {
  return VKOZRL_PDF_ASK(false, UnlockWithPassword(Value));
}
// Both counts answer 0 without a back end.
Integer TVKOZRLCustomPDFLib::GetPageCount() { return VKOZRL_PDF_ASK(0, GetPageCount()); }
Integer TVKOZRLCustomPDFLib::GetPageIndex() { return VKOZRL_PDF_ASK(0, GetPageIndex()); }
TRectF TVKOZRLCustomPDFLib::GetHeaderRect() { return VKOZRL_PDF_ASK(kNoBox, GetHeaderRect()); }
TRectF TVKOZRLCustomPDFLib::GetFooterRect() { return VKOZRL_PDF_ASK(kNoBox, GetFooterRect()); }
TRectF TVKOZRLCustomPDFLib::GetPageNumberRect() { return VKOZRL_PDF_ASK(kNoBox, GetPageNumberRect()); }
String TVKOZRLCustomPDFLib::GetCreationDate() { return VKOZRL_PDF_ASK(String(), GetCreationDate()); }
String TVKOZRLCustomPDFLib::GetModificationDate() { return VKOZRL_PDF_ASK(String(), GetModificationDate()); }
String TVKOZRLCustomPDFLib::GetProducer() { return VKOZRL_PDF_ASK(String(), GetProducer()); }
// Permission flags read as false without a back end; the setters forward the value unchanged.
bool TVKOZRLCustomPDFLib::GetAllowsCopying() { return VKOZRL_PDF_ASK(false, GetAllowsCopying()); }
void TVKOZRLCustomPDFLib::SetAllowsCopying(bool Value) { VKOZRL_PDF_TELL(SetAllowsCopying(Value)); }
bool TVKOZRLCustomPDFLib::GetAllowsPrinting() { return VKOZRL_PDF_ASK(false, GetAllowsPrinting()); }
void TVKOZRLCustomPDFLib::SetAllowsPrinting(bool Value) { VKOZRL_PDF_TELL(SetAllowsPrinting(Value)); }
// pdfNone without a back end.
TVKOZRLPDFLibStandard TVKOZRLCustomPDFLib::GetPDFStandard() { return VKOZRL_PDF_ASK(pdfNone, GetPDFStandard()); }
void TVKOZRLCustomPDFLib::SetPDFStandard(TVKOZRLPDFLibStandard Value) { VKOZRL_PDF_TELL(SetPDFStandard(Value)); }
// Passwords are only stored in the back end here. The general back end refuses to end a document
// while either one is set.
String TVKOZRLCustomPDFLib::GetOwnerPassword() { return VKOZRL_PDF_ASK(String(), GetOwnerPassword()); }
void TVKOZRLCustomPDFLib::SetOwnerPassword(const String& Value) { VKOZRL_PDF_TELL(SetOwnerPassword(Value)); }
String TVKOZRLCustomPDFLib::GetUserPassword() { return VKOZRL_PDF_ASK(String(), GetUserPassword()); }
void TVKOZRLCustomPDFLib::SetUserPassword(const String& Value) { VKOZRL_PDF_TELL(SetUserPassword(Value)); }

TRectF TVKOZRLCustomPDFLib::MediaBox() { return VKOZRL_PDF_ASK(kNoBox, GetMediaBox()); }

// After setting, the box is read back from the back end and its size passed to the graphics
// library, so both use what the back end stored. A box of 0, 0, 595, 842 gives a page of 595 by
// 842.
void TVKOZRLCustomPDFLib::SetMediaBox(const TRectF& Value) {
  if (!FPDFLib) return;
  FPDFLib->SetMediaBox(Value);
  if (IVKOZRLCustomPDFInitializationLibPtr initialization = Initialization()) {
    const TRectF box = FPDFLib->GetMediaBox();
    initialization->SetPageWidth(box.Right - box.Left);
    initialization->SetPageHeight(box.Bottom - box.Top);
  }
}

TRectF TVKOZRLCustomPDFLib::TrimBox() { return VKOZRL_PDF_ASK(kNoBox, GetTrimBox()); }
void TVKOZRLCustomPDFLib::SetTrimBox(const TRectF& Value) { VKOZRL_PDF_TELL(SetTrimBox(Value)); }
TRectF TVKOZRLCustomPDFLib::ArtBox() { return VKOZRL_PDF_ASK(kNoBox, GetArtBox()); }
void TVKOZRLCustomPDFLib::SetArtBox(const TRectF& Value) { VKOZRL_PDF_TELL(SetArtBox(Value)); }
TRectF TVKOZRLCustomPDFLib::BleedBox() { return VKOZRL_PDF_ASK(kNoBox, GetBleedBox()); }
void TVKOZRLCustomPDFLib::SetBleedBox(const TRectF& Value) { VKOZRL_PDF_TELL(SetBleedBox(Value)); }
TRectF TVKOZRLCustomPDFLib::CropBox() { return VKOZRL_PDF_ASK(kNoBox, GetCropBox()); }
void TVKOZRLCustomPDFLib::SetCropBox(const TRectF& Value) { VKOZRL_PDF_TELL(SetCropBox(Value)); }
// Answers true without a back end, the same default the general document takes for embedding.
bool TVKOZRLCustomPDFLib::EmbedFonts() { return VKOZRL_PDF_ASK(true, GetEmbedFonts()); }
void TVKOZRLCustomPDFLib::SetEmbedFonts(bool Value) { VKOZRL_PDF_TELL(SetEmbedFonts(Value)); }

// Derived from the media box rather than asked of the back end; 0 without one.
Single TVKOZRLCustomPDFLib::PageWidth() {
  const TRectF box = MediaBox();
  return box.Right - box.Left;
}
// Forwarded only; unlike SetMediaBox, this setter does not pass the size to the graphics library.
void TVKOZRLCustomPDFLib::SetPageWidth(Single Value) { VKOZRL_PDF_TELL(SetPageWidth(Value)); }
Single TVKOZRLCustomPDFLib::PageHeight() {
  const TRectF box = MediaBox();
  return box.Bottom - box.Top;
}
void TVKOZRLCustomPDFLib::SetPageHeight(Single Value) { VKOZRL_PDF_TELL(SetPageHeight(Value)); }

// psA4 without a back end, and portrait for the orientation below.
TVKOZRLPDFLibPageSize TVKOZRLCustomPDFLib::PageSize() { return VKOZRL_PDF_ASK(psA4, GetPageSize()); }
void TVKOZRLCustomPDFLib::SetPageSize(TVKOZRLPDFLibPageSize Value) { VKOZRL_PDF_TELL(SetPageSize(Value)); }
TVKOZRLPDFLibPageOrientation TVKOZRLCustomPDFLib::PageOrientation() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibPageOrientation::poPortrait, GetPageOrientation());
}
void TVKOZRLCustomPDFLib::SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) {
  VKOZRL_PDF_TELL(SetPageOrientation(Value));
}

// Text properties answer an empty string without a back end, and their setters forward the value
// as it is.
String TVKOZRLCustomPDFLib::Author() { return VKOZRL_PDF_ASK(String(), GetAuthor()); }
void TVKOZRLCustomPDFLib::SetAuthor(const String& Value) { VKOZRL_PDF_TELL(SetAuthor(Value)); }
String TVKOZRLCustomPDFLib::Creator() { return VKOZRL_PDF_ASK(String(), GetCreator()); }
void TVKOZRLCustomPDFLib::SetCreator(const String& Value) { VKOZRL_PDF_TELL(SetCreator(Value)); }
String TVKOZRLCustomPDFLib::Header() { return VKOZRL_PDF_ASK(String(), GetHeader()); }
void TVKOZRLCustomPDFLib::SetHeader(const String& Value) { VKOZRL_PDF_TELL(SetHeader(Value)); }
String TVKOZRLCustomPDFLib::Footer() { return VKOZRL_PDF_ASK(String(), GetFooter()); }
void TVKOZRLCustomPDFLib::SetFooter(const String& Value) { VKOZRL_PDF_TELL(SetFooter(Value)); }
// The general back end raises rtl::EConvertError on NewPage for a format that does not fit one
// integer.
String TVKOZRLCustomPDFLib::PageNumberFormat() { return VKOZRL_PDF_ASK(String(), GetPageNumberFormat()); }
void TVKOZRLCustomPDFLib::SetPageNumberFormat(const String& Value) { VKOZRL_PDF_TELL(SetPageNumberFormat(Value)); }
String TVKOZRLCustomPDFLib::Title() { return VKOZRL_PDF_ASK(String(), GetTitle()); }
void TVKOZRLCustomPDFLib::SetTitle(const String& Value) { VKOZRL_PDF_TELL(SetTitle(Value)); }
String TVKOZRLCustomPDFLib::Subject() { return VKOZRL_PDF_ASK(String(), GetSubject()); }
void TVKOZRLCustomPDFLib::SetSubject(const String& Value) { VKOZRL_PDF_TELL(SetSubject(Value)); }

// Band sizes answer 0 without a back end.
Single TVKOZRLCustomPDFLib::HeaderSize() { return VKOZRL_PDF_ASK(Single(0), GetHeaderSize()); }
void TVKOZRLCustomPDFLib::SetHeaderSize(Single Value) { VKOZRL_PDF_TELL(SetHeaderSize(Value)); }
Single TVKOZRLCustomPDFLib::FooterSize() { return VKOZRL_PDF_ASK(Single(0), GetFooterSize()); }
void TVKOZRLCustomPDFLib::SetFooterSize(Single Value) { VKOZRL_PDF_TELL(SetFooterSize(Value)); }
Single TVKOZRLCustomPDFLib::PageNumberSize() { return VKOZRL_PDF_ASK(Single(0), GetPageNumberSize()); }
void TVKOZRLCustomPDFLib::SetPageNumberSize(Single Value) { VKOZRL_PDF_TELL(SetPageNumberSize(Value)); }

// The setters of objects copy into the back end's own object, never replace it.
TVKOZRLMargins* TVKOZRLCustomPDFLib::HeaderMargins() {
  // Null without a back end, so a caller must check before using the object.
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLMargins*>(nullptr), GetHeaderMargins());
}
void TVKOZRLCustomPDFLib::SetHeaderMargins(TVKOZRLMargins* Value) {
  VKOZRL_PDF_TELL(GetHeaderMargins()->Assign(Value));
}
TVKOZRLMargins* TVKOZRLCustomPDFLib::FooterMargins() {
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLMargins*>(nullptr), GetFooterMargins());
}
void TVKOZRLCustomPDFLib::SetFooterMargins(TVKOZRLMargins* Value) {
  VKOZRL_PDF_TELL(GetFooterMargins()->Assign(Value));
}
TVKOZRLMargins* TVKOZRLCustomPDFLib::PageNumberMargins() {
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLMargins*>(nullptr), GetPageNumberMargins());
}
void TVKOZRLCustomPDFLib::SetPageNumberMargins(TVKOZRLMargins* Value) {
  VKOZRL_PDF_TELL(GetPageNumberMargins()->Assign(Value));
}

TVKOZRLGraphicsTextAlign TVKOZRLCustomPDFLib::HeaderAlignment() {
  // Alignment 0 without a back end.
  return VKOZRL_PDF_ASK(TVKOZRLGraphicsTextAlign(0), GetHeaderAlignment());
}
void TVKOZRLCustomPDFLib::SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value) {
  VKOZRL_PDF_TELL(SetHeaderAlignment(Value));
}
TVKOZRLGraphicsTextAlign TVKOZRLCustomPDFLib::FooterAlignment() {
  return VKOZRL_PDF_ASK(TVKOZRLGraphicsTextAlign(0), GetFooterAlignment());
}
void TVKOZRLCustomPDFLib::SetFooterAlignment(TVKOZRLGraphicsTextAlign Value) {
  VKOZRL_PDF_TELL(SetFooterAlignment(Value));
}
TVKOZRLGraphicsTextAlign TVKOZRLCustomPDFLib::PageNumberAlignment() {
  return VKOZRL_PDF_ASK(TVKOZRLGraphicsTextAlign(0), GetPageNumberAlignment());
}
void TVKOZRLCustomPDFLib::SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value) {
  VKOZRL_PDF_TELL(SetPageNumberAlignment(Value));
}

TVKOZRLPDFGraphicsLibFont* TVKOZRLCustomPDFLib::HeaderFont() {
  // Null without a back end; the setter assigns into the back end's font through this getter.
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLPDFGraphicsLibFont*>(nullptr), GetHeaderFont());
}
void TVKOZRLCustomPDFLib::SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) {
  VKOZRL_PDF_TELL(GetHeaderFont()->Assign(Value));
}
TVKOZRLPDFGraphicsLibFont* TVKOZRLCustomPDFLib::FooterFont() {
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLPDFGraphicsLibFont*>(nullptr), GetFooterFont());
}
void TVKOZRLCustomPDFLib::SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) {
  VKOZRL_PDF_TELL(GetFooterFont()->Assign(Value));
}
TVKOZRLPDFGraphicsLibFont* TVKOZRLCustomPDFLib::PageNumberFont() {
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLPDFGraphicsLibFont*>(nullptr), GetPageNumberFont());
}
void TVKOZRLCustomPDFLib::SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) {
  VKOZRL_PDF_TELL(GetPageNumberFont()->Assign(Value));
}

TVKOZRLPDFLibPageNumber TVKOZRLCustomPDFLib::PageNumber() {
  // pnNone without a back end.
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibPageNumber::pnNone, GetPageNumber());
}
void TVKOZRLCustomPDFLib::SetPageNumber(TVKOZRLPDFLibPageNumber Value) { VKOZRL_PDF_TELL(SetPageNumber(Value)); }

rtl::TStrings* TVKOZRLCustomPDFLib::Keywords() {
  return VKOZRL_PDF_ASK(static_cast<rtl::TStrings*>(nullptr), GetKeywords());
}
// The keywords are copied in; the general back end joins them with commas when the document ends.
void TVKOZRLCustomPDFLib::SetKeywords(rtl::TStrings* Value) { VKOZRL_PDF_TELL(GetKeywords()->Assign(Value)); }
rtl::TStrings* TVKOZRLCustomPDFLib::FontFallBackList() {
  // Null without a back end; the setter copies into the back end's list.
  return VKOZRL_PDF_ASK(static_cast<rtl::TStrings*>(nullptr), GetFontFallBackList());
}
void TVKOZRLCustomPDFLib::SetFontFallBackList(rtl::TStrings* Value) {
  VKOZRL_PDF_TELL(GetFontFallBackList()->Assign(Value));
}

TVKOZRLBitmapContainer* TVKOZRLCustomPDFLib::BitmapContainer() {
  return VKOZRL_PDF_ASK(static_cast<TVKOZRLBitmapContainer*>(nullptr), GetBitmapContainer());
}
// Unlike the margin, font and list setters, this one passes the pointer itself to the back end
// instead of copying into an object the back end holds.
void TVKOZRLCustomPDFLib::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  VKOZRL_PDF_TELL(SetBitmapContainer(Value));
}

TVKOZRLPDFLibBeforeDrawHeaderEvent TVKOZRLCustomPDFLib::OnBeforeDrawHeader() {
  // Event getters answer an empty event without a back end; the setters forward the handler as
  // given.
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibBeforeDrawHeaderEvent(), GetOnBeforeDrawHeader());
}
void TVKOZRLCustomPDFLib::SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value) {
  VKOZRL_PDF_TELL(SetOnBeforeDrawHeader(Value));
}
TVKOZRLPDFLibAfterDrawHeaderEvent TVKOZRLCustomPDFLib::OnAfterDrawHeader() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibAfterDrawHeaderEvent(), GetOnAfterDrawHeader());
}
void TVKOZRLCustomPDFLib::SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value) {
  VKOZRL_PDF_TELL(SetOnAfterDrawHeader(Value));
}
TVKOZRLPDFLibBeforeDrawPageNumberEvent TVKOZRLCustomPDFLib::OnBeforeDrawPageNumber() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibBeforeDrawPageNumberEvent(), GetOnBeforeDrawPageNumber());
}
void TVKOZRLCustomPDFLib::SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value) {
  VKOZRL_PDF_TELL(SetOnBeforeDrawPageNumber(Value));
}
TVKOZRLPDFLibAfterDrawPageNumberEvent TVKOZRLCustomPDFLib::OnAfterDrawPageNumber() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibAfterDrawPageNumberEvent(), GetOnAfterDrawPageNumber());
}
void TVKOZRLCustomPDFLib::SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value) {
  VKOZRL_PDF_TELL(SetOnAfterDrawPageNumber(Value));
}
TVKOZRLPDFLibBeforeDrawFooterEvent TVKOZRLCustomPDFLib::OnBeforeDrawFooter() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibBeforeDrawFooterEvent(), GetOnBeforeDrawFooter());
}
void TVKOZRLCustomPDFLib::SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value) {
  VKOZRL_PDF_TELL(SetOnBeforeDrawFooter(Value));
}
TVKOZRLPDFLibAfterDrawFooterEvent TVKOZRLCustomPDFLib::OnAfterDrawFooter() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibAfterDrawFooterEvent(), GetOnAfterDrawFooter());
}
void TVKOZRLCustomPDFLib::SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value) {
  VKOZRL_PDF_TELL(SetOnAfterDrawFooter(Value));
}
TVKOZRLPDFLibNewPageStartedEvent TVKOZRLCustomPDFLib::OnNewPageStarted() {
  return VKOZRL_PDF_ASK(TVKOZRLPDFLibNewPageStartedEvent(), GetOnNewPageStarted());
}
void TVKOZRLCustomPDFLib::SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value) {
  VKOZRL_PDF_TELL(SetOnNewPageStarted(Value));
}

#undef VKOZRL_PDF_ASK
#undef VKOZRL_PDF_TELL

// ---- Unit conversions

Single MillimeterToPixel(Single AValue, Single ADPI) { return Single(double(AValue) * ADPI / 25.4); }
// There are 25.4 millimetres to the inch, so 210 mm at 72 DPI is 210 × 72 / 25.4 ≈ 595.3 pixels.
// The arithmetic is done in double and rounded to Single once.
Single PixelToMillimeter(Single AValue, Single ADPI) { return Single(double(AValue) * 25.4 / ADPI); }
// For example, 8.5 inches at 72 DPI give 612 pixels.
Single InchToPixel(Single AValue, Single ADPI) { return Single(double(AValue) * ADPI); }
// The inverse of InchToPixel: 612 pixels at 72 DPI give 8.5 inches.
Single PixelToInch(Single AValue, Single ADPI) { return Single(double(AValue) / ADPI); }

// Each coordinate is converted on its own with the same DPI.
TPointF MillimeterPoint(Single AX, Single AY, Single ADPI) {
  return TPointF(MillimeterToPixel(AX, ADPI), MillimeterToPixel(AY, ADPI));
}
TPointF InchPoint(Single AX, Single AY, Single ADPI) { return TPointF(InchToPixel(AX, ADPI), InchToPixel(AY, ADPI)); }

namespace {

// Position and size through AConvert into a rectangle; the sums are rounded to Single first.
template <class F>
TRectF SizedRect(Single ALeft, Single ATop, Single AWidth, Single AHeight, F AConvert) {
  // Right and Bottom are the converted sums, so MillimeterRect(10, 20, 100, 50, 72) gives about
  // 28.3, 56.7, 311.8, 198.4.
  return TRectF(AConvert(ALeft), AConvert(ATop), AConvert(Single(ALeft + AWidth)), AConvert(Single(ATop + AHeight)));
}

// A rectangle's position and size through AConvert; the differences are rounded to Single first.
template <class F>
TRectF PositionAndSize(const TRectF& R, F AConvert) {
  // The result's Right and Bottom hold the converted width and height, not a corner. Pixels 72,
  // 72, 144, 216 at 72 DPI give 1, 1, 1, 2 in inches.
  return TRectF(AConvert(R.Left), AConvert(R.Top), AConvert(Single(R.Right - R.Left)),
                AConvert(Single(R.Bottom - R.Top)));
}

}  // namespace

// Position and size in millimetres become a pixel rectangle with two corners.
TRectF MillimeterRect(Single ALeft, Single ATop, Single AWidth, Single AHeight, Single ADPI) {
  return SizedRect(ALeft, ATop, AWidth, AHeight, [ADPI](Single v) { return MillimeterToPixel(v, ADPI); });
}
TRectF InchRect(Single ALeft, Single ATop, Single AWidth, Single AHeight, Single ADPI) {
  return SizedRect(ALeft, ATop, AWidth, AHeight, [ADPI](Single v) { return InchToPixel(v, ADPI); });
}
// A pixel rectangle becomes left, top, width and height in millimetres.
TRectF RectToMillimeterRect(const TRectF& R, Single ADPI) {
  return PositionAndSize(R, [ADPI](Single v) { return PixelToMillimeter(v, ADPI); });
}
TRectF RectToInchRect(const TRectF& R, Single ADPI) {
  return PositionAndSize(R, [ADPI](Single v) { return PixelToInch(v, ADPI); });
}
// Each coordinate is converted on its own; no rectangle rules apply.
TPointF PointToMillimeterPoint(const TPointF& P, Single ADPI) {
  return TPointF(PixelToMillimeter(P.X, ADPI), PixelToMillimeter(P.Y, ADPI));
}
TPointF PointToInchPoint(const TPointF& P, Single ADPI) {
  return TPointF(PixelToInch(P.X, ADPI), PixelToInch(P.Y, ADPI));
}

// ---- Start-up

namespace {
// How many start-ups are outstanding. Only the first one registers, and only the matching last
// finalization unregisters.
Integer gStartCount = 0;
}

void InitializeVKOZRLPDFLib() {
  // Post-increment, so only the call that finds 0 goes on.
  if (gStartCount++ > 0) return;
  // The core base starts before the services are registered; finalization undoes the steps in
  // reverse order.
  InitializeVKOZRLPDFCoreLibBase();
  RegisterPDFLibService();
  RegisterPDFLibGeneralService();
}

void FinalizeVKOZRLPDFLib() {
  // A finalization without a start-up returns at 0 without going negative. Otherwise only the call
  // that brings the count to 0 unregisters.
  if (gStartCount == 0 || --gStartCount > 0) return;
  UnRegisterPDFLibGeneralService();
  UnRegisterPDFLibService();
  FinalizeVKOZRLPDFCoreLibBase();
}

// Runs InitializeVKOZRLPDFLib when the module starts, which takes the first count.
RTL_MODULE_STARTUP(pdf, InitializeVKOZRLPDFLib)

}  // namespace vkozrl
