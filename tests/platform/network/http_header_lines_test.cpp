// The header block of an answer, read line by line.
#include "platform/network/HttpHeaderLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ios {
namespace {

// Feeds ABlock line by line (each with its line end); false when a line was refused.
bool FeedHeaderLines(THttpHeaderLines& ALines, const std::string& ABlock) {
  for (std::size_t start = 0; start < ABlock.size();) {
    std::size_t end = ABlock.find('\n', start);
    end = end == std::string::npos ? ABlock.size() : end + 1;
    if (!ALines.AddLine(std::string_view(ABlock).substr(start, end - start))) return false;
    start = end;
  }
  return true;
}

TEST(HttpHeaderLinesTest, ReadsTheLastResponsesFields) {
  const struct {
    const char* Name;
    std::string Block;
    bool Accepted;
    int Status;
    std::vector<std::pair<rtl::String, rtl::String>> Fields;
  } rows[] = {
      {"plain",
       "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-A:  spaced  \r\n\r\n",
       true,
       200,
       {{u"Content-Type", u"text/plain"}, {u"X-A", u"spaced"}}},
      {"HTTP/2 has no reason", "HTTP/2 204\r\n\r\n", true, 204, {}},
      // An interim answer or a redirect comes first: only the last response counts.
      {"after a redirect",
       "HTTP/1.1 302 Found\r\nLocation: /b\r\n\r\nHTTP/1.1 201 Created\r\nX-B: 1\r\n\r\n",
       true,
       201,
       {{u"X-B", u"1"}}},
      // Repeated names join as a dictionary of fields would hold them.
      {"repeated name",
       "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nset-cookie: b=2\r\n\r\n",
       true,
       200,
       {{u"Set-Cookie", u"a=1, b=2"}}},
      {"folded value", "HTTP/1.1 200 OK\r\nX-Long: one\r\n two\r\n\r\n", true, 200, {{u"X-Long", u"one two"}}},
      // A fold continues the field its line joined, which need not be the last one listed.
      {"fold after a repeated name",
       "HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nA: 3\r\n 4\r\n\r\n",
       true,
       200,
       {{u"A", u"1, 3 4"}, {u"B", u"2"}}},
      // The line a fold continues was skipped: so is the fold.
      {"fold after a skipped line", "HTTP/1.1 200 OK\r\nA: 1\r\nnonsense\r\n 2\r\n\r\n", true, 200, {{u"A", u"1"}}},
      {"UTF-8 value", "HTTP/1.1 200 OK\r\nX-Name: n\xC3\xA4me\r\n\r\n", true, 200, {{u"X-Name", u"n\u00e4me"}}},
      // Lines that are no fields are skipped, not trusted.
      {"no colon, bad name, a bare CR",
       "HTTP/1.1 200 OK\r\nnonsense\r\nBad Name: x\r\n: empty\r\nX-A: 1\rX-B: 2\r\nOk: y\r\n\r\n",
       true,
       200,
       {{u"Ok", u"y"}}},
      {"status without digits", "HTTP/1.1 abc\r\n", false, 0, {}},
      {"status too long", "HTTP/1.1 2000 OK\r\n", false, 0, {}},
      {"status line cut", "HTTP/1.1\r\n", false, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    THttpHeaderLines lines;
    EXPECT_EQ(FeedHeaderLines(lines, row.Block), row.Accepted);
    EXPECT_EQ(lines.StatusCode(), row.Status);
    EXPECT_EQ(lines.Fields(), row.Fields);
  }
}

// Whether an answer sends its request on, and where to: its own "Location", in any letter
// case, resolved against the URL that answered.
TEST(HttpHeaderLinesTest, HandsTheStatusAndLocationToTheRedirectRule) {
  using TNext = rtl::THttpRedirects::TNext;
  const struct {
    std::string Block;
    bool SendsOn;
    TNext Next;
    const char* Url;  // afterwards
  } rows[] = {
      {"HTTP/1.1 302 Found\r\nlocation: /b?c\r\n\r\n", true, TNext::Follow, "http://h/b?c"},
      {"HTTP/1.1 307 Temporary\r\nLocation: https://other/\r\n\r\n", true, TNext::Follow, "https://other/"},
      {"HTTP/1.1 302 Found\r\n\r\n", false, TNext::Final, "http://h/a"},
      {"HTTP/1.1 304 Not Modified\r\nLocation: /b\r\n\r\n", false, TNext::Final, "http://h/a"},
      {"HTTP/1.1 301 Moved\r\nLocation: ftp://h/b\r\n\r\n", true, TNext::BadTarget, "http://h/a"},
      // "Location" is given once: lines that agree are one, lines that differ no redirect
      // (never their values joined by ", ").
      {"HTTP/1.1 302 Found\r\nLocation: /b\r\nLocation: /b\r\n\r\n", true, TNext::Follow, "http://h/b"},
      {"HTTP/1.1 302 Found\r\nLocation: /la\r\nLocation: /lb\r\n\r\n", false, TNext::Final, "http://h/a"},
      {"HTTP/1.1 302 Found\r\nLocation: /b\r\nX-A: 1\r\nlocation: http://o/b\r\n\r\n", false, TNext::Final,
       "http://h/a"},
      // A fold belongs to the line it continues, also for the second line.
      {"HTTP/1.1 302 Found\r\nLocation: /a\r\n b\r\nLocation: /a b\r\n\r\n", true, TNext::Follow, "http://h/a%20b"},
      {"HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /a\r\n b\r\n\r\n", false, TNext::Final, "http://h/a"},
      // A new response starts its lines afresh.
      {"HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nHTTP/1.1 302 Found\r\nLocation: /b\r\n\r\n", true, TNext::Follow,
       "http://h/b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Block);
    THttpHeaderLines lines;
    ASSERT_TRUE(FeedHeaderLines(lines, row.Block));
    EXPECT_EQ(lines.SendsOn(), row.SendsOn);
    rtl::THttpRedirects redirects("http://h/a", "GET");
    EXPECT_EQ(lines.HandTo(redirects), row.Next);
    EXPECT_EQ(redirects.Url(), row.Url);
  }
  THttpHeaderLines lines;
  ASSERT_TRUE(FeedHeaderLines(lines, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"));
  ASSERT_NE(lines.Field(u"content-type"), nullptr);
  EXPECT_EQ(*lines.Field(u"content-type"), u"text/plain");
  EXPECT_EQ(lines.Field(u"Location"), nullptr);
  // The fields handed on keep the first Location, never a joined one.
  ASSERT_TRUE(FeedHeaderLines(lines, "HTTP/1.1 302 Found\r\nLocation: /la\r\nLocation: /lb\r\n\r\n"));
  ASSERT_NE(lines.Field(u"Location"), nullptr);
  EXPECT_EQ(*lines.Field(u"Location"), u"/la");
}

TEST(HttpHeaderLinesTest, RefusesBlocksPastTheLimits) {
  std::string many = "HTTP/1.1 200 OK\r\n";
  for (std::size_t i = 0; i <= THttpHeaderLines::kMaxFields; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
  THttpHeaderLines counted;
  EXPECT_FALSE(FeedHeaderLines(counted, many));
  EXPECT_EQ(counted.Fields().size(), THttpHeaderLines::kMaxFields);

  THttpHeaderLines sized;
  EXPECT_FALSE(FeedHeaderLines(sized, "HTTP/1.1 200 OK\r\nX-Big: " + std::string(THttpHeaderLines::kMaxBytes, 'a')));
}

}  // namespace
}  // namespace ios
