/*
 * Puts the system web view on the control's form and links its events to the browser control. The
 * navigation delegate asks the control's BeforeNavigate before each load and reports
 * NavigateComplete after it. Both delegates share FURL, FSaveURL and FLoadedURL with the back end.
 * Page messages go through the script message handler to BeforeNavigate or to an application
 * bridge object. Script results, snapshots and cookie lists arrive later in callbacks. Each
 * callback holds a weak copy of FAlive and returns at once when that copy has expired. Create must
 * run before anything else, and DeInitialize detaches the delegates before freeing them.
 */
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Forms.h"
#include "platform/web/WebKit.h"
#include "rtl/DateTime.h"
#include "rtl/ModuleStartup.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

namespace {

ios::NSRef<ios::NSString> NSStrEx(const String& AText) { return TVKOZRLUtils::NSStrEx(AText); }

// The platform object's text: its characters for a string, stringValue for a number.
String TextOf(const ios::NSRef<ios::NSObject>& AObject) {
  if (auto number = std::dynamic_pointer_cast<ios::NSNumber>(AObject)) return number->stringValue();
  if (auto text = std::dynamic_pointer_cast<ios::NSString>(AObject)) return text->characters();
  return {};
}

// A deletion filter's part: empty takes every value, else both trimmed and in lower case.
bool Matches(const String& AFilter, const String& AValue) {
  // Both sides are trimmed and lower-cased, so the filter " Example.COM " matches the domain
  // "example.com".
  return AFilter.empty() || rtl::LowerCase(rtl::Trim(AFilter)) == rtl::LowerCase(rtl::Trim(AValue));
}

}  // namespace

// The web view subclass: touches pass through while the control is disabled.
class TVKOZRLiOSWebBrowser::TWebViewEx : public ios::WKWebView {
 public:
  TVKOZRLiOSWebBrowser* FWebBrowser = nullptr;
  ios::UIView* hitTest(const rtl::TPointF& APoint) override {
    ios::UIView* result = ios::WKWebView::hitTest(APoint);
    // Returning nil tells UIKit this view takes no touch, so while the control is disabled the
    // touch goes to whatever lies beneath it.
    if (FWebBrowser && FWebBrowser->FWebControl && !FWebBrowser->FWebControl->Enabled()) return nullptr;
    return result;
  }
};

class TVKOZRLiOSWebBrowser::TNavigationDelegate : public ios::WKNavigationDelegate {
 public:
  explicit TNavigationDelegate(TVKOZRLiOSWebBrowser* AWebBrowser) : FWebBrowser(AWebBrowser) {}

  void decidePolicyForNavigationAction(
      ios::WKWebView&, const ios::NSRef<ios::NSURLRequest>& ARequest,
      const std::function<void(ios::WKNavigationActionPolicy)>& ADecisionHandler) override {
    // FSaveURL is set even without a control, so didFinishNavigation still has the approved
    // address to report.
    const String url = ARequest ? ARequest->URL() : String();
    FWebBrowser->FSaveURL = url;
    // Cancel starts false, so with no control attached every navigation is allowed.
    TVKOZRLCustomWebBrowserBeforeNavigateParams params{url, false};
    if (TVKOZRLCustomWebBrowser* control = FWebBrowser->FWebControl) {
      FWebBrowser->FURL = url;
      control->BeforeNavigate(params);
    }
    // With no decision handler no policy is ever given for this navigation.
    if (ADecisionHandler)
      ADecisionHandler(params.Cancel ? ios::WKNavigationActionPolicyCancel : ios::WKNavigationActionPolicyAllow);
  }

  void didFinishNavigation(ios::WKWebView&) override {
    // The finish reports the URL that was approved, not what the page became since.
    TVKOZRLCustomWebBrowserNavigateCompleteParams params{FWebBrowser->FSaveURL};
    // FLoadedURL is kept even without a control, so a later failed navigation can restore FURL to
    // it.
    FWebBrowser->FLoadedURL = FWebBrowser->FSaveURL;
    if (TVKOZRLCustomWebBrowser* control = FWebBrowser->FWebControl) {
      FWebBrowser->FURL = FWebBrowser->FSaveURL;
      control->NavigateComplete(params);
    }
  }

  // A failed navigation is no page: the control's URL is the last page that loaded again.
  void didFailNavigation(ios::WKWebView&) override { FWebBrowser->FURL = FWebBrowser->FLoadedURL; }

 private:
  TVKOZRLiOSWebBrowser* FWebBrowser;
};

class TVKOZRLiOSWebBrowser::TScriptMessageHandler : public ios::WKScriptMessageHandler {
 public:
  TVKOZRLiOSWebBrowser* FWebBrowser = nullptr;

  void didReceiveScriptMessage(ios::WKUserContentController&, const ios::WKScriptMessage& AMessage) override {
    if (!FWebBrowser) return;
    const String name = AMessage.name ? AMessage.name->characters() : String();
    const auto body = std::dynamic_pointer_cast<ios::NSString>(AMessage.body);
    // The built-in "bridge" name is tested first, so an application bridge registered under the
    // same name never reaches its object. The Cancel result of BeforeNavigate is ignored here, and
    // a body that is not a string is dropped.
    if (name == u"bridge") {
      if (!body) return;
      TVKOZRLCustomWebBrowserBeforeNavigateParams params{body->characters(), false};
      if (TVKOZRLCustomWebBrowser* control = FWebBrowser->FWebControl) {
        FWebBrowser->FURL = body->characters();
        control->BeforeNavigate(params);
      }
    } else if (name == FWebBrowser->FCustomBridge) {
      rtl::TIntfPtr<IVKOZRLCustomWebBrowserBridge> bridge;
      // The message is delivered only when the remembered object supports the bridge interface.
      if (body && rtl::Supports(FWebBrowser->FCustomBridgeObject, IVKOZRLCustomWebBrowserBridge::IID, bridge))
        bridge->SetObjectMessage(body->characters());
    }
  }
};

class TVKOZRLiOSWebBrowser::TDelegateSF : public ios::SFSafariViewControllerDelegate {
 public:
  void safariViewControllerDidFinish(ios::SFSafariViewController& AController) override {
    // The in-app browser is dismissed without animation once the user finishes with it.
    AController.dismissViewControllerAnimated(false);
  }
};

// ---------------------------------------------------------------------------------------
// Life

TVKOZRLiOSWebBrowser::TVKOZRLiOSWebBrowser() = default;

void TVKOZRLiOSWebBrowser::Create(TVKOZRLCustomWebBrowser* AWebControl) {
  inherited::Create();
  FExternalBrowser = false;
  FWebControl = AWebControl;
  FScriptList = std::make_unique<rtl::TObjectList<TVKOZRLiOSWebBrowserScript>>();
  // Callbacks keep a weak copy of this flag. DeInitialize swaps in a new pointer, so every copy
  // taken before that expires.
  FAlive = std::make_shared<bool>(true);
  FWebBrowserDelegateSF = std::make_unique<TDelegateSF>();
  // The handler is shared with the content controller, so it can outlive the back end. Its back
  // pointer is therefore cleared in DeInitialize.
  FWebBrowserMessageHandler = std::make_shared<TScriptMessageHandler>();
  FWebBrowserMessageHandler->FWebBrowser = this;
  FWebBrowserNavigationDelegate = std::make_unique<TNavigationDelegate>(this);

  auto configuration = std::make_shared<ios::WKWebViewConfiguration>();
  configuration->setAllowsInlineMediaPlayback(true);
  // The "bridge" handler is added to the configuration before the web view is created from it.
  configuration->userContentController()->addScriptMessageHandler(FWebBrowserMessageHandler, NSStrEx(u"bridge"));
  auto view = ios::WKWebView::initWithFrame<TWebViewEx>(ios::CGRect{}, configuration);
  // Without a web view the back end stays usable. Each method checks FWebBrowser and does nothing
  // when it is nil.
  if (!view) return;  // no display: a back end without a web view
  view->FWebBrowser = this;
  FWebBrowser = view;
  FWebBrowser->setNavigationDelegate(FWebBrowserNavigationDelegate.get());
}

TVKOZRLiOSWebBrowser::~TVKOZRLiOSWebBrowser() { DeInitialize(); }

void TVKOZRLiOSWebBrowser::DeInitialize() {
  // The delegate is detached before it is freed, so the view never calls into a freed delegate.
  if (FWebBrowser) FWebBrowser->setNavigationDelegate(nullptr);
  // The content controller may still hold the handler. With a nil back pointer,
  // didReceiveScriptMessage returns at once.
  if (FWebBrowserMessageHandler) FWebBrowserMessageHandler->FWebBrowser = nullptr;
  FWebBrowserNavigationDelegate.reset();
  FWebBrowserMessageHandler.reset();
  if (FWebBrowser) {
    // With the back pointer cleared, hitTest no longer reads the control.
    static_cast<TWebViewEx&>(*FWebBrowser).FWebBrowser = nullptr;
    FWebBrowser->removeFromSuperview();
    FWebBrowser.reset();
  }
  FWebBrowserDelegateSF.reset();
  // Answers still on their way find no back end to report to.
  FAlive = std::make_shared<bool>(true);
  // Scripts still waiting are freed with the list. Their answers are stopped by the new FAlive and
  // never reach FinishScript.
  FScriptList.reset();
}

const std::shared_ptr<ios::WKWebView>& TVKOZRLiOSWebBrowser::WebView() const { return FWebBrowser; }

// ---------------------------------------------------------------------------------------
// Settings that iOS has not

void TVKOZRLiOSWebBrowser::SetFocus() {}
void TVKOZRLiOSWebBrowser::SetEnableContextMenu(bool) {}
void TVKOZRLiOSWebBrowser::SetEnableShowDebugConsole(bool) {}
void TVKOZRLiOSWebBrowser::SetEnableAcceleratorKeys(bool) {}
void TVKOZRLiOSWebBrowser::SetCacheFolderName(const String&) {}
void TVKOZRLiOSWebBrowser::SetAutoClearCache(bool) {}
void TVKOZRLiOSWebBrowser::SetCacheFolder(const String&) {}
void TVKOZRLiOSWebBrowser::BeforeChangeParent() {}
void TVKOZRLiOSWebBrowser::ClearCache() {}
void TVKOZRLiOSWebBrowser::ShowDebugConsole() {}
bool TVKOZRLiOSWebBrowser::GetEnableContextMenu() { return false; }
bool TVKOZRLiOSWebBrowser::GetEnableShowDebugConsole() { return false; }
bool TVKOZRLiOSWebBrowser::GetEnableAcceleratorKeys() { return false; }
void* TVKOZRLiOSWebBrowser::NativeEnvironment() { return nullptr; }
void* TVKOZRLiOSWebBrowser::GetBrowserInstance() { return nullptr; }
void* TVKOZRLiOSWebBrowser::NativeDialog() { return nullptr; }
bool TVKOZRLiOSWebBrowser::IsFMXBrowser() { return false; }
String TVKOZRLiOSWebBrowser::GetCacheFolderName() { return {}; }
bool TVKOZRLiOSWebBrowser::GetAutoClearCache() { return false; }
String TVKOZRLiOSWebBrowser::GetCacheFolder() { return {}; }
void TVKOZRLiOSWebBrowser::UpdateContentFromControl() {}

// ---------------------------------------------------------------------------------------
// Pages

void TVKOZRLiOSWebBrowser::SetUserAgent(const String& AValue) {
  if (FWebBrowser) FWebBrowser->setCustomUserAgent(NSStrEx(AValue));
}

// Only stores the address; Navigate() without arguments loads it.
void TVKOZRLiOSWebBrowser::SetURL(const String& AValue) { FURL = AValue; }
String TVKOZRLiOSWebBrowser::GetURL() { return FURL; }
void TVKOZRLiOSWebBrowser::SetExternalBrowser(bool AValue) { FExternalBrowser = AValue; }
bool TVKOZRLiOSWebBrowser::GetExternalBrowser() { return FExternalBrowser; }

String TVKOZRLiOSWebBrowser::GetUserAgent() {
  // Answered through the control's synchronous script call, so without a control the answer is
  // empty text.
  return FWebControl ? FWebControl->ExecuteJavaScriptSync(u"window.navigator.userAgent") : String();
}

void TVKOZRLiOSWebBrowser::Navigate(const String& AURL) {
  const auto request = ios::NSURLRequest::requestWithURL(NSStrEx(AURL));
  if (FExternalBrowser) {
    // Only web addresses go to the in-app browser; anything else opens nothing.
    auto safari = ios::SFSafariViewController::initWithURL(request);
    if (!safari) return;
    // The last in-app browser stays referenced here until the next external navigation replaces
    // it.
    FSafariVC = safari;
    if (FWebBrowserDelegateSF) FSafariVC->setDelegate(FWebBrowserDelegateSF.get());
    ios::KeyWindowRootViewController().presentViewController(FSafariVC, false);
  } else if (FWebBrowser) {
    FWebBrowser->loadRequest(request);
  }
}

// FURL is also overwritten by navigation callbacks and page messages, so this may load the last
// navigated address rather than the one SetURL gave.
void TVKOZRLiOSWebBrowser::Navigate() { Navigate(FURL); }

void TVKOZRLiOSWebBrowser::LoadHTML(const String& AHTML) {
  // A nil base URL is passed, so the HTML is loaded without a base address to resolve relative
  // links against.
  if (FWebBrowser) FWebBrowser->loadHTMLString(NSStrEx(AHTML), nullptr);
}

void TVKOZRLiOSWebBrowser::LoadFile(const String& AFileName) {
  if (FWebBrowser) FWebBrowser->loadRequest(ios::NSURLRequest::requestWithFileURL(NSStrEx(AFileName)));
}

void TVKOZRLiOSWebBrowser::GoForward() {
  if (FWebBrowser) FWebBrowser->goForward();
}

void TVKOZRLiOSWebBrowser::GoBack() {
  if (FWebBrowser) FWebBrowser->goBack();
}

void TVKOZRLiOSWebBrowser::Reload() {
  if (FWebBrowser) FWebBrowser->reload();
}

void TVKOZRLiOSWebBrowser::StopLoading() {
  if (FWebBrowser) FWebBrowser->stopLoading();
}

void TVKOZRLiOSWebBrowser::Close() {
  if (FWebControl) FWebControl->DoCloseForm();
}

bool TVKOZRLiOSWebBrowser::CanGoBack() { return FWebBrowser && FWebBrowser->canGoBack(); }
bool TVKOZRLiOSWebBrowser::CanGoForward() { return FWebBrowser && FWebBrowser->canGoForward(); }
void* TVKOZRLiOSWebBrowser::NativeBrowser() { return FWebBrowser ? FWebBrowser.get() : nullptr; }

void TVKOZRLiOSWebBrowser::AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject) {
  // Without a web view, configuration, name or object, nothing is registered and the remembered
  // bridge stays as it was.
  if (!FWebBrowser || !FWebBrowser->configuration() || ABridgeName.empty() || !ABridgeObject) return;
  FCustomBridge = ABridgeName;
  FCustomBridgeObject = ABridgeObject;
  FWebBrowser->configuration()->userContentController()->addScriptMessageHandler(FWebBrowserMessageHandler,
                                                                                 NSStrEx(ABridgeName));
}

void TVKOZRLiOSWebBrowser::RemoveBridge(const String& ABridgeName) {
  if (!FWebBrowser || !FWebBrowser->configuration() || ABridgeName.empty()) return;
  FWebBrowser->configuration()->userContentController()->removeScriptMessageHandlerForName(NSStrEx(ABridgeName));
  // Removing any other name unregisters it but keeps the remembered bridge.
  if (ABridgeName == FCustomBridge) {
    FCustomBridge.clear();
    FCustomBridgeObject = nullptr;
  }
}

// ---------------------------------------------------------------------------------------
// On the form

void TVKOZRLiOSWebBrowser::Initialize() {
  if (!FWebBrowser || !FWebControl) return;
  // Only a form as the control's root gives a native view to attach to. Under any other root the
  // web view stays off screen.
  auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(FWebControl->Root());
  if (!form) return;
  ios::FormNativeView(*form)->addSubview(FWebBrowser);
}

void TVKOZRLiOSWebBrowser::UpdateBounds() {
  // Initialize runs on every bounds update, so the view is attached as soon as the control sits on
  // a form.
  Initialize();
  if (!FWebBrowser || !FWebControl || FWebControl->IsDesigning()) return;
  if (!rtl::AsOrNil<fmx::TCommonCustomForm>(FWebControl->Root())) return;
  const rtl::TRectF r = FWebControl->AbsoluteRect();
  // The rectangle Left 10, Top 20, Right 110, Bottom 70 becomes the frame (10, 20, 100, 50).
  FWebBrowser->setFrame(ios::CGRectMake(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TVKOZRLiOSWebBrowser::UpdateVisible() {
  if (!FWebBrowser || !FWebControl) return;
  // The control itself must be visible, must be able to be visible, and must have visible parents;
  // if any of these fails the web view is hidden.
  const bool shown = FWebControl->Visible() && FWebControl->CanBeVisible() && FWebControl->ParentedVisible();
  FWebBrowser->setHidden(!shown);
}

void TVKOZRLiOSWebBrowser::UpdateEnabled() {
  // Turning off user interaction blocks input directly, in addition to hitTest returning nil while
  // the control is disabled.
  if (FWebBrowser && FWebControl) FWebBrowser->setUserInteractionEnabled(FWebControl->Enabled());
}

// ---------------------------------------------------------------------------------------
// Scripts and snapshots

void TVKOZRLiOSWebBrowser::ExecuteJavascript(const String& AScript,
                                             const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent,
                                             const rtl::TNotifyEvent& ACallback) {
  // Once added, the list owns the script. On the early path below a unique_ptr owns it instead.
  auto* script = rtl::New<TVKOZRLiOSWebBrowserScript>();
  script->FCompleteEvent = ACompleteEvent;
  script->FCallback = ACallback;
  script->FWebbrowser = this;
  if (!FWebBrowser || !FScriptList) {
    // No web view will ever answer: the empty result comes now, so no one waits for it.
    std::unique_ptr<TVKOZRLiOSWebBrowserScript> own(script);
    if (own->FCompleteEvent) own->FCompleteEvent(String());
    // The complete event runs first, then the callback with the script object as its sender.
    if (own->FCallback) own->FCallback(own.get());
    return;
  }
  FScriptList->Add(script);
  const std::weak_ptr<bool> alive = FAlive;
  FWebBrowser->evaluateJavaScript(NSStrEx(AScript),
                                  [this, alive, script](const ios::NSRef<ios::NSObject>& AResult, bool AError) {
                                    if (alive.expired()) return;
                                    // The lambda keeps only the raw script pointer, and
                                    // FinishScript finds the script again in the list. Errors give
                                    // empty text.
                                    FinishScript(script, AError ? String() : TextOf(AResult));
                                  });
}

void TVKOZRLiOSWebBrowser::FinishScript(TVKOZRLiOSWebBrowserScript* AScript, const String& AText) {
  // The handlers may run DeInitialize, which frees the list, or free the control and with it
  // this back end: the script leaves the list first, and the back end stays until the end.
  const IVKOZRLCustomWebBrowserPtr keep(this);
  // A script that is no longer in the list is ignored, so its handlers run at most once.
  std::unique_ptr<TVKOZRLiOSWebBrowserScript> script(FScriptList ? FScriptList->Extract(AScript) : nullptr);
  if (!script) return;
  if (script->FCompleteEvent) script->FCompleteEvent(AText);
  if (script->FCallback) script->FCallback(script.get());
}

void TVKOZRLiOSWebBrowser::CaptureScreenShot() {
  if (!FWebBrowser) return;
  const std::weak_ptr<bool> alive = FAlive;
  FWebBrowser->takeSnapshot([this, alive](const ios::NSRef<ios::UIImage>& AImage, bool) {
    if (alive.expired() || !AImage) return;
    const ios::NSRef<ios::NSData> png = ios::UIImagePNGRepresentation(AImage);
    // An image without PNG data produces no bitmap and no event.
    if (!png || png->length() == 0) return;
    std::unique_ptr<TVKOZRLBitmap> bitmap(rtl::New<TVKOZRLBitmap>());
    rtl::TMemoryStream stream;
    stream.WriteBuffer(png->bytes(), png->length());
    stream.SetPosition(0);
    bitmap->LoadFromStream(stream);
    // The bitmap is freed when this callback ends, so DoCaptureScreenShot must copy whatever it
    // needs to keep.
    if (FWebControl) FWebControl->DoCaptureScreenShot(bitmap.get());
  });
}

// ---------------------------------------------------------------------------------------
// Cookies

std::shared_ptr<ios::WKHTTPCookieStore> TVKOZRLiOSWebBrowser::CookieStore() const {
  if (!FWebBrowser || !FWebBrowser->configuration() || !FWebBrowser->configuration()->websiteDataStore())
    return nullptr;
  return FWebBrowser->configuration()->websiteDataStore()->httpCookieStore();
}

void TVKOZRLiOSWebBrowser::GetCookies(const String& AURI) {
  // Stored only as a record of the request; the filter used is the copy captured below.
  FCookiesURI = AURI;
  const auto store = CookieStore();
  if (!store) return;
  const std::weak_ptr<bool> alive = FAlive;
  // The filter of this request, whatever later requests ask.
  store->getAllCookies([this, alive, filter = AURI](const ios::NSHTTPCookieArray& ACookies) {
    if (alive.expired()) return;
    TVKOZRLWebBrowserCookies list;
    for (const auto& cookie : ACookies) {
      // The filter is a plain substring test on domain plus path. Domain ".example.com" with path
      // "/app" gives ".example.com/app", which matches "example.com/app" but not
      // "example.com/other".
      if (!filter.empty() && (cookie->domain() + cookie->path()).find(filter) == String::npos) continue;
      TVKOZRLWebBrowserCookie record;
      record.Domain = cookie->domain();
      record.Path = cookie->path();
      record.Name = cookie->name();
      record.Value = cookie->value();
      // The expiry is truncated to whole seconds since the Unix epoch. Cookies without an expiry
      // date get 0.
      record.Expires = cookie->expiresDate() ? rtl::UnixToDateTime(static_cast<rtl::Int64>(*cookie->expiresDate())) : 0;
      record.HTTPOnly = cookie->isHTTPOnly();
      record.Secure = cookie->isSecure();
      record.SessionOnly = cookie->isSessionOnly();
      list.push_back(std::move(record));
    }
    if (FWebControl) FWebControl->DoGetCookies(list);
  });
}

void TVKOZRLiOSWebBrowser::AddCookie(const TVKOZRLWebBrowserCookie&) {}

void TVKOZRLiOSWebBrowser::DeleteAllCookies() {
  FCookiesDeleteAll = true;
  // With DeleteAll set, the domain, path and name are not consulted.
  RequestDeletion({true, {}, {}, {}});
}

void TVKOZRLiOSWebBrowser::DeleteCookie(const String& AName, const String& ADomain, const String& APath) {
  FCookieDomain = ADomain;
  FCookiePath = APath;
  FCookieName = AName;
  // Empty parts match every value, so DeleteCookie with three empty strings deletes every cookie.
  RequestDeletion({false, ADomain, APath, AName});
}

void TVKOZRLiOSWebBrowser::RequestDeletion(const TCookieFilter& AFilter) {
  const auto store = CookieStore();
  if (!store) return;
  const std::weak_ptr<bool> alive = FAlive;
  store->getAllCookies([this, alive, AFilter](const ios::NSHTTPCookieArray& ACookies) {
    if (alive.expired()) return;
    // The store is looked up again when the answer arrives. Without one, nothing is deleted, but
    // the fields below are still cleared.
    if (const auto current = CookieStore())
      for (const auto& cookie : ACookies) {
        const bool matches =
            AFilter.DeleteAll || (Matches(AFilter.Domain, cookie->domain()) && Matches(AFilter.Path, cookie->path()) &&
                                  Matches(AFilter.Name, cookie->name()));
        if (matches) current->deleteCookie(cookie, nullptr);
      }
    // Every answer clears these fields, including values set by a request made after this one.
    FCookieDomain.clear();
    FCookiePath.clear();
    FCookieName.clear();
    FCookiesDeleteAll = false;
  });
}

// ---------------------------------------------------------------------------------------
// The service and its registration

IVKOZRLCustomWebBrowserPtr TVKOZRLiOSWebBrowserService::DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) {
  return IVKOZRLCustomWebBrowserPtr(rtl::New<TVKOZRLiOSWebBrowser>(AValue));
}

void TVKOZRLiOSWebBrowserService::DeleteCookies() {
  ios::NSHTTPCookieStorage& storage = ios::NSHTTPCookieStorage::sharedHTTPCookieStorage();
  // The loop runs from the end and re-reads the size on each pass, since every deletion shrinks
  // the storage. With 3 cookies, i runs 2, 1, 0, and an index past the current size is skipped.
  for (auto i = static_cast<std::ptrdiff_t>(storage.cookies().size()) - 1; i >= 0; --i)
    if (i < static_cast<std::ptrdiff_t>(storage.cookies().size())) storage.deleteCookie(storage.cookies()[i]);
  ios::NSUserDefaults::standardUserDefaults().synchronize();
}

namespace webbrowserios {

using TRegistration = TVKOZRLWebBrowserServiceRegistration<TVKOZRLiOSWebBrowserService>;

// Called at module startup by the macro at the end of this file.
void RegisterWebBrowserService() { TRegistration::Register(); }
void UnRegisterWebBrowserService() { TRegistration::UnRegister(); }
IVKOZRLWebBrowserServicePtr WebBrowserService() { return TRegistration::Service(); }

}  // namespace webbrowserios

}  // namespace vkozrl

// The build's platform back end serves the browser controls from the start.
RTL_MODULE_STARTUP(VKOZRLWebBrowser, vkozrl::webbrowserios::RegisterWebBrowserService)
