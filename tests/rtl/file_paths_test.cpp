#include <gtest/gtest.h>

#include "rtl/FilePaths.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

struct PathCase {
  const char16_t* path;
  const char16_t* folder;
  const char16_t* name;
  const char16_t* ext;
};

void PrintTo(const PathCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.path, ARow.folder, ARow.name, ARow.ext);
}

class FilePathTable : public testing::TestWithParam<PathCase> {};

TEST_P(FilePathTable, SplitsAtTheLastDelimiterAndDot) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ExtractFilePath(c.path), c.folder);
  EXPECT_EQ(ExtractFileName(c.path), c.name);
  EXPECT_EQ(ExtractFileExt(c.path), c.ext);
}

INSTANTIATE_TEST_SUITE_P(Table, FilePathTable,
                         testing::Values(PathCase{u"/a/b/report.PDF", u"/a/b/", u"report.PDF", u".PDF"},
                                         PathCase{u"report", u"", u"report", u""},
                                         PathCase{u"a.b/c", u"a.b/", u"c", u""},
                                         PathCase{u"x.tar.gz", u"", u"x.tar.gz", u".gz"},
                                         PathCase{u"dir/", u"dir/", u"", u""}, PathCase{u"a.", u"", u"a.", u"."},
                                         PathCase{u".profile", u"", u".profile", u".profile"},
                                         PathCase{u"", u"", u"", u""}));

}  // namespace
}  // namespace rtl
