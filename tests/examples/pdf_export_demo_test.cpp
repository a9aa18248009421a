// The gallery exported and printed as PDF: one page per scene and one for the SVG bitmap.
#include <gtest/gtest.h>

#include <string>

#include "examples/GalleryFixture.h"
#include "examples/PDFExportDemo.h"

namespace vkozrl::gallery {
namespace {

using PDFExportDemo = GalleryFixture<>;

TEST_F(PDFExportDemo, ExportsAndPrintsEveryScenePlusTheSVGPage) {
  const TPDFExportDemoResult result = ExportGalleryToPDF();
  const std::string count = "/Count " + std::to_string(PDFExportDemoPages());
  for (const rtl::TBytes* bytes : {&result.Exported, &result.Printed}) {
    const std::string pdf(bytes->begin(), bytes->end());
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find(count), std::string::npos);
  }
  EXPECT_EQ(result.PrintedPages, PDFExportDemoPages());
  EXPECT_EQ(result.PrintResult, prCompleted);
  FinalizeVKOZRLPrinters();
}

}  // namespace
}  // namespace vkozrl::gallery
