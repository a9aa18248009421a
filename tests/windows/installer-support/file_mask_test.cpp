#include <gtest/gtest.h>

#include <algorithm>

#include "CryptoTestSupport.h"
#include "support/PrintFields.h"
#include "windows/installer-support/FileMask.h"

namespace brantel {
namespace {

namespace fs = std::filesystem;

struct MaskCase {
  const char* name;
  const char* pattern;
  bool matches;
};

void PrintTo(const MaskCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.pattern, ARow.matches);
}

class MaskMatching : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatching, FollowsWildcardRules) {
  EXPECT_EQ(MatchesMask(GetParam().name, GetParam().pattern), GetParam().matches)
      << GetParam().name << " ~ " << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(Table, MaskMatching,
                         ::testing::Values(MaskCase{"a.txt", "*.txt", true}, MaskCase{"A.TXT", "*.txt", true},
                                           MaskCase{"a.txt.bak", "*.txt", false}, MaskCase{"x.tar.gz", "*.gz", true},
                                           MaskCase{"a.txt", "?.txt", true}, MaskCase{"ab.txt", "?.txt", false},
                                           MaskCase{"README", "*.*", true}, MaskCase{"abc", "a*c", true},
                                           MaskCase{"abc", "a*d", false}, MaskCase{"aaa", "a*a*a", true},
                                           MaskCase{"aa", "a*a*a", false}, MaskCase{"setup.exe", "setup.exe", true},
                                           MaskCase{"a", "", false}, MaskCase{"a", "**", true},
                                           // A star or question mark in the name is a letter like any other.
                                           MaskCase{"**", "*", true}, MaskCase{"*x", "*", true},
                                           MaskCase{"*x", "*x", true}, MaskCase{"a*", "a*b", false},
                                           MaskCase{"?", "*", true}));

class FindFiles : public crypto_test::ScratchFolderTest {};

TEST_F(FindFiles, ListsMatchingFilesOnly) {
  crypto_test::WriteBytes(FFolder / "one.txt", {});
  crypto_test::WriteBytes(FFolder / "two.log", {});
  crypto_test::WriteBytes(FFolder / "*x", {});  // a star is a letter of names here
  fs::create_directory(FFolder / "dir.txt");

  auto files = FindMatchingFiles((FFolder / "*.txt").string());
  ASSERT_TRUE(files);
  EXPECT_EQ(*files, std::vector<fs::path>{FFolder / "one.txt"});

  files = FindMatchingFiles(fs::relative(FFolder / "*", fs::current_path()).string());
  ASSERT_TRUE(files);
  EXPECT_EQ(files->size(), 3u);
}

TEST_F(FindFiles, MissingFolderHasNoFiles) {
  const auto files = FindMatchingFiles((FFolder / "missing" / "*").string());
  ASSERT_TRUE(files);
  EXPECT_TRUE(files->empty());
}

}  // namespace
}  // namespace brantel
