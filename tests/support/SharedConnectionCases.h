#pragma once
// Requests of several threads to one server through the internet layer
// (platform/win32/Internet.h): one thread leaves requests unfinished, in turn the ways of
// kAbandonedWays, each on a connect handle of its own, while the others send whole PUTs and
// read their answers. A table with one runner, for the Linux stand-in's tests and for
// shared_connection_cases.exe under wine, against a TKeepAliveServer (KeepAliveServer.h) with
// the answers of ConnectionCaseAnswers.h, which keeps every connection open and records what
// each one carried.
//
// Every whole request reads its own answer, and the server reads only what a caller sent as one
// whole request: the whole PUTs, each once, and of each unfinished request what its caller gave
// of it (or nothing), with nothing after it on its connection.
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ConnectionCases.h"

namespace testsupport {

// The ways a request is left unfinished, one after the other (ConnectionCases.h).
inline const TUnfinishedCase kAbandonedWays[] = {
    {"a body short of its length", "PUT", "", 10, {"12345"}, true, 0, kEndRefused, " [12345/10]"},
    {"a body never written", "PUT", "", 10, {}, true, 0, kEndRefused, " [/10]"},
    {"a write past the length", "PUT", "", 5, {"123", "4567"}, false, 0, kWriteRefused, " [123/5]"},
    // Of 200,000 bytes.
    {"a long answer read in part", "GET", "", 0, {}, true, 10, "", ""},
    {"a whole PUT whose answer is never read", "PUT", "", 5, {"12345"}, true, 0, "", " [12345]"},
};

namespace sharedconnectioncases {

using namespace connectioncases;

// Keeps the first few of many failures of a kind, and counts them all.
class TFailures {
 public:
  void Add(const std::string& AKind, const std::string& AExample) {
    const std::lock_guard lock(FLock);
    TKind& kind = FKinds[AKind];
    if (kind.Examples.size() < 3) kind.Examples.push_back(AExample);
    ++kind.Count;
  }
  std::vector<std::string> Lines(const std::string& APrefix) const {
    std::vector<std::string> lines;
    for (const auto& [name, kind] : FKinds)
      lines.push_back(APrefix + std::to_string(kind.Count) + " " + name + ", such as " + Joined(kind.Examples));
    return lines;
  }

 private:
  struct TKind {
    std::size_t Count = 0;
    std::vector<std::string> Examples;
  };
  std::mutex FLock;
  std::map<std::string, TKind> FKinds;
};

// What a run's callers sent, for the server's record to be judged by: each whole request, to be
// read once, and of each request left unfinished (by its target) the most the server may read,
// with nothing after it on its connection.
class TExpectedCarried {
 public:
  void Whole(const std::string& AText) {
    const std::lock_guard lock(FLock);
    FWhole.insert(AText);
  }
  void Unfinished(const std::string& ATarget, const std::string& AText) {
    const std::lock_guard lock(FLock);
    FUnfinished[ATarget] = AText;
  }

  // Adds to AFailures what ACarried, the requests the server read in the run, holds that no
  // caller sent so, and the whole requests it lacks.
  void Judge(const std::vector<TCarried>& ACarried, TFailures& AFailures) {
    const std::lock_guard lock(FLock);
    std::multiset<std::string> whole = FWhole;
    for (const TCarried& request : ACarried) {
      const std::string where = "connection " + std::to_string(request.Connection) + ": " + request.Text;
      if (const auto sent = whole.find(request.Text); sent != whole.end()) {
        whole.erase(sent);
        continue;
      }
      // "VERB TARGET" and its body in brackets.
      std::istringstream words(request.Text);
      std::string verb, target;
      words >> verb >> target;
      const auto left = FUnfinished.find(target);
      if (left == FUnfinished.end() || left->second != request.Text)
        AFailures.Add("requests that no caller sent whole", where);
      else if (!request.Last)
        AFailures.Add("unfinished requests whose connection carried more", where);
    }
    for (const std::string& missing : whole) AFailures.Add("whole requests the server never read", missing);
  }

 private:
  std::mutex FLock;
  std::map<std::string, std::string> FUnfinished;  // target -> what the server may read of it
  std::multiset<std::string> FWhole;
};

// What the server whose record ARecord gives read after its first AMark requests.
inline std::vector<TCarried> CarriedSince(const std::function<std::string()>& ARecord, std::size_t AMark) {
  std::vector<TCarried> carried = ReadCarried(ARecord());
  carried.erase(carried.begin(), carried.begin() + std::ptrdiff_t(std::min(AMark, carried.size())));
  return carried;
}

inline TInternetHandle Connected(win32::HINTERNET ASession, const std::string& ARoot) {
  return OwnedInternetHandle(win32::InternetConnectA(
      ASession, "127.0.0.1", win32::INTERNET_PORT(std::stoi(ARoot.substr(ARoot.rfind(':') + 1))), nullptr, nullptr,
      win32::INTERNET_SERVICE_HTTP, 0, 0));
}

// A PUT of ABody to ATarget, sent whole and ended, its answer read to its end: the answer, or
// the step that failed.
inline std::string PutWhole(win32::HINTERNET AConnection, const std::string& ATarget, const std::string& ABody) {
  const TInternetHandle request = OwnedInternetHandle(
      win32::HttpOpenRequestA(AConnection, "PUT", ATarget.c_str(), nullptr, nullptr, nullptr, 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.dwBufferTotal = win32::DWORD(ABody.size());
  if (!request || !win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) return Failed("send");
  win32::DWORD written = 0;
  if (!win32::InternetWriteFile(request.get(), ABody.data(), win32::DWORD(ABody.size()), &written))
    return Failed("write");
  if (!win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) return Failed("end");
  std::string failure;
  const std::string answer = ReadBody(request.get(), win32::DWORD(-1), failure);
  return answer + failure;
}

}  // namespace sharedconnectioncases

// How many requests the one thread leaves unfinished: enough that, without a lock of the
// Windows build's own, a run under wine with four threads reads foreign answers or crashes.
inline constexpr int kAbandonedRounds = 200;

// Runs AThreads threads against the server at ARoot ("http://127.0.0.1:port"), whose record
// ARecord gives (TKeepAliveServer::RequestLines): one leaves kAbandonedRounds requests
// unfinished, the others send whole PUTs until it is done. The failures, counted by kind with a
// few examples.
inline std::vector<std::string> RunSharedConnectionCases(const std::string& ARoot,
                                                         const std::function<std::string()>& ARecord, int AThreads) {
  using namespace sharedconnectioncases;
  const std::size_t mark = ReadCarried(ARecord()).size();
  const TInternetHandle session = CasesSession("shared");
  // Prefixed by the run's threads, so that two runs against one server read apart.
  const std::string run = "/" + std::to_string(AThreads);
  TFailures failures;
  TExpectedCarried expected;
  std::atomic<bool> done{false};

  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int round = 0; round < kAbandonedRounds; ++round) {
      const TUnfinishedCase& way = kAbandonedWays[std::size_t(round) % std::size(kAbandonedWays)];
      const std::string target = "/first" + run + "/" + std::to_string(round);
      expected.Unfinished(target, CarriedText(way, target));
      const TInternetHandle connection = Connected(session.get(), ARoot);
      const std::string seen = LeaveUnfinished(session.get(), connection.get(), ARoot, way, target);
      if (seen != way.Seen) failures.Add("unfinished requests went otherwise", target + " " + way.What + ": " + seen);
    }
    done = true;
  });
  for (int thread = 1; thread < AThreads; ++thread)
    threads.emplace_back([&, thread] {
      const TInternetHandle connection = Connected(session.get(), ARoot);
      for (int count = 0; count == 0 || !done; ++count) {
        const std::string target = "/whole" + run + "/" + std::to_string(thread) + "/" + std::to_string(count);
        const std::string body = "body " + std::to_string(thread) + " " + std::to_string(count);
        expected.Whole("PUT " + target + " [" + body + "]");
        const std::string answer = PutWhole(connection.get(), target, body);
        if (answer != "final PUT " + target) failures.Add("whole requests read another answer", target + ": " + answer);
      }
    });
  for (std::thread& thread : threads) thread.join();

  expected.Judge(CarriedSince(ARecord, mark), failures);
  return failures.Lines(std::to_string(AThreads) + " threads: ");
}

}  // namespace testsupport
