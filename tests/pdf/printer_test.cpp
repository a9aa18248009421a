// The process-wide printer: page size and orientation, the document's pages, the dialog's
// answer, and misuse that would otherwise lose the document or crash.
#include <gtest/gtest.h>

#include <string>

#include "PrintTesting.h"
#include "rtl/Exceptions.h"

namespace printer_test {

using namespace vkozrl;
using printtesting::PrinterTest;

// Counts page objects in the PDF text. Each hit on "/Type /Page" counts unless the 12 characters
// there read "/Type /Pages", which is the page-tree node. For example, a document holding one
// "/Type /Pages" and three "/Type /Page" entries gives 3. The text is searched as raw bytes, so
// only the uncompressed dictionary text is seen.
rtl::Integer PageCount(const rtl::TBytes& APdf) {
  const std::string text(APdf.begin(), APdf.end());
  rtl::Integer count = 0;
  // Each search starts one past the previous hit, so every occurrence is visited once, including
  // the one that also begins "/Type /Pages".
  for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
    if (text.compare(at, 12, "/Type /Pages") != 0) ++count;
  return count;
}

// 595 by 842 is A4 in PostScript points, with 72 points to the inch.
TEST_F(PrinterTest, AFreshPrinterIsA4PortraitWithoutPages) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  // Both calls must return the same pointer, so the getter never builds a second printer.
  EXPECT_EQ(printer, VKOZRLPrinter());  // one per process
  EXPECT_EQ(printer->PageWidth(), 595);
  EXPECT_EQ(printer->PageHeight(), 842);
  EXPECT_EQ(printer->PageNumber(), 0);
  EXPECT_EQ(printer->Device(), u"iOS Print");
  EXPECT_EQ(printer->Orientation(), fmx::poPortrait);
  EXPECT_EQ(printer->Graphics(), nullptr);
  EXPECT_EQ(printer->PrintInfo()->jobName(), u"VKOPrinterJob");
  EXPECT_EQ(printer->PrintInfo()->outputType(), ios::UIPrintInfoOutputGeneral);
}

// SetOrientation swaps width and height only when the orientation actually changes. It also keeps
// the print info's orientation in step.
TEST_F(PrinterTest, OrientationSwapsThePageSizeOncePerChange) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->SetOrientation(fmx::poLandscape);
  printer->SetOrientation(fmx::poLandscape);  // unchanged: no second swap
  EXPECT_EQ(printer->PageWidth(), 842);
  EXPECT_EQ(printer->PageHeight(), 595);
  EXPECT_EQ(printer->PrintInfo()->orientation(), ios::UIPrintInfoOrientationLandscape);
  printer->SetOrientation(fmx::poPortrait);
  EXPECT_EQ(printer->PageWidth(), 595);
  EXPECT_EQ(printer->PageHeight(), 842);
  EXPECT_EQ(printer->PrintInfo()->orientation(), ios::UIPrintInfoOrientationPortrait);
}

// DeviceDPI is passed in as the device's vertical resolution. Expected is what DPI() must then
// report.
struct TDPICase {
  rtl::Integer DeviceDPI;
  rtl::Integer Expected;
};
// Gives gtest a readable label for each case in failure output.
void PrintTo(const TDPICase& ACase, std::ostream* AOut) { *AOut << "device " << ACase.DeviceDPI; }

class PrinterDPI : public PrinterTest, public ::testing::WithParamInterface<TDPICase> {};

// The horizontal resolution is fixed at 600 so that a DPI() reading the wrong axis fails every
// case.
TEST_P(PrinterDPI, IsTheDevicesVerticalResolutionWhenUsable) {
  fmx::Printer()->ActivePrinter()->SetActiveDPI(rtl::TPoint(600, GetParam().DeviceDPI));
  EXPECT_EQ(VKOZRLPrinter()->DPI(), GetParam().Expected);
}

// The cases show the rule: a resolution of 1 or more is taken as it is, and zero or a negative
// value falls back to 72.
INSTANTIATE_TEST_SUITE_P(Resolutions, PrinterDPI,
                         ::testing::Values(TDPICase{300, 300},  // the vertical one, not the horizontal 600
                                           TDPICase{1, 1},      // the smallest usable
                                           TDPICase{0, 72},     // unknown: 72
                                           TDPICase{-5, 72}));

// BeginDoc runs the draw callback before it returns. Inside it, NewPage advances the page number
// (1, 2, 3). EndDoc then closes the document and hands one three-page job to the dialog.
TEST_F(PrinterTest, PagesStartedInTheCallbackMakeOneDocumentForTheDialog) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  std::vector<rtl::Integer> pagesSeen;
  printer->SetOnDrawContent([&] {
    EXPECT_NE(printer->Graphics(), nullptr);
    EXPECT_FALSE(printer->PrintCompleted());
    pagesSeen.push_back(printer->PageNumber());
    printer->NewPage();
    pagesSeen.push_back(printer->PageNumber());
    printer->NewPage();
    pagesSeen.push_back(printer->PageNumber());
    printer->EndDoc();
  });
  printer->BeginDoc();
  EXPECT_EQ(pagesSeen, (std::vector<rtl::Integer>{1, 2, 3}));
  EXPECT_EQ(printer->PageNumber(), 3);
  EXPECT_EQ(printer->Graphics(), nullptr);  // freed with the document
  // The dialog's job carries the rendered PDF, the print info's job name and page-range selection.
  const ios::TPrintJob job = OnlyJob();
  EXPECT_EQ(PageCount(job.Data), 3);
  EXPECT_EQ(job.JobName, u"VKOPrinterJob");
  EXPECT_TRUE(job.ShowsPageRange);
  // After BeginDoc returns, the result stays prPending until an answer arrives for the job's id.
  EXPECT_FALSE(printer->PrintCompleted());  // the dialog has not answered
  EXPECT_EQ(printer->PrintResult(), prPending);
}

// Answer simulates the dialog's reply for a job id. Expected and Error are what the printer must
// report afterwards. Name labels the case.
struct TResultCase {
  const char* Name;
  void (*Answer)(rtl::Integer AId);
  TVKOZRLPrintResult Expected;
  const char16_t* Error;
};
void PrintTo(const TResultCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class PrinterResult : public PrinterTest, public ::testing::WithParamInterface<TResultCase> {};

// Every answer sets PrintCompleted, whatever the outcome, while PrintResult tells the outcomes
// apart.
TEST_P(PrinterResult, EveryAnswerFinishesTheDialogAndSaysHowItEnded) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->SetOnDrawContent([printer] { printer->EndDoc(); });
  printer->BeginDoc();
  GetParam().Answer(OnlyJob().Id);
  EXPECT_TRUE(printer->PrintCompleted());
  EXPECT_EQ(printer->PrintResult(), GetParam().Expected);
  EXPECT_EQ(printer->PrintError(), GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PrinterResult,
    ::testing::Values(TResultCase{"printed", [](rtl::Integer AId) { ios::CompletePrintJob(AId); }, prCompleted, u""},
                      // Cancelling also finishes the dialog, but is not reported as printed.
                      TResultCase{"cancelled", [](rtl::Integer AId) { ios::CancelPrintJob(AId); }, prCancelled, u""},
                      TResultCase{"failed",
                                  [](rtl::Integer AId) {
                                    // Only the error's description is expected to show up in
                                    // PrintError.
                                    ios::FailPrintJob(AId, ios::NSError{3, u"Printer offline"});
                                  },
                                  prFailed, u"Printer offline"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// With no callback, BeginDoc leaves the document open with a drawing object and queues nothing.
// EndDoc then produces a single blank page.
TEST_F(PrinterTest, WithoutCallbackTheDocumentHasOneEmptyPageAndStaysOpenUntilEndDoc) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->BeginDoc();
  EXPECT_NE(printer->Graphics(), nullptr);
  EXPECT_TRUE(ios::PendingPrintJobs().empty());
  printer->EndDoc();
  EXPECT_EQ(PageCount(OnlyJob().Data), 1);
}

// EndDoc and NewPage without an open document both raise. A BeginDoc nested in the callback raises
// out of the outer BeginDoc, and no job is queued.
TEST_F(PrinterTest, MisuseRaisesInsteadOfDrawingOnAFreedObject) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  EXPECT_THROW(printer->EndDoc(), rtl::EInvalidOperation);
  EXPECT_THROW(printer->NewPage(), rtl::EInvalidOperation);
  // A second document inside the first would free the drawing object of the first.
  printer->SetOnDrawContent([printer] { printer->BeginDoc(); });
  EXPECT_THROW(printer->BeginDoc(), rtl::EInvalidOperation);
  EXPECT_TRUE(ios::PendingPrintJobs().empty());
}

// An exception from the callback leaves BeginDoc with the drawing object freed and no job queued.
// The same printer then prints normally.
TEST_F(PrinterTest, AFailingCallbackDropsTheDocumentAndTheNextOneWorks) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->SetOnDrawContent([] { throw rtl::Exception(u"drawing failed"); });
  EXPECT_THROW(printer->BeginDoc(), rtl::Exception);
  EXPECT_EQ(printer->Graphics(), nullptr);
  EXPECT_TRUE(ios::PendingPrintJobs().empty());  // nothing handed on as if printed
  printer->SetOnDrawContent([printer] { printer->EndDoc(); });
  printer->BeginDoc();
  EXPECT_EQ(PageCount(OnlyJob().Data), 1);
}

// FinalizeVKOZRLPrinters frees the printer while its job is still pending. The later answer for
// that id must not reach the freed object. The next VKOZRLPrinter() call yields a fresh printer
// whose result is still pending.
TEST_F(PrinterTest, AnAnswerAfterThePrinterWasFreedReachesNobody) {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->SetOnDrawContent([printer] { printer->EndDoc(); });
  printer->BeginDoc();
  const rtl::Integer id = OnlyJob().Id;
  FinalizeVKOZRLPrinters();
  ios::CompletePrintJob(id);
  EXPECT_EQ(VKOZRLPrinter()->PrintResult(), prPending);  // a new printer, untouched
}

}  // namespace printer_test
