// The web-page control's own page in the real engine: it loads as text and through a file,
// announces itself once its wait condition lets it, raises no page error, and the bridge
// carries awkward data both ways unchanged. One display, form and control serve every test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Forms.h"
#include "platform/web/WebKit.h"
#include "rtl/Utf8.h"
#include "support/HeadlessDisplay.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "web/FMX.VKOZRLCustomWEBControl.h"
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

namespace vkozrl {
namespace {

constexpr rtl::Integer kWebControlPatienceMs = 20000;

bool WaitForWebControl(const std::function<bool()>& ADone) { return ios::RunLoopUntil(ADone, kWebControlPatienceMs); }

// AValue as a JavaScript string literal.
String ScriptLiteral(const String& AValue) { return u"\"" + TVKOZRLUtils::EscapeString(AValue) + u"\""; }

// A control whose page collects its own errors, waits a moment before it announces itself,
// and whose events are recorded as the control gets them.
class TWebControlPageProbe : public TVKOZRLCustomWEBControl {
  RTL_CLASS(TWebControlPageProbe, TVKOZRLCustomWEBControl)

 public:
  using TVKOZRLCustomWEBControl::ControlInitialized;
  using TVKOZRLCustomWEBControl::SetLocalFileAccess;

  struct TEvent {
    String Name, ID, CustomData;
  };
  std::vector<TEvent> Events;
  int InitializedCount = 0;

  void LoadLinks(TVKOZRLCustomWEBControlLinksList& AList) override {
    // In the head, so it hears the errors of every script after it.
    AList.Add(TVKOZRLCustomWEBControlLink::CreateScript(
        {}, u"text/javascript", {},
        u"window.pageErrors = [];\r"
        u"window.addEventListener('error', function (e) { window.pageErrors.push(String(e.message)); });",
        false, false));
  }
  String GetControlTitle() override { return u"Sales & <Q1>"; }
  String GetCustomFunctions() override { return u"setTimeout(function () { window.probeReady = true; }, 50);"; }
  String GetWaitInitCondition() override { return u"!window.probeReady"; }
  String GetWaitInitElseStatement() override { return u"    window.announced = (window.announced || 0) + 1;"; }
  void CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData) override {
    Events.push_back({AEventData->EventName(), AEventData->ID(), AEventData->CustomData()});
  }
  void DoControlInitialized() override { ++InitializedCount; }

 protected:
  TWebControlPageProbe() = default;
};

class WebControlBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testsupport::THeadlessDisplay::Start().empty()) return;
    Form = fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 240);
    Control = rtl::New<TWebControlPageProbe>(Form);
    Control->SetName(u"Probe1");
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 300, 200);
    Control->Initialize();
  }
  static void TearDownTestSuite() {
    delete Form;
    Form = nullptr;
    Control = nullptr;
  }
  void SetUp() override {
    if (const std::string& failure = testsupport::THeadlessDisplay::Start(); !failure.empty()) GTEST_SKIP() << failure;
    auto* backend = dynamic_cast<TVKOZRLiOSWebBrowser*>(Control->WebBrowser().Get());
    ASSERT_TRUE(backend && backend->WebView()) << "the engine made no web view";
    ASSERT_TRUE(WaitForWebControl([] { return Control->ControlInitialized(); })) << "the page never announced itself";
  }

  // The page's errors as JSON text.
  static String PageErrors() { return Control->ExecuteJavaScriptSync(u"JSON.stringify(window.pageErrors)"); }

  static inline fmx::TForm* Form = nullptr;
  static inline TWebControlPageProbe* Control = nullptr;
};

TEST_F(WebControlBrowserTest, ThePageAnnouncesItselfAsTextAndThroughAFile) {
  // The first page came as text (SetUp waited for it): one announcement after the wait.
  EXPECT_EQ(Control->InitializedCount, 1);
  EXPECT_TRUE(Control->Events.empty()) << "only the ready signal came";
  EXPECT_EQ(PageErrors(), u"[]");
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"String(window.announced)"), u"1");
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"document.title.trim()"), u"Sales & <Q1>");
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"document.getElementById('Probe1_id') !== null"), u"1");

  // Through a file of the private folder: the page is rebuilt and announces itself again.
  testsupport::TempDir temp;
  testsupport::ScopedEnv tmpdir("TMPDIR", temp.Path());
  Control->SetLocalFileAccess(true);
  EXPECT_FALSE(Control->ControlInitialized());
  ASSERT_TRUE(WaitForWebControl([] { return Control->InitializedCount == 2; }));
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"location.protocol"), u"file:");
  EXPECT_EQ(PageErrors(), u"[]");
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"document.getElementById('Probe1_id') !== null"), u"1");

  // Back to text; the page files are gone once the control needs them no more.
  Control->SetLocalFileAccess(false);
  ASSERT_TRUE(WaitForWebControl([] { return Control->InitializedCount == 3; }));
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"location.href"), u"about:blank");
  EXPECT_TRUE(Control->Events.empty());
}

TEST_F(WebControlBrowserTest, AwkwardDataSurvivesTheBridge) {
  std::unique_ptr<TVKOZRLCustomWEBControlBridge> bridge(rtl::New<TVKOZRLCustomWEBControlBridge>());
  std::vector<String> objectMessages;
  bridge->SetOnObjectMessage([&](const String& AValue) { objectMessages.push_back(AValue); });
  Control->AddBridge(u"app", bridge.get());

  const String payloads[] = {
      u"plain",
      u"100% sure",                                 // a percent sign
      u"%41%zz%",                                   // escape-like text is not decoded twice
      u"a+b c",                                     // plus stays plus
      u"\"double\" and 'single'",                   // quotes
      u"line 1\nline 2\r\nline 3\r",                // line breaks, one at the end
      u"  blanks around  ",                         // surrounding blanks are the data's own
      u"Gr\u00fc\u00dfe \u20ac \U0001F600",         // non-ASCII, a character outside the BMP
      u"customdata://inside",                       // the marker inside the data
      u"jsevent://{}",                              // the prefix inside the data
      u"<b>&amp;</b> \\ {\"EventName\":\"X\"} []",  // markup, a backslash and JSON text
      u"0",                                         // a truthy string
      String(u"NUL\0x", 5),                         // a NUL inside
  };
  const String send = Control->GetControlID() + u"sendObjectMessage";
  for (const String& payload : payloads) {
    const std::size_t seen = Control->Events.size();
    const std::size_t heard = objectMessages.size();
    Control->ExecuteJavaScript(send + u"(JSON.stringify({EventName: 'Echo', ID: " + ScriptLiteral(payload) + u"}), " +
                               ScriptLiteral(payload) + u");" + u"window.webkit.messageHandlers.app.postMessage(" +
                               ScriptLiteral(payload) + u");");
    ASSERT_TRUE(WaitForWebControl([&] { return Control->Events.size() > seen && objectMessages.size() > heard; }))
        << rtl::StringToUtf8(payload);
    const TWebControlPageProbe::TEvent& event = Control->Events.back();
    EXPECT_EQ(event.Name, u"Echo");
    EXPECT_EQ(event.ID, payload) << rtl::StringToUtf8(payload);
    EXPECT_EQ(event.CustomData, payload) << rtl::StringToUtf8(payload);
    EXPECT_EQ(objectMessages.back(), payload) << rtl::StringToUtf8(payload);
  }
  EXPECT_EQ(Control->Events.size(), std::size(payloads)) << "one event per message, no more";

  // Custom data that is not truthy is not sent.
  for (const char16_t* falsy : {u"''", u"0", u"null"}) {
    const std::size_t seen = Control->Events.size();
    Control->ExecuteJavaScript(send + u"(JSON.stringify({EventName: 'Bare'}), " + falsy + u");");
    ASSERT_TRUE(WaitForWebControl([&] { return Control->Events.size() > seen; }));
    EXPECT_EQ(Control->Events.back().CustomData, u"") << rtl::StringToUtf8(falsy);
  }

  // An encoded message is a valid address: navigating to it raises the event and the
  // control cancels the navigation, so the page stays.
  Control->ExecuteJavaScript(
      u"document.body.setAttribute('data-kept', 'yes');"
      u"window.location = 'jsevent://' + encodeURIComponent(JSON.stringify({EventName: 'Navigated', ID: 'a b%'}));");
  ASSERT_TRUE(WaitForWebControl([] { return Control->Events.back().Name == u"Navigated"; }));
  EXPECT_EQ(Control->Events.back().ID, u"a b%");
  EXPECT_EQ(Control->ExecuteJavaScriptSync(u"document.body.getAttribute('data-kept')"), u"yes");

  // A malformed message raises nothing and no event; the page goes on talking.
  const std::size_t before = Control->Events.size();
  Control->ExecuteJavaScript(u"window.webkit.messageHandlers.bridge.postMessage('jsevent://{not json');" + send +
                             u"(JSON.stringify({EventName: 'After'}));");
  ASSERT_TRUE(WaitForWebControl([] { return Control->Events.back().Name == u"After"; }));
  EXPECT_EQ(Control->Events.size(), before + 1);
  EXPECT_EQ(PageErrors(), u"[]");
  Control->RemoveBridge(u"app");
}

}  // namespace
}  // namespace vkozrl
