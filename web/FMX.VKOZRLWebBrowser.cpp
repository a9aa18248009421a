/*
 * Implements the web browser control, its service registry and the popup form that hosts a
 * browser. Create looks up the service registered under IVKOZRLWebBrowserService and keeps the
 * back end it makes in FWebBrowser. Nearly every control method then forwards to that back end,
 * and does nothing or answers empty or False when there is none. Back ends call the hook methods
 * near the end, such as BeforeNavigate and DoCloseForm, and these fire the application's events.
 * The popup builds a form with a browser filling it and closes it when the page asks.
 */
#include "web/FMX.VKOZRLWebBrowser.h"

#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/web/WebKit.h"
#include "rtl/Exceptions.h"

namespace vkozrl {

// Every item starts with its own empty bitmap, so Bitmap() can always dereference FBitmap.
TVKOZRLWebBrowserContextMenuItem::TVKOZRLWebBrowserContextMenuItem() : FBitmap(rtl::New<TVKOZRLBitmap>()) {}

// ---------------------------------------------------------------------------------------
// The service and its registry

IVKOZRLCustomWebBrowserPtr TVKOZRLWebBrowserFactoryService::CreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) {
  // The service does not record the back end it hands out; the caller holds the only reference.
  return DoCreateWebBrowser(AValue);
}

void TVKOZRLWebBrowserFactoryService::DeleteCookies() {}

IVKOZRLCustomWebBrowserPtr TVKOZRLWebBrowserFactoryService::DoCreateWebBrowser(TVKOZRLCustomWebBrowser*) {
  // A service that does not override this makes CreateWebBrowser throw, so the control's Create
  // raises instead of going on without a back end.
  throw rtl::EAbstractError(u"Abstract Error");
}

TVKOZRLWebBrowserPlatformServices* TVKOZRLWebBrowserPlatformServices::Current() {
  // The function-local static is built once, on the first call, and is never deleted here, so the
  // same registry serves every caller for the life of the process.
  static TVKOZRLWebBrowserPlatformServices* registry = rtl::New<TVKOZRLWebBrowserPlatformServices>();
  return registry;
}

// ---------------------------------------------------------------------------------------
// The control

void TVKOZRLCustomWebBrowser::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  IVKOZRLWebBrowserServicePtr service;
  // When no service is registered, FWebBrowser stays nil and every forwarding method below quietly
  // does nothing.
  if (TVKOZRLWebBrowserPlatformServices::Current()->SupportsPlatformService(IVKOZRLWebBrowserService::IID, service))
    FWebBrowser = service->CreateWebBrowser(this);
}

TVKOZRLCustomWebBrowser::~TVKOZRLCustomWebBrowser() {
  // The back end keeps a plain reference to this control: it must hear of nothing more.
  DeInitialize();
  // This drops only the control's reference; the back end goes away once no other reference
  // remains.
  FWebBrowser.Reset();
}

void TVKOZRLCustomWebBrowser::Initialize() {
  // Without a back end, Initialized is skipped as well.
  if (!FWebBrowser) return;
  FWebBrowser->Initialize();
  // Bounds, visibility and enabled state are pushed after the back end's Initialize, so the newly
  // placed native view matches the control's current size and state.
  FWebBrowser->UpdateBounds();
  FWebBrowser->UpdateVisible();
  FWebBrowser->UpdateEnabled();
  Initialized();
}

void TVKOZRLCustomWebBrowser::DeInitialize() {
  if (FWebBrowser) FWebBrowser->DeInitialize();
}

void TVKOZRLCustomWebBrowser::Initialized() {}

void TVKOZRLCustomWebBrowser::DoResize() {
  inherited::DoResize();
  // The inherited resize runs first, so UpdateBounds reads the control's new size.
  if (FWebBrowser) FWebBrowser->UpdateBounds();
}

void TVKOZRLCustomWebBrowser::SetEnabled(bool Value) {
  inherited::SetEnabled(Value);
  if (FWebBrowser) FWebBrowser->UpdateEnabled();
}

void TVKOZRLCustomWebBrowser::SetVisibleEx(bool AValue) {
  SetVisible(AValue);
  if (FWebBrowser) FWebBrowser->UpdateVisible();
}

void TVKOZRLCustomWebBrowser::SetDesigntimeEnabled(bool AValue) {
  // Setting the same value again returns early and does not call the back end.
  if (FDesigntimeEnabled == AValue) return;
  FDesigntimeEnabled = AValue;
  if (FWebBrowser) FWebBrowser->UpdateVisible();
}

// At run time this is always True; while designing it follows DesigntimeEnabled, for example False
// when DesigntimeEnabled was set to False.
bool TVKOZRLCustomWebBrowser::CanBeVisible() { return FDesigntimeEnabled || !IsDesigning(); }

void TVKOZRLCustomWebBrowser::Navigate(const String& AURL) {
  if (FWebBrowser) FWebBrowser->Navigate(AURL);
}

void TVKOZRLCustomWebBrowser::Navigate() {
  if (FWebBrowser) FWebBrowser->Navigate();
}

void TVKOZRLCustomWebBrowser::LoadHTML(const String& AHTML) {
  if (FWebBrowser) FWebBrowser->LoadHTML(AHTML);
}

void TVKOZRLCustomWebBrowser::LoadFile(const String& AFileName) {
  if (FWebBrowser) FWebBrowser->LoadFile(AFileName);
}

void TVKOZRLCustomWebBrowser::GoForward() {
  if (FWebBrowser) FWebBrowser->GoForward();
}

void TVKOZRLCustomWebBrowser::GoBack() {
  if (FWebBrowser) FWebBrowser->GoBack();
}

void TVKOZRLCustomWebBrowser::Reload() {
  if (FWebBrowser) FWebBrowser->Reload();
}

void TVKOZRLCustomWebBrowser::StopLoading() {
  if (FWebBrowser) FWebBrowser->StopLoading();
}

// Short-circuits to False when there is no back end.
bool TVKOZRLCustomWebBrowser::CanGoBack() { return FWebBrowser && FWebBrowser->CanGoBack(); }

bool TVKOZRLCustomWebBrowser::CanGoForward() { return FWebBrowser && FWebBrowser->CanGoForward(); }

void TVKOZRLCustomWebBrowser::CaptureScreenShot() {
  if (FWebBrowser) FWebBrowser->CaptureScreenShot();
}

void TVKOZRLCustomWebBrowser::AddBridge(const String& ABridgeName, rtl::TObject* ABridgeObject) {
  if (FWebBrowser) FWebBrowser->AddBridge(ABridgeName, ABridgeObject);
}

void TVKOZRLCustomWebBrowser::RemoveBridge(const String& ABridgeName) {
  if (FWebBrowser) FWebBrowser->RemoveBridge(ABridgeName);
}

void TVKOZRLCustomWebBrowser::ExecuteJavaScript(const String& AScript,
                                                const TVKOZRLWebBrowserJavaScriptCompleteEvent& ACompleteEvent,
                                                const rtl::TNotifyEvent& ACallback) {
  if (FWebBrowser) FWebBrowser->ExecuteJavascript(AScript, ACompleteEvent, ACallback);
}

String TVKOZRLCustomWebBrowser::ExecuteJavaScriptSync(const String& AScript) {
  if (!FWebBrowser) return {};
  // The answer may come after this call gave up: it then writes into the shared state only.
  struct TAnswer {
    String Value;
    bool Done = false;
  };
  // The completion lambda holds its own shared_ptr copy, so TAnswer stays alive for a late answer
  // even after this frame has returned.
  auto answer = std::make_shared<TAnswer>();
  FWebBrowser->ExecuteJavascript(AScript,
                                 [answer](const String& AValue) {
                                   answer->Value = AValue;
                                   answer->Done = true;
                                 },
                                 {});
  // The loop stops as soon as Done is set, or after kExecuteJavaScriptSyncTimeoutMs (10000 ms).
  ios::RunLoopUntil([&] { return answer->Done; }, kExecuteJavaScriptSyncTimeoutMs);
  // After a timeout the result is empty, even if the answer arrives later.
  return answer->Done ? answer->Value : String();
}

void TVKOZRLCustomWebBrowser::GetCookies(const String& AURI) {
  rtl::TIntfPtr<IVKOZRLCustomWebBrowserCookies> cookies;
  // Supports asks the back end for the cookie interface; a nil back end, or one without that
  // interface, makes the call do nothing.
  if (rtl::Supports(FWebBrowser, IVKOZRLCustomWebBrowserCookies::IID, cookies)) cookies->GetCookies(AURI);
}

void TVKOZRLCustomWebBrowser::DeleteAllCookies() {
  rtl::TIntfPtr<IVKOZRLCustomWebBrowserCookies> cookies;
  if (rtl::Supports(FWebBrowser, IVKOZRLCustomWebBrowserCookies::IID, cookies)) cookies->DeleteAllCookies();
}

void TVKOZRLCustomWebBrowser::DeleteCookie(const String& AName, const String& ADomain, const String& APath) {
  rtl::TIntfPtr<IVKOZRLCustomWebBrowserCookies> cookies;
  if (rtl::Supports(FWebBrowser, IVKOZRLCustomWebBrowserCookies::IID, cookies))
    cookies->DeleteCookie(AName, ADomain, APath);
}

String TVKOZRLCustomWebBrowser::URL() { return FWebBrowser ? FWebBrowser->GetURL() : String(); }

void TVKOZRLCustomWebBrowser::SetURL(const String& AValue) {
  if (FWebBrowser) FWebBrowser->SetURL(AValue);
}

String TVKOZRLCustomWebBrowser::UserAgent() { return FWebBrowser ? FWebBrowser->GetUserAgent() : String(); }

void TVKOZRLCustomWebBrowser::SetUserAgent(const String& AValue) {
  if (FWebBrowser) FWebBrowser->SetUserAgent(AValue);
}

bool TVKOZRLCustomWebBrowser::ExternalBrowser() { return FWebBrowser && FWebBrowser->GetExternalBrowser(); }

void TVKOZRLCustomWebBrowser::SetExternalBrowser(bool AValue) {
  if (FWebBrowser) FWebBrowser->SetExternalBrowser(AValue);
}

bool TVKOZRLCustomWebBrowser::EnableContextMenu() { return FWebBrowser && FWebBrowser->GetEnableContextMenu(); }

bool TVKOZRLCustomWebBrowser::EnableShowDebugConsole() {
  return FWebBrowser && FWebBrowser->GetEnableShowDebugConsole();
}

bool TVKOZRLCustomWebBrowser::EnableAcceleratorKeys() { return FWebBrowser && FWebBrowser->GetEnableAcceleratorKeys(); }

void TVKOZRLCustomWebBrowser::SetEnableContextMenu(bool AValue) {
  if (FWebBrowser) FWebBrowser->SetEnableContextMenu(AValue);
}

void TVKOZRLCustomWebBrowser::SetEnableShowDebugConsole(bool AValue) {
  if (FWebBrowser) FWebBrowser->SetEnableShowDebugConsole(AValue);
}

void TVKOZRLCustomWebBrowser::SetEnabledAcceleratorKeys(bool AValue) {
  if (FWebBrowser) FWebBrowser->SetEnableAcceleratorKeys(AValue);
}

void TVKOZRLCustomWebBrowser::BeforeNavigate(TVKOZRLCustomWebBrowserBeforeNavigateParams& Params) {
  // An unassigned handler leaves Params as the back end filled it, so Cancel stays False and the
  // navigation goes ahead.
  if (FOnBeforeNavigate) FOnBeforeNavigate(this, Params);
}

void TVKOZRLCustomWebBrowser::NavigateComplete(TVKOZRLCustomWebBrowserNavigateCompleteParams& Params) {
  if (FOnNavigateComplete) FOnNavigateComplete(this, Params);
}

// Back ends call this when the page asks to close; the popup routes it to its own Close.
void TVKOZRLCustomWebBrowser::DoCloseForm() {
  if (FOnCloseForm) FOnCloseForm(this);
}

void TVKOZRLCustomWebBrowser::DoCaptureScreenShot(TVKOZRLBitmap* AScreenShot) {
  if (FOnCaptureScreenShot) FOnCaptureScreenShot(this, AScreenShot);
}

void TVKOZRLCustomWebBrowser::DoGetCookies(const TVKOZRLWebBrowserCookies& ACookies) {
  if (FOnGetCookies) FOnGetCookies(this, ACookies);
}

void TVKOZRLCustomWebBrowser::DoDevToolsMethodCompleted(const String& AMethodName, const String& AResultAsJSON) {
  if (FOnDevToolsMethodCompleted) FOnDevToolsMethodCompleted(this, AMethodName, AResultAsJSON);
}

void TVKOZRLCustomWebBrowser::DoDevToolsSubscribedEvent(const String& AEventName, const String& AData) {
  if (FOnDevToolsSubscribedEvent) FOnDevToolsSubscribedEvent(this, AEventName, AData);
}

// ---------------------------------------------------------------------------------------
// The popup

TVKOZRLWebBrowserPopup::~TVKOZRLWebBrowserPopup() { delete FForm; }

void TVKOZRLWebBrowserPopup::Open() {
  // Any form from an earlier Open is deleted first. FWebBrowser is not deleted here, because it
  // was made with that old form as its owner.
  delete std::exchange(FForm, nullptr);
  FForm = fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr);
  FWebBrowser = rtl::New<TVKOZRLWebBrowser>(FForm);
  FWebBrowser->SetParent(FForm);
  FWebBrowser->SetAlign(fmx::TAlignLayout::Client);
  // The lambda keeps a plain this pointer, so the popup has to outlive the browser it made.
  FWebBrowser->SetOnCloseForm([this](rtl::TObject*) { Close(); });
  FWebBrowser->SetExternalBrowser(FExternalBrowser);
  // The form is shown before Initialize because Initialize puts the native view on the control's
  // form.
  FForm->Show();
  FWebBrowser->Initialize();
  // Navigation comes last, once the native view exists.
  FWebBrowser->Navigate(FURL);
}

void TVKOZRLWebBrowserPopup::Close() {
  // Closing with no form, or with a form that is already hidden, does nothing, so OnClose fires at
  // most once for each time the form is shown.
  if (!FForm || !FForm->Visible()) return;
  FForm->Hide();
  if (FOnClose) FOnClose(this);
}

}  // namespace vkozrl
