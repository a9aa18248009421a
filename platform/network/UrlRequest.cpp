// A whole GET on one easy handle, run on a multi handle of its own so that a stop request
// can interrupt it.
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
  TUrlResponse response;
  TBody body{&response.Data, AMaxBytes};
  api->EasySetopt(h, CURLOPT_URL, url.c_str());
  curl::SetSafeOptions(*api, h);
  api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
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

}  // namespace ios
