// The gallery's PDFs judged by qpdf (structure), pdfinfo (pages and size) and pdftotext (each
// page's caption).
#include <gtest/gtest.h>

#include <string>

#include "examples/Gallery.h"
#include "examples/GalleryFixture.h"
#include "examples/PDFExportDemo.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;

using PDFExportDemoOracle = GalleryFixture<>;

TEST_F(PDFExportDemoOracle, BothDocumentsAreValidAndShowEveryScene) {
  const TPDFExportDemoResult result = ExportGalleryToPDF();
  // The printers are finalized right after the export; both documents' bytes are already held in
  // result when the tools run.
  FinalizeVKOZRLPrinters();
  const testsupport::TempDir dir;
  // The exported and the printed documents each go through the same three tools, and each is
  // written to its own file first.
  for (const auto& [name, bytes] : {std::pair{"export.pdf", &result.Exported}, {"print.pdf", &result.Printed}}) {
    const std::string path = dir.File(name);
    testsupport::WriteFileBytes(path, std::string(bytes->begin(), bytes->end()));
    const testsupport::TToolResult check = RunTool("qpdf --check " + Quoted(path));
    EXPECT_EQ(check.ExitCode, 0) << name << ": " << check.Output;
    const testsupport::TToolResult info = RunTool("pdfinfo " + Quoted(path));
    // pdfinfo pads its label to a fixed column, so the search includes the spaces after "Pages:"
    // and the count must equal PDFExportDemoPages().
    EXPECT_NE(info.Output.find("Pages:           " + std::to_string(PDFExportDemoPages())), std::string::npos)
        << name << ": " << info.Output;
    const testsupport::TToolResult text = RunTool("pdftotext -layout " + Quoted(path) + " -");
    // Each scene's caption appears in the extracted text as Scene "name", and one further page
    // carries the SVG bitmap's caption.
    for (const TGalleryScene& scene : gallery::GalleryScenes())
      EXPECT_NE(text.Output.find(std::string("Scene \"") + scene.Name + "\""), std::string::npos)
          << name << ": " << text.Output;
    EXPECT_NE(text.Output.find("The shapes scene as an SVG bitmap"), std::string::npos) << name;
  }
  // Only the exported document is checked for its 595 by 842 point page size and for "Page 1" on
  // its first page, which -f 1 -l 1 limits the extraction to.
  const std::string exported = dir.File("export.pdf");
  const testsupport::TToolResult info = RunTool("pdfinfo " + Quoted(exported));
  EXPECT_NE(info.Output.find("595 x 842 pts"), std::string::npos) << info.Output;
  const testsupport::TToolResult first = RunTool("pdftotext -f 1 -l 1 " + Quoted(exported) + " -");
  EXPECT_NE(first.Output.find("Page 1"), std::string::npos) << first.Output;
}

}  // namespace
}  // namespace vkozrl::gallery
