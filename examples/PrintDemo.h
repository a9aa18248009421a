#pragma once
// A two-page report printed with the print component: each page one bar chart that draws
// itself, under a header and above a footer with the page number. The print dialog is played
// as a user who prints. Needs the drawing back ends installed (InitializeVKOZRLGraphicsBackends).
#include "pdf/FMX.VKOZRLPrinters.h"

namespace vkozrl::gallery {

struct TPrintDemoResult {
  rtl::TBytes Document;  // the PDF the dialog received
  rtl::Integer Pages = 0;
  TVKOZRLPrintResult Result = prPending;
};

TPrintDemoResult PrintDemoReport();

}  // namespace vkozrl::gallery
