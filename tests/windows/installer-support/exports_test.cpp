// The library as a setup program sees it: loaded with dlopen, every export bound by name and
// called with counted strings laid out by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BrantelLibrary.h"
#include "ExportCases.h"
#include "platform/win32/Registry.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

namespace brantel {
namespace {

using harness::CallerString;
using harness::Library;
using harness::ReferenceCountOf;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The library reads its registry store location once, from the environment: point it at a
// file of this test process before anything runs.
const std::string kRegistryFile =
    (std::filesystem::temp_directory_path() / ("vkozrl-brantel-registry-" + std::to_string(getpid()))).string();
// Runs during static initialization, before any test, so the environment variable is set before
// the library first reads it; the result is kept so tests can assert it.
const bool kRegistryFileSet = setenv("VKOZRL_WIN32_REGISTRY", kRegistryFile.c_str(), 1) == 0;

// A literal of the caller's run-time library: reference count -1, in read-only memory.
alignas(4) const char kLiteralLine[] = "\xff\xff\xff\xff\x06\0\0\0second";

// Every test loads the library and gets a temporary folder of its own.
class BrantelExports : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FLibrary.Loaded()) << dlerror(); }

  Library FLibrary;
  testsupport::TempDir FFolder;
};

// Binds each of the eleven exports by name, as a setup program that resolves them one at a time
// would.
TEST_F(BrantelExports, EveryFunctionIsBoundByItsName) {
  for (const char* name :
       {"VKOCompile", "VKOCompilerTest", "VKOAddPath", "VKORemovePath", "VKOEncrypt", "VKODecrypt", "VKODecryptStr",
        "VKOEncryptFiles", "VKOUrlFileDateCompare", "VKOInternetConnection", "VKOLog"})
    FLibrary.Bind<void>(name);
}

// The table that the Windows build runs under wine too (tests/windows/brantel_cases.cpp).
TEST_F(BrantelExports, TheSharedTableOfCases) {
  // The shared cases use the registry, so the variable must have been set and the store pointed at
  // the same file.
  ASSERT_TRUE(kRegistryFileSet);
  win32::SetRegistryFile(kRegistryFile);
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  // A local HTTP server whose /old.zip reports a Last-Modified date in 2000, for the date
  // comparison cases.
  const testsupport::TLocalHttpServer web([](httplib::Server& AServer) {
    AServer.Get("/old.zip", [](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_header("Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT");
      AResponse.set_content("zip", "application/zip");
    });
  });
  // Binds the exports through this process's loader and runs the table with the folder, the fake
  // compiler and the server's root URL; each failure string names its case.
  const cases::TExports exports = cases::BindExports([&](const char* name) { return FLibrary.Bind<void>(name); });
  for (const std::string& failure : cases::RunExportCases(exports, {FFolder.Path(), FAKE_DCC, web.Url("")}))
    ADD_FAILURE() << failure;
  // Removes the registry file so that state does not carry over into a later test.
  std::filesystem::remove(kRegistryFile);
}

// The second line is a literal as the caller's run-time library lays it out, passed as its text
// eight bytes past the header.
TEST_F(BrantelExports, LogLeavesTheCallersStringsAsTheyWereAndReportsAFailedWrite) {
  auto* log = FLibrary.Bind<harness::Log>("VKOLog");
  const CallerString file(FFolder.File("setup.log")), line("first line");
  EXPECT_EQ(log(file, line), 1);
  EXPECT_EQ(log(file, kLiteralLine + 8), 1);
  // Each call appends its line with CRLF.
  EXPECT_EQ(ReadFileBytes(FFolder.File("setup.log")), "first line\r\nsecond\r\n");
  // The library must not write into or change the caller's counted strings.
  EXPECT_EQ(line.Bytes(), CallerString("first line").Bytes());
  // The literal's count stays -1, so the library did not add or drop a reference to it.
  EXPECT_EQ(ReferenceCountOf(kLiteralLine + 8), -1);
  // Writing to /dev/full fails, and VKOLog then gives 0.
  EXPECT_EQ(log(CallerString("/dev/full"), CallerString("x")), 0) << "a failed write is no success";
}

// The compiler path does not exist and contains a blank; the headers are still logged, followed by
// the system's error text.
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
  // With null arguments and folder and a log that cannot be written, the result is 3, not 1.
  EXPECT_EQ(compile(CallerString("/nonexistent/dcc32"), nullptr, nullptr, CallerString("/dev/full")), 3);
}

// The result variable first points at the caller's own string, so the test can tell whether the
// library wrote through it.
TEST_F(BrantelExports, AFailedDecryptionEmptiesTheResultWithoutTouchingTheCallersString) {
  const CallerString password("pw"), missing(FFolder.File("missing"));
  auto* decryptStr = FLibrary.Bind<harness::DecryptToString>("VKODecryptStr");
  CallerString previous("old value");
  char* result = const_cast<char*>(previous.get());
  decryptStr(&result, password, missing);
  // A failed decryption stores null in the variable.
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(previous.Bytes(), CallerString("old value").Bytes()) << "the caller's string is its own";
  decryptStr(nullptr, password, missing);  // no variable: nothing to store, no crash
}

// The same checks over HTTPS, with a certificate authority made for this test.
TEST_F(BrantelExports, TheWebChecksAskLocalServers) {
  ASSERT_TRUE(kRegistryFileSet);
  win32::SetRegistryFile(kRegistryFile);
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const testsupport::TTestCertificates certificates(FFolder.Path());
  // The library's own internet stand-in trusts the authority of this test.
  const testsupport::ScopedEnv trust("VKOZRL_WIN32_CERTIFICATES", certificates.CAFile());
  // /old.zip carries the 2000 date; /site/access.asp answers with its "param" value reversed.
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
  // The local file is new and the web file dates from 2000, so the answer is -1.
  EXPECT_EQ(compare(url, CallerString(FFolder.File("local.zip"))), -1) << "the web file is from 2000";
  // A missing local file gives 2.
  EXPECT_EQ(compare(url, CallerString(FFolder.File("missing.zip"))), 2);
  // A null URL gives 2 as well.
  EXPECT_EQ(compare(nullptr, CallerString(FFolder.File("local.zip"))), 2);

  auto* connected = FLibrary.Bind<harness::InternetConnection>("VKOInternetConnection");
  // The registry holds no EchoHost value yet, so the check gives 0.
  EXPECT_EQ(connected(), 0) << "no endpoint is set";
  win32::HKEY key = nullptr;
  // Creates SOFTWARE\Brantel under HKEY_LOCAL_MACHINE in the file-backed registry.
  ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Brantel", 0, nullptr, 0, win32::KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr),
            win32::ERROR_SUCCESS);
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  // The REG_SZ size counts the closing zero byte, hence size plus one.
  win32::RegSetValueExA(key, "EchoHost", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(host.c_str()),
                        win32::DWORD(host.size() + 1));
  win32::RegCloseKey(key);
  // With EchoHost pointing at the local HTTPS server, the check gives 1.
  EXPECT_EQ(connected(), 1);
  std::filesystem::remove(kRegistryFile);
}

}  // namespace
}  // namespace brantel
