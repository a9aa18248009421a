// The web data collector's page parsers: links resolved as RFC 3986 resolves them, text
// lines, marked data, image sources and hyperlinks.
#include <gtest/gtest.h>

#include "windows/installer-support/WebData.h"

namespace brantel {
namespace {

using Lines = std::vector<std::string>;

TEST(WebDataPageTest, LinksResolveAsRfc3986Says) {
  const struct {
    const char* Page;
    const char* Link;
    const char* Absolute;
  } rows[] = {
      // The examples of RFC 3986 section 5.4 against its base.
      {"http://a/b/c/d;p?q", "g:h", "g:h"},
      {"http://a/b/c/d;p?q", "g", "http://a/b/c/g"},
      {"http://a/b/c/d;p?q", "./g", "http://a/b/c/g"},
      {"http://a/b/c/d;p?q", "g/", "http://a/b/c/g/"},
      {"http://a/b/c/d;p?q", "/g", "http://a/g"},
      {"http://a/b/c/d;p?q", "//g", "http://g"},
      {"http://a/b/c/d;p?q", "?y", "http://a/b/c/d;p?y"},
      {"http://a/b/c/d;p?q", "g?y", "http://a/b/c/g?y"},
      {"http://a/b/c/d;p?q", "#s", "http://a/b/c/d;p?q#s"},
      {"http://a/b/c/d;p?q", "g?y#s", "http://a/b/c/g?y#s"},
      {"http://a/b/c/d;p?q", ";x", "http://a/b/c/;x"},
      {"http://a/b/c/d;p?q", "", "http://a/b/c/d;p?q"},
      {"http://a/b/c/d;p?q", ".", "http://a/b/c/"},
      {"http://a/b/c/d;p?q", "..", "http://a/b/"},
      {"http://a/b/c/d;p?q", "../g", "http://a/b/g"},
      {"http://a/b/c/d;p?q", "../../g", "http://a/g"},
      {"http://a/b/c/d;p?q", "../../../../g", "http://a/g"},
      {"http://a/b/c/d;p?q", "/./g", "http://a/g"},
      {"http://a/b/c/d;p?q", "/../g", "http://a/g"},
      {"http://a/b/c/d;p?q", "g.", "http://a/b/c/g."},
      {"http://a/b/c/d;p?q", "..g", "http://a/b/c/..g"},
      {"http://a/b/c/d;p?q", "./g/.", "http://a/b/c/g/"},
      {"http://a/b/c/d;p?q", "g/../h", "http://a/b/c/h"},
      {"http://a/b/c/d;p?q", "g;x=1/../y", "http://a/b/c/y"},
      {"http://a/b/c/d;p?q", "g#s/../x", "http://a/b/c/g#s/../x"},
      {"http://a/b/c/d;p?q", "http:g", "http:g"},  // strict: a scheme makes a link whole
      // A page in a folder, at the server's root and without a path.
      {"http://host/dir/page.html", "pic.gif", "http://host/dir/pic.gif"},
      {"http://host/dir/page.html", "/top.html", "http://host/top.html"},
      {"http://host", "page.html", "http://host/page.html"},
      {"http://host:8080/", "a b.html", "http://host:8080/a b.html"},
      // Absolute https and network-path links stay; so do other schemes.
      {"http://host/dir/", "https://other/x.png", "https://other/x.png"},
      {"https://host/dir/", "//cdn.example/x.png", "https://cdn.example/x.png"},
      {"http://host/dir/", "mailto:someone@example.org", "mailto:someone@example.org"},
      {"http://host/dir/", "HTTP://OTHER/Y", "HTTP://OTHER/Y"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(MakeAbsoluteURL(row.Page, row.Link), row.Absolute) << row.Page << " + " << row.Link;
}

TEST(WebDataPageTest, PageTextEndsEveryLineWithCrLf) {
  const struct {
    const char* Bytes;
    const char* Text;
  } rows[] = {
      {"", ""},
      {"one", "one\r\n"},
      {"one\n", "one\r\n"},
      {"one\ntwo\r\nthree\rfour", "one\r\ntwo\r\nthree\r\nfour\r\n"},
      {"\n\n", "\r\n\r\n"},  // empty lines stay
      {"a\r\r\nb", "a\r\n\r\nb\r\n"},
  };
  for (const auto& row : rows) EXPECT_EQ(PageLines(row.Bytes), row.Text) << row.Bytes;
}

TEST(WebDataPageTest, MarkedDataLiesBetweenTheFirstOccurrences) {
  const std::string page = "head <b>x</b> <td>Price</td><td>12</td> <td>Price</td><td>13</td>";
  const struct {
    const char* First;
    const char* From;
    const char* To;
    std::optional<std::string> Data;
  } rows[] = {
      {"", "", "", page},                          // no first marker: the whole page
      {"Price", "<td>", "</td>", "12"},            // first occurrences only
      {"Price", "", "</td> <td>", "</td><td>12"},  // an empty second marker is skipped
      {"<b>", "", "</b>", "x"},                    //
      {"Price", "<td>", "", std::nullopt},         // no end marker: nothing
      {"Price", "<th>", "</td>", std::nullopt},    // a second marker that is missing
      {"Cost", "", "</td>", std::nullopt},         // a first marker that is missing
      {"13</td>", "", "</td>", std::nullopt},      // the end marker not after the first
      {"price", "<td>", "</td>", std::nullopt},    // letter case counts
  };
  for (const auto& row : rows)
    EXPECT_EQ(FindMarkedData(page, row.First, row.From, row.To), row.Data) << row.First << "|" << row.From;
}

TEST(WebDataPageTest, ImageSourcesAndLinksAreTakenAsWritten) {
  const struct {
    const char* Page;
    Lines Images;
    Lines Links;
  } rows[] = {
      {R"(<IMG SRC="a.gif"><img alt="x" src="b.png">)", {"a.gif", "b.png"}, {}},
      // A tag without a double-quoted source takes the next one further on.
      {R"(<img src='a.gif'> text <img src="b.jpg">)", {"b.jpg"}, {}},
      {R"(<img src="open)", {}, {}},
      {R"(<a href="x.html">x</a> <A HREF=y.html>y</A> <a name="n">)", {}, {"x.html", "y.html"}},
      // The link ends at the first double quote or ">".
      {R"(<a href="x.html>" >)", {}, {"x.html"}},
      {R"(<a href="">)", {}, {""}},
      {R"(<a href="no end)", {}, {}},
      {R"(<area href="map.html"><abbr>)", {}, {"map.html"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FindImageSources(row.Page), row.Images) << row.Page;
    EXPECT_EQ(FindHyperLinks(row.Page), row.Links) << row.Page;
  }
}

TEST(WebDataPageTest, ImageTypesFilterByExtensionInAnyCase) {
  const struct {
    const char* Source;
    bool All, Gif, Jpg, Png;
  } rows[] = {
      {"http://h/a.GIF", true, true, false, false},
      {"http://h/a.jpg?x", true, false, true, false},
      {"http://h/a.Png", true, false, false, true},
      {"http://h/a.svg", true, false, false, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IsImageOfType(row.Source, itAll), row.All) << row.Source;
    EXPECT_EQ(IsImageOfType(row.Source, itGIF), row.Gif) << row.Source;
    EXPECT_EQ(IsImageOfType(row.Source, itJPG), row.Jpg) << row.Source;
    EXPECT_EQ(IsImageOfType(row.Source, itPNG), row.Png) << row.Source;
  }
}

}  // namespace
}  // namespace brantel
