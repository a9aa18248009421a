// A whole GET on one easy handle.
#include "platform/network/UrlRequest.h"

#include <memory>

#include "platform/network/CurlLibrary.h"
#include "rtl/Utf8.h"

namespace ios {
namespace {

using curl::Curl;
using curl::TCurl;

struct TCurlDeleter {
  void operator()(CURL* handle) const { Curl()->EasyCleanup(handle); }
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
  const TCurl* api = Curl();
  if (api == nullptr) return std::nullopt;
  std::unique_ptr<CURL, TCurlDeleter> curl(api->EasyInit());
  if (!curl) return std::nullopt;
  CURL* h = curl.get();
  const std::string url = rtl::StringToUtf8(AURL);
  TUrlResponse response;
  api->EasySetopt(h, CURLOPT_URL, url.c_str());
  curl::SetSafeOptions(*api, h);
  api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  api->EasySetopt(h, CURLOPT_TIMEOUT_MS, long(ATimeoutSeconds * 1000));
  api->EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxResponseBytes));
  api->EasySetopt(h, CURLOPT_HTTPGET, 1L);
  api->EasySetopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
  api->EasySetopt(h, CURLOPT_WRITEDATA, &response.Data);
  if (api->EasyPerform(h) != CURLE_OK) return std::nullopt;

  long status = 0;
  api->EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.StatusCode = rtl::Integer(status);
  const char* contentType = nullptr;
  if (api->EasyGetinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    response.ContentType = rtl::Utf8ToString(std::string_view(contentType));
  return response;
}

}  // namespace ios
