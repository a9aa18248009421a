// Malformed header blocks: reading one never fails otherwise than by refusing a line, and
// what is kept stays within the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/network/HttpHeaderLines.h"
#include "support/Malformed.h"

namespace ios {
namespace {

using TMalformedHeaderBytes = std::vector<std::uint8_t>;

// Copies the text's bytes into the byte vector the malformed-input helpers work on.
TMalformedHeaderBytes HeaderBytesOf(const std::string& AText) {
  return TMalformedHeaderBytes(AText.begin(), AText.end());
}

TEST(MalformedHttpHeaderLinesTest, EndsCleanlyWithinTheLimits) {
  const std::vector<TMalformedHeaderBytes> samples = {
      HeaderBytesOf("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\n"),
      HeaderBytesOf("HTTP/1.1 302 Found\r\nLocation: /x\r\nX-Fold: a\r\n\tb\r\n\r\nHTTP/2 404\r\nA: 1\r\na: 2\r\n\r\n"),
  };
  // The shared byte specials are extended with header fragments: line ends, colon, blank, tab,
  // status prefixes, a lone UTF-8 lead byte and 0xFF.
  std::vector<TMalformedHeaderBytes> specials = testsupport::ByteSpecials();
  for (const char* fragment : {"\r\n", "\n", ":", " ", "\t", "HTTP/", "HTTP/1.1 ", "\xC3", "\xFF"})
    specials.push_back(HeaderBytesOf(fragment));
  // Each input built from the samples and specials is split into lines and fed in; the first
  // refused line ends the feeding without failing.
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, specials, 2000, [](const TMalformedHeaderBytes& AInput) {
    THttpHeaderLines lines;
    const std::string text(AInput.begin(), AInput.end());
    return testsupport::EndsCleanly([&] {
      for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (!lines.AddLine(std::string_view(text).substr(start, end - start))) break;
        start = end;
      }
      // A status outside 0 to 999, more than kMaxFields fields, or a field with an empty name
      // throws, so that input does not end cleanly.
      if (lines.StatusCode() < 0 || lines.StatusCode() > 999 || lines.Fields().size() > THttpHeaderLines::kMaxFields)
        throw std::logic_error("past the limits");
      for (const auto& [name, value] : lines.Fields())
        if (name.empty()) throw std::logic_error("a field without a name");
    });
  }));
}

}  // namespace
}  // namespace ios
