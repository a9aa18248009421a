#pragma once
// The print component: prints objects that draw themselves (IVKOZRLGraphicsExport), one per
// page unless OnCanCreateNewPage declines, each page with an optional header, footer and page
// number, through the process-wide printer (FMX.VKOZRLPrinters.h).
//
// Print runs the whole document inside the call; the print dialog then answers on its own
// (see the printer's PrintCompleted and PrintResult). What events, Export or the printer
// raise passes to the caller of Print; the printer drops the unfinished document.
#include <functional>
#include <memory>
#include <vector>

#include "pdf/FMX.VKOZRLExportIO.h"
#include "pdf/FMX.VKOZRLPrinters.h"

namespace vkozrl {

// Where the page number goes.
enum TVKOZRLPrintPageNumber : rtl::Byte { pnNone, pnHeader, pnFooter };
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLPrintPageNumber>);

using TVKOZRLPrintIOExportObjectArray = TVKOZRLExportObjectArray;
using TVKOZRLPrintIOExportRectArray = TVKOZRLExportRectArray;

using TVKOZRLPrintIOBeforeDrawHeaderEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* AExportObject, rtl::Integer APageIndex, TRectF ARect,
                       TVKOZRLGraphics* AGraphics, rtl::String& AHeader, bool& ADefaultDraw)>;
using TVKOZRLPrintIOAfterDrawHeaderEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* AExportObject, rtl::Integer APageIndex, TRectF ARect,
                       TVKOZRLGraphics* AGraphics, rtl::String AHeader)>;
using TVKOZRLPrintIOBeforeDrawFooterEvent = TVKOZRLPrintIOBeforeDrawHeaderEvent;
using TVKOZRLPrintIOAfterDrawFooterEvent = TVKOZRLPrintIOAfterDrawHeaderEvent;
using TVKOZRLPrintIOBeforeDrawContentEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* AExportObject, rtl::Integer APageIndex, TRectF ARect,
                       TVKOZRLGraphics* AGraphics, bool& ADefaultDraw)>;
using TVKOZRLPrintIOAfterDrawContentEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* AExportObject, rtl::Integer APageIndex, TRectF ARect,
                       TVKOZRLGraphics* AGraphics)>;
using TVKOZRLPrintBeforeDrawPageNumberEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer APageIndex, TRectF ARect, TVKOZRLGraphics* AGraphics,
                       rtl::String& APageNumber, bool& ADefaultDraw)>;
using TVKOZRLPrintAfterDrawPageNumberEvent = std::function<void(
    rtl::TObject* Sender, rtl::Integer APageIndex, TRectF ARect, TVKOZRLGraphics* AGraphics, rtl::String APageNumber)>;
using TVKOZRLPrintIOAfterDrawEvent = std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics)>;
using TVKOZRLPrintIOExportRectEvent = std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics,
                                                         rtl::TComponent* AExportObject, TRectF& ARect)>;
using TVKOZRLPrintIOCanCreateNewPageEvent = std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics,
                                                               rtl::TComponent* AExportObject, bool& ACanCreate)>;

// The layout of the printed pages. Fonts and margins are owned; their setters copy. The page
// metrics and orientation are the process-wide printer's at each access.
class TVKOZRLPrintIOOptions : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLPrintIOOptions, rtl::TPersistent)

 public:
  static constexpr rtl::Single kDefaultSize = 30;

  // The published properties in declaration order, then PageOrientation.
  static void PublishProperties(rtl::TPublisher<TVKOZRLPrintIOOptions>& P);

  // Another options object: every value, fonts and margins copied into the own objects.
  // Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLGraphicsFont* DefaultFont() const { return FDefaultFont.get(); }
  void SetDefaultFont(TVKOZRLGraphicsFont* Value) { FDefaultFont->Assign(Value); }
  const rtl::String& Device() const { return FDevice; }
  const rtl::String& Footer() const { return FFooter; }
  void SetFooter(const rtl::String& Value) { FFooter = Value; }
  TVKOZRLGraphicsFont* FooterFont() const { return FFooterFont.get(); }
  void SetFooterFont(TVKOZRLGraphicsFont* Value) { FFooterFont->Assign(Value); }
  TVKOZRLGraphicsTextAlign FooterHorizontalAlignment() const { return FFooterHorizontalAlignment; }
  void SetFooterHorizontalAlignment(TVKOZRLGraphicsTextAlign Value) { FFooterHorizontalAlignment = Value; }
  TVKOZRLMargins* FooterMargins() const { return FFooterMargins.get(); }
  void SetFooterMargins(TVKOZRLMargins* Value) { FFooterMargins->Assign(Value); }
  rtl::Single FooterSize() const { return FFooterSize; }
  void SetFooterSize(rtl::Single Value);
  TVKOZRLGraphicsTextAlign FooterVerticalAlignment() const { return FFooterVerticalAlignment; }
  void SetFooterVerticalAlignment(TVKOZRLGraphicsTextAlign Value) { FFooterVerticalAlignment = Value; }
  const rtl::String& Header() const { return FHeader; }
  void SetHeader(const rtl::String& Value) { FHeader = Value; }
  TVKOZRLGraphicsFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TVKOZRLGraphicsFont* Value) { FHeaderFont->Assign(Value); }
  TVKOZRLGraphicsTextAlign HeaderHorizontalAlignment() const { return FHeaderHorizontalAlignment; }
  void SetHeaderHorizontalAlignment(TVKOZRLGraphicsTextAlign Value) { FHeaderHorizontalAlignment = Value; }
  TVKOZRLMargins* HeaderMargins() const { return FHeaderMargins.get(); }
  void SetHeaderMargins(TVKOZRLMargins* Value) { FHeaderMargins->Assign(Value); }
  rtl::Single HeaderSize() const { return FHeaderSize; }
  void SetHeaderSize(rtl::Single Value);
  TVKOZRLGraphicsTextAlign HeaderVerticalAlignment() const { return FHeaderVerticalAlignment; }
  void SetHeaderVerticalAlignment(TVKOZRLGraphicsTextAlign Value) { FHeaderVerticalAlignment = Value; }
  // Around the printed object.
  TVKOZRLMargins* Margins() const { return FMargins.get(); }
  void SetMargins(TVKOZRLMargins* Value) { FMargins->Assign(Value); }
  TVKOZRLPrintPageNumber PageNumber() const { return FPageNumber; }
  void SetPageNumber(TVKOZRLPrintPageNumber Value) { FPageNumber = Value; }
  TVKOZRLGraphicsFont* PageNumberFont() const { return FPageNumberFont.get(); }
  void SetPageNumberFont(TVKOZRLGraphicsFont* Value) { FPageNumberFont->Assign(Value); }
  // A format text with one integer argument ("%d"), read by the checked rtl::Format.
  const rtl::String& PageNumberFormat() const { return FPageNumberFormat; }
  void SetPageNumberFormat(const rtl::String& Value) { FPageNumberFormat = Value; }
  TVKOZRLGraphicsTextAlign PageNumberHorizontalAlignment() const { return FPageNumberHorizontalAlignment; }
  void SetPageNumberHorizontalAlignment(TVKOZRLGraphicsTextAlign Value) { FPageNumberHorizontalAlignment = Value; }
  TVKOZRLMargins* PageNumberMargins() const { return FPageNumberMargins.get(); }
  void SetPageNumberMargins(TVKOZRLMargins* Value) { FPageNumberMargins->Assign(Value); }
  rtl::Single PageNumberSize() const { return FPageNumberSize; }
  void SetPageNumberSize(rtl::Single Value) { FPageNumberSize = Value; }
  TVKOZRLGraphicsTextAlign PageNumberVerticalAlignment() const { return FPageNumberVerticalAlignment; }
  void SetPageNumberVerticalAlignment(TVKOZRLGraphicsTextAlign Value) { FPageNumberVerticalAlignment = Value; }
  // The printer's orientation.
  TPrinterOrientation PageOrientation() const;
  void SetPageOrientation(TPrinterOrientation Value);
  // The printer's DPI, page size and running page number.
  rtl::Integer DPI() const;
  rtl::Integer PageWidth() const;
  rtl::Integer PageHeight() const;
  rtl::Integer PageIndex() const;

 protected:
  TVKOZRLPrintIOOptions() = default;
  using inherited::Create;
  void Create() override;

 private:
  std::unique_ptr<TVKOZRLGraphicsFont> FDefaultFont;
  rtl::String FDevice;
  rtl::String FFooter;
  std::unique_ptr<TVKOZRLGraphicsFont> FFooterFont;
  TVKOZRLGraphicsTextAlign FFooterHorizontalAlignment = gtaCenter;
  std::unique_ptr<TVKOZRLMargins> FFooterMargins;
  rtl::Single FFooterSize = kDefaultSize;
  TVKOZRLGraphicsTextAlign FFooterVerticalAlignment = gtaCenter;
  rtl::String FHeader;
  std::unique_ptr<TVKOZRLGraphicsFont> FHeaderFont;
  TVKOZRLGraphicsTextAlign FHeaderHorizontalAlignment = gtaCenter;
  std::unique_ptr<TVKOZRLMargins> FHeaderMargins;
  rtl::Single FHeaderSize = kDefaultSize;
  TVKOZRLGraphicsTextAlign FHeaderVerticalAlignment = gtaCenter;
  std::unique_ptr<TVKOZRLMargins> FMargins;
  TVKOZRLPrintPageNumber FPageNumber = pnNone;
  std::unique_ptr<TVKOZRLGraphicsFont> FPageNumberFont;
  rtl::String FPageNumberFormat;
  TVKOZRLGraphicsTextAlign FPageNumberHorizontalAlignment = gtaTrailing;
  std::unique_ptr<TVKOZRLMargins> FPageNumberMargins;
  rtl::Single FPageNumberSize = kDefaultSize;
  TVKOZRLGraphicsTextAlign FPageNumberVerticalAlignment = gtaCenter;
};

class TVKOZRLCustomPrintIO : public TVKOZRLCustomExportIO {
  RTL_CLASS(TVKOZRLCustomPrintIO, TVKOZRLCustomExportIO)

 public:
  // Clears the printer's OnDrawContent when it is still this component's page loop.
  ~TVKOZRLCustomPrintIO() override;
  // Another print component: its options (copied), BitmapContainer and ExportObject.
  // Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  // ExportObject in the default export rectangle.
  void Print();
  void Print(rtl::TComponent* AExportObject, const TRectF& AExportRect);
  void Print(const TVKOZRLPrintIOExportObjectArray& AExportObjects);
  // Each object on its own page, in the rectangle of the same index or, beyond the given
  // rectangles, in the default export rectangle (the page inside Margins).
  void Print(const TVKOZRLPrintIOExportObjectArray& AExportObjects, const TVKOZRLPrintIOExportRectArray& AExportRects);

  // Rectangles on the printer's page; the page-number one is empty for pnNone.
  TRectF GetHeaderRect() const;
  TRectF GetFooterRect() const;
  TRectF GetPageNumberRect() const;
  // The page, inside Margins when AGraphics is not nil.
  virtual TRectF GetContentRect(TVKOZRLGraphics* AGraphics);

  TVKOZRLPrintIOOptions* Options() const { return FOptions.get(); }
  void SetOptions(TVKOZRLPrintIOOptions* Value) { FOptions->Assign(Value); }
  // The object the page loop prints (the last one after Print).
  rtl::TComponent* ActiveExportObject() const { return FActiveExportObject; }

  const TVKOZRLPrintIOAfterDrawEvent& OnAfterDraw() const { return FOnAfterDraw; }
  void SetOnAfterDraw(TVKOZRLPrintIOAfterDrawEvent Value) { FOnAfterDraw = std::move(Value); }
  const TVKOZRLPrintIOAfterDrawContentEvent& OnAfterDrawContent() const { return FOnAfterDrawContent; }
  void SetOnAfterDrawContent(TVKOZRLPrintIOAfterDrawContentEvent Value) { FOnAfterDrawContent = std::move(Value); }
  const TVKOZRLPrintIOAfterDrawFooterEvent& OnAfterDrawFooter() const { return FOnAfterDrawFooter; }
  void SetOnAfterDrawFooter(TVKOZRLPrintIOAfterDrawFooterEvent Value) { FOnAfterDrawFooter = std::move(Value); }
  const TVKOZRLPrintIOAfterDrawHeaderEvent& OnAfterDrawHeader() const { return FOnAfterDrawHeader; }
  void SetOnAfterDrawHeader(TVKOZRLPrintIOAfterDrawHeaderEvent Value) { FOnAfterDrawHeader = std::move(Value); }
  const TVKOZRLPrintAfterDrawPageNumberEvent& OnAfterDrawPageNumber() const { return FOnAfterDrawPageNumber; }
  void SetOnAfterDrawPageNumber(TVKOZRLPrintAfterDrawPageNumberEvent Value) {
    FOnAfterDrawPageNumber = std::move(Value);
  }
  const TVKOZRLPrintIOBeforeDrawContentEvent& OnBeforeDrawContent() const { return FOnBeforeDrawContent; }
  void SetOnBeforeDrawContent(TVKOZRLPrintIOBeforeDrawContentEvent Value) { FOnBeforeDrawContent = std::move(Value); }
  const TVKOZRLPrintIOBeforeDrawFooterEvent& OnBeforeDrawFooter() const { return FOnBeforeDrawFooter; }
  void SetOnBeforeDrawFooter(TVKOZRLPrintIOBeforeDrawFooterEvent Value) { FOnBeforeDrawFooter = std::move(Value); }
  const TVKOZRLPrintIOBeforeDrawHeaderEvent& OnBeforeDrawHeader() const { return FOnBeforeDrawHeader; }
  void SetOnBeforeDrawHeader(TVKOZRLPrintIOBeforeDrawHeaderEvent Value) { FOnBeforeDrawHeader = std::move(Value); }
  const TVKOZRLPrintBeforeDrawPageNumberEvent& OnBeforeDrawPageNumber() const { return FOnBeforeDrawPageNumber; }
  void SetOnBeforeDrawPageNumber(TVKOZRLPrintBeforeDrawPageNumberEvent Value) {
    FOnBeforeDrawPageNumber = std::move(Value);
  }
  const TVKOZRLPrintIOCanCreateNewPageEvent& OnCanCreateNewPage() const { return FOnCanCreateNewPage; }
  void SetOnCanCreateNewPage(TVKOZRLPrintIOCanCreateNewPageEvent Value) { FOnCanCreateNewPage = std::move(Value); }
  const TVKOZRLPrintIOExportRectEvent& OnGetExportRect() const { return FOnGetExportRect; }
  void SetOnGetExportRect(TVKOZRLPrintIOExportRectEvent Value) { FOnGetExportRect = std::move(Value); }

 protected:
  TVKOZRLCustomPrintIO() = default;
  using inherited::Create;
  // The options from CreateOptions; at design time PageNumberFormat "%d".
  void Create(rtl::TComponent* AOwner) override;

  virtual std::unique_ptr<TVKOZRLPrintIOOptions> CreateOptions();
  virtual void DoAfterDraw(TVKOZRLGraphics* AGraphics);
  virtual void DoAfterDrawContent(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                  TVKOZRLGraphics* AGraphics);
  virtual void DoAfterDrawPageNumber(rtl::Integer APageIndex, const TRectF& ARect, TVKOZRLGraphics* AGraphics,
                                     const rtl::String& APageNumber);
  virtual void DoBeforeDrawContent(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                   TVKOZRLGraphics* AGraphics, bool& ADefaultDraw);
  virtual void DoBeforeDrawPageNumber(rtl::Integer APageIndex, const TRectF& ARect, TVKOZRLGraphics* AGraphics,
                                      rtl::String& APageNumber, bool& ADefaultDraw);
  virtual void DoCanCreateNewPage(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, bool& ACanCreate);
  virtual void DoGetExportRect(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, TRectF& ARect);
  // Hands AExportObject's bitmap container to AGraphics and lets it export itself into
  // ARect (OnGetExportRect may change it); nothing for nil or an object that cannot export.
  virtual void DoPrintExport(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, const TRectF& ARect);
  // Header, footer and page number of the current page; the drawing object's font is
  // brought back afterwards.
  virtual void DrawFooterHeader(TVKOZRLGraphics* AGraphics);
  virtual void DrawPageNumber(TVKOZRLGraphics* AGraphics);
  virtual void EndPage(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject);
  // Ends the page and starts the next in DefaultFont, with header, footer and page number.
  virtual void NewPage(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject);
  void DoBeforeDrawHeader(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                          TVKOZRLGraphics* AGraphics, rtl::String& AHeader, bool& ADefaultDraw);
  void DoAfterDrawHeader(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                         TVKOZRLGraphics* AGraphics, const rtl::String& AHeader);
  void DoBeforeDrawFooter(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                          TVKOZRLGraphics* AGraphics, rtl::String& AFooter, bool& ADefaultDraw);
  void DoAfterDrawFooter(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                         TVKOZRLGraphics* AGraphics, const rtl::String& AFooter);
  // The printer's next page, then header, footer and page number; nothing for nil.
  void CreateNewPage(TVKOZRLGraphics* AGraphics);

 private:
  // The page loop the printer runs inside BeginDoc.
  void PrintContent();
  // AText in ARect with the alignments, wrapped, as HTML.
  void DrawBandText(TVKOZRLGraphics* AGraphics, const TRectF& ARect, const rtl::String& AText,
                    TVKOZRLGraphicsTextAlign AHorizontal, TVKOZRLGraphicsTextAlign AVertical);
  TRectF DefaultExportRect() const;

  rtl::TComponent* FActiveExportObject = nullptr;
  TVKOZRLPrintIOCanCreateNewPageEvent FOnCanCreateNewPage;
  TVKOZRLPrintIOExportObjectArray FExportObjects;
  TVKOZRLPrintIOExportRectArray FExportRects;
  bool FNewPageStarted = false;
  std::unique_ptr<TVKOZRLPrintIOOptions> FOptions;
  TVKOZRLPrintIOAfterDrawEvent FOnAfterDraw;
  TVKOZRLPrintIOAfterDrawContentEvent FOnAfterDrawContent;
  TVKOZRLPrintIOAfterDrawFooterEvent FOnAfterDrawFooter;
  TVKOZRLPrintIOAfterDrawHeaderEvent FOnAfterDrawHeader;
  TVKOZRLPrintAfterDrawPageNumberEvent FOnAfterDrawPageNumber;
  TVKOZRLPrintIOBeforeDrawContentEvent FOnBeforeDrawContent;
  TVKOZRLPrintIOBeforeDrawFooterEvent FOnBeforeDrawFooter;
  TVKOZRLPrintIOBeforeDrawHeaderEvent FOnBeforeDrawHeader;
  TVKOZRLPrintBeforeDrawPageNumberEvent FOnBeforeDrawPageNumber;
  TVKOZRLPrintIOExportRectEvent FOnGetExportRect;
};

// The print component with its properties published.
class TVKOZRLGraphicsPrintIO : public TVKOZRLCustomPrintIO {
  RTL_CLASS(TVKOZRLGraphicsPrintIO, TVKOZRLCustomPrintIO)

 public:
  // BitmapContainer, ExportObject, Options, Version and the eleven events.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsPrintIO>& P);

 protected:
  TVKOZRLGraphicsPrintIO() = default;
  void RegisterRuntimeClasses() override;
};

}  // namespace vkozrl
