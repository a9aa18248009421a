// The internet stand-in shared by threads: while one thread leaves requests unfinished, the
// whole requests of others read their own answers, and the server reads only whole requests;
// long and stalled answers and handles closed before their requests, on one thread and on eight;
// a session closed while another thread's request waits.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "support/KeepAliveServer.h"
#include "support/RequestLifeCases.h"
#include "support/SharedConnectionCases.h"

namespace win32 {
namespace {

class InternetThreads : public ::testing::TestWithParam<int> {};

TEST_P(InternetThreads, NoRequestTakesAnotherOnesConnection) {
  testsupport::TKeepAliveServer server([](const testsupport::TRecordedRequest& ARequest) {
    return testsupport::ConnectionCaseAnswer(ARequest.Method, ARequest.Target);
  });
  for (const std::string& failure : testsupport::RunSharedConnectionCases(
           server.Url(""), [&] { return server.RequestLines(); }, GetParam()))
    ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Threads, InternetThreads, ::testing::Values(2, 4));

class InternetRequestLives : public ::testing::TestWithParam<int> {};

TEST_P(InternetRequestLives, EveryAnswerComesWholeAndNoHandleOutlivesItsParent) {
  testsupport::TKeepAliveServer server([](const testsupport::TRecordedRequest& ARequest) {
    return testsupport::ConnectionCaseAnswer(ARequest.Method, ARequest.Target);
  });
  for (const std::string& failure :
       testsupport::RunRequestLifeCases(server.Url(""), [&] { return server.RequestLines(); }, GetParam()))
    ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Threads, InternetRequestLives, ::testing::Values(1, 8));

// The request's read gives up once its session is closed, and what it used is freed after it.
TEST(InternetFamilies, ClosingASessionCancelsARequestThatAnotherThreadWaitsOn) {
  testsupport::TKeepAliveServer server([](const testsupport::TRecordedRequest& ARequest) {
    return testsupport::ConnectionCaseAnswer(ARequest.Method, ARequest.Target);
  });
  const HINTERNET session = InternetOpenA("families", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  std::atomic<bool> reading{false};
  std::promise<void> waiting;
  InternetSetWaitCallback(session, [&, told = false]() mutable {
    if (reading && !std::exchange(told, true)) waiting.set_value();
    return true;
  });
  DWORD error = 0;
  std::thread reader([&] {
    const HINTERNET request = InternetOpenUrlA(session, server.Url("/stall/families").c_str(), nullptr, 0, 0, 0);
    if (!request) return;
    reading = true;
    // Half the answer comes, then nothing: a read waits until the session is closed.
    char block[4096];
    DWORD read = 0;
    while (InternetReadFile(request, block, sizeof block, &read) && read > 0) {
    }
    error = GetLastError();
  });
  waiting.get_future().wait();
  EXPECT_TRUE(InternetCloseHandle(session));
  reader.join();
  EXPECT_EQ(error, ERROR_INTERNET_OPERATION_CANCELLED);
}

}  // namespace
}  // namespace win32
