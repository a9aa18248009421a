#include "platform/win32/Messages.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

TEST(SendMessageTimeout, RecordsTheSettingChangeWithItsTextUntilCleared) {
  ClearSentMessages();
  std::string text = "Environment";
  DWORD_PTR reply = 99;
  EXPECT_NE(SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                SMTO_ABORTIFHUNG, 5000, &reply),
            0);
  text = "changed afterwards";
  EXPECT_EQ(reply, 0u);
  SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 1, 0, SMTO_NORMAL, 10, nullptr);

  ASSERT_EQ(SentMessages().size(), 2u);
  const SentMessage& first = SentMessages()[0];
  EXPECT_EQ(first.Window, HWND_BROADCAST);
  EXPECT_EQ(first.Message, 0x001Au);
  EXPECT_EQ(first.WParam, 0u);
  EXPECT_EQ(first.Text, "Environment");
  EXPECT_EQ(first.Flags, SMTO_ABORTIFHUNG);
  EXPECT_EQ(first.Timeout, 5000u);
  EXPECT_EQ(SentMessages()[1].Text, "");

  ClearSentMessages();
  EXPECT_TRUE(SentMessages().empty());
}

}  // namespace
}  // namespace win32
