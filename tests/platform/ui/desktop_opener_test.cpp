#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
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

TEST(DesktopOpener, AnInstalledMailComposerGetsTheLinkAndAnswers) {
  std::vector<rtl::String> composed;
  const TMailComposerScope scope([&](const rtl::String& ALink) {
    composed.push_back(ALink);
    return composed.size() == 1;
  });
  EXPECT_TRUE(ComposeMailWithDesktop(u"mailto:a@example.org"));
  EXPECT_FALSE(ComposeMailWithDesktop(u"mailto:b@example.org"));
  EXPECT_EQ(composed, (std::vector<rtl::String>{u"mailto:a@example.org", u"mailto:b@example.org"}));
}

// Stand-ins of xdg-email and xdg-open on PATH write down their name and arguments and end
// with the exit code the row gives; the composer waits for them, so no row waits for a file.
struct MailComposerCase {
  const char* name;
  const char* xdgEmail;  // the stand-in's exit code; nullptr: no xdg-email on PATH
  const char* xdgOpen;
  std::string record;
  bool composed;
};

void PrintTo(const MailComposerCase& ARow, std::ostream* AOut) { *AOut << ARow.name; }

class DesktopMailComposer : public testing::TestWithParam<MailComposerCase> {};

TEST_P(DesktopMailComposer, RunsXdgEmailElseXdgOpenWithTheLinkAsItsOneArgument) {
  const MailComposerCase& c = GetParam();
  testsupport::TempDir dir;
  const std::string record = dir.File("record");
  for (const auto& [program, exitCode] : {std::pair{"xdg-email", c.xdgEmail}, std::pair{"xdg-open", c.xdgOpen}}) {
    if (!exitCode) continue;
    testsupport::WriteFileBytes(dir.File(program), std::string("#!/bin/sh\nprintf '%s\\n' ") + program +
                                                       " \"$#\" \"$@\" >> '" + record + "'\nexit " + exitCode + "\n");
    chmod(dir.File(program).c_str(), 0755);
  }
  // /bin/sh's own folder, for the shell the stand-ins start with, holds no xdg-utils here.
  const testsupport::ScopedEnv path("PATH", dir.Path() + ":/nonexistent");
  EXPECT_EQ(ComposeMailWithDesktop(u"mailto:a@example.org?Subject=%24%28id%29%3B%20%60id%60&Body=%C3%A4"), c.composed);
  EXPECT_EQ(testsupport::ReadFileBytes(record), c.record);
}

const std::string kLinkLines = "1\nmailto:a@example.org?Subject=%24%28id%29%3B%20%60id%60&Body=%C3%A4\n";

INSTANTIATE_TEST_SUITE_P(Table, DesktopMailComposer,
                         testing::Values(
                             // xdg-email takes the link; xdg-open is not asked as well.
                             MailComposerCase{"XdgEmail", "0", "0", "xdg-email\n" + kLinkLines, true},
                             // xdg-email ran and failed: the link is not offered twice.
                             MailComposerCase{"XdgEmailFails", "3", "0", "xdg-email\n" + kLinkLines, false},
                             // Without xdg-email the link goes to xdg-open.
                             MailComposerCase{"OnlyXdgOpen", nullptr, "0", "xdg-open\n" + kLinkLines, true},
                             MailComposerCase{"OnlyXdgOpenFails", nullptr, "4", "xdg-open\n" + kLinkLines, false},
                             MailComposerCase{"Neither", nullptr, nullptr, "", false}),
                         [](const testing::TestParamInfo<MailComposerCase>& info) { return info.param.name; });

TEST(DesktopOpener, AMissingXdgOpenOpensNothingQuietly) {
  testsupport::TempDir empty;
  const testsupport::ScopedEnv path("PATH", empty.Path());
  OpenWithDesktop(u"https://example.org/");
}

}  // namespace
}  // namespace fmx
