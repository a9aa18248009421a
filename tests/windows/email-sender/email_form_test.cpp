#include "windows/email-sender/UEmail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Label.h"
#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "support/FakeMailClient.h"
#include "support/FakeMapi.h"
#include "support/TempDir.h"
#include "windows/email-sender/EmailApp.h"

namespace vkoemail {
namespace {

TEST(EmailForm, IsTheWindowAsDesigned) {
  const std::unique_ptr<TForm150> form(fmx::TCommonCustomForm::CreateNew<TForm150>(&fmx::Application()));
  EXPECT_EQ(form->Name(), u"Form150");
  EXPECT_EQ(form->Caption(), u"Email");
  EXPECT_EQ(form->Width(), 271);
  EXPECT_EQ(form->Height(), 98);
  EXPECT_EQ(form->Position(), fmx::TFormPosition::ScreenCenter);
  EXPECT_EQ(form->Fill().Color, 0xFFF0F0F0u);
  fmx::TLabel* label = form->Label1();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Name(), u"Label1");
  EXPECT_EQ(label->Parent(), form.get());
  EXPECT_EQ(label->BoundsRect(), rtl::TRectF(56, 39, 222, 55));
  EXPECT_EQ(label->Text(), u"Sending Email, please wait...");
  EXPECT_EQ(label->Font().Family(), u"Tahoma");
  EXPECT_EQ(label->Font().Size(), 13);
  EXPECT_EQ(form->ExitCode(), ecNotSent);
}

// A run of the window as the program makes it: the mail client's automation object and the
// Simple MAPI library are the fakes, the desktop's mail composer records the links.
class EmailFormRun : public testing::Test {
 protected:
  // Shows the window with AArguments; what FormShow made of them.
  TEmailExitCode Run(std::vector<rtl::String> AArguments) {
    const std::unique_ptr<TForm150> form(fmx::TCommonCustomForm::CreateNew<TForm150>(&fmx::Application()));
    form->SetArguments(std::move(AArguments));
    form->Show();
    EXPECT_FALSE(form->Visible());  // closed again, whatever happened
    return form->ExitCode();
  }
  // The mail client, running when a test wants it.
  void StartMailClient() { FRunning = new testsupport::TFakeMailClient(FClientLog); }

  std::shared_ptr<testsupport::TFakeMailClientLog> FClientLog = std::make_shared<testsupport::TFakeMailClientLog>();
  rtl::TIntfPtr<win32::IDispatch> FRunning;
  const win32::TAutomationServersScope FServers{{[this](std::u16string_view) { return FRunning; }, {}}};
  const testsupport::TFakeMapi FMapi;
  std::vector<rtl::String> FLinks;
  bool FComposerAnswer = true;
  const fmx::TMailComposerScope FComposer{[this](const rtl::String& ALink) {
    FLinks.push_back(ALink);
    return FComposerAnswer;
  }};
  std::vector<rtl::String> FLog;
  const rtl::TSystemLogSinkScope FSink{[this](const rtl::String& AMessage) { FLog.push_back(AMessage); }};
};

TEST_F(EmailFormRun, FewerThanFourArgumentsSendNothing) {
  StartMailClient();
  EXPECT_EQ(Run({u"a@example.org", u"Subject", u"Body"}), ecNotSent);
  EXPECT_TRUE(FClientLog->Calls.empty());
  EXPECT_EQ(FMapi.State().CallCount, 0);
  EXPECT_TRUE(FLinks.empty());
  EXPECT_TRUE(FLog.empty());
}

TEST_F(EmailFormRun, TheMailClientTakesTheMessage) {
  StartMailClient();
  // A fifth argument is ignored.
  EXPECT_EQ(Run({u"a@example.org", u"Gr\u00FC\u00DFe \u20AC", u"Body", u"", u"extra"}), ecHandedOver);
  ASSERT_EQ(FClientLog->Items.size(), 1u);
  EXPECT_TRUE(FClientLog->Items[0].Sent);
  // Texts of the code page reach the object unchanged.
  EXPECT_EQ(FClientLog->Items[0].Properties[u"Subject"], u"Gr\u00FC\u00DFe \u20AC");
  EXPECT_EQ(FMapi.State().CallCount, 0);
  EXPECT_TRUE(FLinks.empty());
}

TEST_F(EmailFormRun, SimpleMAPITakesTheMessageWhenNoClientRuns) {
  EXPECT_EQ(Run({u"a@example.org", u"Subject", u"Body", u""}), ecHandedOver);
  EXPECT_EQ(FMapi.State().CallCount, 1);
  EXPECT_TRUE(FLinks.empty());
}

// The user cancelled the compose window of Simple MAPI: the mailto link is the last resort,
// made of the texts as given (the attachment cannot travel in it).
TEST_F(EmailFormRun, TheMailtoLinkGoesToTheDesktopWhenNeitherInterfaceTookIt) {
  testsupport::TempDir folder;
  testsupport::WriteFileBytes(folder.File("a.txt"), "a");
  FMapi.State().Result = win32::MAPI_USER_ABORT;
  EXPECT_EQ(Run({u"a@example.org", u"a & b", u"1\n2", rtl::Utf8ToString(folder.File("a.txt"))}), ecLinkOpened);
  EXPECT_EQ(FMapi.State().CallCount, 1);
  EXPECT_EQ(FLinks, std::vector<rtl::String>{u"mailto:a@example.org?Subject=a%20%26%20b&Body=1%0D%0A2"});
  // When the desktop does not take the link either, nothing went out.
  FComposerAnswer = false;
  EXPECT_EQ(Run({u"a@example.org", u"s", u"b", u""}), ecNotSent);
  EXPECT_EQ(FLog.back(), u"VKOEmailApp: the desktop did not open the mailto link; nothing is sent");
}

// Text the ANSI code page cannot carry is not handed to the mail interfaces with "?" in its
// place: it is reported, and the link carries it unchanged.
TEST_F(EmailFormRun, TextOutsideTheCodePageGoesByTheLinkOnly) {
  StartMailClient();
  EXPECT_EQ(Run({u"a@example.org", u"\u041F\u0440\u0438\u0432\u0435\u0442", u"Body", u""}), ecLinkOpened);
  EXPECT_TRUE(FClientLog->Calls.empty());
  EXPECT_EQ(FMapi.State().CallCount, 0);
  EXPECT_EQ(FLog, std::vector<rtl::String>{u"VKOEmailApp: the subject holds characters the ANSI code page cannot "
                                           u"carry; the mail interfaces are not used"});
  EXPECT_EQ(FLinks,
            std::vector<rtl::String>{u"mailto:a@example.org?Subject=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82&Body=Body"});
}

// A lone surrogate fits neither the code page nor a link: nothing can be sent as given.
TEST_F(EmailFormRun, TextNoInterfaceCanCarrySendsNothing) {
  StartMailClient();
  EXPECT_EQ(Run({u"a@example.org", u"s", rtl::String(1, char16_t(0xD800)), u""}), ecNotSent);
  EXPECT_TRUE(FClientLog->Calls.empty());
  EXPECT_TRUE(FLinks.empty());
  EXPECT_EQ(FLog, (std::vector<rtl::String>{
                      u"VKOEmailApp: the body holds characters the ANSI code page cannot carry; the mail "
                      u"interfaces are not used",
                      u"VKOEmailApp: the recipient, subject or body is not well-formed UTF-16; nothing is sent"}));
}

TEST_F(EmailFormRun, TheProgramRunsTheWindowAsItsMainForm) {
  EXPECT_EQ(RunEmailApp({"a@example.org", "Subject", "Body", ""}), ecHandedOver);
  EXPECT_EQ(FMapi.State().CallCount, 1);
  EXPECT_EQ(fmx::Application().MainForm(), nullptr);  // freed when the program ended
  EXPECT_EQ(RunEmailApp({"a@example.org"}), ecNotSent);
  // Arguments come as UTF-8; bytes that are not are not sent in another form.
  EXPECT_EQ(RunEmailApp({"a@example.org",
                         "Gr\xFC\xDF"
                         "e",
                         "Body", ""}),
            ecNotSent);
  EXPECT_EQ(FMapi.State().CallCount, 1);
  EXPECT_EQ(FLog, std::vector<rtl::String>{u"VKOEmailApp: argument 2 is not UTF-8 text; nothing is sent"});
}

}  // namespace
}  // namespace vkoemail
