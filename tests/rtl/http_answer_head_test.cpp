// The head of an answer, read line by line.
#include "rtl/HttpAnswerHead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtl {
namespace {

// Feeds ABlock line by line (each with its line end); false when a line was refused.
bool FeedHeadLines(THttpAnswerHead& AHead, const std::string& ABlock) {
  for (std::size_t start = 0; start < ABlock.size();) {
    std::size_t end = ABlock.find('\n', start);
    end = end == std::string::npos ? ABlock.size() : end + 1;
    if (!AHead.AddLine(std::string_view(ABlock).substr(start, end - start))) return false;
    start = end;
  }
  return true;
}

TEST(HttpAnswerHeadTest, ReadsTheFinalResponsesHead) {
  const struct {
    const char* Name;
    std::string Block;
    bool Accepted;
    int Status;
    std::vector<THttpField> Fields;
  } rows[] = {
      {"plain",
       "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-A:  spaced  \r\n\r\n",
       true,
       200,
       {{"Content-Type", "text/plain"}, {"X-A", "spaced"}}},
      {"HTTP/2 has no reason", "HTTP/2 204\r\n\r\n", true, 204, {}},
      // An interim answer comes first: only the final one counts.
      {"after an interim answer",
       "HTTP/1.1 103 Early Hints\r\nLink: </s>\r\n\r\nHTTP/1.1 201 Created\r\nX-B: 1\r\n\r\n",
       true,
       201,
       {{"X-B", "1"}}},
      // Repeated names join as a dictionary of fields would hold them.
      {"repeated name",
       "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nset-cookie: b=2\r\n\r\n",
       true,
       200,
       {{"Set-Cookie", "a=1, b=2"}}},
      {"folded value", "HTTP/1.1 200 OK\r\nX-Long: one\r\n two\r\n\r\n", true, 200, {{"X-Long", "one two"}}},
      // A fold belongs to the field before it, whatever it looks like: never a field of its own.
      {"a field folded after a blank",
       "HTTP/1.1 302 Found\r\nX-A: 1\r\n Location: http://o/x\r\n\r\n",
       true,
       302,
       {{"X-A", "1 Location: http://o/x"}}},
      {"a field folded after a tab",
       "HTTP/1.1 302 Found\r\nX-A: 1\r\n\tLocation: http://o/x\r\n\r\n",
       true,
       302,
       {{"X-A", "1 Location: http://o/x"}}},
      // A fold continues the field its line joined, which need not be the last one listed.
      {"fold after a repeated name",
       "HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nA: 3\r\n 4\r\n\r\n",
       true,
       200,
       {{"A", "1, 3 4"}, {"B", "2"}}},
      // The line a fold continues was skipped: so is the fold.
      {"fold after a skipped line", "HTTP/1.1 200 OK\r\nA: 1\r\nnonsense\r\n 2\r\n\r\n", true, 200, {{"A", "1"}}},
      {"UTF-8 value", "HTTP/1.1 200 OK\r\nX-Name: n\xC3\xA4me\r\n\r\n", true, 200, {{"X-Name", "n\xC3\xA4me"}}},
      // Lines that are no fields are skipped, not trusted.
      {"no colon, bad name, a bare CR",
       "HTTP/1.1 200 OK\r\nnonsense\r\nBad Name: x\r\n: empty\r\nX-A: 1\rX-B: 2\r\nOk: y\r\n\r\n",
       true,
       200,
       {{"Ok", "y"}}},
      // After the head only a chunked body's trailer comes: its lines are never head fields,
      // not even one that looks like a status line.
      {"a trailer", "HTTP/1.1 200 OK\r\nX-A: 1\r\n\r\nX-A: 2\r\nX-B: 3\r\n\r\n", true, 200, {{"X-A", "1"}}},
      {"a status line in a trailer",
       "HTTP/1.1 200 OK\r\nX-A: 1\r\n\r\nHTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n",
       true,
       200,
       {{"X-A", "1"}}},
      {"a trailer past the limits",
       "HTTP/1.1 200 OK\r\n\r\nX-Big: " + std::string(THttpAnswerHead::kMaxBytes, 'a') + "\r\nHTTP/1.1 abc\r\n",
       true,
       200,
       {}},
      // Where a head begins and ends is libcurl's reading: a status line only where a head
      // begins (the answer's first line, or the first after an interim head), the end at a line
      // that begins with CR or LF, whatever follows on it; a status no answer here has is refused.
      // Inside a head, a line that begins with "HTTP/" reads as no field: it is skipped.
      {"a status line inside a head",
       "HTTP/1.1 200 OK\r\nHTTP/1.1 302 Found: x\r\nLocation: /x\r\n\r\n",
       true,
       200,
       {{"Location", "/x"}}},
      {"a 200's status line after a Location",
       "HTTP/1.1 302 Found\r\nLocation: /x\r\nHTTP/1.1 200 OK: x\r\n\r\n",
       true,
       302,
       {{"Location", "/x"}}},
      {"an interim status line inside a head",
       "HTTP/1.1 302 Found\r\nHTTP/1.1 100 Continue\r\nLocation: /x\r\n\r\n",
       true,
       302,
       {{"Location", "/x"}}},
      // What follows the line that ends the head is the body, then a trailer.
      {"a line of CR and text", "HTTP/1.1 200 OK\r\nX-A: 1\r\n\rX\r\nX-B: 2\r\n\r\n", true, 200, {{"X-A", "1"}}},
      {"a line of two CRs", "HTTP/1.1 200 OK\r\nX-A: 1\r\n\r\r\nX-B: 2\r\n\r\n", true, 200, {{"X-A", "1"}}},
      {"lines ended by LF alone", "HTTP/1.1 200 OK\nX-A: 1\n\nX-B: 2\n", true, 200, {{"X-A", "1"}}},
      {"a CR line after an interim head",
       "HTTP/1.1 103 Early Hints\r\nLink: </s>\r\n\rX\r\nHTTP/1.1 204 No Content\r\nX-B: 2\r\n\r\n",
       true,
       204,
       {{"X-B", "2"}}},
      // An interim head that no final one follows ends nothing.
      {"an interim head alone", "HTTP/1.1 100 Continue\r\n\r\n", true, 100, {}},
      // A head begins with a status line, and with nothing else.
      {"a status line in lower case", "http/1.1 302 Found\r\nLocation: /x\r\n\r\n", false, 0, {}},
      {"a field first", "Location: /x\r\n\r\n", false, 0, {}},
      {"a blank before the status line", " HTTP/1.1 200 OK\r\n\r\n", false, 0, {}},
      {"a field after an interim head", "HTTP/1.1 103 Early Hints\r\n\r\nLocation: /x\r\n\r\n", false, 103, {}},
      // A status that no answer here has.
      {"a status below 100", "HTTP/1.1 099 Low\r\n\r\n", false, 0, {}},
      {"a status above 599", "HTTP/1.1 600 High\r\n\r\n", false, 0, {}},
      {"a switch of protocols", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n", false, 0, {}},
      {"the highest status", "HTTP/1.1 599 High\r\n\r\n", true, 599, {}},
      {"status without digits", "HTTP/1.1 abc\r\n", false, 0, {}},
      {"status too long", "HTTP/1.1 2000 OK\r\n", false, 0, {}},
      {"status line cut", "HTTP/1.1\r\n", false, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    THttpAnswerHead head;
    EXPECT_EQ(FeedHeadLines(head, row.Block), row.Accepted);
    EXPECT_EQ(head.StatusCode(), row.Status);
    EXPECT_EQ(head.Fields(), row.Fields);
    // Each block holds whole heads: one has ended where the final one came.
    EXPECT_EQ(head.Ended(), row.Accepted && row.Status >= 200);
  }
}

// The answer's end ends a final head that no line ended, as it does for libcurl; without a
// final head there is no answer.
TEST(HttpAnswerHeadTest, TheAnswersEndEndsAFinalHeadOnly) {
  const struct {
    std::string Block;
    bool Answered;
    bool SendsOn;
  } rows[] = {
      {"HTTP/1.1 302 Found\r\nLocation: /x\r\n", true, true},
      {"HTTP/1.1 200 OK\r\n\r\n", true, false},
      {"HTTP/1.1 100 Continue\r\n\r\n", false, false},
      {"HTTP/1.1 103 Early Hints\r\nLocation: /x\r\n", false, false},
      {"", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Block);
    THttpAnswerHead head;
    ASSERT_TRUE(FeedHeadLines(head, row.Block));
    EXPECT_EQ(head.EndAnswer(), row.Answered);
    EXPECT_EQ(head.Ended(), row.Answered);
    EXPECT_EQ(head.SendsOn(), row.SendsOn);
  }
}

// A line handed over with the status the client library read: a status read otherwise here is
// refused, so that the status is always the client library's.
TEST(HttpAnswerHeadTest, KeepsToTheClientLibrarysStatus) {
  THttpAnswerHead head;
  EXPECT_TRUE(head.AddLine("HTTP/1.1 103 Early Hints\r\n", 103));
  EXPECT_TRUE(head.AddLine("\r\n", 103));
  EXPECT_TRUE(head.AddLine("HTTP/1.1 302 Found\r\n", 302));
  EXPECT_TRUE(head.AddLine("Location: /x\r\n", 302));
  EXPECT_FALSE(head.AddLine("X-A: 1\r\n", 200));
  THttpAnswerHead other;
  // libcurl reads "HTTP/1.1  200 OK" (two blanks) as 200; this reader reads no status there.
  EXPECT_FALSE(other.AddLine("HTTP/1.1  200 OK\r\n", 200));
}

// Whether an answer sends its request on, and where to: its own "Location", in any letter
// case, resolved against the URL that answered; never one of a fold or of the trailer.
TEST(HttpAnswerHeadTest, HandsTheStatusAndLocationToTheRedirectRule) {
  using TNext = THttpRedirects::TNext;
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
      {"HTTP/1.1 302 Found\r\nX-A: 1\r\n Location: http://o/x\r\n\r\n", false, TNext::Final, "http://h/a"},
      // The trailer neither gives a Location nor takes the head's away.
      {"HTTP/1.1 302 Found\r\nTransfer-Encoding: chunked\r\n\r\nLocation: http://o/x\r\n\r\n", false, TNext::Final,
       "http://h/a"},
      {"HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nLocation: http://o/x\r\n\r\n", true, TNext::Follow, "http://h/x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Block);
    THttpAnswerHead head;
    ASSERT_TRUE(FeedHeadLines(head, row.Block));
    EXPECT_EQ(head.SendsOn(), row.SendsOn);
    THttpRedirects redirects("http://h/a", "GET");
    EXPECT_EQ(head.HandTo(redirects), row.Next);
    EXPECT_EQ(redirects.Url(), row.Url);
  }
  THttpAnswerHead head;
  ASSERT_TRUE(FeedHeadLines(head, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"));
  ASSERT_NE(head.Field("content-type"), nullptr);
  EXPECT_EQ(*head.Field("content-type"), "text/plain");
  EXPECT_EQ(head.Field("Location"), nullptr);
  // The fields handed on keep the first Location, never a joined one.
  THttpAnswerHead moved;
  ASSERT_TRUE(FeedHeadLines(moved, "HTTP/1.1 302 Found\r\nLocation: /la\r\nLocation: /lb\r\n\r\n"));
  ASSERT_NE(moved.Field("Location"), nullptr);
  EXPECT_EQ(*moved.Field("Location"), "/la");
  // A query for one field answers with its first line, folds joined, whatever follows.
  THttpAnswerHead repeated;
  ASSERT_TRUE(
      FeedHeadLines(repeated, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n 6\r\nB: 1\r\ncontent-length: 7\r\n\r\n"));
  EXPECT_EQ(repeated.FirstField("content-length"), "5 6");
  EXPECT_EQ(repeated.FirstField("B"), "1");
  EXPECT_EQ(repeated.FirstField("X"), std::nullopt);
}

TEST(HttpAnswerHeadTest, RefusesHeadsPastTheLimits) {
  std::string many = "HTTP/1.1 200 OK\r\n";
  for (std::size_t i = 0; i <= THttpAnswerHead::kMaxFields; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
  THttpAnswerHead counted;
  EXPECT_FALSE(FeedHeadLines(counted, many));
  EXPECT_EQ(counted.Fields().size(), THttpAnswerHead::kMaxFields);

  THttpAnswerHead sized;
  EXPECT_FALSE(FeedHeadLines(sized, "HTTP/1.1 200 OK\r\nX-Big: " + std::string(THttpAnswerHead::kMaxBytes, 'a')));
}

}  // namespace
}  // namespace rtl
