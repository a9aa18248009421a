// Pages drawn through the native back end on a native PDF context, bound page by page as a
// printer does, make a PDF that qpdf accepts and whose text poppler reads back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace native_pdf_oracle_test {

using namespace vkozrl;

// This draws a filled band and centres the title in it. The fill is owned here and freed when the
// page is done.
void DrawPage(TVKOZRLGraphicsContextNative& ABackEnd, const rtl::String& ATitle) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  fill->SetColor(0xFFC0E0FF);
  ABackEnd.FillRect(fill.get(), TRectF(40, 40, 555, 120), gcrmNone);
  ABackEnd.SetFontSize(24);
  ABackEnd.SetFillColor(0xFF000000);
  ABackEnd.DrawText(ATitle, TRectF(40, 40, 555, 120), false, gtaCenter, gtaCenter, gttNone, 0);
}

TEST(NativePdf, PagesPassQpdfAndKeepTheirText) {
  const testsupport::TempDir dir;
  const std::string pdf = dir.File("native.pdf");
  std::unique_ptr<TVKOZRLGraphicsContextNative> backEnd(rtl::As<TVKOZRLGraphicsContextNative>(
      TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextNative::Class()).Create(nullptr)));
  // The page is 595 by 842 units.
  ios::CGContextRef context = ios::CGPDFContextCreate(rtl::Utf8ToString(pdf), TRectF(0, 0, 595, 842));
  ASSERT_NE(context, nullptr);
  // The back end is bound only between BeginPage and EndPage and unbound before each page ends.
  // Each page is bound afresh, as a printer binds its pages.
  for (const rtl::String& title : {rtl::String(u"First page"), rtl::String(u"Second page")}) {
    ios::CGPDFContextBeginPage(context);
    backEnd->SetNativeContext(context);
    DrawPage(*backEnd, title);
    backEnd->SetNativeContext(nullptr);
    ios::CGPDFContextEndPage(context);
  }
  // Closing finishes the file before the external tools read it.
  ios::CGPDFContextClose(context);
  ios::CGContextRelease(context);

  // qpdf --check exits with 0 only if it accepts the file's structure.
  const testsupport::TToolResult check = testsupport::RunTool("qpdf --check " + testsupport::Quoted(pdf));
  ASSERT_EQ(check.ExitCode, 0) << check.Output;
  const testsupport::TToolResult text = testsupport::RunTool("pdftotext -q " + testsupport::Quoted(pdf) + " -");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  const std::string& words = text.Output;
  const auto first = words.find("First page"), second = words.find("Second page");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // pdftotext separates pages with a form feed. The first title must come before the first form
  // feed and the second title after it.
  EXPECT_LT(first, words.find('\f'));  // one title per page
  EXPECT_GT(second, words.find('\f'));
}

}  // namespace native_pdf_oracle_test
