#pragma once
// Stand-in for the system web view and what surrounds it: views, the web view with its
// configuration, script messages, navigation decisions, script evaluation, snapshots, the
// web view's cookie store, the process-wide cookie storage and the in-app browser.
//
// The web view runs a real engine (WebKitGTK) in an off-screen window of the display named
// by DISPLAY; without a display no web view can be made (initWithFrame answers nil). The
// engine calls back on the main thread while its loop runs: RunLoopUntil runs it.
//
// Every asynchronous answer (script results, snapshots, cookie lists) belongs to the object
// that was asked: once that object is gone, its answers are dropped and never called.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/native/CoreFoundation.h"
#include "platform/native/Foundation.h"
#include "platform/native/UIKit.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace fmx {
class TCommonCustomForm;
}

namespace ios {

// Runs the main thread's loop (the engine's events, then Application().ProcessMessages)
// until ADone answers true or ATimeoutMs milliseconds have passed; true when ADone did.
// The time-out is a safety limit, not a wait: the loop sleeps only while nothing is due.
bool RunLoopUntil(const std::function<bool()>& ADone, rtl::Integer ATimeoutMs);

// The native view of a form (what the framework's window handle of the form leads to);
// made on first request, freed with the form.
UIView* FormNativeView(fmx::TCommonCustomForm& AForm);

class WKUserContentController;

// A message a page posted with window.webkit.messageHandlers.<name>.postMessage(body).
// The body is an NSString for a string, an NSNumber for a number or Boolean, and a plain
// NSObject for anything else.
struct WKScriptMessage {
  NSRef<NSString> name;
  NSRef<NSObject> body;
};

class WKScriptMessageHandler {
 public:
  virtual ~WKScriptMessageHandler() = default;
  virtual void didReceiveScriptMessage(WKUserContentController& AController, const WKScriptMessage& AMessage) = 0;
};

// Names the page can post to. The controller holds its handlers.
class WKUserContentController : public NSObject {
 public:
  WKUserContentController();
  ~WKUserContentController() override;
  // Registers AHandler under AName; a name registered already keeps its first handler.
  void addScriptMessageHandler(const std::shared_ptr<WKScriptMessageHandler>& AHandler, const NSRef<NSString>& AName);
  // Nothing for a name that is not registered.
  void removeScriptMessageHandlerForName(const NSRef<NSString>& AName);

 private:
  friend class WKWebView;
  struct TEngine;
  void Deliver(const std::string& AName, const NSRef<NSObject>& ABody);
  std::vector<std::pair<std::string, std::shared_ptr<WKScriptMessageHandler>>> FHandlers;
  std::unique_ptr<TEngine> FEngine;  // set once a web view uses the controller
};

// A cookie of a store. expiresDate is Unix time; empty for a session cookie.
class NSHTTPCookie : public NSObject {
 public:
  NSHTTPCookie(rtl::String AName, rtl::String AValue, rtl::String ADomain, rtl::String APath,
               std::optional<double> AExpiresDate, bool ASecure, bool AHTTPOnly);
  ~NSHTTPCookie() override;

  const rtl::String& name() const { return FName; }
  const rtl::String& value() const { return FValue; }
  const rtl::String& domain() const { return FDomain; }
  const rtl::String& path() const { return FPath; }
  const std::optional<double>& expiresDate() const { return FExpiresDate; }
  bool isSecure() const { return FSecure; }
  bool isHTTPOnly() const { return FHTTPOnly; }
  bool isSessionOnly() const { return !FExpiresDate.has_value(); }

 private:
  friend class WKHTTPCookieStore;
  rtl::String FName, FValue, FDomain, FPath;
  std::optional<double> FExpiresDate;
  bool FSecure, FHTTPOnly;
  void* FEngineCookie = nullptr;  // the engine's copy, for deleting it again
};

using NSHTTPCookieArray = std::vector<NSRef<NSHTTPCookie>>;

// The cookies of the web views' data store (the engine's, shared by every web view).
class WKHTTPCookieStore : public NSObject {
 public:
  WKHTTPCookieStore();
  ~WKHTTPCookieStore() override;
  // AHandler gets every cookie of the store, later, on the main thread.
  void getAllCookies(std::function<void(const NSHTTPCookieArray&)> AHandler);
  // Deletes ACookie; AHandler (may be empty) runs when done.
  void deleteCookie(const NSRef<NSHTTPCookie>& ACookie, std::function<void()> AHandler);

 private:
  std::shared_ptr<bool> FAlive;
};

class WKWebsiteDataStore : public NSObject {
 public:
  // The store every web view uses by default.
  static NSRef<WKWebsiteDataStore> defaultDataStore();
  const NSRef<WKHTTPCookieStore>& httpCookieStore() const { return FCookieStore; }

 private:
  NSRef<WKHTTPCookieStore> FCookieStore = std::make_shared<WKHTTPCookieStore>();
};

class WKWebViewConfiguration : public NSObject {
 public:
  const NSRef<WKUserContentController>& userContentController() const { return FUserContentController; }
  const NSRef<WKWebsiteDataStore>& websiteDataStore() const { return FWebsiteDataStore; }
  bool allowsInlineMediaPlayback() const { return FAllowsInlineMediaPlayback; }
  void setAllowsInlineMediaPlayback(bool AValue) { FAllowsInlineMediaPlayback = AValue; }

 private:
  NSRef<WKUserContentController> FUserContentController = std::make_shared<WKUserContentController>();
  NSRef<WKWebsiteDataStore> FWebsiteDataStore = WKWebsiteDataStore::defaultDataStore();
  bool FAllowsInlineMediaPlayback = false;
};

// A URL and a request for it. URLWithString answers nil for text that is no absolute URL
// (a scheme, then characters a URL may hold, percent escapes complete).
class NSURLRequest : public NSObject {
 public:
  explicit NSURLRequest(rtl::String AURL) : FURL(std::move(AURL)) {}
  static NSRef<NSURLRequest> requestWithURL(const NSRef<NSString>& AURLText);
  static NSRef<NSURLRequest> requestWithFileURL(const NSRef<NSString>& APath);
  const rtl::String& URL() const { return FURL; }

 private:
  rtl::String FURL;
};
// The URL's scheme in lower case; empty for text that is no absolute URL.
rtl::String URLScheme(const rtl::String& AURL);

enum WKNavigationActionPolicy : rtl::Integer { WKNavigationActionPolicyCancel = 0, WKNavigationActionPolicyAllow = 1 };

class WKWebView;

// The web view holds its navigation delegate weakly: the delegate outlives its use or is
// set to nil first.
class WKNavigationDelegate {
 public:
  virtual ~WKNavigationDelegate() = default;
  // Every navigation of the main frame asks; ADecisionHandler takes the answer once.
  virtual void decidePolicyForNavigationAction(
      WKWebView& AWebView, const NSRef<NSURLRequest>& ARequest,
      const std::function<void(WKNavigationActionPolicy)>& ADecisionHandler) = 0;
  virtual void didFinishNavigation(WKWebView& AWebView) = 0;
  // A navigation of the main frame failed or stopped (no host, a refused connection, a TLS
  // failure, a response the view cannot show): it never finishes. Optional.
  virtual void didFailNavigation(WKWebView&) {}
};

// The web view. Made with initWithFrame; nil without a display. Only the main frame's page
// can post script messages (a script put into every other frame silences postMessage there);
// the engine does not say which frame a navigation is for, so every navigation asks.
// Nobody is there to answer for the user: script dialogs close at once (alert returns,
// confirm answers false, prompt null), a login challenge goes on without credentials (the
// server's page shows), a response the view cannot show is dropped and no download is ever
// saved. A failed navigation shows no error page and never finishes. Texts cross to the
// engine and back whole, U+0000 included.
class WKWebView : public UIView {
 public:
  // A new web view of class T (this one or a subclass with a public default constructor),
  // with AConfiguration or a new one; nil without a display.
  template <class T = WKWebView>
  static NSRef<T> initWithFrame(const CGRect& AFrame, const NSRef<WKWebViewConfiguration>& AConfiguration) {
    NSRef<T> view(new T());
    return view->InitEngine(AFrame, AConfiguration) ? view : nullptr;
  }
  ~WKWebView() override;

  const NSRef<WKWebViewConfiguration>& configuration() const { return FConfiguration; }
  void setNavigationDelegate(WKNavigationDelegate* ADelegate) { FNavigationDelegate = ADelegate; }
  WKNavigationDelegate* navigationDelegate() const { return FNavigationDelegate; }
  // Nil requests load nothing.
  void loadRequest(const NSRef<NSURLRequest>& ARequest);
  // Without a base URL the page's address is about:blank.
  void loadHTMLString(const NSRef<NSString>& AHTML, const NSRef<NSString>& ABaseURL);
  void goBack();
  void goForward();
  void reload();
  void stopLoading();
  bool canGoBack() const;
  bool canGoForward() const;
  void setCustomUserAgent(const NSRef<NSString>& AUserAgent);
  // AHandler gets the result (NSString, NSNumber for numbers and Booleans, a plain NSObject
  // for other values, nil for undefined and null) or AError true.
  void evaluateJavaScript(const NSRef<NSString>& AScript,
                          std::function<void(const NSRef<NSObject>& AResult, bool AError)> AHandler);
  // The visible web view as an image; nil with AError true when the engine had none.
  void takeSnapshot(std::function<void(const NSRef<UIImage>& AImage, bool AError)> AHandler);
  // The engine's view (a GtkWidget), for NativeBrowser.
  void* nativeWidget() const;

 protected:
  WKWebView();
  bool InitEngine(const CGRect& AFrame, const NSRef<WKWebViewConfiguration>& AConfiguration);
  void FrameChanged() override;
  void HiddenChanged() override;

 private:
  struct TEngine;
  NSRef<WKWebViewConfiguration> FConfiguration;
  WKNavigationDelegate* FNavigationDelegate = nullptr;
  std::unique_ptr<TEngine> FEngine;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The process-wide cookie storage of the URL loading system (not the web views' store).
class NSHTTPCookieStorage : public NSObject {
 public:
  static NSHTTPCookieStorage& sharedHTTPCookieStorage();
  const NSHTTPCookieArray& cookies() const { return FCookies; }
  // Replaces a cookie of the same name, domain and path.
  void setCookie(const NSRef<NSHTTPCookie>& ACookie);
  void deleteCookie(const NSRef<NSHTTPCookie>& ACookie);

 private:
  NSHTTPCookieArray FCookies;
};

class NSUserDefaults : public NSObject {
 public:
  static NSUserDefaults& standardUserDefaults();
  // Writes the defaults; there are none to write here. Counts its calls.
  bool synchronize();
  rtl::Integer SynchronizeCount() const { return FSynchronizeCount; }

 private:
  rtl::Integer FSynchronizeCount = 0;
};

class SFSafariViewController;

class SFSafariViewControllerDelegate {
 public:
  virtual ~SFSafariViewControllerDelegate() = default;
  virtual void safariViewControllerDidFinish(SFSafariViewController& AController) = 0;
};

class UIViewController : public NSObject, public std::enable_shared_from_this<UIViewController> {
 public:
  // Shows AController over this one; the one shown before is replaced.
  virtual void presentViewController(const NSRef<UIViewController>& AController, bool AAnimated);
  // Takes away the controller shown over this one (or this one from its presenter).
  void dismissViewControllerAnimated(bool AAnimated);
  const NSRef<UIViewController>& presentedViewController() const { return FPresented; }

 protected:
  virtual void DidPresent() {}

 private:
  UIViewController* FPresenter = nullptr;
  NSRef<UIViewController> FPresented;
};

// The in-app browser. There is no screen: presenting it opens its URL with the desktop's
// opener (fmx::OpenWithDesktop), which tests replace to record it. http and https URLs
// only: any other URL makes no controller (nil), as the platform refuses them.
class SFSafariViewController : public UIViewController {
 public:
  static NSRef<SFSafariViewController> initWithURL(const NSRef<NSURLRequest>& AURL);
  const rtl::String& URL() const { return FURL; }
  void setDelegate(SFSafariViewControllerDelegate* ADelegate) { FDelegate = ADelegate; }
  // The user pressed Done: the delegate hears it.
  void finish();

 protected:
  void DidPresent() override;

 private:
  explicit SFSafariViewController(rtl::String AURL) : FURL(std::move(AURL)) {}
  rtl::String FURL;
  SFSafariViewControllerDelegate* FDelegate = nullptr;
};

// The root view controller of the application's key window.
UIViewController& KeyWindowRootViewController();

}  // namespace ios
