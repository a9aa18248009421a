#pragma once
// The native PDF back end: writes documents through the platform's PDF context (a file or
// data in memory; document information, passwords, permissions and the five page boxes),
// draws the header, footer and page number of every page through the component's PDF
// graphics library, and opens existing documents to unlock them, read their information
// and page boxes and draw their pages into the current graphics context.
//
// No operation raises for platform trouble: a file that cannot be written or read leaves
// no document (EndDocument gives nil, IsDocumentOpened false). Only a page-number format
// that does not fit one integer raises (rtl::EConvertError, from NewPage).
#include <memory>

#include "pdf/FMX.VKOZRLPDFLib.Document.h"

namespace ios {
class CFData;
class CGPDFDocument;
}  // namespace ios

namespace vkozrl {

class TVKOZRLiOSPDFLib : public TVKOZRLPDFLibDocument {
  RTL_CLASS(TVKOZRLiOSPDFLib, TVKOZRLPDFLibDocument)

 public:
  TVKOZRLiOSPDFLib() = default;
  // Closes an opened document and lets go of the data of the last in-memory document.
  ~TVKOZRLiOSPDFLib() override;

  // Writing. BeginDocument with an empty name writes into memory (EndDocument returns the
  // bytes), else into the file (EndDocument returns nil; AOpenInPDFReader offers the file
  // to the platform's viewer).
  void BeginDocument(const rtl::String& FileName) override;
  // Starts a page of the media box's size with the other four boxes, hands its context to
  // the graphics library and draws the header, footer and page number. A box coordinate
  // that is not finite is written as 0, a magnitude above 1E14 as that bound (PDFNumber, as
  // the general back end writes its boxes); a media box left empty gives the platform's
  // default page size.
  void NewPage() override;
  // Not supported by the platform: does nothing.
  void InsertPage(rtl::Integer APageIndex) override;
  std::unique_ptr<rtl::TMemoryStream> EndDocument(bool AOpenInPDFReader) override;
  // The opened document's page count, else the pages written since BeginDocument.
  rtl::Integer GetPageCount() override;

  // Reading. A file or stream the platform cannot read leaves no document open.
  void OpenDocument(const rtl::String& FileName) override;
  // The whole stream, whatever its position.
  void OpenDocument(rtl::TMemoryStream* FileStream) override;
  // Writes the stream's bytes atomically: a failed write leaves the file as it was.
  void SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const rtl::String& FileName) override;
  // Author, Subject, Creator, Title, the dates, Producer and Keywords (split at commas) of
  // the opened document; an entry the document lacks reads empty.
  void GetDocumentInfo() override;
  // The five boxes of page APageIndex (the first is 1); nothing for another index.
  void GetPageInfo(rtl::Integer APageIndex) override;
  void CloseDocument() override;
  bool IsDocumentOpened() override { return FPDFDocument != nullptr; }
  // Page APageIndex (the first is 1) at its natural size, its top-left corner at the
  // current context's origin; nothing without a page or a current context.
  void DrawPage(rtl::Integer APageIndex) override;
  // False without an opened document or for a password that does not open it.
  bool UnlockWithPassword(const rtl::String& Value) override;
  rtl::String GetCreationDate() override { return FCreationDate; }
  rtl::String GetModificationDate() override { return FModificationDate; }
  rtl::String GetProducer() override { return FProducer; }

  // The bytes of the current or last in-memory document; nil after a document written to
  // a file.
  ios::CFData* PDFData() const { return FPDFData; }

 protected:
  // The bands are drawn through the graphics library (nothing without one), in the band's
  // alignment and font, which the before event sees too; the library's alignment and font
  // are restored afterwards.
  void DrawBand(const TBand& ABand) override;
  // The text vertically centred in the band's rectangle.
  void DrawBandText(const TBand& ABand) override;

 private:
  rtl::String FModificationDate;
  rtl::String FProducer;
  rtl::String FCreationDate;
  ios::CGPDFDocument* FPDFDocument = nullptr;
  ios::CFData* FPDFData = nullptr;  // one reference held
};

// Makes native back ends for PDF library components created with the native switch.
class TVKOZRLiOSPDFLibService : public TVKOZRLPDFLibFactoryService {
  RTL_CLASS(TVKOZRLiOSPDFLibService, TVKOZRLPDFLibFactoryService)

 protected:
  TVKOZRLiOSPDFLibService() = default;
  IVKOZRLCustomPDFLibPtr DoCreatePDFLib() override;
};

// Registers the native service under IVKOZRLPDFLibService unless one is registered
// already; a second call changes nothing.
void RegisterPDFLibService();
// Removes whatever service is registered under IVKOZRLPDFLibService.
void UnRegisterPDFLibService();

}  // namespace vkozrl
