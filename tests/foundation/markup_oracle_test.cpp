// python3's html module judges the entity table, the escapes FixMarkup writes and the
// escapes UnFixMarkup reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/PythonLines.h"

namespace vkozrl {
namespace {

using rtl::String;
using U = TVKOZRLUtils;

// Reads UTF-8 lines on standard input and writes html.unescape of each, one per line.
constexpr char kUnescapeLines[] = R"(
import html, sys
lines = sys.stdin.buffer.read().decode('utf-8').split('\n')[:-1]
out = [html.unescape(line) for line in lines]
sys.stdout.buffer.write(''.join(s + '\n' for s in out).encode('utf-8'))
)";

// python's reading of each text, in order.
std::vector<String> PythonUnescape(const std::vector<String>& texts) {
  return testsupport::RunPythonPerLine(kUnescapeLines, texts);
}

// Row 4 ("&nbsp;") stands for the ordinary space on purpose; every other row must be
// the character the HTML standard gives its entity (rows 0-3 read with their "&").
TEST(MarkupOracle, EntityTableAgreesWithTheHTMLStandard) {
  std::vector<String> entities;
  for (int i = 0; i < kHTMLEntityCount; ++i) {
    if (i == 4) continue;
    entities.push_back(i < 4 ? u"&" + HTMLSpecialChar()[i] : HTMLSpecialChar()[i]);
  }
  const std::vector<String> decoded = PythonUnescape(entities);
  ASSERT_EQ(decoded.size(), entities.size());
  for (size_t k = 0, i = 0; i < size_t(kHTMLEntityCount); ++i) {
    if (i == 4) continue;
    EXPECT_EQ(decoded[k], HTMLEncodedChar()[i]) << rtl::StringToUtf8(entities[k]);
    ++k;
  }
}

// Every character below U+0100 except U+00A0 (python reads "&nbsp;" as U+00A0, our
// escape of the space), plus samples above it that stay within valid scalar values.
String SampleText() {
  String text;
  for (rtl::Char c = 0x20; c < 0x100; ++c)
    if (c != 0x7F && c != 0xA0) text += c;
  for (rtl::Char c = 0x100; c < 0x180; ++c) text += c;
  text += u"\u0391\u03a9\u03c9\u0416\u044f\u05d0\u20ac\u2122\u2030\u2013\u201c\u4e2d\u6587\uac00\uff21";
  return text;
}

TEST(MarkupOracle, PythonReadsFixMarkupAsTheOriginal) {
  const String text = SampleText();
  const std::vector<String> decoded = PythonUnescape({U::FixMarkup(text, false), U::FixMarkup(text, true)});
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0], text);
  String special = decoded[1];
  std::replace(special.begin(), special.end(), u'\u00a0', u' ');
  EXPECT_EQ(special, text);
}

// Texts made of the table's entities (without "&nbsp;", and without a ";" after the two
// entities that have none) and plain words: each escape is read once, as python does.
TEST(MarkupOracle, UnFixMarkupReadsEscapesLikePython) {
  const std::vector<String> basic = {u"&lt;b&gt; &quot;x&quot; &amp; y", u"&amp;lt; &amp;amp;", u"quot; &amp;eacute;"};
  String tableText = u"&amp;copy; quot; &amp;lt;";
  for (int i = 5; i < kHTMLEntityCount; ++i)
    tableText += HTMLSpecialChar()[i] + (i % 3 ? u"" : u" w" + rtl::IntToStr(i) + u" ");
  tableText += u"&Otildex &middot&sup2;";

  std::vector<String> texts = basic;
  texts.push_back(tableText);
  const std::vector<String> decoded = PythonUnescape(texts);
  ASSERT_EQ(decoded.size(), texts.size());
  for (size_t i = 0; i < basic.size(); ++i) {
    EXPECT_EQ(U::UnFixMarkup(basic[i], false, false), decoded[i]) << rtl::StringToUtf8(basic[i]);
  }
  EXPECT_EQ(U::UnFixMarkup(tableText, true, false), decoded.back());
}

}  // namespace
}  // namespace vkozrl
