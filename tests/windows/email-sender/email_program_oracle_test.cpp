// The program as another program starts it, in a throwaway desktop session: its XDG home
// names a recording mailto handler, and xdg-email (xdg-utils) hands the link to it. The
// recorded link is judged by python3's urllib.parse.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EmailProgramCases.h"
#include "MailtoJudge.h"
#include "rtl/ChildProcess.h"
#include "rtl/Utf8.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace vkoemail {
namespace {

using testsupport::ScopedEnv;

// A session with no desktop of its own but a display, where xdg-email asks xdg-mime for the
// mailto handler: the recorder, which writes its argument count and arguments to "record".
class ThrowawaySession {
 public:
  ThrowawaySession() {
    const std::string root = FDir.Path();
    for (const char* folder : {"home", "config", "data/applications"})
      std::filesystem::create_directories(FDir.File(folder));
    testsupport::WriteFileBytes(FDir.File("recorder"),
                                "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + Record() + "'\n");
    chmod(FDir.File("recorder").c_str(), 0755);
    testsupport::WriteFileBytes(FDir.File("data/applications/vkozrl-mail-recorder.desktop"),
                                "[Desktop Entry]\nType=Application\nName=Mail recorder\nExec=" + FDir.File("recorder") +
                                    " %u\nMimeType=x-scheme-handler/mailto;\n");
    testsupport::WriteFileBytes(FDir.File("config/mimeapps.list"),
                                "[Default Applications]\nx-scheme-handler/mailto=vkozrl-mail-recorder.desktop\n");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"PATH", "/usr/bin:/bin"},
             {"HOME", root + "/home"},
             {"XDG_CONFIG_HOME", root + "/config"},
             {"XDG_CONFIG_DIRS", root + "/config"},
             {"XDG_DATA_HOME", root + "/data"},
             {"XDG_DATA_DIRS", root + "/data"},
             {"XDG_RUNTIME_DIR", root},
             {"XDG_CURRENT_DESKTOP", "X-Generic"},
             {"DISPLAY", ":vkozrl-test"},
             {"WAYLAND_DISPLAY", std::nullopt},
             {"DESKTOP_SESSION", std::nullopt},
             {"KDE_FULL_SESSION", std::nullopt},
             {"GNOME_DESKTOP_SESSION_ID", std::nullopt},
             {"MATE_DESKTOP_SESSION_ID", std::nullopt},
             {"LXQT_SESSION_CONFIG", std::nullopt},
             {"MAILER", std::nullopt},
             {"BROWSER", std::nullopt},
             // No MAPI library: the message goes by the link.
             {"VKOZRL_WIN32_SYSTEM_FOLDER", std::nullopt}})
      FEnvironment.push_back(std::make_unique<ScopedEnv>(name, value));
  }

  std::string Record() const { return FDir.File("record"); }
  // The link the recorder got; nullopt when it did not run.
  std::optional<std::string> RecordedLink() const {
    if (!std::filesystem::exists(Record())) return std::nullopt;
    const std::string record = testsupport::ReadFileBytes(Record());
    if (!record.starts_with("1\n") || !record.ends_with("\n")) return record;
    return record.substr(2, record.size() - 3);
  }
  // The program's exit code for AArguments.
  int RunProgram(const std::vector<std::string>& AArguments) const {
    std::vector<std::string> command{VKOEMAILAPP_PROGRAM};
    command.insert(command.end(), AArguments.begin(), AArguments.end());
    pid_t child = -1;
    EXPECT_EQ(rtl::SpawnProcess(command, FDir.Path(), -1, child), 0);
    return rtl::WaitForProcess(child);
  }

 private:
  testsupport::TempDir FDir;
  std::vector<std::unique_ptr<ScopedEnv>> FEnvironment;
};

struct TProgramMessage {
  std::string To, Subject, Body;
  rtl::String BodyRead;  // the body as the mail program gets it: line breaks as CR LF
};

TEST(EmailProgramOracle, TheMailtoHandlerGetsEveryTextUnchanged) {
  const std::vector<TProgramMessage> messages{
      {"someone@example.org", "Invoice & receipt", "Line 1\nLine 2\n", u"Line 1\r\nLine 2\r\n"},
      {"\"not@me\"@example.org", "a=b?c#d%e+f", "$(touch pwned); `id` 'q' \\ \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80",
       u"$(touch pwned); `id` 'q' \\ \u00E4\u20AC\U0001F600"},
      // Outside the ANSI code page: the mail interfaces are passed over for the link.
      {"x@example.org", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "", u""}};
  for (const TProgramMessage& message : messages) {
    SCOPED_TRACE(message.Subject);
    const ThrowawaySession session;
    // Not handed over: the link went to the mail program.
    ASSERT_EQ(session.RunProgram({message.To, message.Subject, message.Body, ""}), 1);
    const std::string record = testsupport::ReadFileBytes(session.Record());
    ASSERT_TRUE(record.starts_with("1\n") && record.ends_with("\n")) << record;
    const std::string link = record.substr(2, record.size() - 3);
    const std::vector<testsupport::TJudgedLink> judged = testsupport::JudgeMailtoLinks({link});
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_TRUE(judged[0].WellFormed) << link;
    EXPECT_EQ(judged[0].Scheme, "mailto");
    EXPECT_EQ(judged[0].To, rtl::Utf8ToString(message.To));
    EXPECT_EQ(judged[0].Fields, (std::vector<std::pair<rtl::String, rtl::String>>{
                                    {u"Subject", rtl::Utf8ToString(message.Subject)}, {u"Body", message.BodyRead}}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(session.Record()).parent_path() / "pwned"));
  }
}

TEST(EmailProgramOracle, TheExitCodeSaysWhetherTheMessageWasHandedOver) {
  const ThrowawaySession session;
  // Too few arguments: nothing is sent, nothing opened.
  EXPECT_EQ(session.RunProgram({"a@example.org", "s", "b"}), 2);
  EXPECT_FALSE(std::filesystem::exists(session.Record()));
  // The MAPI library of the configured system folder takes the message: no link.
  const ScopedEnv system("VKOZRL_WIN32_SYSTEM_FOLDER", FAKE_MAPI_FOLDER);
  EXPECT_EQ(session.RunProgram({"a@example.org", "s", "b", ""}), 0);
  EXPECT_FALSE(std::filesystem::exists(session.Record()));
}

// The table that the Windows build runs under wine too (tests/windows/email_cases.cpp).
TEST(EmailProgramOracle, TheSharedTableOfCases) {
  const testsupport::TempDir scratch;
  cases::MakeScratchFiles(scratch.Path());
  const std::string mapiRecord = scratch.File("mapi-record");
  const cases::TRunEmailProgram run = [&](const std::vector<std::string>& AArguments, cases::TMapi AMapi) {
    const ThrowawaySession session;
    std::filesystem::remove(mapiRecord);
    const ScopedEnv system("VKOZRL_WIN32_SYSTEM_FOLDER", AMapi == cases::TMapi::Missing
                                                             ? std::nullopt
                                                             : std::optional<std::string>(FAKE_MAPI_FOLDER));
    const ScopedEnv result("VKOZRL_FAKE_MAPI_RESULT", AMapi == cases::TMapi::Cancels ? "1" : "0");
    const ScopedEnv record("VKOZRL_FAKE_MAPI_RECORD", mapiRecord);
    cases::TEmailProgramRun done;
    done.ExitCode = session.RunProgram(AArguments);
    if (std::filesystem::exists(mapiRecord)) done.MapiRecord = testsupport::ReadFileBytes(mapiRecord);
    done.Link = session.RecordedLink();
    return done;
  };
  for (const std::string& failure : cases::RunEmailProgramCases(run, scratch.Path())) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace vkoemail
