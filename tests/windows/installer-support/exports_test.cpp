// The library as a setup program sees it: loaded with dlopen, every export bound by name and
// called with counted strings laid out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "BrantelLibrary.h"
#include "platform/win32/Registry.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

namespace brantel {
namespace {

using harness::CallerString;
using harness::Library;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The library reads its registry store location once, from the environment: point it at a
// file of this test process before anything runs.
const std::string kRegistryFile =
    (std::filesystem::temp_directory_path() / ("vkozrl-brantel-registry-" + std::to_string(getpid()))).string();
const bool kRegistryFileSet = setenv("VKOZRL_WIN32_REGISTRY", kRegistryFile.c_str(), 1) == 0;

// A literal of the caller's run-time library: reference count -1, in read-only memory.
alignas(4) const char kLiteralLine[] = "\xff\xff\xff\xff\x06\0\0\0second";

class BrantelExports : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FLibrary.Loaded()) << dlerror(); }

  Library FLibrary;
  testsupport::TempDir FFolder;
};

TEST_F(BrantelExports, EveryFunctionIsBoundByItsName) {
  for (const char* name :
       {"VKOCompile", "VKOCompilerTest", "VKOAddPath", "VKORemovePath", "VKOEncrypt", "VKODecrypt", "VKODecryptStr",
        "VKOEncryptFiles", "VKOUrlFileDateCompare", "VKOInternetConnection", "VKOLog"})
    FLibrary.Bind<void>(name);
}

TEST_F(BrantelExports, LogCreatesThenAppendsAndLeavesTheCallersStringsAsTheyWere) {
  auto* log = FLibrary.Bind<harness::Log>("VKOLog");
  const CallerString file(FFolder.File("setup.log")), line("first line");
  EXPECT_EQ(log(file, line), 1);
  EXPECT_EQ(log(file, kLiteralLine + 8), 1);
  EXPECT_EQ(log(file, nullptr), 1);  // the empty string: just the line break
  EXPECT_EQ(log(file, CallerString("")), 1);
  EXPECT_EQ(ReadFileBytes(FFolder.File("setup.log")), "first line\r\nsecond\r\n\r\n\r\n");
  EXPECT_EQ(line.Bytes(), CallerString("first line").Bytes());
  EXPECT_EQ(harness::ReferenceCountOf(kLiteralLine + 8), -1);
}

TEST_F(BrantelExports, LogFailsForAMissingFolderAnEmptyNameOrAFailedWrite) {
  auto* log = FLibrary.Bind<harness::Log>("VKOLog");
  EXPECT_EQ(log(CallerString(FFolder.File("missing/setup.log")), CallerString("x")), 0);
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("missing")));
  EXPECT_EQ(log(nullptr, CallerString("x")), 0);
  EXPECT_EQ(log(CallerString("/dev/full"), CallerString("x")), 0) << "a failed write is no success";
}

TEST_F(BrantelExports, CompileOfAMissingCompilerGivesOneWithTheReasonInTheLog) {
  auto* compile = FLibrary.Bind<harness::Compile>("VKOCompile");
  const std::string logFile = FFolder.File("build.log");
  WriteFileBytes(logFile, "earlier\r\n");
  EXPECT_EQ(compile(CallerString("/nonexistent/my tools/dcc32"), CallerString("-B x.dpr"), CallerString(FFolder.Path()),
                    CallerString(logFile)),
            1);
  EXPECT_EQ(ReadFileBytes(logFile),
            "earlier\r\n"
            "starting command line compiler  : \"/nonexistent/my tools/dcc32\" -B x.dpr\r\n"
            "starting command in working dir : " +
                FFolder.Path() +
                "\r\n"
                "No such file or directory\r\n");
  EXPECT_EQ(compile(CallerString("/nonexistent/dcc32"), nullptr, nullptr, CallerString("/dev/full")), 3);
  // Nothing but null strings: nothing starts and no log can be written.
  EXPECT_EQ(compile(nullptr, nullptr, nullptr, nullptr), 3);
}

TEST_F(BrantelExports, CompilerTestAnswersAtOnceWithoutDccAndNotForAMissingCompiler) {
  auto* test = FLibrary.Bind<harness::CompilerTest>("VKOCompilerTest");
  const std::string marker = FFolder.File("ran");
  const std::string program = FFolder.File("fake-cc");
  WriteFileBytes(program, "#!/bin/sh\ntouch '" + marker + "'\n");
  chmod(program.c_str(), 0755);
  EXPECT_EQ(test(CallerString(program), CallerString(FFolder.Path()), nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a command without DCC is not run";
  EXPECT_EQ(test(CallerString("/x/Dcc32"), CallerString("/"), CallerString("not read")), 0);
}

TEST_F(BrantelExports, PathEditsChangeTheMachinePathInTheRegistry) {
  ASSERT_TRUE(kRegistryFileSet);
  win32::SetRegistryFile(kRegistryFile);
  win32::HKEY key = nullptr;
  ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE,
                                   "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0, nullptr, 0,
                                   win32::KEY_ALL_ACCESS, nullptr, &key, nullptr),
            win32::ERROR_SUCCESS);
  const std::string initial = "A;B";
  win32::RegSetValueExA(key, "Path", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(initial.c_str()), 4);
  const auto stored = [&] {
    char buffer[64] = {};
    win32::DWORD size = sizeof buffer, type = 0;
    win32::RegQueryValueExA(key, "PATH", nullptr, &type, reinterpret_cast<win32::BYTE*>(buffer), &size);
    return std::string(buffer) + (type == win32::REG_EXPAND_SZ ? " (expandable)" : "");
  };

  FLibrary.Bind<harness::PathEdit>("VKOAddPath")(CallerString(" C "));
  EXPECT_EQ(stored(), "A;B;C (expandable)");
  FLibrary.Bind<harness::PathEdit>("VKORemovePath")(CallerString("a"));
  EXPECT_EQ(stored(), ";B;C (expandable)");
  FLibrary.Bind<harness::PathEdit>("VKOAddPath")(nullptr);
  EXPECT_EQ(stored(), ";B;C (expandable)");
  win32::RegCloseKey(key);
  std::filesystem::remove(kRegistryFile);
}

TEST_F(BrantelExports, EncryptionRoundTripsAFileAndDecryptsIntoALibraryOwnedString) {
  const std::string file = FFolder.File("data.bin");
  std::string plain(20000, '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = char(i * 7 % 251);
  WriteFileBytes(file, plain);
  const CallerString password("install-2024"), fileName(file);

  ASSERT_EQ(FLibrary.Bind<harness::FileCipher>("VKOEncrypt")(password, fileName), 1);
  const std::string encrypted = ReadFileBytes(file);
  EXPECT_EQ(encrypted.size(), plain.size());
  EXPECT_NE(encrypted, plain);

  auto* decryptStr = FLibrary.Bind<harness::DecryptToString>("VKODecryptStr");
  char* result = nullptr;
  decryptStr(&result, password, fileName);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(harness::ReferenceCountOf(result), -1);
  EXPECT_EQ(harness::LengthOf(result), 20000);
  EXPECT_EQ(std::string(result, 20000), plain);
  EXPECT_EQ(result[20000], '\0');
  EXPECT_EQ(ReadFileBytes(file), encrypted);

  ASSERT_EQ(FLibrary.Bind<harness::FileCipher>("VKODecrypt")(password, fileName), 1);
  EXPECT_EQ(ReadFileBytes(file), plain);
}

TEST_F(BrantelExports, EncryptionFailuresGiveZeroAndAnEmptiedResult) {
  const CallerString password("pw"), missing(FFolder.File("missing"));
  EXPECT_EQ(FLibrary.Bind<harness::FileCipher>("VKOEncrypt")(password, nullptr), 0);
  EXPECT_EQ(FLibrary.Bind<harness::FileCipher>("VKODecrypt")(password, missing), 0);
  auto* decryptStr = FLibrary.Bind<harness::DecryptToString>("VKODecryptStr");
  CallerString previous("old value");
  char* result = const_cast<char*>(previous.get());
  decryptStr(&result, password, missing);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(previous.Bytes(), CallerString("old value").Bytes()) << "the caller's string is its own";
  decryptStr(nullptr, password, missing);  // no variable: nothing to store, no crash
}

TEST_F(BrantelExports, EncryptFilesSkipsFoldersAndAnswersInOneByte) {
  WriteFileBytes(FFolder.File("a.txt"), "first file to encrypt");
  std::filesystem::create_directory(FFolder.File("folder.txt"));
  auto* encryptFiles = FLibrary.Bind<harness::EncryptFiles>("VKOEncryptFiles");
  EXPECT_EQ(encryptFiles(CallerString("pw"), CallerString(FFolder.File("*.txt"))), 1);
  EXPECT_NE(ReadFileBytes(FFolder.File("a.txt")), "first file to encrypt");
  EXPECT_EQ(encryptFiles(CallerString("pw"), CallerString(FFolder.File("*.none"))), 1);
}

TEST_F(BrantelExports, TheWebChecksAskLocalServers) {
  ASSERT_TRUE(kRegistryFileSet);
  win32::SetRegistryFile(kRegistryFile);
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const testsupport::TTestCertificates certificates(FFolder.Path());
  // The library's own internet stand-in trusts the authority of this test.
  const testsupport::ScopedEnv trust("VKOZRL_WIN32_CERTIFICATES", certificates.CAFile());
  const testsupport::TLocalHttpsServer server(
      [](httplib::SSLServer& AServer) {
        AServer.Get("/old.zip", [](const httplib::Request&, httplib::Response& AResponse) {
          AResponse.set_header("Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT");
          AResponse.set_content("zip", "application/zip");
        });
        AServer.Get("/site/access.asp", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
          const std::string name = ARequest.get_param_value("param");
          AResponse.set_content(std::string(name.rbegin(), name.rend()), "text/plain");
        });
      },
      certificates.CertFile().c_str(), certificates.KeyFile().c_str());

  auto* compare = FLibrary.Bind<harness::UrlFileDateCompare>("VKOUrlFileDateCompare");
  WriteFileBytes(FFolder.File("local.zip"), "x");
  const CallerString url(server.Url("/old.zip", "https"));
  EXPECT_EQ(compare(url, CallerString(FFolder.File("local.zip"))), -1) << "the web file is from 2000";
  EXPECT_EQ(compare(url, CallerString(FFolder.File("missing.zip"))), 2);
  EXPECT_EQ(compare(nullptr, CallerString(FFolder.File("local.zip"))), 2);

  auto* connected = FLibrary.Bind<harness::InternetConnection>("VKOInternetConnection");
  EXPECT_EQ(connected(), 0) << "no endpoint is set";
  win32::HKEY key = nullptr;
  ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Brantel", 0, nullptr, 0, win32::KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr),
            win32::ERROR_SUCCESS);
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  win32::RegSetValueExA(key, "EchoHost", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(host.c_str()),
                        win32::DWORD(host.size() + 1));
  win32::RegCloseKey(key);
  EXPECT_EQ(connected(), 1);
  std::filesystem::remove(kRegistryFile);
}

}  // namespace
}  // namespace brantel
