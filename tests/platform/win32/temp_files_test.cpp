// Temporary files of the Win32 stand-in: the folder, and names that are only ever new files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/win32/System.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

TEST(TempFilesTest, TheFolderComesFromTheEnvironment) {
  const testsupport::TempDir folder;
  const testsupport::ScopedEnv tmp("TMPDIR", folder.Path());
  char path[MAX_PATH] = {};
  EXPECT_EQ(GetTempPathA(sizeof path, path), folder.Path().size() + 1);
  EXPECT_EQ(std::string(path), folder.Path() + "/");
  EXPECT_EQ(GetTempPathA(3, path), folder.Path().size() + 2) << "too small: the size needed";
  const testsupport::ScopedEnv none("TMPDIR", std::nullopt);
  EXPECT_EQ(GetTempPathA(sizeof path, path), 5u);
  EXPECT_EQ(std::string(path), "/tmp/");
}

TEST(TempFilesTest, NamesAreNewFilesAndNeverTakenOver) {
  const testsupport::TempDir folder;
  char name[MAX_PATH] = {};
  // Given numbers: the name is made from them, and a taken one (also by a link) is refused.
  EXPECT_EQ(GetTempFileNameA(folder.Path().c_str(), "WDX-long", 0x2A, name), 0x2Au);
  EXPECT_EQ(std::string(name), folder.File("WDX2A.TMP"));
  EXPECT_TRUE(fs::is_regular_file(name));
  EXPECT_EQ(fs::file_size(name), 0u);
  fs::create_symlink(folder.File("elsewhere"), folder.File("WDX2B.TMP"));
  for (const UINT taken : {0x2Au, 0x2Bu}) {
    EXPECT_EQ(GetTempFileNameA(folder.Path().c_str(), "WDX", taken, name), 0u) << taken;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
  }
  EXPECT_FALSE(fs::exists(folder.File("elsewhere"))) << "the link's target was not created";
  // Number 0: a free name each time.
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    ASSERT_NE(GetTempFileNameA((folder.Path() + "/").c_str(), "WD", 0, name), 0u);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(fs::is_regular_file(name)) << name;
  }
  EXPECT_EQ(GetTempFileNameA(folder.File("missing").c_str(), "WD", 0, name), 0u);
}

}  // namespace
}  // namespace win32
