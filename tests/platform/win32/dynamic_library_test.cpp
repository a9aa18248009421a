#include "platform/win32/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FakeMapi.h"
#include "support/TempDir.h"

namespace win32 {
namespace {

constexpr char kLibrary[] = "MAPI32.DLL";

// Each test sets the system folder; the one before comes back afterwards.
class DynamicLibraryTest : public testing::Test {
 protected:
  void TearDown() override { SetSystemFolder(FPrevious); }

  const std::string FPrevious = SystemFolder();
};

TEST_F(DynamicLibraryTest, LoadsAFunctionOfALibraryInTheSystemFolder) {
  SetSystemFolder(FAKE_MAPI_FOLDER);
  const HMODULE library = LoadLibraryExA(kLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(GetProcAddress(library, "MAPISendMail"), nullptr);
  EXPECT_EQ(GetProcAddress(library, "MAPISendMailW"), nullptr);
  EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "MAPISendMail"), nullptr);
  EXPECT_NE(FreeLibrary(library), 0);
  EXPECT_EQ(FreeLibrary(nullptr), 0);
}

TEST_F(DynamicLibraryTest, LoadsNothingButABareNameFromTheSystemFolder) {
  SetSystemFolder(FAKE_MAPI_FOLDER);
  const std::string folderName = std::filesystem::path(FAKE_MAPI_FOLDER).filename().string();
  // Each row would reach a file outside the folder, or by another way than the folder.
  EXPECT_EQ(LoadLibraryExA(("../" + folderName + "/" + kLibrary).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
            nullptr);
  EXPECT_EQ(
      LoadLibraryExA((std::string(FAKE_MAPI_FOLDER) + "/" + kLibrary).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
      nullptr);
  EXPECT_EQ(LoadLibraryExA(("..\\" + folderName + "\\" + kLibrary).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
            nullptr);
  EXPECT_EQ(LoadLibraryExA("..", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  EXPECT_EQ(LoadLibraryExA("", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  EXPECT_EQ(LoadLibraryExA(nullptr, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  // The search of the platform's default order, which starts beside the program.
  EXPECT_EQ(LoadLibraryExA(kLibrary, nullptr, 0), nullptr);
  int file = 0;
  EXPECT_EQ(LoadLibraryExA(kLibrary, &file, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  // A file of another name in the folder is not the library.
  EXPECT_EQ(LoadLibraryExA("mapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
}

TEST_F(DynamicLibraryTest, TheCurrentFolderIsNeverSearched) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(FAKE_MAPI_FOLDER);
  // No system folder, or a relative one (".", the folder the library is in), finds nothing.
  SetSystemFolder("");
  EXPECT_EQ(SystemFolder(), "");
  EXPECT_EQ(LoadLibraryExA(kLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  SetSystemFolder(".");
  EXPECT_EQ(SystemFolder(), "");
  EXPECT_EQ(LoadLibraryExA(kLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  std::filesystem::current_path(previous);
}

TEST_F(DynamicLibraryTest, AFileThatIsNoLibraryDoesNotLoad) {
  testsupport::TempDir folder;
  testsupport::WriteFileBytes(folder.File(kLibrary), "MZ not a library");
  SetSystemFolder(folder.Path());
  EXPECT_EQ(SystemFolder(), folder.Path());
  EXPECT_EQ(LoadLibraryExA(kLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  EXPECT_EQ(LoadLibraryExA("MISSING.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
}

}  // namespace
}  // namespace win32
