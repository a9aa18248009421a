// The web file date comparison and the connection check against local servers, in a fixed
// time zone and with a fixed clock.
#include "windows/installer-support/WebChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/win32/Internet.h"
#include "platform/win32/Registry.h"
#include "platform/win32/System.h"
#include "rtl/DateTime.h"
#include "rtl/TimeZone.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "windows/installer-support/TransferURLs.h"

namespace brantel {
namespace {

// Sets the file's last change to a local time of the installed zone.
void SetLocalFileDate(const std::string& AFile, rtl::TDateTime ALocal) {
  // The installed zone is the fixture's fake one, two hours east, so 10:00 local becomes 08:00
  // UTC.
  const rtl::TDateTime utc = rtl::LocalTimeZone()->ToUniversalTime(ALocal);
  // TDateTime counts days, so the distance from the Unix epoch times 86400 gives seconds; llround
  // keeps a value like 0.99999 s from truncating to 0.
  const auto seconds = std::chrono::seconds(std::llround((utc - rtl::UnixToDateTime(0)) * 86400));
  // from_sys turns the system-clock second count into the file clock's time for last_write_time.
  std::filesystem::last_write_time(AFile, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(seconds)));
}

// Members are built in declaration order and destroyed in reverse, so the fake zone, the fixed
// clock and no_proxy are in place before the server starts and stay until it stops.
class UrlFileDateCompareTest : public testing::Test {
 protected:
  // Two hours east of UTC; "now" is noon UTC on 21 October 2015.
  const rtl::TLocalTimeZoneScope FZone{std::make_shared<rtl::TFakeTimeZone>(u"Plus2", 7200, u"P2")};
  const rtl::TUtcClockScope FClock{[] { return rtl::EncodeDateTime(2015, 10, 21, 12, 0, 0, 0); }};
  // Keeps requests to the local server away from any proxy set in the environment.
  const testsupport::ScopedEnv FNoProxy{"no_proxy", "127.0.0.1"};
  testsupport::TempDir FFolder;
  // The query decides the answer: lm becomes the Last-Modified header and status the response
  // code, so each row picks its own case through its path alone.
  testsupport::TLocalHttpServer FServer{[](httplib::Server& AServer) {
    AServer.Get("/dated", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      if (ARequest.has_param("lm")) AResponse.set_header("Last-Modified", ARequest.get_param_value("lm"));
      if (ARequest.has_param("status")) AResponse.status = std::stoi(ARequest.get_param_value("status"));
      AResponse.set_content("file", "text/plain");
    });
  }};
};

TEST_F(UrlFileDateCompareTest, ComparesCalendarDaysAsTheyStand) {
  const std::string local = FFolder.File("local.zip");
  testsupport::WriteFileBytes(local, "x");
  // 23:30 GMT on 21 October is 01:30 on the 22nd in the fixture's zone.
  const std::string evening = "/dated?lm=Wed,%2021%20Oct%202015%2023:30:00%20GMT";
  const struct {
    const char* Name;
    std::string Path;
    rtl::TDateTime LocalDate;  // of local.zip, in local time
    UrlDateCode Expected;
  } rows[] = {
      {"same day, other hour", evening, rtl::EncodeDateTime(2015, 10, 21, 1, 0, 0, 0), kSameDay},
      {"web a day later", evening, rtl::EncodeDateTime(2015, 10, 20, 23, 59, 0, 0), kWebNewer},
      {"web a day earlier", evening, rtl::EncodeDateTime(2015, 10, 22, 0, 30, 0, 0), kWebOlder},
      // 23:30 GMT is 01:30 on the 22nd here; the server's day counts as it stands.
      {"days as they stand", evening, rtl::EncodeDateTime(2015, 10, 21, 10, 0, 0, 0), kSameDay},
      // Without Last-Modified the web file counts as changed now (14:00 here).
      {"no date, yesterday's file", "/dated", rtl::EncodeDateTime(2015, 10, 20, 18, 0, 0, 0), kWebNewer},
      {"no date, today's file", "/dated", rtl::EncodeDateTime(2015, 10, 21, 0, 5, 0, 0), kSameDay},
      {"unreadable date", "/dated?lm=soon", rtl::EncodeDateTime(2015, 10, 21, 0, 5, 0, 0), kSameDay},
      // An error page has no date of the file.
      {"not found", "/dated?status=404&lm=Wed,%2021%20Oct%202015%2007:28:00%20GMT",
       rtl::EncodeDateTime(2015, 10, 21, 1, 0, 0, 0), kNoDate},
      {"server error", "/dated?status=500", rtl::EncodeDateTime(2015, 10, 21, 1, 0, 0, 0), kNoDate},
  };
  // The same local.zip is reused; each row rewrites its date before comparing.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    SetLocalFileDate(local, row.LocalDate);
    EXPECT_EQ(UrlFileDateCompare(FServer.Url(row.Path), local), row.Expected);
  }
}

TEST_F(UrlFileDateCompareTest, AnythingMissingGivesNoDate) {
  const std::string local = FFolder.File("local.zip");
  testsupport::WriteFileBytes(local, "x");
  EXPECT_EQ(UrlFileDateCompare(FServer.Url("/dated"), FFolder.File("missing.zip")), kNoDate)
      << "the request succeeded, the local file is missing";
  EXPECT_EQ(UrlFileDateCompare(FServer.Url("/dated"), ""), kNoDate);
  // Nothing listens on port 1 on the local machine, so the connection fails.
  EXPECT_EQ(UrlFileDateCompare("http://127.0.0.1:1/file", local), kNoDate);
  EXPECT_EQ(UrlFileDateCompare("ftp://127.0.0.1/file", local), kNoDate);
  EXPECT_EQ(UrlFileDateCompare("", local), kNoDate);
}

// An echo endpoint over https: it answers the param reversed, as AMode says.
class ConnectionCheckTest : public testing::Test {
 protected:
  // The win32 layer checks the https server against the CA file of the test certificates; the
  // destructor clears that setting again.
  ConnectionCheckTest() { win32::SetCertificateStoreFile(FCertificates.CAFile()); }
  ~ConnectionCheckTest() override { win32::SetCertificateStoreFile(""); }

  // Host and port only, with no scheme or path: the request the check makes must still reach
  // /site/access.asp.
  std::string EchoHostOfServer() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

  const testsupport::ScopedEnv FNoProxy{"no_proxy", "127.0.0.1"};
  testsupport::TempDir FFolder;
  testsupport::TTestCertificates FCertificates{FFolder.Path()};
  // Read by the handler on every request, so each row switches the answer by setting it.
  std::string FMode = "reversed";
  // Every param received, in order, so tests can check both what arrived and how many requests
  // were made.
  std::vector<std::string> FParams;
  // Declared after FCertificates because its certificate and key files must already exist when the
  // server is built.
  testsupport::TLocalHttpsServer FServer{
      [this](httplib::SSLServer& AServer) {
        AServer.Get("/site/access.asp", [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
          const std::string param = ARequest.get_param_value("param");
          FParams.push_back(param);
          const std::string reversed(param.rbegin(), param.rend());
          if (FMode == "error") AResponse.status = 500;
          // For example, "BUILD-PC" reversed is "CP-DLIUB"; "two lines" sends "CP" and "-DLIUB" on
          // separate lines, "blank" adds a trailing space.
          const std::string body = FMode == "line break"  ? reversed + "\r\n"
                                   : FMode == "blank"     ? reversed + " "
                                   : FMode == "empty"     ? ""
                                   : FMode == "two lines" ? reversed.substr(0, 2) + "\n" + reversed.substr(2)
                                                          : reversed;
          AResponse.set_content(body, "text/plain");
        });
      },
      FCertificates.CertFile().c_str(), FCertificates.KeyFile().c_str()};
};

TEST_F(ConnectionCheckTest, TheEndpointMustAnswerTheNameReversed) {
  const struct {
    const char* Mode;
    const char* Name;
    bool Connected;
  } rows[] = {
      {"reversed", "BUILD-PC", true},
      {"line break", "BUILD-PC", true},  // one line break after the name is no part of it
      {"blank", "BUILD-PC", false},      // a trailing blank is
      {"two lines", "BUILD-PC", false},  // lines are joined by CR LF
      {"error", "BUILD-PC", false},      // the body does not count with a status of 300 or more
      {"empty", "BUILD-PC", false},
      // The name is sent URL-encoded, so it arrives whole, blanks, "&" and "=" included.
      {"reversed", "PC 01&x=y", true},
      {"reversed", "", false},  // nothing to check with
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Mode) + " " + row.Name);
    FMode = row.Mode;
    FParams.clear();
    EXPECT_EQ(EchoAnswers(EchoHostOfServer(), row.Name), row.Connected);
    // The param is checked only for non-empty names.
    if (*row.Name) {
      EXPECT_EQ(FParams, std::vector<std::string>{row.Name});
    }
  }
  EXPECT_FALSE(EchoAnswers("", "BUILD-PC")) << "no endpoint set";
}

TEST_F(ConnectionCheckTest, TheCheckReadsTheOfflineSwitchAndTheEndpointSetting) {
  // Kept so the registry file can be set back at the end.
  const std::string previous = win32::RegistryFile();
  // A new file in the scratch folder starts with no keys, so no endpoint is set.
  win32::SetRegistryFile(FFolder.File("registry"));
  EXPECT_EQ(EchoHost(), "");
  EXPECT_FALSE(InternetConnection()) << "no endpoint: no request";
  EXPECT_TRUE(FParams.empty());

  win32::HKEY key = nullptr;
  ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Brantel", 0, nullptr, 0, win32::KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr),
            win32::ERROR_SUCCESS);
  const std::string host = EchoHostOfServer();
  // The size counts the terminating NUL of the REG_SZ string.
  win32::RegSetValueExA(key, "EchoHost", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(host.c_str()),
                        win32::DWORD(host.size() + 1));
  win32::RegCloseKey(key);
  EXPECT_EQ(EchoHost(), host);
  EXPECT_TRUE(InternetConnection());
  ASSERT_EQ(FParams.size(), 1u);
  char name[256] = {};
  win32::DWORD size = sizeof name;
  // The param sent must equal this machine's name.
  ASSERT_TRUE(win32::GetComputerNameA(name, &size));
  EXPECT_EQ(FParams[0], name) << "the computer's name";

  ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_CURRENT_USER, "Software\\Internet Settings", 0, nullptr, 0,
                                   win32::KEY_ALL_ACCESS, nullptr, &key, nullptr),
            win32::ERROR_SUCCESS);
  const win32::DWORD offline = 1;
  // With GlobalUserOffline set to 1 the check answers false; FParams staying at one entry shows
  // that no request was made.
  win32::RegSetValueExA(key, "GlobalUserOffline", 0, win32::REG_DWORD, reinterpret_cast<const win32::BYTE*>(&offline),
                        sizeof offline);
  win32::RegCloseKey(key);
  EXPECT_FALSE(InternetConnection()) << "working offline";
  EXPECT_EQ(FParams.size(), 1u) << "without asking the endpoint";
  win32::SetRegistryFile(previous);
}

}  // namespace
}  // namespace brantel
