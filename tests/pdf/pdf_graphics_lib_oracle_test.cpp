// The PDF graphics library draws on a PDF page: pdftotext finds its text and pdfinfo its
// page size.
#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "pdf/FMX.VKOZRLPDFGraphicsLib.h"
#include "platform/pdf/UIKitPDF.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// The whole drawing path runs against a real PDF file and the result is judged by external tools,
// so pdftotext and pdfinfo must be on the path.
TEST(PDFGraphicsLibOracle, TextAndShapesLandOnThePage) {
  InitializeVKOZRLGraphicsBackends();
  testsupport::TempDir dir;
  const std::string file = dir.File("page.pdf");
  rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib> lib(rtl::New<TVKOZRLPDFGraphicsLib>(true));

  // The page is 300 by 200 points, which is the size pdfinfo must report at the end.
  ASSERT_TRUE(ios::UIGraphicsBeginPDFContextToFile(rtl::Utf8ToString(file), ios::CGRectMake(0, 0, 300, 200), nullptr));
  ios::UIGraphicsBeginPDFPage();
  // The library must be bound to the current PDF context before InitializePage. It is unbound
  // again before the context ends so that its drawing reaches the page.
  lib->SetCanvas(ios::UIGraphicsGetCurrentContext());
  lib->InitializePage();
  lib->GetFill()->SetColor(0xFFFFE4B5);
  lib->DrawRectangle(TRectF(10, 10, 290, 190));
  lib->GetFont()->SetSizeNoScale(20);
  lib->DrawText(u"Quarterly figures", TRectF(20, 20, 280, 60));
  lib->DrawText(u"Second line", TPointF(20, 100));
  lib->SetCanvas(nullptr);
  ASSERT_TRUE(ios::UIGraphicsEndPDFContext());

  // The trailing "-" makes pdftotext write to standard output, which RunTool returns as Output for
  // the searches below.
  const testsupport::TToolResult text = testsupport::RunTool("pdftotext " + testsupport::Quoted(file) + " -");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  EXPECT_NE(text.Output.find("Quarterly figures"), std::string::npos) << text.Output;
  EXPECT_NE(text.Output.find("Second line"), std::string::npos) << text.Output;
  const testsupport::TToolResult info = testsupport::RunTool("pdfinfo " + testsupport::Quoted(file));
  EXPECT_NE(info.Output.find("300 x 200 pts"), std::string::npos) << info.Output;
  // Pairs with the InitializeVKOZRLGraphicsBackends call at the start of the test.
  FinalizeVKOZRLGraphicsBackends();
}

}  // namespace
}  // namespace vkozrl
