/*
 * Checks ExtractFilePath, ExtractFileName and ExtractFileExt against one table. Each row gives a
 * path and the folder, name and extension it should split into.
 */
#include <gtest/gtest.h>

#include "rtl/FilePaths.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

struct FilePathCase {
  const char16_t* path;
  const char16_t* folder;
  const char16_t* name;
  const char16_t* ext;
};

void PrintTo(const FilePathCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.path, ARow.folder, ARow.name, ARow.ext);
}

class FilePathTable : public testing::TestWithParam<FilePathCase> {};

TEST_P(FilePathTable, SplitsAtTheLastDelimiterAndDot) {
  const FilePathCase& c = GetParam();
  EXPECT_EQ(ExtractFilePath(c.path), c.folder);
  EXPECT_EQ(ExtractFileName(c.path), c.name);
  EXPECT_EQ(ExtractFileExt(c.path), c.ext);
}

// A dot inside the folder gives no extension, and only the last dot counts. A trailing dot is an
// extension by itself. A leading dot makes the whole name the extension.
INSTANTIATE_TEST_SUITE_P(
    Table, FilePathTable,
    testing::Values(FilePathCase{u"/a/b/report.PDF", u"/a/b/", u"report.PDF", u".PDF"},
                    FilePathCase{u"report", u"", u"report", u""}, FilePathCase{u"a.b/c", u"a.b/", u"c", u""},
                    FilePathCase{u"x.tar.gz", u"", u"x.tar.gz", u".gz"}, FilePathCase{u"dir/", u"dir/", u"", u""},
                    FilePathCase{u"a.", u"", u"a.", u"."}, FilePathCase{u".profile", u"", u".profile", u".profile"},
                    FilePathCase{u"", u"", u"", u""}));

}  // namespace
}  // namespace rtl
