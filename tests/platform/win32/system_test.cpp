// The system functions of the Win32 stand-in.
#include "platform/win32/System.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "platform/ui/DesktopOpener.h"
#include "rtl/MessagePump.h"

namespace win32 {
namespace {

// gethostname gets one byte less than the zeroed array, so host always ends with a zero byte.
TEST(GetComputerName, GivesTheHostNameAndTheRoomItNeeds) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  char name[256] = {};
  DWORD size = sizeof name;
  ASSERT_TRUE(GetComputerNameA(name, &size));
  EXPECT_STREQ(name, host);
  // On success, size is the length without the zero byte.
  EXPECT_EQ(size, std::strlen(host));
  // Too small: the call fails and size becomes the length plus the zero byte.
  size = 1;  // room for the zero byte only
  EXPECT_FALSE(GetComputerNameA(name, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
  EXPECT_EQ(size, std::strlen(host) + 1);
}

TEST(GetTickCount, ReadsTheApplicationsClock) {
  // The clock starts at 2^32 + 500. GetTickCount keeps the low 32 bits, giving 500, and 750 after
  // advancing by 250.
  rtl::TManualClock clock((std::uint64_t(1) << 32) + 500);
  rtl::Application().SetClock(&clock);
  EXPECT_EQ(GetTickCount(), 500u) << "wraps at 2^32";
  clock.Advance(250);
  EXPECT_EQ(GetTickCount(), 750u);
  // The clock is a local, so the application is set back to no manual clock before it goes out of
  // scope.
  rtl::Application().SetClock(nullptr);
}

TEST(OutputDebugString, KeepsTheLatestTexts) {
  ClearDebugOutput();
  // That is kDebugOutputLines + 1 texts, plus the null below, making two more than are kept. So
  // "0" and "1" drop out, the first kept is "2", and the null is kept as an empty text.
  for (std::size_t i = 0; i <= kDebugOutputLines; ++i) OutputDebugStringA(std::to_string(i).c_str());
  OutputDebugStringA(nullptr);
  const std::vector<std::string> lines = DebugOutput();
  ASSERT_EQ(lines.size(), kDebugOutputLines);
  EXPECT_EQ(lines.front(), "2");
  EXPECT_EQ(lines.back(), "");
  ClearDebugOutput();
  EXPECT_TRUE(DebugOutput().empty());
}

TEST(AnsiCodePage, EveryByteConvertsAndComesBack) {
  std::string bytes;
  // Byte 0 is left out, so byte b sits at index b - 1 of text.
  for (int b = 1; b < 256; ++b) bytes += char(b);
  const rtl::String text = AnsiToString(bytes);
  EXPECT_EQ(StringToAnsi(text), bytes);
  EXPECT_EQ(text[0x80 - 1], u'\u20AC') << "0x80 is the euro sign";
  EXPECT_EQ(text[0xE9 - 1], u'\u00E9') << "above 0x9F the page is Latin-1";
  EXPECT_EQ(text[0x81 - 1], u'\u0081') << "an unassigned byte keeps its number";
  // A character the page lacks becomes '?'.
  EXPECT_EQ(StringToAnsi(u"\u4E2D a"), "? a") << "outside the page";
}

TEST(ShellExecute, OpensWithTheDesktopForTheOpenVerbOnly) {
  std::vector<rtl::String> opened;
  const fmx::TDesktopOpenerScope opener([&](const rtl::String& ATarget) { opened.push_back(ATarget); });
  // Above 32 means success. The ANSI path reaches the opener with 0xE9 converted to é.
  EXPECT_GT(ShellExecuteA(nullptr, "open", "/tmp/r\xE9sum\xE9.txt", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(ShellExecuteA(nullptr, "print", "/tmp/a.txt", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  // An empty file is refused; the opener log proves only the first call reached it.
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(opened, std::vector<rtl::String>{u"/tmp/r\u00E9sum\u00E9.txt"});
}

}  // namespace
}  // namespace win32
