// Runs the internet layer on the system's library under wine against a server that takes
// every connection and then keeps silent (wine_checks.py silent):
//   internet_cases PORT   the server on 127.0.0.1:PORT answers "/headers" with the headers
//                         of a 10-byte body and 3 of its bytes, "/late-redirect" after 3
//                         seconds with a redirect to itself, "/unanswered" by ending the
//                         connection once the request is in, anything else not at all
// With time-outs of a second each, every wait ends with ERROR_INTERNET_TIMEOUT: connecting
// (also through a TLS handshake the server never answers), waiting for the headers and for
// the rest of a body. A call given up sends nothing more: the redirect that comes after it
// returned is not followed (the server counts). A connection that ends without an answer
// fails with ERROR_INTERNET_CONNECTION_ABORTED. Exits with 0 when everything passed.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Internet.h"
#include "platform/win32/System.h"

namespace {

using THandle = std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)>;

THandle Owned(win32::HINTERNET AHandle) { return THandle(AHandle, &win32::InternetCloseHandle); }

constexpr win32::DWORD kTimeout = 1000;

// A session whose time-outs are a second.
THandle Session() {
  THandle session = Owned(win32::InternetOpenA("cases", win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  for (const win32::DWORD option : {win32::INTERNET_OPTION_CONNECT_TIMEOUT, win32::INTERNET_OPTION_RECEIVE_TIMEOUT})
    win32::InternetSetOptionA(session.get(), option, &kTimeout, sizeof kTimeout);
  return session;
}

// What a row's steps came to: nothing where every step passed, else the error of the one that
// failed, taken before the handles close (a close may change it).
using TFailure = std::optional<win32::DWORD>;

TFailure FailureUnless(bool ADone) { return ADone ? TFailure() : win32::GetLastError(); }

// A request for APath with a body of 5 bytes sent on a connection of its own.
TFailure Upload(win32::HINTERNET ASession, int APort, bool ASecure, const char* APath = "/upload") {
  const THandle connection = Owned(win32::InternetConnectA(ASession, "127.0.0.1", win32::INTERNET_PORT(APort), nullptr,
                                                           nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0));
  const THandle request = Owned(win32::HttpOpenRequestA(connection.get(), "PUT", APath, nullptr, nullptr, nullptr,
                                                        ASecure ? win32::INTERNET_FLAG_SECURE : 0, 0));
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.dwBufferTotal = 5;
  win32::DWORD written = 0;
  return FailureUnless(request && win32::HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0) &&
                       win32::InternetWriteFile(request.get(), "12345", 5, &written) &&
                       win32::HttpEndRequestA(request.get(), nullptr, 0, 0));
}

// Reads the whole body of a GET of AUrl.
TFailure Download(win32::HINTERNET ASession, const std::string& AUrl) {
  const THandle request = Owned(win32::InternetOpenUrlA(ASession, AUrl.c_str(), nullptr, 0, 0, 0));
  if (!request) return FailureUnless(false);
  char block[64];
  for (win32::DWORD read = 1; read > 0;)
    if (!win32::InternetReadFile(request.get(), block, sizeof block, &read)) return FailureUnless(false);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: internet_cases PORT\n");
    return 2;
  }
  const int port = std::stoi(argv[1]);
  const std::string root = "127.0.0.1:" + std::string(argv[1]);
  constexpr win32::DWORD kTimedOut = win32::ERROR_INTERNET_TIMEOUT,
                         kNoAnswer = win32::ERROR_INTERNET_CONNECTION_ABORTED;
  const struct {
    const char* Name;
    win32::DWORD Error;  // that the row fails with
    std::function<TFailure(win32::HINTERNET)> Run;
  } rows[] = {
      {"a GET over TLS", kTimedOut,
       [&](win32::HINTERNET ASession) { return Download(ASession, "https://" + root + "/"); }},
      {"a GET", kTimedOut, [&](win32::HINTERNET ASession) { return Download(ASession, "http://" + root + "/"); }},
      {"the rest of a body", kTimedOut,
       [&](win32::HINTERNET ASession) { return Download(ASession, "http://" + root + "/headers"); }},
      {"a redirect after the call gave up", kTimedOut,
       [&](win32::HINTERNET ASession) {
         const TFailure failure = Download(ASession, "http://" + root + "/late-redirect");
         // The process lives on while the redirect arrives: nothing of the call may follow it.
         std::this_thread::sleep_for(std::chrono::seconds(4));
         return failure;
       }},
      {"an upload over TLS", kTimedOut, [&](win32::HINTERNET ASession) { return Upload(ASession, port, true); }},
      {"an upload's answer", kTimedOut, [&](win32::HINTERNET ASession) { return Upload(ASession, port, false); }},
      // The connection ends where the answer should come: there is none, whatever the
      // system's library makes of it.
      {"a GET left unanswered", kNoAnswer,
       [&](win32::HINTERNET ASession) { return Download(ASession, "http://" + root + "/unanswered"); }},
      {"an upload left unanswered", kNoAnswer,
       [&](win32::HINTERNET ASession) { return Upload(ASession, port, false, "/unanswered"); }},
  };
  std::vector<std::string> failures;
  for (const auto& row : rows) {
    const THandle session = Session();
    const win32::DWORD start = win32::GetTickCount();
    const TFailure failure = row.Run(session.get());
    const win32::DWORD took = win32::GetTickCount() - start;
    std::printf("%s: %s, error %lu after %lu ms\n", row.Name, failure ? "failed" : "done",
                static_cast<unsigned long>(failure.value_or(0)), static_cast<unsigned long>(took));
    if (failure != row.Error)
      failures.push_back(std::string(row.Name) + " did not fail with error " + std::to_string(row.Error));
  }
  for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
  return failures.empty() ? 0 : 1;
}
