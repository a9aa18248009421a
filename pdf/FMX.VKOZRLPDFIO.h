#pragma once
// The base of PDF export components: the document (written through a PDF library
// component on the native back end), its options and information, header, footer and page
// number (drawn by the back end on every page), and the page loop that hands each object
// to the descendant's DoPDFExport.
//
// Save raises what the events, the descendant or the library raise; a file is replaced only
// when the whole document was written. A page-number format that does not take one integer
// raises rtl::EConvertError before anything is written.
#include <functional>
#include <memory>

#include "pdf/FMX.VKOZRLExportIO.h"
#include "pdf/FMX.VKOZRLPDFLib.h"
#include "pdf/FMX.VKOZRLPrintIO.h"

namespace vkozrl {

// The objects and rectangles of one export, as the print component takes them.
using TVKOZRLPDFIOExportObjectArray = TVKOZRLExportObjectArray;
using TVKOZRLPDFIOExportRectArray = TVKOZRLExportRectArray;

using TVKOZRLPDFIOGetHeaderFooterEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib, rtl::Integer APageIndex, rtl::String& AText)>;
using TVKOZRLPDFIOBeforeDrawContentEvent = std::function<void(
    rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, TRectF& ARect, bool& ADefaultDraw)>;
using TVKOZRLPDFIOAfterDrawContentEvent = std::function<void(rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib,
                                                             rtl::TComponent* AExportObject, const TRectF& ARect)>;
using TVKOZRLPDFIOAfterDrawEvent = std::function<void(rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib)>;

// The page and its bands. Margins are owned; the setter copies.
class TVKOZRLPDFIOOptions : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLPDFIOOptions, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLPDFIOOptions>& P);

  // Another options object: every value copied. Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLPDFLibPageSize PageSize() const { return FPageSize; }
  void SetPageSize(TVKOZRLPDFLibPageSize Value) { FPageSize = Value; }
  TVKOZRLPDFLibPageOrientation PageOrientation() const { return FPageOrientation; }
  void SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) { FPageOrientation = Value; }
  // Around the exported object.
  TVKOZRLMargins* Margins() const { return FMargins.get(); }
  void SetMargins(TVKOZRLMargins* Value) { FMargins->Assign(Value); }
  // HTML texts drawn by the back end on every page.
  const rtl::String& Header() const { return FHeader; }
  void SetHeader(const rtl::String& Value) { FHeader = Value; }
  const rtl::String& Footer() const { return FFooter; }
  void SetFooter(const rtl::String& Value) { FFooter = Value; }
  TVKOZRLPDFLibPageNumber PageNumber() const { return FPageNumber; }
  void SetPageNumber(TVKOZRLPDFLibPageNumber Value) { FPageNumber = Value; }
  // A format text with one integer argument ("%d"), read by the checked rtl::Format.
  const rtl::String& PageNumberFormat() const { return FPageNumberFormat; }
  void SetPageNumberFormat(const rtl::String& Value) { FPageNumberFormat = Value; }

 protected:
  TVKOZRLPDFIOOptions() = default;
  using inherited::Create;
  void Create() override;

 private:
  TVKOZRLPDFLibPageSize FPageSize = psA4;
  TVKOZRLPDFLibPageOrientation FPageOrientation = TVKOZRLPDFLibPageOrientation::poPortrait;
  std::unique_ptr<TVKOZRLMargins> FMargins;
  rtl::String FHeader;
  rtl::String FFooter;
  TVKOZRLPDFLibPageNumber FPageNumber = TVKOZRLPDFLibPageNumber::pnNone;
  rtl::String FPageNumberFormat = u"%d";
};

// The document information written into the PDF.
class TVKOZRLPDFIOInformation : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLPDFIOInformation, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLPDFIOInformation>& P);

  // Another information object: every value copied. Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  const rtl::String& Author() const { return FAuthor; }
  void SetAuthor(const rtl::String& Value) { FAuthor = Value; }
  const rtl::String& Creator() const { return FCreator; }
  void SetCreator(const rtl::String& Value) { FCreator = Value; }
  const rtl::String& Subject() const { return FSubject; }
  void SetSubject(const rtl::String& Value) { FSubject = Value; }
  const rtl::String& Title() const { return FTitle; }
  void SetTitle(const rtl::String& Value) { FTitle = Value; }

 protected:
  TVKOZRLPDFIOInformation() = default;

 private:
  rtl::String FAuthor, FCreator, FSubject, FTitle;
};

class TVKOZRLCustomPDFIO : public TVKOZRLCustomExportIO {
  RTL_CLASS(TVKOZRLCustomPDFIO, TVKOZRLCustomExportIO)

 public:
  // The module holding the component image "tvkozrlgraphicspdfio".
  rtl::HMODULE GetInstance() override;
  // Another export component: its options, information, BitmapContainer and ExportObject.
  void Assign(rtl::TPersistent* Source) override;

  // Each object in the rectangle of the same index or, beyond the given rectangles, in the
  // default export rectangle (the page inside Margins); ExportObject when no object is
  // given. The file is written atomically.
  void Save(const rtl::String& AFileName);
  void Save(const rtl::String& AFileName, const TVKOZRLPDFIOExportObjectArray& AExportObjects,
            const TVKOZRLPDFIOExportRectArray& AExportRects = {});
  // The same into a stream, at its position.
  void Save(rtl::TStream& AStream, const TVKOZRLPDFIOExportObjectArray& AExportObjects = {},
            const TVKOZRLPDFIOExportRectArray& AExportRects = {});

  TVKOZRLPDFIOOptions* Options() const { return FOptions.get(); }
  void SetOptions(TVKOZRLPDFIOOptions* Value) { FOptions->Assign(Value); }
  TVKOZRLPDFIOInformation* Information() const { return FInformation.get(); }
  void SetInformation(TVKOZRLPDFIOInformation* Value) { FInformation->Assign(Value); }

  // Before each page: the header and footer texts for it.
  const TVKOZRLPDFIOGetHeaderFooterEvent& OnGetHeader() const { return FOnGetHeader; }
  void SetOnGetHeader(TVKOZRLPDFIOGetHeaderFooterEvent Value) { FOnGetHeader = std::move(Value); }
  const TVKOZRLPDFIOGetHeaderFooterEvent& OnGetFooter() const { return FOnGetFooter; }
  void SetOnGetFooter(TVKOZRLPDFIOGetHeaderFooterEvent Value) { FOnGetFooter = std::move(Value); }
  // The library's own band events, with this component as Sender.
  const TVKOZRLPDFLibBeforeDrawHeaderEvent& OnBeforeDrawHeader() const { return FOnBeforeDrawHeader; }
  void SetOnBeforeDrawHeader(TVKOZRLPDFLibBeforeDrawHeaderEvent Value) { FOnBeforeDrawHeader = std::move(Value); }
  const TVKOZRLPDFLibAfterDrawHeaderEvent& OnAfterDrawHeader() const { return FOnAfterDrawHeader; }
  void SetOnAfterDrawHeader(TVKOZRLPDFLibAfterDrawHeaderEvent Value) { FOnAfterDrawHeader = std::move(Value); }
  const TVKOZRLPDFLibBeforeDrawFooterEvent& OnBeforeDrawFooter() const { return FOnBeforeDrawFooter; }
  void SetOnBeforeDrawFooter(TVKOZRLPDFLibBeforeDrawFooterEvent Value) { FOnBeforeDrawFooter = std::move(Value); }
  const TVKOZRLPDFLibAfterDrawFooterEvent& OnAfterDrawFooter() const { return FOnAfterDrawFooter; }
  void SetOnAfterDrawFooter(TVKOZRLPDFLibAfterDrawFooterEvent Value) { FOnAfterDrawFooter = std::move(Value); }
  // Around each object's export; ADefaultDraw false skips the export (and its new page).
  const TVKOZRLPDFIOBeforeDrawContentEvent& OnBeforeDrawContent() const { return FOnBeforeDrawContent; }
  void SetOnBeforeDrawContent(TVKOZRLPDFIOBeforeDrawContentEvent Value) { FOnBeforeDrawContent = std::move(Value); }
  const TVKOZRLPDFIOAfterDrawContentEvent& OnAfterDrawContent() const { return FOnAfterDrawContent; }
  void SetOnAfterDrawContent(TVKOZRLPDFIOAfterDrawContentEvent Value) { FOnAfterDrawContent = std::move(Value); }
  // After the last object, before the document ends.
  const TVKOZRLPDFIOAfterDrawEvent& OnAfterDraw() const { return FOnAfterDraw; }
  void SetOnAfterDraw(TVKOZRLPDFIOAfterDrawEvent Value) { FOnAfterDraw = std::move(Value); }

 protected:
  TVKOZRLCustomPDFIO() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;

  // Draws AExportObject into ARect on APDFLib's current document.
  virtual void DoPDFExport(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, const TRectF& ARect) = 0;
  // Starts the next page with this page's header and footer texts.
  virtual void NewPage(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject);
  virtual void DoGetHeader(TVKOZRLPDFLib* APDFLib, rtl::Integer APageIndex, rtl::String& AText);
  virtual void DoGetFooter(TVKOZRLPDFLib* APDFLib, rtl::Integer APageIndex, rtl::String& AText);
  virtual void DoBeforeDrawContent(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, TRectF& ARect,
                                   bool& ADefaultDraw);
  virtual void DoAfterDrawContent(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, const TRectF& ARect);
  virtual void DoAfterDraw(TVKOZRLPDFLib* APDFLib);
  // The page of APDFLib inside Margins.
  TRectF DefaultExportRect(TVKOZRLPDFLib* APDFLib) const;

 private:
  // The whole document, in memory.
  std::unique_ptr<rtl::TMemoryStream> WriteDocument(const TVKOZRLPDFIOExportObjectArray& AExportObjects,
                                                    const TVKOZRLPDFIOExportRectArray& AExportRects);
  // The options, information and band events handed to APDFLib.
  void Configure(TVKOZRLPDFLib& APDFLib);

  std::unique_ptr<TVKOZRLPDFIOOptions> FOptions;
  std::unique_ptr<TVKOZRLPDFIOInformation> FInformation;
  TVKOZRLPDFIOGetHeaderFooterEvent FOnGetHeader;
  TVKOZRLPDFIOGetHeaderFooterEvent FOnGetFooter;
  TVKOZRLPDFLibBeforeDrawHeaderEvent FOnBeforeDrawHeader;
  TVKOZRLPDFLibAfterDrawHeaderEvent FOnAfterDrawHeader;
  TVKOZRLPDFLibBeforeDrawFooterEvent FOnBeforeDrawFooter;
  TVKOZRLPDFLibAfterDrawFooterEvent FOnAfterDrawFooter;
  TVKOZRLPDFIOBeforeDrawContentEvent FOnBeforeDrawContent;
  TVKOZRLPDFIOAfterDrawContentEvent FOnAfterDrawContent;
  TVKOZRLPDFIOAfterDrawEvent FOnAfterDraw;
};

}  // namespace vkozrl
