/*
 * Table tests for ClassifyCompilerOutput, which turns the lines a compiler printed and the code
 * the run already had into one CompileCode, and for QuotedProgram, which makes a program path one
 * quoted word. Each row passes its lines and run code and expects one code back, so a change to
 * any matched phrase or to the order of checks shows up as a failing row. PrintTo lets gtest print
 * a failing row field by field instead of as raw bytes.
 */
#include <gtest/gtest.h>

#include "support/PrintFields.h"
#include "windows/installer-support/CompilerRunner.h"

namespace brantel {
namespace {

// One row: the printed lines, the code the run itself ended with, and the code the classifier must
// give.
struct ClassifyCase {
  std::vector<std::string> lines;
  CompileCode runCode;
  CompileCode expected;
};

void PrintTo(const ClassifyCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.lines, ARow.runCode, ARow.expected);
}

class CompilerOutputClassification : public testing::TestWithParam<ClassifyCase> {};

// Every row uses the same check, so the table alone decides what is covered.
TEST_P(CompilerOutputClassification, GivesTheCodeOfTheStrongestText) {
  EXPECT_EQ(ClassifyCompilerOutput(GetParam().lines, GetParam().runCode), GetParam().expected);
}

constexpr char kRefusal[] = "Command line tools are not supported in this edition";
constexpr char kOldRefusal[] = "This version of the product does not support command line compiling";

// The rows pin the matching rules: "fatal:" matches in any case but needs its colon, a refusal
// must be the whole sentence (a lower-case prefix of it stays kCompiled), build failure is matched
// in several languages, and with no matching text the run code passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CompilerOutputClassification,
    testing::Values(ClassifyCase{{}, kCompiled, kCompiled},
                    ClassifyCase{{"Compiler version 1.0", "12 lines, 0.1 seconds"}, kCompiled, kCompiled},
                    ClassifyCase{{"x.pas(3) Fatal: F2613 Unit 'y' not found."}, kCompiled, kFatal},
                    ClassifyCase{{"fatal: lower case counts"}, kCompiled, kFatal},
                    ClassifyCase{{"FATAL without colon"}, kCompiled, kCompiled},
                    ClassifyCase{{kRefusal}, kCompiled, kRefused}, ClassifyCase{{kOldRefusal}, kCompiled, kRefused},
                    ClassifyCase{{"command line tools are not supported"}, kCompiled, kCompiled},
                    ClassifyCase{{"Build failed."}, kCompiled, kBuildFailed},
                    ClassifyCase{{"\xC9"
                                  "chec de la build"},
                                 kCompiled,
                                 kBuildFailed},
                    ClassifyCase{{"Fehler beim Buildvorgang."}, kCompiled, kBuildFailed},
                    // Precedence: failed over refused over fatal over the run's own code.
                    ClassifyCase{{"BUILD FAILED with FATAL: x"}, kCompiled, kBuildFailed},
                    ClassifyCase{{kRefusal, "Build failed"}, kNotStarted, kBuildFailed},
                    ClassifyCase{{"FATAL: x", kRefusal}, kCompiled, kRefused},
                    ClassifyCase{{"FATAL: x"}, kLogNotWritten, kFatal},
                    ClassifyCase{{"ok"}, kLogNotWritten, kLogNotWritten},
                    ClassifyCase{{"ok"}, kNotStarted, kNotStarted}));

// A path with a blank is wrapped once, a path already in quotes is left as it is, and an empty
// path still gives a pair of quotes.
TEST(QuotedProgram, MakesOneWordOfThePathWithoutDoublingQuotes) {
  EXPECT_EQ(QuotedProgram("/opt/my tools/dcc32"), "\"/opt/my tools/dcc32\"");
  EXPECT_EQ(QuotedProgram("\"C:\\Program Files\\dcc32.exe\""), "\"C:\\Program Files\\dcc32.exe\"");
  EXPECT_EQ(QuotedProgram(""), "\"\"");
}

}  // namespace
}  // namespace brantel
