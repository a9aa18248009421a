// Runs real child processes; the children are small /bin/sh scripts written by the tests.
#include "platform/win32/Process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace win32 {
namespace {

// Each test gets its own temporary directory. FFolder is a folder inside it whose name contains a
// blank, so every path handed to Start must survive quoting.
class ConsoleProcessTest : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(FFolder); }

  // Writes an executable script with the given body into the folder with a blank.
  std::string Script(const std::string& name, const std::string& body) {
    // chmod 0755 makes the script runnable; without it Start gives EACCES, as the NotExecutable
    // row shows.
    const std::string path = FFolder + "/" + name;
    testsupport::WriteFileBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
  }

  // Reads in chunks of piece bytes until ReadOutput returns 0, which ends the output. A small
  // piece such as 3 makes the text arrive split across many reads.
  static std::string ReadAll(ConsoleProcess& process, std::size_t piece) {
    std::string output;
    std::vector<char> buffer(piece);
    while (const std::size_t count = process.ReadOutput(buffer.data(), piece)) output.append(buffer.data(), count);
    return output;
  }

  testsupport::TempDir FTemp;
  // FTemp is declared first, so it is built before this initializer calls File on it; swapping the
  // two members would break that.
  const std::string FFolder = FTemp.File("with blank");
};

TEST_F(ConsoleProcessTest, RunsInTheFolderWithJoinedOutputAndStandardInputAtItsEnd) {
  // The script prints its working folder, writes to standard error, and runs cat. Standard input
  // is already at its end, so cat prints nothing and "after" follows at once.
  const std::string program = Script("prog", "pwd\necho to-error >&2\ncat\necho after\n");
  ConsoleProcess process;
  // The path is quoted because it contains a blank.
  ASSERT_EQ(process.Start('"' + program + '"', FFolder), 0);
  EXPECT_EQ(ReadAll(process, 3), FFolder + "\nto-error\nafter\n");
  process.WaitForExit();
}

TEST_F(ConsoleProcessTest, PassesArgumentsAsSplitWithoutAShell) {
  const std::string program = Script("args", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
  ConsoleProcess process;
  // Only quotes split the arguments. $(...) and ;ls arrive literally, and no file x appears, so no
  // shell interpreted them.
  ASSERT_EQ(process.Start('"' + program + R"(" one "two words" $(touch${IFS}x) ;ls)", FFolder), 0);
  EXPECT_EQ(ReadAll(process, 255), "[one]\n[two words]\n[$(touch${IFS}x)]\n[;ls]\n");
  process.WaitForExit();
  EXPECT_FALSE(std::filesystem::exists(FFolder + "/x"));
}

TEST_F(ConsoleProcessTest, FindsABareProgramNameOnThePathAndARelativePathHere) {
  ConsoleProcess bare;
  // "sh" is a bare name and is found on the PATH; the empty folder is accepted.
  ASSERT_EQ(bare.Start("sh -c \"echo found\"", ""), 0);
  EXPECT_EQ(ReadAll(bare, 255), "found\n");

  Script("rel", "echo relative\n");
  const auto previous = std::filesystem::current_path();
  // The relative program is resolved against the caller's current directory, not against the
  // folder "/" passed to Start. The directory is restored before ASSERT_EQ, so a failure cannot
  // leave it changed.
  std::filesystem::current_path(FTemp.Path());
  ConsoleProcess relative;
  const int started = relative.Start("\"with blank/rel\"", "/");  // not found from "/"
  std::filesystem::current_path(previous);
  ASSERT_EQ(started, 0);
  EXPECT_EQ(ReadAll(relative, 255), "relative\n");
}

// Placeholders: "(here)" becomes FFolder, "(script)" a runnable script, and "(plain)" a file
// without execute permission.
struct NotStartedCase {
  const char* name;
  std::string commandLine;
  std::string folder;
  int error;
};

// Lets gtest print a row's fields when a case fails.
void PrintTo(const NotStartedCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.commandLine, ARow.folder, ARow.error);
}

class ConsoleProcessNotStarted : public ConsoleProcessTest, public testing::WithParamInterface<NotStartedCase> {};

TEST_P(ConsoleProcessNotStarted, GivesTheSystemErrorAndNoOutput) {
  const NotStartedCase& c = GetParam();
  const std::string folder = c.folder == "(here)" ? FFolder : c.folder;
  std::string commandLine = c.commandLine;
  if (commandLine == "(script)") commandLine = Script("ok", "echo x\n");
  if (commandLine == "(plain)") {
    commandLine = FFolder + "/plain";
    testsupport::WriteFileBytes(commandLine, "echo x\n");  // no execute permission
  }
  // Every command line is quoted, so the empty program becomes "" with its quotes.
  commandLine = '"' + commandLine + '"';
  ConsoleProcess process;
  EXPECT_EQ(process.Start(commandLine, folder), c.error);
  char buffer[8];
  // A process that failed to start has no output at all.
  EXPECT_EQ(process.ReadOutput(buffer, sizeof buffer), 0u);
  EXPECT_FALSE(SystemErrorMessage(c.error).empty());
}

// Each case is named after its name field. ZeroByte uses the length-taking string constructor to
// put a zero byte inside the command line.
INSTANTIATE_TEST_SUITE_P(Table, ConsoleProcessNotStarted,
                         testing::Values(NotStartedCase{"MissingProgram", "/nonexistent/dcc32", "", ENOENT},
                                         NotStartedCase{"MissingOnPath", "no-such-program-vkozrl", "", ENOENT},
                                         NotStartedCase{"EmptyProgram", "", "", ENOENT},
                                         NotStartedCase{"MissingFolder", "(script)", "/nonexistent/folder", ENOENT},
                                         NotStartedCase{"NotExecutable", "(plain)", "", EACCES},
                                         NotStartedCase{"ZeroByte", std::string("sh\0x", 4), "", EINVAL}),
                         [](const testing::TestParamInfo<NotStartedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace win32
