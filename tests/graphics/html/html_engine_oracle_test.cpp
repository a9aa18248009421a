// python3's html.parser judges which text the HTML engine reads out of well-formed markup:
// its data, with <br> and <hr> as line feeds, must be the engine's text without markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "rtl/Utf8.h"
#include "support/HTMLCanvas.h"
#include "support/PrintFields.h"
#include "support/PythonLines.h"

namespace vkozrl {
namespace {

using rtl::String;

// Reads one markup per UTF-8 line; writes its text per line, line feeds as U+0001.
constexpr char kTextContent[] = R"(
import sys
from html.parser import HTMLParser

class Text(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
    def handle_data(self, data):
        self.parts.append(data)
    def handle_starttag(self, tag, attrs):
        if tag in ('br', 'hr'):
            self.parts.append('\n')
    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

out = []
for line in sys.stdin.buffer.read().decode('utf-8').split('\n')[:-1]:
    parser = Text()
    parser.feed(line)
    parser.close()
    out.append(''.join(parser.parts).replace('\n', '\x01'))
sys.stdout.buffer.write(''.join(s + '\n' for s in out).encode('utf-8'))
)";

std::vector<String> PythonText(const std::vector<String>& AMarkups) {
  std::vector<String> result = testsupport::RunPythonPerLine(kTextContent, AMarkups);
  for (String& text : result) {
    std::replace(text.begin(), text.end(), u'\x01', u'\n');
    // The table's "&nbsp;" stands for the plain space, the standard's for U+00A0.
    std::replace(text.begin(), text.end(), u'\u00a0', u' ');
  }
  return result;
}

// Well-formed markup of the engine's language from a fixed-seed generator: words, every
// entity of the table, and nested tags with attributes in either letter case.
class TMarkupGenerator {
 public:
  String Markup() { return Content(0); }

 private:
  String Content(int ADepth) {
    String result;
    for (unsigned n = Below(6) + 1; n > 0; --n) {
      switch (Below(ADepth < 4 ? 6 : 3)) {
        case 0: result += Word(); break;
        case 1: result += Entity(); break;
        case 2: result += Void(); break;
        default: result += Element(ADepth); break;
      }
    }
    return result;
  }

  String Word() {
    static const String letters = u"abcXYZ019 .,!?-\u00e9\u20ac";
    String word;
    for (unsigned n = Below(8) + 1; n > 0; --n) word += letters[Below(letters.size())];
    return word;
  }

  String Entity() {
    const TVKOZRLMarkupEntity& row = MarkupEntities()[Below(kMarkupEntityCount)];
    return (row.Text.front() == u'&' ? u"" : u"&") + String(row.Text);
  }

  String Void() {
    static const char16_t* const tags[] = {u"<br>", u"<BR/>", u"<br />", u"<hr>", u"<img src=\"pic\">"};
    return tags[Below(std::size(tags))];
  }

  String Element(int ADepth) {
    static const char16_t* const opening[] = {u"b",
                                              u"I",
                                              u"u",
                                              u"s",
                                              u"hi",
                                              u"a href=\"x&amp;y\"",
                                              u"font color='#FF0000' size=20",
                                              u"FONT face=\"DejaVu Serif\" bgcolor=red"};
    const String tag = opening[Below(std::size(opening))];
    return u"<" + tag + u">" + Content(ADepth + 1) + u"</" + tag.substr(0, tag.find(u' ')) + u">";
  }

  unsigned Below(size_t N) { return unsigned(FRandom() % N); }

  std::mt19937 FRandom{20261214};
};

TEST(HTMLEngineOracle, TextContentAgreesWithPythonsParser) {
  std::vector<String> markups = {u"plain", u"a<br>b<hr>c", u"<b>x</b> &lt;tag&gt; &amp; &quot;q&quot;",
                                 u"&Otilde;&Otilde &middot;x", u"<a href=\"t\">link</a>"};
  TMarkupGenerator generator;
  for (int i = 0; i < 300; ++i) markups.push_back(generator.Markup());
  const std::vector<String> expected = PythonText(markups);
  ASSERT_EQ(expected.size(), markups.size());
  testsupport::TRecordingHTMLCanvas canvas;
  for (size_t i = 0; i < markups.size(); ++i)
    EXPECT_EQ(testsupport::HTMLDraw(canvas, markups[i]).Strip, expected[i]) << testsupport::QuotedText(markups[i]);
}

}  // namespace
}  // namespace vkozrl
