// The document assembler of the general PDF writer: objects, pages, information and the
// cross-reference table. The fonts are in .Fonts.cpp.
#include <algorithm>

#include "pdf/FMX.VKOZRLPDFLib.General.Fonts.h"
#include "pdf/FMX.VKOZRLPDFLib.General.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Integer;
using rtl::String;

namespace {

// Where FinishContentStream puts the length and filter of a stream's dictionary.
constexpr char16_t kStreamPlaceholder[] = u"%VKOZRLStreamLength%";

// Builds an indirect reference to object ANumber in generation 0; for example, 3 gives "3 0 R".
String Reference(Integer ANumber) { return rtl::IntToStr(ANumber) + u" 0 R"; }

// Readers take a literal text string in PDFDocEncoding, which agrees with ASCII only on its
// printable characters: 0x18 to 0x1F are accents there, 0x7F and most control codes nothing.
bool IsPrintableAscii(const String& AValue) {
  return std::all_of(AValue.begin(), AValue.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

TVKOZRLGeneralPDFDocument::TVKOZRLGeneralPDFDocument(bool AEmbedFonts)
    : FWriter(rtl::New<TVKOZRLPDFGraphicsLibOutputWriter>()), FEmbedFonts(AEmbedFonts) {
  // The stream is started before anything is written, so the header is at offset 0 and every
  // offset taken later from Stream()->Size() counts from there.
  FWriter->StartNewStream(nullptr);
  // Characters the writer reports as missing are collected into FMissingChars, which is kept
  // sorted and free of duplicates.
  FWriter->SetOnNotifyMissingChar([this](rtl::TObject*, rtl::Word AChar) { AddMissingChar(AChar); });
  // A binary comment after the header tells transfer programs the file is not text.
  FWriter->WriteString(u"%PDF-1.7\n");
  const char binaryMark[] = "%\xE2\xE3\xCF\xD3\n";
  FWriter->Write(binaryMark, Integer(sizeof binaryMark - 1));
  // The catalog, page tree and resources get numbers 1, 2 and 3 now but are written only in
  // Finish. Pages can refer to 2 and 3 in the meantime.
  FCatalogObject = NewObject();
  FPagesObject = NewObject();
  FResourcesObject = NewObject();
}

TVKOZRLGeneralPDFDocument::~TVKOZRLGeneralPDFDocument() = default;

Integer TVKOZRLGeneralPDFDocument::NewObject() {
  // -1 marks an object that has a number but is not yet written. Numbers are one-based, so the
  // offset of object n is FOffsets[n-1].
  FOffsets.push_back(-1);
  return Integer(FOffsets.size());
}

void TVKOZRLGeneralPDFDocument::BeginObject(Integer ANumber) {
  // The offset recorded is the stream size before the "n 0 obj" line, which is where the
  // cross-reference table must point.
  FOffsets[std::size_t(ANumber - 1)] = FWriter->Stream()->Size();
  FWriter->WriteString(rtl::IntToStr(ANumber) + u" 0 obj\n");
}

void TVKOZRLGeneralPDFDocument::EndObject() { FWriter->WriteString(u"\nendobj\n"); }

void TVKOZRLGeneralPDFDocument::OpenStreamObject(Integer ANumber, const String& ADictionary) {
  BeginObject(ANumber);
  FWriter->WriteString(u"<<" + ADictionary + kStreamPlaceholder + u">>\nstream\n");
  FWriter->StartContentStream(nullptr);
}

void TVKOZRLGeneralPDFDocument::CloseStreamObject() {
  // The finished body comes back from the writer and is written here after the dictionary,
  // followed by endstream.
  const auto body = FWriter->FinishContentStream(kStreamPlaceholder, true, u"");
  const rtl::TBytes& bytes = body->Bytes();
  FWriter->Write(bytes.data(), Integer(bytes.size()));
  FWriter->WriteString(u"\nendstream");
  EndObject();
}

void TVKOZRLGeneralPDFDocument::BeginPage(const TVKOZRLGeneralPDFPageBoxes& ABoxes) {
  // Pages cannot nest, and nothing can be added after Finish, so EndPage must come between two
  // calls to BeginPage.
  if (FFinished || PageOpen())
    throw rtl::EInvalidOperation(u"TVKOZRLGeneralPDFDocument: a page is open or the document is finished.");
  // Both numbers are taken before anything is written, so the page dictionary can refer to its
  // content stream, which follows it directly.
  const Integer page = NewObject();
  const Integer content = NewObject();
  BeginObject(page);
  FWriter->WriteString(u"<</Type/Page/Parent " + Reference(FPagesObject) + u"/Resources " +
                       Reference(FResourcesObject) + u"/MediaBox" + BoxArray(ABoxes.MediaBox) + u"/CropBox" +
                       BoxArray(ABoxes.CropBox) + u"/BleedBox" + BoxArray(ABoxes.BleedBox) + u"/TrimBox" +
                       BoxArray(ABoxes.TrimBox) + u"/ArtBox" + BoxArray(ABoxes.ArtBox) + u"/Contents " +
                       Reference(content) + u">>");
  EndObject();
  FPageObjects.push_back(page);
  // The content stream stays open for drawing until EndPage closes it and resets FContentObject to
  // 0.
  OpenStreamObject(content, u"");
  FContentObject = content;
}

void TVKOZRLGeneralPDFDocument::EndPage() {
  // With no page open this does nothing, which lets Finish call it unconditionally.
  if (!PageOpen()) return;
  CloseStreamObject();
  FContentObject = 0;
}

rtl::TBytes TVKOZRLGeneralPDFDocument::Finish(const TVKOZRLGeneralPDFDocumentInfo& AInfo) {
  EndPage();
  // Set first, so BeginPage refuses any new page while and after the remaining objects are
  // written.
  FFinished = true;
  String fontNames;
  for (const auto& font : FFonts) {
    WriteFont(*font);
    fontNames += font->RefName + u' ' + Reference(font->Type0Object);
  }
  // Objects 1 to 3, reserved in the constructor, are filled in only now, so their offsets come
  // after those of the pages.
  BeginObject(FResourcesObject);
  FWriter->WriteString(u"<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<" + fontNames + u">>>>");
  EndObject();
  String kids;
  // Each page also uses a number for its content, so two pages give "4 0 R 6 0 R".
  for (const Integer page : FPageObjects) kids += (kids.empty() ? u"" : u" ") + Reference(page);
  BeginObject(FPagesObject);
  FWriter->WriteString(u"<</Type/Pages/Kids[" + kids + u"]/Count " + rtl::IntToStr(PageCount()) + u">>");
  EndObject();
  BeginObject(FCatalogObject);
  FWriter->WriteString(u"<</Type/Catalog/Pages " + Reference(FPagesObject) + u">>");
  EndObject();
  // The info object is numbered last, which WriteCrossReference relies on for /Info.
  WriteInfo(AInfo);
  WriteCrossReference();
  return FWriter->Stream()->Bytes();
}

void TVKOZRLGeneralPDFDocument::WriteInfo(const TVKOZRLGeneralPDFDocumentInfo& AInfo) {
  String entries;
  const std::pair<const char16_t*, const String*> texts[] = {
      {u"/Title", &AInfo.Title},       {u"/Author", &AInfo.Author},   {u"/Subject", &AInfo.Subject},
      {u"/Keywords", &AInfo.Keywords}, {u"/Creator", &AInfo.Creator}, {u"/Producer", &AInfo.Producer}};
  // Empty fields are left out, and the others go through TextString.
  for (const auto& [key, value] : texts)
    if (!value->empty()) entries += key + TextString(*value);
  // A zero CreationDate leaves the date out.
  if (AInfo.CreationDate != 0) entries += u"/CreationDate(D:" + ConvertToPDFDate(AInfo.CreationDate) + u")";
  BeginObject(NewObject());
  FWriter->WriteString(u"<<" + entries + u">>");
  EndObject();
}

void TVKOZRLGeneralPDFDocument::WriteCrossReference() {
  const rtl::Int64 start = FWriter->Stream()->Size();
  // The count includes the free entry 0. Example: 8 objects give a count of 9 and "/Info 8 0 R",
  // the object WriteInfo numbered last.
  const Integer count = Integer(FOffsets.size()) + 1;
  // Each entry is exactly 20 bytes: ten digits, five digits, the kind and a two-byte end.
  String table = u"xref\n0 " + rtl::IntToStr(count) + u"\n0000000000 65535 f\r\n";
  for (const rtl::Int64 offset : FOffsets) {
    const String digits = rtl::IntToStr(offset);
    // The offset is left-padded to ten digits, so 15 gives 0000000015.
    table += String(10 - std::min<std::size_t>(digits.size(), 10), u'0') + digits + u" 00000 n\r\n";
  }
  FWriter->WriteString(table + u"trailer\n<</Size " + rtl::IntToStr(count) + u"/Root " + Reference(FCatalogObject) +
                       u"/Info " + Reference(count - 1) + u">>\nstartxref\n" + rtl::IntToStr(start) + u"\n%%EOF\n");
}

void TVKOZRLGeneralPDFDocument::AddMissingChar(rtl::Word AChar) {
  const auto at = std::lower_bound(FMissingChars.begin(), FMissingChars.end(), AChar);
  // lower_bound finds the sorted position, and a character already there is not inserted again.
  if (at == FMissingChars.end() || *at != AChar) FMissingChars.insert(at, AChar);
}

String TVKOZRLGeneralPDFDocument::BoxArray(const TRectF& ABox) const {
  const TVKOZRLPDFGraphicsLibOutputWriter& w = *FWriter;
  return u"[" + w.ConvertFloatToString(ABox.Left) + u' ' + w.ConvertFloatToString(ABox.Top) + u' ' +
         w.ConvertFloatToString(ABox.Right) + u' ' + w.ConvertFloatToString(ABox.Bottom) + u"]";
}

String TVKOZRLGeneralPDFDocument::TextString(const String& AValue) const {
  // Printable ASCII is written as an escaped literal. Anything else becomes a hex string that
  // starts with the FEFF byte order mark, with each code unit added through AddHex4.
  if (IsPrintableAscii(AValue)) return u"(" + EscapePDFString(AValue) + u")";
  String hex = u"<FEFF";
  for (const char16_t c : AValue) hex += FWriter->AddHex4(c);
  return hex + u">";
}

}  // namespace vkozrl
