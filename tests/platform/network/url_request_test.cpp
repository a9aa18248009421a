// The synchronous GET against local servers that record what they receive: redirects are
// followed by the one rule, and only the last answer is the result.
#include "platform/network/UrlRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/Utf8.h"
#include "support/RedirectCases.h"

namespace ios {
namespace {

std::optional<TUrlResponse> Get(const std::string& AUrl, rtl::Int64 AMaxBytes = kMaxResponseBytes) {
  return SendSynchronousGet(rtl::Utf8ToString(AUrl), 30, AMaxBytes);
}

TEST(UrlRequestTest, FollowsRedirectsByTheOneRule) {
  testsupport::TRedirectServers servers;
  const TTrustedCertificatesScope trusted{servers.CAFile()};
  testsupport::RunRedirectRuleCases(servers, {[](const std::string& AUrl, const testsupport::TRequestFields&) {
                                                const std::optional<TUrlResponse> response = Get(AUrl);
                                                if (!response) return testsupport::TRedirectOutcome{};
                                                return testsupport::TRedirectOutcome{
                                                    response->StatusCode,
                                                    std::string(response->Data.begin(), response->Data.end()), "",
                                                    rtl::StringToUtf8(response->ContentType)};
                                              },
                                              false, "", "", ""});
}

TEST(UrlRequestTest, OnlyTheLastAnswersBodyIsKeptAndCounted) {
  testsupport::TRedirectServers servers;
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const std::string url = servers.First(testsupport::TRedirectServers::Redirect(302, "/target"));
  // "moved" and "target" together would pass the limit.
  const std::optional<TUrlResponse> response = Get(url, 6);
  ASSERT_TRUE(response);
  EXPECT_EQ(std::string(response->Data.begin(), response->Data.end()), "target");
  EXPECT_EQ(response->ContentType, u"text/plain");
  EXPECT_FALSE(Get(url, 5));
}

}  // namespace
}  // namespace ios
