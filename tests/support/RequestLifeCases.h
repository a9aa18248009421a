#pragma once
// A request's life through the internet layer (platform/win32/Internet.h), from its answer's
// first byte to its handle's end: a table with one runner, for the Linux stand-in's tests and for
// request_life_cases.exe under wine, against a TKeepAliveServer (KeepAliveServer.h) with the
// answers of ConnectionCaseAnswers.h, which keeps every connection open and records what each
// one carried. The threads of a run share the long answers out among them, and each goes
// through the rest of the table:
// - long answers to a GET, a PUT and a POST sent with HttpSendRequestExA, read in small and
//   odd-sized pieces: every byte arrives, or a read fails;
// - an answer whose body stalls: HttpEndRequestA returns with its head, the bytes that came are
//   read, then a read times out;
// - a connect handle, and a session, closed before their request in each state it may be left
//   in, then whole requests on new handles: each reads its own answer, and the server reads only
//   what a caller sent (SharedConnectionCases.h judges its record).
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/SharedConnectionCases.h"

namespace testsupport {

inline constexpr std::size_t kLongAnswerBytes[] = {1000000, 2000000, 16000000};
inline const char* const kLongAnswerVerbs[] = {"GET", "PUT", "POST"};
// The pieces a long answer is read in, in turn.
inline constexpr win32::DWORD kReadPieces[] = {1, 13, 4093, 65521, 262139};

// What becomes of a request when the handle it was made from is closed first.
enum class TLeftAs { Unsent, Sent, CutUpload, ReadInPart, ReadToEnd, Head };

struct TOrphanCase {
  const char* What;
  TLeftAs State;
};

// In an order where each row's leftovers meet the next row's requests.
inline const TOrphanCase kOrphanCases[] = {
    {"never sent", TLeftAs::Unsent},
    {"an answer read to its end", TLeftAs::ReadToEnd},
    {"an upload cut short", TLeftAs::CutUpload},
    {"an answer not read", TLeftAs::Sent},
    {"a HEAD", TLeftAs::Head},
    {"an answer read in part", TLeftAs::ReadInPart},
};

namespace requestlifecases {

using namespace sharedconnectioncases;

// A request of AVerb for ATarget on AConnection whose body of ATotal bytes begins with ABody,
// ended when ABody is all of it; nil, the failure in AFailure, where a step fails. The caller
// closes it, or the handle it was made from.
inline win32::HINTERNET Started(win32::HINTERNET AConnection, const char* AVerb, const std::string& ATarget,
                                const std::string& ABody, win32::DWORD ATotal, std::string& AFailure) {
  TInternetHandle request = OwnedInternetHandle(
      win32::HttpOpenRequestA(AConnection, AVerb, ATarget.c_str(), nullptr, nullptr, nullptr, 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.dwBufferTotal = ATotal;
  win32::DWORD written = 0;
  if (!request || !win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) {
    AFailure += Failed("send");
  } else if (!ABody.empty() &&
             !win32::InternetWriteFile(request.get(), ABody.data(), win32::DWORD(ABody.size()), &written)) {
    AFailure += Failed("write");
  } else if (ABody.size() == ATotal && !win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) {
    AFailure += Failed("end");
  } else {
    return request.release();
  }
  return nullptr;
}

// ARequest's body, read in the pieces APieces gives in turn; a failed read appended to AFailure.
inline std::string ReadInPieces(win32::HINTERNET ARequest, const std::vector<win32::DWORD>& APieces,
                                std::string& AFailure) {
  std::string body;
  std::vector<char> block(*std::max_element(APieces.begin(), APieces.end()));
  for (std::size_t turn = 0;; ++turn) {
    win32::DWORD read = 0;
    if (!win32::InternetReadFile(ARequest, block.data(), APieces[turn % APieces.size()], &read)) {
      AFailure += Failed("read");
      return body;
    }
    if (read == 0) return body;
    body.append(block.data(), read);
  }
}

// What differs between a body read and the one expected, or "".
inline std::string BodyDifference(const std::string& ARead, const std::string& AExpected) {
  if (ARead == AExpected) return "";
  const auto differ = std::mismatch(ARead.begin(), ARead.end(), AExpected.begin(), AExpected.end());
  return std::to_string(ARead.size()) + " bytes read of " + std::to_string(AExpected.size()) + ", the first wrong at " +
         std::to_string(differ.first - ARead.begin());
}

// One thread's way through the table; its requests' targets begin with APrefix.
class TThreadRun {
 public:
  TThreadRun(win32::HINTERNET ASession, const std::string& ARoot, const std::string& APrefix,
             TExpectedCarried& AExpected, TFailures& AFailures)
      : FSession(ASession), FRoot(ARoot), FPrefix(APrefix), FExpected(AExpected), FFailures(AFailures) {}

  // As thread AThread of AThreads.
  void Run(int AThread, int AThreads) {
    int row = 0;
    for (const char* verb : kLongAnswerVerbs)
      for (const std::size_t bytes : kLongAnswerBytes)
        if (row++ % AThreads == AThread) LongAnswer(verb, bytes);
    StalledAnswer();
    for (const bool sessionClosed : {false, true})
      for (const TOrphanCase& row : kOrphanCases) Orphan(row, sessionClosed);
  }

 private:
  std::string Target(const std::string& ARoute, const std::string& AName) const {
    return ARoute + FPrefix + "/" + AName;
  }

  void LongAnswer(const char* AVerb, std::size_t ABytes) {
    const std::string target = Target("/long/" + std::to_string(ABytes), AVerb);
    const std::string body = std::string(AVerb) == "GET" ? "" : "body of " + target;
    FExpected.Whole(std::string(AVerb) + " " + target + (body.empty() ? "" : " [" + body + "]"));
    const TInternetHandle connection = Connected(FSession, FRoot);
    std::string failure;
    const TInternetHandle request = OwnedInternetHandle(
        Started(connection.get(), AVerb, target, body, win32::DWORD(body.size()), failure));
    if (request) {
      const std::string read = ReadInPieces(request.get(), {std::begin(kReadPieces), std::end(kReadPieces)}, failure);
      failure += BodyDifference(read, LongBody(ABytes));
    }
    if (!failure.empty()) FFailures.Add("long answers that did not come whole", target + ": " + failure);
  }

  // On a connect handle of its own, whose requests wait five seconds for a byte: long enough
  // for a server starved of processor time on a loaded machine to send the head.
  void StalledAnswer() {
    const std::string target = Target("/stall", "stalled");
    FExpected.Unfinished(target, "GET " + target);
    const TInternetHandle connection = Connected(FSession, FRoot);
    const win32::DWORD timeout = 5000;
    win32::InternetSetOptionA(connection.get(), win32::INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    std::string failure;
    const TInternetHandle request = OwnedInternetHandle(Started(connection.get(), "GET", target, "", 0, failure));
    if (!request) {
      FFailures.Add("stalled answers whose head was not handed over", target + ": " + failure);
      return;
    }
    const std::string read = ReadInPieces(request.get(), {1000}, failure);
    const std::string timedOut = "<read failed " + std::to_string(win32::ERROR_INTERNET_TIMEOUT) + ">";
    if (read != std::string(kStalledAfter, 's') || failure != timedOut)
      FFailures.Add("stalled answers read otherwise",
                    target + ": " + std::to_string(read.size()) + " bytes, then " + (failure.empty() ? "the end" : failure));
  }

  // A request left as ARow says, then the handle it was made from closed: its connect handle,
  // or with ASessionClosed the session of both. Then a URL's GET, which the system's library
  // gives the values of the handles just freed, and a whole PUT on a new connect handle read
  // their own answers.
  void Orphan(const TOrphanCase& ARow, bool ASessionClosed) {
    const std::string name = std::string(ASessionClosed ? "session/" : "connection/") + std::to_string(int(ARow.State));
    TInternetHandle ownSession = OwnedInternetHandle(
        ASessionClosed ? win32::InternetOpenA("orphans", win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                       : nullptr);
    const win32::HINTERNET session = ASessionClosed ? ownSession.get() : FSession;
    TInternetHandle connection = Connected(session, FRoot);
    std::string failure = Leave(connection.get(), ARow.State, name);
    // The handles made from the one closed are left to it.
    if (ASessionClosed) {
      connection.release();
      ownSession.reset();
    } else {
      connection.reset();
    }
    const std::string get = Target("/after", name);
    FExpected.Whole("GET " + get);
    const std::string getAnswer = Get(FSession, nullptr, FRoot, get.c_str());
    if (getAnswer != "final GET " + get) failure += "<the next URL read " + getAnswer.substr(0, 80) + ">";
    const std::string put = Target("/whole", name);
    const std::string body(8000, 'w');
    FExpected.Whole("PUT " + put + " [" + body + "]");
    const std::string putAnswer = PutWhole(Connected(FSession, FRoot).get(), put, body);
    if (putAnswer != "final PUT " + put) failure += "<the next PUT read " + putAnswer.substr(0, 80) + ">";
    if (!failure.empty())
      FFailures.Add("requests after a closed parent that went otherwise",
                    std::string(ARow.What) + (ASessionClosed ? ", session closed: " : ", connection closed: ") +
                        failure);
  }

  // Makes a request on AConnection and leaves it in AState, unclosed; the step that failed, or "".
  std::string Leave(win32::HINTERNET AConnection, TLeftAs AState, const std::string& AName) {
    std::string failure;
    const std::string target = Target("/left", AName);
    const std::string longTarget = Target("/first", AName);  // an answer of 200,000 bytes
    switch (AState) {
      case TLeftAs::Unsent:
        if (!win32::HttpOpenRequestA(AConnection, "GET", target.c_str(), nullptr, nullptr, nullptr, 0, 0))
          failure = Failed("open");
        break;
      case TLeftAs::Sent:
        FExpected.Unfinished(longTarget, "GET " + longTarget);
        Started(AConnection, "GET", longTarget, "", 0, failure);
        break;
      case TLeftAs::CutUpload: {
        const std::string part(5000, 'c');
        FExpected.Unfinished(target, "PUT " + target + " [" + part + "/10000]");
        Started(AConnection, "PUT", target, part, 10000, failure);
        break;
      }
      case TLeftAs::ReadInPart:
        FExpected.Unfinished(longTarget, "GET " + longTarget);
        if (const win32::HINTERNET request = Started(AConnection, "GET", longTarget, "", 0, failure))
          ReadBody(request, 10, failure);
        break;
      case TLeftAs::ReadToEnd:
        FExpected.Whole("GET " + target);
        if (const win32::HINTERNET request = Started(AConnection, "GET", target, "", 0, failure)) {
          const std::string body = ReadBody(request, win32::DWORD(-1), failure);
          if (body != "final GET " + target) failure += "<read " + body + ">";
        }
        break;
      case TLeftAs::Head:
        FExpected.Whole("HEAD " + target);
        Started(AConnection, "HEAD", target, "", 0, failure);
        break;
    }
    return failure;
  }

  win32::HINTERNET FSession;
  std::string FRoot;
  std::string FPrefix;
  TExpectedCarried& FExpected;
  TFailures& FFailures;
};

}  // namespace requestlifecases

// Runs the table on AThreads threads at once against the server at ARoot
// ("http://127.0.0.1:port"), whose record ARecord gives (TKeepAliveServer::RequestLines). The
// failures, counted by kind with a few examples.
inline std::vector<std::string> RunRequestLifeCases(const std::string& ARoot, const std::function<std::string()>& ARecord,
                                                    int AThreads) {
  using namespace requestlifecases;
  const std::size_t mark = ReadCarried(ARecord()).size();
  const TInternetHandle session = CasesSession("lives");
  TFailures failures;
  TExpectedCarried expected;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < AThreads; ++thread)
    threads.emplace_back([&, thread] {
      const std::string prefix = "/" + std::to_string(AThreads) + "/" + std::to_string(thread);
      TThreadRun(session.get(), ARoot, prefix, expected, failures).Run(thread, AThreads);
    });
  for (std::thread& thread : threads) thread.join();
  expected.Judge(CarriedSince(ARecord, mark), failures);
  return failures.Lines(std::to_string(AThreads) + " threads: ");
}

}  // namespace testsupport
