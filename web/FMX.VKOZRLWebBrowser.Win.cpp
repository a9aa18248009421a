/*
 * Windows web-browser backend, built by the service for one web control. It keeps the URL,
 * external-browser, accelerator-key and cache settings in fields, and derives the full cache path
 * from the cache settings. It also turns FMX popup menus into context-menu item lists, maps
 * devtools names to domain enable and disable calls, and forwards devtools results and events to
 * the owning control. The engine operations do nothing, and the engine queries answer empty,
 * false, 0 or nil. The webbrowserwin functions register the service and derive an application name
 * from a program path.
 */
#include "web/FMX.VKOZRLWebBrowser.Win.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FilePaths.h"
#include "rtl/StandardPaths.h"

namespace vkozrl {

void TVKOZRLWinWebBrowser::Create(TVKOZRLCustomWebBrowser* AWebControl) {
  inherited::Create();
  FWebControl = AWebControl;
  // FCacheFolderName and FCacheFolder are set before UpdateCacheFolderName, which combines them
  // into the full path.
  FCacheFolderName = u"EdgeCache";
  FCacheFolder = TVKOZRLUtils::AddBackslash(TVKOZRLUtils::AddBackslash(TVKOZRLUtils::GetTempPath()) +
                                            webbrowserwin::ApplicationNameOf(rtl::GetProgramFileName()));
  UpdateCacheFolderName();
}

TVKOZRLWinWebBrowser::~TVKOZRLWinWebBrowser() = default;

void TVKOZRLWinWebBrowser::UpdateCacheFolderName() {
  // An empty folder name falls back to the application name. For example, with program Foo.exe the
  // last part becomes "Foo".
  const String last =
      FCacheFolderName.empty() ? webbrowserwin::ApplicationNameOf(rtl::GetProgramFileName()) : FCacheFolderName;
  FFullCacheFolderName = TVKOZRLUtils::AddBackslash(FCacheFolder) + last;
}

// ---------------------------------------------------------------------------------------
// What this build keeps

void TVKOZRLWinWebBrowser::SetURL(const String& AValue) { FURL = AValue; }
String TVKOZRLWinWebBrowser::GetURL() { return FURL; }
// Hands the stored FURL to the one-argument Navigate.
void TVKOZRLWinWebBrowser::Navigate() { Navigate(FURL); }
void TVKOZRLWinWebBrowser::SetExternalBrowser(bool AValue) { FExternalBrowser = AValue; }
bool TVKOZRLWinWebBrowser::GetExternalBrowser() { return FExternalBrowser; }
void TVKOZRLWinWebBrowser::SetEnableAcceleratorKeys(bool AValue) { FEnableAcceleratorKeys = AValue; }
bool TVKOZRLWinWebBrowser::GetEnableAcceleratorKeys() { return FEnableAcceleratorKeys; }

void TVKOZRLWinWebBrowser::SetCacheFolderName(const String& AValue) {
  FCacheFolderName = AValue;
  // Each cache setter recomputes the full path, so FFullCacheFolderName never lags behind either
  // part.
  UpdateCacheFolderName();
}

String TVKOZRLWinWebBrowser::GetCacheFolderName() { return FCacheFolderName; }

void TVKOZRLWinWebBrowser::SetCacheFolder(const String& AValue) {
  FCacheFolder = AValue;
  UpdateCacheFolderName();
}

String TVKOZRLWinWebBrowser::GetCacheFolder() { return FCacheFolder; }
void TVKOZRLWinWebBrowser::SetAutoClearCache(bool AValue) { FAutoClearCache = AValue; }
bool TVKOZRLWinWebBrowser::GetAutoClearCache() { return FAutoClearCache; }

void TVKOZRLWinWebBrowser::Close() {
  // With no control attached, Close does nothing.
  if (FWebControl) FWebControl->DoCloseForm();
}

// After this, the next GetContextMenuList builds a fresh, empty list.
void TVKOZRLWinWebBrowser::DeInitialize() { FContextMenuList.reset(); }
bool TVKOZRLWinWebBrowser::IsFMXBrowser() { return true; }

// ---------------------------------------------------------------------------------------
// Context menu

TVKOZRLWebBrowserContextMenuItemList* TVKOZRLWinWebBrowser::GetContextMenuList() {
  // The list is created on first request and owned by this object.
  if (!FContextMenuList) FContextMenuList = std::make_unique<TVKOZRLWebBrowserContextMenuItemList>(true);
  return FContextMenuList.get();
}

namespace {

// One level of menu items into AList; sub-menus recurse into their item's children.
template <class TMenu>
void GetMenuItems(TMenu& AMenu, TVKOZRLWebBrowserContextMenuItemList& AList) {
  for (rtl::Integer i = 0; i < AMenu.ItemsCount(); ++i) {
    fmx::TMenuItem* source = AMenu.Items(i);
    auto* item = rtl::New<TVKOZRLWebBrowserCustomContextMenuItem>();
    // Each entry is added before it is filled, so the list keeps the menu's order.
    AList.Add(item);
    // Kinds are checked in order. An item with children is a sub-menu even if it has a bitmap,
    // which is then not copied. A "-" caption makes a separator only when there are no children,
    // and a radio item wins over a bitmap.
    if (source->ItemsCount() > 0) {
      item->SetKind(ikMenuItemSubMenu);
      GetMenuItems(*source, item->Children());
    } else if (source->Text() == u"-") {
      item->SetKind(ikMenuItemSeparator);
    } else if (source->RadioItem()) {
      item->SetKind(ikMenuItemRadio);
    } else if (!source->Bitmap().IsEmpty()) {
      item->SetKind(ikMenuItemBitmap);
      item->Bitmap().Assign(&source->Bitmap());
    } else {
      item->SetKind(ikMenuItem);
    }
    // Caption, enabled and checked state are copied for every kind, separators and sub-menus
    // included.
    item->SetCaption(source->Text());
    item->SetEnabled(source->Enabled());
    item->SetChecked(source->IsChecked());
    item->SetSource(source);
  }
}

}  // namespace

void TVKOZRLWinWebBrowser::GetPopupMenuItems(fmx::TPopupMenu* APopupMenu, TVKOZRLWebBrowserContextMenuItemList& AList) {
  // A nil popup menu leaves AList unchanged.
  if (APopupMenu) GetMenuItems(*APopupMenu, AList);
}

// ---------------------------------------------------------------------------------------
// Developer tools and downloads

void TVKOZRLWinWebBrowser::SubscribeDevtools(const String& AEventName) {
  // Registers with the flag false, unlike the two start domains, which use true.
  RegisterDevToolsReceiverMessages(AEventName, false);
}

void TVKOZRLWinWebBrowser::SetupStartDomains() {
  // The log entry and console API events are registered at start.
  RegisterDevToolsReceiverMessages(u"Log.entryAdded", true);
  RegisterDevToolsReceiverMessages(u"Runtime.consoleAPICalled", true);
}

namespace {

// The protocol domain of a method or event name: the part before the first ".".
String DomainOf(const String& AName) { return AName.substr(0, AName.find(u'.')); }

}  // namespace

void TVKOZRLWinWebBrowser::EnableDevToolDomain(const String& ADomain, const String& AParameters) {
  // DomainOf keeps everything before the first dot, or the whole name when there is none.
  // "Log.entryAdded" gives "Log", and "Network" stays "Network".
  const String name = DomainOf(ADomain);
  // "Log.entryAdded" sends "Log.enable" with "{}" when no parameters are given. "Log.enable"
  // itself and names starting with a dot send nothing.
  if (name.empty() || name + u".enable" == ADomain) return;
  CallDevToolsProtocolMethod(name + u".enable", AParameters.empty() ? String(u"{}") : AParameters);
}

void TVKOZRLWinWebBrowser::DisableDevToolDomain(const String& ADomain) {
  // For example, "Page.loadEventFired" sends "Page.disable" with "{}".
  if (!ADomain.empty()) CallDevToolsProtocolMethod(DomainOf(ADomain) + u".disable", u"{}");
}

void TVKOZRLWinWebBrowser::DevToolsMethodCompleted(const String& AMethodName, const String& AResultAsJSON) {
  // Results reach the control only while one is attached.
  if (FWebControl) FWebControl->DoDevToolsMethodCompleted(AMethodName, AResultAsJSON);
}

void TVKOZRLWinWebBrowser::DevToolsEventReceived(const String& AEventName, const String& AData) {
  if (FWebControl) FWebControl->DoDevToolsSubscribedEvent(AEventName, AData);
}

void TVKOZRLWinWebBrowser::CancelDownload(TVKOZRLWebBrowserDownload* ADownload) {
  // Only the state changes, and only for a download that has a native handle and is not completed.
  // A completed download keeps dsCompleted.
  if (ADownload && ADownload->State() != dsCompleted && ADownload->NativeHandle()) ADownload->SetState(dsCancelled);
}

void TVKOZRLWinWebBrowser::NavigateWithData(const String& AURL, const String& AMethod, const String& ABody,
                                            rtl::TStrings* AHeaders) {
  // The string is wrapped in a stream that lives only for this call, so the stream overload must
  // read it before returning.
  rtl::TStringStream body(ABody);
  // Rewound so the body is read from its first byte.
  body.SetPosition(0);
  NavigateWithData(AURL, AMethod, &body, AHeaders);
}

// ---------------------------------------------------------------------------------------
// What needs the engine: nothing here

void TVKOZRLWinWebBrowser::CallDevToolsProtocolMethod(const String&, const String&) {}
void TVKOZRLWinWebBrowser::RegisterDevToolsReceiverMessages(const String&, bool) {}
void TVKOZRLWinWebBrowser::InternalDevToolsEventReceived(const String&, const String&) {}
// Always reports that no receiver was removed.
bool TVKOZRLWinWebBrowser::RemoveDevToolsEventReceived(const String&) { return false; }
void TVKOZRLWinWebBrowser::OpenTaskManagerWindow() {}
void TVKOZRLWinWebBrowser::PauseDownload(TVKOZRLWebBrowserDownload*) {}
void TVKOZRLWinWebBrowser::ResumeDownload(TVKOZRLWebBrowserDownload*) {}
void TVKOZRLWinWebBrowser::RemoveCacheFolder() {}
String TVKOZRLWinWebBrowser::GetDocumentTitle() { return {}; }
String TVKOZRLWinWebBrowser::GetBrowserVersion() { return {}; }
String TVKOZRLWinWebBrowser::GetUserDataFolder() { return {}; }
bool TVKOZRLWinWebBrowser::GetContainsFullScreenElement() { return false; }
rtl::NativeInt TVKOZRLWinWebBrowser::GetParentWindowHandle() { return 0; }
void TVKOZRLWinWebBrowser::ShowPrintUI() {}
void TVKOZRLWinWebBrowser::Print() {}
void TVKOZRLWinWebBrowser::Print(const TVKOZRLWebBrowserPrintSettings&) {}
void TVKOZRLWinWebBrowser::PrintToPDF(const String&) {}
void TVKOZRLWinWebBrowser::PrintToPDF(const String&, const TVKOZRLWebBrowserPrintSettings&) {}
// Both PDF-stream forms answer nil, so callers must check before reading.
std::unique_ptr<rtl::TStream> TVKOZRLWinWebBrowser::PrintToPDFStream() { return nullptr; }
std::unique_ptr<rtl::TStream> TVKOZRLWinWebBrowser::PrintToPDFStream(const TVKOZRLWebBrowserPrintSettings&) {
  return nullptr;
}
void TVKOZRLWinWebBrowser::GetCookies(const String&) {}
void TVKOZRLWinWebBrowser::AddCookie(const TVKOZRLWebBrowserCookie&) {}
void TVKOZRLWinWebBrowser::DeleteAllCookies() {}
void TVKOZRLWinWebBrowser::DeleteCookie(const String&, const String&, const String&) {}
void TVKOZRLWinWebBrowser::SetEnableScript(bool) {}
bool TVKOZRLWinWebBrowser::GetEnableScript() { return false; }
void TVKOZRLWinWebBrowser::SetAllowExternalDrop(bool) {}
bool TVKOZRLWinWebBrowser::GetAllowExternalDrop() { return false; }
void TVKOZRLWinWebBrowser::NavigateWithData(const String&, const String&, rtl::TStream*, rtl::TStrings*) {}
void TVKOZRLWinWebBrowser::InternalLoadDocumentFromStream(rtl::TStream*) {}
void TVKOZRLWinWebBrowser::LoadDefaultHTML() {}
void TVKOZRLWinWebBrowser::SetFocus() {}
void TVKOZRLWinWebBrowser::SetUserAgent(const String&) {}
void TVKOZRLWinWebBrowser::SetEnableContextMenu(bool) {}
void TVKOZRLWinWebBrowser::SetEnableShowDebugConsole(bool) {}
void TVKOZRLWinWebBrowser::Navigate(const String&) {}
void TVKOZRLWinWebBrowser::LoadHTML(const String&) {}
void TVKOZRLWinWebBrowser::LoadFile(const String&) {}
void TVKOZRLWinWebBrowser::GoForward() {}
void TVKOZRLWinWebBrowser::GoBack() {}
void TVKOZRLWinWebBrowser::Reload() {}
void TVKOZRLWinWebBrowser::StopLoading() {}
void TVKOZRLWinWebBrowser::AddBridge(const String&, rtl::TObject*) {}
void TVKOZRLWinWebBrowser::RemoveBridge(const String&) {}
void TVKOZRLWinWebBrowser::UpdateBounds() {}
void TVKOZRLWinWebBrowser::CaptureScreenShot() {}
void TVKOZRLWinWebBrowser::UpdateVisible() {}
void TVKOZRLWinWebBrowser::UpdateEnabled() {}
void TVKOZRLWinWebBrowser::BeforeChangeParent() {}
void TVKOZRLWinWebBrowser::Initialize() {}
void TVKOZRLWinWebBrowser::ClearCache() {}
void TVKOZRLWinWebBrowser::ShowDebugConsole() {}
String TVKOZRLWinWebBrowser::GetUserAgent() { return {}; }
bool TVKOZRLWinWebBrowser::GetEnableContextMenu() { return false; }
bool TVKOZRLWinWebBrowser::GetEnableShowDebugConsole() { return false; }
void TVKOZRLWinWebBrowser::ExecuteJavascript(const String&, const TVKOZRLWebBrowserJavaScriptCompleteEvent&,
                                             const rtl::TNotifyEvent&) {}
void* TVKOZRLWinWebBrowser::NativeEnvironment() { return nullptr; }
void* TVKOZRLWinWebBrowser::NativeBrowser() { return nullptr; }
void* TVKOZRLWinWebBrowser::GetBrowserInstance() { return nullptr; }
bool TVKOZRLWinWebBrowser::CanGoBack() { return false; }
bool TVKOZRLWinWebBrowser::CanGoForward() { return false; }
void* TVKOZRLWinWebBrowser::NativeDialog() { return nullptr; }
void TVKOZRLWinWebBrowser::UpdateContentFromControl() {}

// ---------------------------------------------------------------------------------------
// The service and its registration

IVKOZRLCustomWebBrowserPtr TVKOZRLWinWebBrowserService::DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) {
  // Each control gets its own backend, wrapped in the interface pointer the service hands out.
  return IVKOZRLCustomWebBrowserPtr(rtl::New<TVKOZRLWinWebBrowser>(AValue));
}

void TVKOZRLWinWebBrowserService::DeleteCookies() {}

namespace webbrowserwin {

using TRegistration = TVKOZRLWebBrowserServiceRegistration<TVKOZRLWinWebBrowserService>;

// Registration goes through the generic service registration for this service class.
void RegisterWebBrowserService() { TRegistration::Register(); }
void UnRegisterWebBrowserService() { TRegistration::UnRegister(); }
IVKOZRLWebBrowserServicePtr WebBrowserService() { return TRegistration::Service(); }

String ApplicationNameOf(const String& AProgramFileName) {
  // Works on the file name only, so the directory part is dropped first.
  String name = rtl::ExtractFileName(AProgramFileName);
  const String extension = rtl::ExtractFileExt(name);
  if (!extension.empty())
    if (const std::size_t at = name.find(extension); at != String::npos) name.erase(at, extension.size());
  return name;
}

}  // namespace webbrowserwin

}  // namespace vkozrl
