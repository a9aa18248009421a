// VKOCompile and VKOCompilerTest through the loaded library, with a fake compiler: a /bin/sh
// script, written by each test, that prints what the case needs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "BrantelLibrary.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace brantel {
namespace {

using harness::CallerString;
using harness::Library;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Each test gets the loaded library, a temporary folder holding "my tools/dcc32" as the fake
// compiler and build.log as the log, and a decoy script at "my". TearDown fails the test if the
// decoy ran.
class FakeCompilerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Without the library nothing else can run, so the failure is reported with the loader's
    // message.
    ASSERT_TRUE(FLibrary.Loaded()) << dlerror();
    std::filesystem::create_directories(FTemp.File("my tools"));
    // A decoy where an unquoted path with blanks would end: it must never run.
    WriteScript(FTemp.File("my"), "touch '" + FTemp.File("decoy-ran") + "'\n");
  }
  // The decoy only runs if the library split the unquoted compiler path at its blank.
  void TearDown() override { EXPECT_FALSE(std::filesystem::exists(FTemp.File("decoy-ran"))); }

  // The script only runs as a program once it is marked executable.
  static void WriteScript(const std::string& path, const std::string& body) {
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
  }
  // A compiler that prints the given bytes on standard output or standard error.
  std::string CompilerPrinting(const std::string& output, bool toStandardError = false) {
    // The bytes go to a file and the script cats that file, so binary output and CR characters
    // reach the library unchanged.
    WriteFileBytes(FTemp.File("output.bin"), output);
    WriteScript(FCompiler, "cat '" + FTemp.File("output.bin") + "'" + (toStandardError ? " >&2" : "") + "\n");
    return FCompiler;
  }
  // Calls the exported VKOCompile with the fake compiler, the temporary folder as working
  // directory, and the given arguments and log file, each passed as a counted string.
  std::int32_t Compile(const std::string& arguments, const std::string& logFile) {
    return FLibrary.Bind<harness::Compile>("VKOCompile")(CallerString(FCompiler), CallerString(arguments),
                                                         CallerString(FTemp.Path()), CallerString(logFile));
  }
  // The two header lines that VKOCompile writes before the compiler's output: the quoted compiler
  // with its arguments, then the working folder, each ending in CRLF.
  std::string Headers(const std::string& arguments) const {
    return "starting command line compiler  : \"" + FCompiler + "\" " + arguments +
           "\r\nstarting command in working dir : " + FTemp.Path() + "\r\n";
  }

  Library FLibrary;
  testsupport::TempDir FTemp;
  const std::string FCompiler = FTemp.File("my tools/dcc32");
  const std::string FLog = FTemp.File("build.log");
};

// One row: the compiler's output, which stream it goes to, the arguments, and the expected return
// code.
struct OutputCase {
  const char* name;
  std::string output;
  bool toStandardError;
  std::string arguments;
  std::int32_t code;
  std::string logged;  // the output lines as the log holds them
};

void PrintTo(const OutputCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.output, ARow.toStandardError, ARow.arguments, ARow.code, ARow.logged);
}

class CompilerOutputCodes : public FakeCompilerTest, public testing::WithParamInterface<OutputCase> {};

// The log is filled first, so the expected text also shows that VKOCompile appends after earlier
// content and does not overwrite it.
TEST_P(CompilerOutputCodes, AppendTheLinesToTheLogAndGiveTheCode) {
  const OutputCase& c = GetParam();
  CompilerPrinting(c.output, c.toStandardError);
  WriteFileBytes(FLog, "earlier run\r\n");
  EXPECT_EQ(Compile(c.arguments, FLog), c.code);
  EXPECT_EQ(ReadFileBytes(FLog), "earlier run\r\n" + Headers(c.arguments) + c.logged);
}

std::string ManyLines() {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// The rows show that standard error is read like standard output, that bare LF and a missing last
// line end both become CRLF in the log, and that "BUILD FAILED" inside the arguments alone gives 6
// although the compiler printed only "ok".
INSTANTIATE_TEST_SUITE_P(
    Table, CompilerOutputCodes,
    testing::Values(OutputCase{"Clean", "Compiled 12 lines.\r\n", false, "-B x.dpr", 0, "Compiled 12 lines.\r\n"},
                    OutputCase{"Fatal", "x.pas(1) Fatal: F1026 File not found\r\n", false, "x.dpr", 2,
                               "x.pas(1) Fatal: F1026 File not found\r\n"},
                    OutputCase{"FatalOnStandardError", "FATAL: out of memory\r\n", true, "x.dpr", 2,
                               "FATAL: out of memory\r\n"},
                    OutputCase{"Refused", "Command line tools are not supported in this edition\r\n", false, "x.dpr", 4,
                               "Command line tools are not supported in this edition\r\n"},
                    OutputCase{"BuildFailed", "Build failed\r\n", false, "x.dpr", 6, "Build failed\r\n"},
                    OutputCase{"BuildFailedGerman", "Fehler beim Buildvorgang.\r\n", false, "x.dpr", 6,
                               "Fehler beim Buildvorgang.\r\n"},
                    OutputCase{"LineFeedsOnly", "ok\nfatal: y\n", false, "x.dpr", 2, "ok\r\nfatal: y\r\n"},
                    OutputCase{"LastLineWithoutEnd", "ok\r\nFatal: last", false, "x.dpr", 2, "ok\r\nFatal: last\r\n"},
                    OutputCase{"ArgumentsQuoteBuildFailed", "ok\r\n", false, "-D\"BUILD FAILED\"", 6, "ok\r\n"},
                    OutputCase{"ManyPieces", ManyLines(), false, "x.dpr", 0, ManyLines()},
                    OutputCase{"Silent", "", false, "", 0, ""}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

// The script prints its working folder and each argument in brackets, which shows that the folder
// is used, that "my unit.dpr" stays one argument, and that ";touch${IFS}x" arrives as plain text.
TEST_F(FakeCompilerTest, RunsInTheFolderWithTheArgumentsSplitAndNoShell) {
  WriteScript(FCompiler, "pwd\nfor a in \"$@\"; do echo \"[$a]\"; done\n");
  EXPECT_EQ(Compile("-B \"my unit.dpr\" ;touch${IFS}x", FLog), 0);
  EXPECT_EQ(ReadFileBytes(FLog), Headers("-B \"my unit.dpr\" ;touch${IFS}x") + FTemp.Path() +
                                     "\r\n[-B]\r\n[my unit.dpr]\r\n[;touch${IFS}x]\r\n");
  // The file x would exist only if a shell had run the arguments.
  EXPECT_FALSE(std::filesystem::exists(FTemp.File("x")));
}

// The log's folder does not exist, so the log cannot be written.
TEST_F(FakeCompilerTest, AnUnwritableLogGivesThreeUnlessTheOutputSaysMore) {
  const std::string unwritable = FTemp.File("missing/build.log");
  CompilerPrinting("ok\r\n");
  // Clean output with an unwritable log gives 3.
  EXPECT_EQ(Compile("x.dpr", unwritable), 3);
  CompilerPrinting("FATAL: x\r\n");
  // Fatal output outranks the unwritable log and gives 2.
  EXPECT_EQ(Compile("x.dpr", unwritable), 2);
  // VKOCompile does not create the log's missing folder.
  EXPECT_FALSE(std::filesystem::exists(FTemp.File("missing")));
}

TEST_F(FakeCompilerTest, CompilerTestCountsTheCommaTextOfAllLines) {
  // Short paths: the two header lines alone stay below 256 characters.
  testsupport::TempDir shortFolder;
  const std::string compiler = shortFolder.File("dcc32");
  auto* test = FLibrary.Bind<harness::CompilerTest>("VKOCompilerTest");
  WriteScript(compiler, "");
  // A compiler that prints nothing gives 0; the third argument is passed as null.
  EXPECT_EQ(test(CallerString(compiler), CallerString(shortFolder.Path()), nullptr), 0);
  WriteScript(compiler,
              "echo 'Compiler version 1.0 for the 32-bit target, with every option "
              "and switch listed below, and a long copyright notice'\n"
              "echo 'Syntax: dcc32 [options] filename [paths...] [more options]'\n");
  // Two long printed lines added to the headers push the text over the limit, and the result
  // becomes 1.
  EXPECT_EQ(test(CallerString(compiler), CallerString(shortFolder.Path()), nullptr), 1);
}

}  // namespace
}  // namespace brantel
