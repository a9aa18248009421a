// The internet functions on the system's internet library (the Windows build). Certificates,
// proxies and time-outs are the system library's.

#include "platform/win32/Internet.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

// These two need windows.h before them.
#include <intshcut.h>
#include <wininet.h>

namespace win32 {
namespace {

::HINTERNET Native(HINTERNET handle) { return static_cast<::HINTERNET>(handle); }
// Native turns the layer's handle type into the system's and Ours turns it back. NativeCount does
// the same for DWORD out-counts. All three are casts, so the pointer values reach the system
// library unchanged.
HINTERNET Ours(::HINTERNET handle) { return static_cast<HINTERNET>(handle); }
::DWORD* NativeCount(DWORD* count) { return reinterpret_cast<::DWORD*>(count); }

// A header of the response as text; nullopt when it has none.
std::optional<std::string> HeaderText(HINTERNET request, DWORD level) {
  // The 64-character buffer bounds the header text. A longer header makes the system call fail,
  // and the caller then gets nullopt, just as for a missing header.
  char text[64] = {};
  ::DWORD size = sizeof text;
  if (!::HttpQueryInfoA(Native(request), level, text, &size, nullptr)) return std::nullopt;
  // On success the system sets size to the characters written, without the terminating zero, so
  // the string holds exactly the header's text.
  return std::string(text, size);
}

// A header as a 64-bit number, read from its text: not every system's library answers
// HTTP_QUERY_FLAG_NUMBER64 itself.
BOOL QueryNumber64(HINTERNET request, DWORD level, void* buffer, DWORD* length) {
  const std::optional<std::string> text = HeaderText(request, level);
  if (!text) return FALSE;
  std::uint64_t value = 0;
  // from_chars must consume the whole text. "1234" gives 1234. "12a", " 12", an empty text or a
  // value above 2^64-1 all end as ERROR_HTTP_INVALID_HEADER.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || text->empty()) {
    ::SetLastError(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
  }
  // The size check comes after the parse. A caller probing with a null buffer learns the needed 8
  // bytes only when the header exists and parses; otherwise it gets FALSE with the error already
  // set.
  if (!length || *length < sizeof value || !buffer) {
    if (length) *length = sizeof value;
    ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // memcpy because the caller's buffer is untyped and may not be aligned for a 64-bit store.
  std::memcpy(buffer, &value, sizeof value);
  *length = sizeof value;
  return TRUE;
}

// The bytes read so far from each response: a body that ends before its Content-Length is
// reported as cut short, as the layer promises, whatever the system's library says.
struct TBodyCounts {
  // Guards Read, which every caller in the process shares through BodyCounts, from whatever thread
  // it calls.
  std::mutex Lock;
  std::unordered_map<HINTERNET, std::uint64_t> Read;
};

TBodyCounts& BodyCounts() {
  // A function-local static is built on first use, so it exists before any read or close touches
  // it.
  static TBodyCounts counts;
  return counts;
}

std::uint64_t CountRead(HINTERNET file, DWORD bytes) {
  TBodyCounts& counts = BodyCounts();
  const std::lock_guard lock(counts.Lock);
  // operator[] starts an unseen handle at 0. Reads of 4096 and then 1000 bytes leave 5096. The
  // entry stays until InternetCloseHandle erases it.
  return counts.Read[file] += bytes;
}

bool CutShort(HINTERNET file, std::uint64_t read) {
  std::uint64_t announced = 0;
  DWORD size = sizeof announced;
  // Only a Content-Length that is present and parses can mark a body as cut short. With
  // Content-Length 10000 and 5096 bytes read this is true; a response without the header is never
  // reported.
  return QueryNumber64(file, HTTP_QUERY_CONTENT_LENGTH, &announced, &size) && read < announced;
}

::INTERNET_BUFFERSA NativeBuffers(const INTERNET_BUFFERSA& buffers) {
  ::INTERNET_BUFFERSA native{};
  // The size is the system's own. The fields are copied one by one because the layer's struct is a
  // separate type. Next stays null from the value-initialisation, so the system sees this one
  // buffer alone.
  native.dwStructSize = sizeof native;
  native.lpcszHeader = buffers.lpcszHeader;
  native.dwHeadersLength = buffers.dwHeadersLength;
  native.dwHeadersTotal = buffers.dwHeadersTotal;
  native.lpvBuffer = buffers.lpvBuffer;
  native.dwBufferLength = buffers.dwBufferLength;
  native.dwBufferTotal = buffers.dwBufferTotal;
  native.dwOffsetLow = buffers.dwOffsetLow;
  native.dwOffsetHigh = buffers.dwOffsetHigh;
  return native;
}

}  // namespace

HINTERNET InternetOpenA(const char* lpszAgent, DWORD dwAccessType, const char* lpszProxy, const char* lpszProxyBypass,
                        DWORD dwFlags) {
  return Ours(::InternetOpenA(lpszAgent, dwAccessType, lpszProxy, lpszProxyBypass, dwFlags));
}

BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, const void* lpBuffer, DWORD dwBufferLength) {
  return ::InternetSetOptionA(Native(hInternet), dwOption, const_cast<void*>(lpBuffer), dwBufferLength);
}

// The system library's calls block on their own and call nobody back while they wait: the
// callers pump their messages between calls.
BOOL InternetSetWaitCallback(HINTERNET hInternet, TInternetWaitCallback) {
  // Any non-null handle succeeds and the callback is dropped. A null handle fails with
  // ERROR_INVALID_HANDLE.
  if (hInternet) return TRUE;
  ::SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

HINTERNET InternetOpenUrlA(HINTERNET hInternet, const char* lpszUrl, const char* lpszHeaders, DWORD dwHeadersLength,
                           DWORD dwFlags, DWORD_PTR dwContext) {
  return Ours(::InternetOpenUrlA(Native(hInternet), lpszUrl, lpszHeaders, dwHeadersLength, dwFlags, dwContext));
}

HINTERNET InternetConnectA(HINTERNET hInternet, const char* lpszServerName, INTERNET_PORT nServerPort,
                           const char* lpszUserName, const char* lpszPassword, DWORD dwService, DWORD dwFlags,
                           DWORD_PTR dwContext) {
  return Ours(::InternetConnectA(Native(hInternet), lpszServerName, nServerPort, lpszUserName, lpszPassword, dwService,
                                 dwFlags, dwContext));
}

HINTERNET HttpOpenRequestA(HINTERNET hConnect, const char* lpszVerb, const char* lpszObjectName,
                           const char* lpszVersion, const char* lpszReferrer, const char** lplpszAcceptTypes,
                           DWORD dwFlags, DWORD_PTR dwContext) {
  return Ours(::HttpOpenRequestA(Native(hConnect), lpszVerb, lpszObjectName, lpszVersion, lpszReferrer,
                                 lplpszAcceptTypes, dwFlags, dwContext));
}

BOOL HttpSendRequestExA(HINTERNET hRequest, const INTERNET_BUFFERSA* lpBuffersIn, INTERNET_BUFFERSA*, DWORD dwFlags,
                        DWORD_PTR dwContext) {
  // A null input goes through as null. The system is always given null for the output buffers.
  if (!lpBuffersIn) return ::HttpSendRequestExA(Native(hRequest), nullptr, nullptr, dwFlags, dwContext);
  ::INTERNET_BUFFERSA in = NativeBuffers(*lpBuffersIn);
  return ::HttpSendRequestExA(Native(hRequest), &in, nullptr, dwFlags, dwContext);
}

BOOL InternetWriteFile(HINTERNET hFile, const void* lpBuffer, DWORD dwNumberOfBytesToWrite,
                       DWORD* lpdwNumberOfBytesWritten) {
  return ::InternetWriteFile(Native(hFile), lpBuffer, dwNumberOfBytesToWrite, NativeCount(lpdwNumberOfBytesWritten));
}

BOOL HttpEndRequestA(HINTERNET hRequest, INTERNET_BUFFERSA*, DWORD dwFlags, DWORD_PTR dwContext) {
  return ::HttpEndRequestA(Native(hRequest), nullptr, dwFlags, dwContext);
}

BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, void* lpBuffer, DWORD* lpdwBufferLength, DWORD* lpdwIndex) {
  // A 64-bit request loses its flag and goes to QueryNumber64, so the system is only asked for the
  // header's text. lpdwIndex is not used on this path.
  if (dwInfoLevel & HTTP_QUERY_FLAG_NUMBER64)
    return QueryNumber64(hRequest, dwInfoLevel & ~HTTP_QUERY_FLAG_NUMBER64, lpBuffer, lpdwBufferLength);
  return ::HttpQueryInfoA(Native(hRequest), dwInfoLevel, lpBuffer, NativeCount(lpdwBufferLength),
                          NativeCount(lpdwIndex));
}

BOOL InternetReadFile(HINTERNET hFile, void* lpBuffer, DWORD dwNumberOfBytesToRead, DWORD* lpdwNumberOfBytesRead) {
  if (!::InternetReadFile(Native(hFile), lpBuffer, dwNumberOfBytesToRead, NativeCount(lpdwNumberOfBytesRead)))
    return FALSE;
  // This also counts zero-byte reads, so every handle read through here gets an entry in the map.
  const std::uint64_t read = CountRead(hFile, *lpdwNumberOfBytesRead);
  // A successful read of 0 bytes for a nonzero request marks the end of the body. If
  // Content-Length announced more than the total read (for example 10000 against 5096), the end
  // becomes a failure with ERROR_INTERNET_CONNECTION_ABORTED.
  if (*lpdwNumberOfBytesRead == 0 && dwNumberOfBytesToRead > 0 && CutShort(hFile, read)) {
    ::SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
    return FALSE;
  }
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
  {
    TBodyCounts& counts = BodyCounts();
    const std::lock_guard lock(counts.Lock);
    // The entry is erased before the handle is closed. Otherwise a later handle with the same
    // value would start from the old total.
    counts.Read.erase(hInternet);
  }
  return ::InternetCloseHandle(Native(hInternet));
}

std::string InternetErrorMessage(DWORD dwError) {
  // Codes outside the internet library's range give an empty string.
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
