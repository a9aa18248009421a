/*
 * Checks whether a web file is newer than a local one and whether the internet answers. OpenUrl
 * opens a WinINet session and an uncached GET, and accepts only a 2xx answer. WebFileDate reads
 * Last-Modified from it, LocalFileDate reads the file's write time, and UrlFileDateCompare
 * compares the two by whole day. InternetConnection checks the system's offline state. It then
 * reads an echo host from the registry and expects the echo of the computer name to come back
 * reversed, with line breaks normalised by JoinedLines.
 */
#include "windows/installer-support/WebChecks.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/win32/FileNames.h"
#include "platform/win32/Internet.h"
#include "platform/win32/Registry.h"
#include "platform/win32/System.h"
#include "rtl/DateTime.h"
#include "rtl/TimeZone.h"
#include "windows/installer-support/TransferURLs.h"

namespace brantel {
namespace {

using THandle = std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)>;

// Members are destroyed in reverse order, so the request handle is closed before the session it
// belongs to.
struct TOpenedUrl {
  THandle Session;
  THandle Request;
};

// A GET of url, not taken from or written to a cache, that was answered with a 2xx status;
// nothing when it fails or an error page answers.
std::optional<TOpenedUrl> OpenUrl(const std::string& url) {
  // The session uses the system's preconfigured proxy settings. Request starts out null, so no
  // close call runs for it unless the open succeeds.
  TOpenedUrl opened{THandle(win32::InternetOpenA("VKOSetup", win32::INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0),
                            &win32::InternetCloseHandle),
                    THandle(nullptr, &win32::InternetCloseHandle)};
  if (!opened.Session) return std::nullopt;
  // The reload flag makes the request skip any cached copy, and the no-cache-write flag keeps the
  // answer out of the cache.
  opened.Request.reset(win32::InternetOpenUrlA(opened.Session.get(), url.c_str(), nullptr, 0,
                                               win32::INTERNET_FLAG_RELOAD | win32::INTERNET_FLAG_NO_CACHE_WRITE, 0));
  win32::DWORD status = 0, size = sizeof status;
  // Any early return closes whatever handles are already open, through the unique_ptr deleters.
  if (!opened.Request ||
      !win32::HttpQueryInfoA(opened.Request.get(), win32::HTTP_QUERY_STATUS_CODE | win32::HTTP_QUERY_FLAG_NUMBER,
                             &status, &size, nullptr) ||
      status < 200 || status >= 300)
    return std::nullopt;
  return opened;
}

// The web file's date: Last-Modified as it stands, now without one; nothing when the
// request fails or is refused.
std::optional<rtl::TDateTime> WebFileDate(std::string_view url) {
  const std::optional<TOpenedUrl> opened = OpenUrl(std::string(url));
  if (!opened) return std::nullopt;
  win32::SYSTEMTIME time{};
  win32::DWORD size = sizeof time;
  // The result is not checked. Because time is zero-filled, a missing header shows up as wYear and
  // wMonth both 0 below.
  win32::HttpQueryInfoA(opened->Request.get(), win32::HTTP_QUERY_LAST_MODIFIED | win32::HTTP_QUERY_FLAG_SYSTEMTIME,
                        &time, &size, nullptr);
  if (time.wYear == 0 && time.wMonth == 0) return rtl::Now();
  rtl::TDateTime date = 0;
  // Out-of-range fields make the encode fail, and the date is then reported as absent.
  if (!rtl::TryEncodeDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                              time.wMilliseconds, date))
    return std::nullopt;
  return date;
}

// The local file's last change in local time; nothing for a missing file.
std::optional<rtl::TDateTime> LocalFileDate(std::string_view fileName) {
  std::error_code error;
  const std::filesystem::path path = win32::PathFromAnsi(fileName);
  // An empty name is rejected before the filesystem is asked. Any error from exists counts as a
  // missing file.
  if (fileName.empty() || !std::filesystem::exists(path, error)) return std::nullopt;
  const auto changed = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  const auto since1970 = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::file_clock::to_sys(changed).time_since_epoch());
  // Milliseconds since 1970 are turned into days and added to the 1970 date, so 86400000 ms adds
  // exactly 1.0.
  const rtl::TDateTime utc = rtl::UnixToDateTime(0) + double(since1970.count()) / rtl::MSecsPerDay;
  return rtl::LocalTimeZone()->ToLocalTime(utc);
}

std::string ComputerName() {
  char name[256] = {};
  win32::DWORD size = sizeof name;
  // On success, size holds the name length without its terminating null. On failure or an empty
  // name, kNamelessComputer is used.
  return win32::GetComputerNameA(name, &size) && size > 0 ? std::string(name, size) : kNamelessComputer;
}

}  // namespace

UrlDateCode UrlFileDateCompare(std::string_view url, std::string_view fileName) {
  const std::optional<rtl::TDateTime> web = WebFileDate(url);
  // If either date is missing, the result is kNoDate.
  if (!web) return kNoDate;
  const std::optional<rtl::TDateTime> local = LocalFileDate(fileName);
  if (!local) return kNoDate;
  // Only the day part is compared, so two times on the same date give kSameDay whatever their
  // hours.
  const double webDay = std::trunc(*web), localDay = std::trunc(*local);
  return webDay > localDay ? kWebNewer : webDay < localDay ? kWebOlder : kSameDay;
}

// Splits lines at CR, LF or CRLF and joins them with CRLF. "a\nb\r\n" gives "a\r\nb", dropping the
// final break. The i > 0 test keeps leading empty lines, so "\nx" gives "\r\nx". An empty text
// gives "".
std::string JoinedLines(std::string_view text) {
  std::string joined;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", i);
    if (!joined.empty() || i > 0) joined += "\r\n";
    joined += text.substr(i, end - i);
    if (end == std::string_view::npos) break;
    // CRLF is skipped as one break, so it does not produce an empty line between CR and LF.
    i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return joined;
}

std::string EchoHost() {
  win32::HKEY key = nullptr;
  if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Brantel", 0, win32::KEY_QUERY_VALUE, &key) !=
      win32::ERROR_SUCCESS)
    return {};
  char value[256] = {};
  // Leaving one byte out of size keeps the last byte of value zero, so the text is always
  // terminated.
  win32::DWORD size = sizeof value - 1, type = win32::REG_NONE;
  const win32::LONG result =
      win32::RegQueryValueExA(key, "EchoHost", nullptr, &type, reinterpret_cast<win32::BYTE*>(value), &size);
  win32::RegCloseKey(key);
  if (result != win32::ERROR_SUCCESS || type != win32::REG_SZ) return {};
  // strnlen drops the terminating null that the returned size may include.
  return std::string(value, ::strnlen(value, size));
}

bool EchoAnswers(std::string_view echoHost, std::string_view computerName) {
  // Both names must be present, so nothing is fetched without a configured echo host or a computer
  // name.
  if (echoHost.empty() || computerName.empty()) return false;
  const std::optional<std::string> body =
      FetchEcho("https://" + std::string(echoHost) + "/site/access.asp?param=" + URLEncode(computerName));
  const std::string reversed(computerName.rbegin(), computerName.rend());
  return body && JoinedLines(*body) == reversed;
}

bool InternetConnection() {
  // If the system reports itself offline, the function returns false at once, before any registry
  // read or network request.
  if (win32::InetIsOffline(0)) return false;
  return EchoAnswers(EchoHost(), ComputerName());
}

}  // namespace brantel
