// Documents printed by the print component, as the print dialog receives them, judged by
// qpdf (structure), pdfinfo (pages and their size) and pdftotext (the texts on each page).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "PrintExportObject.h"
#include "PrintTesting.h"
#include "pdf/FMX.VKOZRLPrintIO.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace print_oracle_test {

using namespace vkozrl;
using printtesting::TExportBox;
using testsupport::Quoted;
using testsupport::RunTool;

// Each case is one orientation to print in, paired with the page size in points that pdfinfo must
// report for every page.
struct TOrientationCase {
  const char* Name;
  TPrinterOrientation Orientation;
  const char* PageSize;  // as pdfinfo reports it
};
void PrintTo(const TOrientationCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

// OnlyJob comes from the PrinterTest fixture and gives the print job whose Data holds the finished
// document bytes.
class PrintOracle : public printtesting::PrinterTest, public ::testing::WithParamInterface<TOrientationCase> {};

// Three boxes captioned Section A to C should land one per page. pdftotext reads back each page on
// its own, and each page must show the header, the footer, its own "Page n" and its own box's
// caption.
TEST_P(PrintOracle, ThreeObjectsMakeThreeCheckedPagesWithTheirTexts) {
  std::unique_ptr<TVKOZRLGraphicsPrintIO> print(rtl::New<TVKOZRLGraphicsPrintIO>(nullptr));
  std::unique_ptr<TExportBox> boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i].reset(rtl::New<TExportBox>(nullptr));
    boxes[i]->Caption = u"Section " + std::u16string(1, char16_t(u'A' + i));
  }
  TVKOZRLPrintIOOptions& o = *print->Options();
  o.SetPageOrientation(GetParam().Orientation);
  o.SetHeader(u"Quarterly report");
  o.SetFooter(u"Confidential");
  o.SetFooterHorizontalAlignment(gtaLeading);
  o.SetPageNumber(pnFooter);
  o.SetPageNumberFormat(u"Page %d");
  print->Print({boxes[0].get(), boxes[1].get(), boxes[2].get()});

  const testsupport::TempDir dir;
  const std::string path = dir.File("printed.pdf");
  const rtl::TBytes data = OnlyJob().Data;
  // The external tools read a path, so the job's bytes are written to a file in the temporary
  // directory first.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));

  // A failed qpdf check is only recorded, so the later checks still run. A pdfinfo failure stops
  // the test because its output is searched next.
  const testsupport::TToolResult check = RunTool("qpdf --check " + Quoted(path));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  const testsupport::TToolResult info = RunTool("pdfinfo -f 1 -l 3 " + Quoted(path));
  ASSERT_EQ(info.ExitCode, 0) << info.Output;
  // The runs of spaces match pdfinfo's aligned columns, so these search strings must keep them
  // exactly.
  EXPECT_NE(info.Output.find("Pages:           3"), std::string::npos) << info.Output;
  for (int page = 1; page <= 3; ++page) {
    const std::string size = "Page    " + std::to_string(page) + " size:  " + GetParam().PageSize + " pts";
    EXPECT_NE(info.Output.find(size), std::string::npos) << size << "\n" << info.Output;
  }
  for (int page = 1; page <= 3; ++page) {
    const std::string n = std::to_string(page);
    // -f and -l limit extraction to one page, -q silences messages, and the trailing "-" sends the
    // text to standard output.
    const testsupport::TToolResult text = RunTool("pdftotext -q -f " + n + " -l " + n + " " + Quoted(path) + " -");
    ASSERT_EQ(text.ExitCode, 0) << text.Output;
    for (const std::string& expected : {std::string("Quarterly report"), std::string("Confidential"), "Page " + n,
                                        std::string("Section ") + char('A' + page - 1)})
      EXPECT_NE(text.Output.find(expected), std::string::npos) << "page " << n << " lacks " << expected << "\n"
                                                               << text.Output;
  }
}

// The page sizes are A4 in points at 72 dpi.
INSTANTIATE_TEST_SUITE_P(Orientations, PrintOracle,
                         ::testing::Values(TOrientationCase{"portrait", fmx::poPortrait, "595 x 842"},
                                           // The page size swaps with the orientation.
                                           TOrientationCase{"landscape", fmx::poLandscape, "842 x 595"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace print_oracle_test
