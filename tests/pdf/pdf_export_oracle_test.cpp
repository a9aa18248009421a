// Documents written by the PDF export component on the native back end, judged by qpdf
// (structure), pdfinfo (pages and size), pdftotext (texts) and pdftoppm (a page's pixels
// against the same drawing on the general back end's bitmap).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NativePDFTesting.h"
#include "PrintExportObject.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace pdf_export_oracle_test {

using namespace vkozrl;
using printtesting::TExportBox;
using testsupport::Quoted;
using testsupport::RunTool;

// Shapes without text (text rasterizes differently in each renderer), drawn at the
// rectangle's top-left corner.
class TShapesObject : public rtl::TComponent, public IVKOZRLGraphicsExport {
  // Export draws four filled, stroked shapes placed only relative to R's top-left corner, so the
  // same drawing can go onto the PDF page and onto a bitmap at the same spot.
  RTL_CLASS(TShapesObject, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, IVKOZRLGraphicsExport)

 public:
  void Export(TVKOZRLGraphics* G, const TRectF& R) override {
    const Single x = R.Left, y = R.Top;
    G->SetStrokeWidth(4);
    G->SetStrokeColor(0xFF000080);
    G->SetFillColor(0xFFFFA500);
    G->DrawRectangle(TRectF(x, y, x + 200, y + 100), gcrmNone);
    G->SetFillColor(0xFF2E8B57);
    G->DrawEllipse(TRectF(x + 250, y, x + 450, y + 150), gcrmNone);
    G->SetFillColor(0xFF4682B4);
    G->DrawPolygon({TPointF(x, y + 300), TPointF(x + 150, y + 200), TPointF(x + 300, y + 300)});
    G->SetFillColor(0xFFDC143C);
    // Radius 30 at all four corners. The shapes reach 520 x 320 from the corner.
    G->DrawRoundRectangle(TRectF(x + 320, y + 200, x + 520, y + 320), 30, AllCorners, gcrmNone);
  }
  using Single = rtl::Single;
};

class PDFExportOracle : public nativepdf::NativePDFTest {
 protected:
  // The document the export component writes for AObjects, saved as a file of ADir.
  std::string ExportToFile(const testsupport::TempDir& ADir, const TVKOZRLPDFIOExportObjectArray& AObjects,
                           TVKOZRLGraphicsPDFIO* AExport = nullptr) {
    // own holds a component only when the caller passed none, and it is destroyed once Save has
    // returned.
    std::unique_ptr<TVKOZRLGraphicsPDFIO> own;
    if (!AExport) {
      own.reset(rtl::New<TVKOZRLGraphicsPDFIO>(nullptr));
      AExport = own.get();
    }
    // The name is fixed, so two exports into the same directory write to the same file, which the
    // replacement test depends on.
    const std::string path = ADir.File("export.pdf");
    AExport->Save(rtl::Utf8ToString(path), AObjects);
    return path;
  }
};

TEST_F(PDFExportOracle, ObjectsBecomeCheckedA4PagesWithTheirTexts) {
  const testsupport::TempDir dir;
  std::unique_ptr<TExportBox> boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i].reset(rtl::New<TExportBox>(nullptr));
    // Gives the captions "Chapter A", "Chapter B" and "Chapter C".
    boxes[i]->Caption = u"Chapter " + std::u16string(1, char16_t(u'A' + i));
  }
  std::unique_ptr<TVKOZRLGraphicsPDFIO> pdfExport(rtl::New<TVKOZRLGraphicsPDFIO>(nullptr));
  pdfExport->Options()->SetHeader(u"Export header");
  pdfExport->Options()->SetPageNumber(TVKOZRLPDFLibPageNumber::pnFooter);
  pdfExport->Options()->SetPageNumberFormat(u"Page %d");
  pdfExport->Information()->SetTitle(u"Exported boxes");
  const std::string path = ExportToFile(dir, {boxes[0].get(), boxes[1].get(), boxes[2].get()}, pdfExport.get());

  // qpdf --check exits with 0 only when the document's structure passes its checks.
  const testsupport::TToolResult check = RunTool("qpdf --check " + Quoted(path));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  // -f and -l make pdfinfo list a size line for each of pages 1 to 3. The expected strings copy
  // its exact spacing. 595 x 842 points is A4.
  const testsupport::TToolResult info = RunTool("pdfinfo -f 1 -l 3 " + Quoted(path));
  ASSERT_EQ(info.ExitCode, 0) << info.Output;
  EXPECT_NE(info.Output.find("Pages:           3"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Title:           Exported boxes"), std::string::npos) << info.Output;
  for (int page = 1; page <= 3; ++page) {
    const std::string size = "Page    " + std::to_string(page) + " size:  595 x 842 pts";
    EXPECT_NE(info.Output.find(size), std::string::npos) << size << "\n" << info.Output;
    const testsupport::TToolResult text =
        RunTool("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + Quoted(path) + " -");
    // Each page must carry its own chapter, the header, and its number in the "Page %d" format.
    EXPECT_NE(text.Output.find("Chapter " + std::string(1, char('A' + page - 1))), std::string::npos) << text.Output;
    EXPECT_NE(text.Output.find("Export header"), std::string::npos) << text.Output;
    EXPECT_NE(text.Output.find("Page " + std::to_string(page)), std::string::npos) << text.Output;
  }
}

TEST_F(PDFExportOracle, APageLooksLikeTheSameDrawingOnTheBitmapBackEnd) {
  const testsupport::TempDir dir;
  std::unique_ptr<TShapesObject> shapes(rtl::New<TShapesObject>(nullptr));
  const std::string path = ExportToFile(dir, {shapes.get()});
  // At 72 dpi one PDF point is one pixel, so page.png has the same 595 x 842 size as the reference
  // canvas.
  const testsupport::TToolResult render =
      RunTool("pdftoppm -r 72 -png -singlefile " + Quoted(path) + " " + Quoted(dir.File("page")));
  ASSERT_EQ(render.ExitCode, 0) << render.Output;

  // The same drawing at the same place (the default margins' corner) on white.
  std::unique_ptr<TVKOZRLGraphics> g(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(595, 842, false, false));
  g->Bitmap()->Clear(0xFFFFFFFF);
  g->BeginScene();
  // These are the default margins 20 and 50, taken off a 595 x 842 page: 595 - 20 = 575 and 842 -
  // 50 = 792.
  shapes->Export(g.get(), TRectF(20, 50, 575, 792));
  g->EndScene();
  const std::string reference = dir.File("reference.png");
  g->Bitmap()->SaveToFile(rtl::Utf8ToString(reference));

  // compare -metric AE counts the pixels that differ by more than 10%. It exits with 0 when the
  // images match and 1 when they differ. Any other exit code returns -1, which makes the first
  // expectation below fail.
  const auto differing = [&](const std::string& AOther) {
    const testsupport::TToolResult compare =
        RunTool("compare -metric AE -fuzz 10% " + Quoted(dir.File("page.png")) + " " + Quoted(AOther) + " null:");
    EXPECT_LE(compare.ExitCode, 1) << compare.Output;
    return compare.ExitCode <= 1 ? std::stod(compare.Output) : -1.0;
  };
  // The shapes cover about 90,000 pixels; only their antialiased edges may differ.
  EXPECT_GT(differing("xc:white"), 60000);
  EXPECT_LT(differing(reference), 2500);
}

TEST_F(PDFExportOracle, AFileIsReplacedOnlyByACompleteDocument) {
  const testsupport::TempDir dir;
  std::unique_ptr<TExportBox> box(rtl::New<TExportBox>(nullptr));
  const std::string path = ExportToFile(dir, {box.get()});
  const std::string before = testsupport::ReadFileBytes(path);
  std::unique_ptr<TVKOZRLGraphicsPDFIO> failing(rtl::New<TVKOZRLGraphicsPDFIO>(nullptr));
  // The second export throws from OnAfterDraw, after drawing but before the document is complete.
  failing->SetOnAfterDraw([](rtl::TObject*, TVKOZRLPDFLib*) { throw rtl::Exception(u"stop"); });
  EXPECT_THROW(ExportToFile(dir, {box.get()}, failing.get()), rtl::Exception);
  // The file from the first export must be left byte for byte as it was.
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

}  // namespace pdf_export_oracle_test
