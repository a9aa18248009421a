#pragma once
// What the PDF back ends (native and general) share: the settings of the document being
// written with their plain accessors, the page size and the five boxes it sets, the
// header, footer and page-number bands with their events, the graphics library the
// component hands over, and the registration of a back end's service.
#include <memory>

#include "pdf/FMX.VKOZRLPDFLib.h"

namespace vkozrl {

// A back end without its writing: a descendant starts pages and draws the bands' text
// (DrawBandText); everything else a document is set up with lives here.
class TVKOZRLPDFLibDocument : public rtl::TInterfacedObject, public IVKOZRLCustomPDFLib {
  RTL_CLASS(TVKOZRLPDFLibDocument, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomPDFLib)

 public:
  // Leaves the initialization library no reference to this back end.
  ~TVKOZRLPDFLibDocument() override;

  // Header, footer and page number: each band fires its before event and, unless that
  // clears the default drawing, draws its text and fires its after event. The page number
  // is drawn only with pnHeader or pnFooter. A band's font size under 1 point (0 and
  // negative ones too) is drawn at 1 point, one above fmx::TFont::MaxSize at that, a NaN
  // one at the font's default size.
  void DrawHeader() override;
  void DrawFooter() override;
  void DrawPageNumber() override;
  // The bands measured from the media box's edges; (0, 0, 0, 0) for the page number with
  // pnNone.
  TRectF GetHeaderRect() override;
  TRectF GetPageNumberRect() override;
  TRectF GetFooterRect() override;
  // The pages written since BeginDocument.
  rtl::Integer GetPageCount() override { return FPageCount; }
  // The index of the next page.
  rtl::Integer GetPageIndex() override { return FPageCount; }

  // Page size and boxes: each of the four setters recomputes the five boxes.
  void SetPageSize(TVKOZRLPDFLibPageSize Value) override;
  void SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) override;
  void SetPageWidth(rtl::Single Value) override;
  void SetPageHeight(rtl::Single Value) override;
  TVKOZRLPDFLibPageSize GetPageSize() override { return FPageSize; }
  TVKOZRLPDFLibPageOrientation GetPageOrientation() override { return FPageOrientation; }
  // The custom size of psCustom, not the media box's.
  rtl::Single GetPageWidth() override { return FPageWidth; }
  rtl::Single GetPageHeight() override { return FPageHeight; }
  void SetArtBox(const TRectF& Value) override { FArtBox = Value; }
  void SetBleedBox(const TRectF& Value) override { FBleedBox = Value; }
  void SetCropBox(const TRectF& Value) override { FCropBox = Value; }
  void SetMediaBox(const TRectF& Value) override { FMediaBox = Value; }
  void SetTrimBox(const TRectF& Value) override { FTrimBox = Value; }
  TRectF GetArtBox() override { return FArtBox; }
  TRectF GetBleedBox() override { return FBleedBox; }
  TRectF GetCropBox() override { return FCropBox; }
  TRectF GetMediaBox() override { return FMediaBox; }
  TRectF GetTrimBox() override { return FTrimBox; }

  // Document information and security.
  void SetAuthor(const rtl::String& Value) override { FAuthor = Value; }
  void SetCreator(const rtl::String& Value) override { FCreator = Value; }
  void SetSubject(const rtl::String& Value) override { FSubject = Value; }
  void SetTitle(const rtl::String& Value) override { FTitle = Value; }
  void SetKeywords(rtl::TStrings* Value) override;
  void SetOwnerPassword(const rtl::String& Value) override { FOwnerPassword = Value; }
  void SetUserPassword(const rtl::String& Value) override { FUserPassword = Value; }
  void SetAllowsCopying(bool Value) override { FAllowsCopying = Value; }
  void SetAllowsPrinting(bool Value) override { FAllowsPrinting = Value; }
  rtl::String GetAuthor() override { return FAuthor; }
  rtl::String GetCreator() override { return FCreator; }
  rtl::String GetSubject() override { return FSubject; }
  rtl::String GetTitle() override { return FTitle; }
  rtl::TStrings* GetKeywords() override;
  rtl::String GetOwnerPassword() override { return FOwnerPassword; }
  rtl::String GetUserPassword() override { return FUserPassword; }
  bool GetAllowsCopying() override { return FAllowsCopying; }
  bool GetAllowsPrinting() override { return FAllowsPrinting; }

  void SetEmbedFonts(bool Value) override { FEmbedFonts = Value; }
  void SetFontFallBackList(rtl::TStrings* Value) override;
  void SetPDFStandard(TVKOZRLPDFLibStandard Value) override { FPDFStandard = Value; }
  bool GetEmbedFonts() override { return FEmbedFonts; }
  rtl::TStrings* GetFontFallBackList() override;
  TVKOZRLPDFLibStandard GetPDFStandard() override { return FPDFStandard; }

  // The setters of margins and fonts copy into the back end's own objects, which the
  // getters return.
  void SetHeader(const rtl::String& Value) override { FHeader = Value; }
  void SetHeaderAlignment(TVKOZRLGraphicsTextAlign Value) override { FHeaderAlignment = Value; }
  void SetHeaderSize(rtl::Single Value) override { FHeaderSize = Value; }
  void SetHeaderMargins(TVKOZRLMargins* Value) override;
  void SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  void SetFooter(const rtl::String& Value) override { FFooter = Value; }
  void SetFooterAlignment(TVKOZRLGraphicsTextAlign Value) override { FFooterAlignment = Value; }
  void SetFooterSize(rtl::Single Value) override { FFooterSize = Value; }
  void SetFooterMargins(TVKOZRLMargins* Value) override;
  void SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  void SetPageNumber(TVKOZRLPDFLibPageNumber Value) override { FPageNumber = Value; }
  // One integer argument (the one-based page number), as rtl::Format takes it.
  void SetPageNumberFormat(const rtl::String& Value) override { FPageNumberFormat = Value; }
  void SetPageNumberAlignment(TVKOZRLGraphicsTextAlign Value) override { FPageNumberAlignment = Value; }
  void SetPageNumberSize(rtl::Single Value) override { FPageNumberSize = Value; }
  void SetPageNumberMargins(TVKOZRLMargins* Value) override;
  void SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) override;
  rtl::String GetHeader() override { return FHeader; }
  TVKOZRLGraphicsTextAlign GetHeaderAlignment() override { return FHeaderAlignment; }
  rtl::Single GetHeaderSize() override { return FHeaderSize; }
  TVKOZRLMargins* GetHeaderMargins() override;
  TVKOZRLPDFGraphicsLibFont* GetHeaderFont() override;
  rtl::String GetFooter() override { return FFooter; }
  TVKOZRLGraphicsTextAlign GetFooterAlignment() override { return FFooterAlignment; }
  rtl::Single GetFooterSize() override { return FFooterSize; }
  TVKOZRLMargins* GetFooterMargins() override;
  TVKOZRLPDFGraphicsLibFont* GetFooterFont() override;
  TVKOZRLPDFLibPageNumber GetPageNumber() override { return FPageNumber; }
  rtl::String GetPageNumberFormat() override { return FPageNumberFormat; }
  TVKOZRLGraphicsTextAlign GetPageNumberAlignment() override { return FPageNumberAlignment; }
  rtl::Single GetPageNumberSize() override { return FPageNumberSize; }
  TVKOZRLMargins* GetPageNumberMargins() override;
  TVKOZRLPDFGraphicsLibFont* GetPageNumberFont() override;

  // The graphics library the component hands over; the bitmap container is its.
  void SetPDFGraphicsLib(const IVKOZRLCustomPDFGraphicsLibPtr& Value) override { FPDFGraphicsLib = Value; }
  void SetPDFGraphicsExLib(const IVKOZRLCustomPDFGraphicsExLibPtr& Value) override { FPDFGraphicsExLib = Value; }
  void SetPDFInitializationLib(const IVKOZRLCustomPDFInitializationLibPtr& Value) override {
    FPDFInitializationLib = Value;
  }
  IVKOZRLCustomPDFGraphicsLibPtr GetPDFGraphicsLib() override { return FPDFGraphicsLib; }
  IVKOZRLCustomPDFGraphicsExLibPtr GetPDFGraphicsExLib() override { return FPDFGraphicsExLib; }
  IVKOZRLCustomPDFInitializationLibPtr GetPDFInitializationLib() override { return FPDFInitializationLib; }
  // Nothing happens (nil is returned) without a graphics library.
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) override;
  TVKOZRLBitmapContainer* GetBitmapContainer() override;

  // Events; Sender is this back end.
  void SetOnBeforeDrawHeader(const TVKOZRLPDFLibBeforeDrawHeaderEvent& Value) override { FOnBeforeDrawHeader = Value; }
  void SetOnAfterDrawHeader(const TVKOZRLPDFLibAfterDrawHeaderEvent& Value) override { FOnAfterDrawHeader = Value; }
  void SetOnBeforeDrawPageNumber(const TVKOZRLPDFLibBeforeDrawPageNumberEvent& Value) override {
    FOnBeforeDrawPageNumber = Value;
  }
  void SetOnAfterDrawPageNumber(const TVKOZRLPDFLibAfterDrawPageNumberEvent& Value) override {
    FOnAfterDrawPageNumber = Value;
  }
  void SetOnBeforeDrawFooter(const TVKOZRLPDFLibBeforeDrawFooterEvent& Value) override { FOnBeforeDrawFooter = Value; }
  void SetOnAfterDrawFooter(const TVKOZRLPDFLibAfterDrawFooterEvent& Value) override { FOnAfterDrawFooter = Value; }
  void SetOnNewPageStarted(const TVKOZRLPDFLibNewPageStartedEvent& Value) override { FOnNewPageStarted = Value; }
  TVKOZRLPDFLibBeforeDrawHeaderEvent GetOnBeforeDrawHeader() override { return FOnBeforeDrawHeader; }
  TVKOZRLPDFLibAfterDrawHeaderEvent GetOnAfterDrawHeader() override { return FOnAfterDrawHeader; }
  TVKOZRLPDFLibBeforeDrawPageNumberEvent GetOnBeforeDrawPageNumber() override { return FOnBeforeDrawPageNumber; }
  TVKOZRLPDFLibAfterDrawPageNumberEvent GetOnAfterDrawPageNumber() override { return FOnAfterDrawPageNumber; }
  TVKOZRLPDFLibBeforeDrawFooterEvent GetOnBeforeDrawFooter() override { return FOnBeforeDrawFooter; }
  TVKOZRLPDFLibAfterDrawFooterEvent GetOnAfterDrawFooter() override { return FOnAfterDrawFooter; }
  TVKOZRLPDFLibNewPageStartedEvent GetOnNewPageStarted() override { return FOnNewPageStarted; }

 protected:
  // One band of the page (header, footer or page number) and how to announce it.
  struct TBand {
    using TBefore = void (TVKOZRLPDFLibDocument::*)(rtl::TObject*, rtl::Integer, const rtl::String&, const TRectF&,
                                                    const IVKOZRLCustomPDFGraphicsLibPtr&, bool&);
    using TAfter = void (TVKOZRLPDFLibDocument::*)(rtl::TObject*, rtl::Integer, const rtl::String&, const TRectF&,
                                                   const IVKOZRLCustomPDFGraphicsLibPtr&);
    TVKOZRLGraphicsTextAlign Alignment;
    TVKOZRLPDFGraphicsLibFont* Font;
    // The points the text is drawn at: the font's size within 1 and fmx::TFont::MaxSize (a
    // smaller one, 0 and negative ones too, is drawn at 1 point), its default when NaN.
    rtl::Single Size;
    TRectF Rect;
    rtl::String Text;
    TBefore Before;
    TAfter After;
  };

  TVKOZRLPDFLibDocument();

  virtual void DoBeforeDrawHeader(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AHeader,
                                  const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                  bool& ADefaultDraw);
  virtual void DoBeforeDrawPageNumber(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& APageNumber,
                                      const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                      bool& ADefaultDraw);
  virtual void DoBeforeDrawFooter(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AFooter,
                                  const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                  bool& ADefaultDraw);
  virtual void DoAfterDrawHeader(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AHeader,
                                 const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics);
  virtual void DoAfterDrawPageNumber(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& APageNumber,
                                     const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics);
  virtual void DoAfterDrawFooter(rtl::TObject* Sender, rtl::Integer APageIndex, const rtl::String& AFooter,
                                 const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics);
  void DoNewPageStarted(rtl::Integer APageIndex);

  // Fires ABand's before event, draws it unless the event cleared the default drawing, then
  // fires its after event.
  virtual void DrawBand(const TBand& ABand);
  // Draws ABand's text in its rectangle.
  virtual void DrawBandText(const TBand& ABand) = 0;
  // The five boxes from the page size, the orientation and the custom size; the
  // initialization library gets the new page size.
  void UpdateBoxRect();

  rtl::Integer FPageCount = 0;
  TVKOZRLPDFLibBeforeDrawHeaderEvent FOnBeforeDrawHeader;
  TVKOZRLPDFLibBeforeDrawFooterEvent FOnBeforeDrawFooter;
  TVKOZRLPDFLibBeforeDrawPageNumberEvent FOnBeforeDrawPageNumber;
  TVKOZRLPDFLibAfterDrawHeaderEvent FOnAfterDrawHeader;
  TVKOZRLPDFLibAfterDrawFooterEvent FOnAfterDrawFooter;
  TVKOZRLPDFLibAfterDrawPageNumberEvent FOnAfterDrawPageNumber;
  TVKOZRLPDFLibNewPageStartedEvent FOnNewPageStarted;
  rtl::Single FPageHeight = 0;
  rtl::Single FPageWidth = 0;
  IVKOZRLCustomPDFGraphicsLibPtr FPDFGraphicsLib;
  IVKOZRLCustomPDFGraphicsExLibPtr FPDFGraphicsExLib;
  IVKOZRLCustomPDFInitializationLibPtr FPDFInitializationLib;
  TRectF FMediaBox = DefaultMediaBox;
  TVKOZRLPDFLibPageOrientation FPageOrientation = TVKOZRLPDFLibPageOrientation::poPortrait;
  rtl::String FAuthor;
  rtl::String FSubject;
  bool FAllowsPrinting = true;
  rtl::String FTitle;
  rtl::String FCreator;
  rtl::String FUserPassword;
  bool FAllowsCopying = true;
  std::unique_ptr<rtl::TStringList> FKeywords;
  rtl::String FOwnerPassword;
  TRectF FBleedBox = DefaultMediaBox;
  TRectF FCropBox = DefaultMediaBox;
  TRectF FArtBox = DefaultMediaBox;
  TRectF FTrimBox = DefaultMediaBox;
  TVKOZRLPDFLibPageSize FPageSize = psLetter;
  rtl::String FPageNumberFormat = u"%d";
  TVKOZRLPDFLibPageNumber FPageNumber = TVKOZRLPDFLibPageNumber::pnNone;
  rtl::Single FPageNumberSize = 30;
  std::unique_ptr<TVKOZRLMargins> FPageNumberMargins;
  rtl::String FHeader = u"Header";
  rtl::String FFooter = u"Footer";
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FFooterFont;
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FHeaderFont;
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FPageNumberFont;
  rtl::Single FHeaderSize = 30;
  std::unique_ptr<TVKOZRLMargins> FHeaderMargins;
  std::unique_ptr<TVKOZRLMargins> FFooterMargins;
  rtl::Single FFooterSize = 30;
  TVKOZRLGraphicsTextAlign FFooterAlignment = gtaCenter;
  TVKOZRLGraphicsTextAlign FHeaderAlignment = gtaCenter;
  bool FEmbedFonts = true;
  std::unique_ptr<rtl::TStringList> FFontFallBackList;
  TVKOZRLGraphicsTextAlign FPageNumberAlignment = gtaTrailing;
  TVKOZRLPDFLibStandard FPDFStandard = pdfNone;
  rtl::String FFileName;
};

// Registers the service AMake makes under AIID unless a service is registered there
// already (AMake is then not called); nothing without a registry.
void RegisterPDFLibFactoryService(const rtl::TGUID& AIID, TVKOZRLPDFLibFactoryService* (*AMake)());
// Removes whatever service is registered under AIID.
void UnRegisterPDFLibFactoryService(const rtl::TGUID& AIID);

}  // namespace vkozrl
