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
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_poll) MultiPoll = nullptr;
  decltype(&curl_multi_wakeup) MultiWakeup = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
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
        !Find(library, "curl_easy_cleanup", found.EasyCleanup) || !Find(library, "curl_multi_init", found.MultiInit) ||
        !Find(library, "curl_multi_add_handle", found.MultiAddHandle) ||
        !Find(library, "curl_multi_remove_handle", found.MultiRemoveHandle) ||
        !Find(library, "curl_multi_perform", found.MultiPerform) ||
        !Find(library, "curl_multi_poll", found.MultiPoll) || !Find(library, "curl_multi_wakeup", found.MultiWakeup) ||
        !Find(library, "curl_multi_info_read", found.MultiInfoRead) ||
        !Find(library, "curl_multi_cleanup", found.MultiCleanup))
      return nullptr;
    found.GlobalInit(CURL_GLOBAL_DEFAULT);
    return &found;
  }();
  return curl;
}

struct TCurlDeleter {
  void operator()(CURL* handle) const { Curl()->EasyCleanup(handle); }
};
struct TMultiDeleter {
  void operator()(CURLM* handle) const { Curl()->MultiCleanup(handle); }
};

// The most a transfer waits for the network between two looks at its cancel token when
// nothing wakes it; a stop request wakes it at once.
constexpr int kPollMilliseconds = 1000;

struct TBody {
  rtl::TBytes* Data;
  rtl::Int64 MaxBytes;
};

// Appends the body to the response; refusing a chunk (returning less than its size)
// makes curl stop with an error, which is how an oversized body ends the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto& body = *static_cast<TBody*>(userdata);
  const size_t bytes = size * count;
  if (rtl::Int64(body.Data->size() + bytes) > body.MaxBytes) return 0;
  body.Data->insert(body.Data->end(), data, data + bytes);
  return bytes;
}

rtl::TServiceSlot<std::string> gTrustedCertificates;

// Runs the transfer on a multi handle of its own, so that a stop request can interrupt the
// wait for the network. CURLE_OK when it ran to its end.
CURLcode Perform(const TCurl& api, CURL* AEasy, const std::stop_token& ACancel) {
  std::unique_ptr<CURLM, TMultiDeleter> multi(api.MultiInit());
  if (!multi || api.MultiAddHandle(multi.get(), AEasy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  {
    // Destroyed before the handle is removed: its destructor waits for a wake-up in progress.
    const std::stop_callback wake(ACancel, [&] { api.MultiWakeup(multi.get()); });
    int running = 1;
    while (!ACancel.stop_requested()) {
      if (api.MultiPerform(multi.get(), &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      if (running == 0) {
        int left = 0;
        const CURLMsg* message = api.MultiInfoRead(multi.get(), &left);
        result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
        break;
      }
      if (api.MultiPoll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
    }
  }
  api.MultiRemoveHandle(multi.get(), AEasy);
  return result;
}

}  // namespace

std::optional<TUrlResponse> SendSynchronousGet(const rtl::String& AURL, double ATimeoutSeconds, rtl::Int64 AMaxBytes,
                                               std::stop_token ACancel) {
  const TCurl* api = Curl();
  if (api == nullptr) return std::nullopt;
  std::unique_ptr<CURL, TCurlDeleter> curl(api->EasyInit());
  if (!curl) return std::nullopt;
  CURL* h = curl.get();
  const std::string url = rtl::StringToUtf8(AURL);
  const std::string certificates = gTrustedCertificates.Get();
  TUrlResponse response;
  TBody body{&response.Data, AMaxBytes};
  api->EasySetopt(h, CURLOPT_URL, url.c_str());
  api->EasySetopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  api->EasySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  api->EasySetopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  api->EasySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  api->EasySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!certificates.empty()) api->EasySetopt(h, CURLOPT_CAINFO, certificates.c_str());
  api->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
  api->EasySetopt(h, CURLOPT_TIMEOUT_MS, long(ATimeoutSeconds * 1000));
  api->EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(AMaxBytes));
  api->EasySetopt(h, CURLOPT_HTTPGET, 1L);
  api->EasySetopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
  api->EasySetopt(h, CURLOPT_WRITEDATA, &body);
  if (Perform(*api, h, ACancel) != CURLE_OK) return std::nullopt;

  long status = 0;
  api->EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.StatusCode = rtl::Integer(status);
  const char* contentType = nullptr;
  if (api->EasyGetinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    response.ContentType = rtl::Utf8ToString(std::string_view(contentType));
  return response;
}

std::string SetTrustedCertificatesFile(std::string AFile) { return gTrustedCertificates.Exchange(std::move(AFile)); }

}  // namespace ios
