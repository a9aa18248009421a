#pragma once
// The iOS back end of the browser control: the system web view over the control's form,
// pages, scripts, snapshots, the in-app browser and the web view's cookies.
//
// Messages the page posts to the "bridge" handler reach the control as BeforeNavigate with
// the message as URL; navigations ask BeforeNavigate too and are cancelled when it sets
// Cancel. A navigation that fails never reaches NavigateComplete, and GetURL answers the
// last page that finished again. Only the main frame's page can post; the in-app browser
// takes http and https addresses only. Every asynchronous answer (script result, snapshot,
// cookie list, deletion) is dropped once DeInitialize ran or the back end is gone.
#include <memory>

#include "web/FMX.VKOZRLWebBrowser.h"

namespace ios {
class WKWebView;
class WKHTTPCookieStore;
class SFSafariViewController;
class NSHTTPCookie;
}  // namespace ios

namespace vkozrl {

class TVKOZRLiOSWebBrowser;

// One script evaluation waiting for its result.
class TVKOZRLiOSWebBrowserScript : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLiOSWebBrowserScript> {
  RTL_CLASS(TVKOZRLiOSWebBrowserScript, rtl::TObject)

 public:
  TVKOZRLiOSWebBrowser* FWebbrowser = nullptr;
  rtl::TNotifyEvent FCallback;
  TVKOZRLWebBrowserJavaScriptCompleteEvent FCompleteEvent;

 protected:
  TVKOZRLiOSWebBrowserScript() = default;
};

class TVKOZRLiOSWebBrowser : public rtl::TInterfacedObject,
                             public IVKOZRLCustomWebBrowser,
                             public IVKOZRLCustomWebBrowserCookies {
  RTL_CLASS(TVKOZRLiOSWebBrowser, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomWebBrowser, IVKOZRLCustomWebBrowserCookies)

 public:
  ~TVKOZRLiOSWebBrowser() override;

  // IVKOZRLCustomWebBrowser; without a web view each does nothing and answers empty.
  void SetFocus() override;
  void SetUserAgent(const String& AValue) override;
  void SetURL(const String& AValue) override;
  void SetExternalBrowser(bool AValue) override;
  void SetEnableContextMenu(bool AValue) override;
  void SetEnableShowDebugConsole(bool AValue) override;
  void SetEnableAcceleratorKeys(bool AValue) override;
  void SetCacheFolderName(const String& AValue) override;
  void SetAutoClearCache(bool AValue) override;
  void SetCacheFolder(const String& AValue) override;
  // With ExternalBrowser, presents the in-app browser (http and https only) and loads
  // nothing; else loads AURL. A malformed URL loads nothing.
  void Navigate(const String& AURL) override;
  void Navigate() override;
  void LoadHTML(const String& AHTML) override;
  void LoadFile(const String& AFileName) override;
  void GoForward() override;
  void GoBack() override;
  void Reload() override;
  void Close() override;
  void StopLoading() override;
  // Only with a name and an object; one application bridge is remembered.
  void AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject) override;
  void RemoveBridge(const String& ABridgeName) override;
  void UpdateBounds() override;
  // The visible web view as a bitmap, later, through the control's DoCaptureScreenShot.
  void CaptureScreenShot() override;
  void UpdateVisible() override;
  void UpdateEnabled() override;
  void BeforeChangeParent() override;
  void Initialize() override;
  void DeInitialize() override;
  void ClearCache() override;
  void ShowDebugConsole() override;
  String GetUserAgent() override;
  String GetURL() override;
  bool GetExternalBrowser() override;
  bool GetEnableContextMenu() override;
  bool GetEnableShowDebugConsole() override;
  bool GetEnableAcceleratorKeys() override;
  // The result arrives later as text: numbers and Booleans in their stringValue form ("1"
  // for true), strings as they are, anything else and errors as empty text. Without a web
  // view the empty result comes at once.
  void ExecuteJavascript(const String& AScript, const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent,
                         const rtl::TNotifyEvent& ACallback) override;
  void* NativeEnvironment() override;
  void* NativeBrowser() override;
  void* GetBrowserInstance() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void* NativeDialog() override;
  bool IsFMXBrowser() override;
  String GetCacheFolderName() override;
  bool GetAutoClearCache() override;
  String GetCacheFolder() override;
  void UpdateContentFromControl() override;

  // IVKOZRLCustomWebBrowserCookies. Each request keeps its own filter until its answer.
  void GetCookies(const String& AURI) override;
  // Does nothing.
  void AddCookie(const TVKOZRLWebBrowserCookie& ACookie) override;
  void DeleteAllCookies() override;
  void DeleteCookie(const String& AName, const String& ADomain, const String& APath) override;

  // The web view itself; nil without one.
  const std::shared_ptr<ios::WKWebView>& WebView() const;
  // The in-app browser of the last external navigation; nil before.
  const std::shared_ptr<ios::SFSafariViewController>& SafariViewController() const { return FSafariVC; }

 protected:
  TVKOZRLiOSWebBrowser();
  using inherited::Create;
  virtual void Create(TVKOZRLCustomWebBrowser* AWebControl);

 private:
  class TWebViewEx;
  class TNavigationDelegate;
  class TScriptMessageHandler;
  class TDelegateSF;
  struct TCookieFilter {
    bool DeleteAll = false;
    String Domain, Path, Name;
  };
  // The web view's cookie store; nil when a step to it is missing.
  std::shared_ptr<ios::WKHTTPCookieStore> CookieStore() const;
  // Asks the store for its cookies and deletes those AFilter takes.
  void RequestDeletion(const TCookieFilter& AFilter);
  void FinishScript(TVKOZRLiOSWebBrowserScript* AScript, const String& AText);

  std::unique_ptr<rtl::TObjectList<TVKOZRLiOSWebBrowserScript>> FScriptList;
  String FSaveURL;
  std::shared_ptr<ios::WKWebView> FWebBrowser;
  String FCustomBridge;
  rtl::TObject* FCustomBridgeObject = nullptr;
  std::unique_ptr<TNavigationDelegate> FWebBrowserNavigationDelegate;
  std::shared_ptr<TScriptMessageHandler> FWebBrowserMessageHandler;
  std::shared_ptr<ios::SFSafariViewController> FSafariVC;
  std::unique_ptr<TDelegateSF> FWebBrowserDelegateSF;
  // The last deletion request's filter; each pass works on its own copy.
  bool FCookiesDeleteAll = false;
  String FCookieDomain, FCookiePath, FCookieName;
  String FURL;
  // The address of the last navigation that finished; a failed one leaves FURL at it.
  String FLoadedURL;
  bool FExternalBrowser = false;
  TVKOZRLCustomWebBrowser* FWebControl = nullptr;
  String FCookiesURI;
  // Outlives nothing: answers check it before they touch this back end.
  std::shared_ptr<bool> FAlive;
};

class TVKOZRLiOSWebBrowserService : public TVKOZRLWebBrowserFactoryService {
  RTL_CLASS(TVKOZRLiOSWebBrowserService, TVKOZRLWebBrowserFactoryService)

 public:
  // Empties the process-wide cookie storage (not the web views' store) and synchronizes
  // the user defaults.
  void DeleteCookies() override;

 protected:
  TVKOZRLiOSWebBrowserService() = default;
  IVKOZRLCustomWebBrowserPtr DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) override;
};

namespace webbrowserios {

// Registers a TVKOZRLiOSWebBrowserService under IVKOZRLWebBrowserService unless a service
// is registered there already (then WebBrowserService() holds that one).
void RegisterWebBrowserService();
// Removes whatever service is registered under IVKOZRLWebBrowserService.
void UnRegisterWebBrowserService();
// The service this unit registered or found; nil before the first registration.
IVKOZRLWebBrowserServicePtr WebBrowserService();

}  // namespace webbrowserios

}  // namespace vkozrl
