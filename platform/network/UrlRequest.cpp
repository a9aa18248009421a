// The one file that talks to libcurl.
#include "platform/network/UrlRequest.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "rtl/Utf8.h"

namespace ios {
namespace {

constexpr char kAllowedProtocols[] = "http,https";
constexpr long kMaxRedirects = 10;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Appends the body to the response; refusing a chunk (returning less than its size)
// makes curl stop with an error, which is how an oversized body ends the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto& body = *static_cast<rtl::TBytes*>(userdata);
  const size_t bytes = size * count;
  if (rtl::Int64(body.size() + bytes) > kMaxResponseBytes) return 0;
  body.insert(body.end(), data, data + bytes);
  return bytes;
}

}  // namespace

std::optional<TUrlResponse> SendSynchronousGet(const rtl::String& AURL, double ATimeoutSeconds) {
  InitCurlOnce();
  std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
  if (!curl) return std::nullopt;
  CURL* h = curl.get();
  const std::string url = rtl::StringToUtf8(AURL);
  TUrlResponse response;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(ATimeoutSeconds * 1000));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxResponseBytes));
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.Data);
  if (curl_easy_perform(h) != CURLE_OK) return std::nullopt;

  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.StatusCode = rtl::Integer(status);
  const char* contentType = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    response.ContentType = rtl::Utf8ToString(std::string_view(contentType));
  return response;
}

}  // namespace ios
