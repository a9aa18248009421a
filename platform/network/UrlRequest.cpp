// A whole GET on one easy handle, sent on by redirects in our code, run on a multi handle of
// its own so that a stop request can interrupt it.
#include "platform/network/UrlRequest.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <string_view>

#include "platform/network/CurlLibrary.h"
#include "rtl/HttpAnswerHead.h"
#include "rtl/HttpRedirects.h"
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

// The answers of one request as they arrive: the head of the last, and the body of the one
// that is the result.
struct TAnswers {
  const TCurl* Api;
  CURL* Easy;
  rtl::THttpAnswerHead Head;  // of the request sent now
  bool SendsOn = false;       // the answer so far sends the request on: its body is no result
  rtl::TBytes* Data;
  rtl::Int64 MaxBytes;
};

// The answer's announced length; -1 when it says none that can be read.
rtl::Int64 AnnouncedLength(const rtl::THttpAnswerHead& AHead) {
  const std::string* field = AHead.Field("Content-Length");
  if (!field) return -1;
  const std::string& text = *field;
  rtl::Int64 length = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  return error == std::errc() && end == text.data() + text.size() ? length : -1;
}

// Reads the head; refusing a line (returning less than its size) makes curl stop with an
// error, which is how a malformed head, one read otherwise than libcurl reads it, or one
// announcing a body above the limit, ends the transfer.
size_t ReadHead(char* data, size_t size, size_t count, void* userdata) {
  auto& answers = *static_cast<TAnswers*>(userdata);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (!answers.Head.AddLine(line, curl::ResponseCode(*answers.Api, answers.Easy))) return 0;
  if (answers.Head.Ended()) {
    answers.SendsOn = answers.Head.SendsOn();
    if (!answers.SendsOn && AnnouncedLength(answers.Head) > answers.MaxBytes) return 0;
  }
  return bytes;
}

// Appends the body of the answer that is the result; an oversized body stops the transfer,
// and so does one that comes before the head ended as it is read here.
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto& answers = *static_cast<TAnswers*>(userdata);
  const size_t bytes = size * count;
  if (!answers.Head.Ended()) return 0;
  if (answers.SendsOn) return bytes;
  if (rtl::Int64(answers.Data->size() + bytes) > answers.MaxBytes) return 0;
  answers.Data->insert(answers.Data->end(), data, data + bytes);
  return bytes;
}

// Runs the transfer on AMulti, so that a stop request can interrupt the wait for the network.
// CURLE_OK when it ran to its end.
CURLcode Perform(const TCurl& api, CURLM* AMulti, CURL* AEasy, const std::stop_token& ACancel) {
  if (api.MultiAddHandle(AMulti, AEasy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  {
    // Destroyed before the handle is removed: its destructor waits for a wake-up in progress.
    const std::stop_callback wake(ACancel, [&] { api.MultiWakeup(AMulti); });
    int running = 1;
    while (!ACancel.stop_requested()) {
      if (api.MultiPerform(AMulti, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      if (running == 0) {
        int left = 0;
        const CURLMsg* message = api.MultiInfoRead(AMulti, &left);
        result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
        break;
      }
      if (api.MultiPoll(AMulti, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
    }
  }
  api.MultiRemoveHandle(AMulti, AEasy);
  return result;
}

}  // namespace

std::optional<TUrlResponse> SendSynchronousGet(const rtl::String& AURL, double ATimeoutSeconds, rtl::Int64 AMaxBytes,
                                               std::stop_token ACancel) {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point deadline =
      TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(ATimeoutSeconds));
  const TCurl* api = Curl();
  if (api == nullptr) return std::nullopt;
  std::unique_ptr<CURL, TCurlDeleter> curl(api->EasyInit());
  std::unique_ptr<CURLM, TMultiDeleter> multi(api->MultiInit());
  if (!curl || !multi) return std::nullopt;
  CURL* h = curl.get();
  TUrlResponse response;
  TAnswers answers{api, h, {}, false, &response.Data, AMaxBytes};
  curl::SetSafeOptions(*api, h);
  api->EasySetopt(h, CURLOPT_HTTPGET, 1L);
  api->EasySetopt(h, CURLOPT_HEADERFUNCTION, &ReadHead);
  api->EasySetopt(h, CURLOPT_HEADERDATA, &answers);
  api->EasySetopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
  api->EasySetopt(h, CURLOPT_WRITEDATA, &answers);
  rtl::THttpRedirects redirects(rtl::StringToUtf8(AURL), "GET");
  for (;;) {
    // The time-out covers the request with all its redirects.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) return std::nullopt;
    api->EasySetopt(h, CURLOPT_URL, redirects.Url().c_str());
    api->EasySetopt(h, CURLOPT_TIMEOUT_MS, long(left));
    answers.Head = {};
    if (Perform(*api, multi.get(), h, ACancel) != CURLE_OK || !answers.Head.EndAnswer()) return std::nullopt;
    const rtl::THttpRedirects::TNext next = answers.Head.HandTo(redirects);
    if (next == rtl::THttpRedirects::TNext::Final) break;
    if (next != rtl::THttpRedirects::TNext::Follow) return std::nullopt;
  }
  response.StatusCode = answers.Head.StatusCode();
  if (const std::string* contentType = answers.Head.Field("Content-Type"))
    response.ContentType = rtl::Utf8ToString(*contentType);
  return response;
}

}  // namespace ios
