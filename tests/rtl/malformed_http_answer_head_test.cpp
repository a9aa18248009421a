// Malformed answer heads: reading one never fails otherwise than by refusing a line, what is
// kept stays within the limits, only a status line where a head begins sets the status, and no
// line after the head's end changes what it says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rtl/HttpAnswerHead.h"
#include "support/Malformed.h"

namespace rtl {
namespace {

using TMalformedHeaderBytes = std::vector<std::uint8_t>;

TMalformedHeaderBytes HeaderBytesOf(const std::string& AText) {
  return TMalformedHeaderBytes(AText.begin(), AText.end());
}

TEST(MalformedHttpAnswerHeadTest, EndsCleanlyWithinTheLimits) {
  const std::vector<TMalformedHeaderBytes> samples = {
      HeaderBytesOf("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\n"),
      HeaderBytesOf("HTTP/1.1 100 Continue\r\n\r\nHTTP/2 404\r\nA: 1\r\na: 2\r\nX-Fold: a\r\n\tb\r\n\r\n"),
      HeaderBytesOf("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nLocation: /y\r\nHTTP/1.1 200 OK\r\n\r\n"),
      HeaderBytesOf("HTTP/1.1 103 Early Hints\r\nHTTP/1.1 200 OK: x\r\n\rX\r\nHTTP/1.1 302 Found\r\nA: 1\r\n\r\r\n"),
  };
  std::vector<TMalformedHeaderBytes> specials = testsupport::ByteSpecials();
  for (const char* fragment : {"\r\n", "\n", "\r", ":", " ", "\t", "HTTP/", "HTTP/1.1 ", "\xC3", "\xFF"})
    specials.push_back(HeaderBytesOf(fragment));
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, specials, 2000, [](const TMalformedHeaderBytes& AInput) {
    THttpAnswerHead head;
    std::optional<THttpAnswerHead> ended;
    const std::string text(AInput.begin(), AInput.end());
    return testsupport::EndsCleanly([&] {
      bool headMayBegin = true;  // the line follows nothing or one that begins with CR or LF
      for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const int status = head.StatusCode();
        if (!head.AddLine(line)) break;
        if (head.StatusCode() != status && !(headMayBegin && line.starts_with("HTTP/")))
          throw std::logic_error("a status from a line where no head begins");
        headMayBegin = line.front() == '\r' || line.front() == '\n';
        if (head.Ended() && !ended) ended = head;
        start = end;
      }
      if ((head.StatusCode() != 0 && (head.StatusCode() < 100 || head.StatusCode() > 599)) ||
          head.Fields().size() > THttpAnswerHead::kMaxFields)
        throw std::logic_error("past the limits");
      for (const THttpField& field : head.Fields())
        if (field.Name.empty()) throw std::logic_error("a field without a name");
      if (ended && (ended->StatusCode() != head.StatusCode() || ended->Fields() != head.Fields()))
        throw std::logic_error("a line after the head changed it");
      if (head.EndAnswer() != (head.StatusCode() >= 200)) throw std::logic_error("an answer without a final head");
    });
  }));
}

}  // namespace
}  // namespace rtl
