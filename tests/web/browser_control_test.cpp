// The browser control, its registry and both back ends without a display: registration,
// the in-app browser, the process-wide cookie storage and the portable Windows back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/PopupMenu.h"
#include "platform/web/WebKit.h"
#include "rtl/StandardPaths.h"
#include "rtl/Utf8.h"
#include "web/FMX.VKOZRLWebBrowser.Win.h"
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

namespace vkozrl {
namespace {

// No display for these tests: the iOS back end makes no web view here, whatever the shell had.
const bool kNoDisplay = (unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY"), true);

// Asks the current registry for the browser interface. The pointer stays empty when nothing is
// registered or when the registered object does not offer that interface.
IVKOZRLWebBrowserServicePtr Registered() {
  IVKOZRLWebBrowserServicePtr service;
  TVKOZRLWebBrowserPlatformServices::Current()->SupportsPlatformService(IVKOZRLWebBrowserService::IID, service);
  return service;
}

// The registry as the start-up left it (the iOS back end serving), again after each test.
class WebBrowserTest : public ::testing::Test {
 protected:
  // Unregistering removes whatever a test left registered, and registering again leaves the iOS
  // back end serving, so no test depends on the one that ran before it.
  void TearDown() override {
    webbrowserios::UnRegisterWebBrowserService();
    webbrowserios::RegisterWebBrowserService();
  }
};

TEST_F(WebBrowserTest, TheFirstRegistrationServes) {
  ASSERT_TRUE(kNoDisplay);
  // The start-up registered the iOS back end.
  ASSERT_TRUE(Registered());
  // Compares interface pointers, so this expects the very object that webbrowserios hands out.
  EXPECT_EQ(Registered(), webbrowserios::WebBrowserService());
  // Registering again, or the Windows back end after it, changes nothing.
  webbrowserios::RegisterWebBrowserService();
  webbrowserwin::RegisterWebBrowserService();
  EXPECT_EQ(Registered(), webbrowserios::WebBrowserService());
  // The Windows accessor is expected to return the serving iOS service, not a second object.
  EXPECT_EQ(webbrowserwin::WebBrowserService(), webbrowserios::WebBrowserService());

  // Unregistering removes whichever service is registered; the next registration serves.
  webbrowserios::UnRegisterWebBrowserService();
  EXPECT_FALSE(Registered());
  // With the registry empty, the Windows back end registers first and serves. The iOS registration
  // after it is ignored, so the control made below gets a Windows back end.
  webbrowserwin::RegisterWebBrowserService();
  webbrowserios::RegisterWebBrowserService();
  IVKOZRLWebBrowserServicePtr service = Registered();
  std::unique_ptr<TVKOZRLWebBrowser> browser(rtl::New<TVKOZRLWebBrowser>(nullptr));
  // WebBrowser() returns an interface pointer; casting it to TObject lets rtl::Is check its class.
  EXPECT_TRUE(rtl::Is<TVKOZRLWinWebBrowser>(dynamic_cast<rtl::TObject*>(browser->WebBrowser().Get())));

  // A service without the interface is not taken.
  webbrowserwin::UnRegisterWebBrowserService();
  rtl::TIntfPtr<rtl::IInterface> plain(rtl::New<rtl::TInterfacedObject>());
  // Stores an object under the browser IID that lacks the browser interface; TearDown removes it
  // again.
  TVKOZRLWebBrowserPlatformServices::Current()->AddPlatformService(IVKOZRLWebBrowserService::IID, plain);
  EXPECT_FALSE(Registered());
}

TEST_F(WebBrowserTest, AControlWithoutServiceDoesNothing) {
  webbrowserios::UnRegisterWebBrowserService();
  // With no service registered, the control has no back end, and every call below is expected to
  // return an empty or false answer instead of failing.
  std::unique_ptr<TVKOZRLWebBrowser> browser(rtl::New<TVKOZRLWebBrowser>(nullptr));
  EXPECT_FALSE(browser->WebBrowser());
  browser->Navigate(u"https://example.org/");
  browser->Initialize();
  EXPECT_EQ(browser->ExecuteJavaScriptSync(u"1"), u"");
  EXPECT_EQ(browser->URL(), u"");
  EXPECT_FALSE(browser->CanGoBack());
}

TEST_F(WebBrowserTest, TheIOSBackEndWithoutWebView) {
  std::unique_ptr<TVKOZRLWebBrowser> browser(rtl::New<TVKOZRLWebBrowser>(nullptr));
  // The cast yields null if the registered back end were not the iOS one, and the ASSERT then
  // stops the test before the null is used.
  auto* backend = dynamic_cast<TVKOZRLiOSWebBrowser*>(browser->WebBrowser().Get());
  ASSERT_TRUE(backend);
  EXPECT_FALSE(backend->WebView());

  // Scripts answer at once with empty text, result first, so a synchronous caller never waits.
  std::vector<String> order;
  browser->ExecuteJavaScript(
      u"1", [&](const String& AValue) { order.push_back(u"complete:" + AValue); },
      [&](rtl::TObject*) { order.push_back(u"callback"); });
  EXPECT_EQ(order, (std::vector<String>{u"complete:", u"callback"}));
  EXPECT_EQ(browser->ExecuteJavaScriptSync(u"1"), u"");

  bool closed = false;
  browser->SetOnCloseForm([&](rtl::TObject*) { closed = true; });
  // Closing from the back end is expected to reach the control's OnCloseForm handler.
  backend->Close();
  EXPECT_TRUE(closed);
  // With no web view, the address is simply kept and read back unchanged.
  browser->SetURL(u"https://example.org/a");
  EXPECT_EQ(browser->URL(), u"https://example.org/a");
}

TEST_F(WebBrowserTest, TheInAppBrowserOpensWebAddressesOnly) {
  std::vector<String> opened;
  // Records every target handed to the desktop opener while this scope lives.
  fmx::TDesktopOpenerScope recorder([&](const String& ATarget) { opened.push_back(ATarget); });
  std::unique_ptr<TVKOZRLWebBrowser> browser(rtl::New<TVKOZRLWebBrowser>(nullptr));
  auto* backend = dynamic_cast<TVKOZRLiOSWebBrowser*>(browser->WebBrowser().Get());
  ASSERT_TRUE(backend);
  bool navigated = false;
  browser->SetOnBeforeNavigate([&](rtl::TObject*, TVKOZRLCustomWebBrowserBeforeNavigateParams&) { navigated = true; });
  // With ExternalBrowser set, Navigate is expected to pass web addresses to the opener instead of
  // raising the control's own navigation events.
  browser->SetExternalBrowser(true);
  struct TRow {
    const char16_t* URL;
    bool Opens;
  };
  const TRow rows[] = {
      {u"https://example.org/page", true},  //
      {u"HTTP://example.org/", true},       // the scheme in any case
      {u"file:///etc/passwd", false},       // local files stay local
      {u"javascript:alert(1)", false},      // no scripts
      {u"https://exa mple.org/", false},    // malformed: a blank
      {u"no address", false},               // no scheme
  };
  for (const TRow& row : rows) {
    // Cleared for each row, so the count belongs to that URL alone; the URL is streamed as UTF-8
    // into any failure message.
    opened.clear();
    browser->Navigate(row.URL);
    EXPECT_EQ(opened.size(), row.Opens ? 1u : 0u) << rtl::StringToUtf8(row.URL);
  }
  EXPECT_FALSE(navigated);  // the control hears nothing of the in-app browser

  browser->Navigate(u"https://example.org/page");
  ios::UIViewController& root = ios::KeyWindowRootViewController();
  // A web address also makes the back end present its Safari view controller on the key window's
  // root controller.
  ASSERT_EQ(root.presentedViewController(), backend->SafariViewController());
  // Done dismisses it.
  backend->SafariViewController()->finish();
  EXPECT_FALSE(root.presentedViewController());
}

TEST_F(WebBrowserTest, ThePopupShowsABrowserAndClosesWithThePage) {
  std::unique_ptr<TVKOZRLWebBrowserPopup> popup(rtl::New<TVKOZRLWebBrowserPopup>(nullptr));
  // The form does not exist before Open.
  EXPECT_FALSE(popup->Form());
  std::vector<String> opened;
  fmx::TDesktopOpenerScope recorder([&](const String& ATarget) { opened.push_back(ATarget); });
  int closes = 0;
  popup->SetOnClose([&](rtl::TObject*) { ++closes; });
  popup->SetURL(u"https://example.org/");
  popup->SetExternalBrowser(true);
  popup->Open();
  ASSERT_TRUE(popup->Form());
  EXPECT_TRUE(popup->Form()->Visible());
  EXPECT_TRUE(popup->WebBrowser()->ExternalBrowser());
  // Open with ExternalBrowser set sends the URL to the opener exactly once.
  EXPECT_EQ(opened, std::vector<String>{u"https://example.org/"});
  // The page closes the form through its back end; a second close changes nothing.
  dynamic_cast<TVKOZRLiOSWebBrowser*>(popup->WebBrowser()->WebBrowser().Get())->Close();
  EXPECT_FALSE(popup->Form()->Visible());
  popup->Close();
  // Both closes together raise OnClose only once.
  EXPECT_EQ(closes, 1);
}

TEST_F(WebBrowserTest, TheServiceEmptiesTheSharedCookieStorage) {
  // The storage is process-wide, so the cookies set here are the ones the service is expected to
  // delete.
  ios::NSHTTPCookieStorage& shared = ios::NSHTTPCookieStorage::sharedHTTPCookieStorage();
  for (const char16_t* name : {u"a", u"b", u"c"})
    shared.setCookie(std::make_shared<ios::NSHTTPCookie>(name, u"1", u"example.org", u"/", std::nullopt, false, false));
  // The count is taken before the call, so the check below counts only the service's own
  // synchronisation: exactly one.
  const rtl::Integer synchronized = ios::NSUserDefaults::standardUserDefaults().SynchronizeCount();
  webbrowserios::WebBrowserService()->DeleteCookies();
  EXPECT_TRUE(shared.cookies().empty());
  EXPECT_EQ(ios::NSUserDefaults::standardUserDefaults().SynchronizeCount(), synchronized + 1);
}

// ---------------------------------------------------------------------------------------
// The portable Windows back end

class WinWebBrowserTest : public WebBrowserTest {
 protected:
  void SetUp() override {
    webbrowserios::UnRegisterWebBrowserService();
    // Swaps the iOS back end for the Windows one before the control is built, so the control made
    // next gets a Windows back end.
    webbrowserwin::RegisterWebBrowserService();
    Browser.reset(rtl::New<TVKOZRLWebBrowser>(nullptr));
    // Backend borrows from Browser and is valid only while Browser lives.
    Backend = dynamic_cast<TVKOZRLWinWebBrowser*>(Browser->WebBrowser().Get());
    ASSERT_TRUE(Backend);
  }
  void TearDown() override {
    // The control and its back end go first; then the Windows registration is removed, and the
    // base TearDown restores the iOS back end.
    Browser.reset();
    webbrowserwin::UnRegisterWebBrowserService();
    WebBrowserTest::TearDown();
  }
  std::unique_ptr<TVKOZRLWebBrowser> Browser;
  TVKOZRLWinWebBrowser* Backend = nullptr;
};

// A plain test: ApplicationNameOf only turns a program path into a name and needs no registry.
TEST(WinWebBrowserNames, ApplicationNameLosesTheFirstOccurrenceOfItsExtension) {
  struct TRow {
    const char16_t* Program;
    const char16_t* Expected;
  };
  const TRow rows[] = {
      {u"/opt/app/viewer.bin", u"viewer"},                    // the extension goes
      {u"/opt/app/viewer.bin.tool.bin", u"viewer.tool.bin"},  // only its first occurrence
      {u"/opt/app/viewer", u"viewer"},                        // no extension: the whole name
      {u"", u""},                                             // the system did not tell
  };
  for (const TRow& row : rows) EXPECT_EQ(webbrowserwin::ApplicationNameOf(row.Program), row.Expected);
}

TEST_F(WinWebBrowserTest, SettingsAndCacheFolder) {
  const String app = webbrowserwin::ApplicationNameOf(rtl::GetProgramFileName());
  // Expected folder: the temp path, a separator, the application name, and a final separator.
  const String cache = TVKOZRLUtils::AddBackslash(TVKOZRLUtils::AddBackslash(TVKOZRLUtils::GetTempPath()) + app);
  EXPECT_EQ(Backend->GetCacheFolder(), cache);
  EXPECT_EQ(Backend->GetCacheFolderName(), u"EdgeCache");
  EXPECT_EQ(Backend->FullCacheFolderName(), cache + u"EdgeCache");
  EXPECT_TRUE(Backend->GetAutoClearCache());
  EXPECT_TRUE(Backend->GetEnableAcceleratorKeys());
  EXPECT_TRUE(Backend->IsFMXBrowser());
  // An empty name puts the application's name last.
  Backend->SetCacheFolderName(u"");
  // An empty folder name puts the application name after the cache folder, e.g. cache + app.
  EXPECT_EQ(Backend->FullCacheFolderName(), cache + app);
  Backend->SetCacheFolder(u"/var/cache/x");
  // After SetCacheFolder replaces the base, a separator and the application name follow it:
  // "/var/cache/x/" + app.
  EXPECT_EQ(Backend->FullCacheFolderName(), u"/var/cache/x/" + app);

  Browser->SetEnabledAcceleratorKeys(false);
  EXPECT_FALSE(Browser->EnableAcceleratorKeys());
  Browser->SetURL(u"https://example.org/");
  EXPECT_EQ(Browser->URL(), u"https://example.org/");
  Browser->SetExternalBrowser(true);
  EXPECT_TRUE(Browser->ExternalBrowser());
  // Answers of an engine that is not there.
  EXPECT_EQ(Backend->GetUserAgent(), u"");
  EXPECT_FALSE(Backend->CanGoBack());
  // Without an engine there is no window, so the handle reads 0.
  EXPECT_EQ(Backend->GetParentWindowHandle(), 0);
  EXPECT_FALSE(Backend->PrintToPDFStream());
  EXPECT_FALSE(Backend->RemoveDevToolsEventReceived(u"Log.entryAdded"));
}

TEST_F(WinWebBrowserTest, ResultsAreForwardedToTheControl) {
  std::vector<String> heard;
  Browser->SetOnCloseForm([&](rtl::TObject*) { heard.push_back(u"close"); });
  Browser->SetOnDevToolsMethodCompleted(
      [&](rtl::TObject*, const String& A, const String& B) { heard.push_back(u"method " + A + u" " + B); });
  Browser->SetOnDevToolsSubscribedEvent(
      [&](rtl::TObject*, const String& A, const String& B) { heard.push_back(u"event " + A + u" " + B); });
  Backend->Close();
  Backend->DevToolsMethodCompleted(u"Log.enable", u"{}");
  Backend->DevToolsEventReceived(u"Log.entryAdded", u"{\"a\":1}");
  // The strings are recorded in call order, so this also checks that each call reaches its handler
  // straight away.
  EXPECT_EQ(heard, (std::vector<String>{u"close", u"method Log.enable {}", u"event Log.entryAdded {\"a\":1}"}));
  // The script completion never comes.
  bool completed = false;
  // The empty second callback is allowed; without an engine neither callback is expected to run.
  Backend->ExecuteJavascript(u"1", [&](const String&) { completed = true; }, {});
  EXPECT_FALSE(completed);
}

// Records the protocol calls the method names lead to.
class TRecordingWinWebBrowser : public TVKOZRLWinWebBrowser {
  RTL_CLASS(TRecordingWinWebBrowser, TVKOZRLWinWebBrowser)

 public:
  // Records the method name and parameters instead of sending them, so the mapping from names to
  // calls can be checked without an engine.
  void CallDevToolsProtocolMethod(const String& AMethodName, const String& AParametersAsJSON) override {
    Calls.push_back(AMethodName + u" " + AParametersAsJSON);
  }
  void RegisterDevToolsReceiverMessages(const String& AEventName, bool AEnableDomain) override {
    Calls.push_back(u"register " + AEventName + (AEnableDomain ? u" with domain" : u""));
  }
  std::vector<String> Calls;
};

TEST(WinWebBrowserDevTools, MethodNames) {
  // The interface pointer owns the back end through its reference count; the reference below only
  // borrows from it.
  rtl::TIntfPtr<IVKOZRLCustomWebBrowser> keep(rtl::New<TRecordingWinWebBrowser>(nullptr));
  auto& backend = dynamic_cast<TRecordingWinWebBrowser&>(*keep);
  struct TRow {
    std::function<void()> Call;
    std::vector<String> Expected;
  };
  // EnableDevToolDomain is expected to take the text before the first dot and add ".enable", with
  // "{}" for empty parameters. It sends nothing when the name is already the enable method or has
  // nothing before the dot.
  const TRow rows[] = {
      {[&] { backend.EnableDevToolDomain(u"Network", u""); }, {u"Network.enable {}"}},  // bare domain, "{}"
      {[&] { backend.EnableDevToolDomain(u"Log.entryAdded", u"{\"x\":1}"); }, {u"Log.enable {\"x\":1}"}},
      {[&] { backend.EnableDevToolDomain(u"Log.enable", u""); }, {}},  // already the enable method
      {[&] { backend.EnableDevToolDomain(u".x", u""); }, {}},          // no domain before the dot
      {[&] { backend.DisableDevToolDomain(u"Runtime.consoleAPICalled"); }, {u"Runtime.disable {}"}},
      {[&] { backend.DisableDevToolDomain(u""); }, {}},
      {[&] { backend.SubscribeDevtools(u"Page.loadEventFired"); }, {u"register Page.loadEventFired"}},
      {[&] { backend.SetupStartDomains(); },
       {u"register Log.entryAdded with domain", u"register Runtime.consoleAPICalled with domain"}},
  };
  for (const TRow& row : rows) {
    // Cleared per row, so each row sees only the calls its own step made.
    backend.Calls.clear();
    row.Call();
    EXPECT_EQ(backend.Calls, row.Expected);
  }
}

TEST_F(WinWebBrowserTest, DownloadsAreCancelledOnlyWhenRunningWithAnEngineObject) {
  int handle = 0;
  struct TRow {
    TVKOZRLWebBrowserDownloadState State;
    void* Handle;
    TVKOZRLWebBrowserDownloadState Expected;
  };
  // Only a running or interrupted download that has an engine object is expected to change, and it
  // changes to cancelled.
  const TRow rows[] = {
      {dsInProgress, &handle, dsCancelled},   // running: cancelled
      {dsInterrupted, &handle, dsCancelled},  // interrupted: cancelled too
      {dsCompleted, &handle, dsCompleted},    // done: stays done
      {dsInProgress, nullptr, dsInProgress},  // no engine object: nothing
  };
  for (const TRow& row : rows) {
    std::unique_ptr<TVKOZRLWebBrowserDownload> download(rtl::New<TVKOZRLWebBrowserDownload>());
    download->SetState(row.State);
    download->SetNativeHandle(row.Handle);
    Backend->CancelDownload(download.get());
    EXPECT_EQ(download->State(), row.Expected);
  }
  // A null download must be ignored without failing.
  Backend->CancelDownload(nullptr);
}

TEST_F(WinWebBrowserTest, PopupMenusBecomeContextMenuItems) {
  std::unique_ptr<fmx::TPopupMenu> menu(rtl::New<fmx::TPopupMenu>(nullptr));
  // Makes a menu item with the given text and parents it to AParent: the menu itself or another
  // item.
  const auto add = [](fmx::TFmxObject* AParent, const String& AText) {
    auto* item = rtl::New<fmx::TMenuItem>(nullptr);
    item->SetText(AText);
    item->SetParent(AParent);
    return item;
  };
  add(menu.get(), u"Plain")->SetEnabled(false);
  add(menu.get(), u"-");
  fmx::TMenuItem* radio = add(menu.get(), u"Radio");
  radio->SetRadioItem(true);
  radio->SetIsChecked(true);
  radio->Bitmap().SetSize(2, 2);  // a radio item with a bitmap stays a radio item
  add(menu.get(), u"Picture")->Bitmap().SetSize(3, 4);
  fmx::TMenuItem* sub = add(menu.get(), u"More");
  add(sub, u"One");
  add(sub, u"Two");

  // GetContextMenuList belongs to the back end; the reference stays valid until DeInitialize
  // below.
  TVKOZRLWebBrowserContextMenuItemList& list = *Backend->GetContextMenuList();
  EXPECT_EQ(Backend->GetContextMenuList(), &list);  // made once
  // Converts the top-level items in order. "-" becomes a separator, a radio item stays a radio
  // item even with a bitmap, an item with a bitmap becomes a bitmap item, one with children
  // becomes a submenu, and the rest are plain.
  Backend->GetPopupMenuItems(menu.get(), list);
  struct TRow {
    const char16_t* Caption;
    TVKOZRLWebBrowserContextMenuItemKind Kind;
    bool Enabled, Checked;
    rtl::Integer Children;
  };
  const TRow rows[] = {
      {u"Plain", ikMenuItem, false, false, 0},  //
      {u"-", ikMenuItemSeparator, true, false, 0},    {u"Radio", ikMenuItemRadio, true, true, 0},
      {u"Picture", ikMenuItemBitmap, true, false, 0}, {u"More", ikMenuItemSubMenu, true, false, 2},
  };
  ASSERT_EQ(list.Count(), 5);
  for (rtl::Integer i = 0; i < 5; ++i) {
    TVKOZRLWebBrowserContextMenuItem* item = list.Items(i);
    EXPECT_EQ(item->Caption(), rows[i].Caption);
    EXPECT_EQ(item->Kind(), rows[i].Kind) << i;
    EXPECT_EQ(item->Enabled(), rows[i].Enabled);
    EXPECT_EQ(item->Checked(), rows[i].Checked);
    EXPECT_EQ(item->Children().Count(), rows[i].Children);
    // Each converted item keeps a link to the menu item it came from, at the same index.
    EXPECT_EQ(item->Source(), menu->Items(i));
  }
  EXPECT_EQ(list.Items(3)->Bitmap().Width(), 3);
  EXPECT_EQ(list.Items(4)->Children().Items(1)->Caption(), u"Two");
  // A child without bitmap or children of its own is a plain item.
  EXPECT_EQ(list.Items(4)->Children().Items(1)->Kind(), ikMenuItem);
  Backend->DeInitialize();  // drops the list with its items
}

}  // namespace
}  // namespace vkozrl
