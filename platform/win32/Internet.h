#pragma once
// Internet stand-in with the shape of the system's internet library (ANSI forms) over
// libcurl: an internet handle, URL requests and connections with their requests, header
// queries, reading and writing bodies, and closing. Also the offline test of URL.DLL.
//
// The Windows build (windows/Internet.Windows.cpp) has all of it on the system's internet library:
// its certificates and proxies; its calls block without calling the wait callback, and
// SetCertificateStoreFile does nothing there. Its time-outs are the ones below, kept whatever
// the system's library does with them: a call that connects ends within the connect and the
// receive time-out together, one that waits for an answer or reads or writes a body within
// the receive time-out (the whole call, not each wait for a byte), else with
// ERROR_INTERNET_TIMEOUT. Numbers of 64 bits, bodies cut short, answers without a status line
// (a connection that ended unanswered), statuses that are no final ones (the system's library
// under wine hands an interim answer other than 100 over as the final one, and a status of any
// number) and answers without a body are judged there as here, whatever the system's library
// does. Under wine the system's library hands over a line folded into the field above it
// (" Location: ...") as a field of its own, which InternetOpenUrlA then follows as a Location;
// it reads on past a line inside a head that begins with CR, and reads a status line in lower
// case as none, taking all that follows it for a body (README, "What it does not do").
//
// A request left unfinished (its body not complete, the request not ended, or its answer not
// read to its end, which InternetReadFile's success with 0 bytes marks) never leaves its
// connection to another request: closing its handle closes its connection, and the next
// request on the same connect handle goes out whole on a connection of its own. Here every
// request has a connection of its own; the Windows build closes such a request's connection
// together with the idle ones the system's library keeps, and may send a request that follows
// one read to its end on the connection that one used. Every request names one host: of a
// caller's Host lines the first (InternetOpenUrlA: at the first origin) goes, the others
// nowhere.
//
// Threads may use the functions at once, each request handle by one thread at a time: no
// request reads another's answer, and no request's bytes go out on another's connection. What
// it costs in the Windows build: a request left unfinished is closed alone in the system's
// library, once the calls of other threads under way there have returned (each within its
// time-out), and the calls that start meanwhile wait for that close; so one thread's close
// of an unfinished request may wait for another thread's slow answer, and holds up the rest.
// A call the layer gave up on (ERROR_INTERNET_TIMEOUT) is not waited for. Here nothing waits.
//
// Only http and https are spoken, with TLS peer and host verification on; InternetOpenUrlA
// follows redirects by the library's one rule (rtl/HttpRedirects.h), nothing else does.
// Calls block their caller until the network answers: no longer than the connect time-out
// to connect and the receive time-out without a byte moving (both finite by default,
// INTERNET_OPTION_CONNECT_TIMEOUT and INTERNET_OPTION_RECEIVE_TIMEOUT change them). While a
// call waits, the internet handle's wait callback (InternetSetWaitCallback) runs every few
// milliseconds; through it the caller pumps its messages and may abandon the wait. Closing a
// handle that a waiting call uses (from the callback) abandons the call.
//
// An answer that a call passes on has a final status, 200 to 599: where none comes (an interim
// answer alone, a 101, a status outside that range or one that cannot be read), the call that
// waits for the answer fails with ERROR_HTTP_INVALID_SERVER_RESPONSE, and nothing is followed.
// An answer without a body (to a HEAD, or of status 1xx, 204 or 304) has none, whatever its
// Content-Length says and whatever bytes follow its head: InternetReadFile gives 0 bytes and
// success.
//
// Failing functions return 0 (or nil) and set the thread's last error (System.h) to one of
// the ERROR_INTERNET_* / ERROR_HTTP_* codes below; InternetErrorMessage gives their texts.
// On Linux an answer's head is read as rtl/HttpAnswerHead.h reads it, where libcurl reads it:
// a status line only where a head begins, the head's end where libcurl ends it (at a line
// that begins with CR, or at the answer's end), and libcurl's status. A head it refuses (a
// status line of another form than "HTTP/1.1 200 OK", more fields or bytes than it keeps), a
// status line libcurl refuses, and a head the two read otherwise fail the call that waits for
// it with ERROR_HTTP_INVALID_SERVER_RESPONSE.
#include <functional>
#include <string>

#include "platform/win32/Win32Types.h"

namespace win32 {

struct HINTERNET__;
using HINTERNET = HINTERNET__*;
using INTERNET_PORT = WORD;

// Access types of InternetOpenA.
inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;  // the system's proxy settings
inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;     // no proxy
inline constexpr DWORD INTERNET_OPEN_TYPE_PROXY = 3;      // the named proxy

// Request flags. Reload and no-cache-write are accepted (there is no cache); keep-connection
// too (what becomes of a connection is said above). Secure makes HttpOpenRequestA speak https.
inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;

inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;

// Options of InternetSetOptionA: time-outs in milliseconds as a DWORD; proxy credentials as
// text, sent to the proxy only (never to the server). A request fails once no byte moved for
// the longer of the receive and the send time-out (the send time-out is unset at first).
inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
inline constexpr DWORD INTERNET_OPTION_PROXY_USERNAME = 43;
inline constexpr DWORD INTERNET_OPTION_PROXY_PASSWORD = 44;
inline constexpr DWORD kDefaultConnectTimeout = 30000;
inline constexpr DWORD kDefaultReceiveTimeout = 60000;

// Header queries: one level, with at most one of the flags.
inline constexpr DWORD HTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_LAST_MODIFIED = 11;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER64 = 0x08000000;  // a 64-bit number
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;    // a 32-bit number
inline constexpr DWORD HTTP_QUERY_FLAG_SYSTEMTIME = 0x40000000;

inline constexpr DWORD HSR_INITIATE = 0x00000008;

// Error codes.
inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_OPERATION_CANCELLED = 12017;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
inline constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
inline constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
inline constexpr DWORD ERROR_HTTP_INVALID_HEADER = 12153;
inline constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
inline constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;

// The body of HttpSendRequestExA: extra headers (lines ended by CR LF) and the body's length.
struct INTERNET_BUFFERSA {
  DWORD dwStructSize;
  INTERNET_BUFFERSA* Next;
  const char* lpcszHeader;
  DWORD dwHeadersLength;
  DWORD dwHeadersTotal;
  void* lpvBuffer;
  DWORD dwBufferLength;
  DWORD dwBufferTotal;
  DWORD dwOffsetLow;
  DWORD dwOffsetHigh;
};

// Runs while a call waits for the network; false abandons the call, which then fails with
// ERROR_INTERNET_OPERATION_CANCELLED.
using TInternetWaitCallback = std::function<bool()>;

// A session: the user agent and the proxy (lpszProxy "host:port" for
// INTERNET_OPEN_TYPE_PROXY; the system's settings, the http_proxy family of the environment,
// for PRECONFIG). lpszProxyBypass and dwFlags are not used. Handles made from it copy its
// options and wait callback as they are at that moment.
HINTERNET InternetOpenA(const char* lpszAgent, DWORD dwAccessType, const char* lpszProxy, const char* lpszProxyBypass,
                        DWORD dwFlags);
BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, const void* lpBuffer, DWORD dwBufferLength);
BOOL InternetSetWaitCallback(HINTERNET hInternet, TInternetWaitCallback lpfnCallback);

// Sends a GET for lpszUrl with the extra headers (lines ended by CR LF; a length of
// (DWORD)-1 reads up to the zero byte), follows redirects, and returns once the final
// response's headers are in, whatever its status. A redirect goes on at most 10 times, only
// on 301, 302, 303, 307 and 308 with a Location of the answer's head, to http or https (an
// answer whose Location lines differ is the final one; a line folded into the field before
// it, one that begins with a blank or a tab, is part of that field, and a chunked body's
// trailer gives no field of the head); the extra header lines go along as
// rtl::THttpRedirects::LinesToSend says ("Authorization", "Proxy-Authorization", "Cookie" and
// "Host" only to lpszUrl's origin; "Content-Length" and "Transfer-Encoding" never, as the GET
// has no body; a line that reads as no field, or that folds one, never).
// A redirect that cannot be followed (an eleventh, to another scheme) fails with
// ERROR_HTTP_REDIRECT_FAILED; an answer without a status line with
// ERROR_INTERNET_CONNECTION_ABORTED, one without a final status (above) with
// ERROR_HTTP_INVALID_SERVER_RESPONSE. dwContext is not used.
HINTERNET InternetOpenUrlA(HINTERNET hInternet, const char* lpszUrl, const char* lpszHeaders, DWORD dwHeadersLength,
                           DWORD dwFlags, DWORD_PTR dwContext);

// A connection to a server; nothing is sent before a request is. lpszUserName, lpszPassword
// and dwContext are not used.
HINTERNET InternetConnectA(HINTERNET hInternet, const char* lpszServerName, INTERNET_PORT nServerPort,
                           const char* lpszUserName, const char* lpszPassword, DWORD dwService, DWORD dwFlags,
                           DWORD_PTR dwContext);
// A request with lpszVerb (nil: "GET") for lpszObjectName (the path and query) on the
// connection; https with INTERNET_FLAG_SECURE, else http. Redirects are not followed.
// lpszVersion, lpszReferrer, lplpszAcceptTypes and dwContext are not used.
HINTERNET HttpOpenRequestA(HINTERNET hConnect, const char* lpszVerb, const char* lpszObjectName,
                           const char* lpszVersion, const char* lpszReferrer, const char** lplpszAcceptTypes,
                           DWORD dwFlags, DWORD_PTR dwContext);
// Connects and sends the request's headers (lpBuffersIn's extra header lines, read as
// rtl::ReadHttpFieldLines reads them; a length of (DWORD)-1 reads up to the zero byte) for a
// body that InternetWriteFile then gives; once per request. The body is framed once, by its
// length, as the layer writes it: lpBuffersIn->dwBufferTotal bytes or, where that is 0, the
// caller's own "Content-Length" (for a body too large for a DWORD); a caller's
// "Transfer-Encoding" never goes. A GET or HEAD has a body of dwBufferTotal bytes only: its
// caller's framing lines go nowhere. A caller's Content-Length that is no decimal number, that
// two lines give differently, or that differs from a nonzero dwBufferTotal fails with
// ERROR_INVALID_PARAMETER, and nothing is sent. The answer to a HEAD has no body, whatever its
// Content-Length says: HttpEndRequestA returns once its head came, and InternetReadFile then
// gives 0 bytes and success. On Linux a HEAD goes without a body (a write to it fails).
BOOL HttpSendRequestExA(HINTERNET hRequest, const INTERNET_BUFFERSA* lpBuffersIn, INTERNET_BUFFERSA* lpBuffersOut,
                        DWORD dwFlags, DWORD_PTR dwContext);
// Sends the next part of the body; more than the announced length is refused with
// ERROR_INVALID_PARAMETER, and nothing of it is sent (the server would read the rest as
// another request).
BOOL InternetWriteFile(HINTERNET hFile, const void* lpBuffer, DWORD dwNumberOfBytesToWrite,
                       DWORD* lpdwNumberOfBytesWritten);
// Waits for the response's head once the whole announced body was written (the body then
// comes through InternetReadFile, never dropped, however long); fails without waiting
// with ERROR_INTERNET_INCORRECT_HANDLE_STATE when part of it is missing (the request is not
// ended: close its handle, which closes its connection), with ERROR_INTERNET_CONNECTION_ABORTED
// when the connection ends without an answer, and with ERROR_HTTP_INVALID_SERVER_RESPONSE for
// an answer without a final status (above; on Linux HttpSendRequestExA may fail so already).
BOOL HttpEndRequestA(HINTERNET hRequest, INTERNET_BUFFERSA* lpBuffersOut, DWORD dwFlags, DWORD_PTR dwContext);

// A header of the response's head (never of its trailer): as text with its zero byte (a buffer too small gives
// ERROR_INSUFFICIENT_BUFFER and the size needed), as a number (4 or, with
// HTTP_QUERY_FLAG_NUMBER64, 8 bytes) or as a SYSTEMTIME in universal time. A header the
// response does not have gives ERROR_HTTP_HEADER_NOT_FOUND, one that is no number or date
// ERROR_HTTP_INVALID_HEADER. A header given on several lines gives its first line's value;
// lpdwIndex is not used.
BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, void* lpBuffer, DWORD* lpdwBufferLength, DWORD* lpdwIndex);

// Up to dwNumberOfBytesToRead bytes of the response body; success with 0 bytes read at its
// end (at once for an answer without a body, above). A body cut short (fewer bytes than its Content-Length) fails once
// the bytes that did arrive were read. An answer closed before its end takes its connection along (see above).
BOOL InternetReadFile(HINTERNET hFile, void* lpBuffer, DWORD dwNumberOfBytesToRead, DWORD* lpdwNumberOfBytesRead);

// Frees any handle and, as the system's library does, every handle made from it (a session's
// connections and URL requests, a connection's requests); a request still running is stopped,
// one left unfinished takes its connection along (above). A handle freed with its parent is
// neither used nor closed again: the Windows build's library gives its value to the next handle
// it makes. Here a call under way on it (on another thread) gives up with
// ERROR_INTERNET_OPERATION_CANCELLED.
BOOL InternetCloseHandle(HINTERNET hInternet);

// The text of an error code of this library; empty for other codes.
std::string InternetErrorMessage(DWORD dwError);

// The certificate authorities https servers are checked against: the PEM file named by the
// environment variable VKOZRL_WIN32_CERTIFICATES, else libcurl's system bundle, unless a
// file was set here ("" returns to that choice).
void SetCertificateStoreFile(std::string file);

// URL.DLL's offline test: nonzero when the user chose to work offline, which the stand-in
// keeps as the DWORD value GlobalUserOffline (1) of HKEY_CURRENT_USER\Software\Internet
// Settings in the registry stand-in. dwFlags must be 0.
BOOL InetIsOffline(DWORD dwFlags);

}  // namespace win32
