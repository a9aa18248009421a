// The URL pieces the transfer component shows and connects to, taken apart by text.
#include "windows/installer-support/TransferURLs.h"

#include <gtest/gtest.h>

namespace brantel {
namespace {

TEST(TransferURLs, TakeTheURLApart) {
  const struct {
    const char* Url;
    const char* FileName;
    const char* Host;
    const char* Path;
    const char* LoginHost;
  } rows[] = {
      {"http://example.org/setup/pack.zip", "pack.zip", "example.org", "/setup/pack.zip", "example.org"},
      {"https://user:pw@example.org:8443/a/b?x=1", "b?x=1", "example.org:8443", "/a/b?x=1", "example.org:8443"},
      // An "@" after the first "/" belongs to the path: the host stays, and so does the path.
      {"http://example.org/mail@home/file.txt", "file.txt", "example.org", "/mail@home/file.txt", "example.org"},
      // Without a scheme nothing is dropped; a backslash ends the login dialog's host.
      {"server\\share\\file.txt", "file.txt", "server\\share\\file.txt", "", "server"},
      {"http://example.org", "example.org", "example.org", "", "example.org"},
      {"http://example.org/", "", "example.org", "/", "example.org"},
      {"", "", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Url);
    EXPECT_EQ(ExtractURLFileName(row.Url), row.FileName);
    EXPECT_EQ(ExtractURLHost(row.Url), row.Host);
    EXPECT_EQ(ExtractURLPath(row.Url), row.Path);
    EXPECT_EQ(LoginCaptionHost(row.Url), row.LoginHost);
  }
}

TEST(TransferURLs, SplitTheServerIntoHostAndPort) {
  const struct {
    const char* Server;
    const char* Host;  // nullptr: refused
    int Port;
  } rows[] = {
      {"example.org", "example.org", 80},  // the default port
      {"example.org:8080", "example.org", 8080},
      {"[::1]:8443", "::1", 8443},  // brackets keep the address's colons
      {"[::1]", "::1", 80},
      {"example.org:0", nullptr, 0},      // no port 0
      {"example.org:65536", nullptr, 0},  // nor above 65535
      {"example.org:80x", nullptr, 0},    // nor text after the number
      {":80", nullptr, 0},                // no host
      {"[::1", nullptr, 0},               // an unclosed bracket
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Server);
    const std::optional<TURLServer> server = SplitURLServer(row.Server, 80);
    ASSERT_EQ(server.has_value(), row.Host != nullptr);
    if (!server) continue;
    EXPECT_EQ(server->Host, row.Host);
    EXPECT_EQ(server->Port, row.Port);
  }
}

TEST(TransferURLs, SecretsAndEncodings) {
  EXPECT_EQ(URLWithoutPassword("http://user:secret@example.org/a"), "http://user@example.org/a");
  EXPECT_EQ(URLWithoutPassword("http://example.org/a:b@c"), "http://example.org/a:b@c") << "that is a path";
  EXPECT_EQ(URLWithoutPassword("http://user@example.org/"), "http://user@example.org/");
  EXPECT_EQ(URLWithoutUserInfo("http://user:secret@example.org:8080/a"), "http://example.org:8080/a");
  EXPECT_EQ(URLWithoutUserInfo("http://user@example.org"), "http://example.org");
  EXPECT_EQ(URLWithoutUserInfo("http://example.org/a:b@c"), "http://example.org/a:b@c") << "that is a path";
  EXPECT_EQ(URLWithoutUserInfo("http://example.org?to=a@b"), "http://example.org?to=a@b") << "that is a query";
  EXPECT_TRUE(IsSecureURL("HTTPS://example.org"));
  EXPECT_FALSE(IsSecureURL("http://example.org"));
  // A computer name may hold any byte: none of them may end the value or start another.
  EXPECT_EQ(URLEncode("PC-01_a.b~"), "PC-01_a.b~");
  EXPECT_EQ(URLEncode("a b&c=d#e/\xE9"), "a%20b%26c%3Dd%23e%2F%E9");
  // RFC 4648's test vectors.
  const std::pair<const char*, const char*> base64[] = {{"", ""},
                                                        {"f", "Zg=="},
                                                        {"fo", "Zm8="},
                                                        {"foo", "Zm9v"},
                                                        {"foob", "Zm9vYg=="},
                                                        {"fooba", "Zm9vYmE="},
                                                        {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : base64) EXPECT_EQ(Base64Encode(plain), encoded);
}

}  // namespace
}  // namespace brantel
