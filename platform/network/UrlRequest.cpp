// The one file that talks to libcurl. The library (and its TLS stack) is loaded on the first
// request rather than at start-up: most programs never make one.
#include "platform/network/UrlRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>

#include "rtl/Utf8.h"

namespace ios {
namespace {

constexpr char kAllowedProtocols[] = "http,https";
constexpr long kMaxRedirects = 10;

// The functions used here, from the loaded library.
struct TCurl {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_perform) EasyPerform = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
};

template <class F>
bool Find(void* ALibrary, const char* AName, F& AFunction) {
  AFunction = reinterpret_cast<F>(dlsym(ALibrary, AName));
  return AFunction != nullptr;
}

// The library, loaded and set up once for the process; nil when it cannot be loaded, and then
// every request fails as one that gets no answer.
const TCurl* Curl() {
  static const TCurl* const curl = []() -> const TCurl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static TCurl found;
    if (!Find(library, "curl_global_init", found.GlobalInit) || !Find(library, "curl_easy_init", found.EasyInit) ||
        !Find(library, "curl_easy_setopt", found.EasySetopt) ||
        !Find(library, "curl_easy_perform", found.EasyPerform) ||
        !Find(library, "curl_easy_getinfo", found.EasyGetinfo) ||
        !Find(library, "curl_easy_cleanup", found.EasyCleanup))
      return nullptr;
    found.GlobalInit(CURL_GLOBAL_DEFAULT);
    return &found;
  }();
  return curl;
}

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
  api->EasySetopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  api->EasySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  api->EasySetopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  api->EasySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  api->EasySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  api->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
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
