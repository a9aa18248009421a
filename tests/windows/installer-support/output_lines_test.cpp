#include "support/PrintFields.h"
#include "windows/installer-support/OutputLines.h"

#include <gtest/gtest.h>

namespace brantel {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::vector<std::string> pieces;
  Lines lines;
};

void PrintTo(const SplitCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.pieces, ARow.lines);
}

class OutputLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(OutputLineSplit, GivesTheLinesOfAllPieces) {
  OutputLineSplitter splitter;
  Lines lines;
  for (const std::string& piece : GetParam().pieces) splitter.Feed(piece, lines);
  splitter.Finish(lines);
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputLineSplit,
    testing::Values(SplitCase{"CrLf", {"a\r\nb\r\n"}, {"a", "b"}}, SplitCase{"LfOnly", {"a\nb\n"}, {"a", "b"}},
                    SplitCase{"CrOnly", {"a\rb\r"}, {"a", "b"}},
                    SplitCase{"EmptyLinesStay", {"a\r\n\r\n\nb\r\n"}, {"a", "", "", "b"}},
                    SplitCase{"PairAcrossPieces", {"a\r", "\nb\r\n"}, {"a", "b"}},
                    SplitCase{"LineAcrossPieces", {"ab", "c", "d\r\n"}, {"abcd"}},
                    SplitCase{"CrCrLf", {"a\r\r\n"}, {"a", ""}}, SplitCase{"LfCr", {"a\n\r"}, {"a", ""}},
                    SplitCase{"LastLineWithoutEnd", {"a\r\nlast"}, {"a", "last"}},
                    SplitCase{"ZeroBytesDropped", {std::string("x\0y\r\0\nz\r\n", 9)}, {"xy", "z"}},
                    SplitCase{"Nothing", {"", ""}, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brantel
