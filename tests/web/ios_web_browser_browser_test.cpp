// The iOS back end on the real engine, on a display of the test process's own: messages,
// navigations, script results, dialogs, downloads, snapshots and cookies. Every wait runs the
// main loop until the awaited event, with a time-out only as a safety limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/web/WebKit.h"
#include "rtl/Utf8.h"
#include "support/HeadlessDisplay.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

namespace vkozrl {
namespace {

using namespace std::string_literals;

constexpr rtl::Integer kPatienceMs = 20000;

bool WaitFor(const std::function<bool()>& ADone) { return ios::RunLoopUntil(ADone, kPatienceMs); }

// The page server and the display, shared by every test of this program.
class BrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testsupport::THeadlessDisplay::Start().empty()) return;
    Server = new testsupport::TLocalHttpServer([](httplib::Server& s) {
      s.Get("/cookies", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "plain=1; Path=/");
        res.headers.emplace("Set-Cookie", "deep=2; Path=/sub; HttpOnly");
        res.headers.emplace("Set-Cookie", "lasting=3; Path=/; Max-Age=3600");
        res.set_content("<html><body>cookies</body></html>", "text/html");
      });
      s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>page</body></html>", "text/html");
      });
      s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html><body>missing</body></html>", "text/html");
      });
      s.Get("/login", [](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"test\"");
        res.set_content("<html><body>login required</body></html>", "text/html");
      });
      s.Get("/downloads", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body>downloads<a id='file' href='/file'>file</a>"
            "<a id='named' href='/page?named' download='vkozrl-named.html'>named</a></body></html>",
            "text/html");
      });
      s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename=\"vkozrl-file.bin\"");
        res.set_content("bytes", "application/octet-stream");
      });
      s.Get("/shown", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename=\"vkozrl-shown.html\"");
        res.set_content("<html><body>shown</body></html>", "text/html");
      });
    });
  }
  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }

  void SetUp() override {
    if (const std::string& failure = testsupport::THeadlessDisplay::Start(); !failure.empty()) GTEST_SKIP() << failure;
    Form = fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 240);
    Browser = NewBrowser();
    ASSERT_TRUE(Backend()->WebView()) << "the engine made no web view";
  }
  void TearDown() override { delete Form; }

  TVKOZRLWebBrowser* NewBrowser() {
    auto* browser = rtl::New<TVKOZRLWebBrowser>(Form);
    browser->SetParent(Form);
    browser->SetBounds(10, 20, 120, 80);
    browser->SetOnBeforeNavigate([this](rtl::TObject*, TVKOZRLCustomWebBrowserBeforeNavigateParams& Params) {
      Seen.push_back(Params.URL);
      // The bridge's messages are not navigations.
      Params.Cancel = Params.URL.starts_with(u"jsevent://");
    });
    browser->SetOnNavigateComplete([this](rtl::TObject*, TVKOZRLCustomWebBrowserNavigateCompleteParams& Params) {
      Finished.push_back(Params.URL);
    });
    browser->Initialize();
    return browser;
  }
  TVKOZRLiOSWebBrowser* Backend() const { return dynamic_cast<TVKOZRLiOSWebBrowser*>(Browser->WebBrowser().Get()); }
  bool SeenURL(const String& AURL) const { return std::find(Seen.begin(), Seen.end(), AURL) != Seen.end(); }
  void LoadAndWait(const String& AHTML) {
    const std::size_t finished = Finished.size();
    Browser->LoadHTML(AHTML);
    ASSERT_TRUE(WaitFor([&] { return Finished.size() > finished; }));
  }
  // The server's address of APath, after the navigation to it finished.
  String NavigateAndWait(const std::string& APath) {
    const String url = rtl::Utf8ToString(Server->Url(APath));
    const std::size_t finished = Finished.size();
    Browser->Navigate(url);
    EXPECT_TRUE(WaitFor([&] { return Finished.size() > finished; })) << APath;
    return url;
  }
  // Navigates to AURL, which must fail, and waits until the control's URL is the loaded page
  // AShown again (or, wrongly, the failure finished).
  void FailAndWait(const std::function<void()>& ANavigate, const String& AURL, const String& AShown) {
    ANavigate();
    ASSERT_TRUE(WaitFor([&] {
      return SeenURL(AURL) && (Browser->URL() == AShown || (!Finished.empty() && Finished.back() == AURL));
    })) << rtl::StringToUtf8(AURL);
    EXPECT_NE(Finished.back(), AURL) << "a failure was reported as finished";
    EXPECT_EQ(Browser->URL(), AShown);
  }
  String BodyText() { return Browser->ExecuteJavaScriptSync(u"document.body.textContent"); }

  static inline testsupport::TLocalHttpServer* Server = nullptr;
  fmx::TForm* Form = nullptr;
  TVKOZRLWebBrowser* Browser = nullptr;
  std::vector<String> Seen;
  std::vector<String> Finished;
};

// An application bridge object: remembers what the page sent it.
class TRecordingBridge : public rtl::TInterfacedPersistent, public IVKOZRLCustomWebBrowserBridge {
  RTL_CLASS(TRecordingBridge, rtl::TInterfacedPersistent)
  RTL_INTERFACES(rtl::TInterfacedPersistent, IVKOZRLCustomWebBrowserBridge)

 public:
  String GetObjectMessage() override { return {}; }
  void SetObjectMessage(const String& AValue) override { Messages.push_back(AValue); }
  std::vector<String> Messages;
};

TEST_F(BrowserTest, MessagesAndNavigationsReachTheControl) {
  std::unique_ptr<TRecordingBridge> bridge(rtl::New<TRecordingBridge>());
  Browser->AddBridge(u"app", bridge.get());
  LoadAndWait(
      u"<html><body>"
      u"<script>window.webkit.messageHandlers.bridge.postMessage('jsevent://{}customdata://hello');"
      u"window.webkit.messageHandlers.bridge.postMessage(42);"  // not text: ignored
      u"window.webkit.messageHandlers.app.postMessage('to the application\\u0000whole');</script>"
      u"</body></html>");
  ASSERT_TRUE(WaitFor([&] { return SeenURL(u"jsevent://{}customdata://hello") && !bridge->Messages.empty(); }));
  EXPECT_EQ(bridge->Messages, std::vector<String>{u"to the application\0whole"s});
  // The page's own address was approved and is what the finish reported.
  EXPECT_TRUE(SeenURL(u"about:blank"));
  EXPECT_EQ(Finished.back(), u"about:blank");
  // The control sees a message as its current URL.
  Browser->ExecuteJavaScript(u"window.webkit.messageHandlers.bridge.postMessage('jsevent://{}');");
  ASSERT_TRUE(WaitFor([&] { return SeenURL(u"jsevent://{}"); }));
  EXPECT_EQ(Browser->URL(), u"jsevent://{}");

  // A navigation the control cancels does not happen: the page stays and still answers.
  // (A message URL is percent-encoded: its raw JSON is no valid address.)
  // (A message URL is percent-encoded: its raw JSON is no valid address.)
  const auto clicked = [&] {
    return std::any_of(Seen.begin(), Seen.end(), [](const String& u) {
      return u.starts_with(u"jsevent://") && u.find(u"Clicked") != String::npos;
    });
  };
  Browser->ExecuteJavaScript(
      u"document.body.setAttribute('data-x', 'kept');"
      u"window.location = 'jsevent://' + encodeURIComponent('{\"EventName\":\"Clicked\"}');");
  ASSERT_TRUE(WaitFor(clicked));
  EXPECT_EQ(Browser->ExecuteJavaScriptSync(u"document.body.getAttribute('data-x')"), u"kept");

  // Only the page itself talks: a frame inside it posts in vain.
  Browser->ExecuteJavaScript(
      u"var f = document.createElement('iframe');"
      u"f.srcdoc = \"<script>window.webkit.messageHandlers.bridge.postMessage('from a frame')</script>\";"
      u"f.onload = function () { window.webkit.messageHandlers.bridge.postMessage('frame loaded'); };"
      u"document.body.appendChild(f);");
  ASSERT_TRUE(WaitFor([&] { return SeenURL(u"frame loaded"); }));
  EXPECT_FALSE(SeenURL(u"from a frame"));

  // A removed bridge hears nothing more; the "bridge" handler still works.
  Browser->RemoveBridge(u"app");
  Browser->ExecuteJavaScript(
      u"try { window.webkit.messageHandlers.app.postMessage('late'); } catch (e) {}"
      u"window.webkit.messageHandlers.bridge.postMessage('after');");
  ASSERT_TRUE(WaitFor([&] { return SeenURL(u"after"); }));
  EXPECT_EQ(bridge->Messages.size(), 1u);
}

TEST_F(BrowserTest, ScriptResultsArriveAsText) {
  LoadAndWait(u"<html><body><p id='p'>text</p></body></html>");
  struct TRow {
    String Script;
    String Expected;
  };
  const TRow rows[] = {
      {u"true", u"1"},                                         // Booleans are numbers of the platform
      {u"false", u"0"},                                        //
      {u"1.5", u"1.5"},                                        // numbers in their shortest form
      {u"0.1 + 0.2", u"0.30000000000000004"},                  //
      {u"1e21", u"1e+21"},                                     //
      {u"1000 * 1000", u"1000000"},                            // whole numbers in full
      {u"-(2 ** 53)", u"-9007199254740992"},                   // as far as doubles are exact
      {u"document.getElementById('p').textContent", u"text"},  // strings as they are
      {u"'a\\u0000b'", u"a\0b"s},                              // a NUL in the result
      {u"'c\0d'.length"s, u"3"},                               // and in the script
      {u"({a: 1})", u""},                                      // objects have no text
      {u"[1, 2]", u""},                                        // nor arrays
      {u"null", u""},                                          //
      {u"this is no script(", u""},                            // errors give empty text
  };
  for (const TRow& row : rows)
    EXPECT_EQ(Browser->ExecuteJavaScriptSync(row.Script), row.Expected) << rtl::StringToUtf8(row.Script);

  // The result first, then the callback with the script object; then it leaves the list.
  std::vector<String> order;
  bool done = false;
  Browser->ExecuteJavaScript(
      u"2 + 2", [&](const String& AValue) { order.push_back(u"complete " + AValue); },
      [&](rtl::TObject* Sender) {
        order.push_back(rtl::Is<TVKOZRLiOSWebBrowserScript>(Sender) ? u"callback" : u"?");
        done = true;
      });
  ASSERT_TRUE(WaitFor([&] { return done; }));
  EXPECT_EQ(order, (std::vector<String>{u"complete 4", u"callback"}));

  Browser->SetUserAgent(u"VKOZRL test agent");
  EXPECT_EQ(Browser->UserAgent(), u"VKOZRL test agent");
}

TEST_F(BrowserTest, APageHoldingANulLoadsWhole) {
  LoadAndWait(u"<html><body><p>a\0b</p><p id='after'>after</p></body></html>"s);
  EXPECT_EQ(Browser->ExecuteJavaScriptSync(u"document.getElementById('after').textContent"), u"after");
}

TEST_F(BrowserTest, AFailedNavigationNeverFinishes) {
  ASSERT_TRUE(Server);
  const String page = NavigateAndWait("/page");
  testsupport::TRefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  const String failing[] = {
      u"http://127.0.0.1:" + rtl::Utf8ToString(std::to_string(refusing.Port())) + u"/",  // refused
      rtl::Utf8ToString(Server->Url("/page", "https")),  // a TLS handshake with a server that speaks none
  };
  for (const String& url : failing) {
    FailAndWait([&] { Browser->Navigate(url); }, url, page);
    EXPECT_EQ(BodyText(), u"page") << "the page stays";
  }
}

TEST_F(BrowserTest, AnErrorStatusOrALoginChallengeShowsTheServersPage) {
  ASSERT_TRUE(Server);
  // Nobody answers a login prompt: the challenge ends like any other error page.
  const std::pair<std::string, String> rows[] = {{"/missing", u"missing"}, {"/login", u"login required"}};
  for (const auto& [path, text] : rows) {
    const String url = NavigateAndWait(path);
    EXPECT_EQ(Finished.back(), url) << path;
    EXPECT_EQ(BodyText(), text) << path;
  }
}

TEST_F(BrowserTest, ScriptDialogsAnswerAtOnce) {
  // Nobody sees a dialog: the page goes on, while it loads and afterwards.
  LoadAndWait(u"<html><body><script>alert('loading')</script><p id='after'>loaded</p></body></html>");
  const std::pair<String, String> rows[] = {
      {u"String(alert('a'))", u"undefined"},
      {u"confirm('b')", u"0"},
      {u"String(prompt('c', 'suggested'))", u"null"},
      {u"document.getElementById('after').textContent", u"loaded"},
  };
  for (const auto& [script, expected] : rows)
    EXPECT_EQ(Browser->ExecuteJavaScriptSync(script), expected) << rtl::StringToUtf8(script);
}

TEST_F(BrowserTest, NothingIsSavedThatTheApplicationDidNotAskFor) {
  ASSERT_TRUE(Server);
  const String page = NavigateAndWait("/downloads");
  const String file = rtl::Utf8ToString(Server->Url("/file"));
  // A response the view cannot show ends its navigation without a page, navigated to or
  // followed from a link.
  FailAndWait([&] { Browser->Navigate(file); }, file, page);
  Seen.clear();
  FailAndWait([&] { Browser->ExecuteJavaScript(u"document.getElementById('file').click()"); }, file, page);
  // A link that asks for a download asks the control, then nothing comes of it.
  const String named = rtl::Utf8ToString(Server->Url("/page?named"));
  Browser->ExecuteJavaScript(u"document.getElementById('named').click()");
  ASSERT_TRUE(WaitFor([&] { return SeenURL(named); }));
  // An attachment the view can show is shown.
  const String shown = NavigateAndWait("/shown");
  EXPECT_EQ(Finished.back(), shown);
  EXPECT_EQ(BodyText(), u"shown");

  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::THeadlessDisplay::Home()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("vkozrl-")) << entry.path() << " was saved";
}

TEST_F(BrowserTest, AnswersAfterDeInitializeAreDropped) {
  LoadAndWait(u"<html><body></body></html>");
  bool late = false;
  Browser->ExecuteJavaScript(u"1", [&](const String&) { late = true; });
  Browser->CaptureScreenShot();
  Browser->SetOnCaptureScreenShot([&](rtl::TObject*, TVKOZRLBitmap*) { late = true; });
  Browser->GetCookies();
  Browser->SetOnGetCookies([&](rtl::TObject*, const TVKOZRLWebBrowserCookies&) { late = true; });
  Browser->DeInitialize();
  EXPECT_FALSE(Backend()->WebView());

  // Another browser's requests go the same way and come back: the first ones had their turn.
  TVKOZRLWebBrowser* other = NewBrowser();
  EXPECT_EQ(other->ExecuteJavaScriptSync(u"1"), u"1");
  bool cookies = false;
  other->SetOnGetCookies([&](rtl::TObject*, const TVKOZRLWebBrowserCookies&) { cookies = true; });
  other->GetCookies();
  ASSERT_TRUE(WaitFor([&] { return cookies; }));
  EXPECT_FALSE(late);
  // Without a web view the empty result comes at once.
  EXPECT_EQ(Browser->ExecuteJavaScriptSync(u"1"), u"");

  // A completion may take the web view down: its callback still comes, once.
  int callbacks = 0;
  other->ExecuteJavaScript(
      u"1", [&](const String&) { other->DeInitialize(); }, [&](rtl::TObject*) { ++callbacks; });
  ASSERT_TRUE(WaitFor([&] { return callbacks > 0; }));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(BrowserTest, SnapshotShowsThePageAndTheViewFollowsTheControl) {
  LoadAndWait(u"<html><body style='margin:0;background:#ff0000'></body></html>");
  // The frame is the control's absolute rectangle on the form's native view.
  const ios::CGRect frame = Backend()->WebView()->frame();
  EXPECT_EQ(frame.origin.x, 10);
  EXPECT_EQ(frame.origin.y, 20);
  EXPECT_EQ(frame.size.width, 120);
  EXPECT_EQ(frame.size.height, 80);
  ios::UIView* root = ios::FormNativeView(*Form);
  EXPECT_EQ(root->hitTest({50, 50}), Backend()->WebView().get());
  // A disabled control lets touches through to what lies under the web view.
  Browser->SetEnabled(false);
  EXPECT_EQ(root->hitTest({50, 50}), root);
  Browser->SetEnabled(true);
  Browser->SetVisibleEx(false);
  EXPECT_TRUE(Backend()->WebView()->isHidden());
  Browser->SetVisibleEx(true);

  rtl::Integer width = 0, height = 0;
  TAlphaColor centre = 0;
  Browser->SetOnCaptureScreenShot([&](rtl::TObject*, TVKOZRLBitmap* ABitmap) {
    width = ABitmap->Width();
    height = ABitmap->Height();
    fmx::TBitmapData data;
    ASSERT_TRUE(ABitmap->Map(fmx::TMapAccess::Read, data));
    centre = data.GetPixel(ABitmap->Width() / 2, ABitmap->Height() / 2);
    ABitmap->Unmap(data);
  });
  Browser->CaptureScreenShot();
  ASSERT_TRUE(WaitFor([&] { return width > 0; }));
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 80);
  EXPECT_EQ(centre, 0xFFFF0000u);
}

TEST_F(BrowserTest, CookiesOfTheServerAreReadAndDeleted) {
  ASSERT_TRUE(Server);
  // Answers of one read, as "name=value" in the store's order.
  const auto read = [&](const String& AURI) {
    std::vector<TVKOZRLWebBrowserCookie> got;
    bool done = false;
    Browser->SetOnGetCookies([&](rtl::TObject*, const TVKOZRLWebBrowserCookies& ACookies) {
      got = ACookies;
      done = true;
    });
    Browser->GetCookies(AURI);
    EXPECT_TRUE(WaitFor([&] { return done; }));
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return got;
  };
  const auto names = [](const std::vector<TVKOZRLWebBrowserCookie>& ACookies) {
    String result;
    for (const auto& c : ACookies) result += c.Name + u";";
    return result;
  };
  // Deletions end without an answer: read again until the store shows the expected state.
  const auto settlesTo = [&](const String& AExpected) {
    return WaitFor([&] { return names(read(u"")) == AExpected; });
  };

  const std::size_t finished = Finished.size();
  Browser->Navigate(rtl::Utf8ToString(Server->Url("/cookies")));
  ASSERT_TRUE(WaitFor([&] { return Finished.size() > finished; }));
  const auto all = read(u"");
  ASSERT_EQ(names(all), u"deep;lasting;plain;");
  EXPECT_EQ(all[0].Domain, u"127.0.0.1");
  EXPECT_EQ(all[0].Path, u"/sub");
  EXPECT_TRUE(all[0].HTTPOnly);
  EXPECT_TRUE(all[0].SessionOnly);
  EXPECT_EQ(all[0].Expires, 0);  // no expiry date
  EXPECT_FALSE(all[1].SessionOnly);
  EXPECT_GT(all[1].Expires, rtl::Now());
  EXPECT_EQ(all[2].Value, u"1");

  struct TRow {
    const char16_t* URI;
    const char16_t* Expected;
  };
  const TRow filters[] = {
      {u"127.0.0.1/sub", u"deep;"},            // found in domain + path
      {u"127.0.0.1", u"deep;lasting;plain;"},  // the domain alone
      {u"http://127.0.0.1", u""},              // a scheme never occurs in domain + path
      {u"127.0.0.1/SUB", u""},                 // case counts
  };
  for (const TRow& row : filters) EXPECT_EQ(names(read(row.URI)), row.Expected) << rtl::StringToUtf8(row.URI);

  // Two deletions on their way at once keep their own filters: neither deletes everything.
  Browser->DeleteCookie(u"PLAIN", u"  127.0.0.1 ", u"");
  Browser->DeleteCookie(u"plain", u"", u"");
  EXPECT_TRUE(settlesTo(u"deep;lasting;"));

  // The service empties the process-wide storage, not the web views' store.
  ios::NSHTTPCookieStorage& shared = ios::NSHTTPCookieStorage::sharedHTTPCookieStorage();
  shared.setCookie(std::make_shared<ios::NSHTTPCookie>(u"s", u"1", u"example.org", u"/", std::nullopt, false, false));
  shared.setCookie(std::make_shared<ios::NSHTTPCookie>(u"t", u"2", u"example.org", u"/", std::nullopt, false, false));
  webbrowserios::WebBrowserService()->DeleteCookies();
  EXPECT_TRUE(shared.cookies().empty());
  EXPECT_EQ(names(read(u"")), u"deep;lasting;");

  Browser->DeleteAllCookies();
  EXPECT_TRUE(settlesTo(u""));
}

}  // namespace
}  // namespace vkozrl
