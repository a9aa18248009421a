// The printed report: two pages handed to the print dialog, which reports them printed.
#include <gtest/gtest.h>

#include <string>

#include "examples/GalleryFixture.h"
#include "examples/PrintDemo.h"

namespace vkozrl::gallery {
namespace {

using PrintDemo = GalleryFixture<>;

TEST_F(PrintDemo, PrintsTwoPagesThatTheDialogReportsPrinted) {
  const TPrintDemoResult report = PrintDemoReport();
  EXPECT_EQ(report.Pages, 2);
  EXPECT_EQ(report.Result, prCompleted);
  const std::string pdf(report.Document.begin(), report.Document.end());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  FinalizeVKOZRLPrinters();
}

}  // namespace
}  // namespace vkozrl::gallery
