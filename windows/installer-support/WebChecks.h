#pragma once
// What a setup program asks before it fetches files from the web: whether a web file is
// newer than a local copy, by whole days, and whether the machine reaches the internet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brantel {

// Results of UrlFileDateCompare.
enum UrlDateCode : std::int32_t {
  kWebOlder = -1,  // the web file's day is earlier
  kSameDay = 0,
  kWebNewer = 1,  // the web file's day is later
  kNoDate = 2,    // a date could not be had
};

// Compares the calendar days, as they stand, of the web file at url (its Last-Modified
// header, the server's time unconverted; now, in local time, when it sends none) and of
// the local file's last change (local time). kNoDate when the URL is no http or https
// address, the server cannot be reached or answers with a status other than 2xx, or the
// local file does not exist. Blocks without pumping messages, no longer than the network
// time-outs (platform/win32/Internet.h).
UrlDateCode UrlFileDateCompare(std::string_view url, std::string_view fileName);

// The echo endpoint's host ("name" or "name:port") is a setting: the REG_SZ value EchoHost
// of HKEY_LOCAL_MACHINE\SOFTWARE\Brantel. Empty when it is not set: no machine name is sent
// anywhere until an administrator names an endpoint.
std::string EchoHost();

// Sent in place of the computer's name when the system gives none.
inline constexpr char kNamelessComputer[] = "unnamedhost";

// Asks the echo endpoint https://<echoHost>/site/access.asp?param=<computerName,
// URL-encoded> through the HTTP transfer component (pumping messages meanwhile) and
// returns true when the answer's text lines, joined by CR LF, are the name reversed.
// False for an empty host or name and for every failure: no answer, a status of 300 or
// more, an empty or other body.
bool EchoAnswers(std::string_view echoHost, std::string_view computerName);

// The body of a 2xx answer to a GET of url; nothing on any failure. Through the HTTP
// transfer component, pumping messages while it waits (EchoFetch.cpp).
std::optional<std::string> FetchEcho(const std::string& url);

// text's lines (ended by CR, LF or CR LF) joined by CR LF.
std::string JoinedLines(std::string_view text);

// The connection check: false when the user works offline (win32::InetIsOffline),
// else EchoAnswers with EchoHost() and the computer's name (kNamelessComputer without one).
bool InternetConnection();

}  // namespace brantel
