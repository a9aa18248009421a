// python3's html.parser and urljoin as the judge of the web data collector: a page served
// on 127.0.0.1 is collected, and its image sources and links must be those python finds in
// the same page, resolved against the page's address.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/LocalHttpServer.h"
#include "support/Python.h"
#include "support/ScopedEnv.h"
#include "windows/installer-support/WebData.h"

namespace brantel {
namespace {

using Lines = std::vector<std::string>;

// Reads the page's address (first line) and the page, and prints "img <url>" and "a <url>"
// for each image and link in page order.
constexpr char kJudge[] = R"(
import sys
from html.parser import HTMLParser
from urllib.parse import urljoin
base = sys.stdin.readline().rstrip('\n')
page = sys.stdin.read()
class Finder(HTMLParser):
    def handle_starttag(self, tag, attrs):
        wanted = {'img': 'src', 'a': 'href'}.get(tag)
        for name, value in attrs:
            if name == wanted and value is not None:
                print(tag, urljoin(base, value))
Finder().feed(page)
)";

constexpr char kPage[] = R"(<!DOCTYPE html>
<html><head><title>Guide</title></head>
<body>
<IMG SRC="pic.png" alt="a picture"><img width="3" src="../img/a.gif">
<img src="/root.jpg"><img src="//cdn.example/c.png"><img src="https://other.example/x.jpg">
<img src="./deep/../flat.png">
<p><a href="?q=1">query</a> <a href="#part">part</a> <A HREF="sub/page.html?x=1#y">sub</A></p>
<a class="c" href="./here.html">here</a> <a href="../../../up.html">up</a>
<a href="mailto:someone@example.org">mail</a> <a href="https://other.example/dl/setup.exe">dl</a>
<a href="//mirror.example/setup.exe">mirror</a> <a href="/abs/path/">abs</a>
</body></html>
)";

Lines JudgeLines(const std::string& AOutput) {
  Lines lines;
  std::istringstream in(AOutput);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WebDataOracleTest, ImagesAndLinksAreThoseHtmlParserAndUrljoinFind) {
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const testsupport::TLocalHttpServer server([](httplib::Server& AServer) {
    AServer.Get("/docs/guide/index.html", [](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_content(kPage, "text/html");
    });
  });
  const std::string url = server.Url("/docs/guide/index.html");
  const std::unique_ptr<TWebData> collector(rtl::New<TWebData>(nullptr));
  collector->Data()->Add()->SetURL(url);
  ASSERT_TRUE(collector->Collect());
  Lines ours;
  for (const std::string& image : collector->Images()) ours.push_back("img " + image);
  for (const std::string& link : collector->HyperLinks()) ours.push_back("a " + link);
  Lines judged = JudgeLines(testsupport::RunPython(kJudge, url + "\n" + kPage));
  // The collector lists all images first, then all links; python meets them in page order.
  std::stable_partition(judged.begin(), judged.end(),
                        [](const std::string& ALine) { return ALine.starts_with("img "); });
  EXPECT_EQ(ours, judged);
  EXPECT_EQ(judged.size(), 15u);
}

}  // namespace
}  // namespace brantel
