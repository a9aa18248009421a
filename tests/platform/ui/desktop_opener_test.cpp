#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/ui/DesktopOpener.h"
#include "rtl/Utf8.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

TEST(DesktopOpener, AnInstalledOpenerGetsTheTarget) {
  std::vector<rtl::String> opened;
  {
    const TDesktopOpenerScope scope([&](const rtl::String& ATarget) { opened.push_back(ATarget); });
    OpenWithDesktop(u"https://example.org/?a=1&b=2");
  }
  EXPECT_EQ(opened, std::vector<rtl::String>{u"https://example.org/?a=1&b=2"});
}

// A stand-in xdg-open on PATH writes down its arguments, one per line, after their count.
TEST(DesktopOpener, XdgOpenGetsTheTargetAsItsOneArgumentWithoutAShell) {
  testsupport::TempDir dir;
  const std::string record = dir.File("record");
  const std::string script = dir.File("xdg-open");
  testsupport::WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".part'\nmv '" + record +
                                          ".part' '" + record + "'\n");
  chmod(script.c_str(), 0755);
  const testsupport::ScopedEnv path("PATH", dir.Path() + ":/usr/bin:/bin");

  const rtl::String target =
      u"file:///tmp/a b; touch '" + rtl::Utf8ToString(dir.Path()) + u"/pwned' $(id) `id` | cat & \u00E4";
  OpenWithDesktop(target);
  // The opener is not waited for; its record appears when it is done.
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::ReadFileBytes(record),
            "1\nfile:///tmp/a b; touch '" + dir.Path() + "/pwned' $(id) `id` | cat & \xC3\xA4\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(DesktopOpener, AMissingXdgOpenOpensNothingQuietly) {
  testsupport::TempDir empty;
  const testsupport::ScopedEnv path("PATH", empty.Path());
  OpenWithDesktop(u"https://example.org/");
}

}  // namespace
}  // namespace fmx
