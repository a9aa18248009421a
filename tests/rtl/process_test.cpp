/*
 * Tests SpawnProcess and WaitForProcess: each argument reaches the program as one unchanged
 * string, the child runs in the given folder and its input reads as empty, waiting yields the exit
 * code or -1, and a process that cannot start gives an errno value instead of a child.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "rtl/ChildProcess.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace rtl {
namespace {

// Runs AArguments to its end; the spawn's error number.
int RunToEnd(const std::vector<std::string>& AArguments, const std::string& AFolder = "") {
  // Waits only when the spawn succeeded; the spawn's error number is returned either way.
  pid_t child = -1;
  const int error = SpawnProcess(AArguments, AFolder, -1, child);
  if (error == 0) WaitForProcess(child);
  return error;
}

TEST(SpawnProcess, PassesEachArgumentAsItIsWithoutAShell) {
  testsupport::TempDir dir;
  const std::string out = dir.File("args");
  // sh -c sets $0 to out and $@ to the rest, and printf writes each followed by "|", so the file
  // shows whether "$(touch x)", ";", "*" and "'" arrived unexpanded.
  ASSERT_EQ(RunToEnd({"sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$(touch x)", ";", "*", "'"}), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(out), "a b|$(touch x)|;|*|'|");
}

TEST(SpawnProcess, RunsInTheFolderWithOutputAndInputAtDevNull) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunToEnd({"/bin/sh", "-c", "pwd > here; echo noise; echo more >&2; cat > input"}, dir.Path()), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("here")), dir.Path() + "\n");
  // cat copies its input to a file, so an empty file means the input gave end-of-file at once.
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("input")), "");
}

TEST(SpawnProcess, WaitingGivesTheExitCode) {
  pid_t child = -1;
  ASSERT_EQ(SpawnProcess({"sh", "-c", "exit 3"}, "", -1, child), 0);
  EXPECT_EQ(WaitForProcess(child), 3);
  ASSERT_EQ(SpawnProcess({"true"}, "", -1, child), 0);
  EXPECT_EQ(WaitForProcess(child), 0);
  // A child ended by a signal has no exit code.
  ASSERT_EQ(SpawnProcess({"sh", "-c", "kill -KILL $$"}, "", -1, child), 0);
  // kill -KILL $$ kills the shell itself, so there is no exit code and the wait gives -1.
  EXPECT_EQ(WaitForProcess(child), -1);
  // Nor has one that was waited for already.
  EXPECT_EQ(WaitForProcess(child), -1);
}

struct NotStartedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string folder;
  int error;
};

void PrintTo(const NotStartedCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.arguments, ARow.folder, ARow.error);
}

class SpawnProcessNotStarted : public testing::TestWithParam<NotStartedCase> {};

TEST_P(SpawnProcessNotStarted, GivesTheSystemError) {
  const NotStartedCase& c = GetParam();
  pid_t child = -1;
  EXPECT_EQ(SpawnProcess(c.arguments, c.folder, -1, child), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnProcessNotStarted,
    testing::Values(NotStartedCase{"NoArguments", {}, "", ENOENT}, NotStartedCase{"EmptyProgram", {""}, "", ENOENT},
                    NotStartedCase{"MissingOnPath", {"no-such-program-vkozrl"}, "", ENOENT},
                    NotStartedCase{"MissingPath", {"/nonexistent/program"}, "", ENOENT},
                    NotStartedCase{"MissingFolder", {"true"}, "/nonexistent/folder", ENOENT},
                    NotStartedCase{"ZeroByteInArgument", {"echo", std::string("a\0b", 3)}, "", EINVAL},
                    NotStartedCase{"ZeroByteInFolder", {"true"}, std::string("/\0x", 3), EINVAL}),
    [](const testing::TestParamInfo<NotStartedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rtl
