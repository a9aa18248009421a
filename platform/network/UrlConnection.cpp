// Connections on libcurl's multi interface, one multi handle per thread's run loop.
#include "platform/network/UrlConnection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/network/CurlLibrary.h"
#include "rtl/Exceptions.h"
#include "rtl/HttpAnswerHead.h"
#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"
#include "rtl/MessagePump.h"
#include "rtl/Streams.h"
#include "rtl/StringFunctions.h"
#include "rtl/Threads.h"
#include "rtl/Utf8.h"

namespace ios {

using curl::Curl;
using curl::TCurl;

// ---- The request ----

struct NSURLRequestBody::TPart {
  std::string Bytes;
  rtl::TStream* Stream = nullptr;
  rtl::Int64 Count = 0;
  rtl::Int64 Start = 0;  // the stream's position when appended, for a rewind
  std::unique_ptr<rtl::TStream> Owned;
};

NSURLRequestBody::NSURLRequestBody() = default;
NSURLRequestBody::NSURLRequestBody(NSURLRequestBody&&) noexcept = default;
NSURLRequestBody& NSURLRequestBody::operator=(NSURLRequestBody&&) noexcept = default;
NSURLRequestBody::~NSURLRequestBody() = default;

void NSURLRequestBody::appendBytes(std::string_view ABytes) {
  if (ABytes.empty()) return;
  TPart part;
  part.Bytes.assign(ABytes);
  part.Count = rtl::Int64(ABytes.size());
  FLength += part.Count;
  FParts.push_back(std::move(part));
}

void NSURLRequestBody::appendStream(rtl::TStream& AStream, rtl::Int64 ACount, std::unique_ptr<rtl::TStream> AOwned) {
  TPart part;
  part.Stream = &AStream;
  part.Count = std::max<rtl::Int64>(ACount, 0);
  part.Start = AStream.Position();
  part.Owned = std::move(AOwned);
  FLength += part.Count;
  FParts.push_back(std::move(part));
}

namespace {

constexpr char16_t kNotStarted[] = u"The request failed: no transfer could be started.";
constexpr char16_t kMalformed[] = u"The server's answer is malformed.";

bool IsToken(const rtl::String& AText) { return rtl::IsHttpToken(rtl::StringToUtf8(AText)); }

}  // namespace

NSMutableURLRequest::NSMutableURLRequest(rtl::String AURL, double ATimeoutInterval)
    : FURL(std::move(AURL)), FTimeoutInterval(ATimeoutInterval) {}

void NSMutableURLRequest::setHTTPMethod(const rtl::String& AMethod) {
  if (!IsToken(AMethod)) throw rtl::EArgumentException(u"NSMutableURLRequest: \"" + AMethod + u"\" is no HTTP verb");
  FMethod = AMethod;
}

void NSMutableURLRequest::setValueForHTTPHeaderField(const rtl::String& AValue, const rtl::String& AField) {
  if (!IsToken(AField))
    throw rtl::EArgumentException(u"NSMutableURLRequest: \"" + AField + u"\" is no header field name");
  if (AValue.find_first_of(u"\r\n") != rtl::String::npos)
    throw rtl::EArgumentException(u"NSMutableURLRequest: the value of the header field " + AField +
                                  u" holds a line break");
  for (auto& [name, value] : FHeaders)
    if (rtl::SameText(name, AField)) {
      value = AValue;
      return;
    }
  FHeaders.emplace_back(AField, AValue);
}

// ---- The connection ----

struct NSURLConnection::TState {
  NSURLConnection* Self = nullptr;
  NSMutableURLRequest Request;
  NSURLConnectionDataDelegate* Delegate;
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  NSRunLoop* Loop = nullptr;  // where it is scheduled; nil before start and after the end
  bool Ended = false;         // finished, failed or cancelled: the delegate hears nothing more
  bool ResponseSent = false;
  rtl::THttpAnswerHead ResponseHead;  // of the request sent now
  bool Redirecting = false;           // the answer so far sends the request on: its body is not the result
  rtl::THttpRedirects Redirects;      // where and how the request goes now
  char Error[CURL_ERROR_SIZE] = {};
  rtl::String Failure;  // why a callback stopped the transfer
  std::exception_ptr Raised;
  // The body's read position.
  std::size_t Part = 0;
  rtl::Int64 PartOffset = 0;

  TState(NSMutableURLRequest ARequest, NSURLConnectionDataDelegate& ADelegate)
      : Request(std::move(ARequest)),
        Delegate(&ADelegate),
        Redirects(rtl::StringToUtf8(Request.URL()), rtl::StringToUtf8(Request.HTTPMethod())) {}
  ~TState() {
    if (Easy) Curl()->EasyCleanup(Easy);
    if (Headers) Curl()->SlistFreeAll(Headers);
  }

  // Runs a delegate call inside a libcurl callback: what it raises must not cross libcurl,
  // so it is kept for the run loop and the transfer stops.
  template <class F>
  bool Deliver(F ACall) {
    try {
      ACall();
      return !Ended;
    } catch (...) {
      Raised = std::current_exception();
      Ended = true;
      return false;
    }
  }

  void SendResponse() {
    if (ResponseSent) return;
    ResponseSent = true;
    NSHTTPURLResponse response;
    response.statusCode = ResponseHead.StatusCode();
    curl_off_t length = -1;
    if (Curl()->EasyGetinfo(Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    response.expectedContentLength = length;
    for (const rtl::THttpField& field : ResponseHead.Fields())
      response.allHeaderFields.emplace_back(rtl::Utf8ToString(field.Name), rtl::Utf8ToString(field.Value));
    Deliver([&] { Delegate->connectionDidReceiveResponse(*Self, response); });
  }

  static size_t OnHeader(char* AData, size_t ASize, size_t ACount, void* AUser) {
    auto& self = *static_cast<TState*>(AUser);
    const size_t bytes = ASize * ACount;
    if (self.Ended) return 0;
    const std::string_view line(AData, bytes);
    if (!self.ResponseHead.AddLine(line, curl::ResponseCode(*Curl(), self.Easy))) {
      self.Failure = kMalformed;
      return 0;
    }
    if (self.ResponseHead.Ended()) self.Redirecting = self.ResponseHead.SendsOn();
    return bytes;
  }

  static size_t OnBody(char* AData, size_t ASize, size_t ACount, void* AUser) {
    auto& self = *static_cast<TState*>(AUser);
    const size_t bytes = ASize * ACount;
    if (self.Ended) return 0;
    // libcurl ended a head that is not ended as read here.
    if (!self.ResponseHead.Ended()) {
      self.Failure = kMalformed;
      return 0;
    }
    if (self.Redirecting) return bytes;
    self.SendResponse();
    if (self.Ended) return 0;
    return self.Deliver([&] { self.Delegate->connectionDidReceiveData(*self.Self, std::string_view(AData, bytes)); })
               ? bytes
               : 0;
  }

  static size_t OnRead(char* ABuffer, size_t ASize, size_t ACount, void* AUser) {
    auto& self = *static_cast<TState*>(AUser);
    auto& parts = self.Request.HTTPBody().FParts;
    const size_t room = ASize * ACount;
    while (self.Part < parts.size() && self.PartOffset == parts[self.Part].Count) {
      ++self.Part;
      self.PartOffset = 0;
    }
    if (self.Part == parts.size()) return 0;
    auto& part = parts[self.Part];
    const size_t count = size_t(std::min<rtl::Int64>(rtl::Int64(room), part.Count - self.PartOffset));
    if (part.Stream == nullptr) {
      std::memcpy(ABuffer, part.Bytes.data() + self.PartOffset, count);
    } else {
      rtl::Int64 read = 0;
      try {
        read = part.Stream->Read(ABuffer, rtl::Int64(count));
      } catch (const std::exception& e) {
        self.Failure = u"The request's body cannot be read: " + rtl::Utf8ToString(std::string_view(e.what()));
        return CURL_READFUNC_ABORT;
      }
      if (read != rtl::Int64(count)) {
        self.Failure = u"The request's body ended early.";
        return CURL_READFUNC_ABORT;
      }
    }
    self.PartOffset += rtl::Int64(count);
    return count;
  }

  // The body from its start again, for a request sent once more (libcurl may ask so on
  // its own, as after an authentication). False when a stream cannot go back.
  bool Rewind() {
    try {
      for (auto& part : Request.HTTPBody().FParts)
        if (part.Stream) part.Stream->SetPosition(part.Start);
    } catch (const std::exception&) {
      return false;
    }
    Part = 0;
    PartOffset = 0;
    return true;
  }

  static int OnSeek(void* AUser, curl_off_t AOffset, int AOrigin) {
    if (AOffset != 0 || AOrigin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<TState*>(AUser)->Rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
  }

  // The request's fields as sent where Redirects says (rtl::THttpRedirects::SendsField: never
  // a caller's framing, as libcurl frames the body by its length); with a body, no made-up
  // type or "100 Continue" wait.
  void SetHeaders() {
    const TCurl* api = Curl();
    if (Headers) api->SlistFreeAll(std::exchange(Headers, nullptr));
    bool typed = false;
    for (const auto& [name, value] : Request.allHTTPHeaderFields()) {
      const std::string field = rtl::StringToUtf8(name);
      if (!Redirects.SendsField(field)) continue;
      typed = typed || rtl::SameText(name, u"Content-Type");
      const std::string line = field + (value.empty() ? ";" : ": " + rtl::StringToUtf8(value));
      Headers = api->SlistAppend(Headers, line.c_str());
    }
    if (SendsBody()) {
      Headers = api->SlistAppend(Headers, "Expect:");
      if (!typed) Headers = api->SlistAppend(Headers, "Content-Type:");
    }
    api->EasySetopt(Easy, CURLOPT_HTTPHEADER, Headers);
  }

  // Sets the easy handle up for where the answer that AResult ended sends the request
  // (Redirects). False when the transfer ended otherwise, the answer has no final head (a head
  // that no line ended ends with the answer), or it cannot be followed (Failure then says why).
  bool Redirect(CURLcode AResult) {
    if (AResult != CURLE_OK || Ended) return false;
    if (!ResponseHead.EndAnswer()) {
      Failure = kMalformed;
      return false;
    }
    switch (ResponseHead.HandTo(Redirects)) {
      case rtl::THttpRedirects::TNext::Final: return false;
      case rtl::THttpRedirects::TNext::TooMany:
        Failure = u"The request failed: Maximum (" + rtl::IntToStr(rtl::kMaxHttpRedirects) + u") redirects followed";
        return false;
      case rtl::THttpRedirects::TNext::BadTarget:
        Failure = u"The request failed: the server's redirect leads where no request may go.";
        return false;
      case rtl::THttpRedirects::TNext::Follow: break;
    }
    const TCurl* api = Curl();
    if (!Redirects.KeepsBody()) {
      Request.setHTTPBody({});
      api->EasySetopt(Easy, CURLOPT_HTTPGET, 1L);
      api->EasySetopt(Easy, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
    } else if (!Rewind()) {
      Failure = u"The request failed: its body cannot be sent again.";
      return false;
    }
    SetHeaders();
    api->EasySetopt(Easy, CURLOPT_URL, Redirects.Url().c_str());
    ResponseHead = {};
    Redirecting = false;
    return true;
  }

  bool SendsBody() {
    const std::string& method = Redirects.Method();
    return method != "HEAD" && (method != "GET" || Request.HTTPBody().length() != 0);
  }

  // Sets the easy handle up; false when libcurl is missing.
  bool Prepare() {
    const TCurl* api = Curl();
    if (api == nullptr || (Easy = api->EasyInit()) == nullptr) return false;
    CURL* h = Easy;
    const std::string& method = Redirects.Method();
    api->EasySetopt(h, CURLOPT_URL, Redirects.Url().c_str());
    curl::SetSafeOptions(*api, h);
    api->EasySetopt(h, CURLOPT_ERRORBUFFER, Error);
    // The time-out is one of silence, as the system's: to connect, or between two bytes.
    const double timeout = std::max(Request.timeoutInterval(), 0.001);
    api->EasySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(std::ceil(timeout * 1000)));
    api->EasySetopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->EasySetopt(h, CURLOPT_LOW_SPEED_TIME, long(std::ceil(timeout)));
    api->EasySetopt(h, CURLOPT_HEADERFUNCTION, &TState::OnHeader);
    api->EasySetopt(h, CURLOPT_HEADERDATA, this);
    api->EasySetopt(h, CURLOPT_WRITEFUNCTION, &TState::OnBody);
    api->EasySetopt(h, CURLOPT_WRITEDATA, this);
    if (method == "HEAD")
      api->EasySetopt(h, CURLOPT_NOBODY, 1L);
    else if (SendsBody()) {
      api->EasySetopt(h, CURLOPT_POST, 1L);
      api->EasySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Request.HTTPBody().length()));
      api->EasySetopt(h, CURLOPT_READFUNCTION, &TState::OnRead);
      api->EasySetopt(h, CURLOPT_READDATA, this);
      api->EasySetopt(h, CURLOPT_SEEKFUNCTION, &TState::OnSeek);
      api->EasySetopt(h, CURLOPT_SEEKDATA, this);
    }
    // libcurl names every body a POST's: any other verb with one (a GET's too) is named.
    if (SendsBody() && method != "POST") api->EasySetopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    SetHeaders();
    return true;
  }

  // The transfer ended in libcurl: the delegate hears the outcome.
  void Finish(CURLcode AResult) {
    if (Ended) return;
    if (AResult == CURLE_OK && Failure.empty()) {
      SendResponse();
      if (Ended) return;
      Ended = true;
      Deliver([&] { Delegate->connectionDidFinishLoading(*Self); });
      return;
    }
    rtl::String error = Failure;
    if (error.empty()) {
      const char* detail = Error[0] ? Error : Curl()->EasyStrerror(AResult);
      error = u"The request failed: " + rtl::Utf8ToString(std::string_view(detail));
      if (AResult == CURLE_OPERATION_TIMEDOUT) error = u"The request timed out: " + rtl::Utf8ToString(detail);
    }
    Ended = true;
    Deliver([&] { Delegate->connectionDidFailWithError(*Self, error); });
  }
};

// ---- The run loop ----

struct NSRunLoop::TLoop {
  CURLM* Multi = nullptr;
  std::vector<NSURLConnection::TState*> Scheduled;
  ~TLoop() {
    if (Multi) Curl()->MultiCleanup(Multi);
  }
  // Runs AState's transfer on ALoop, whose this is; false when libcurl cannot take it.
  bool Schedule(NSURLConnection::TState& AState, NSRunLoop& ALoop) {
    if (!Multi || Curl()->MultiAddHandle(Multi, AState.Easy) != CURLM_OK) return false;
    Scheduled.push_back(&AState);
    AState.Loop = &ALoop;
    return true;
  }
  void Unschedule(NSURLConnection::TState& AState) {
    Curl()->MultiRemoveHandle(Multi, AState.Easy);
    std::erase(Scheduled, &AState);
    AState.Loop = nullptr;
  }
};

NSRunLoop& NSRunLoop::currentRunLoop() {
  thread_local NSRunLoop loop;
  return loop;
}

NSRunLoop::~NSRunLoop() = default;

void NSRunLoop::runUntilDate(double ASeconds) {
  if (rtl::CurrentThreadID() == rtl::MainThreadID()) rtl::Application().ProcessMessages();
  if (!F || F->Scheduled.empty()) return;
  const TCurl& api = *Curl();
  api.MultiPoll(F->Multi, nullptr, 0, std::max(0, int(ASeconds * 1000)), nullptr);
  int running = 0;
  api.MultiPerform(F->Multi, &running);
  std::exception_ptr raised;
  // Connections a callback ended (a cancel, an exception) leave first.
  for (auto* state : std::vector(F->Scheduled)) {
    if (state->Raised && !raised) raised = std::exchange(state->Raised, nullptr);
  }
  int left = 0;
  while (CURLMsg* message = api.MultiInfoRead(F->Multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(F->Scheduled.begin(), F->Scheduled.end(),
                              [&](auto* state) { return state->Easy == message->easy_handle; });
    if (found == F->Scheduled.end()) continue;
    NSURLConnection::TState* state = *found;
    const CURLcode result = message->data.result;
    F->Unschedule(*state);
    if (state->Redirect(result)) {
      if (F->Schedule(*state, *this)) continue;
      state->Failure = kNotStarted;
    }
    state->Finish(result);
    if (state->Raised && !raised) raised = std::exchange(state->Raised, nullptr);
  }
  if (raised) std::rethrow_exception(raised);
}

// ---- NSURLConnection ----

NSURLConnection::NSURLConnection(NSMutableURLRequest ARequest, NSURLConnectionDataDelegate& ADelegate)
    : F(std::make_unique<TState>(std::move(ARequest), ADelegate)) {
  F->Self = this;
}

NSURLConnection::~NSURLConnection() {
  cancel();
  if (F->Loop) F->Loop->F->Unschedule(*F);
}

void NSURLConnection::start() {
  if (F->Loop || F->Ended) return;
  NSRunLoop& loop = NSRunLoop::currentRunLoop();
  if (!F->Prepare()) {
    F->Ended = true;
    F->Delegate->connectionDidFailWithError(*this, u"The request failed: libcurl cannot be loaded.");
    return;
  }
  if (!loop.F) loop.F = std::make_unique<NSRunLoop::TLoop>();
  if (!loop.F->Multi) loop.F->Multi = Curl()->MultiInit();
  if (!loop.F->Schedule(*F, loop)) {
    F->Ended = true;
    F->Delegate->connectionDidFailWithError(*this, kNotStarted);
  }
}

void NSURLConnection::cancel() { F->Ended = true; }

}  // namespace ios
