/*
 * Draws a one-page invoice into a PDF context that this code opens itself. It shows what a back
 * end tells the PDF library's graphics layer when a page starts: the page's context, its size in
 * points, then InitializePage. DrawInvoice places a title, three banded rows and a rule, all in
 * millimetres converted at 72 dots per inch.
 */
#include "examples/PDFLibDemo.h"

#include <memory>

#include "pdf/FMX.VKOZRLPDFLib.h"
#include "platform/pdf/UIKitPDF.h"

namespace vkozrl::gallery {

namespace {

// A4 in points, 72 dots per inch.
constexpr rtl::Single kDPI = 72;

void DrawInvoice(IVKOZRLCustomPDFGraphicsLib& AGraphics) {
  AGraphics.GetFont()->SetSizeNoScale(22);
  AGraphics.DrawText(u"Invoice 2024-017", MillimeterRect(20, 20, 170, 12, kDPI));
  AGraphics.GetFont()->SetSizeNoScale(11);
  const rtl::String rows[] = {u"Design work", u"Printing", u"Delivery"};
  for (int i = 0; i < 3; ++i) {
    // Rows start 45 mm down, are 8 mm high and are placed 10 mm apart, so row 1 spans 55 to 63 mm.
    const TRectF row = MillimeterRect(20, rtl::Single(45 + 10 * i), 170, 8, kDPI);
    // Even rows get the tint and odd rows white, so rows 0 and 2 are tinted.
    AGraphics.GetFill()->SetColor(i % 2 ? 0xFFFFFFFF : 0xFFE8F0F8);
    AGraphics.DrawRectangle(row);
    AGraphics.DrawText(rows[i], TRectF(row.Left + 6, row.Top + 4, row.Right, row.Bottom));
  }
  AGraphics.GetStroke()->SetColor(0xFF203040);
  AGraphics.DrawLine(MillimeterPoint(20, 80, kDPI), MillimeterPoint(190, 80, kDPI));
}

}  // namespace

rtl::TBytes DrawPDFLibDemo() {
  std::unique_ptr<TVKOZRLPDFLib> pdf(rtl::New<TVKOZRLPDFLib>(nullptr));
  ios::CFMutableDataRef data = ios::CFDataCreateMutable();
  // A4 at 72 dots per inch comes to about 595 by 842 points.
  const TRectF page = MillimeterRect(0, 0, 210, 297, kDPI);
  ios::UIGraphicsBeginPDFContextToData(data, ios::CGRectMake(0, 0, page.Width(), page.Height()), nullptr);
  ios::UIGraphicsBeginPDFPage();
  // What a back end tells the graphics library when it starts a page.
  IVKOZRLCustomPDFInitializationLibPtr initialization = pdf->Initialization();
  initialization->SetCanvas(ios::UIGraphicsGetCurrentContext());
  initialization->SetPageWidth(page.Width());
  initialization->SetPageHeight(page.Height());
  initialization->InitializePage();
  DrawInvoice(*pdf->Graphics());
  // The canvas is detached before the context ends, so the library holds no context once that
  // context is gone.
  initialization->SetCanvas(nullptr);
  ios::UIGraphicsEndPDFContext();
  const std::uint8_t* bytes = ios::CFDataGetBytePtr(data);
  rtl::TBytes document(bytes, bytes + ios::CFDataGetLength(data));
  // The bytes were copied into the result before the data is released.
  ios::CFRelease(data);
  return document;
}

}  // namespace vkozrl::gallery
