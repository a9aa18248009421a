// Malformed header lines of a caller, through the redirect rule: reading never fails, and
// what goes on is CR LF lines of fields that read back as themselves, without a credential
// at another origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"
#include "support/Malformed.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes BytesOf(const std::string& AText) { return TBytes(AText.begin(), AText.end()); }

// Whether ALines are whole "Name: value" CR LF lines, none of a credential unless AOrigin.
testing::AssertionResult Sendable(const std::string& ALines, bool AOrigin) {
  // Walks ALines one CR LF line at a time, so empty input passes, any text after the last CR LF
  // fails, and a lone LF stays inside its line's text and fails the field check.
  for (std::size_t start = 0; start < ALines.size();) {
    const std::size_t end = ALines.find("\r\n", start);
    if (end == std::string::npos) return testing::AssertionFailure() << "a line without CR LF";
    const std::string_view text = std::string_view(ALines).substr(start, end - start);
    const rtl::THttpFieldLine line = rtl::ReadHttpFieldLine(text);
    // A line passes only if it reads as a field and its name, ": " and value give back exactly its
    // text, e.g. "X-A: 1" passes but "X-A:1" cannot.
    if (line.Kind != rtl::THttpFieldLine::TKind::Field ||
        text != std::string(line.Name) + ": " + std::string(line.Value))
      return testing::AssertionFailure() << "no field line: " << testing::PrintToString(std::string(text));
    std::string name(line.Name);
    // Names are lowered first, so "COOKIE" and "Authorization" are caught in any case.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(c)); });
    if (!AOrigin && (name == "authorization" || name == "proxy-authorization" || name == "cookie"))
      return testing::AssertionFailure() << "a credential at another origin";
    start = end + 2;
  }
  return testing::AssertionSuccess();
}

TEST(MalformedHttpFieldLinesTest, OnlyWholeFieldLinesGoOn) {
  const std::vector<TBytes> samples = {
      BytesOf("Authorization: Basic dTpw\r\nCookie: a=1\r\nX-A: 1\r\n\r\n"),
      BytesOf("X-A: 1\r\n\tmore\r\nProxy-Authorization: p\nContent-Type: text/plain\r\n"),
  };
  std::vector<TBytes> specials = testsupport::ByteSpecials();
  for (const char* fragment : {"\r\n", "\n", "\r", ":", " ", "\t", "Authorization", "cookie:", "\x7F", "\xC3"})
    specials.push_back(BytesOf(fragment));
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, specials, 2000, [](const TBytes& AInput) {
    const std::string lines(AInput.begin(), AInput.end());
    rtl::THttpRedirects redirects("http://a.example/", "POST");
    const std::string first = redirects.LinesToSend(lines);
    if (testing::AssertionResult sendable = Sendable(first, true); !sendable) return sendable;
    // Reading the sent lines and writing them again must give the same bytes.
    if (rtl::HttpFieldLines(rtl::ReadHttpFieldLines(first)) != first)
      return testing::AssertionFailure() << "the lines do not read back as themselves";
    // After a 303 to another host, the same caller lines are sent again and must now carry no
    // Authorization, Proxy-Authorization or Cookie.
    redirects.Answer(303, "http://b.example/");
    return Sendable(redirects.LinesToSend(lines), false);
  }));
}

}  // namespace
