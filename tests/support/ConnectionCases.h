#pragma once
// Which request goes out on which connection through the internet layer
// (platform/win32/Internet.h), and answers read from their head: a table with one runner, for
// the Linux stand-in's tests and for connection_cases.exe under wine, against two
// TKeepAliveServer (KeepAliveServer.h) with the answers of ConnectionCaseAnswers.h, which keep
// every connection open and record what each one carried.
//
// A request left unfinished (its body not complete, its answer not read to its end) never
// leaves its connection to another request: the next request on the same connect handle
// arrives whole, and nothing follows the unfinished one on its connection. Each row first
// sends a request that is read to its end (whose connection a library may keep for the next),
// then the unfinished one, closed, then a GET of /second.
//
// The answers of AnswerHeadCases.h come through InternetOpenUrlA, which follows redirects, and
// through HttpSendRequestExA, which does not, each followed by a GET of /second that reads its
// own answer.
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Internet.h"
#include "platform/win32/System.h"
#include "support/AnswerHeadCases.h"
#include "support/ConnectionCaseAnswers.h"
#include "support/InternetHandles.h"

namespace testsupport {

// A request left unfinished (of /first in the table below), and what comes of it.
struct TUnfinishedCase {
  const char* What;
  const char* Verb;  // on the connect handle; nil: a GET through InternetOpenUrlA
  std::string Lines;
  win32::DWORD BufferTotal;         // of HttpSendRequestExA
  std::vector<std::string> Writes;  // by InternetWriteFile, in turn; the first refused ends them
  bool End;                         // HttpEndRequestA once written
  win32::DWORD Read;                // bytes of the answer read once ended (at most)
  std::string Seen;                 // the step of the layer that refused ("<end failed N>"), or ""
  std::string Carried;              // what the server read of it after its target (TRecordedRequest::Text)
};

// What the server reads of ARow's request for ATarget (TRecordedRequest::Text).
inline std::string CarriedText(const TUnfinishedCase& ARow, const std::string& ATarget) {
  return std::string(ARow.Verb ? ARow.Verb : "GET") + " " + ATarget + ARow.Carried;
}

inline const char kEndRefused[] = "<end failed 12019>";
inline const char kWriteRefused[] = "<write failed 87>";

inline const TUnfinishedCase kUnfinishedCases[] = {
    // The layer refuses to end a request whose body is short of its length.
    {"a short body, ended", "PUT", "", 5, {"123"}, true, 0, kEndRefused, " [123/5]"},
    {"the caller's length", "PUT", "Content-Length: 9\r\n", 0, {"12345"}, true, 0, kEndRefused, " [12345/9]"},
    // A write past the length is refused, and nothing of it goes.
    {"a write past the length", "PUT", "", 5, {"123", "4567"}, false, 0, kWriteRefused, " [123/5]"},
    {"a write with no length declared", "PUT", "", 0, {"123"}, false, 0, kWriteRefused, ""},
    // The body whole, the request not ended: its answer is never read.
    {"a body whole, not ended", "PUT", "", 5, {"12345"}, false, 0, "", " [12345]"},
    // Answers not read to their end (of 200,000 bytes).
    {"an answer not read", "GET", "", 0, {}, true, 0, "", ""},
    {"an answer read in part", "GET", "", 0, {}, true, 10, "", ""},
    {"a URL's answer read in part", nullptr, "", 0, {}, true, 10, "", ""},
};

// A request as a TKeepAliveServer recorded it (TKeepAliveServer::RequestLines).
struct TCarried {
  int Connection = 0;
  bool Last = false;  // nothing came after it on its connection
  std::string Text;
};

inline std::vector<TCarried> ReadCarried(const std::string& ALines) {
  std::vector<TCarried> carried;
  std::istringstream lines(ALines);
  for (std::string line; std::getline(lines, line);) {
    TCarried request;
    std::string last;
    std::istringstream fields(line);
    fields >> request.Connection >> last;
    request.Last = last == "last";
    std::getline(fields >> std::ws, request.Text);
    carried.push_back(request);
  }
  return carried;
}

namespace connectioncases {

inline std::string Failed(const char* AStep) {
  std::string text = "<";
  text += AStep;
  return text + " failed " + std::to_string(win32::GetLastError()) + ">";
}

// Up to AMost bytes of ARequest's body (all of it for (DWORD)-1); appends a failed read to
// AFailure.
inline std::string ReadBody(win32::HINTERNET ARequest, win32::DWORD AMost, std::string& AFailure) {
  std::string body;
  char block[4096];
  while (body.size() < AMost) {
    win32::DWORD read = 0;
    const auto wanted = win32::DWORD(std::min<std::size_t>(sizeof block, AMost - body.size()));
    if (!win32::InternetReadFile(ARequest, block, wanted, &read)) {
      AFailure += Failed("read");
      break;
    }
    if (read == 0) break;
    body.append(block, read);
  }
  return body;
}

// A session of AAgent on which a request that waits for what never comes fails within half a
// minute: sooner, a server starved of processor time on a loaded machine (one building a 16 MB
// answer in a sanitizer build takes seconds there) would fail requests that only came late.
inline TInternetHandle CasesSession(const char* AAgent) {
  TInternetHandle session =
      OwnedInternetHandle(win32::InternetOpenA(AAgent, win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  const win32::DWORD timeout = 30000;
  win32::InternetSetOptionA(session.get(), win32::INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  return session;
}

// The text of AUrl, fetched through the layer on a session of its own (a server's record).
inline std::string Fetched(const std::string& AUrl) {
  const TInternetHandle session =
      OwnedInternetHandle(win32::InternetOpenA("records", win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  const TInternetHandle request =
      OwnedInternetHandle(win32::InternetOpenUrlA(session.get(), AUrl.c_str(), nullptr, 0, 0, 0));
  std::string failure;
  return request ? ReadBody(request.get(), win32::DWORD(-1), failure) : "";
}

// A request of AVerb for ATarget on AConnection with its body sent and ended; nil (the failure
// in AFailure) where a step fails.
inline TInternetHandle Sent(win32::HINTERNET AConnection, const char* AVerb, const char* ATarget,
                            std::string& AFailure) {
  TInternetHandle request =
      OwnedInternetHandle(win32::HttpOpenRequestA(AConnection, AVerb, ATarget, nullptr, nullptr, nullptr, 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  if (!request || !win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) {
    AFailure += Failed("send");
    return OwnedInternetHandle(nullptr);
  }
  if (!win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) {
    AFailure += Failed("end");
    return OwnedInternetHandle(nullptr);
  }
  return request;
}

// The whole body of a GET of ATarget, on AConnection or (nil) through InternetOpenUrlA of
// ARoot + ATarget.
inline std::string Get(win32::HINTERNET ASession, win32::HINTERNET AConnection, const std::string& ARoot,
                       const char* ATarget) {
  std::string failure;
  TInternetHandle request = OwnedInternetHandle(nullptr);
  if (AConnection) {
    request = Sent(AConnection, "GET", ATarget, failure);
  } else {
    request = OwnedInternetHandle(win32::InternetOpenUrlA(ASession, (ARoot + ATarget).c_str(), nullptr, 0, 0, 0));
    if (!request) failure = Failed("open");
  }
  if (!request) return failure;
  const std::string body = ReadBody(request.get(), win32::DWORD(-1), failure);
  return body + failure;
}

// The steps of ARow's unfinished request, closed at the end: the step that failed, or "".
inline std::string LeaveUnfinished(win32::HINTERNET ASession, win32::HINTERNET AConnection, const std::string& ARoot,
                                   const TUnfinishedCase& ARow, const std::string& ATarget = "/first") {
  std::string failure;
  if (!ARow.Verb) {
    const TInternetHandle request =
        OwnedInternetHandle(win32::InternetOpenUrlA(ASession, (ARoot + ATarget).c_str(), nullptr, 0, 0, 0));
    if (!request) return Failed("open");
    ReadBody(request.get(), ARow.Read, failure);
    return failure;
  }
  const TInternetHandle request = OwnedInternetHandle(
      win32::HttpOpenRequestA(AConnection, ARow.Verb, ATarget.c_str(), nullptr, nullptr, nullptr, 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.lpcszHeader = ARow.Lines.c_str();
  buffers.dwHeadersLength = buffers.dwHeadersTotal = win32::DWORD(ARow.Lines.size());
  buffers.dwBufferTotal = ARow.BufferTotal;
  if (!request || !win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) return Failed("send");
  for (const std::string& bytes : ARow.Writes) {
    win32::DWORD written = 0;
    if (!win32::InternetWriteFile(request.get(), bytes.data(), win32::DWORD(bytes.size()), &written))
      return Failed("write");
  }
  if (!ARow.End) return "";
  if (!win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) return Failed("end");
  ReadBody(request.get(), ARow.Read, failure);
  return failure;
}

// "<status> <body>" of ARequest's answer, read whole (a failed read appended); "<STEP failed N>"
// (GetLastError) for no request.
inline std::string StatusAndBody(win32::HINTERNET ARequest, const char* AStep) {
  if (!ARequest) return Failed(AStep);
  win32::DWORD status = 0, size = sizeof status;
  win32::HttpQueryInfoA(ARequest, win32::HTTP_QUERY_STATUS_CODE | win32::HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr);
  std::string failure;
  const std::string body = ReadBody(ARequest, win32::DWORD(-1), failure);
  return std::to_string(status) + " " + body + failure;
}

inline std::string Joined(const std::vector<std::string>& ATexts) {
  std::string text;
  for (const std::string& item : ATexts) text += "[" + item + "]";
  return text.empty() ? "nothing" : text;
}

}  // namespace connectioncases

// Runs the table, and the checks of answers read from their head, against the servers at ARoot
// and AOther ("http://127.0.0.1:port"), whose records ARootRecord and AOtherRecord give
// (TKeepAliveServer::RequestLines); the failures, each naming its row. The checks named in
// ALeftOut are not run. AEarlyHintsHandedOver: the library under the layer hands an interim
// answer other than 100 over as the final one, so the layer has no answer to pass on.
inline std::vector<std::string> RunConnectionCases(const std::string& ARoot, const std::string& AOther,
                                                   const std::function<std::string()>& ARootRecord,
                                                   const std::function<std::string()>& AOtherRecord,
                                                   const std::vector<std::string>& ALeftOut = {},
                                                   bool AEarlyHintsHandedOver = false) {
  using namespace connectioncases;
  std::vector<std::string> failures;
  const auto port = [](const std::string& ARootUrl) { return ARootUrl.substr(ARootUrl.rfind(':') + 1); };
  const TInternetHandle session = CasesSession("cases");
  const auto since = [](const std::function<std::string()>& ARecord, std::size_t AMark) {
    std::vector<TCarried> carried = ReadCarried(ARecord());
    carried.erase(carried.begin(), carried.begin() + std::ptrdiff_t(std::min(AMark, carried.size())));
    return carried;
  };
  const auto texts = [](const std::vector<TCarried>& ACarried) {
    std::vector<std::string> result;
    for (const TCarried& request : ACarried) result.push_back(std::to_string(request.Connection) + ": " + request.Text);
    return result;
  };
  const auto leftOut = [&](const std::string& AWhat) {
    return std::find(ALeftOut.begin(), ALeftOut.end(), AWhat) != ALeftOut.end();
  };

  for (const TUnfinishedCase& row : kUnfinishedCases) {
    if (leftOut(row.What)) continue;
    const std::size_t mark = ReadCarried(ARootRecord()).size();
    const TInternetHandle connection = OwnedInternetHandle(
        win32::InternetConnectA(session.get(), "127.0.0.1", win32::INTERNET_PORT(std::stoi(port(ARoot))), nullptr,
                                nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
    const win32::HINTERNET on = row.Verb ? connection.get() : nullptr;
    const std::string warm = Get(session.get(), on, ARoot, "/warm");
    const std::string seen = LeaveUnfinished(session.get(), on, ARoot, row);
    const std::string second = Get(session.get(), on, ARoot, "/second");
    const std::vector<TCarried> carried = since(ARootRecord, mark);
    std::vector<std::string> problems;
    if (warm != "final GET /warm") problems.push_back("the first request read " + warm);
    if (seen != row.Seen) problems.push_back("the unfinished one " + (seen.empty() ? "went through" : seen));
    if (second != "final GET /second") problems.push_back("the next one read " + second);
    // In any order: a library may send a head only with the body's first bytes.
    std::vector<std::string> got;
    for (const TCarried& request : carried) got.push_back(request.Text);
    const std::string unfinishedText = CarriedText(row, "/first");
    std::vector<std::string> expected = {"GET /warm", unfinishedText, "GET /second"};
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    const auto unfinished = std::find_if(carried.begin(), carried.end(),
                                         [&](const TCarried& ARequest) { return ARequest.Text == unfinishedText; });
    if (got != expected)
      problems.push_back("the server read " + Joined(got) + ", not " + Joined(expected));
    else if (!unfinished->Last)
      problems.push_back("its connection carried more after it");
    if (!problems.empty()) {
      std::string text = std::string(row.What) + ":";
      for (const std::string& problem : problems) text += " " + problem + ";";
      failures.push_back(text + " connections " + Joined(texts(carried)));
    }
  }

  // A HEAD answers at once with its status and fields, and its body is read at once as none.
  if (!leftOut("a HEAD")) {
    const std::size_t mark = ReadCarried(ARootRecord()).size();
    const TInternetHandle connection = OwnedInternetHandle(
        win32::InternetConnectA(session.get(), "127.0.0.1", win32::INTERNET_PORT(std::stoi(port(ARoot))), nullptr,
                                nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
    std::string failure;
    {
      const TInternetHandle request = Sent(connection.get(), "HEAD", "/head", failure);
      win32::DWORD status = 0, length = 0, size = sizeof status;
      if (request) {
        if (!win32::HttpQueryInfoA(request.get(), win32::HTTP_QUERY_STATUS_CODE | win32::HTTP_QUERY_FLAG_NUMBER,
                                   &status, &size, nullptr) ||
            status != 200)
          failure += "<status " + std::to_string(status) + ">";
        size = sizeof length;
        if (!win32::HttpQueryInfoA(request.get(), win32::HTTP_QUERY_CONTENT_LENGTH | win32::HTTP_QUERY_FLAG_NUMBER,
                                   &length, &size, nullptr) ||
            length != 10)
          failure += "<length " + std::to_string(length) + ">";
        char block[64];
        win32::DWORD read = 1;
        if (!win32::InternetReadFile(request.get(), block, sizeof block, &read))
          failure += Failed("read");
        else if (read != 0)
          failure += "<" + std::to_string(read) + " bytes read>";
      }
    }
    const std::string second = Get(session.get(), connection.get(), ARoot, "/second");
    if (second != "final GET /second") failure += "<the next one read " + second + ">";
    std::vector<std::string> got;
    for (const TCarried& request : since(ARootRecord, mark)) got.push_back(request.Text);
    if (got != std::vector<std::string>{"HEAD /head", "GET /second"})
      failure += "<the server read " + Joined(got) + ">";
    if (!failure.empty()) failures.push_back("a HEAD: " + failure);
  }

  // A Location inside another field's fold, or in a chunked body's trailer, is no Location of
  // the head: the 302 is the answer, its body whole.
  for (const auto& [what, prefix] : {std::pair{"a Location folded after a blank", "/fold/"},
                                     std::pair{"a Location folded after a tab", "/fold-tab/"},
                                     std::pair{"a Location in a chunked trailer", "/trailer/"}}) {
    if (leftOut(what)) continue;
    const std::size_t mark = ReadCarried(AOtherRecord()).size();
    std::string failure;
    const TInternetHandle request = OwnedInternetHandle(
        win32::InternetOpenUrlA(session.get(), (ARoot + prefix + port(AOther)).c_str(), nullptr, 0, 0, 0));
    if (!request) {
      failure = Failed("open");
    } else {
      win32::DWORD status = 0, size = sizeof status;
      win32::HttpQueryInfoA(request.get(), win32::HTTP_QUERY_STATUS_CODE | win32::HTTP_QUERY_FLAG_NUMBER, &status,
                            &size, nullptr);
      const std::string body = ReadBody(request.get(), win32::DWORD(-1), failure);
      if (status != 302 || body != "REDIRECT-BODY") failure += "<" + std::to_string(status) + " " + body + ">";
    }
    const std::vector<TCarried> followed = since(AOtherRecord, mark);
    if (!followed.empty()) failure += "<the other server read " + Joined(texts(followed)) + ">";
    if (!failure.empty()) failures.push_back(std::string(what) + ": " + failure);
  }

  // Each answer through both calls; where there is no answer to pass on, the call that waits for
  // it fails with ERROR_HTTP_INVALID_SERVER_RESPONSE, and nothing is followed.
  for (std::size_t row = 0; row < std::size(kAnswerHeadCases); ++row) {
    const TAnswerHeadCase& answer = kAnswerHeadCases[row];
    if (leftOut(answer.What)) continue;
    const std::string target = "/answer/" + std::to_string(row) + "/" + port(AOther);
    const bool refused = answer.Status == 0 || (answer.EarlyHints && AEarlyHintsHandedOver);
    const std::string read = std::to_string(answer.Status) + " " + answer.Body;
    const std::string failed = " failed " + std::to_string(win32::ERROR_HTTP_INVALID_SERVER_RESPONSE) + ">";
    const auto judged = [&](const std::string& AHow, const std::string& AGot, const std::string& AExpected) {
      if (refused ? !(AGot.starts_with("<") && AGot.ends_with(failed)) : AGot != AExpected)
        return "<" + AHow + ": " + AGot + ", not " + (refused ? "a failure with" + failed : AExpected) + ">";
      return std::string();
    };
    const std::size_t mark = ReadCarried(AOtherRecord()).size();
    std::string failure;
    {
      const TInternetHandle request =
          OwnedInternetHandle(win32::InternetOpenUrlA(session.get(), (ARoot + target).c_str(), nullptr, 0, 0, 0));
      failure +=
          judged("through the URL", StatusAndBody(request.get(), "open"), answer.SendsOn ? "200 final GET /x" : read);
    }
    const std::string next = Get(session.get(), nullptr, ARoot, "/second");
    if (next != "final GET /second") failure += "<the next URL read " + next + ">";
    {
      const TInternetHandle connection = OwnedInternetHandle(
          win32::InternetConnectA(session.get(), "127.0.0.1", win32::INTERNET_PORT(std::stoi(port(ARoot))), nullptr,
                                  nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
      std::string step;
      const TInternetHandle request = Sent(connection.get(), "GET", target.c_str(), step);
      failure += judged("through a request", request ? StatusAndBody(request.get(), "") : step, read);
      const std::string second = Get(session.get(), connection.get(), ARoot, "/second");
      if (second != "final GET /second") failure += "<the next request read " + second + ">";
    }
    const std::vector<TCarried> followed = since(AOtherRecord, mark);
    std::vector<std::string> texts;
    for (const TCarried& request : followed) texts.push_back(request.Text);
    if (texts != (answer.SendsOn && !refused ? std::vector<std::string>{"GET /x"} : std::vector<std::string>{}))
      failure += "<the other server read " + Joined(texts) + ">";
    if (!failure.empty()) failures.push_back(std::string(answer.What) + ": " + failure);
  }
  return failures;
}

// How many checks RunConnectionCases makes.
inline std::size_t ConnectionCaseCount() { return std::size(kUnfinishedCases) + 4 + std::size(kAnswerHeadCases); }

}  // namespace testsupport
