// Text drawn on a PDF surface lands where the layout measured it: poppler's pdftotext
// reports the words and their boxes.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "support/TempDir.h"

namespace fmx_text_pdf_oracle_test {

using namespace fmx;
using rtl::Single;
using rtl::TRectF;

// One word's box in PDF points; top and bottom are compared with the layout's Top, so y runs down
// from the top of the page.
struct Word {
  std::string text;
  double left, top, right, bottom;
};

// The words of a PDF with their boxes, as pdftotext finds them.
std::vector<Word> PdfWords(const testsupport::TempDir& ADir, const std::string& APdf) {
  const std::string html = ADir.File("words.html");
  // -q silences messages and -bbox writes an HTML page with one word element per word; the paths
  // go to the shell unquoted.
  const std::string command = "pdftotext -q -bbox " + APdf + " " + html;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("pdftotext failed");
  const std::string page = testsupport::ReadFileBytes(html);
  // Compiled once; it matches word elements only with the attributes in this order and plain
  // decimal numbers, groups 1 to 4 giving the box and group 5 the text as written.
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  // Words come out in the order pdftotext writes them, which the test relies on.
  for (auto m = std::sregex_iterator(page.begin(), page.end(), word); m != std::sregex_iterator(); ++m)
    words.push_back({(*m)[5], std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4])});
  return words;
}

TEST(TextPdf, WordsLandWhereTheLayoutMeasuredThem) {
  TFont font;
  font.SetFamily(u"DejaVu Sans");
  font.SetSize(16);
  const TRectF rect(10, 20, 390, 190);
  const testsupport::TempDir dir;
  const std::string pdf = dir.File("text.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 400, 200);  // 1 unit = 1 pt
  cairo_t* cr = cairo_create(surface);
  TTextLayout(font, u"Hello Wavy Съешь", rect).Render(cr, TAlphaColors::Black);
  // Destroying the surface finishes writing the PDF, so it must come before pdftotext reads the
  // file.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  const std::vector<Word> words = PdfWords(dir, pdf);
  // The blanks split the text into three words; a wrapped line or a dropped glyph would change
  // this count.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "Hello");
  EXPECT_EQ(words[1].text, "Wavy");
  EXPECT_EQ(words[2].text, "Съешь");
  constexpr double kTolerance = 0.25;  // font units rounded in the PDF
  EXPECT_NEAR(words[0].left, rect.Left, kTolerance);
  EXPECT_NEAR(words[0].top, rect.Top, kTolerance);
  EXPECT_NEAR(words[0].bottom - words[0].top, TextHeight(font, u"Hello"), kTolerance);
  EXPECT_NEAR(words[0].right - words[0].left, TextWidth(font, u"Hello"), kTolerance);
  // The second word starts after the width of "Hello " including its blank.
  EXPECT_NEAR(words[1].left, rect.Left + TextWidth(font, u"Hello "), kTolerance);
  EXPECT_NEAR(words[1].right - words[1].left, TextWidth(font, u"Wavy"), kTolerance);
  // The last word ends at the width of the whole text, so all three words stay on one line inside
  // the 380-point rect.
  EXPECT_NEAR(words[2].right, rect.Left + TextWidth(font, u"Hello Wavy Съешь"), kTolerance);
}

}  // namespace fmx_text_pdf_oracle_test
