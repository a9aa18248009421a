#include "rtl/HttpRedirects.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using rtl::THttpRedirects;
using TNext = THttpRedirects::TNext;

struct TResolveRow {
  const char* Base;
  const char* Location;
  std::optional<std::string> Expected;
};

TEST(HttpRedirects, ResolvesTargetsAsTheUrlStandardDoes) {
  const char* rfc = "http://a/b/c/d;p?q";
  const std::vector<TResolveRow> rows = {
      // RFC 3986, section 5.4.1: the normal examples.
      {rfc, "g", "http://a/b/c/g"},
      {rfc, "./g", "http://a/b/c/g"},
      {rfc, "g/", "http://a/b/c/g/"},
      {rfc, "/g", "http://a/g"},
      {rfc, "//g", "http://g/"},
      {rfc, "?y", "http://a/b/c/d;p?y"},
      {rfc, "g?y", "http://a/b/c/g?y"},
      {rfc, "#s", "http://a/b/c/d;p?q"},  // the fragment stays with the client
      {rfc, "g?y#s", "http://a/b/c/g?y"},
      {rfc, ";x", "http://a/b/c/;x"},
      {rfc, "", "http://a/b/c/d;p?q"},
      {rfc, ".", "http://a/b/c/"},
      {rfc, "..", "http://a/b/"},
      {rfc, "../g", "http://a/b/g"},
      {rfc, "../..", "http://a/"},
      {rfc, "../../g", "http://a/g"},
      {rfc, "g:h", std::nullopt},  // a scheme no request may go to
      // Section 5.4.2: the abnormal ones.
      {rfc, "../../../g", "http://a/g"},
      {rfc, "../../../../g", "http://a/g"},
      {rfc, "/./g", "http://a/g"},
      {rfc, "/../g", "http://a/g"},
      {rfc, "g.", "http://a/b/c/g."},
      {rfc, ".g", "http://a/b/c/.g"},
      {rfc, "g..", "http://a/b/c/g.."},
      {rfc, "..g", "http://a/b/c/..g"},
      {rfc, "./../g", "http://a/b/g"},
      {rfc, "./g/.", "http://a/b/c/g/"},
      {rfc, "g/./h", "http://a/b/c/g/h"},
      {rfc, "g/../h", "http://a/b/c/h"},
      {rfc, "g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {rfc, "g;x=1/../y", "http://a/b/c/y"},
      {rfc, "g?y/./x", "http://a/b/c/g?y/./x"},
      {rfc, "g#s/../x", "http://a/b/c/g"},
      {rfc, "http:g", std::nullopt},  // strict: a scheme without an authority has no host
      // Only http and https, with a host.
      {"http://h/", "https://other:8443/x", "https://other:8443/x"},
      {"https://h/a", "HTTP://Other/", "http://Other/"},
      {"http://h/", "ftp://h/file", std::nullopt},
      {"http://h/", "file:///etc/passwd", std::nullopt},
      {"http://h/", "data:text/plain,x", std::nullopt},
      {"http://h/", "javascript:alert(1)", std::nullopt},
      {"http://h/", "http:///x", std::nullopt},
      {"ftp://h/a", "/b", std::nullopt},
      // A host that a parser could read another way is no host.
      {"http://h/", "http://a b/", std::nullopt},
      {"http://h/", "http://u@a@b/", std::nullopt},
      {"http://h/", "http://a\\b/", std::nullopt},
      {"http://h/", "https://~u/g", std::nullopt},  // no host name holds '~'
      // A backslash is a slash to some parsers: the host would be b.example, not a.example.
      {"http://h/", "http://b.example\\@a.example/", std::nullopt},
      {"http://h/", "//b.example\\@a.example/", std::nullopt},
      {"http://h/", "http://a:99999/", std::nullopt},
      {"http://h/", "http://a:8x/", std::nullopt},
      {"http://h/", "http://[::1]:8080/x", "http://[::1]:8080/x"},
      {"http://h/", "http://[::g]/", std::nullopt},
      // Controls never pass; blanks and bytes above 0x7E are sent percent-encoded.
      {"http://h/", "/a\r\nSet-Cookie: x", std::nullopt},
      {"http://h/", "/a\tb", std::nullopt},
      {"http://h/", "/a\x7F", std::nullopt},  // DEL is a control too
      {"http://h/", "/a b?c d", "http://h/a%20b?c%20d"},
      {"http://h/", "/caf\xC3\xA9", "http://h/caf%C3%A9"},
      // A base's user information goes with a target on its server, not with another one.
      {"http://u:p@h/a/b", "c", "http://u:p@h/a/c"},
      {"http://u:p@h/a/b", "//other/", "http://other/"},
      {"http://h", "x", "http://h/x"},
  };
  for (const TResolveRow& row : rows)
    EXPECT_EQ(rtl::ResolveHttpRedirect(row.Base, row.Location), row.Expected) << row.Base << " + " << row.Location;
}

TEST(HttpRedirects, AnOriginIsSchemeHostAndPortInLowerCase) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"http://Example.COM/a", "http://example.com:80"},
      {"HTTPS://example.com", "https://example.com:443"},
      {"http://example.com:80/", "http://example.com:80"},
      {"http://u:p@example.com:8080/x?y", "http://example.com:8080"},  // credentials are no part of it
      {"http://[::1]:81/", "http://[::1]:81"},
      {"http://127.0.0.1:0080/", "http://127.0.0.1:80"},
      {"ftp://example.com/", ""},
      {"/relative", ""},
      {"http://", ""},
      {"http://a@b@c/", ""},
      {"http://a~b.example/", ""},            // '~' is no host character
      {"http://b.example\\@a.example/", ""},  // which host depends on the parser
      {"http://a.example/\x7F", ""},          // a control
  };
  for (const auto& [url, origin] : rows) EXPECT_EQ(rtl::HttpOrigin(url), origin) << url;
}

struct TVerbRow {
  int Status;
  const char* Method;
  const char* After;
  bool KeepsBody;
};

TEST(HttpRedirects, TheVerbAndBodyChangeAsHttpSays) {
  const std::vector<TVerbRow> rows = {
      // 303: "see other" - fetch it, whatever was sent.
      {303, "GET", "GET", false},
      {303, "HEAD", "HEAD", true},
      {303, "POST", "GET", false},
      {303, "PUT", "GET", false},
      {303, "DELETE", "GET", false},
      // 301 and 302: a POST becomes a GET, as clients have always done; others are kept.
      {301, "POST", "GET", false},
      {302, "POST", "GET", false},
      {301, "PUT", "PUT", true},
      {302, "DELETE", "DELETE", true},
      {302, "HEAD", "HEAD", true},
      // 307 and 308 send the same request again.
      {307, "POST", "POST", true},
      {308, "PUT", "PUT", true},
      {308, "DELETE", "DELETE", true},
  };
  for (const TVerbRow& row : rows) {
    THttpRedirects redirects("http://h/a", row.Method);
    ASSERT_EQ(redirects.Answer(row.Status, "/b"), TNext::Follow) << row.Status << row.Method;
    EXPECT_EQ(redirects.Url(), "http://h/b");
    EXPECT_EQ(redirects.Method(), row.After) << row.Status << " " << row.Method;
    EXPECT_EQ(redirects.KeepsBody(), row.KeepsBody) << row.Status << " " << row.Method;
  }
}

TEST(HttpRedirects, OnlyTheFiveRedirectStatusesWithALocationSendARequestOn) {
  for (const int status : {200, 204, 300, 304, 305, 306, 309, 399, 404}) {
    THttpRedirects redirects("http://h/a", "POST");
    EXPECT_EQ(redirects.Answer(status, "/x"), TNext::Final) << status;
    EXPECT_EQ(redirects.Url(), "http://h/a");
    EXPECT_EQ(redirects.Method(), "POST");
  }
  THttpRedirects withoutLocation("http://h/a", "GET");
  EXPECT_EQ(withoutLocation.Answer(302, std::nullopt), TNext::Final);
  THttpRedirects toFtp("http://h/a", "GET");
  EXPECT_EQ(toFtp.Answer(302, "ftp://h/x"), TNext::BadTarget);
  EXPECT_EQ(toFtp.Url(), "http://h/a");
}

TEST(HttpRedirects, TheEleventhRedirectEndsTheRequest) {
  THttpRedirects redirects("http://h/loop", "GET");
  for (int i = 1; i <= rtl::kMaxHttpRedirects; ++i) {
    ASSERT_EQ(redirects.Answer(302, "/loop"), TNext::Follow) << i;
    EXPECT_EQ(redirects.Count(), i);
  }
  EXPECT_EQ(redirects.Answer(302, "/loop"), TNext::TooMany);
  EXPECT_EQ(redirects.Answer(200, std::nullopt), TNext::Final);
}

// Where each of a caller's fields goes: first to the first URL with a body, then after a 307
// to another origin (the body kept), then after a 303 back at the first origin (a GET).
TEST(HttpRedirects, EachFieldOfTheCallersGoesWhereItsRoleAllows) {
  const struct {
    const char* Name;
    bool First, Other, Back;
  } rows[] = {
      {"Authorization", true, false, true},  // credentials stay with their origin
      {"proxy-authorization", true, false, true},
      {"COOKIE", true, false, true},
      {"Host", true, false, true},          // the caller's name for the first server's site
      {"Content-Type", true, true, false},  // the body's fields go with it
      {"content-encoding", true, true, false},
      {"Content-Language", true, true, false},
      {"Content-Location", true, true, false},
      {"Content-Length", false, false, false},  // the sender frames the body itself
      {"transfer-encoding", false, false, false},
      {"Accept", true, true, true},
      {"Content-Disposition-X", true, true, true},
  };
  for (const auto& row : rows) {
    THttpRedirects redirects("http://h:8080/a", "POST");
    EXPECT_EQ(redirects.SendsField(row.Name), row.First) << row.Name;
    ASSERT_EQ(redirects.Answer(307, "http://h:8081/b"), TNext::Follow);
    EXPECT_EQ(redirects.SendsField(row.Name), row.Other) << row.Name;
    ASSERT_EQ(redirects.Answer(303, "http://H:8080/c"), TNext::Follow);
    EXPECT_EQ(redirects.SendsField(row.Name), row.Back) << row.Name;
    // http and https are two origins, also on one host.
    ASSERT_EQ(redirects.Answer(302, "https://h:8080/d"), TNext::Follow);
    EXPECT_EQ(redirects.SendsField(row.Name), row.Other && row.Back) << row.Name;
  }
}

struct TLinesRow {
  std::string Lines;
  const char* First;  // the lines sent to the first URL
  const char* Other;  // after a 303 to another origin: no credentials, no fields of the body
};

// Every line handed on ends in CR LF and reads one way; a line that a reader could take
// another way (a fold, a bare CR, a blank before the colon) is not handed on, so no
// credential, nor a part of one, reaches another origin.
TEST(HttpRedirects, HeaderLinesGoAsTheirFieldsGoEachReadOneWay) {
  const std::vector<TLinesRow> rows = {
      {"Authorization: Basic dTpw\r\nContent-Type: text/plain\r\nX-A: 1\r\n",
       "Authorization: Basic dTpw\r\nContent-Type: text/plain\r\nX-A: 1\r\n", "X-A: 1\r\n"},
      // LF ends a line as CR LF does, the last may have no end; blanks around a value go.
      {"X-A:1\nCookie:  s1 ", "X-A: 1\r\nCookie: s1\r\n", "X-A: 1\r\n"},
      // A line without a field name is no field.
      {"no field\r\n: x\r\n\r\nX-A: 1\r\n", "X-A: 1\r\n", "X-A: 1\r\n"},
      // A line that begins with a blank or a tab continues the field above: the first has none.
      {" Authorization: s1\r\nX-A: 1\r\n", "X-A: 1\r\n", "X-A: 1\r\n"},
      {"\tCookie: s1\r\nX-A: 1\r\n", "X-A: 1\r\n", "X-A: 1\r\n"},
      // A folded field goes nowhere, whichever field its continuation looks like.
      {"X-A: 1\r\n Authorization: s1\r\nX-B: 2\r\n", "X-B: 2\r\n", "X-B: 2\r\n"},
      {"Authorization: Basic\r\n\ts1: x\r\n", "", ""},
      // A bare CR ends a line for some readers: its line goes nowhere.
      {"X-A: 1\rAuthorization: s1\r\nX-B: 2\r\n", "X-B: 2\r\n", "X-B: 2\r\n"},
      {"X-A: 1\n\rAuthorization: s1\n", "X-A: 1\r\n", "X-A: 1\r\n"},
      {"X-A: 1\r\r\nAuthorization: s1\r\n", "Authorization: s1\r\n", ""},
      // A blank before the colon: the name is no token, so some readers would drop the blank.
      {"Authorization : s1\r\nX-A: 1\r\n", "X-A: 1\r\n", "X-A: 1\r\n"},
      // Other controls neither (a NUL ends a line of C text); tabs and bytes above 0x7E may.
      {"X-A: 1\0Cookie: s1\r\nX-B: 2\r\n"s, "X-B: 2\r\n", "X-B: 2\r\n"},
      {"X-A: a\tb\r\nX-B: caf\xC3\xA9\r\n", "X-A: a\tb\r\nX-B: caf\xC3\xA9\r\n", "X-A: a\tb\r\nX-B: caf\xC3\xA9\r\n"},
      // The caller's host only at the first origin; its framing nowhere: the sender frames.
      {"Host: s1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\nX-A: 1\r\n", "Host: s1\r\nX-A: 1\r\n",
       "X-A: 1\r\n"},
      {"", "", ""},
  };
  for (const TLinesRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.Lines));
    THttpRedirects redirects("http://a.example/", "POST");
    EXPECT_EQ(redirects.LinesToSend(row.Lines), row.First);
    ASSERT_EQ(redirects.Answer(303, "http://b.example/"), TNext::Follow);
    EXPECT_EQ(redirects.LinesToSend(row.Lines), row.Other);
  }
}

TEST(HttpRedirects, AFirstUrlOfNoKnownOriginKeepsItsCredentialsToItself) {
  THttpRedirects redirects("http://a@b@c/x", "GET");
  EXPECT_TRUE(redirects.SendsField("Authorization"));
  ASSERT_EQ(redirects.Answer(302, "http://c/y"), TNext::Follow);
  EXPECT_FALSE(redirects.SendsField("Authorization"));
}

}  // namespace
