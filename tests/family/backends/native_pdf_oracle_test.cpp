// Pages drawn through the native back end on a cairo PDF surface, bound page by page as a
// printer does, make a PDF that qpdf accepts and whose text poppler reads back.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <memory>
#include <string>

#include "family/backends/FMX.VKOZRLGraphics.Native.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace native_pdf_oracle_test {

using namespace vkozrl;

// Draws on whatever context the caller has bound: a filled band and, centred both ways inside it,
// the page's title, which pdftotext later finds.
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
  std::unique_ptr<TVKOZRLGraphicsContextNative> backEnd(
      static_cast<TVKOZRLGraphicsContextNative*>(GetNativeContextClass().Create(nullptr)));
  // 595 x 842 points is the A4 page size.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (const rtl::String& title : {rtl::String(u"First page"), rtl::String(u"Second page")}) {
    // Each page is drawn after an unbind and a rebind, the order a printer uses, so the second
    // page goes through the same sequence as the first.
    backEnd->SetNativeContext(nullptr);
    backEnd->SetNativeContext(cr);
    DrawPage(*backEnd, title);
    backEnd->SetNativeContext(nullptr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // cairo_surface_finish writes out the PDF. Its status is checked before the surface is
  // destroyed, because after that it can no longer be asked.
  cairo_surface_finish(surface);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);

  const testsupport::TToolResult check = testsupport::RunTool("qpdf --check " + testsupport::Quoted(pdf));
  ASSERT_EQ(check.ExitCode, 0) << check.Output;
  const testsupport::TToolResult text = testsupport::RunTool("pdftotext -q " + testsupport::Quoted(pdf) + " -");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  const std::string& words = text.Output;
  const auto first = words.find("First page"), second = words.find("Second page");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // pdftotext separates pages with form feeds, so the first title must come before the first '\f'
  // and the second title after it.
  EXPECT_LT(first, words.find('\f'));  // one title per page
  EXPECT_GT(second, words.find('\f'));
}

}  // namespace native_pdf_oracle_test
