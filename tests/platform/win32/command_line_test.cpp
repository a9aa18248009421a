#include "platform/win32/CommandLine.h"
#include "support/PrintFields.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

struct SplitCase {
  std::string line;
  std::vector<std::string> words;
};

void PrintTo(const SplitCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.line, ARow.words); }

class CommandLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, GivesProgramAndArguments) { EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words); }

using W = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineSplit,
    testing::Values(SplitCase{"", W{}}, SplitCase{" \t ", W{}}, SplitCase{"dcc32", W{"dcc32"}},
                    SplitCase{"  dcc32  -B   x.dpr ", W{"dcc32", "-B", "x.dpr"}},
                    // A quoted program path with blanks stays one word, backslashes as they stand.
                    SplitCase{R"("C:\Program Files\bin\dcc32.exe" -B)", W{R"(C:\Program Files\bin\dcc32.exe)", "-B"}},
                    SplitCase{R"("/opt/my tools/dcc")", W{"/opt/my tools/dcc"}},
                    SplitCase{R"("/opt/unclosed path)", W{"/opt/unclosed path"}},
                    // An unquoted path with blanks is a program and arguments: it cannot name one program.
                    SplitCase{"/opt/my tools/dcc", W{"/opt/my", "tools/dcc"}},
                    SplitCase{R"(p "a b" c)", W{"p", "a b", "c"}}, SplitCase{R"(p a"b c"d)", W{"p", "ab cd"}},
                    SplitCase{R"(p "")", W{"p", ""}}, SplitCase{R"(p "a""b")", W{"p", "a\"b"}},
                    SplitCase{R"(p \"a)", W{"p", "\"a"}}, SplitCase{R"(p \\"a b")", W{"p", "\\a b"}},
                    SplitCase{R"(p \\\"a)", W{"p", "\\\"a"}}, SplitCase{R"(p a\b\ c\\)", W{"p", "a\\b\\", "c\\\\"}},
                    // Characters a shell would act on mean nothing here.
                    SplitCase{"p ; rm -rf x | y $(z) `w` > f",
                              W{"p", ";", "rm", "-rf", "x", "|", "y", "$(z)", "`w`", ">", "f"}}));

}  // namespace
}  // namespace win32
