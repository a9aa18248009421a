#pragma once
// A caller's extra header lines as the internet layer (platform/win32/Internet.h) sends them,
// through InternetOpenUrlA (to the first origin, and on through a redirect to another) and
// through HttpSendRequestExA, and how a request with them frames its body: two tables with
// one runner, for the Linux stand-in's tests and for header_line_cases.exe under wine, against
// two servers with the routes of HeaderLineRoutes.h, which answer with the fields and the
// body they received. Every request carries exactly one Host. The secret is "s1".
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Internet.h"
#include "platform/win32/System.h"
#include "support/InternetHandles.h"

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
    // The caller's name for the first server's site: another server gets its own name.
    {"a host of the caller's", "Host: s1.example\r\nX-A: 1\r\n", {"host: s1.example", "x-a: 1"}, {"x-a: 1"}},
    // A request names one host (two are an answer of 400, and two servers on a path may each
    // read another): the caller's first.
    {"a host of the caller's given twice",
     "Host: s1.one\r\nX-A: 1\r\nHost: s1.two\r\n",
     {"host: s1.one", "x-a: 1"},
     {"x-a: 1"}},
};

// A request with a caller's framing lines: what the server received of its framing and body,
// or the step of the layer that refused it ("<send|write|end failed N>").
struct TFramingCase {
  const char* What;
  const char* Verb;  // nil: a GET through InternetOpenUrlA
  std::string Lines;
  win32::DWORD BufferTotal;  // of HttpSendRequestExA
  std::string Written;       // by InternetWriteFile
  std::string Received;      // the "content-length", "transfer-encoding" and "body" lines, joined by "; "
};

// One framing on the wire, and it counts the bytes that follow: a length the bytes written do
// not meet is refused where it shows, never sent (the errors are Internet.h's).
inline const TFramingCase kFramingCases[] = {
    // A caller that names the length itself (a body too large for dwBufferTotal) and writes it.
    {"the caller's length, met", "PUT", "Content-Length: 5\r\n", 0, "12345", "content-length: 5; body: 12345"},
    {"the caller's length beside the same total", "PUT", "Content-Length: 5\r\n", 5, "12345",
     "content-length: 5; body: 12345"},
    {"the caller's length given twice alike", "PUT", "Content-Length: 5\r\nContent-Length: 5\r\n", 0, "12345",
     "content-length: 5; body: 12345"},
    // The layer frames the body by its length: a caller's chunked never goes beside it.
    {"chunked beside a length", "PUT", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", 5, "12345",
     "content-length: 5; body: 12345"},
    {"chunked alone", "POST", "Transfer-Encoding: chunked\r\n", 5, "12345", "content-length: 5; body: 12345"},
    // More bytes than declared would start the next request on the connection.
    {"fewer bytes declared than written", "PUT", "Content-Length: 3\r\n", 0, "12345", "<write failed 87>"},
    {"a length that is not the total", "PUT", "Content-Length: 3\r\n", 5, "12345", "<send failed 87>"},
    // Fewer would leave the server waiting for the rest.
    {"more bytes declared than written", "PUT", "Content-Length: 99\r\n", 0, "12345", "<end failed 12019>"},
    // A length no reader can take one way.
    {"a length that is no number", "PUT", "Content-Length: 5x\r\n", 0, "", "<send failed 87>"},
    {"two different lengths", "PUT", "Content-Length: 5\r\nContent-Length: 6\r\n", 0, "", "<send failed 87>"},
    // A request without a body declares none.
    {"a GET of no bytes with a length", "GET", "Content-Length: 5\r\n", 0, "", "body: "},
    {"a GET of no bytes with chunked", "GET", "Transfer-Encoding: chunked\r\n", 0, "", "body: "},
    {"a URL opened with a length", nullptr, "Content-Length: 5\r\n", 0, "", "body: "},
    {"a URL opened with chunked", nullptr, "Transfer-Encoding: chunked\r\n", 0, "", "body: "},
};

// The telling fields of an answer of the routes, and "N host lines" where the request did not
// carry exactly one Host.
inline TFieldLines TellingFields(const std::string& AAnswer) {
  TFieldLines fields;
  int hosts = 0;
  for (std::size_t start = 0; start < AAnswer.size();) {
    const std::size_t end = std::min(AAnswer.find('\n', start), AAnswer.size());
    std::string line = AAnswer.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = std::min(line.find(':'), line.size());
    std::transform(line.begin(), line.begin() + std::ptrdiff_t(colon), line.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    const std::string name = line.substr(0, colon);
    if (name == "host") ++hosts;
    if (name == "x-a" || name == "x-b" || name == "authorization" || name == "proxy-authorization" ||
        name == "cookie" || line.find("s1") != std::string::npos)
      fields.push_back(line);
  }
  if (hosts != 1 && !AAnswer.starts_with("<failed")) fields.push_back(std::to_string(hosts) + " host lines");
  std::sort(fields.begin(), fields.end());
  return fields;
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

// What the server at 127.0.0.1:APort received of ARow's request (TFramingCase::Received).
inline std::string FramingOf(win32::HINTERNET ASession, int APort, const TFramingCase& ARow) {
  std::string answer;
  if (!ARow.Verb) {
    const std::string url = "http://127.0.0.1:" + std::to_string(APort) + "/fields";
    answer = AnswerOf(OwnedInternetHandle(win32::InternetOpenUrlA(ASession, url.c_str(), ARow.Lines.c_str(),
                                                                  win32::DWORD(ARow.Lines.size()), 0, 0))
                          .get());
  } else {
    const TInternetHandle connection = OwnedInternetHandle(win32::InternetConnectA(
        ASession, "127.0.0.1", win32::INTERNET_PORT(APort), nullptr, nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
    const TInternetHandle request = OwnedInternetHandle(
        win32::HttpOpenRequestA(connection.get(), ARow.Verb, "/fields", nullptr, nullptr, nullptr, 0, 0));
    win32::INTERNET_BUFFERSA buffers{};
    buffers.dwStructSize = sizeof buffers;
    buffers.lpcszHeader = ARow.Lines.c_str();
    buffers.dwHeadersLength = buffers.dwHeadersTotal = win32::DWORD(ARow.Lines.size());
    buffers.dwBufferTotal = ARow.BufferTotal;
    win32::DWORD written = 0;
    const auto failed = [](const char* AStep) {
      return "<" + std::string(AStep) + " failed " + std::to_string(win32::GetLastError()) + ">";
    };
    if (!request || !win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) return failed("send");
    if (!ARow.Written.empty() &&
        !win32::InternetWriteFile(request.get(), ARow.Written.data(), win32::DWORD(ARow.Written.size()), &written))
      return failed("write");
    if (!win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) return failed("end");
    answer = AnswerOf(request.get());
  }
  std::string received;
  for (std::size_t start = 0; start < answer.size();) {
    const std::size_t end = std::min(answer.find('\n', start), answer.size());
    std::string line = answer.substr(start, end - start);
    start = end + 1;
    std::transform(line.begin(), line.begin() + std::ptrdiff_t(std::min(line.find(':'), line.size())), line.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (line.starts_with("content-length:") || line.starts_with("transfer-encoding:") || line.starts_with("body:"))
      received += (received.empty() ? "" : "; ") + line;
  }
  return answer.starts_with("<failed") ? answer : received;
}

// Runs the tables against the servers at ARoot and AOther ("http://127.0.0.1:port"); the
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
  for (const TFramingCase& row : kFramingCases) {
    const std::string received = FramingOf(session.get(), std::stoi(port(ARoot)), row);
    if (received != row.Received)
      failures.push_back(std::string(row.What) + ": received " + received + ", not " + row.Received);
  }
  return failures;
}

}  // namespace testsupport
