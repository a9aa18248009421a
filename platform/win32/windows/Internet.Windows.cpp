// The internet functions on the system's internet library (the Windows build). Certificates
// and proxies are the system library's; the time-outs are the layer's, handed to the system's
// library and kept by the calls that connect.

#include "platform/win32/Internet.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/win32/InternetHeaderLines.h"
#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <process.h>
#include <windows.h>

// These two need windows.h before them.
#include <intshcut.h>
#include <wininet.h>

namespace win32 {
namespace {

::HINTERNET Native(HINTERNET handle) { return static_cast<::HINTERNET>(handle); }
HINTERNET Ours(::HINTERNET handle) { return static_cast<HINTERNET>(handle); }
::DWORD* NativeCount(DWORD* count) { return reinterpret_cast<::DWORD*>(count); }

// Who is inside the system's library. wine 8's library corrupts its heap when its kept
// connections are closed (CloseKeptConnections) while another thread is inside it, and a
// request of another thread that starts between an unfinished request's close and that flush
// takes the unfinished request's connection (and so finishes its body, or reads its answer).
// So every call into the library is counted in, and a request left unfinished is closed, and
// the connections kept then closed, alone: once the calls under way have returned, and before
// any other starts (calls wait while a close waits). A call the layer gave up on (CallWithin)
// is counted out then, as it may never return.
class TLibraryGate {
 public:
  void EnterCall() {
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [this] { return !FAlone && FWaitingAlone == 0; });
    ++FCalls;
  }
  void LeaveCall() {
    const std::lock_guard lock(FLock);
    if (--FCalls == 0) FChanged.notify_all();
  }
  void EnterAlone() {
    std::unique_lock lock(FLock);
    ++FWaitingAlone;
    FChanged.wait(lock, [this] { return !FAlone && FCalls == 0; });
    --FWaitingAlone;
    FAlone = true;
  }
  void LeaveAlone() {
    const std::lock_guard lock(FLock);
    FAlone = false;
    FChanged.notify_all();
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FCalls = 0;
  int FWaitingAlone = 0;
  bool FAlone = false;
};

TLibraryGate& Gate() {
  static TLibraryGate gate;
  return gate;
}

// Holds the gate one way (AEnter, then ALeave) for as long as it lives; the thread's last error
// kept.
template <void (TLibraryGate::*AEnter)(), void (TLibraryGate::*ALeave)()>
class TGateHold {
 public:
  TGateHold() { (Gate().*AEnter)(); }
  ~TGateHold() {
    const ::DWORD error = ::GetLastError();
    (Gate().*ALeave)();
    ::SetLastError(error);
  }
  TGateHold(const TGateHold&) = delete;
  TGateHold& operator=(const TGateHold&) = delete;
};

// A call into the system's library. Never nested, nor inside TAlone: a call that waits behind
// a close would never let it start.
using TInCall = TGateHold<&TLibraryGate::EnterCall, &TLibraryGate::LeaveCall>;
// Alone in the system's library.
using TAlone = TGateHold<&TLibraryGate::EnterAlone, &TLibraryGate::LeaveAlone>;

// What ACall, a call into the system's library that returns at once, returns.
template <class TCall>
auto InLibrary(TCall ACall) {
  const TInCall in;
  return ACall();
}

// A header of the response as text, however long; nullopt when it has none. With AIndex, its
// line of that number (from 0), which then becomes the number of the next.
std::optional<std::string> HeaderText(HINTERNET request, DWORD level, ::DWORD* AIndex = nullptr) {
  std::string text(64, '\0');
  const TInCall in;
  for (;;) {
    ::DWORD size = ::DWORD(text.size());
    if (::HttpQueryInfoA(Native(request), level, text.data(), &size, AIndex)) {
      text.resize(size);
      return text;
    }
    // A buffer too small is told the size it needs, its zero byte counted.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= text.size()) return std::nullopt;
    text.resize(size);
  }
}

// The failure of a call whose answer has no status line: the system's library makes such an
// answer of a connection that ended without one (and of a wait its own time-out ended).
constexpr DWORD kNoAnswer = ERROR_INTERNET_CONNECTION_ABORTED;

// The failure of a call whose answer has AStatus, where it is none the layer passes on; 0 for a
// final status (200-599). The system's library hands over an interim answer other than 100 as
// the final one, and a status of any number.
DWORD NoFinalAnswer(int AStatus) {
  if (AStatus == 0) return kNoAnswer;
  return AStatus >= 200 && AStatus <= 599 ? 0 : ERROR_HTTP_INVALID_SERVER_RESPONSE;
}

// The response's status; 0 when it says none that can be read.
int StatusOf(HINTERNET request) {
  const std::optional<std::string> text = HeaderText(request, HTTP_QUERY_STATUS_CODE);
  int status = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), status);
  return status;
}

// The response's "Location", read from all its lines (rtl::THttpSingleField).
std::optional<std::string> LocationOf(HINTERNET request) {
  rtl::THttpSingleField location;
  ::DWORD index = 0;
  while (const std::optional<std::string> line = HeaderText(request, HTTP_QUERY_LOCATION, &index)) location.Add(*line);
  return location.Value();
}

// A header as a 64-bit number, read from its text: not every system's library answers
// HTTP_QUERY_FLAG_NUMBER64 itself.
BOOL QueryNumber64(HINTERNET request, DWORD level, void* buffer, DWORD* length) {
  const std::optional<std::string> text = HeaderText(request, level);
  if (!text) return FALSE;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || text->empty()) {
    ::SetLastError(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
  }
  if (!length || *length < sizeof value || !buffer) {
    if (length) *length = sizeof value;
    ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, &value, sizeof value);
  *length = sizeof value;
  return TRUE;
}

// The time-outs of a handle as the layer promises them on every system (milliseconds, 0:
// the layer's own): set by InternetSetOptionA, copied to the handles made from it.
struct TTimeouts {
  DWORD Connect = 0;
  DWORD Receive = 0;
  DWORD Send = 0;  // 0: as long as receiving

  DWORD ToConnect() const { return Connect ? Connect : kDefaultConnectTimeout; }
  // How long a wait for bytes may last, either way.
  DWORD ToTransfer() const { return std::max(Receive ? Receive : kDefaultReceiveTimeout, Send); }
};

// What the layer keeps of each handle: the handle it was made from, its time-outs; for a
// request, its verb and the bytes of its body still to be written (none before
// HttpSendRequestExA), which the layer holds the caller to whatever the system's library does;
// for a response, the bytes read so far (a body that ends before its Content-Length is reported
// as cut short, as the layer promises, whatever the system's library says); whether the request
// went out and whether it was finished (its answer read to its end), which decides what becomes
// of its connection.
struct THandleState {
  HINTERNET Parent = nullptr;
  TTimeouts Timeouts;
  std::string Verb;
  std::optional<std::uint64_t> BodyLeft;
  std::uint64_t Read = 0;
  bool Sent = false;
  bool Finished = false;
};

// The system's library frees a handle's children with it and gives their values to the next
// handles, so a handle's state goes with its family's, and a new handle starts afresh.
class THandleStates {
 public:
  // A fresh state for AChild, a new handle made from AParent (nil: none), with AParent's
  // time-outs; nothing for no handle.
  void Adopt(HINTERNET AParent, HINTERNET AChild) {
    if (!AChild) return;
    const std::lock_guard lock(FLock);
    THandleState state;
    state.Parent = AParent;
    if (const auto parent = FStates.find(AParent); parent != FStates.end()) state.Timeouts = parent->second.Timeouts;
    FStates[AChild] = state;
    if (AParent) FChildren[AParent].insert(AChild);
  }
  // Forgets AHandle and every handle made from it; their states, those made from a handle before
  // it, AHandle's last.
  std::vector<std::pair<HINTERNET, THandleState>> TakeFamily(HINTERNET AHandle) {
    const std::lock_guard lock(FLock);
    std::vector<HINTERNET> family{AHandle};
    for (std::size_t next = 0; next < family.size(); ++next)
      if (const auto children = FChildren.find(family[next]); children != FChildren.end()) {
        family.insert(family.end(), children->second.begin(), children->second.end());
        FChildren.erase(children);
      }
    std::vector<std::pair<HINTERNET, THandleState>> states;
    for (auto member = family.rbegin(); member != family.rend(); ++member) {
      const auto found = FStates.find(*member);
      states.emplace_back(*member, found == FStates.end() ? THandleState() : found->second);
      if (found != FStates.end()) FStates.erase(found);
    }
    if (const auto siblings = FChildren.find(states.back().second.Parent); siblings != FChildren.end()) {
      siblings->second.erase(AHandle);
      if (siblings->second.empty()) FChildren.erase(siblings);
    }
    return states;
  }
  // Runs AChange on AHandle's state (a fresh one for a handle not seen yet) and returns a copy.
  template <class TChange>
  THandleState Change(HINTERNET AHandle, TChange AChange) {
    const std::lock_guard lock(FLock);
    THandleState& state = FStates[AHandle];
    AChange(state);
    return state;
  }
  // AHandle's state; a fresh one for a handle not seen yet.
  THandleState Of(HINTERNET AHandle) {
    const std::lock_guard lock(FLock);
    const auto found = FStates.find(AHandle);
    return found == FStates.end() ? THandleState() : found->second;
  }

 private:
  std::mutex FLock;
  std::unordered_map<HINTERNET, THandleState> FStates;
  std::unordered_map<HINTERNET, std::unordered_set<HINTERNET>> FChildren;
};

THandleStates& States() {
  static THandleStates states;
  return states;
}

// Closes every connection the system's library keeps for requests to come. wine 8 keeps a
// request's connection for the next request to its server when the request's handle is closed
// and it finds nothing left to read of the answer it knows: also when the request's body was
// cut short, when the request was never ended, and when the answer it knows is that of an
// earlier request on a connection used again (its length 0 or already read), so the next
// request would finish the cut body or read an answer that is not its own. Nothing marks a
// request's connection as one not to be kept (it goes by the answer's Connection field), but
// INTERNET_OPTION_SETTINGS_CHANGED makes wine close all it keeps; so a request left unfinished
// is closed and then its connection, with the others kept idle (they are opened anew), alone
// in the library (TLibraryGate).
void CloseKeptConnections() { ::InternetSetOptionA(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0); }

// Closes the system's handle AHandle and, before it, every handle made from it (which the
// system's library would free with it); where one of them is a request that went out and was
// not finished, each takes its connection along.
BOOL CloseNative(HINTERNET AHandle) {
  const std::vector<std::pair<HINTERNET, THandleState>> family = States().TakeFamily(AHandle);
  const auto closeAll = [&] {
    BOOL closed = FALSE;
    for (const auto& [handle, state] : family) closed = ::InternetCloseHandle(Native(handle));
    return closed;
  };
  const bool unfinished = std::any_of(family.begin(), family.end(), [](const auto& AMember) {
    return AMember.second.Sent && !AMember.second.Finished;
  });
  if (!unfinished) return InLibrary(closeAll);
  const TAlone alone;
  const BOOL closed = closeAll();
  const ::DWORD error = ::GetLastError();
  CloseKeptConnections();
  ::SetLastError(error);
  return closed;
}

void MarkSent(HINTERNET ARequest) {
  States().Change(ARequest, [](THandleState& AState) { AState.Sent = true; });
}

// Hands AHandle's time-outs to the system's library, for the waits it bounds itself: not
// every library takes them from the handle a handle was made from. Its waits for bytes get
// twice the layer's time-out, so that the layer's bounded call ends a silent wait, never the
// system's library: that ends one as if an answer without a status line had come.
void ApplyTimeouts(HINTERNET AHandle) {
  const TTimeouts timeouts = States().Of(AHandle).Timeouts;
  const DWORD transfer = timeouts.ToTransfer() > MAXDWORD / 2 ? MAXDWORD : timeouts.ToTransfer() * 2;
  const TInCall in;
  for (const auto& [option, milliseconds] :
       {std::pair{INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.ToConnect()},
        std::pair{INTERNET_OPTION_RECEIVE_TIMEOUT, transfer}, std::pair{INTERNET_OPTION_SEND_TIMEOUT, transfer}}) {
    ::DWORD value = milliseconds;
    ::InternetSetOptionA(Native(AHandle), option, &value, sizeof value);
  }
}

// Keeps this module loaded until the process ends: a call left running returns into it.
void PinModule() {
  ::HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&PinModule), &module);
}

unsigned __stdcall RunWork(void* AWork) {
  const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(AWork));
  (*work)();
  return 0;
}

// Runs AWork on a thread of the system's, which ends on its own; false, with the system's
// error, when none starts. Not a detached std::thread: the cross build's thread library
// (winpthreads) gives the record of a thread that ended before it was detached to the next
// thread while the first one is still exiting, and that exit then frees the record under the
// next one, which never runs its work (a call lost until its time-out, joins failing after).
bool StartDetached(std::function<void()> AWork) {
  auto work = std::make_unique<std::function<void()>>(std::move(AWork));
  const std::uintptr_t thread = ::_beginthreadex(nullptr, 0, RunWork, work.get(), 0, nullptr);
  if (!thread) return false;
  work.release();
  ::CloseHandle(reinterpret_cast<::HANDLE>(thread));
  return true;
}

// Runs ACall, a call of the system's library that waits for the network, on a thread of its
// own and waits for it no longer than ALimit milliseconds: the system's library may wait for
// ever for a server that takes the connection and never answers (wine's does through a TLS
// handshake, and for the headers of InternetOpenUrlA, whatever time-outs it was given). A
// call that outlives its limit gives ERROR_INTERNET_TIMEOUT and is left to end on its own;
// its result then goes to ALate, alone in the library. ACall must own everything it uses. The
// call is counted in the library (TLibraryGate) until it returns or is given up.
template <class TResult>
std::optional<TResult> CallWithin(std::uint64_t ALimit, std::function<TResult()> ACall,
                                  std::function<void(TResult)> ALate = {}) {
  struct TCall {
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
    bool Abandoned = false;
    TResult Result{};
    ::DWORD Error = 0;
  };
  const auto call = std::make_shared<TCall>();
  Gate().EnterCall();
  const bool started = StartDetached([call, ACall = std::move(ACall), ALate = std::move(ALate)] {
    const TResult result = ACall();
    const ::DWORD error = ::GetLastError();
    std::unique_lock lock(call->Lock);
    if (call->Abandoned) {
      lock.unlock();
      const TAlone alone;
      if (ALate) ALate(result);
      // The request it left may have been closed meanwhile, its connection kept.
      CloseKeptConnections();
      return;
    }
    Gate().LeaveCall();
    call->Result = result;
    call->Error = error;
    call->Done = true;
    call->Ended.notify_all();
  });
  if (!started) {
    Gate().LeaveCall();
    return std::nullopt;
  }
  std::unique_lock lock(call->Lock);
  if (!call->Ended.wait_for(lock, std::chrono::milliseconds(ALimit), [&] { return call->Done; })) {
    call->Abandoned = true;
    Gate().LeaveCall();
    PinModule();
    ::SetLastError(ERROR_INTERNET_TIMEOUT);
    return std::nullopt;
  }
  ::SetLastError(call->Error);
  return call->Result;
}

// What a call that reads or writes a body did: whether it succeeded, and how many bytes.
struct TMoved {
  BOOL Ok = FALSE;
  DWORD Count = 0;
};

// Reads or writes bytes of a body with AMove (the system's InternetReadFile or
// InternetWriteFile) within the transfer time-out; ABytes are the call's own, as a call left
// running may still use them.
template <class TMove>
TMoved MoveBody(HINTERNET AFile, std::shared_ptr<std::string> ABytes, TMove AMove) {
  return CallWithin<TMoved>(States().Of(AFile).Timeouts.ToTransfer(),
                            [AFile, ABytes, AMove] {
                              ::DWORD count = 0;
                              const BOOL ok = AMove(Native(AFile), ABytes->data(), ::DWORD(ABytes->size()), &count);
                              return TMoved{ok, count};
                            })
      .value_or(TMoved());
}

// How long a call that connects and then waits for an answer may take.
std::uint64_t ConnectAndAnswerLimit(const TTimeouts& ATimeouts) {
  return std::uint64_t(ATimeouts.ToConnect()) + ATimeouts.ToTransfer();
}

std::uint64_t CountRead(HINTERNET file, DWORD bytes) {
  return States().Change(file, [bytes](THandleState& AState) { AState.Read += bytes; }).Read;
}

// Whether the answer to ARequest has a body (RFC 9110 section 6.4.1): not that of a HEAD, nor
// one of status 1xx, 204 or 304.
bool HasBody(HINTERNET ARequest) {
  if (States().Of(ARequest).Verb == "HEAD") return false;
  const int status = StatusOf(ARequest);
  return !((status >= 100 && status < 200) || status == 204 || status == 304);
}

bool CutShort(HINTERNET file, std::uint64_t read) {
  std::uint64_t announced = 0;
  DWORD size = sizeof announced;
  return QueryNumber64(file, HTTP_QUERY_CONTENT_LENGTH, &announced, &size) && read < announced;
}

// ALines (as rtl::HttpFieldLines writes them) with the first of their Host fields only: a
// request names one host, and the Linux layer's library sends the first of a caller's. The
// system's library sends every Host it is given beside one another (wine 8 by InternetOpenUrlA),
// or the last.
std::string FirstHostOnly(std::string_view ALines) {
  std::vector<rtl::THttpField> fields = rtl::ReadHttpFieldLines(ALines);
  bool named = false;
  std::erase_if(fields, [&](const rtl::THttpField& AField) {
    return rtl::SameHttpName(AField.Name, "Host") && std::exchange(named, true);
  });
  return rtl::HttpFieldLines(fields);
}

// The part of INTERNET_BUFFERSA that HttpSendRequestExA sends, owned.
struct TRequestStart {
  std::string Headers;
  DWORD BodyLength = 0;

  ::INTERNET_BUFFERSA Native() const {
    ::INTERNET_BUFFERSA native{};
    native.dwStructSize = sizeof native;
    native.lpcszHeader = Headers.empty() ? nullptr : Headers.c_str();
    native.dwHeadersLength = native.dwHeadersTotal = ::DWORD(Headers.size());
    native.dwBufferTotal = BodyLength;
    return native;
  }
};

// What the system's library gets of AStart: the length as a line of its own too, which the
// system's library sends in place of dwBufferTotal (a body too large for it has only the line).
TRequestStart NativeStart(const TUploadStart& AStart) {
  const std::string lines = FirstHostOnly(AStart.Lines);
  if (AStart.BodyLength == 0) return {lines, 0};
  return {lines + "Content-Length: " + std::to_string(AStart.BodyLength) + "\r\n",
          AStart.BodyLength > MAXDWORD ? 0 : DWORD(AStart.BodyLength)};
}

}  // namespace

HINTERNET InternetOpenA(const char* lpszAgent, DWORD dwAccessType, const char* lpszProxy, const char* lpszProxyBypass,
                        DWORD dwFlags) {
  const HINTERNET session =
      Ours(InLibrary([&] { return ::InternetOpenA(lpszAgent, dwAccessType, lpszProxy, lpszProxyBypass, dwFlags); }));
  if (session) {
    States().Adopt(nullptr, session);
    ApplyTimeouts(session);
  }
  return session;
}

BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, const void* lpBuffer, DWORD dwBufferLength) {
  const bool timeout = dwOption == INTERNET_OPTION_CONNECT_TIMEOUT || dwOption == INTERNET_OPTION_RECEIVE_TIMEOUT ||
                       dwOption == INTERNET_OPTION_SEND_TIMEOUT;
  const BOOL set = InLibrary(
      [&] { return ::InternetSetOptionA(Native(hInternet), dwOption, const_cast<void*>(lpBuffer), dwBufferLength); });
  // The layer keeps a time-out for every handle, also where the system's library takes none.
  if (!timeout || !lpBuffer || dwBufferLength < sizeof(DWORD) || (!set && ::GetLastError() == ERROR_INVALID_HANDLE))
    return set;
  DWORD value;
  std::memcpy(&value, lpBuffer, sizeof value);
  States().Change(hInternet, [&](THandleState& AState) {
    (dwOption == INTERNET_OPTION_CONNECT_TIMEOUT ? AState.Timeouts.Connect
     : dwOption == INTERNET_OPTION_SEND_TIMEOUT  ? AState.Timeouts.Send
                                                 : AState.Timeouts.Receive) = value;
  });
  ApplyTimeouts(hInternet);
  return TRUE;
}

// The system library's calls block on their own and call nobody back while they wait: the
// callers pump their messages between calls.
BOOL InternetSetWaitCallback(HINTERNET hInternet, TInternetWaitCallback) {
  if (hInternet) return TRUE;
  ::SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

// Each answer ends the system's call (INTERNET_FLAG_NO_AUTO_REDIRECT): a redirect is followed
// here, by rtl::THttpRedirects as on Linux, one call of its own per request, so a call given up
// sends nothing more.
HINTERNET InternetOpenUrlA(HINTERNET hInternet, const char* lpszUrl, const char* lpszHeaders, DWORD dwHeadersLength,
                           DWORD dwFlags, DWORD_PTR dwContext) {
  const std::string_view headers = CallerHeaderLines(lpszHeaders, dwHeadersLength);
  const std::uint64_t limit = ConnectAndAnswerLimit(States().Of(hInternet).Timeouts);
  rtl::THttpRedirects redirects(lpszUrl ? lpszUrl : "", "GET");
  for (;;) {
    const std::string lines = FirstHostOnly(redirects.LinesToSend(headers));
    const std::optional<HINTERNET> request = CallWithin<HINTERNET>(
        limit,
        [hInternet, url = redirects.Url(), lines, dwFlags, dwContext] {
          return Ours(::InternetOpenUrlA(Native(hInternet), url.c_str(), lines.empty() ? nullptr : lines.c_str(),
                                         ::DWORD(lines.size()), dwFlags | INTERNET_FLAG_NO_AUTO_REDIRECT, dwContext));
        },
        [](HINTERNET ALate) {
          if (ALate) ::InternetCloseHandle(Native(ALate));
        });
    if (!request || !*request) return nullptr;
    States().Adopt(hInternet, *request);
    // An answer handed back unread (a redirect's) is a request left unfinished.
    MarkSent(*request);
    const int status = StatusOf(*request);
    if (const DWORD error = NoFinalAnswer(status)) {
      CloseNative(*request);
      ::SetLastError(error);
      return nullptr;
    }
    switch (redirects.Answer(status, LocationOf(*request))) {
      case rtl::THttpRedirects::TNext::Final: return *request;
      case rtl::THttpRedirects::TNext::Follow: CloseNative(*request); continue;
      // Sent on once too often, or to another scheme.
      case rtl::THttpRedirects::TNext::TooMany:
      case rtl::THttpRedirects::TNext::BadTarget:
        CloseNative(*request);
        ::SetLastError(ERROR_HTTP_REDIRECT_FAILED);
        return nullptr;
    }
  }
}

HINTERNET InternetConnectA(HINTERNET hInternet, const char* lpszServerName, INTERNET_PORT nServerPort,
                           const char* lpszUserName, const char* lpszPassword, DWORD dwService, DWORD dwFlags,
                           DWORD_PTR dwContext) {
  const HINTERNET connection = Ours(InLibrary([&] {
    return ::InternetConnectA(Native(hInternet), lpszServerName, nServerPort, lpszUserName, lpszPassword, dwService,
                              dwFlags, dwContext);
  }));
  States().Adopt(hInternet, connection);
  if (connection) ApplyTimeouts(connection);
  return connection;
}

HINTERNET HttpOpenRequestA(HINTERNET hConnect, const char* lpszVerb, const char* lpszObjectName,
                           const char* lpszVersion, const char* lpszReferrer, const char** lplpszAcceptTypes,
                           DWORD dwFlags, DWORD_PTR dwContext) {
  // A redirect is the request's answer, as on Linux: a body sent in parts cannot go again.
  const HINTERNET request = Ours(InLibrary([&] {
    return ::HttpOpenRequestA(Native(hConnect), lpszVerb, lpszObjectName, lpszVersion, lpszReferrer, lplpszAcceptTypes,
                              dwFlags | INTERNET_FLAG_NO_AUTO_REDIRECT, dwContext);
  }));
  States().Adopt(hConnect, request);
  if (request)
    States().Change(request, [&](THandleState& AState) { AState.Verb = lpszVerb && *lpszVerb ? lpszVerb : "GET"; });
  return request;
}

// The lines go as InternetOpenUrlA sends them (read one way, written in the plain form), and
// the body is framed once, by the length UploadStart finds.
BOOL HttpSendRequestExA(HINTERNET hRequest, const INTERNET_BUFFERSA* lpBuffersIn, INTERNET_BUFFERSA*, DWORD dwFlags,
                        DWORD_PTR dwContext) {
  const THandleState state = States().Of(hRequest);
  const std::optional<TUploadStart> upload =
      lpBuffersIn ? UploadStart(state.Verb, CallerHeaderLines(lpBuffersIn->lpcszHeader, lpBuffersIn->dwHeadersLength),
                                lpBuffersIn->dwBufferTotal)
                  : TUploadStart();
  if (!upload) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const TRequestStart start = NativeStart(*upload);
  MarkSent(hRequest);
  const BOOL sent = CallWithin<BOOL>(ConnectAndAnswerLimit(state.Timeouts), [hRequest, start, dwFlags, dwContext] {
                      ::INTERNET_BUFFERSA in = start.Native();
                      return ::HttpSendRequestExA(Native(hRequest), &in, nullptr, dwFlags, dwContext);
                    }).value_or(FALSE);
  if (sent) States().Change(hRequest, [&](THandleState& AState) { AState.BodyLeft = upload->BodyLength; });
  return sent;
}

BOOL InternetWriteFile(HINTERNET hFile, const void* lpBuffer, DWORD dwNumberOfBytesToWrite,
                       DWORD* lpdwNumberOfBytesWritten) {
  *lpdwNumberOfBytesWritten = 0;
  const std::optional<std::uint64_t> left = States().Of(hFile).BodyLeft;
  // More than the request announced would be read as the start of another request.
  if (left && dwNumberOfBytesToWrite > *left) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const TMoved moved =
      MoveBody(hFile, std::make_shared<std::string>(static_cast<const char*>(lpBuffer), dwNumberOfBytesToWrite),
               &::InternetWriteFile);
  *lpdwNumberOfBytesWritten = moved.Count;
  if (moved.Ok && left)
    States().Change(hFile, [&](THandleState& AState) {
      *AState.BodyLeft -= std::min<std::uint64_t>(*AState.BodyLeft, moved.Count);
    });
  return moved.Ok;
}

BOOL HttpEndRequestA(HINTERNET hRequest, INTERNET_BUFFERSA*, DWORD dwFlags, DWORD_PTR dwContext) {
  // A body short of its length leaves the server waiting for the rest: nothing is ended.
  const std::optional<std::uint64_t> left = States().Of(hRequest).BodyLeft;
  if (left && *left > 0) {
    ::SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    return FALSE;
  }
  const bool ended = CallWithin<BOOL>(States().Of(hRequest).Timeouts.ToTransfer(), [hRequest, dwFlags, dwContext] {
                       return ::HttpEndRequestA(Native(hRequest), nullptr, dwFlags, dwContext);
                     }).value_or(FALSE);
  if (!ended) return FALSE;
  if (const DWORD error = NoFinalAnswer(StatusOf(hRequest))) {
    ::SetLastError(error);
    return FALSE;
  }
  // An answer without a body is read to its end once its head is in.
  if (!HasBody(hRequest)) States().Change(hRequest, [](THandleState& AState) { AState.Finished = true; });
  return TRUE;
}

BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, void* lpBuffer, DWORD* lpdwBufferLength, DWORD* lpdwIndex) {
  if (dwInfoLevel & HTTP_QUERY_FLAG_NUMBER64)
    return QueryNumber64(hRequest, dwInfoLevel & ~HTTP_QUERY_FLAG_NUMBER64, lpBuffer, lpdwBufferLength);
  return InLibrary([&] {
    return ::HttpQueryInfoA(Native(hRequest), dwInfoLevel, lpBuffer, NativeCount(lpdwBufferLength),
                            NativeCount(lpdwIndex));
  });
}

BOOL InternetReadFile(HINTERNET hFile, void* lpBuffer, DWORD dwNumberOfBytesToRead, DWORD* lpdwNumberOfBytesRead) {
  // An answer without a body has none, whatever the system's library reads after its head: the
  // Content-Length of a HEAD's answer is that of a GET, and the bytes after a 204's or 304's
  // head are no part of it.
  if (!HasBody(hFile)) {
    *lpdwNumberOfBytesRead = 0;
    States().Change(hFile, [](THandleState& AState) { AState.Finished = true; });
    return TRUE;
  }
  const auto block = std::make_shared<std::string>(dwNumberOfBytesToRead, '\0');
  const TMoved moved = MoveBody(hFile, block, &::InternetReadFile);
  *lpdwNumberOfBytesRead = moved.Count;
  if (!moved.Ok) return FALSE;
  std::memcpy(lpBuffer, block->data(), moved.Count);
  const std::uint64_t read = CountRead(hFile, moved.Count);
  if (moved.Count == 0 && dwNumberOfBytesToRead > 0) {
    if (CutShort(hFile, read)) {
      ::SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
      return FALSE;
    }
    States().Change(hFile, [](THandleState& AState) { AState.Finished = true; });
  }
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET hInternet) { return CloseNative(hInternet); }

std::string InternetErrorMessage(DWORD dwError) {
  if (dwError < INTERNET_ERROR_BASE || dwError > INTERNET_ERROR_LAST) return {};
  char text[256] = {};
  const ::DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, ::GetModuleHandleA("wininet.dll"),
                       dwError, 0, text, sizeof text - 1, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

// The system's own store judges certificates on Windows.
void SetCertificateStoreFile(std::string) {}

BOOL InetIsOffline(DWORD dwFlags) { return ::InetIsOffline(dwFlags); }

}  // namespace win32
