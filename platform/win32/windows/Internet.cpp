// The internet functions on the system's internet library (the Windows build): the parts the
// Windows programs use. Certificates are the system's; the time-outs are the library's.

#include "platform/win32/Internet.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

// These two need windows.h before them.
#include <intshcut.h>
#include <wininet.h>

namespace win32 {
namespace {

::HINTERNET Native(HINTERNET handle) { return static_cast<::HINTERNET>(handle); }
HINTERNET Ours(::HINTERNET handle) { return static_cast<HINTERNET>(handle); }

}  // namespace

HINTERNET InternetOpenA(const char* lpszAgent, DWORD dwAccessType, const char* lpszProxy, const char* lpszProxyBypass,
                        DWORD dwFlags) {
  return Ours(::InternetOpenA(lpszAgent, dwAccessType, lpszProxy, lpszProxyBypass, dwFlags));
}

HINTERNET InternetOpenUrlA(HINTERNET hInternet, const char* lpszUrl, const char* lpszHeaders, DWORD dwHeadersLength,
                           DWORD dwFlags, DWORD_PTR dwContext) {
  return Ours(::InternetOpenUrlA(Native(hInternet), lpszUrl, lpszHeaders, dwHeadersLength, dwFlags, dwContext));
}

BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, void* lpBuffer, DWORD* lpdwBufferLength, DWORD* lpdwIndex) {
  return ::HttpQueryInfoA(Native(hRequest), dwInfoLevel, lpBuffer, reinterpret_cast<::DWORD*>(lpdwBufferLength),
                          reinterpret_cast<::DWORD*>(lpdwIndex));
}

BOOL InternetReadFile(HINTERNET hFile, void* lpBuffer, DWORD dwNumberOfBytesToRead, DWORD* lpdwNumberOfBytesRead) {
  return ::InternetReadFile(Native(hFile), lpBuffer, dwNumberOfBytesToRead,
                            reinterpret_cast<::DWORD*>(lpdwNumberOfBytesRead));
}

BOOL InternetCloseHandle(HINTERNET hInternet) { return ::InternetCloseHandle(Native(hInternet)); }

BOOL InetIsOffline(DWORD dwFlags) { return ::InetIsOffline(dwFlags); }

}  // namespace win32
