#include "platform/win32/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/Clock.h"
#include "rtl/MessagePump.h"
#include "rtl/Timers.h"
#include "support/WorkerThread.h"

namespace win32 {
namespace {

TEST(SendMessageTimeout, RecordsTheSettingChangeWithItsTextUntilCleared) {
  ClearSentMessages();
  std::string text = "Environment";
  DWORD_PTR reply = 99;
  EXPECT_NE(SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                SMTO_ABORTIFHUNG, 5000, &reply),
            0);
  // The record still holds "Environment", so the call copied the text.
  text = "changed afterwards";
  EXPECT_EQ(reply, 0u);
  // An LPARAM of 0 is recorded as empty text, and a null reply pointer is allowed.
  SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 1, 0, SMTO_NORMAL, 10, nullptr);

  ASSERT_EQ(SentMessages().size(), 2u);
  const SentMessage& first = SentMessages()[0];
  EXPECT_EQ(first.Window, HWND_BROADCAST);
  // 0x001A is the value of WM_SETTINGCHANGE.
  EXPECT_EQ(first.Message, 0x001Au);
  EXPECT_EQ(first.WParam, 0u);
  EXPECT_EQ(first.Text, "Environment");
  EXPECT_EQ(first.Flags, SMTO_ABORTIFHUNG);
  EXPECT_EQ(first.Timeout, 5000u);
  EXPECT_EQ(SentMessages()[1].Text, "");

  ClearSentMessages();
  EXPECT_TRUE(SentMessages().empty());
}

// Each thread's pump fires the timers that thread started, the main thread's included.
TEST(PumpMessages, FiresTheTimersOfTheCallingThread) {
  rtl::TManualClock clock;
  rtl::Application().SetClock(&clock);
  testsupport::TWorkerThread worker;
  std::vector<std::string> fired;  // the two threads pump one after the other
  const auto start = [&fired](const std::string& AName) {
    std::unique_ptr<rtl::TTimer> timer(rtl::New<rtl::TTimer>(nullptr));
    timer->SetInterval(10);
    timer->SetOnTimer([&fired, AName](rtl::TObject*) { fired.push_back(AName); });
    return timer;
  };
  std::unique_ptr<rtl::TTimer> workers;
  worker.Run([&] { workers = start("worker"); });
  const std::unique_ptr<rtl::TTimer> mains = start("main");
  // Both 10 ms timers are now due.
  clock.Advance(10);
  worker.Run(PumpMessages);
  EXPECT_EQ(fired, std::vector<std::string>{"worker"});
  PumpMessages();
  EXPECT_EQ(fired, (std::vector<std::string>{"worker", "main"}));
  // The worker's timer is destroyed on the thread that created it.
  worker.Run([&] { workers.reset(); });
  rtl::Application().SetClock(nullptr);
}

}  // namespace
}  // namespace win32
