// The invoice page drawn through the PDF library's graphics library.
#include <gtest/gtest.h>

#include <string>

#include "examples/GalleryFixture.h"
#include "examples/PDFLibDemo.h"

namespace vkozrl::gallery {
namespace {

using PDFLibDemo = GalleryFixture<>;

TEST_F(PDFLibDemo, WritesOneA4Page) {
  const rtl::TBytes document = DrawPDFLibDemo();
  const std::string pdf(document.begin(), document.end());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
  // 210 x 297 mm at 72 dpi.
  EXPECT_NE(pdf.find("595.27"), std::string::npos);
}

}  // namespace
}  // namespace vkozrl::gallery
