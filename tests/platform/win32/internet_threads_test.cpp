// The internet stand-in shared by threads: while one thread leaves requests unfinished, the
// whole requests of others read their own answers, and the server reads only whole requests;
// long and stalled answers and handles closed before their requests, on one thread and on eight.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace win32
