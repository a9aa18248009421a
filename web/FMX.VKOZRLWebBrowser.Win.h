#pragma once
// The Windows back end of the browser control as built for the mobile platform: there is no
// engine, so it keeps its settings, names its cache folder, turns a popup menu into context-
// menu items, composes developer-tools method names and hands the developer-tools results and
// Close to the control; every other request does nothing or answers a fixed value.
#include <memory>

#include "web/FMX.VKOZRLWebBrowser.h"

namespace vkozrl {

// The engine's controller; no member is used in this build.
struct ICoreWebView2Controller : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{FC23FB83-0F31-4FE1-9486-53DF5748DDAA}");
};

class TVKOZRLWinWebBrowser : public rtl::TInterfacedObject,
                             public IVKOZRLCustomWebBrowserInfo,
                             public IVKOZRLCustomWebBrowserEdge,
                             public IVKOZRLCustomWebBrowserContextMenu,
                             public IVKOZRLCustomWebBrowserPrint,
                             public IVKOZRLCustomWebBrowserCookies,
                             public IVKOZRLCustomWebBrowserSettings,
                             public IVKOZRLCustomWebBrowserEx,
                             public IVKOZRLCustomWebBrowser {
  RTL_CLASS(TVKOZRLWinWebBrowser, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomWebBrowserInfo, IVKOZRLCustomWebBrowserEdge,
                 IVKOZRLCustomWebBrowserContextMenu, IVKOZRLCustomWebBrowserPrint, IVKOZRLCustomWebBrowserCookies,
                 IVKOZRLCustomWebBrowserSettings, IVKOZRLCustomWebBrowserEx, IVKOZRLCustomWebBrowser)

 public:
  ~TVKOZRLWinWebBrowser() override;

  // IVKOZRLCustomWebBrowserInfo: empty, False and 0.
  String GetDocumentTitle() override;
  String GetBrowserVersion() override;
  String GetUserDataFolder() override;
  bool GetContainsFullScreenElement() override;
  rtl::NativeInt GetParentWindowHandle() override;

  // IVKOZRLCustomWebBrowserEdge.
  // RegisterDevToolsReceiverMessages(AEventName, False).
  void SubscribeDevtools(const String& AEventName) override;
  // Registers "Log.entryAdded", then "Runtime.consoleAPICalled", each with its domain.
  void SetupStartDomains() override;
  // Calls "<domain>.enable" with AParameters ("{}" when empty); the domain is the part of
  // ADomain before the first "."; nothing for an empty one or when ADomain already is the
  // enable method.
  void EnableDevToolDomain(const String& ADomain, const String& AParameters) override;
  // Calls "<domain>.disable" with "{}"; nothing for an empty ADomain.
  void DisableDevToolDomain(const String& ADomain) override;
  // No engine to call: these do nothing.
  void CallDevToolsProtocolMethod(const String& AMethodName, const String& AParametersAsJSON) override;
  void RegisterDevToolsReceiverMessages(const String& AEventName, bool AEnableDomain) override;
  void InternalDevToolsEventReceived(const String& AEventName, const String& AData) override;
  // False.
  bool RemoveDevToolsEventReceived(const String& AEventName) override;
  // Handed to the control's DoDevToolsMethodCompleted / DoDevToolsSubscribedEvent.
  void DevToolsMethodCompleted(const String& AMethodName, const String& AResultAsJSON) override;
  void DevToolsEventReceived(const String& AEventName, const String& AData) override;
  void OpenTaskManagerWindow() override;
  // A download not completed and with an engine object becomes cancelled.
  void CancelDownload(TVKOZRLWebBrowserDownload* ADownload) override;
  void PauseDownload(TVKOZRLWebBrowserDownload* ADownload) override;
  void ResumeDownload(TVKOZRLWebBrowserDownload* ADownload) override;
  void RemoveCacheFolder() override;

  // IVKOZRLCustomWebBrowserContextMenu.
  // Made (owning its items) on first use.
  TVKOZRLWebBrowserContextMenuItemList* GetContextMenuList() override;
  // Appends an item per menu item of APopupMenu (nil: none), sub-menus as children: kind 4
  // with sub-items, else 3 for the text "-", else 2 for a radio item, else 0 with a copy of
  // a non-empty bitmap, else 1.
  void GetPopupMenuItems(fmx::TPopupMenu* APopupMenu, TVKOZRLWebBrowserContextMenuItemList& AList) override;

  // IVKOZRLCustomWebBrowserPrint: nothing is printed; the streams are nil.
  void ShowPrintUI() override;
  void Print() override;
  void Print(const TVKOZRLWebBrowserPrintSettings& ASettings) override;
  void PrintToPDF(const String& AFileName) override;
  void PrintToPDF(const String& AFileName, const TVKOZRLWebBrowserPrintSettings& ASettings) override;
  std::unique_ptr<rtl::TStream> PrintToPDFStream() override;
  std::unique_ptr<rtl::TStream> PrintToPDFStream(const TVKOZRLWebBrowserPrintSettings& ASettings) override;

  // IVKOZRLCustomWebBrowserCookies: nothing; no cookie answer ever comes.
  void GetCookies(const String& AURI) override;
  void AddCookie(const TVKOZRLWebBrowserCookie& ACookie) override;
  void DeleteAllCookies() override;
  void DeleteCookie(const String& AName, const String& ADomain, const String& APath) override;

  // IVKOZRLCustomWebBrowserSettings: nothing kept; False.
  void SetEnableScript(bool AValue) override;
  bool GetEnableScript() override;
  void SetAllowExternalDrop(bool AValue) override;
  bool GetAllowExternalDrop() override;

  // IVKOZRLCustomWebBrowserEx.
  // ABody as a rewound string stream to the stream form.
  void NavigateWithData(const String& AURL, const String& AMethod, const String& ABody,
                        rtl::TStrings* AHeaders) override;
  void NavigateWithData(const String& AURL, const String& AMethod, rtl::TStream* ABodyStream,
                        rtl::TStrings* AHeaders) override;
  void InternalLoadDocumentFromStream(rtl::TStream* AStream) override;
  void LoadDefaultHTML() override;

  // IVKOZRLCustomWebBrowser.
  void SetFocus() override;
  void SetUserAgent(const String& AValue) override;
  void SetURL(const String& AValue) override;
  void SetExternalBrowser(bool AValue) override;
  void SetEnableContextMenu(bool AValue) override;
  void SetEnableShowDebugConsole(bool AValue) override;
  void SetEnableAcceleratorKeys(bool AValue) override;
  // The setters of the two folder parts name the full cache folder again.
  void SetCacheFolderName(const String& AValue) override;
  void SetAutoClearCache(bool AValue) override;
  void SetCacheFolder(const String& AValue) override;
  void Navigate(const String& AURL) override;
  // Navigate(URL).
  void Navigate() override;
  void LoadHTML(const String& AHTML) override;
  void LoadFile(const String& AFileName) override;
  void GoForward() override;
  void GoBack() override;
  void Reload() override;
  // The control's DoCloseForm.
  void Close() override;
  void StopLoading() override;
  void AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject) override;
  void RemoveBridge(const String& ABridgeName) override;
  void UpdateBounds() override;
  void CaptureScreenShot() override;
  void UpdateVisible() override;
  void UpdateEnabled() override;
  void BeforeChangeParent() override;
  void Initialize() override;
  // Drops the context-menu list with its items.
  void DeInitialize() override;
  void ClearCache() override;
  void ShowDebugConsole() override;
  String GetUserAgent() override;
  String GetURL() override;
  bool GetExternalBrowser() override;
  bool GetEnableContextMenu() override;
  bool GetEnableShowDebugConsole() override;
  bool GetEnableAcceleratorKeys() override;
  // The completion is never called: there is no engine to answer.
  void ExecuteJavascript(const String& AScript, const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent,
                         const rtl::TNotifyEvent& ACallback) override;
  void* NativeEnvironment() override;
  void* NativeBrowser() override;
  void* GetBrowserInstance() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void* NativeDialog() override;
  // True.
  bool IsFMXBrowser() override;
  String GetCacheFolderName() override;
  bool GetAutoClearCache() override;
  String GetCacheFolder() override;
  void UpdateContentFromControl() override;

  // The cache folder and its name joined (see SetCacheFolderName).
  const String& FullCacheFolderName() const { return FFullCacheFolderName; }

 protected:
  TVKOZRLWinWebBrowser() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLCustomWebBrowser* AWebControl);

 private:
  void UpdateCacheFolderName();

  std::unique_ptr<TVKOZRLWebBrowserContextMenuItemList> FContextMenuList;
  bool FEnableAcceleratorKeys = true;
  [[maybe_unused]] bool FBlockEvents = true;  // nothing in this build reads it
  bool FExternalBrowser = false;
  String FURL;
  TVKOZRLCustomWebBrowser* FWebControl = nullptr;
  String FCacheFolderName;
  bool FAutoClearCache = true;
  String FCacheFolder;
  String FFullCacheFolderName;
};

class TVKOZRLWinWebBrowserService : public TVKOZRLWebBrowserFactoryService {
  RTL_CLASS(TVKOZRLWinWebBrowserService, TVKOZRLWebBrowserFactoryService)

 public:
  // Does nothing.
  void DeleteCookies() override;

 protected:
  TVKOZRLWinWebBrowserService() = default;
  IVKOZRLCustomWebBrowserPtr DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) override;
};

namespace webbrowserwin {

// Registers a TVKOZRLWinWebBrowserService under IVKOZRLWebBrowserService unless a service is
// registered there already (then WebBrowserService() holds that one).
void RegisterWebBrowserService();
// Removes whatever service is registered under IVKOZRLWebBrowserService.
void UnRegisterWebBrowserService();
// The service this unit registered or found; nil before the first registration.
IVKOZRLWebBrowserServicePtr WebBrowserService();
// The program's file name without its folder and with the first occurrence of its extension
// taken out: "/x/app.bin.tool.bin" gives "app.tool.bin".
String ApplicationNameOf(const String& AProgramFileName);

}  // namespace webbrowserwin

}  // namespace vkozrl
