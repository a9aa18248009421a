/*
 * Tests the editing of a semicolon-separated path list. Two tables check the pure string functions
 * that add or remove a folder; each returns the new list, or nullopt when nothing would change. A
 * fixture then runs the machine-wide variants against a registry kept in a temp file. Before each
 * test the fixture gives the registry a fresh file and clears the log of sent messages, so each
 * test sees only its own key, value type and broadcast count. Store and Stored write and read the
 * path value directly, without the code under test.
 */
#include "windows/installer-support/SearchPath.h"

#include <gtest/gtest.h>

#include "platform/win32/Messages.h"
#include "platform/win32/Registry.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace brantel {
namespace {

using Changed = std::optional<std::string>;

// One table row: the path list, the folder to add or remove, and the expected new list, or nullopt
// when the edit changes nothing.
struct EditCase {
  std::string path;
  std::string folder;
  Changed expected;
};

// Lets gtest print a failing row by its fields.
void PrintTo(const EditCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.path, ARow.folder, ARow.expected);
}

class AddToPath : public testing::TestWithParam<EditCase> {};
class RemoveFromPath : public testing::TestWithParam<EditCase> {};

TEST_P(AddToPath, AppendsTheFolderUnlessItIsThere) {
  EXPECT_EQ(PathWithFolderAdded(GetParam().path, GetParam().folder), GetParam().expected);
}

TEST_P(RemoveFromPath, DeletesTheFirstEqualEntry) {
  EXPECT_EQ(PathWithFolderRemoved(GetParam().path, GetParam().folder), GetParam().expected);
}

// Entries match after blanks are trimmed and ASCII case is ignored. A quoted entry is compared
// without its quotes, with doubled quotes read as one. A trailing separator is not doubled, and a
// blank folder adds nothing.
INSTANTIATE_TEST_SUITE_P(Table, AddToPath,
                         testing::Values(EditCase{"", "C:\\Lib", "C:\\Lib"}, EditCase{"A;B", "C", "A;B;C"},
                                         EditCase{"A;B;", "C", "A;B;C"}, EditCase{"A;B", " \tC\r\n", "A;B;C"},
                                         EditCase{"A; c:\\LIB ;B", "C:\\lib", std::nullopt},
                                         EditCase{"A;B", "  b  ", std::nullopt},
                                         EditCase{"A;\"C:\\My Lib\";B", "c:\\my lib", std::nullopt},
                                         EditCase{"A;\"C:\\My \"\"Lib\"", "C:\\My \"Lib", std::nullopt},
                                         // Only an entry that begins with the quote loses its quotes.
                                         EditCase{"A; \"C\"", "C", "A; \"C\";C"},
                                         EditCase{"A;\xC9;B", "\xE9", "A;\xC9;B;\xE9"},  // case only for a to z
                                         EditCase{"A;B", " ", std::nullopt}));

// Removal drops the first matching entry together with the separator before it. Removing B from
// A;B; gives A;, while removing the leading A from A;B;C leaves ;B;C, since the first entry has no
// separator before it. An empty folder does not match an empty entry.
INSTANTIATE_TEST_SUITE_P(Table, RemoveFromPath,
                         testing::Values(EditCase{"A;B;C", "B", "A;C"}, EditCase{"A;B;C", "C", "A;B"},
                                         EditCase{"A;B;C", "A", ";B;C"}, EditCase{"A", "a", ""},
                                         EditCase{"A;B;A", "A", ";B;A"}, EditCase{"X;B;B;C", "b", "X;B;C"},
                                         EditCase{"A; b\t;C", " B ", "A;C"}, EditCase{"A;B;", "B", "A;"},
                                         EditCase{"A;B", "D", std::nullopt}, EditCase{"", "D", std::nullopt},
                                         EditCase{"A;;B", "", std::nullopt}));

constexpr char kEnvironmentKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The path editing over the registry stand-in, as on a machine with an environment key.
class MachinePathTest : public testing::Test {
 protected:
  // The registry file lives in the fresh temp folder, so no key or value carries over between
  // tests. The write denial and the sent-message log are global, so they are reset here.
  void SetUp() override {
    win32::SetRegistryFile(FFolder.File("registry"));
    win32::DenyMachineWriteAccess(false);
    win32::ClearSentMessages();
  }
  // Reset here too, so a denial set by a test does not outlast it.
  void TearDown() override { win32::DenyMachineWriteAccess(false); }

  // Creates the key if needed and writes raw bytes, so a test can store a value of any type,
  // including one that is not a string.
  static void Store(const std::string& data, win32::DWORD type) {
    win32::HKEY key = nullptr;
    ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, nullptr, 0, win32::KEY_ALL_ACCESS,
                                     nullptr, &key, nullptr),
              win32::ERROR_SUCCESS);
    win32::RegSetValueExA(key, "Path", 0, type, reinterpret_cast<const win32::BYTE*>(data.data()),
                          static_cast<win32::DWORD>(data.size()));
    win32::RegCloseKey(key);
  }
  // Registry strings are stored with their terminating zero byte, so it is appended here.
  static void StorePath(const std::string& path, win32::DWORD type = win32::REG_EXPAND_SZ) { Store(path + '\0', type); }
  // The stored path with its type; the type is REG_NONE when there is no value.
  static std::pair<std::string, win32::DWORD> Stored() {
    win32::HKEY key = nullptr;
    // A missing key reads as "(no key)", which the test of the key never being created looks for.
    if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, win32::KEY_READ, &key) !=
        win32::ERROR_SUCCESS)
      return {"(no key)", win32::REG_NONE};
    // Zero-filled, so a missing value reads as the empty string.
    char buffer[512] = {};
    win32::DWORD type = win32::REG_NONE, size = sizeof buffer;
    // Reads PATH while Store writes Path; registry value names ignore case, so both name the same
    // value.
    win32::RegQueryValueExA(key, "PATH", nullptr, &type, reinterpret_cast<win32::BYTE*>(buffer), &size);
    win32::RegCloseKey(key);
    return {buffer, type};
  }
  static size_t Broadcasts() { return win32::SentMessages().size(); }

  testsupport::TempDir FFolder;
};

class MachinePathTypes : public MachinePathTest, public testing::WithParamInterface<win32::DWORD> {};

// Whether the stored type is REG_SZ or REG_EXPAND_SZ, each edit writes back REG_EXPAND_SZ, keeps
// %SystemRoot% unexpanded and trims the added folder. It also sends one WM_SETTINGCHANGE broadcast
// for Environment with a 5000 ms abort-if-hung timeout.
TEST_P(MachinePathTypes, EditsWriteAnExpandablePathAndBroadcastTheChange) {
  StorePath("%SystemRoot%\\system32;C:\\Old", GetParam());
  AddToMachinePath("  C:\\New ");
  EXPECT_EQ(Stored(), std::make_pair(std::string("%SystemRoot%\\system32;C:\\Old;C:\\New"), win32::REG_EXPAND_SZ));
  ASSERT_EQ(Broadcasts(), 1u);
  const win32::SentMessage& sent = win32::SentMessages()[0];
  EXPECT_EQ(sent.Window, win32::HWND_BROADCAST);
  EXPECT_EQ(sent.Message, win32::WM_SETTINGCHANGE);
  EXPECT_EQ(sent.WParam, 0u);
  EXPECT_EQ(sent.Text, "Environment");
  EXPECT_EQ(sent.Flags, win32::SMTO_ABORTIFHUNG);
  EXPECT_EQ(sent.Timeout, 5000u);

  StorePath("C:\\Old;C:\\New", GetParam());
  RemoveFromMachinePath("c:\\old");
  // Removing the first entry keeps the separator after it, as in the table.
  EXPECT_EQ(Stored(), std::make_pair(std::string(";C:\\New"), win32::REG_EXPAND_SZ));
  EXPECT_EQ(Broadcasts(), 2u);
}

INSTANTIATE_TEST_SUITE_P(StringTypes, MachinePathTypes, testing::Values(win32::REG_SZ, win32::REG_EXPAND_SZ));

TEST_F(MachinePathTest, AMissingValueReadsAsEmptyAndTheOnlyEntryCanBeRemoved) {
  // Creates the key, then deletes its value, leaving a key with no path value.
  Store("", win32::REG_SZ);
  win32::HKEY key = nullptr;
  win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, win32::KEY_ALL_ACCESS, &key);
  win32::RegDeleteValueA(key, "PATH");
  win32::RegCloseKey(key);

  AddToMachinePath("C:\\Lib");
  EXPECT_EQ(Stored().first, "C:\\Lib");
  RemoveFromMachinePath("C:\\Lib");
  // Removing the only entry still writes an empty REG_EXPAND_SZ value and broadcasts.
  EXPECT_EQ(Stored(), std::make_pair(std::string(), win32::REG_EXPAND_SZ));
  EXPECT_EQ(Broadcasts(), 2u);
}

TEST_F(MachinePathTest, NothingToChangeWritesNothingAndBroadcastsNothing) {
  StorePath("A;C:\\Lib", win32::REG_SZ);
  AddToMachinePath("c:\\lib");
  RemoveFromMachinePath("C:\\Other");
  // The type is still REG_SZ, which shows that nothing was written, since any write stores
  // REG_EXPAND_SZ.
  EXPECT_EQ(Stored(), std::make_pair(std::string("A;C:\\Lib"), win32::REG_SZ));
  EXPECT_EQ(Broadcasts(), 0u);
}

TEST_F(MachinePathTest, WithoutAdministratorRightsNothingChanges) {
  StorePath("A;C:\\Lib", win32::REG_SZ);
  win32::DenyMachineWriteAccess(true);
  AddToMachinePath("C:\\New");
  RemoveFromMachinePath("A");
  EXPECT_EQ(Stored(), std::make_pair(std::string("A;C:\\Lib"), win32::REG_SZ));
  EXPECT_EQ(Broadcasts(), 0u);
}

TEST_F(MachinePathTest, APathThatIsNoStringStopsTheEdit) {
  // A four-byte REG_DWORD value in place of a string.
  Store(std::string("\x01\0\0\0", 4), win32::REG_DWORD);
  AddToMachinePath("C:\\New");
  EXPECT_EQ(Stored().second, win32::REG_DWORD);
  EXPECT_EQ(Broadcasts(), 0u);
}

TEST_F(MachinePathTest, TheEnvironmentKeyIsNeverCreated) {
  // With no Store call the key does not exist, and the add leaves it absent.
  AddToMachinePath("C:\\New");
  EXPECT_EQ(Stored().first, "(no key)");
  EXPECT_EQ(Broadcasts(), 0u);
}

}  // namespace
}  // namespace brantel
