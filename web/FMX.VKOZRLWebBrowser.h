#pragma once
// The web browser control and what its back ends share: the eight back-end interfaces, the
// factory service with its registry, the records of navigations and cookies, the
// context-menu items and the download object.
//
// The control draws nothing itself. Its Create step asks the registry for the service under
// IVKOZRLWebBrowserService and creates its back end through it (the first back end that
// registers serves every control; the web library registers the iOS back end at start-up),
// then forwards its operations to the back end. Without a service it has no back end:
// operations do nothing and getters answer empty, False or nil.
//
//   auto* browser = rtl::New<TVKOZRLWebBrowser>(form);
//   browser->SetParent(form);
//   browser->Initialize();                    // on the form's native view, then Initialized
//   browser->SetOnBeforeNavigate(...);
//   browser->Navigate(u"https://example.org/");
#include <functional>
#include <memory>
#include <vector>

#include "components/FMX.VKOZRLCustomControl.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/ui/PopupMenu.h"
#include "rtl/Collections.h"
#include "rtl/DateTime.h"
#include "rtl/Interfaces.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "web/PlatformServiceRegistry.h"

namespace vkozrl {

class TVKOZRLCustomWebBrowser;

struct TVKOZRLCustomWebBrowserBeforeNavigateParams {
  String URL;
  bool Cancel = false;
};

struct TVKOZRLCustomWebBrowserNavigateCompleteParams {
  String URL;
};

struct TVKOZRLWebBrowserCookie {
  String Path;
  String Name;
  rtl::TDateTime Expires = 0;
  String Domain;
  bool Secure = false;
  bool HTTPOnly = false;
  String Value;
  bool SessionOnly = false;
};
using TVKOZRLWebBrowserCookies = std::vector<TVKOZRLWebBrowserCookie>;

// The result of a script as text.
using TVKOZRLWebBrowserJavaScriptCompleteEvent = std::function<void(const String& AValue)>;

// Kinds of context-menu items, in ordinal order.
enum TVKOZRLWebBrowserContextMenuItemKind : rtl::Byte {
  ikMenuItemBitmap,     // 0: an item with a bitmap
  ikMenuItem,           // 1: a plain item
  ikMenuItemRadio,      // 2: a radio item
  ikMenuItemSeparator,  // 3: a separator line
  ikMenuItemSubMenu,    // 4: an item with sub-items
};

class TVKOZRLWebBrowserContextMenuItem;
// Owns its items.
using TVKOZRLWebBrowserContextMenuItemList = rtl::TObjectList<TVKOZRLWebBrowserContextMenuItem>;

// One entry of the browser's context menu; owns its children and its bitmap copy.
class TVKOZRLWebBrowserContextMenuItem : public rtl::TObject {
  RTL_CLASS(TVKOZRLWebBrowserContextMenuItem, rtl::TObject)

 public:
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& AValue) { FCaption = AValue; }
  TVKOZRLWebBrowserContextMenuItemList& Children() { return FChildren; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  TVKOZRLWebBrowserContextMenuItemKind Kind() const { return FKind; }
  void SetKind(TVKOZRLWebBrowserContextMenuItemKind AValue) { FKind = AValue; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool AValue) { FChecked = AValue; }
  // The framework's menu item the entry was made from; not owned (nil for none).
  fmx::TMenuItem* Source() const { return FSource; }
  void SetSource(fmx::TMenuItem* AValue) { FSource = AValue; }
  // Empty at first.
  TVKOZRLBitmap& Bitmap() { return *FBitmap; }

 protected:
  TVKOZRLWebBrowserContextMenuItem();

 private:
  String FCaption;
  TVKOZRLWebBrowserContextMenuItemList FChildren;
  bool FEnabled = true;
  TVKOZRLWebBrowserContextMenuItemKind FKind = ikMenuItem;
  bool FChecked = false;
  fmx::TMenuItem* FSource = nullptr;
  std::unique_ptr<TVKOZRLBitmap> FBitmap;
};

// The entries a back end makes from an application's popup menu.
class TVKOZRLWebBrowserCustomContextMenuItem : public TVKOZRLWebBrowserContextMenuItem {
  RTL_CLASS(TVKOZRLWebBrowserCustomContextMenuItem, TVKOZRLWebBrowserContextMenuItem)

 protected:
  TVKOZRLWebBrowserCustomContextMenuItem() = default;
};

enum TVKOZRLWebBrowserDownloadState : rtl::Byte { dsInProgress, dsInterrupted, dsCompleted, dsCancelled };

// A download of the engine; NativeHandle is the engine's object (nil when it has none).
class TVKOZRLWebBrowserDownload : public rtl::TObject {
  RTL_CLASS(TVKOZRLWebBrowserDownload, rtl::TObject)

 public:
  TVKOZRLWebBrowserDownloadState State() const { return FState; }
  void SetState(TVKOZRLWebBrowserDownloadState AValue) { FState = AValue; }
  void* NativeHandle() const { return FNativeHandle; }
  void SetNativeHandle(void* AValue) { FNativeHandle = AValue; }

 protected:
  TVKOZRLWebBrowserDownload() = default;

 private:
  TVKOZRLWebBrowserDownloadState FState = dsInProgress;
  void* FNativeHandle = nullptr;
};

enum TVKOZRLWebBrowserPrintOrientation : rtl::Byte { poPortrait, poLandscape };

struct TVKOZRLWebBrowserPrintSettings {
  TVKOZRLWebBrowserPrintOrientation Orientation = poPortrait;
  double ScaleFactor = 1;
  bool PrintBackgrounds = false;
  bool PrintHeaderAndFooter = false;
};

// ---------------------------------------------------------------------------------------
// The back-end interfaces, methods in interface order

struct IVKOZRLCustomWebBrowser : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{F74562D0-56C7-4ED2-B01B-8C9C16DD9361}");
  virtual void SetFocus() = 0;
  virtual void SetUserAgent(const String& AValue) = 0;
  virtual void SetURL(const String& AValue) = 0;
  virtual void SetExternalBrowser(bool AValue) = 0;
  virtual void SetEnableContextMenu(bool AValue) = 0;
  virtual void SetEnableShowDebugConsole(bool AValue) = 0;
  virtual void SetEnableAcceleratorKeys(bool AValue) = 0;
  virtual void SetCacheFolderName(const String& AValue) = 0;
  virtual void SetAutoClearCache(bool AValue) = 0;
  virtual void SetCacheFolder(const String& AValue) = 0;
  virtual void Navigate(const String& AURL) = 0;
  virtual void Navigate() = 0;
  virtual void LoadHTML(const String& AHTML) = 0;
  virtual void LoadFile(const String& AFileName) = 0;
  virtual void GoForward() = 0;
  virtual void GoBack() = 0;
  virtual void Reload() = 0;
  virtual void Close() = 0;
  virtual void StopLoading() = 0;
  virtual void AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject) = 0;
  virtual void RemoveBridge(const String& ABridgeName) = 0;
  virtual void UpdateBounds() = 0;
  virtual void CaptureScreenShot() = 0;
  virtual void UpdateVisible() = 0;
  virtual void UpdateEnabled() = 0;
  virtual void BeforeChangeParent() = 0;
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual void ClearCache() = 0;
  virtual void ShowDebugConsole() = 0;
  virtual String GetUserAgent() = 0;
  virtual String GetURL() = 0;
  virtual bool GetExternalBrowser() = 0;
  virtual bool GetEnableContextMenu() = 0;
  virtual bool GetEnableShowDebugConsole() = 0;
  virtual bool GetEnableAcceleratorKeys() = 0;
  virtual void ExecuteJavascript(const String& AScript, const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent,
                                 const rtl::TNotifyEvent& ACallback) = 0;
  virtual void* NativeEnvironment() = 0;
  virtual void* NativeBrowser() = 0;
  virtual void* GetBrowserInstance() = 0;
  virtual bool CanGoBack() = 0;
  virtual bool CanGoForward() = 0;
  virtual void* NativeDialog() = 0;
  virtual bool IsFMXBrowser() = 0;
  virtual String GetCacheFolderName() = 0;
  virtual bool GetAutoClearCache() = 0;
  virtual String GetCacheFolder() = 0;
  virtual void UpdateContentFromControl() = 0;
};
using IVKOZRLCustomWebBrowserPtr = rtl::TIntfPtr<IVKOZRLCustomWebBrowser>;

struct IVKOZRLCustomWebBrowserCookies : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{A50ABF08-0A6F-4877-AC92-FC834CF36AE6}");
  // The answer arrives later through the control's DoGetCookies.
  virtual void GetCookies(const String& AURI) = 0;
  virtual void AddCookie(const TVKOZRLWebBrowserCookie& ACookie) = 0;
  virtual void DeleteAllCookies() = 0;
  virtual void DeleteCookie(const String& AName, const String& ADomain, const String& APath) = 0;
};

struct IVKOZRLCustomWebBrowserInfo : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{43874330-E5C3-4E49-AFFA-42FEB5CD953F}");
  virtual String GetDocumentTitle() = 0;
  virtual String GetBrowserVersion() = 0;
  virtual String GetUserDataFolder() = 0;
  virtual bool GetContainsFullScreenElement() = 0;
  virtual rtl::NativeInt GetParentWindowHandle() = 0;
};

// The developer-tools protocol, downloads and the cache folder of the desktop engine.
struct IVKOZRLCustomWebBrowserEdge : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{A62871CD-EBA8-4F73-A282-FA0EA6FAF7F2}");
  virtual void SubscribeDevtools(const String& AEventName) = 0;
  virtual void SetupStartDomains() = 0;
  virtual void EnableDevToolDomain(const String& ADomain, const String& AParameters) = 0;
  virtual void DisableDevToolDomain(const String& ADomain) = 0;
  virtual void CallDevToolsProtocolMethod(const String& AMethodName, const String& AParametersAsJSON) = 0;
  virtual void RegisterDevToolsReceiverMessages(const String& AEventName, bool AEnableDomain) = 0;
  virtual void InternalDevToolsEventReceived(const String& AEventName, const String& AData) = 0;
  virtual bool RemoveDevToolsEventReceived(const String& AEventName) = 0;
  virtual void DevToolsMethodCompleted(const String& AMethodName, const String& AResultAsJSON) = 0;
  virtual void DevToolsEventReceived(const String& AEventName, const String& AData) = 0;
  virtual void OpenTaskManagerWindow() = 0;
  virtual void CancelDownload(TVKOZRLWebBrowserDownload* ADownload) = 0;
  virtual void PauseDownload(TVKOZRLWebBrowserDownload* ADownload) = 0;
  virtual void ResumeDownload(TVKOZRLWebBrowserDownload* ADownload) = 0;
  virtual void RemoveCacheFolder() = 0;
};

struct IVKOZRLCustomWebBrowserContextMenu : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{5E8CBD02-F8C6-4579-B389-350AB8903E3C}");
  virtual TVKOZRLWebBrowserContextMenuItemList* GetContextMenuList() = 0;
  virtual void GetPopupMenuItems(fmx::TPopupMenu* APopupMenu, TVKOZRLWebBrowserContextMenuItemList& AList) = 0;
};

struct IVKOZRLCustomWebBrowserPrint : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{5996BBAF-DEE9-4E58-8349-3D8B7A3CD627}");
  virtual void ShowPrintUI() = 0;
  virtual void Print() = 0;
  virtual void Print(const TVKOZRLWebBrowserPrintSettings& ASettings) = 0;
  virtual void PrintToPDF(const String& AFileName) = 0;
  virtual void PrintToPDF(const String& AFileName, const TVKOZRLWebBrowserPrintSettings& ASettings) = 0;
  // Nil when nothing was printed; the caller owns the stream.
  virtual std::unique_ptr<rtl::TStream> PrintToPDFStream() = 0;
  virtual std::unique_ptr<rtl::TStream> PrintToPDFStream(const TVKOZRLWebBrowserPrintSettings& ASettings) = 0;
};

struct IVKOZRLCustomWebBrowserSettings : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{57B579C7-1B7C-4B59-BBCF-DBD4F8E76FA4}");
  virtual void SetEnableScript(bool AValue) = 0;
  virtual bool GetEnableScript() = 0;
  virtual void SetAllowExternalDrop(bool AValue) = 0;
  virtual bool GetAllowExternalDrop() = 0;
};

struct IVKOZRLCustomWebBrowserEx : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{F9F55C7E-A05F-4CB4-8AB5-0F63C1F54469}");
  virtual void NavigateWithData(const String& AURL, const String& AMethod, const String& ABody,
                                rtl::TStrings* AHeaders) = 0;
  virtual void NavigateWithData(const String& AURL, const String& AMethod, rtl::TStream* ABodyStream,
                                rtl::TStrings* AHeaders) = 0;
  virtual void InternalLoadDocumentFromStream(rtl::TStream* AStream) = 0;
  virtual void LoadDefaultHTML() = 0;
};

// An object the page can send messages to (AddBridge): ObjectMessage is set to each one.
struct IVKOZRLCustomWebBrowserBridge : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{AC2934EC-9397-4A99-8E0A-1EF58803C8EA}");
  virtual String GetObjectMessage() = 0;
  virtual void SetObjectMessage(const String& AValue) = 0;
};

// ---------------------------------------------------------------------------------------
// The service and its registry

struct IVKOZRLWebBrowserService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{4B7A5FE1-A889-47C6-B40F-A611BB6266E6}");
  // A new back end serving AValue; nil when the service makes none.
  virtual IVKOZRLCustomWebBrowserPtr CreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) = 0;
  // Deletes the cookies of the process-wide store.
  virtual void DeleteCookies() = 0;
};
using IVKOZRLWebBrowserServicePtr = rtl::TIntfPtr<IVKOZRLWebBrowserService>;

// The base of the back ends' services: CreateWebBrowser hands out what DoCreateWebBrowser
// makes. A service keeps no reference to the back ends it made.
class TVKOZRLWebBrowserFactoryService : public rtl::TInterfacedObject, public IVKOZRLWebBrowserService {
  RTL_CLASS(TVKOZRLWebBrowserFactoryService, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLWebBrowserService)

 public:
  IVKOZRLCustomWebBrowserPtr CreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) override;
  // Does nothing.
  void DeleteCookies() override;

 protected:
  TVKOZRLWebBrowserFactoryService() = default;
  // Raises EAbstractError "Abstract Error" unless a back end's service overrides it.
  virtual IVKOZRLCustomWebBrowserPtr DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue);
};

// The registry of browser services keyed by interface GUID, shared by every back end.
class TVKOZRLWebBrowserPlatformServices : public TVKOZRLPlatformServiceRegistry {
  RTL_CLASS(TVKOZRLWebBrowserPlatformServices, TVKOZRLPlatformServiceRegistry)

 public:
  // The registry, made on first use, living as long as the process.
  static TVKOZRLWebBrowserPlatformServices* Current();

 protected:
  TVKOZRLWebBrowserPlatformServices() = default;
};

// The registration functions every browser back end's unit offers (see
// TVKOZRLServiceRegistration).
template <class TService>
using TVKOZRLWebBrowserServiceRegistration =
    TVKOZRLServiceRegistration<TVKOZRLWebBrowserPlatformServices, IVKOZRLWebBrowserService, TService>;

// ---------------------------------------------------------------------------------------
// The control

using TVKOZRLCustomWebBrowserBeforeNavigateEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLCustomWebBrowserBeforeNavigateParams& Params)>;
using TVKOZRLCustomWebBrowserNavigateCompleteEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLCustomWebBrowserNavigateCompleteParams& Params)>;
using TVKOZRLCustomWebBrowserCaptureScreenShotEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLBitmap* AScreenShot)>;
using TVKOZRLCustomWebBrowserGetCookiesEvent =
    std::function<void(rtl::TObject* Sender, const TVKOZRLWebBrowserCookies& ACookies)>;
using TVKOZRLCustomWebBrowserDevToolsEvent =
    std::function<void(rtl::TObject* Sender, const String& AName, const String& AData)>;

class TVKOZRLCustomWebBrowser : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLCustomWebBrowser, TVKOZRLCustomControl)

 public:
  // How long ExecuteJavaScriptSync waits for a result at most.
  static constexpr rtl::Integer kExecuteJavaScriptSyncTimeoutMs = 10000;

  // DeInitialize, then the back end goes with the last reference.
  ~TVKOZRLCustomWebBrowser() override;

  // The back end; nil without a registered service.
  const IVKOZRLCustomWebBrowserPtr& WebBrowser() const { return FWebBrowser; }

  // Puts the back end's native view on the control's form, sizes and shows it as the
  // control is, then calls Initialized. Call it once the control is on its form.
  void Initialize();
  // Takes the native view off its form and drops what is pending.
  void DeInitialize();

  void Navigate(const String& AURL);
  void Navigate();
  void LoadHTML(const String& AHTML);
  void LoadFile(const String& AFileName);
  void GoForward();
  void GoBack();
  void Reload();
  void StopLoading();
  bool CanGoBack();
  bool CanGoForward();
  void CaptureScreenShot();
  void AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject);
  void RemoveBridge(const String& ABridgeName);
  void ExecuteJavaScript(const String& AScript, const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent = {},
                         const rtl::TNotifyEvent& ACallback = {});
  // Runs AScript and waits for its result, running the main loop meanwhile; empty without
  // a back end, for a script without a text result, and when no result came within
  // kExecuteJavaScriptSyncTimeoutMs.
  String ExecuteJavaScriptSync(const String& AScript);
  // The cookies arrive later through OnGetCookies.
  void GetCookies(const String& AURI = {});
  void DeleteAllCookies();
  void DeleteCookie(const String& AName, const String& ADomain, const String& APath);

  // Properties forwarded to the back end.
  String URL();
  void SetURL(const String& AValue);
  String UserAgent();
  void SetUserAgent(const String& AValue);
  bool ExternalBrowser();
  void SetExternalBrowser(bool AValue);
  bool EnableContextMenu();
  bool EnableShowDebugConsole();
  bool EnableAcceleratorKeys();
  virtual void SetEnableContextMenu(bool AValue);
  virtual void SetEnableShowDebugConsole(bool AValue);
  virtual void SetEnabledAcceleratorKeys(bool AValue);
  // Whether the page shows while designing; True at first.
  bool DesigntimeEnabled() const { return FDesigntimeEnabled; }
  void SetDesigntimeEnabled(bool AValue);

  void SetEnabled(bool Value) override;
  // Hidden or shown with the native view.
  void SetVisibleEx(bool AValue);

  // --- The hooks the back ends call.

  // Before each navigation and for each message of the page; Params.Cancel stops a
  // navigation. Fires OnBeforeNavigate.
  virtual void BeforeNavigate(TVKOZRLCustomWebBrowserBeforeNavigateParams& Params);
  // Fires OnNavigateComplete.
  virtual void NavigateComplete(TVKOZRLCustomWebBrowserNavigateCompleteParams& Params);
  // Fires OnCloseForm.
  virtual void DoCloseForm();
  // The bitmap belongs to the caller. Fires OnCaptureScreenShot.
  virtual void DoCaptureScreenShot(TVKOZRLBitmap* AScreenShot);
  // Fires OnGetCookies.
  virtual void DoGetCookies(const TVKOZRLWebBrowserCookies& ACookies);
  virtual void DoDevToolsMethodCompleted(const String& AMethodName, const String& AResultAsJSON);
  virtual void DoDevToolsSubscribedEvent(const String& AEventName, const String& AData);
  // Whether the native view may show: designing hides it unless DesigntimeEnabled.
  virtual bool CanBeVisible();

  const TVKOZRLCustomWebBrowserBeforeNavigateEvent& OnBeforeNavigate() const { return FOnBeforeNavigate; }
  void SetOnBeforeNavigate(TVKOZRLCustomWebBrowserBeforeNavigateEvent Value) { FOnBeforeNavigate = std::move(Value); }
  const TVKOZRLCustomWebBrowserNavigateCompleteEvent& OnNavigateComplete() const { return FOnNavigateComplete; }
  void SetOnNavigateComplete(TVKOZRLCustomWebBrowserNavigateCompleteEvent Value) {
    FOnNavigateComplete = std::move(Value);
  }
  const TVKOZRLCustomWebBrowserCaptureScreenShotEvent& OnCaptureScreenShot() const { return FOnCaptureScreenShot; }
  void SetOnCaptureScreenShot(TVKOZRLCustomWebBrowserCaptureScreenShotEvent Value) {
    FOnCaptureScreenShot = std::move(Value);
  }
  const TVKOZRLCustomWebBrowserGetCookiesEvent& OnGetCookies() const { return FOnGetCookies; }
  void SetOnGetCookies(TVKOZRLCustomWebBrowserGetCookiesEvent Value) { FOnGetCookies = std::move(Value); }
  const rtl::TNotifyEvent& OnCloseForm() const { return FOnCloseForm; }
  void SetOnCloseForm(rtl::TNotifyEvent Value) { FOnCloseForm = std::move(Value); }
  const TVKOZRLCustomWebBrowserDevToolsEvent& OnDevToolsMethodCompleted() const { return FOnDevToolsMethodCompleted; }
  void SetOnDevToolsMethodCompleted(TVKOZRLCustomWebBrowserDevToolsEvent Value) {
    FOnDevToolsMethodCompleted = std::move(Value);
  }
  const TVKOZRLCustomWebBrowserDevToolsEvent& OnDevToolsSubscribedEvent() const { return FOnDevToolsSubscribedEvent; }
  void SetOnDevToolsSubscribedEvent(TVKOZRLCustomWebBrowserDevToolsEvent Value) {
    FOnDevToolsSubscribedEvent = std::move(Value);
  }

 protected:
  TVKOZRLCustomWebBrowser() = default;
  using inherited::Create;
  // Creates the back end through the registered service.
  void Create(rtl::TComponent* AOwner) override;
  // After Initialize placed the native view; the base does nothing.
  virtual void Initialized();
  // The native view follows the control's size.
  void DoResize() override;

 private:
  IVKOZRLCustomWebBrowserPtr FWebBrowser;
  bool FDesigntimeEnabled = true;
  TVKOZRLCustomWebBrowserBeforeNavigateEvent FOnBeforeNavigate;
  TVKOZRLCustomWebBrowserNavigateCompleteEvent FOnNavigateComplete;
  TVKOZRLCustomWebBrowserCaptureScreenShotEvent FOnCaptureScreenShot;
  TVKOZRLCustomWebBrowserGetCookiesEvent FOnGetCookies;
  rtl::TNotifyEvent FOnCloseForm;
  TVKOZRLCustomWebBrowserDevToolsEvent FOnDevToolsMethodCompleted;
  TVKOZRLCustomWebBrowserDevToolsEvent FOnDevToolsSubscribedEvent;
};

// The browser control as applications place it.
class TVKOZRLWebBrowser : public TVKOZRLCustomWebBrowser {
  RTL_CLASS(TVKOZRLWebBrowser, TVKOZRLCustomWebBrowser)

 protected:
  TVKOZRLWebBrowser() = default;
};

// A browser in a form of its own: the popup shows a URL and closes with the page.
class TVKOZRLWebBrowserPopup : public rtl::TComponent {
  RTL_CLASS(TVKOZRLWebBrowserPopup, rtl::TComponent)

 public:
  ~TVKOZRLWebBrowserPopup() override;
  const String& URL() const { return FURL; }
  void SetURL(const String& AValue) { FURL = AValue; }
  bool ExternalBrowser() const { return FExternalBrowser; }
  void SetExternalBrowser(bool AValue) { FExternalBrowser = AValue; }
  // Makes the form with a browser filling it, initializes the browser, navigates to URL and
  // shows the form. The page's Close (or Close here) hides the form and fires OnClose.
  void Open();
  void Close();
  // The form and browser of the last Open; nil before.
  fmx::TForm* Form() const { return FForm; }
  TVKOZRLWebBrowser* WebBrowser() const { return FWebBrowser; }
  const rtl::TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(rtl::TNotifyEvent Value) { FOnClose = std::move(Value); }

 protected:
  TVKOZRLWebBrowserPopup() = default;

 private:
  String FURL;
  bool FExternalBrowser = false;
  fmx::TForm* FForm = nullptr;
  TVKOZRLWebBrowser* FWebBrowser = nullptr;
  rtl::TNotifyEvent FOnClose;
};

}  // namespace vkozrl
