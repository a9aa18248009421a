/*
 * Tests the registry functions against a store kept in a file, which SetUp points at a fresh
 * temporary directory for each test. Values written through one handle are checked by reading a
 * copy of the file, so what reaches disk is tested, not only memory. Key and value names match
 * without regard to case, and each handle carries only the rights it was opened with. A global
 * switch denies writes under HKEY_LOCAL_MACHINE; SetUp and TearDown both clear it because it
 * outlives a single test. Further cases cover deletion rules, queries for sizes and missing
 * values, store files that cannot be parsed, and keeping a file's mode when it is saved.
 */
#include "platform/win32/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32/RegistryStore.h"
#include "support/FileReplacement.h"
#include "support/TempDir.h"

namespace win32 {
namespace {

// Creating this path also creates SOFTWARE and SOFTWARE\\Maker, as the opening test checks.
constexpr char kKey[] = "SOFTWARE\\Maker\\Product";

class RegistryTest : public testing::Test {
 protected:
  // The write-denial switch is shared state, so it is cleared on entry and again in TearDown; a
  // test that sets it cannot leak it into the next.
  void SetUp() override {
    SetRegistryFile(FFolder.File("registry"));
    DenyMachineWriteAccess(false);
  }
  void TearDown() override { DenyMachineWriteAccess(false); }

  // A failure is recorded through EXPECT_EQ and the returned key stays nullptr.
  HKEY Create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
  }
  // The size includes the zero byte: "12345" gives 6, the value the size test expects.
  static LONG SetText(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
  }
  // The buffer is zeroed and 256 bytes long; the result ends at the first zero byte, and type is
  // filled only if given.
  static std::string QueryText(HKEY key, const char* name, DWORD* type = nullptr) {
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    return buffer;
  }

  testsupport::TempDir FFolder;
};

TEST_F(RegistryTest, StoresTypedValuesInTheFileWithNamesWithoutCase) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, kKey);
  const DWORD number = 0x12345678;
  // REG_EXPAND_SZ text is stored as given; %SystemRoot% reads back unexpanded.
  ASSERT_EQ(SetText(key, "Path", "C:\\a b;%SystemRoot%", REG_EXPAND_SZ), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);
  // A null name addresses the key's default value.
  ASSERT_EQ(SetText(key, nullptr, "default value"), ERROR_SUCCESS);
  // The name holds a percent sign, a tab and byte 0xE9. The later uppercase lookup leaves 0xE9
  // unchanged and still finds it.
  ASSERT_EQ(SetText(key, "odd %name\twith\xE9", "x"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // Another process reads the same file: here, a copy of it under another name.
  const std::string copy = FFolder.File("copy");
  // The copy is made after RegCloseKey, so it holds only what had reached the file by then.
  std::filesystem::copy_file(RegistryFile(), copy);
  SetRegistryFile(copy);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\MAKER\\product", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(QueryText(key, "PATH", &type), "C:\\a b;%SystemRoot%");
  EXPECT_EQ(type, REG_EXPAND_SZ);
  DWORD read = 0, size = sizeof read;
  EXPECT_EQ(RegQueryValueExA(key, "count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);
  EXPECT_EQ(QueryText(key, nullptr), "default value");
  EXPECT_EQ(QueryText(key, "ODD %NAME\tWITH\xE9"), "x");
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryReportsMissingValuesAndTheSizeNeeded) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  SetText(key, "v", "12345");
  char small[3];
  DWORD size = sizeof small;
  // Unlike the performance data, a too-small buffer here gets size set to the need: 5 characters
  // plus the zero byte make 6.
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  size = 0;
  // With no data pointer, the call only reports the size.
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A data pointer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(small), nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, OpeningNeverCreatesAndCreatingReportsWhatItDid) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A failed open leaves the store file uncreated.
  EXPECT_FALSE(std::filesystem::exists(RegistryFile()));
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  // Creating an existing key opens it, even with read rights only, and reports
  // REG_OPENED_EXISTING_KEY.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // The parents were created with it; the roots of the two hives are separate.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A doubled backslash makes an empty path part, which is refused.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\\\Maker", 0, KEY_READ, &key), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, AHandleGivesOnlyTheRightsItWasOpenedWith) {
  RegCloseKey(Create(HKEY_CURRENT_USER, kKey));
  HKEY reader = nullptr, writer = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &reader), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &writer), ERROR_SUCCESS);
  // KEY_READ neither sets nor deletes values, and KEY_SET_VALUE cannot query; each right works on
  // its own.
  EXPECT_EQ(SetText(reader, "v", "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(reader, "v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetText(writer, "v", "x"), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(writer, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(QueryText(reader, "v"), "x");
  RegCloseKey(reader);
  RegCloseKey(writer);
}

TEST_F(RegistryTest, DeniedMachineAccessAllowsReadingOnly) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, kKey);
  SetText(key, "v", "kept");
  RegCloseKey(key);
  DenyMachineWriteAccess(true);

  // With writes denied, any request that includes write rights fails. So do creating a key (even
  // one asked for KEY_READ), deleting a key, and setting a value on the root itself. A read-only
  // open still works.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetText(HKEY_LOCAL_MACHINE, "v", "x"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "v"), "kept");
  RegCloseKey(key);
  // The user's own hive stays writable.
  RegCloseKey(Create(HKEY_CURRENT_USER, kKey));
}

TEST_F(RegistryTest, DeletesValuesAndKeysWithoutSubkeys) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  SetText(key, "v", "x");
  EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_FILE_NOT_FOUND);

  // A key that still has subkeys cannot be deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Maker"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, kKey), ERROR_FILE_NOT_FOUND);
  // The handle outlives its key: writes through it give ERROR_KEY_DELETED, yet it still closes
  // once.
  EXPECT_EQ(SetText(key, "v", "x"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Maker"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, AMalformedStoreFileIsReportedNotGuessed) {
  // A store file that cannot be parsed makes the open fail with ERROR_BADDB instead of treating
  // the store as empty. The second file holds only a value line, with no key line before it.
  testsupport::WriteFileBytes(RegistryFile(), "key HKEY_CURRENT_USER\\A\nvalue v 1 0G\n");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, KEY_READ, &key), ERROR_BADDB);
  testsupport::WriteFileBytes(RegistryFile(), "value v 1 00\n");
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, KEY_READ, &key), ERROR_BADDB);
  // An unwritable store location fails the change and keeps nothing half-written.
  SetRegistryFile(FFolder.File("missing-folder/registry"));
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "A", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
}

TEST(RegistryStoreFile, SaveReplacesTheFileKeepingItsMode) {
  // The helper hands the lambda a path and checks the file afterwards; the lambda saves a store
  // holding one key.
  EXPECT_TRUE(testsupport::SaveReplacesTheFile([](const std::string& APath) {
    RegistryStore store;
    store.CreateKey("HKEY_CURRENT_USER\\A");
    EXPECT_EQ(store.Save(APath), ERROR_SUCCESS);
  }));
}

}  // namespace
}  // namespace win32
