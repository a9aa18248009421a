#pragma once
// A small document written with the general PDF writer, shared by its unit and oracle tests.
#include <memory>
#include <string>

#include "NativePDFTesting.h"
#include "pdf/FMX.VKOZRLPDFLib.General.h"
#include "support/GeneralPDFComponent.h"

namespace testsupport {

// The drawing back ends and the PDF services (the general one among them) registered.
class GeneralPDFTest : public nativepdf::NativePDFTest {
 protected:
  static std::unique_ptr<TGeneralPDFLib> NewGeneralComponent() {
    return std::unique_ptr<TGeneralPDFLib>(rtl::New<TGeneralPDFLib>(nullptr));
  }
  // Two A4 pages into memory, with a header, a footer and the page number in the footer.
  static std::string SampleComponentDocument(vkozrl::TVKOZRLPDFLib& AComponent) {
    AComponent.SetPageSize(vkozrl::psA4);
    AComponent.SetHeader(u"Quarterly report");
    AComponent.SetFooter(u"Grüße aus Köln");
    AComponent.SetFooterAlignment(vkozrl::gtaLeading);
    AComponent.SetPageNumber(vkozrl::TVKOZRLPDFLibPageNumber::pnFooter);
    AComponent.SetPageNumberFormat(u"Page %d");
    AComponent.SetTitle(u"Report");
    return Bytes(*WriteToMemory(AComponent, 2));
  }
};

// The boxes of the sample's pages: an A4 media box and four boxes inside it.
inline vkozrl::TVKOZRLGeneralPDFPageBoxes SampleBoxes() {
  return {vkozrl::TRectF(0, 0, 595, 842), vkozrl::TRectF(10, 20, 585, 822), vkozrl::TRectF(5, 5, 590, 837),
          vkozrl::TRectF(15, 25, 580, 817), vkozrl::TRectF(20, 30, 575, 812)};
}

inline vkozrl::TVKOZRLGeneralPDFDocumentInfo SampleInfo() {
  vkozrl::TVKOZRLGeneralPDFDocumentInfo info;
  info.Title = u"Grüße €";
  info.Author = u"Ann (Writer)";
  info.Subject = u"Sample";
  info.Keywords = u"one, two";
  info.Creator = u"tests";
  info.Producer = u"general writer";
  info.CreationDate = 45000.5;
  return info;
}

// Writes ALines, one text line each, at the top of a page.
inline void WriteLines(vkozrl::TVKOZRLGeneralPDFDocument& ADocument, std::initializer_list<const char16_t*> ALines) {
  vkozrl::TVKOZRLPDFGraphicsLibOutputWriter& w = ADocument.Writer();
  float y = 780;
  for (const char16_t* line : ALines) {
    w.BeginText();
    w.WriteFont();
    w.WriteFontColor();
    w.MoveTextTo(vkozrl::TPointF(72, y));
    w.AddText(line);
    w.EndText();
    y -= 30;
  }
}

// Two pages: plain and non-ASCII text in the regular face, then a bold line and a framed
// rectangle on the second page.
inline std::string SampleDocument(bool AEmbedFonts = true) {
  vkozrl::TVKOZRLGeneralPDFDocument document(AEmbedFonts);
  document.BeginPage(SampleBoxes());
  document.SelectFont(u"Arial", {}, 14);
  WriteLines(document, {u"Hello general PDF", u"Grüße €"});
  document.EndPage();
  document.BeginPage(SampleBoxes());
  document.SelectFont(u"Arial", {fmx::fsBold}, 18);
  WriteLines(document, {u"Second page (bold)"});
  document.Writer().WriteStrokeColor(0xFF336699);
  document.Writer().WriteRectangle(vkozrl::TRectF(72, 100, 300, 200));
  document.Writer().WriteString(u"S\r\n");
  const rtl::TBytes bytes = document.Finish(SampleInfo());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testsupport
