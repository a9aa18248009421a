// Pages cut short or mutated: the web data collector's parsers never fail, and what they
// give keeps its promises (sources and links end where their quote or ">" stands, data lies
// inside the page, page text is whole CR LF lines).
#include <gtest/gtest.h>

#include "support/Malformed.h"
#include "windows/installer-support/WebData.h"

namespace brantel {
namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

AssertionResult ParsesCleanly(const std::u16string& AInput) {
  // The page's bytes: the low byte of each unit.
  const std::string page(AInput.begin(), AInput.end());
  const std::string text = PageLines(page);
  if (!text.empty() && !text.ends_with("\r\n")) return AssertionFailure() << "page text without its last CR LF";
  for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos; at = text.find_first_of("\r\n", at + 2))
    if (text.compare(at, 2, "\r\n") != 0) return AssertionFailure() << "a lone line break at " << at;
  if (const auto data = FindMarkedData(text, "<p", "=", "</"); data && text.find(*data) == std::string::npos)
    return AssertionFailure() << "data that is not in the page";
  for (const std::string& source : FindImageSources(text)) {
    if (source.find('"') != std::string::npos) return AssertionFailure() << "a source with a quote";
    MakeAbsoluteURL("http://host/dir/page.html", source);
  }
  for (const std::string& link : FindHyperLinks(text)) {
    if (link.find_first_of("\">") != std::string::npos) return AssertionFailure() << "a link past its end";
    const std::string absolute = MakeAbsoluteURL("http://host/dir/page.html", link);
    if (absolute.empty()) return AssertionFailure() << "a link resolved to nothing";
  }
  MakeAbsoluteURL(page, page);
  return AssertionSuccess();
}

TEST(MalformedWebDataTest, PagesCutShortOrMutatedParseCleanly) {
  const std::vector<std::u16string> samples = {
      u"<html>\r\n<p class=\"v\">1.2</p>\n<IMG alt=x SRC=\"../a.gif\"><img src='b.png'>\r"
      u"<a href=\"//cdn/x?y#z\">x</a><A HREF=../../up.html>up</A><a href=\"\">",
      u"<a href=\"http://u:p@h:80/a/./b/../c;d?e#f\"><img src=\"/.././g\">",
  };
  for (const std::u16string& sample : samples)
    EXPECT_TRUE(testsupport::EndsCleanly<>([&] { EXPECT_TRUE(ParsesCleanly(sample)); }));
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, testsupport::TextSpecials(), 2000, ParsesCleanly));
}

}  // namespace
}  // namespace brantel
