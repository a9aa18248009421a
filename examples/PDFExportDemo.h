#pragma once
// The gallery exported to PDF: each scene (shapes, clips, text, HTML, bitmaps, glyphs) and the
// shapes scene once more as an SVG bitmap, drawn as vectors, one per A4 page under a header and
// above a page number, written by the PDF export component; the same pages printed through the
// print component, the print dialog played as a user who prints. Needs the drawing back ends
// installed (InitializeVKOZRLGraphicsBackends) and the library's bitmap started
// (InitializeVKOZRLTypes).
#include "pdf/FMX.VKOZRLPrinters.h"

namespace vkozrl::gallery {

struct TPDFExportDemoResult {
  rtl::TBytes Exported;  // what the export component wrote
  rtl::TBytes Printed;   // what the print dialog received
  rtl::Integer PrintedPages = 0;
  TVKOZRLPrintResult PrintResult = prPending;
};

// The number of pages of both documents: the gallery's scenes and the SVG page.
rtl::Integer PDFExportDemoPages();

TPDFExportDemoResult ExportGalleryToPDF();

}  // namespace vkozrl::gallery
