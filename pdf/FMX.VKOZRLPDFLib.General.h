#pragma once
// The general PDF writer: a document assembler that turns the content streams of the
// content-stream writer into a whole PDF file (catalog, page tree, pages with their five
// boxes, embedded composite fonts that text extraction can read back, the information
// dictionary, cross-reference table and trailer), and the general back end of the PDF
// library component on top of it.
#include <memory>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFLib.Document.h"
#include "platform/ui/Font.h"
#include "rtl/BaseTypes.h"
#include "rtl/DateTime.h"

namespace vkozrl {

// The information dictionary. Empty texts are left out.
struct TVKOZRLGeneralPDFDocumentInfo {
  rtl::String Title;
  rtl::String Author;
  rtl::String Subject;
  rtl::String Keywords;
  rtl::String Creator;
  rtl::String Producer;
  // Local time; written converted to UTC. 0 leaves the entry out.
  rtl::TDateTime CreationDate = 0;
};

// A page's boxes in PDF user space: Left, Top, Right, Bottom are written as the box's
// lower-left x, lower-left y, upper-right x, upper-right y.
struct TVKOZRLGeneralPDFPageBoxes {
  TRectF MediaBox;
  TRectF CropBox;
  TRectF BleedBox;
  TRectF TrimBox;
  TRectF ArtBox;
};

// Assembles one PDF document in memory. Pages are written between BeginPage and EndPage
// through Writer(), whose content stream is the page's (coordinates in PDF user space,
// y upwards); each content stream is compressed with zlib. Text uses the fonts chosen with
// SelectFont: each is embedded as a composite font of its TrueType file with the widths and
// a Unicode map of the characters used, so the text can be extracted again.
class TVKOZRLGeneralPDFDocument {
 public:
  // AEmbedFonts false writes the fonts' descriptions without their files.
  explicit TVKOZRLGeneralPDFDocument(bool AEmbedFonts = true);
  ~TVKOZRLGeneralPDFDocument();
  TVKOZRLGeneralPDFDocument(const TVKOZRLGeneralPDFDocument&) = delete;
  TVKOZRLGeneralPDFDocument& operator=(const TVKOZRLGeneralPDFDocument&) = delete;

  TVKOZRLPDFGraphicsLibOutputWriter& Writer() const { return *FWriter; }

  // Opens a page; raises rtl::EInvalidOperation while a page is open or after Finish.
  void BeginPage(const TVKOZRLGeneralPDFPageBoxes& ABoxes);
  // Closes the open page; nothing without one.
  void EndPage();
  bool PageOpen() const { return FContentObject != 0; }
  rtl::Integer PageCount() const { return rtl::Integer(FPageObjects.size()); }

  // Makes the font of that family and style (bold and italic choose the face) the writer's
  // current font at ASize points. Raises fmx::EFontFileError when no face can be read; the
  // current font is then unchanged.
  void SelectFont(const rtl::String& AFamily, fmx::TFontStyles AStyle, rtl::Single ASize);
  // The characters written with a font that has no glyph for them (left out of the text),
  // ascending, each once.
  const std::vector<rtl::Word>& MissingChars() const { return FMissingChars; }

  // Closes an open page and writes the fonts, the page tree, the information, the
  // cross-reference table and the trailer. Returns the whole file; afterwards the document
  // takes no more pages.
  rtl::TBytes Finish(const TVKOZRLGeneralPDFDocumentInfo& AInfo);

 private:
  struct TFontEntry;

  // A new object number (its offset is set when the object is written).
  rtl::Integer NewObject();
  // Records the offset of object ANumber and writes its header line.
  void BeginObject(rtl::Integer ANumber);
  void EndObject();
  // Writes "<<" ADictionary "/Length …/Filter/FlateDecode>>stream" and opens the writer's
  // content stream for the body; CloseStreamObject compresses and appends it.
  void OpenStreamObject(rtl::Integer ANumber, const rtl::String& ADictionary);
  void CloseStreamObject();
  void WriteFont(TFontEntry& AFont);
  void WriteInfo(const TVKOZRLGeneralPDFDocumentInfo& AInfo);
  void WriteCrossReference();
  void AddMissingChar(rtl::Word AChar);
  // A box as a PDF array of four numbers.
  rtl::String BoxArray(const TRectF& ABox) const;
  // AValue as a PDF text string: a literal when it is printable ASCII, else UTF-16 with a
  // byte order mark in hexadecimal.
  rtl::String TextString(const rtl::String& AValue) const;

  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriter> FWriter;
  bool FEmbedFonts;
  bool FFinished = false;
  // Offsets by object number - 1; -1 until written.
  std::vector<rtl::Int64> FOffsets;
  rtl::Integer FCatalogObject = 0;
  rtl::Integer FPagesObject = 0;
  rtl::Integer FResourcesObject = 0;
  rtl::Integer FContentObject = 0;  // of the open page; 0 without one
  std::vector<rtl::Integer> FPageObjects;
  std::vector<std::unique_ptr<TFontEntry>> FFonts;
  std::vector<rtl::Word> FMissingChars;
};

// The general back end: writes documents with TVKOZRLGeneralPDFDocument, into memory
// (BeginDocument with an empty name; EndDocument returns the bytes) or into a file
// (EndDocument returns nil). Every page gets the five boxes and its header, footer and page
// number as text in the bands' fonts. The graphics library is told each page's size but has
// no drawing context on these pages. It reads no documents: the reading operations do
// nothing, IsDocumentOpened and UnlockWithPassword answer false and the dates and producer
// of a read document are empty.
class TVKOZRLGeneralPDFLib : public TVKOZRLPDFLibDocument {
  RTL_CLASS(TVKOZRLGeneralPDFLib, TVKOZRLPDFLibDocument)

 public:
  TVKOZRLGeneralPDFLib() = default;
  ~TVKOZRLGeneralPDFLib() override;

  // Drops a document begun before and not ended.
  void BeginDocument(const rtl::String& FileName) override;
  // Starts a page of the media box's size with the other four boxes and draws the header,
  // footer and page number; nothing before BeginDocument. Raises fmx::EFontFileError when a
  // band's font cannot be read, rtl::EConvertError for a page-number format that does not
  // fit one integer.
  void NewPage() override;
  // Not supported: does nothing.
  void InsertPage(rtl::Integer /*APageIndex*/) override {}
  // Nil without a begun document. Raises rtl::ENotSupportedException when a user or owner
  // password is set (this writer cannot encrypt, and nothing is written unprotected; the
  // document stays open), and the file stream's exception when the file cannot be written
  // (an existing file is then unchanged). AOpenInPDFReader offers a written file to the
  // platform's viewer.
  std::unique_ptr<rtl::TMemoryStream> EndDocument(bool AOpenInPDFReader) override;
  // Characters the bands' fonts could not show in the last document, ascending.
  const std::vector<rtl::Word>& MissingChars() const { return FMissingChars; }

  void OpenDocument(const rtl::String& /*FileName*/) override {}
  void OpenDocument(rtl::TMemoryStream* /*FileStream*/) override {}
  // Writes the stream's bytes atomically: a failed write leaves the file as it was.
  void SaveDocumentFromStream(rtl::TMemoryStream* FileStream, const rtl::String& FileName) override;
  void GetDocumentInfo() override {}
  void GetPageInfo(rtl::Integer /*APageIndex*/) override {}
  void CloseDocument() override {}
  bool IsDocumentOpened() override { return false; }
  void DrawPage(rtl::Integer /*APageIndex*/) override {}
  bool UnlockWithPassword(const rtl::String& /*Value*/) override { return false; }
  rtl::String GetCreationDate() override { return rtl::String(); }
  rtl::String GetModificationDate() override { return rtl::String(); }
  rtl::String GetProducer() override { return rtl::String(); }

 protected:
  // The text on one line, vertically centred in the band and placed across by its alignment.
  void DrawBandText(const TBand& ABand) override;

 private:
  std::unique_ptr<TVKOZRLGeneralPDFDocument> FDocument;
  rtl::TDateTime FCreationDate = 0;
  std::vector<rtl::Word> FMissingChars;
};

// Makes general back ends for PDF library components created without the native switch.
class TVKOZRLGeneralPDFLibService : public TVKOZRLPDFLibFactoryService {
  RTL_CLASS(TVKOZRLGeneralPDFLibService, TVKOZRLPDFLibFactoryService)

 protected:
  TVKOZRLGeneralPDFLibService() = default;
  IVKOZRLCustomPDFLibPtr DoCreatePDFLib() override;
};

// Registers the general service under IVKOZRLPDFLibGeneralService unless one is registered
// already; a second call changes nothing.
void RegisterPDFLibGeneralService();
// Removes whatever service is registered under IVKOZRLPDFLibGeneralService.
void UnRegisterPDFLibGeneralService();

}  // namespace vkozrl
