#include "windows/email-sender/SendMail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "support/FakeMailClient.h"
#include "support/FakeMapi.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace vkoemail {
namespace {

using testsupport::TFakeMailClient;
using testsupport::TFakeMailClientLog;

// Where the automation object comes from in a row.
enum class TServer { None, Running, CreatedHere };

// The servers of a row: at most one client, running or made on request, of the mail client's
// identifier only.
win32::TAutomationServers ServersOf(TServer AServer, const std::shared_ptr<TFakeMailClientLog>& ALog,
                                    rtl::TIntfPtr<win32::IDispatch>& ARunning) {
  if (AServer == TServer::Running) ARunning = new TFakeMailClient(ALog);
  auto mailClient = [](std::u16string_view AProgID) { return AProgID == u"Outlook.Application"; };
  return {[=](std::u16string_view AProgID) { return mailClient(AProgID) ? ARunning : nullptr; },
          [=](std::u16string_view AProgID) {
            return AServer == TServer::CreatedHere && mailClient(AProgID)
                       ? rtl::TIntfPtr<win32::IDispatch>(new TFakeMailClient(ALog))
                       : nullptr;
          }};
}

struct AutomationCase {
  const char* name;
  TServer server;
  std::string attachment;
  std::u16string refused;  // the member that refuses its call
  bool result;
  bool sent;
  std::vector<std::u16string> calls;
};

void PrintTo(const AutomationCase& ARow, std::ostream* AOut) { *AOut << ARow.name; }

class SendMailAutomationTest : public testing::TestWithParam<AutomationCase> {};

TEST_P(SendMailAutomationTest, SendsAMailItemOrNothing) {
  const AutomationCase& c = GetParam();
  auto log = std::make_shared<TFakeMailClientLog>();
  log->RefusedMember = c.refused;
  rtl::TIntfPtr<win32::IDispatch> running;
  {
    const win32::TAutomationServersScope servers(ServersOf(c.server, log, running));
    // "\xE4" is the ANSI byte of U+00E4: the object gets text, read in the code page.
    EXPECT_EQ(SendMailAutomation("a@example.org",
                                 "Gr\xE4"
                                 "sse",
                                 "Line 1\r\nLine 2", c.attachment),
              c.result);
  }
  EXPECT_EQ(log->Calls, c.calls);
  if (!log->Items.empty()) {
    const testsupport::TFakeMailItemRecord& item = log->Items.front();
    EXPECT_EQ(item.Sent, c.sent);
    if (c.refused.empty()) {
      EXPECT_EQ(item.Properties,
                (std::map<std::u16string, std::u16string>{
                    {u"To", u"a@example.org"}, {u"Subject", u"Gr\u00E4sse"}, {u"Body", u"Line 1\r\nLine 2"}}));
      EXPECT_EQ(item.Attachments, c.attachment.empty() ? std::vector<std::u16string>{}
                                                       : std::vector<std::u16string>{rtl::Utf8ToString(c.attachment)});
    }
  }
  // Only the test's own reference to a running client is left; one created here is gone,
  // and no client was told to quit.
  EXPECT_EQ(log->ClientsAlive, c.server == TServer::Running ? 1 : 0);
  if (running) {
    EXPECT_EQ(dynamic_cast<rtl::TInterfacedObject*>(running.Get())->RefCount(), 1);
  }
}

const std::vector<std::u16string> kAllCalls{u"CreateItem", u"To", u"Subject", u"Body", u"Attachments", u"Add", u"Send"};
const std::vector<std::u16string> kCallsWithoutAttachment{u"CreateItem", u"To", u"Subject", u"Body", u"Send"};

INSTANTIATE_TEST_SUITE_P(
    Table, SendMailAutomationTest,
    testing::Values(
        // The running client takes the message, with its attachment.
        AutomationCase{"Running", TServer::Running, "/tmp/report.pdf", u"", true, true, kAllCalls},
        // None runs: one is made for the message and let go afterwards.
        AutomationCase{"CreatedHere", TServer::CreatedHere, "/tmp/report.pdf", u"", true, true, kAllCalls},
        AutomationCase{"NoServer", TServer::None, "/tmp/report.pdf", u"", false, false, {}},
        // An empty path adds no attachment, so the message still goes out this way.
        AutomationCase{"EmptyAttachment", TServer::Running, "", u"", true, true, kCallsWithoutAttachment},
        // Any refused step leaves the item unsent.
        AutomationCase{"CreateItemRefused", TServer::Running, "", u"CreateItem", false, false, {u"CreateItem"}},
        AutomationCase{
            "SubjectRefused", TServer::Running, "", u"Subject", false, false, {u"CreateItem", u"To", u"Subject"}},
        AutomationCase{"AttachmentRefused",
                       TServer::CreatedHere,
                       "/tmp/report.pdf",
                       u"Add",
                       false,
                       false,
                       {u"CreateItem", u"To", u"Subject", u"Body", u"Attachments", u"Add"}},
        AutomationCase{"SendRefused", TServer::Running, "", u"Send", false, false, kCallsWithoutAttachment}),
    [](const testing::TestParamInfo<AutomationCase>& info) { return info.param.name; });

struct MapiCase {
  const char* name;
  std::string to, subject, body, attachment;
  std::optional<std::string> expectedSubject, expectedNoteText;
  std::vector<testsupport::TFakeMapiRecipient> recipients;
  std::vector<testsupport::TFakeMapiFile> files;
};

void PrintTo(const MapiCase& ARow, std::ostream* AOut) { *AOut << ARow.name; }

class SendMailMAPITest : public testing::TestWithParam<MapiCase> {};

TEST_P(SendMailMAPITest, HandsTheMessageToMAPISendMail) {
  const MapiCase& c = GetParam();
  const testsupport::TFakeMapi mapi;
  EXPECT_EQ(SendMailMAPI(c.to, c.subject, c.body, c.attachment), 0);
  ASSERT_EQ(mapi.State().CallCount, 1);
  const testsupport::TFakeMapiCall& call = mapi.State().LastCall;
  // No session, no parent window (there are none here), the compose window after a log-on
  // if need be: MAPI_LOGON_UI | MAPI_DIALOG.
  EXPECT_EQ(call.Session, 0u);
  EXPECT_EQ(call.UIParam, 0u);
  EXPECT_EQ(call.Flags, 9u);
  EXPECT_EQ(call.Reserved, 0u);
  EXPECT_EQ(call.Subject, c.expectedSubject);
  EXPECT_EQ(call.NoteText, c.expectedNoteText);
  EXPECT_EQ(call.Recipients, c.recipients);
  EXPECT_EQ(call.Files, c.files);
}

INSTANTIATE_TEST_SUITE_P(Table, SendMailMAPITest,
                         testing::Values(
                             // One "to" recipient (class 1) named by the address, addressed as "SMTP:" and the
                             // address; the file placed nowhere in the text (position -1), named by its path.
                             MapiCase{"Full",
                                      "a@example.org",
                                      "Gr\xE4sse",
                                      "Line 1\r\nLine 2",
                                      "/tmp/report.pdf",
                                      "Gr\xE4sse",
                                      "Line 1\r\nLine 2",
                                      {{1, "a@example.org", "SMTP:a@example.org"}},
                                      {{0, 0xFFFFFFFF, "/tmp/report.pdf", std::nullopt}}},
                             // Empty texts are null pointers; no recipient or file is described for empty ones.
                             MapiCase{"Empty", "", "", "", "", std::nullopt, std::nullopt, {}, {}},
                             MapiCase{"OnlyRecipient",
                                      "b@example.org",
                                      "",
                                      "",
                                      "",
                                      std::nullopt,
                                      std::nullopt,
                                      {{1, "b@example.org", "SMTP:b@example.org"}},
                                      {}}),
                         [](const testing::TestParamInfo<MapiCase>& info) { return info.param.name; });

TEST(SendMailMAPI, GivesTheResultOfMAPISendMailAndOwnResultsWithoutIt) {
  {
    const testsupport::TFakeMapi mapi;
    mapi.State().Result = win32::MAPI_USER_ABORT;
    EXPECT_EQ(SendMailMAPI("a@example.org", "s", "b", ""), 1);
    mapi.State().Result = win32::MAPI_E_LOGIN_FAILURE;
    EXPECT_EQ(SendMailMAPI("a@example.org", "s", "b", ""), 3);
  }
  {
    // The library is there but has no MAPISendMail.
    const testsupport::TFakeMapi withoutSend(FAKE_MAPI_WITHOUT_SEND_FOLDER);
    EXPECT_EQ(SendMailMAPI("a@example.org", "s", "b", ""), 1);
  }
  {
    // No library in the system folder; one in the current folder is not taken.
    testsupport::TempDir empty;
    const testsupport::TFakeMapi mapi(FAKE_MAPI_FOLDER);
    win32::SetSystemFolder(empty.Path());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(FAKE_MAPI_FOLDER);
    EXPECT_EQ(SendMailMAPI("a@example.org", "s", "b", ""), -1);
    std::filesystem::current_path(previous);
    EXPECT_EQ(mapi.State().CallCount, 0);
  }
}

// SendMail: automation first, Simple MAPI when that fails, and neither for an attachment that
// is not an existing file given by its full path.
struct SendMailCase {
  const char* name;
  TServer server;
  win32::ULONG mapiResult;
  std::string attachment;  // "FILE" stands for an existing file of the row's folder
  bool result;
  int mapiCalls;
  bool automationCalled;
  bool reported;
};

void PrintTo(const SendMailCase& ARow, std::ostream* AOut) { *AOut << ARow.name; }

class SendMailTest : public testing::TestWithParam<SendMailCase> {};

TEST_P(SendMailTest, TriesAutomationThenSimpleMAPI) {
  const SendMailCase& c = GetParam();
  testsupport::TempDir folder;
  testsupport::WriteFileBytes(folder.File("report.pdf"), "%PDF-1.4");
  const std::string attachment = c.attachment == "FILE" ? folder.File("report.pdf") : c.attachment;
  auto log = std::make_shared<TFakeMailClientLog>();
  rtl::TIntfPtr<win32::IDispatch> running;
  const win32::TAutomationServersScope servers(ServersOf(c.server, log, running));
  const testsupport::TFakeMapi mapi;
  mapi.State().Result = c.mapiResult;
  std::vector<rtl::String> logged;
  const rtl::TSystemLogSinkScope sink([&](const rtl::String& AMessage) { logged.push_back(AMessage); });

  EXPECT_EQ(SendMail("a@example.org", "s", "b", attachment), c.result);
  EXPECT_EQ(mapi.State().CallCount, c.mapiCalls);
  EXPECT_EQ(!log->Calls.empty(), c.automationCalled);
  ASSERT_EQ(logged.size(), c.reported ? 1u : 0u);
  if (c.reported) {
    EXPECT_EQ(logged[0], u"VKOEmailApp: the attachment \"" + rtl::Utf8ToString(attachment) +
                             u"\" is not the full path of an existing file; the mail interfaces are not used");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendMailTest,
    testing::Values(SendMailCase{"AutomationTakesIt", TServer::Running, 0, "FILE", true, 0, true, false},
                    SendMailCase{"MapiTakesIt", TServer::None, 0, "FILE", true, 1, false, false},
                    SendMailCase{"NoAttachment", TServer::None, 0, "", true, 1, false, false},
                    // The user cancelled the compose window: not handed over.
                    SendMailCase{"MapiCancelled", TServer::None, win32::MAPI_USER_ABORT, "FILE", false, 1, false,
                                 false},
                    // A path that names no file, a folder or a file by a relative path: nothing is tried.
                    SendMailCase{"MissingFile", TServer::Running, 0, "/nonexistent/report.pdf", false, 0, false, true},
                    SendMailCase{"Folder", TServer::Running, 0, "/tmp", false, 0, false, true},
                    SendMailCase{"RelativePath", TServer::Running, 0, "report.pdf", false, 0, false, true}),
    [](const testing::TestParamInfo<SendMailCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkoemail
