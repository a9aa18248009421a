// The one file of the Win32 stand-in that talks to libcurl. Each request runs on a multi
// handle of its own that the calls drive on the caller's thread, so a call waits only as
// long as it needs the network, and between polls the session's wait callback runs.
#include "platform/win32/Internet.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/InternetHeaderLines.h"
#include "platform/win32/Registry.h"
#include "platform/win32/System.h"
#include "rtl/HttpAnswerHead.h"
#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"

namespace win32 {
namespace {

constexpr char kAllowedProtocols[] = "http,https";
constexpr int kPollMilliseconds = 10;
// Body bytes held for a reader before the transfer waits for it to read.
constexpr std::size_t kBufferedBodyBytes = std::size_t(1) << 20;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCertificateStore {
  std::mutex Lock;
  std::string File;
};

TCertificateStore& CertificateStore() {
  static TCertificateStore store;
  return store;
}

std::string CertificateFile() {
  TCertificateStore& store = CertificateStore();
  const std::lock_guard lock(store.Lock);
  if (!store.File.empty()) return store.File;
  const char* file = std::getenv("VKOZRL_WIN32_CERTIFICATES");
  return file ? file : "";
}

// What a session hands down to the handles made from it.
struct TSettings {
  std::string Agent;
  DWORD AccessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string Proxy;
  std::string ProxyUserName;
  std::string ProxyPassword;
  DWORD ConnectTimeout = kDefaultConnectTimeout;
  DWORD ReceiveTimeout = kDefaultReceiveTimeout;
  DWORD SendTimeout = 0;  // 0: as the receive time-out
  TInternetWaitCallback Wait;
};

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && rtl::SameHttpName(text.substr(0, prefix.size()), prefix);
}

// Blanks and control characters never reach a request line or a host name.
bool HasBlankOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

DWORD ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    // libcurl gets http and https URLs only: a protocol it refuses is an answer's (a status line
    // of no version or code it reads, or none).
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT: return ERROR_INTERNET_INTERNAL_ERROR;
    default: return ERROR_INTERNET_CONNECTION_ABORTED;  // cut short, reset, nothing received
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// One HTTP exchange on its own multi handle; a redirect is its answer.
class TTransfer {
 public:
  TTransfer(const TSettings& ASettings, std::string AUrl, std::string AVerb)
      : FSettings(ASettings), FUrl(std::move(AUrl)), FVerb(std::move(AVerb)) {}
  ~TTransfer() {
    if (FMulti && FEasy && FAdded) curl_multi_remove_handle(FMulti, FEasy);
    if (FEasy) curl_easy_cleanup(FEasy);
    if (FMulti) curl_multi_cleanup(FMulti);
    curl_slist_free_all(FHeaders);
  }
  TTransfer(const TTransfer&) = delete;
  TTransfer& operator=(const TTransfer&) = delete;

  bool Started() const { return FAdded || FDone; }
  bool IsUpload() const { return FUpload; }
  bool HeadersDone() const { return FHeadersDone; }
  // The head of the answer; its trailer is never read as head fields.
  const rtl::THttpAnswerHead& Head() const { return FHead; }

  // Adds the fields of extra header lines to those the request will send, read as the
  // redirect rule reads them (rtl::ReadHttpFieldLines).
  void AddHeaders(std::string_view AHeaderLines) {
    for (const rtl::THttpField& field : rtl::ReadHttpFieldLines(AHeaderLines)) {
      // "Name:" would tell libcurl to leave a field out; "Name;" sends it without a value.
      const std::string line = field.Name + (field.Value.empty() ? ";" : ": " + field.Value);
      FHeaders = curl_slist_append(FHeaders, line.c_str());
    }
  }

  // Sets the request up; false when libcurl cannot.
  bool Prepare() {
    InitCurlOnce();
    FEasy = curl_easy_init();
    FMulti = curl_multi_init();
    if (!FEasy || !FMulti) return false;
    CURL* h = FEasy;
    curl_easy_setopt(h, CURLOPT_URL, FUrl.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // InternetOpenUrlA follows redirects itself, by rtl::THttpRedirects.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string certificates = CertificateFile();
    if (!certificates.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, certificates.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // libcurl waits for ever unless told otherwise; a request here never does (once
    // connected, Drive bounds each wait for a byte).
    const DWORD connect = FSettings.ConnectTimeout ? FSettings.ConnectTimeout : kDefaultConnectTimeout;
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(connect));
    if (!FSettings.Agent.empty()) curl_easy_setopt(h, CURLOPT_USERAGENT, FSettings.Agent.c_str());
    if (FSettings.AccessType == INTERNET_OPEN_TYPE_DIRECT ||
        (FSettings.AccessType == INTERNET_OPEN_TYPE_PROXY && FSettings.Proxy.empty()))
      curl_easy_setopt(h, CURLOPT_PROXY, "");
    else if (FSettings.AccessType == INTERNET_OPEN_TYPE_PROXY) {
      curl_easy_setopt(h, CURLOPT_PROXY, FSettings.Proxy.c_str());
      // A named proxy serves every request: the environment's exceptions are for the
      // system's settings.
      curl_easy_setopt(h, CURLOPT_NOPROXY, "");
    }
    // Proxy credentials go to a proxy only: libcurl sends them in Proxy-Authorization and
    // only when the request goes through one.
    if (!FSettings.ProxyUserName.empty() || !FSettings.ProxyPassword.empty()) {
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, FSettings.ProxyUserName.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, FSettings.ProxyPassword.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
    }
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &TTransfer::OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &TTransfer::OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    return true;
  }

  void StartDownload() {
    curl_easy_setopt(FEasy, CURLOPT_HTTPHEADER, FHeaders);
    Add();
  }

  void StartUpload(curl_off_t ATotal) {
    FUpload = true;
    FUploadTotal = ATotal;
    // The body follows at once, without waiting for the server's "100 Continue".
    FHeaders = curl_slist_append(FHeaders, "Expect:");
    // A GET or HEAD of no bytes declares no body, as the system's library sends it.
    if (ATotal == 0 && IsBodilessVerb(FVerb)) FHeaders = curl_slist_append(FHeaders, "Content-Length:");
    curl_easy_setopt(FEasy, CURLOPT_HTTPHEADER, FHeaders);
    curl_easy_setopt(FEasy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(FEasy, CURLOPT_INFILESIZE_LARGE, ATotal);
    if (FVerb != "PUT") curl_easy_setopt(FEasy, CURLOPT_CUSTOMREQUEST, FVerb.c_str());
    // An answer to HEAD has no body, whatever its Content-Length says: libcurl would wait for
    // one. Set last, as it makes the request libcurl's HEAD, without a body of its own.
    if (FVerb == "HEAD") curl_easy_setopt(FEasy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(FEasy, CURLOPT_READFUNCTION, &TTransfer::OnUploadData);
    curl_easy_setopt(FEasy, CURLOPT_READDATA, this);
    Add();
  }

  // Runs the transfer until AReady holds or it ends. False when the wait was abandoned
  // (the handle closed, or the wait callback said so); the transfer has then stopped. Once
  // connected, a wait in which no byte moves for the time-out ends the transfer with
  // CURLE_OPERATION_TIMEDOUT: libcurl's low-speed limit averages over seconds, so a server
  // that trickles a few bytes now and then would never trip it.
  template <class Ready>
  bool Drive(const std::atomic<bool>& AClosePending, Ready AReady) {
    using TClock = std::chrono::steady_clock;
    TClock::time_point lastMoved = TClock::now();
    while (!FDone && !AReady()) {
      int running = 0;
      if (curl_multi_perform(FMulti, &running) != CURLM_OK) {
        End(CURLE_FAILED_INIT);
        break;
      }
      CollectEnd();
      if (FDone || AReady()) break;
      if (std::exchange(FMoved, false) || !Connected()) {
        lastMoved = TClock::now();
      } else if (TClock::now() - lastMoved > std::chrono::milliseconds(SilenceLimit())) {
        Stop(CURLE_OPERATION_TIMEDOUT);
        break;
      }
      curl_multi_poll(FMulti, nullptr, 0, kPollMilliseconds, nullptr);
      if ((FSettings.Wait && !FSettings.Wait()) || AClosePending) {
        Abandon();
        return false;
      }
    }
    return true;
  }

  // The failure of an ended transfer; ERROR_SUCCESS while it runs or after it succeeded.
  DWORD Error() const {
    if (!FDone || FResult == CURLE_OK) return ERROR_SUCCESS;
    return FMalformed ? ERROR_HTTP_INVALID_SERVER_RESPONSE : ErrorOf(FResult);
  }
  bool Done() const { return FDone; }
  bool Abandoned() const { return FAbandoned; }

  const std::string& Verb() const { return FVerb; }

  std::size_t Unread() const { return FBody.size() - FBodyRead; }

  std::size_t Read(char* ABuffer, std::size_t ACount) {
    const std::size_t count = std::min(ACount, Unread());
    std::memcpy(ABuffer, FBody.data() + FBodyRead, count);
    FBodyRead += count;
    if (FBodyRead == FBody.size()) {
      FBody.clear();
      FBodyRead = 0;
    }
    if (FWritePaused && Unread() < kBufferedBodyBytes) {
      FWritePaused = false;
      ApplyPause();
    }
    return count;
  }

  // Whether more body may be given and, once given, whether libcurl took all of it.
  curl_off_t UploadRoom() const { return FUploadTotal - FUploadGiven; }
  bool UploadComplete() const { return FUploadGiven == FUploadTotal; }
  bool OutgoingSent() const { return FOutgoingSent == FOutgoing.size(); }
  bool BodyRequested() const { return FBodyRequested; }

  void Give(const char* AData, std::size_t ACount) {
    FOutgoing.assign(AData, ACount);
    FOutgoingSent = 0;
    FUploadGiven += curl_off_t(ACount);
    if (FReadPaused) {
      FReadPaused = false;
      ApplyPause();
    }
  }

 private:
  void Add() {
    FAdded = curl_multi_add_handle(FMulti, FEasy) == CURLM_OK;
    if (!FAdded) End(CURLE_FAILED_INIT);
  }

  void End(CURLcode AResult) {
    FDone = true;
    // An answer needs a final head; libcurl ends one that stops after an interim head as one
    // that brought nothing.
    const bool answered = AResult == CURLE_OK || (AResult == CURLE_GOT_NOTHING && FHead.StatusCode() != 0);
    if (answered && !FHead.EndAnswer()) {
      FMalformed = true;
      AResult = CURLE_WEIRD_SERVER_REPLY;
    }
    FResult = AResult;
    if (AResult == CURLE_OK) FHeadersDone = true;
  }

  void CollectEnd() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(FMulti, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == FEasy) End(message->data.result);
  }

  void Stop(CURLcode AResult) {
    if (FAdded) curl_multi_remove_handle(FMulti, FEasy);
    FAdded = false;
    End(AResult);
  }

  void Abandon() {
    FAbandoned = true;
    Stop(CURLE_ABORTED_BY_CALLBACK);
  }

  // Whether the connection (and its TLS) stands: before, the connect time-out rules.
  bool Connected() const {
    curl_off_t pretransfer = 0;
    return curl_easy_getinfo(FEasy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK && pretransfer > 0;
  }

  // How long no byte may move, in milliseconds: the longer of the receive and the send
  // time-out, as one transfer waits in both directions.
  DWORD SilenceLimit() const {
    return std::max(FSettings.ReceiveTimeout ? FSettings.ReceiveTimeout : kDefaultReceiveTimeout,
                    FSettings.SendTimeout);
  }

  void ApplyPause() {
    curl_easy_pause(FEasy, (FWritePaused ? CURLPAUSE_RECV : 0) | (FReadPaused ? CURLPAUSE_SEND : 0));
  }

  static std::size_t OnHeader(char* AData, std::size_t ASize, std::size_t ACount, void* AUser) {
    auto& self = *static_cast<TTransfer*>(AUser);
    const std::size_t bytes = ASize * ACount;
    self.FMoved = true;
    long status = 0;
    curl_easy_getinfo(self.FEasy, CURLINFO_RESPONSE_CODE, &status);
    if (!self.FHead.AddLine(std::string_view(AData, bytes), status)) {
      self.FMalformed = true;
      return 0;
    }
    if (self.FHead.Ended()) self.FHeadersDone = true;
    return bytes;
  }

  static std::size_t OnBody(char* AData, std::size_t ASize, std::size_t ACount, void* AUser) {
    auto& self = *static_cast<TTransfer*>(AUser);
    const std::size_t bytes = ASize * ACount;
    self.FMoved = true;
    // libcurl ended a head that is not ended as read here.
    if (!self.FHead.Ended()) {
      self.FMalformed = true;
      return 0;
    }
    self.FHeadersDone = true;
    // A full buffer pauses the answer until the caller reads: nothing of it is dropped.
    if (self.Unread() >= kBufferedBodyBytes) {
      self.FWritePaused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    self.FBody.append(AData, bytes);
    return bytes;
  }

  static std::size_t OnUploadData(char* ABuffer, std::size_t ASize, std::size_t ACount, void* AUser) {
    auto& self = *static_cast<TTransfer*>(AUser);
    self.FBodyRequested = true;
    const std::size_t left = self.FOutgoing.size() - self.FOutgoingSent;
    if (left == 0) {
      if (self.UploadComplete()) return 0;
      self.FReadPaused = true;
      return CURL_READFUNC_PAUSE;
    }
    const std::size_t count = std::min(ASize * ACount, left);
    std::memcpy(ABuffer, self.FOutgoing.data() + self.FOutgoingSent, count);
    self.FOutgoingSent += count;
    self.FMoved = true;
    return count;
  }

  TSettings FSettings;
  std::string FUrl;
  std::string FVerb;
  CURL* FEasy = nullptr;
  CURLM* FMulti = nullptr;
  curl_slist* FHeaders = nullptr;
  bool FAdded = false;
  bool FDone = false;
  bool FAbandoned = false;
  bool FMoved = false;  // a byte came or went since Drive last looked
  CURLcode FResult = CURLE_OK;
  // The response.
  rtl::THttpAnswerHead FHead;
  bool FMalformed = false;  // the head reader refused a line
  bool FHeadersDone = false;
  std::string FBody;
  std::size_t FBodyRead = 0;
  bool FWritePaused = false;
  // The request's body.
  bool FUpload = false;
  bool FBodyRequested = false;
  curl_off_t FUploadTotal = 0;
  curl_off_t FUploadGiven = 0;
  std::string FOutgoing;
  std::size_t FOutgoingSent = 0;
  bool FReadPaused = false;
};

enum class THandleKind { Session, Connection, Request };

}  // namespace

struct HINTERNET__ {
  THandleKind Kind;
  TSettings Settings;
  std::string Server;  // a connection's host, ready for a URL
  INTERNET_PORT Port = 0;
  std::unique_ptr<TTransfer> Transfer;  // a request's
  // Guarded by the lock of the open handles (THandles).
  std::set<HINTERNET> Children;  // the open handles made from this one
  HINTERNET Parent = nullptr;
  int Busy = 0;  // calls using the handle
  // Closed while in use: the calls give up, and the last one frees it.
  std::atomic<bool> ClosePending{false};
};

namespace {

struct THandles {
  std::mutex Lock;
  std::set<HINTERNET> Open;
};

THandles& Handles() {
  static THandles handles;
  return handles;
}

// AHandle made open, a child of AParent (nil: none); nil with ERROR_INVALID_HANDLE when AParent
// was closed meanwhile.
HINTERNET Register(std::unique_ptr<HINTERNET__> AHandle, HINTERNET AParent = nullptr) {
  THandles& handles = Handles();
  const std::lock_guard lock(handles.Lock);
  if (AParent && handles.Open.count(AParent) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const HINTERNET handle = *handles.Open.insert(AHandle.release()).first;
  handle->Parent = AParent;
  if (AParent) AParent->Children.insert(handle);
  return handle;
}

// Closes AHandle and every handle made from it, as the system's library does; those in use are
// freed by their last call, the others go to AFree. False when AHandle is not open.
bool Unregister(HINTERNET AHandle, std::vector<std::unique_ptr<HINTERNET__>>& AFree) {
  THandles& handles = Handles();
  const std::lock_guard lock(handles.Lock);
  if (handles.Open.count(AHandle) == 0) return false;
  if (AHandle->Parent) AHandle->Parent->Children.erase(AHandle);
  std::vector<HINTERNET> family{AHandle};
  for (std::size_t next = 0; next < family.size(); ++next) {
    const HINTERNET handle = family[next];
    family.insert(family.end(), handle->Children.begin(), handle->Children.end());
    handle->Children.clear();
    handles.Open.erase(handle);
    if (handle->Busy > 0)
      handle->ClosePending = true;
    else
      AFree.emplace_back(handle);
  }
  return true;
}

// The handle while a call uses it: a close from inside the call (a wait callback) frees
// it only when the call returns.
class THandleUse {
 public:
  THandleUse(HINTERNET AHandle, std::initializer_list<THandleKind> AKinds) {
    THandles& handles = Handles();
    const std::lock_guard lock(handles.Lock);
    if (!AHandle || handles.Open.count(AHandle) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return;
    }
    if (std::find(AKinds.begin(), AKinds.end(), AHandle->Kind) == AKinds.end()) {
      SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
      return;
    }
    FHandle = AHandle;
    ++FHandle->Busy;
  }
  ~THandleUse() {
    if (!FHandle) return;
    std::unique_ptr<HINTERNET__> closed;
    {
      const std::lock_guard lock(Handles().Lock);
      if (--FHandle->Busy == 0 && FHandle->ClosePending) closed.reset(FHandle);
    }
  }
  THandleUse(const THandleUse&) = delete;
  THandleUse& operator=(const THandleUse&) = delete;

  explicit operator bool() const { return FHandle != nullptr; }
  HINTERNET__* operator->() const { return FHandle; }

 private:
  HINTERNET FHandle = nullptr;
};

// The failure of a request that stopped: cancelled, or what the transfer ended with.
BOOL FailedTransfer(const TTransfer& ATransfer, DWORD AOtherwise) {
  if (ATransfer.Abandoned()) return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
  const DWORD error = ATransfer.Error();
  return Fail(error != ERROR_SUCCESS ? error : AOtherwise);
}

// A request handle for AUrl with ASettings, prepared.
std::unique_ptr<HINTERNET__> NewRequest(const TSettings& ASettings, std::string AUrl, std::string AVerb) {
  auto request = std::make_unique<HINTERNET__>();
  request->Kind = THandleKind::Request;
  request->Settings = ASettings;
  request->Transfer = std::make_unique<TTransfer>(ASettings, std::move(AUrl), std::move(AVerb));
  if (!request->Transfer->Prepare()) return nullptr;
  return request;
}

bool ParseNumber(const std::string& AText, unsigned long long& AValue) {
  if (AText.empty() || AText.size() > 19 ||
      !std::all_of(AText.begin(), AText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  AValue = std::strtoull(AText.c_str(), nullptr, 10);
  return true;
}

BOOL CopyOut(const void* AData, DWORD ASize, void* ABuffer, DWORD* ALength) {
  if (*ALength < ASize || !ABuffer) {
    *ALength = ASize;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(ABuffer, AData, ASize);
  *ALength = ASize;
  return 1;
}

}  // namespace

HINTERNET InternetOpenA(const char* lpszAgent, DWORD dwAccessType, const char* lpszProxy, const char*, DWORD) {
  if (dwAccessType != INTERNET_OPEN_TYPE_PRECONFIG && dwAccessType != INTERNET_OPEN_TYPE_DIRECT &&
      dwAccessType != INTERNET_OPEN_TYPE_PROXY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto session = std::make_unique<HINTERNET__>();
  session->Kind = THandleKind::Session;
  session->Settings.Agent = lpszAgent ? lpszAgent : "";
  session->Settings.AccessType = dwAccessType;
  if (dwAccessType == INTERNET_OPEN_TYPE_PROXY) session->Settings.Proxy = lpszProxy ? lpszProxy : "";
  if (HasBlankOrControl(session->Settings.Proxy)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Register(std::move(session));
}

BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, const void* lpBuffer, DWORD dwBufferLength) {
  const THandleUse handle(hInternet, {THandleKind::Session, THandleKind::Connection, THandleKind::Request});
  if (!handle) return 0;
  if (!lpBuffer) return Fail(ERROR_INVALID_PARAMETER);
  TSettings& settings = handle->Settings;
  switch (dwOption) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_RECEIVE_TIMEOUT: {
      if (dwBufferLength < sizeof(DWORD)) return Fail(ERROR_INSUFFICIENT_BUFFER);
      DWORD value;
      std::memcpy(&value, lpBuffer, sizeof value);
      (dwOption == INTERNET_OPTION_CONNECT_TIMEOUT ? settings.ConnectTimeout
       : dwOption == INTERNET_OPTION_SEND_TIMEOUT  ? settings.SendTimeout
                                                   : settings.ReceiveTimeout) = value;
      return 1;
    }
    case INTERNET_OPTION_PROXY_USERNAME:
    case INTERNET_OPTION_PROXY_PASSWORD: {
      const auto* text = static_cast<const char*>(lpBuffer);
      std::string value(text, strnlen(text, dwBufferLength ? dwBufferLength : std::strlen(text)));
      (dwOption == INTERNET_OPTION_PROXY_USERNAME ? settings.ProxyUserName : settings.ProxyPassword) = std::move(value);
      return 1;
    }
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
}

BOOL InternetSetWaitCallback(HINTERNET hInternet, TInternetWaitCallback lpfnCallback) {
  const THandleUse handle(hInternet, {THandleKind::Session, THandleKind::Connection, THandleKind::Request});
  if (!handle) return 0;
  handle->Settings.Wait = std::move(lpfnCallback);
  return 1;
}

HINTERNET InternetOpenUrlA(HINTERNET hInternet, const char* lpszUrl, const char* lpszHeaders, DWORD dwHeadersLength,
                           DWORD, DWORD_PTR) {
  const THandleUse session(hInternet, {THandleKind::Session});
  if (!session) return nullptr;
  const std::string url = lpszUrl ? lpszUrl : "";
  if (!StartsWithText(url, "http://") && !StartsWithText(url, "https://")) {
    SetLastError(url.find("://") == std::string::npos ? ERROR_INTERNET_INVALID_URL
                                                      : ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return nullptr;
  }
  if (HasBlankOrControl(url)) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  const std::string_view headers = CallerHeaderLines(lpszHeaders, dwHeadersLength);
  rtl::THttpRedirects redirects(url, "GET");
  for (;;) {
    std::unique_ptr<HINTERNET__> request = NewRequest(session->Settings, redirects.Url(), "GET");
    if (!request) {
      SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
      return nullptr;
    }
    TTransfer& transfer = *request->Transfer;
    transfer.AddHeaders(redirects.LinesToSend(headers));
    transfer.StartDownload();
    const bool waited = transfer.Drive(session->ClosePending, [&] { return transfer.HeadersDone(); });
    if (!waited || !transfer.HeadersDone()) {
      FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
      return nullptr;
    }
    switch (transfer.Head().HandTo(redirects)) {
      case rtl::THttpRedirects::TNext::Final: return Register(std::move(request), hInternet);
      case rtl::THttpRedirects::TNext::Follow: continue;
      // Sent on once too often, or to another scheme: as the system's library says then.
      case rtl::THttpRedirects::TNext::TooMany:
      case rtl::THttpRedirects::TNext::BadTarget: SetLastError(ERROR_HTTP_REDIRECT_FAILED); return nullptr;
    }
  }
}

HINTERNET InternetConnectA(HINTERNET hInternet, const char* lpszServerName, INTERNET_PORT nServerPort, const char*,
                           const char*, DWORD dwService, DWORD, DWORD_PTR) {
  const THandleUse session(hInternet, {THandleKind::Session});
  if (!session) return nullptr;
  std::string server = lpszServerName ? lpszServerName : "";
  const bool ipv6 = server.find(':') != std::string::npos;
  // A name that is more than a host (a user, a path, another port) would send the request
  // elsewhere.
  const bool valid = !server.empty() && std::all_of(server.begin(), server.end(), [&](char c) {
    if (ipv6) return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
  });
  if (!valid || dwService != INTERNET_SERVICE_HTTP) {
    SetLastError(valid ? ERROR_INVALID_PARAMETER : ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  auto connection = std::make_unique<HINTERNET__>();
  connection->Kind = THandleKind::Connection;
  connection->Settings = session->Settings;
  connection->Server = ipv6 ? "[" + server + "]" : server;
  connection->Port = nServerPort;
  return Register(std::move(connection), hInternet);
}

HINTERNET HttpOpenRequestA(HINTERNET hConnect, const char* lpszVerb, const char* lpszObjectName, const char*,
                           const char*, const char**, DWORD dwFlags, DWORD_PTR) {
  const THandleUse connection(hConnect, {THandleKind::Connection});
  if (!connection) return nullptr;
  const std::string verb = lpszVerb && *lpszVerb ? lpszVerb : "GET";
  std::string object = lpszObjectName ? lpszObjectName : "";
  if (!object.starts_with("/")) object.insert(0, "/");
  if (HasBlankOrControl(verb) || HasBlankOrControl(object)) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  const bool secure = (dwFlags & INTERNET_FLAG_SECURE) != 0;
  const INTERNET_PORT port = connection->Port ? connection->Port
                             : secure         ? INTERNET_DEFAULT_HTTPS_PORT
                                              : INTERNET_DEFAULT_HTTP_PORT;
  std::string url =
      std::string(secure ? "https://" : "http://") + connection->Server + ":" + std::to_string(port) + object;
  std::unique_ptr<HINTERNET__> request = NewRequest(connection->Settings, std::move(url), verb);
  if (!request) {
    SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
    return nullptr;
  }
  return Register(std::move(request), hConnect);
}

BOOL HttpSendRequestExA(HINTERNET hRequest, const INTERNET_BUFFERSA* lpBuffersIn, INTERNET_BUFFERSA*, DWORD,
                        DWORD_PTR) {
  const THandleUse request(hRequest, {THandleKind::Request});
  if (!request) return 0;
  TTransfer& transfer = *request->Transfer;
  if (transfer.Started()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  const std::optional<TUploadStart> start =
      lpBuffersIn
          ? UploadStart(transfer.Verb(), CallerHeaderLines(lpBuffersIn->lpcszHeader, lpBuffersIn->dwHeadersLength),
                        lpBuffersIn->dwBufferTotal)
          : TUploadStart();
  if (!start) return Fail(ERROR_INVALID_PARAMETER);
  transfer.AddHeaders(start->Lines);
  transfer.StartUpload(curl_off_t(start->BodyLength));
  const bool waited =
      transfer.Drive(request->ClosePending, [&] { return transfer.BodyRequested() || transfer.HeadersDone(); });
  if (!waited || (transfer.Done() && transfer.Error() != ERROR_SUCCESS))
    return FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
  return 1;
}

BOOL InternetWriteFile(HINTERNET hFile, const void* lpBuffer, DWORD dwNumberOfBytesToWrite,
                       DWORD* lpdwNumberOfBytesWritten) {
  const THandleUse request(hFile, {THandleKind::Request});
  if (!request) return 0;
  if (lpdwNumberOfBytesWritten) *lpdwNumberOfBytesWritten = 0;
  TTransfer& transfer = *request->Transfer;
  if (!transfer.IsUpload()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if ((!lpBuffer && dwNumberOfBytesToWrite > 0) || curl_off_t(dwNumberOfBytesToWrite) > transfer.UploadRoom())
    return Fail(ERROR_INVALID_PARAMETER);
  if (transfer.Done()) return FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
  transfer.Give(static_cast<const char*>(lpBuffer), dwNumberOfBytesToWrite);
  const bool waited = transfer.Drive(request->ClosePending, [&] { return transfer.OutgoingSent(); });
  if (!waited || !transfer.OutgoingSent()) return FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
  if (lpdwNumberOfBytesWritten) *lpdwNumberOfBytesWritten = dwNumberOfBytesToWrite;
  return 1;
}

BOOL HttpEndRequestA(HINTERNET hRequest, INTERNET_BUFFERSA*, DWORD, DWORD_PTR) {
  const THandleUse request(hRequest, {THandleKind::Request});
  if (!request) return 0;
  TTransfer& transfer = *request->Transfer;
  if (!transfer.IsUpload() || !transfer.UploadComplete()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  // Returns once the answer's head is in; its body comes through InternetReadFile.
  const bool waited = transfer.Drive(request->ClosePending, [&] { return transfer.HeadersDone(); });
  if (!waited || !transfer.HeadersDone() || transfer.Error() != ERROR_SUCCESS)
    return FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
  return 1;
}

BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, void* lpBuffer, DWORD* lpdwBufferLength, DWORD*) {
  const THandleUse request(hRequest, {THandleKind::Request});
  if (!request) return 0;
  if (!lpdwBufferLength) return Fail(ERROR_INVALID_PARAMETER);
  const TTransfer& transfer = *request->Transfer;
  if (!transfer.HeadersDone()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  const DWORD level = dwInfoLevel & 0xFFFF;
  const DWORD form = dwInfoLevel & ~DWORD(0xFFFF);
  std::string value;
  if (level == HTTP_QUERY_STATUS_CODE) {
    value = std::to_string(transfer.Head().StatusCode());
  } else {
    const char* name = level == HTTP_QUERY_CONTENT_TYPE     ? "Content-Type"
                       : level == HTTP_QUERY_CONTENT_LENGTH ? "Content-Length"
                       : level == HTTP_QUERY_LAST_MODIFIED  ? "Last-Modified"
                                                            : nullptr;
    if (!name) return Fail(ERROR_INVALID_PARAMETER);
    const std::optional<std::string_view> header = transfer.Head().FirstField(name);
    if (!header) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    value = *header;
  }
  if (form == HTTP_QUERY_FLAG_NUMBER || form == HTTP_QUERY_FLAG_NUMBER64) {
    unsigned long long number = 0;
    if (!ParseNumber(value, number)) return Fail(ERROR_HTTP_INVALID_HEADER);
    if (form == HTTP_QUERY_FLAG_NUMBER64) return CopyOut(&number, sizeof number, lpBuffer, lpdwBufferLength);
    if (number > 0xFFFFFFFFull) return Fail(ERROR_HTTP_INVALID_HEADER);
    const DWORD narrow = DWORD(number);
    return CopyOut(&narrow, sizeof narrow, lpBuffer, lpdwBufferLength);
  }
  if (form == HTTP_QUERY_FLAG_SYSTEMTIME) {
    const std::time_t seconds = curl_getdate(value.c_str(), nullptr);
    std::tm parts{};
    if (seconds == std::time_t(-1) || !gmtime_r(&seconds, &parts)) return Fail(ERROR_HTTP_INVALID_HEADER);
    const SYSTEMTIME time{WORD(parts.tm_year + 1900), WORD(parts.tm_mon + 1), WORD(parts.tm_wday), WORD(parts.tm_mday),
                          WORD(parts.tm_hour),        WORD(parts.tm_min),     WORD(parts.tm_sec),  0};
    return CopyOut(&time, sizeof time, lpBuffer, lpdwBufferLength);
  }
  if (form != 0) return Fail(ERROR_INVALID_PARAMETER);
  const BOOL copied = CopyOut(value.c_str(), DWORD(value.size() + 1), lpBuffer, lpdwBufferLength);
  if (copied) *lpdwBufferLength = DWORD(value.size());
  return copied;
}

BOOL InternetReadFile(HINTERNET hFile, void* lpBuffer, DWORD dwNumberOfBytesToRead, DWORD* lpdwNumberOfBytesRead) {
  const THandleUse request(hFile, {THandleKind::Request});
  if (!request) return 0;
  if (!lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead > 0)) return Fail(ERROR_INVALID_PARAMETER);
  *lpdwNumberOfBytesRead = 0;
  TTransfer& transfer = *request->Transfer;
  if (!transfer.Started()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (dwNumberOfBytesToRead == 0) return 1;
  const bool waited = transfer.Drive(request->ClosePending, [&] { return transfer.Unread() > 0; });
  if (transfer.Unread() > 0) {
    *lpdwNumberOfBytesRead = DWORD(transfer.Read(static_cast<char*>(lpBuffer), dwNumberOfBytesToRead));
    return 1;
  }
  if (!waited || transfer.Error() != ERROR_SUCCESS) return FailedTransfer(transfer, ERROR_INTERNET_CONNECTION_ABORTED);
  return 1;
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
  std::vector<std::unique_ptr<HINTERNET__>> free;  // freed outside the lock
  return Unregister(hInternet, free) ? 1 : Fail(ERROR_INVALID_HANDLE);
}

std::string InternetErrorMessage(DWORD dwError) {
  switch (dwError) {
    case ERROR_INTERNET_TIMEOUT: return "The operation timed out";
    case ERROR_INTERNET_INTERNAL_ERROR: return "An internal error occurred in the internet library";
    case ERROR_INTERNET_INVALID_URL: return "The URL is invalid";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return "The URL does not use a recognized protocol";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return "The server name or address could not be resolved";
    case ERROR_INTERNET_OPERATION_CANCELLED: return "The operation was canceled";
    case ERROR_INTERNET_INCORRECT_HANDLE_TYPE: return "The type of handle supplied is incorrect for this operation";
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE: return "The request cannot be carried out in this state of the handle";
    case ERROR_INTERNET_CANNOT_CONNECT: return "A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED: return "The connection with the server was terminated abnormally";
    case ERROR_INTERNET_INVALID_CA: return "The server's certificate is not trusted or does not match its name";
    case ERROR_HTTP_HEADER_NOT_FOUND: return "The requested header could not be located";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return "The server response could not be parsed";
    case ERROR_HTTP_INVALID_HEADER: return "The supplied header is invalid";
    case ERROR_HTTP_REDIRECT_FAILED: return "The redirection failed";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return "An error occurred in the secure channel support";
    default: return {};
  }
}

void SetCertificateStoreFile(std::string file) {
  TCertificateStore& store = CertificateStore();
  const std::lock_guard lock(store.Lock);
  store.File = std::move(file);
}

BOOL InetIsOffline(DWORD) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Internet Settings", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return 0;
  DWORD value = 0, size = sizeof value, type = REG_NONE;
  const LONG result =
      RegQueryValueExA(key, "GlobalUserOffline", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value == 1 ? 1 : 0;
}

}  // namespace win32
