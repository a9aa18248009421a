/*
 * Prints a two-page report of two bar charts through the print component and reads back what the
 * print dialog received. Each TDemoChart draws itself through IVKOZRLGraphicsExport into the
 * rectangle the print component gives it. The charts go one per page, under the header and footer
 * set in the options. Completing the pending print job then acts as the user printing.
 */
#include "examples/PrintDemo.h"

#include <memory>
#include <vector>

#include "examples/OwnedObject.h"
#include "pdf/FMX.VKOZRLPrintIO.h"
#include "platform/print/UIKitPrint.h"

namespace vkozrl::gallery {

namespace {

// A titled bar chart that prints itself into the rectangle it is given.
class TDemoChart : public rtl::TComponent, public IVKOZRLGraphicsExport {
  RTL_CLASS(TDemoChart, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, IVKOZRLGraphicsExport)

 public:
  void Export(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    AGraphics->Font()->SetSize(20);
    AGraphics->DrawText(TRectF(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 40), Title, false, gtaLeading, gtaCenter,
                        gttNone, 0, -1, -1, false, false, -1, -1);
    // The width is split into 2n + 1 equal slots, with bars in the odd slots, leaving gaps before,
    // between and after. Four values give nine slots, each a ninth of the width.
    const rtl::Single barWidth = ARect.Width() / rtl::Single(2 * Values.size() + 1);
    AGraphics->SetStrokeColor(0xFF203040);
    for (std::size_t i = 0; i < Values.size(); ++i) {
      const rtl::Single left = ARect.Left + barWidth * rtl::Single(2 * i + 1);
      AGraphics->SetFillColor(i % 2 ? 0xFF4682B4 : 0xFFFFA500);
      // Bars grow up from the rectangle's bottom at 4 units per value, so a value of 90 is drawn
      // 360 high.
      AGraphics->DrawRectangle(TRectF(left, ARect.Bottom - Values[i] * 4, left + barWidth, ARect.Bottom), gcrmNone);
    }
  }

  rtl::String Title;
  std::vector<rtl::Single> Values;
};

}  // namespace

TPrintDemoResult PrintDemoReport() {
  const auto sales = Make<TDemoChart>(), costs = Make<TDemoChart>();
  sales->Title = u"Sales per quarter";
  sales->Values = {40, 65, 52, 90};
  costs->Title = u"Costs per quarter";
  costs->Values = {30, 35, 48, 41};

  const auto print = Make<TVKOZRLGraphicsPrintIO>();
  TVKOZRLPrintIOOptions& options = *print->Options();
  options.SetHeader(u"<b>Annual report</b> 2026");
  options.SetFooter(u"Example company");
  options.SetFooterHorizontalAlignment(gtaLeading);
  options.SetPageNumber(pnFooter);
  options.SetPageNumberFormat(u"Page %d");
  print->Print({sales.get(), costs.get()});

  TPrintDemoResult result;
  // The page count is read from the printer before the dialog's job is completed.
  result.Pages = VKOZRLPrinter()->PageNumber();
  const std::vector<ios::TPrintJob> jobs = ios::PendingPrintJobs();
  // With no pending job, only Pages is set; Document stays empty and Result stays prPending.
  if (jobs.empty()) return result;
  result.Document = jobs.back().Data;
  ios::CompletePrintJob(jobs.back().Id);  // the user prints
  result.Result = VKOZRLPrinter()->PrintResult();
  return result;
}

}  // namespace vkozrl::gallery
