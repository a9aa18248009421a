// Transfer components on several threads at once, each its own with its hidden progress
// dialog: no run disturbs another's.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TransferTestSupport.h"
#include "rtl/Utf8.h"
#include "support/CannedHttpServer.h"
#include "support/RefusingPort.h"
#include "support/ScopedEnv.h"
#include "windows/installer-support/TransferDialogs.h"

namespace brantel {
namespace {

using namespace transfer_test;
using Lines = std::vector<std::string>;

// Each thread downloads a file and asks a port that refuses, by turns; its progress events
// read the dialog, and every download ends at 100 KB of 100 KB.
TEST(RESTClientThreads, ComponentsOnSeveralThreadsRunAtOnce) {
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  // A server of the test's own code, so the thread sanitizer sees all of it.
  testsupport::TCannedHttpServer server;
  server.SetAnswer("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + PatternBytes(100000));
  const testsupport::TRefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  const std::string served = server.Url("/file");
  const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/file";
  constexpr int kThreads = 8, kRuns = 40;
  std::vector<Lines> outcomes(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        TRecordingClient client;
        TRESTClientItem& item = client.AddItem(served);
        client.Client->SetOnCopyProgress([&](rtl::TObject*, rtl::Integer, rtl::Int64 ASize, rtl::Int64) {
          if (ASize == 100000) client.Add(rtl::StringToUtf8(client.Client->ProgressDialog()->ProgressLabel()->Caption()));
        });
        for (int run = 0; run < kRuns; ++run) {
          item.Seturl(run % 2 ? refused : served);
          client.Client->Execute();
        }
        outcomes[t] = client.Outcome();
      });
  }
  Lines expected;
  for (int run = 0; run < kRuns; ++run) {
    if (run % 2)
      expected.insert(expected.end(), {"start 0", "not found " + refused, "done 0", "copy done"});
    else
      expected.insert(expected.end(), {"start 0", "Progress : 100.00 Kb of 100.00 Kb", "done 0", "copy done"});
  }
  for (const Lines& outcome : outcomes) EXPECT_EQ(outcome, expected);
}

}  // namespace
}  // namespace brantel
