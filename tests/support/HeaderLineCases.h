#pragma once
// A caller's extra header lines as the internet layer (platform/win32/Internet.h) sends them,
// through InternetOpenUrlA (to the first origin, and on through a redirect to another) and
// through HttpSendRequestExA: a table with one runner, for the Linux stand-in's tests and for
// header_line_cases.exe under wine, against two servers with the routes of
// HeaderLineRoutes.h, which answer with the fields they received. The secret is "s1".
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Internet.h"
#include "platform/win32/System.h"

namespace testsupport {

using TFieldLines = std::vector<std::string>;

struct THeaderLineCase {
  const char* What;
  std::string Lines;
  // The fields a server received that tell: those named X-A, X-B or as a credential, and any
  // that holds the secret; "name: value", the name in lower case, in the order of the names.
  TFieldLines First;  // at the first origin, also by an upload
  TFieldLines Other;  // at another origin, after a redirect
};

inline const THeaderLineCase kHeaderLineCases[] = {
    // The credentials stay with their origin.
    {"plain lines",
     "X-A: 1\r\nAuthorization: s1\r\nCookie: s1\r\n",
     {"authorization: s1", "cookie: s1", "x-a: 1"},
     {"x-a: 1"}},
    // A line that begins with a blank or a tab continues the field above; the first line has
    // none, so it is no field (a reader that drops the blank would make it one).
    {"a blank before the first line", " Authorization: s1\r\nX-A: 1\r\n", {"x-a: 1"}, {"x-a: 1"}},
    {"a tab before the first line", "\tCookie: s1\r\nX-A: 1\r\n", {"x-a: 1"}, {"x-a: 1"}},
    // A folded field is read two ways (one field, or two): it goes nowhere.
    {"a fold that looks like a credential", "X-A: 1\r\n Authorization: s1\r\nX-B: 2\r\n", {"x-b: 2"}, {"x-b: 2"}},
    {"a folded credential", "Authorization: Basic\r\n\ts1: x\r\nX-B: 2\r\n", {"x-b: 2"}, {"x-b: 2"}},
    // A bare CR ends a line for some readers: its line goes nowhere.
    {"a bare CR inside a line", "X-A: 1\rAuthorization: s1\r\nX-B: 2\r\n", {"x-b: 2"}, {"x-b: 2"}},
    {"a bare CR after LF", "X-A: 1\n\rAuthorization: s1\n", {"x-a: 1"}, {"x-a: 1"}},
    {"a bare CR before CR LF", "X-A: 1\r\r\nAuthorization: s1\r\n", {"authorization: s1"}, {}},
    // A blank before the colon makes no name; a reader that drops it would find a credential.
    {"a blank before the colon", "Authorization : s1\r\nX-A: 1\r\n", {"x-a: 1"}, {"x-a: 1"}},
};

// The telling fields of an answer of the routes.
inline TFieldLines TellingFields(const std::string& AAnswer) {
  TFieldLines fields;
  for (std::size_t start = 0; start < AAnswer.size();) {
    const std::size_t end = std::min(AAnswer.find('\n', start), AAnswer.size());
    std::string line = AAnswer.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = std::min(line.find(':'), line.size());
    std::transform(line.begin(), line.begin() + std::ptrdiff_t(colon), line.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    const std::string name = line.substr(0, colon);
    if (name == "x-a" || name == "x-b" || name == "authorization" || name == "proxy-authorization" ||
        name == "cookie" || line.find("s1") != std::string::npos)
      fields.push_back(line);
  }
  std::sort(fields.begin(), fields.end());
  return fields;
}

using TInternetHandle = std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)>;

inline TInternetHandle OwnedInternetHandle(win32::HINTERNET AHandle) {
  return TInternetHandle(AHandle, &win32::InternetCloseHandle);
}

// The body of ARequest's answer; "<failed N>" when a step fails (N the error).
inline std::string AnswerOf(win32::HINTERNET ARequest) {
  if (!ARequest) return "<failed " + std::to_string(win32::GetLastError()) + ">";
  std::string body;
  char block[4096];
  for (win32::DWORD read = 1; read > 0;) {
    if (!win32::InternetReadFile(ARequest, block, sizeof block, &read))
      return "<failed " + std::to_string(win32::GetLastError()) + ">";
    body.append(block, read);
  }
  return body;
}

// The answer to a PUT of 5 bytes with ALines to /fields on 127.0.0.1:APort.
inline std::string UploadWithLines(win32::HINTERNET ASession, int APort, const std::string& ALines) {
  const TInternetHandle connection = OwnedInternetHandle(win32::InternetConnectA(
      ASession, "127.0.0.1", win32::INTERNET_PORT(APort), nullptr, nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
  const TInternetHandle request =
      OwnedInternetHandle(win32::HttpOpenRequestA(connection.get(), "PUT", "/fields", nullptr, nullptr, nullptr, 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.lpcszHeader = ALines.c_str();
  buffers.dwHeadersLength = buffers.dwHeadersTotal = win32::DWORD(ALines.size());
  buffers.dwBufferTotal = 5;
  win32::DWORD written = 0;
  const bool sent = request && win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0) &&
                    win32::InternetWriteFile(request.get(), "12345", 5, &written) &&
                    win32::HttpEndRequestA(request.get(), nullptr, 0, 0);
  return AnswerOf(sent ? request.get() : nullptr);
}

// Runs the table against the servers at ARoot and AOther ("http://127.0.0.1:port"); the
// failures, each naming its row.
inline std::vector<std::string> RunHeaderLineCases(const std::string& ARoot, const std::string& AOther) {
  const auto port = [](const std::string& ARootUrl) { return ARootUrl.substr(ARootUrl.rfind(':') + 1); };
  const TInternetHandle session =
      OwnedInternetHandle(win32::InternetOpenA("cases", win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  const auto get = [&](const std::string& AUrl, const std::string& ALines) {
    return AnswerOf(OwnedInternetHandle(win32::InternetOpenUrlA(session.get(), AUrl.c_str(), ALines.c_str(),
                                                                win32::DWORD(ALines.size()), 0, 0))
                        .get());
  };
  std::vector<std::string> failures;
  const auto check = [&](const THeaderLineCase& ARow, const std::string& AHow, const std::string& AAnswer,
                         const TFieldLines& AExpected) {
    const TFieldLines received = TellingFields(AAnswer);
    if (received == AExpected) return;
    std::string text;
    for (const std::string& field : received) text += "[" + field + "]";
    failures.push_back(std::string(ARow.What) + ", " + AHow + ": received " + (text.empty() ? "nothing" : text) +
                       (AAnswer.starts_with("<failed") ? " " + AAnswer : ""));
  };
  for (const THeaderLineCase& row : kHeaderLineCases) {
    check(row, "to the first origin", get(ARoot + "/fields", row.Lines), row.First);
    check(row, "sent on to another origin", get(ARoot + "/redirect/" + port(AOther), row.Lines), row.Other);
    check(row, "with an upload", UploadWithLines(session.get(), std::stoi(port(ARoot)), row.Lines), row.First);
  }
  return failures;
}

}  // namespace testsupport
