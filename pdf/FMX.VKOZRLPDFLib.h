#pragma once
// The PDF library component and its back-end interface. The component keeps almost no
// state: it asks the PDF service registry for the native or the general back-end service,
// lets the service create its back end and forwards every property and operation to it.
// Drawing on a page goes through the PDF graphics library the component owns.
// Also here: the page enumerations, the drawing events, the unit conversions between
// millimetres or inches and page pixels, and the module's start-up pair.
#include <functional>
#include <memory>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFGraphicsLib.h"
#include "pdf/FMX.VKOZRLPDFRichTextLib.h"
#include "rtl/Collections.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

namespace vkozrl {

// ---------------------------------------------------------------------------------------
// Vocabulary

enum TVKOZRLPDFLibPageSize : rtl::Byte {
  psA0,
  psA1,
  psA2,
  psA3,
  psA4,
  psA5,
  psA6,
  psA7,
  psA8,
  psB0,
  psB1,
  psB2,
  psB3,
  psB4,
  psB5,
  psB6,
  psB7,
  psB8,
  psB9,
  psB10,
  psC2,
  psC3,
  psC4,
  psC5,
  psC6,
  psD0,
  psSRA0,
  psSRA1,
  psSRA2,
  psSRA3,
  psSRA4,
  psRA0,
  psRA1,
  psRA2,
  psLetter,
  psLegal,
  psLedger,
  psTabloid,
  psExecutive,
  psANSIC,
  psANSID,
  psANSIE,
  psFoolscap,
  psSmallPost,
  psSheetAnd13Cap,
  psSheetAnd12Cap,
  psDemy,
  psLargePost,
  psSmallmedium,
  psMedium,
  psSmallRoyal,
  psRoyal,
  psImperial,
  psMetricCrownQuarto,
  psMetricCrownOctavo,
  psMetricLargeCrownQuarto,
  psMetricLargeCrownOctavo,
  psMetricDemyQuarto,
  psMetricDemyOctavo,
  psMetricRoyalQuarto,
  psMetricRoyalOctavo,
  psCustom
};
// Scoped: the web browser and the print component name their own poPortrait and pnNone in
// this namespace (TVKOZRLPDFLibPageOrientation::poPortrait).
enum class TVKOZRLPDFLibPageOrientation : rtl::Byte { poPortrait, poLandscape };
// Where the page number is drawn.
enum class TVKOZRLPDFLibPageNumber : rtl::Byte { pnNone, pnHeader, pnFooter };
enum TVKOZRLPDFLibStandard : rtl::Byte { pdfNone, pdfA1 };

// US Letter in points.
inline const TRectF DefaultMediaBox(0, 0, 612, 792);

// The message of EndDocument without pages; its one argument is the component's class name.
inline constexpr char16_t sVKOZRLPDFLibNoPages[] =
    u"There are no pages in this document, please add a minimum of one page to create a valid PDF document. "
    u"Pages can be added by using \"%s.NewPage\".";

// The drawing events; Sender is the back end. A before event that clears ADefaultDraw
// suppresses the default drawing and its after event.
using TVKOZRLPDFLibBeforeDrawHeaderEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AHeader, const TRectF& ARect,
                       const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics, bool& ADefaultDraw)>;
using TVKOZRLPDFLibAfterDrawHeaderEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AHeader, const TRectF& ARect,
                       const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics)>;
using TVKOZRLPDFLibBeforeDrawPageNumberEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& APageNumber,
                       const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics, bool& ADefaultDraw)>;
using TVKOZRLPDFLibAfterDrawPageNumberEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& APageNumber,
                       const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics)>;
using TVKOZRLPDFLibBeforeDrawFooterEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AFooter, const TRectF& ARect,
                       const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics, bool& ADefaultDraw)>;
using TVKOZRLPDFLibAfterDrawFooterEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AFooter, const TRectF& ARect,
                       const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics)>;
using TVKOZRLPDFLibNewPageStartedEvent = std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex)>;

// ---------------------------------------------------------------------------------------
// Back-end interface

// A PDF back end. The margins, fonts and string lists the getters return are the back
// end's own objects; callers change them in place or through the setters, which copy into
// them.
struct IVKOZRLCustomPDFLib : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{69FD5F00-62C7-48D8-878A-B19F31C9537B}");

  virtual void BeginDocument(const rtl::String& FileName) = 0;
  virtual void OpenDocument(const rtl::String& FileName) = 0;
  virtual void OpenDocument(rtl::TMemoryStream* FileStream) = 0;
  virtual void SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const rtl::String& FileName) = 0;
  virtual void GetDocumentInfo() = 0;
  virtual void GetPageInfo(rtl::Integer APageIndex) = 0;
  virtual void CloseDocument() = 0;
  virtual void NewPage() = 0;
  virtual void InsertPage(rtl::Integer APageIndex) = 0;
  virtual void DrawPage(rtl::Integer APageIndex) = 0;
  virtual void SetPageSize(TVKOZRLPDFLibPageSize Value) = 0;
  virtual void SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) = 0;
  virtual void SetHeaderMargins(TVKOZRLMargins* Value) = 0;
  virtual void SetFooterMargins(TVKOZRLMargins* Value) = 0;
  virtual void SetPageNumberMargins(TVKOZRLMargins* Value) = 0;
  virtual void SetArtBox(const TRectF& Value) = 0;
  virtual void SetBleedBox(const TRectF& Value) = 0;
  virtual void SetCropBox(const TRectF& Value) = 0;
  virtual void SetMediaBox(const TRectF& Value) = 0;
  virtual void SetTrimBox(const TRectF& Value) = 0;
  virtual void SetPageWidth(rtl::Single Value) = 0;
  virtual void SetPageHeight(rtl::Single Value) = 0;
  virtual void SetAllowsCopying(bool Value) = 0;
  virtual void SetAllowsPrinting(bool Value) = 0;
  virtual void SetFooter(const rtl::String& Value) = 0;
  virtual void SetFooterAlignment(TVKOZRLGraphicsTextAlign Value) = 0;
  virtual void SetFooterSize(rtl::Single Value) = 0;
  virtual void SetHeader(const rtl::String& Value) = 0;
  virtual void SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value) = 0;
  virtual void SetHeaderSize(rtl::Single Value) = 0;
  virtual void SetPageNumber(TVKOZRLPDFLibPageNumber Value) = 0;
  virtual void SetPageNumberFormat(const rtl::String& Value) = 0;
  virtual void SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value) = 0;
  virtual void SetPageNumberSize(rtl::Single Value) = 0;
  virtual void SetKeywords(rtl::TStrings* Value) = 0;
  virtual void SetFontFallBackList(rtl::TStrings* Value) = 0;
  virtual void SetOwnerPassword(const rtl::String& Value) = 0;
  virtual void SetSubject(const rtl::String& Value) = 0;
  virtual void SetTitle(const rtl::String& Value) = 0;
  virtual void SetUserPassword(const rtl::String& Value) = 0;
  virtual void SetAuthor(const rtl::String& Value) = 0;
  virtual void SetCreator(const rtl::String& Value) = 0;
  virtual void SetBitmapContainer(TVKOZRLBitmapContainer* Value) = 0;
  virtual void SetEmbedFonts(bool Value) = 0;
  virtual void SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) = 0;
  virtual void SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) = 0;
  virtual void SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value) = 0;
  virtual void SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value) = 0;
  virtual void SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) = 0;
  virtual void SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value) = 0;
  virtual void SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value) = 0;
  virtual void SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value) = 0;
  virtual void SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value) = 0;
  virtual void SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value) = 0;
  virtual void SetPDFStandard(TVKOZRLPDFLibStandard Value) = 0;
  virtual void DrawHeader() = 0;
  virtual void DrawFooter() = 0;
  virtual void DrawPageNumber() = 0;
  virtual void SetPDFGraphicsLib(const IVKOZRLCustomPDFGraphicsLibPtr& Value) = 0;
  virtual void SetPDFGraphicsExLib(const IVKOZRLCustomPDFGraphicsExLibPtr& Value) = 0;
  virtual void SetPDFInitializationLib(const IVKOZRLCustomPDFInitializationLibPtr& Value) = 0;
  virtual IVKOZRLCustomPDFGraphicsLibPtr GetPDFGraphicsLib() = 0;
  virtual IVKOZRLCustomPDFGraphicsExLibPtr GetPDFGraphicsExLib() = 0;
  virtual IVKOZRLCustomPDFInitializationLibPtr GetPDFInitializationLib() = 0;
  virtual TVKOZRLPDFLibStandard GetPDFStandard() = 0;
  virtual TRectF GetHeaderRect() = 0;
  virtual TRectF GetPageNumberRect() = 0;
  virtual TRectF GetFooterRect() = 0;
  virtual TVKOZRLPDFLibBeforeDrawHeaderEvent GetOnBeforeDrawHeader() = 0;
  virtual TVKOZRLPDFLibAfterDrawHeaderEvent GetOnAfterDrawHeader() = 0;
  virtual TVKOZRLPDFLibBeforeDrawPageNumberEvent GetOnBeforeDrawPageNumber() = 0;
  virtual TVKOZRLPDFLibAfterDrawPageNumberEvent GetOnAfterDrawPageNumber() = 0;
  virtual TVKOZRLPDFLibBeforeDrawFooterEvent GetOnBeforeDrawFooter() = 0;
  virtual TVKOZRLPDFLibAfterDrawFooterEvent GetOnAfterDrawFooter() = 0;
  virtual TVKOZRLPDFLibNewPageStartedEvent GetOnNewPageStarted() = 0;
  virtual TRectF GetArtBox() = 0;
  virtual TRectF GetBleedBox() = 0;
  virtual rtl::String GetCreationDate() = 0;
  virtual TRectF GetCropBox() = 0;
  virtual TRectF GetMediaBox() = 0;
  virtual rtl::String GetModificationDate() = 0;
  virtual rtl::String GetProducer() = 0;
  virtual TRectF GetTrimBox() = 0;
  virtual bool UnlockWithPassword(const rtl::String& Value) = 0;
  virtual rtl::Integer GetPageCount() = 0;
  virtual rtl::Integer GetPageIndex() = 0;
  virtual bool IsDocumentOpened() = 0;
  // The document in memory when it was begun without a file name, else nil; the caller
  // owns the stream.
  virtual std::unique_ptr<rtl::TMemoryStream> EndDocument(bool AOpenInPDFReader) = 0;
  virtual bool GetAllowsCopying() = 0;
  virtual bool GetAllowsPrinting() = 0;
  virtual rtl::String GetAuthor() = 0;
  virtual rtl::String GetCreator() = 0;
  virtual rtl::String GetFooter() = 0;
  virtual TVKOZRLGraphicsTextAlign GetFooterAlignment() = 0;
  virtual TVKOZRLMargins* GetFooterMargins() = 0;
  virtual rtl::Single GetFooterSize() = 0;
  virtual rtl::String GetHeader() = 0;
  virtual TVKOZRLGraphicsTextAlign GetHeaderAlignment() = 0;
  virtual TVKOZRLMargins* GetHeaderMargins() = 0;
  virtual rtl::Single GetHeaderSize() = 0;
  virtual TVKOZRLPDFLibPageNumber GetPageNumber() = 0;
  virtual rtl::String GetPageNumberFormat() = 0;
  virtual TVKOZRLGraphicsTextAlign GetPageNumberAlignment() = 0;
  virtual TVKOZRLMargins* GetPageNumberMargins() = 0;
  virtual rtl::Single GetPageNumberSize() = 0;
  virtual rtl::TStrings* GetKeywords() = 0;
  virtual rtl::TStrings* GetFontFallBackList() = 0;
  virtual rtl::String GetOwnerPassword() = 0;
  virtual TVKOZRLPDFLibPageOrientation GetPageOrientation() = 0;
  virtual TVKOZRLPDFLibPageSize GetPageSize() = 0;
  virtual rtl::String GetSubject() = 0;
  virtual rtl::String GetTitle() = 0;
  virtual rtl::String GetUserPassword() = 0;
  virtual bool GetEmbedFonts() = 0;
  virtual TVKOZRLPDFGraphicsLibFont* GetFooterFont() = 0;
  virtual TVKOZRLPDFGraphicsLibFont* GetHeaderFont() = 0;
  virtual TVKOZRLPDFGraphicsLibFont* GetPageNumberFont() = 0;
  virtual rtl::Single GetPageHeight() = 0;
  virtual rtl::Single GetPageWidth() = 0;
  virtual TVKOZRLBitmapContainer* GetBitmapContainer() = 0;
};
using IVKOZRLCustomPDFLibPtr = rtl::TIntfPtr<IVKOZRLCustomPDFLib>;
using TVKOZRLPDFLibList = rtl::TList<IVKOZRLCustomPDFLibPtr>;

// The native back end's service.
struct IVKOZRLPDFLibService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{017EC71B-91BA-4A92-B3B2-67724061A21F}");
  virtual IVKOZRLCustomPDFLibPtr CreatePDFLib() = 0;
};

// The general back end's service.
struct IVKOZRLPDFLibGeneralService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{7434C5E1-A00F-4592-B34F-46756818C122}");
  virtual IVKOZRLCustomPDFLibPtr CreatePDFLib() = 0;
};

// The base of both back ends' services: CreatePDFLib hands out what DoCreatePDFLib makes.
// A service keeps no reference to the back ends it made: each lives as long as its users
// hold it, not as long as the service.
class TVKOZRLPDFLibFactoryService : public rtl::TInterfacedObject,
                                    public IVKOZRLPDFLibGeneralService,
                                    public IVKOZRLPDFLibService {
  RTL_CLASS(TVKOZRLPDFLibFactoryService, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLPDFLibGeneralService, IVKOZRLPDFLibService)

 public:
  IVKOZRLCustomPDFLibPtr CreatePDFLib() override;

 protected:
  // Raises EAbstractError "Abstract Error" unless a back end's service overrides it.
  virtual IVKOZRLCustomPDFLibPtr DoCreatePDFLib();
};

// ---------------------------------------------------------------------------------------
// The component

// Without a registered service the component has no back end: every operation and setter
// does nothing and the getters answer the defaults given at each.
class TVKOZRLCustomPDFLib : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLCustomPDFLib, TVKOZRLCustomComponent)

 public:
  ~TVKOZRLCustomPDFLib() override;

  // "1.0.2.4".
  String GetVersion() override;
  String GetDocURL() override;
  // The module holding the component image "tvkozrlpdflib" (256 x 256 PNG).
  rtl::HMODULE GetInstance() override;

  // The back end itself; nil without one.
  const IVKOZRLCustomPDFLibPtr& PDFLib() const { return FPDFLib; }
  IVKOZRLCustomPDFGraphicsLibPtr Graphics() const;
  // The rich-text library of the extended graphics interface; nil without one.
  IVKOZRLCustomPDFRichTextLibPtr RichText() const;
  IVKOZRLCustomPDFInitializationLibPtr Initialization() const;

  // Document operations, forwarded unchanged.
  void BeginDocument(const String& FileName);
  void NewPage();
  void InsertPage(rtl::Integer APageIndex);
  // Raises rtl::Exception sVKOZRLPDFLibNoPages naming the component's class when the
  // document has no page (the document stays open); nil without a back end.
  std::unique_ptr<rtl::TMemoryStream> EndDocument(bool AOpenInPDFReader = false);
  void OpenDocument(const String& FileName);
  void OpenDocument(rtl::TMemoryStream* FileStream);
  void SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const String& FileName);
  void GetDocumentInfo();
  void GetPageInfo(rtl::Integer APageIndex);
  void CloseDocument();
  bool IsDocumentOpened();
  void DrawPage(rtl::Integer APageIndex);
  void DrawHeader();
  void DrawFooter();
  // False without a back end.
  bool UnlockWithPassword(const String& Value);
  rtl::Integer GetPageCount();
  rtl::Integer GetPageIndex();
  TRectF GetHeaderRect();
  TRectF GetFooterRect();
  TRectF GetPageNumberRect();
  String GetCreationDate();
  String GetModificationDate();
  String GetProducer();
  bool GetAllowsCopying();
  void SetAllowsCopying(bool Value);
  bool GetAllowsPrinting();
  void SetAllowsPrinting(bool Value);
  TVKOZRLPDFLibStandard GetPDFStandard();
  void SetPDFStandard(TVKOZRLPDFLibStandard Value);
  String GetOwnerPassword();
  void SetOwnerPassword(const String& Value);
  String GetUserPassword();
  void SetUserPassword(const String& Value);

  // Properties. Without a back end boxes read (0, 0, 0, 0), EmbedFonts true, sizes 0,
  // PageSize psA4, the objects nil.
  TRectF MediaBox();
  // Also gives the initialization library the new page size.
  void SetMediaBox(const TRectF& Value);
  TRectF TrimBox();
  void SetTrimBox(const TRectF& Value);
  TRectF ArtBox();
  void SetArtBox(const TRectF& Value);
  TRectF BleedBox();
  void SetBleedBox(const TRectF& Value);
  TRectF CropBox();
  void SetCropBox(const TRectF& Value);
  bool EmbedFonts();
  void SetEmbedFonts(bool Value);
  String Version() { return GetVersion(); }
  // The media box's width and height.
  rtl::Single PageWidth();
  void SetPageWidth(rtl::Single Value);
  rtl::Single PageHeight();
  void SetPageHeight(rtl::Single Value);
  TVKOZRLPDFLibPageSize PageSize();
  void SetPageSize(TVKOZRLPDFLibPageSize Value);
  TVKOZRLPDFLibPageOrientation PageOrientation();
  void SetPageOrientation(TVKOZRLPDFLibPageOrientation Value);
  String Author();
  void SetAuthor(const String& Value);
  String Creator();
  void SetCreator(const String& Value);
  String Header();
  void SetHeader(const String& Value);
  String Footer();
  void SetFooter(const String& Value);
  String PageNumberFormat();
  void SetPageNumberFormat(const String& Value);
  String Title();
  void SetTitle(const String& Value);
  String Subject();
  void SetSubject(const String& Value);
  rtl::Single HeaderSize();
  void SetHeaderSize(rtl::Single Value);
  rtl::Single FooterSize();
  void SetFooterSize(rtl::Single Value);
  rtl::Single PageNumberSize();
  void SetPageNumberSize(rtl::Single Value);
  // The setters of margins, fonts and string lists copy Value into the back end's object.
  TVKOZRLMargins* HeaderMargins();
  void SetHeaderMargins(TVKOZRLMargins* Value);
  TVKOZRLMargins* FooterMargins();
  void SetFooterMargins(TVKOZRLMargins* Value);
  TVKOZRLMargins* PageNumberMargins();
  void SetPageNumberMargins(TVKOZRLMargins* Value);
  TVKOZRLGraphicsTextAlign HeaderAlignment();
  void SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value);
  TVKOZRLGraphicsTextAlign FooterAlignment();
  void SetFooterAlignment(TVKOZRLGraphicsTextAlign Value);
  TVKOZRLGraphicsTextAlign PageNumberAlignment();
  void SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value);
  TVKOZRLPDFGraphicsLibFont* HeaderFont();
  void SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value);
  TVKOZRLPDFGraphicsLibFont* FooterFont();
  void SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value);
  TVKOZRLPDFGraphicsLibFont* PageNumberFont();
  void SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value);
  TVKOZRLPDFLibPageNumber PageNumber();
  void SetPageNumber(TVKOZRLPDFLibPageNumber Value);
  rtl::TStrings* Keywords();
  void SetKeywords(rtl::TStrings* Value);
  rtl::TStrings* FontFallBackList();
  void SetFontFallBackList(rtl::TStrings* Value);
  TVKOZRLBitmapContainer* BitmapContainer();
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value);

  TVKOZRLPDFLibBeforeDrawHeaderEvent OnBeforeDrawHeader();
  void SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value);
  TVKOZRLPDFLibAfterDrawHeaderEvent OnAfterDrawHeader();
  void SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value);
  TVKOZRLPDFLibBeforeDrawPageNumberEvent OnBeforeDrawPageNumber();
  void SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value);
  TVKOZRLPDFLibAfterDrawPageNumberEvent OnAfterDrawPageNumber();
  void SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value);
  TVKOZRLPDFLibBeforeDrawFooterEvent OnBeforeDrawFooter();
  void SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value);
  TVKOZRLPDFLibAfterDrawFooterEvent OnAfterDrawFooter();
  void SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value);
  TVKOZRLPDFLibNewPageStartedEvent OnNewPageStarted();
  void SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value);

 protected:
  TVKOZRLCustomPDFLib() = default;
  using inherited::Create;
  // The base step, then Initialize(true).
  void Create(rtl::TComponent* AOwner) override;
  // Without an owner.
  void Create() override;
  // Takes the native (ANative) or the general back end from the registry, makes the
  // graphics library and hands its interfaces to the back end.
  virtual void Initialize(bool ANative);
  // The graphics library asks for a new page.
  void DoNotifyNewPage(rtl::TObject* Sender);

 private:
  // AGet's answer from the back end, else ADefault.
  template <class T, class F>
  T Ask(F AGet, T ADefault) const;
  // AAct on the back end when there is one.
  template <class F>
  void Tell(F AAct) const;

  IVKOZRLCustomPDFLibPtr FPDFLib;
  rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib> FPDFGraphicsLib;
};

class TVKOZRLPDFLib : public TVKOZRLCustomPDFLib {
  RTL_CLASS(TVKOZRLPDFLib, TVKOZRLCustomPDFLib)

 protected:
  TVKOZRLPDFLib() = default;
};

// ---------------------------------------------------------------------------------------
// Unit conversions (value and dpi in Single, computed in double, stored as Single)

rtl::Single MillimeterToPixel(rtl::Single AValue, rtl::Single ADPI);
rtl::Single PixelToMillimeter(rtl::Single AValue, rtl::Single ADPI);
rtl::Single InchToPixel(rtl::Single AValue, rtl::Single ADPI);
rtl::Single PixelToInch(rtl::Single AValue, rtl::Single ADPI);
TPointF MillimeterPoint(rtl::Single AX, rtl::Single AY, rtl::Single ADPI);
TPointF InchPoint(rtl::Single AX, rtl::Single AY, rtl::Single ADPI);
// A position and a size in, a pixel rectangle (Right, Bottom) out.
TRectF MillimeterRect(rtl::Single ALeft, rtl::Single ATop, rtl::Single AWidth, rtl::Single AHeight, rtl::Single ADPI);
TRectF InchRect(rtl::Single ALeft, rtl::Single ATop, rtl::Single AWidth, rtl::Single AHeight, rtl::Single ADPI);
// A pixel rectangle in; left, top, width and height out, in the Left, Top, Right and
// Bottom fields.
TRectF RectToMillimeterRect(const TRectF& R, rtl::Single ADPI);
TRectF RectToInchRect(const TRectF& R, rtl::Single ADPI);
TPointF PointToMillimeterPoint(const TPointF& P, rtl::Single ADPI);
TPointF PointToInchPoint(const TPointF& P, rtl::Single ADPI);

// The module's word functions; other modules have their own with the same names.
namespace pdflib {
using utils::Hiword;
using utils::LoWord;
using utils::MakeLong;
using utils::MakeWord;
}  // namespace pdflib

// ---------------------------------------------------------------------------------------
// Start-up

// Counted: the first initialization registers the back-end services (native first, then
// general), the finalization that brings the count back to zero unregisters them in the
// opposite order. The module starts itself when the program starts (one initialization,
// never undone), so PDF documents need no call; callers may still call the pair.
void InitializeVKOZRLPDFLib();
void FinalizeVKOZRLPDFLib();

}  // namespace vkozrl
