// The web view stand-in over WebKitGTK: every call into GTK, GLib, the engine and libsoup.
#include "platform/web/WebKit.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Forms.h"
#include "rtl/Clock.h"
#include "rtl/Component.h"
#include "rtl/MessagePump.h"
#include "rtl/Utf8.h"

namespace ios {

namespace {

// GTK is started once, on the first web view, from the display in DISPLAY.
bool EngineReady() {
  // Both statics outlive the call, and the once flag makes later calls return the stored answer
  // directly, so a failed start is never retried.
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    // gtk_init_check reports false instead of exiting when no display can be opened; the download
    // hook is then never installed and every caller sees false.
    ready = gtk_init_check(nullptr, nullptr);
    if (!ready) return;
    // The application never asks for a download: one a page starts (a link with "download")
    // is cancelled before it has a file.
    g_signal_connect(
        webkit_web_context_get_default(), "download-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* ADownload, gpointer) { webkit_download_cancel(ADownload); }),
        nullptr);
  });
  return ready;
}

// A null string becomes an empty std::string, which loadHTMLString and setCustomUserAgent treat as
// absent.
std::string Utf8(const NSRef<NSString>& AText) { return AText ? AText->UTF8String() : std::string(); }

// Engine getters may return null; it maps to an empty rtl::String instead of reaching the UTF-8
// decoder.
rtl::String FromUtf8(const char* AText) { return AText ? rtl::Utf8ToString(AText) : rtl::String(); }

// A script string whole: the engine's C string would end at the first U+0000.
rtl::String StringOfValue(JSCValue* AValue) {
  // The bytes carry an explicit length, so the view below spans every byte, embedded zeros
  // included; empty bytes may give null data, hence the empty literal.
  GBytes* bytes = jsc_value_to_string_as_bytes(AValue);
  gsize length = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &length));
  rtl::String result = rtl::Utf8ToString(std::string_view(data ? data : "", length));
  g_bytes_unref(bytes);
  return result;
}

// A script or message value as the platform's objects.
NSRef<NSObject> ObjectOfValue(JSCValue* AValue) {
  // Undefined, null and a missing value all become a null reference; strings keep their full text
  // through StringOfValue.
  if (!AValue || jsc_value_is_undefined(AValue) || jsc_value_is_null(AValue)) return nullptr;
  if (jsc_value_is_string(AValue)) return std::make_shared<NSString>(StringOfValue(AValue));
  if (jsc_value_is_boolean(AValue)) return NSNumber::numberWithBool(jsc_value_to_boolean(AValue));
  if (jsc_value_is_number(AValue)) return std::make_shared<NSNumber>(jsc_value_to_double(AValue));
  // Any other kind, such as an object, array or function, becomes a bare NSObject that carries
  // none of its content.
  return std::make_shared<NSObject>();
}

// An answer on its way: dropped when its asker is gone by the time it arrives.
template <class F>
struct TPending {
  // A weak view of the asker's FAlive flag: it expires once the asker releases that flag, so the
  // callback can tell without touching the asker.
  std::weak_ptr<bool> Alive;
  F Handler;
  // An empty Handler also counts as not live, so an asker may pass no function without the
  // callback calling an empty std::function.
  bool Live() const { return !Alive.expired() && Handler; }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The run loop

bool RunLoopUntil(const std::function<bool()>& ADone, rtl::Integer ATimeoutMs) {
  const rtl::UInt64 start = rtl::TSystemClock().Milliseconds();
  // The loop wakes at least this often to serve the application's messages too.
  constexpr guint kSliceMs = 10;
  for (;;) {
    // Application messages are served on every turn, before ADone is asked, so a condition set by
    // a queued message is seen on that same turn.
    rtl::Application().ProcessMessages();
    if (ADone()) return true;
    // ADone is tested before the timeout, so it always gets one chance: with ATimeoutMs -5,
    // clamped to 0, the loop serves messages once, asks ADone, then returns false.
    if (rtl::TSystemClock().Milliseconds() - start >= static_cast<rtl::UInt64>(std::max(ATimeoutMs, 0))) return false;
    // The one-shot timer makes the blocking iteration below return within kSliceMs even when GLib
    // has no other event to deliver.
    const guint wake = g_timeout_add(
        kSliceMs, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    // When another event woke the iteration first, the timer is still pending; destroying it keeps
    // a stray source from piling up on each turn.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, wake)) g_source_destroy(source);
  }
}

// ---------------------------------------------------------------------------------------
// Views of forms

namespace {

// Keeps one native view per form and drops it when the form is freed.
class TFormViews : public rtl::TComponent {
  RTL_CLASS(TFormViews, rtl::TComponent)

 public:
  UIView* ViewOf(fmx::TCommonCustomForm& AForm) {
    // operator[] inserts an empty entry the first time a form is seen, which is what marks the
    // first call and triggers creation below.
    NSRef<UIView>& view = FViews[&AForm];
    if (!view) {
      view = std::make_shared<UIView>();
      // Registering once per form is enough: the removal notification erases the entry, so a freed
      // form leaves no dangling key.
      AForm.FreeNotification(this);
    }
    // The frame is refreshed on every call, so the view follows the form's current width and
    // height, not its size at creation.
    view->setFrame(CGRectMake(0, 0, AForm.Width(), AForm.Height()));
    return view.get();
  }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == rtl::opRemove) FViews.erase(AComponent);
  }

 private:
  std::map<rtl::TComponent*, NSRef<UIView>> FViews;
};

}  // namespace

UIView* FormNativeView(fmx::TCommonCustomForm& AForm) {
  // Lives as long as the process: forms freed at its end still find it.
  static TFormViews* views = rtl::New<TFormViews>(nullptr);
  return views->ViewOf(AForm);
}

// ---------------------------------------------------------------------------------------
// Script messages

// In frames other than the main one, posting goes nowhere: only the page itself talks.
constexpr const char* kSubframeGuard =
    "(function (name) {\n"
    "  if (window === window.top || !window.webkit || !window.webkit.messageHandlers) return;\n"
    "  var handler = window.webkit.messageHandlers[name];\n"
    "  if (!handler) return;\n"
    "  Object.defineProperty(Object.getPrototypeOf(handler), 'postMessage',\n"
    "                        {value: function () {}, writable: false, configurable: false});\n"
    "})";

// One user-content manager per controller, created by the first view's InitEngine; Guarded records
// whether the subframe guard script has been added yet.
struct WKUserContentController::TEngine {
  WebKitUserContentManager* Manager = webkit_user_content_manager_new();
  bool Guarded = false;
  // Disconnecting every script-message-received handler by signal id also runs each connection's
  // destroy notifier, which deletes its TMessageRoute, so no route outlives the controller it
  // points to.
  ~TEngine() {
    // Web views may keep the manager a while: nothing reaches the controller any more.
    g_signal_handlers_disconnect_matched(Manager, G_SIGNAL_MATCH_ID,
                                         g_signal_lookup("script-message-received", G_OBJECT_TYPE(Manager)), 0, nullptr,
                                         nullptr, nullptr);
    g_object_unref(Manager);
  }
};

namespace {

// Per-connection data for a message signal: which controller to call and under which name, owned
// by the signal connection.
struct TMessageRoute {
  WKUserContentController* Controller;
  std::string Name;
};

}  // namespace

WKUserContentController::WKUserContentController() = default;
WKUserContentController::~WKUserContentController() = default;

void WKUserContentController::addScriptMessageHandler(const std::shared_ptr<WKScriptMessageHandler>& AHandler,
                                                      const NSRef<NSString>& AName) {
  const std::string name = Utf8(AName);
  // A null handler or an empty name is ignored, and so is a name already present, so the first
  // handler registered under a name keeps it.
  if (!AHandler || name.empty()) return;
  for (const auto& entry : FHandlers)
    if (entry.first == name) return;
  FHandlers.emplace_back(name, AHandler);
  // Without an engine the pair is only recorded; InitEngine later replays the list through this
  // same method.
  if (!FEngine) return;
  if (!FEngine->Guarded) {
    // The guard finds the handlers' prototype through the first name registered.
    gchar* quoted = g_strescape(name.c_str(), nullptr);
    // g_strescape backslash-escapes quotes and control characters, so a name holding a double
    // quote cannot close the script's string literal early.
    const std::string source = std::string(kSubframeGuard) + "(\"" + quoted + "\");";
    g_free(quoted);
    // Injected into every frame at document start, so subframe pages find postMessage replaced
    // before any of their own scripts run.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(FEngine->Manager, script);
    webkit_user_script_unref(script);
    // One guard is enough because all handlers share the prototype it patches; later names skip
    // this block.
    FEngine->Guarded = true;
  }
  // The detail after the two colons restricts each connection to messages for its own name, so one
  // route never sees another name's messages.
  const std::string signal = "script-message-received::" + name;
  g_signal_connect_data(
      FEngine->Manager, signal.c_str(),
      G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* AResult, gpointer AData) {
        auto* route = static_cast<TMessageRoute*>(AData);
        route->Controller->Deliver(route->Name, ObjectOfValue(webkit_javascript_result_get_js_value(AResult)));
      }),
      new TMessageRoute{this, name}, [](gpointer AData, GClosure*) { delete static_cast<TMessageRoute*>(AData); },
      GConnectFlags(0));
  // Registration is what exposes window.webkit.messageHandlers[name] to pages; the connection
  // above only routes what arrives.
  webkit_user_content_manager_register_script_message_handler(FEngine->Manager, name.c_str());
}

void WKUserContentController::removeScriptMessageHandlerForName(const NSRef<NSString>& AName) {
  const std::string name = Utf8(AName);
  const auto found = std::find_if(FHandlers.begin(), FHandlers.end(), [&](const auto& e) { return e.first == name; });
  if (found == FHandlers.end()) return;
  FHandlers.erase(found);
  // With no engine the name was never registered there, so removing the list entry is all that is
  // needed.
  if (FEngine) webkit_user_content_manager_unregister_script_message_handler(FEngine->Manager, name.c_str());
}

void WKUserContentController::Deliver(const std::string& AName, const NSRef<NSObject>& ABody) {
  // Only the first entry with the name is served; returning right after the call avoids iterating
  // a list the handler may have changed.
  for (const auto& entry : FHandlers)
    if (entry.first == AName) {
      // The handler may remove itself while it runs.
      const std::shared_ptr<WKScriptMessageHandler> handler = entry.second;
      handler->didReceiveScriptMessage(*this, {NSString::stringWithUTF8String(AName), ABody});
      return;
    }
}

// ---------------------------------------------------------------------------------------
// URLs

namespace {

// Scheme characters: a letter first, then letters, digits, plus, hyphen or dot; in "x-app+1:" each
// character passes.
bool IsSchemeChar(char16_t c, bool AFirst) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return letter || (!AFirst && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

bool IsHex(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters a URL holds unescaped (RFC 3986: unreserved, reserved and '%').
bool IsURLChar(char16_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::u16string_view(u"-._~:/?#[]@!$&'()*+,;=%").find(c) != std::u16string_view::npos;
}

bool IsWellFormedURL(const rtl::String& AURL) {
  const std::size_t colon = AURL.find(u':');
  // A leading colon means an empty scheme and no colon means no scheme; both are rejected, as ":x"
  // and "example" are.
  if (colon == 0 || colon == rtl::String::npos) return false;
  for (std::size_t i = 0; i < colon; ++i)
    if (!IsSchemeChar(AURL[i], i == 0)) return false;
  // Everything after the colon must come from the allowed ASCII set, so a space or any non-ASCII
  // character rejects the URL; an empty remainder, as in "about:", passes.
  for (std::size_t i = colon + 1; i < AURL.size(); ++i) {
    if (!IsURLChar(AURL[i])) return false;
    // Each percent needs two hex digits after it: "a:%41" passes, while "a:%4" (size 4, i + 2 = 4)
    // and "a:%zz" fail.
    if (AURL[i] == u'%' && (i + 2 >= AURL.size() || !IsHex(AURL[i + 1]) || !IsHex(AURL[i + 2]))) return false;
  }
  return true;
}

}  // namespace

rtl::String URLScheme(const rtl::String& AURL) {
  // Malformed input yields an empty scheme rather than whatever precedes a colon.
  if (!IsWellFormedURL(AURL)) return {};
  rtl::String scheme = AURL.substr(0, AURL.find(u':'));
  for (char16_t& c : scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
  return scheme;
}

NSRef<NSURLRequest> NSURLRequest::requestWithURL(const NSRef<NSString>& AURLText) {
  // The text is validated but stored as given, with no normalisation; null or malformed text gives
  // a null request.
  if (!AURLText || !IsWellFormedURL(AURLText->characters())) return nullptr;
  return std::make_shared<NSURLRequest>(AURLText->characters());
}

NSRef<NSURLRequest> NSURLRequest::requestWithFileURL(const NSRef<NSString>& APath) {
  if (!APath || APath->characters().empty()) return nullptr;
  // g_filename_to_uri accepts only absolute paths and returns null for a relative one, which sends
  // control to the fallback below.
  gchar* uri = g_filename_to_uri(APath->UTF8String().c_str(), nullptr, nullptr);
  if (!uri) {
    // A relative path is taken from the working folder, as the platform does.
    gchar* absolute = g_canonicalize_filename(APath->UTF8String().c_str(), nullptr);
    uri = g_filename_to_uri(absolute, nullptr, nullptr);
    g_free(absolute);
  }
  if (!uri) return nullptr;
  auto result = std::make_shared<NSURLRequest>(FromUtf8(uri));
  g_free(uri);
  return result;
}

// ---------------------------------------------------------------------------------------
// The web view

struct WKWebView::TEngine {
  // Owner doubles as the user data of the view's signal handlers, which the destructor disconnects
  // by that same pointer.
  WKWebView* Owner = nullptr;
  GtkWidget* Window = nullptr;
  WebKitWebView* View = nullptr;
  // Shared by every script evaluation and snapshot of this view, so destruction can cancel them
  // all at once.
  GCancellable* Cancellable = g_cancellable_new();
  // Set by load-failed and cleared when a load starts, it keeps a failed load's finishing event
  // from being reported as success.
  bool LoadFailed = false;
  ~TEngine() {
    // Cancelling first makes outstanding operations complete with a cancellation error instead of
    // results for a view being torn down.
    g_cancellable_cancel(Cancellable);
    g_object_unref(Cancellable);
    if (View) g_signal_handlers_disconnect_by_data(View, Owner);
    if (Window) gtk_widget_destroy(Window);
  }
};

namespace {

// A navigation decision that the delegate answers once; unanswered, the engine allows it.
// Holds one reference to the decision; never copied, so it is given back once.
struct TDecision {
  // Takes its own reference so the decision stays valid when the delegate answers after the signal
  // handler has returned.
  explicit TDecision(WebKitPolicyDecision* ADecision) : Decision(WEBKIT_POLICY_DECISION(g_object_ref(ADecision))) {}
  TDecision(const TDecision&) = delete;
  TDecision& operator=(const TDecision&) = delete;
  ~TDecision() { g_object_unref(Decision); }
  WebKitPolicyDecision* const Decision;
  // Guards against a second answer: only the first call to the answer function reaches the engine.
  bool Answered = false;
};

}  // namespace

bool WKWebView::InitEngine(const CGRect& AFrame, const NSRef<WKWebViewConfiguration>& AConfiguration) {
  // False when GTK could not start; the view then keeps no engine and its other methods return
  // early.
  if (!EngineReady()) return false;
  WKWebView* self = this;
  self->FConfiguration = AConfiguration ? AConfiguration : std::make_shared<WKWebViewConfiguration>();
  WKUserContentController& controller = *self->FConfiguration->userContentController();
  // The first view built on a controller creates the controller's engine; later views with the
  // same configuration reuse it.
  if (!controller.FEngine) {
    controller.FEngine = std::make_unique<WKUserContentController::TEngine>();
    // Names registered before the engine existed join it now.
    auto handlers = std::move(controller.FHandlers);
    // A moved-from vector has no guaranteed contents; clearing it makes it empty before the replay
    // refills it.
    controller.FHandlers.clear();
    for (auto& [name, handler] : handlers)
      controller.addScriptMessageHandler(handler, NSString::stringWithUTF8String(name));
  }
  auto engine = std::make_unique<TEngine>();
  engine->Owner = self;
  // Built on the controller's manager, so its registered message names and the subframe guard
  // apply to this view.
  engine->View = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(controller.FEngine->Manager));
  // An offscreen window hosts the view so it can load, lay out and paint without appearing on
  // screen.
  engine->Window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(engine->Window), GTK_WIDGET(engine->View));
  // Signals receive the bare pointer; TEngine's destructor disconnects the handlers bound to it,
  // so they cannot fire into a destroyed view.
  WKWebView* raw = self;
  g_signal_connect(
      engine->View, "decide-policy",
      G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* ADecision, WebKitPolicyDecisionType AType,
                     gpointer AData) -> gboolean {
        auto* view = static_cast<WKWebView*>(AData);
        // Response decisions never reach the delegate: they are settled here from the MIME type
        // alone.
        if (AType == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
          // What the view can show, it shows (an attachment too); anything else is dropped,
          // never saved as a download.
          if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(ADecision)))
            webkit_policy_decision_use(ADecision);
          else
            webkit_policy_decision_ignore(ADecision);
          return TRUE;
        }
        // Returning FALSE leaves other decision types, and every navigation when no delegate is
        // set, to the engine's default handling.
        if (AType != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || !view->FNavigationDelegate) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(ADecision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // Shared ownership lets the delegate copy or keep the answer function; the decision's
        // reference is released when the last copy goes.
        auto decision = std::make_shared<TDecision>(ADecision);
        view->FNavigationDelegate->decidePolicyForNavigationAction(
            *view, std::make_shared<NSURLRequest>(FromUtf8(uri)), [decision](WKNavigationActionPolicy APolicy) {
              if (std::exchange(decision->Answered, true)) return;
              if (APolicy == WKNavigationActionPolicyAllow)
                webkit_policy_decision_use(decision->Decision);
              else
                webkit_policy_decision_ignore(decision->Decision);
            });
        // TRUE tells the engine the decision is taken over and will be settled through use or
        // ignore.
        return TRUE;
      }),
      raw);
  g_signal_connect(engine->View, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer AData) -> gboolean {
                     auto* view = static_cast<WKWebView*>(AData);
                     // Recorded before the delegate runs, so the load-finished event that follows
                     // a failure is suppressed.
                     view->FEngine->LoadFailed = true;
                     if (view->FNavigationDelegate) view->FNavigationDelegate->didFailNavigation(*view);
                     // Handled: the engine's own error page would load and finish in its place.
                     return TRUE;
                   }),
                   raw);
  // Nobody answers a login prompt: the request goes on without credentials, so the server's
  // own answer (its 401 page) is the page.
  g_signal_connect(engine->View, "authenticate",
                   G_CALLBACK(+[](WebKitWebView*, WebKitAuthenticationRequest* ARequest, gpointer) -> gboolean {
                     webkit_authentication_request_authenticate(ARequest, nullptr);
                     return TRUE;
                   }),
                   nullptr);
  // Nobody sees a script's dialog: handled untouched, it answers as one dismissed (alert
  // returns, confirm answers false, prompt null) and the page goes on.
  g_signal_connect(engine->View, "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer) -> gboolean { return TRUE; }),
                   nullptr);
  g_signal_connect(engine->View, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent AEvent, gpointer AData) {
                     auto* view = static_cast<WKWebView*>(AData);
                     // Each new load clears the flag, so an earlier failure does not hide the next
                     // load's success.
                     if (AEvent == WEBKIT_LOAD_STARTED) view->FEngine->LoadFailed = false;
                     if (AEvent != WEBKIT_LOAD_FINISHED || view->FEngine->LoadFailed) return;
                     if (view->FNavigationDelegate) view->FNavigationDelegate->didFinishNavigation(*view);
                   }),
                   raw);
  self->FEngine = std::move(engine);
  self->setFrame(AFrame);
  // The window is shown so the view is realized and paints, though it never appears on screen.
  gtk_widget_show_all(self->FEngine->Window);
  return true;
}

WKWebView::WKWebView() = default;
WKWebView::~WKWebView() { *FAlive = false; }

void WKWebView::FrameChanged() {
  if (!FEngine) return;
  // The engine needs a view of at least one pixel to paint.
  const int width = std::max(1, static_cast<int>(frame().size.width));
  const int height = std::max(1, static_cast<int>(frame().size.height));
  gtk_widget_set_size_request(GTK_WIDGET(FEngine->View), width, height);
  // The offscreen window is resized along with the view's size request so the two stay the same
  // size.
  gtk_window_resize(GTK_WINDOW(FEngine->Window), width, height);
}

void WKWebView::HiddenChanged() {
  if (!FEngine) return;
  // Only the view is hidden; the offscreen window stays shown.
  gtk_widget_set_visible(GTK_WIDGET(FEngine->View), !isHidden());
}

void WKWebView::loadRequest(const NSRef<NSURLRequest>& ARequest) {
  // A missing engine or a null request makes this do nothing; the URL reaches the engine as UTF-8.
  if (FEngine && ARequest) webkit_web_view_load_uri(FEngine->View, rtl::StringToUtf8(ARequest->URL()).c_str());
}

void WKWebView::loadHTMLString(const NSRef<NSString>& AHTML, const NSRef<NSString>& ABaseURL) {
  if (!FEngine) return;
  // An empty or null base URL is passed as null, so the page gets no base URI.
  const std::string base = Utf8(ABaseURL);
  // As bytes with their length: the page may hold U+0000.
  const std::string html = Utf8(AHTML);
  // g_bytes_new copies the text, so the local string may go when this returns.
  GBytes* bytes = g_bytes_new(html.data(), html.size());
  webkit_web_view_load_bytes(FEngine->View, bytes, "text/html", "UTF-8", base.empty() ? nullptr : base.c_str());
  g_bytes_unref(bytes);
}

void WKWebView::goBack() {
  if (FEngine) webkit_web_view_go_back(FEngine->View);
}

void WKWebView::goForward() {
  if (FEngine) webkit_web_view_go_forward(FEngine->View);
}

void WKWebView::reload() {
  if (FEngine) webkit_web_view_reload(FEngine->View);
}

void WKWebView::stopLoading() {
  if (FEngine) webkit_web_view_stop_loading(FEngine->View);
}

// Without an engine there is no history, so both queries answer false.
bool WKWebView::canGoBack() const { return FEngine && webkit_web_view_can_go_back(FEngine->View); }

bool WKWebView::canGoForward() const { return FEngine && webkit_web_view_can_go_forward(FEngine->View); }

void WKWebView::setCustomUserAgent(const NSRef<NSString>& AUserAgent) {
  if (!FEngine) return;
  const std::string agent = Utf8(AUserAgent);
  // An empty agent puts the engine's own back.
  webkit_settings_set_user_agent(webkit_web_view_get_settings(FEngine->View), agent.empty() ? nullptr : agent.c_str());
}

void* WKWebView::nativeWidget() const { return FEngine ? FEngine->View : nullptr; }

void WKWebView::evaluateJavaScript(const NSRef<NSString>& AScript,
                                   std::function<void(const NSRef<NSObject>& AResult, bool AError)> AHandler) {
  if (!FEngine) return;
  using TScriptPending = TPending<std::function<void(const NSRef<NSObject>&, bool)>>;
  // The size is passed explicitly so the engine reads the whole script rather than stopping at a
  // zero byte.
  const std::string script = Utf8(AScript);
  webkit_web_view_evaluate_javascript(
      FEngine->View, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, FEngine->Cancellable,
      [](GObject* ASource, GAsyncResult* AResult, gpointer AData) {
        // Taking ownership first frees the pending record on every path, including when its asker
        // is gone.
        std::unique_ptr<TScriptPending> pending(static_cast<TScriptPending*>(AData));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(ASource), AResult, &error);
        // No value, on error or cancellation, gives a null result; the value's reference is
        // dropped once it is converted.
        const NSRef<NSObject> result = value ? ObjectOfValue(value) : nullptr;
        if (value) g_object_unref(value);
        const bool failed = error != nullptr;
        if (error) g_error_free(error);
        // The error flag reports only whether the engine returned an error, independent of whether
        // a result came back.
        if (pending->Live()) pending->Handler(result, failed);
      },
      new TScriptPending{FAlive, std::move(AHandler)});
}

void WKWebView::takeSnapshot(std::function<void(const NSRef<UIImage>& AImage, bool AError)> AHandler) {
  if (!FEngine) return;
  using TSnapshotPending = TPending<std::function<void(const NSRef<UIImage>&, bool)>>;
  webkit_web_view_get_snapshot(
      FEngine->View, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, FEngine->Cancellable,
      [](GObject* ASource, GAsyncResult* AResult, gpointer AData) {
        std::unique_ptr<TSnapshotPending> pending(static_cast<TSnapshotPending*>(AData));
        GError* error = nullptr;
        // A null surface means the engine produced no snapshot; the image then stays null.
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(ASource), AResult, &error);
        NSRef<UIImage> image;
        if (surface) {
          rtl::TBytes png;
          // cairo encodes the surface as PNG in chunks, and each chunk is appended to png,
          // building the whole file in memory.
          cairo_surface_write_to_png_stream(
              surface,
              [](void* AClosure, const unsigned char* AData, unsigned int ALength) {
                auto* bytes = static_cast<rtl::TBytes*>(AClosure);
                bytes->insert(bytes->end(), AData, AData + ALength);
                return CAIRO_STATUS_SUCCESS;
              },
              &png);
          cairo_surface_destroy(surface);
          image = UIImage::imageWithData(std::make_shared<NSData>(std::move(png)));
        }
        if (error) g_error_free(error);
        // The error flag is simply the absence of an image, so a failed decode in imageWithData
        // also reports an error.
        if (pending->Live()) pending->Handler(image, !image);
      },
      new TSnapshotPending{FAlive, std::move(AHandler)});
}

// ---------------------------------------------------------------------------------------
// Cookies

NSHTTPCookie::NSHTTPCookie(rtl::String AName, rtl::String AValue, rtl::String ADomain, rtl::String APath,
                           std::optional<double> AExpiresDate, bool ASecure, bool AHTTPOnly)
    : FName(std::move(AName)),
      FValue(std::move(AValue)),
      FDomain(std::move(ADomain)),
      FPath(std::move(APath)),
      FExpiresDate(AExpiresDate),
      FSecure(ASecure),
      FHTTPOnly(AHTTPOnly) {}

NSHTTPCookie::~NSHTTPCookie() {
  // Only cookies read from the engine hold a SoupCookie, a copy this object owns and frees here.
  if (FEngineCookie) soup_cookie_free(static_cast<SoupCookie*>(FEngineCookie));
}

namespace {

WebKitCookieManager* EngineCookies() {
  // Cookies live in the default context's data manager, shared by every view made on that context.
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
  return webkit_website_data_manager_get_cookie_manager(data);
}

}  // namespace

WKHTTPCookieStore::WKHTTPCookieStore() : FAlive(std::make_shared<bool>(true)) {}

WKHTTPCookieStore::~WKHTTPCookieStore() { *FAlive = false; }

void WKHTTPCookieStore::getAllCookies(std::function<void(const NSHTTPCookieArray&)> AHandler) {
  // The cookie manager belongs to the engine, so when GTK could not start nothing is asked and
  // AHandler never runs.
  if (!EngineReady()) return;
  using TCookiesPending = TPending<std::function<void(const NSHTTPCookieArray&)>>;
  webkit_cookie_manager_get_all_cookies(
      EngineCookies(), nullptr,
      [](GObject* ASource, GAsyncResult* AResult, gpointer AData) {
        std::unique_ptr<TCookiesPending> pending(static_cast<TCookiesPending*>(AData));
        // The error is ignored: a failure yields a null list and the handler receives an empty
        // array.
        GList* list = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(ASource), AResult, nullptr);
        NSHTTPCookieArray cookies;
        for (GList* item = list; item; item = item->next) {
          auto* soup = static_cast<SoupCookie*>(item->data);
          std::optional<double> expires;
          // Session cookies have no expiry and get no value; others become whole seconds since the
          // Unix epoch.
          if (GDateTime* date = soup_cookie_get_expires(soup)) expires = static_cast<double>(g_date_time_to_unix(date));
          auto cookie = std::make_shared<NSHTTPCookie>(
              FromUtf8(soup_cookie_get_name(soup)), FromUtf8(soup_cookie_get_value(soup)),
              FromUtf8(soup_cookie_get_domain(soup)), FromUtf8(soup_cookie_get_path(soup)), expires,
              soup_cookie_get_secure(soup), soup_cookie_get_http_only(soup));
          cookie->FEngineCookie = soup;  // the cookie takes the list's copy over
          cookies.push_back(std::move(cookie));
        }
        // Frees the list nodes only; the cookies themselves now belong to the NSHTTPCookie
        // objects.
        g_list_free(list);
        if (pending->Live()) pending->Handler(cookies);
      },
      new TCookiesPending{FAlive, std::move(AHandler)});
}

void WKHTTPCookieStore::deleteCookie(const NSRef<NSHTTPCookie>& ACookie, std::function<void()> AHandler) {
  // Only cookies obtained from getAllCookies carry an engine cookie; any other is ignored and
  // AHandler is not called.
  if (!ACookie || !ACookie->FEngineCookie) return;
  using TDeletePending = TPending<std::function<void()>>;
  webkit_cookie_manager_delete_cookie(
      EngineCookies(), static_cast<SoupCookie*>(ACookie->FEngineCookie), nullptr,
      [](GObject* ASource, GAsyncResult* AResult, gpointer AData) {
        std::unique_ptr<TDeletePending> pending(static_cast<TDeletePending*>(AData));
        // The outcome is not checked: AHandler runs whether or not the deletion succeeded.
        webkit_cookie_manager_delete_cookie_finish(WEBKIT_COOKIE_MANAGER(ASource), AResult, nullptr);
        if (pending->Live()) pending->Handler();
      },
      new TDeletePending{FAlive, std::move(AHandler)});
}

NSRef<WKWebsiteDataStore> WKWebsiteDataStore::defaultDataStore() {
  static const NSRef<WKWebsiteDataStore> store = std::make_shared<WKWebsiteDataStore>();
  return store;
}

NSHTTPCookieStorage& NSHTTPCookieStorage::sharedHTTPCookieStorage() {
  static NSHTTPCookieStorage storage;
  return storage;
}

void NSHTTPCookieStorage::setCookie(const NSRef<NSHTTPCookie>& ACookie) {
  if (!ACookie) return;
  // A cookie with the same name, domain and path is replaced: setting a second sid for example.com
  // at / leaves only the new one.
  std::erase_if(FCookies, [&](const NSRef<NSHTTPCookie>& c) {
    return c->name() == ACookie->name() && c->domain() == ACookie->domain() && c->path() == ACookie->path();
  });
  FCookies.push_back(ACookie);
}

// Removes by pointer identity, so an equal but separate cookie object stays.
void NSHTTPCookieStorage::deleteCookie(const NSRef<NSHTTPCookie>& ACookie) { std::erase(FCookies, ACookie); }

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults defaults;
  return defaults;
}

bool NSUserDefaults::synchronize() {
  // Only counts calls; nothing is written and the answer is always true.
  ++FSynchronizeCount;
  return true;
}

// ---------------------------------------------------------------------------------------
// View controllers and the in-app browser

void UIViewController::presentViewController(const NSRef<UIViewController>& AController, bool) {
  if (!AController) return;
  // Presenting over an existing child clears that child's back pointer before replacing it.
  if (FPresented) FPresented->FPresenter = nullptr;
  FPresented = AController;
  AController->FPresenter = this;
  // The hook runs after linking, so the presented controller already sees its presenter.
  AController->DidPresent();
}

void UIViewController::dismissViewControllerAnimated(bool) {
  // A presenter dismisses its child; a controller with no child asks its presenter, which takes
  // the first branch and drops it.
  if (FPresented) {
    FPresented->FPresenter = nullptr;
    FPresented.reset();
  } else if (FPresenter) {
    FPresenter->dismissViewControllerAnimated(false);
  }
}

UIViewController& KeyWindowRootViewController() {
  static const NSRef<UIViewController> root = std::make_shared<UIViewController>();
  return *root;
}

NSRef<SFSafariViewController> SFSafariViewController::initWithURL(const NSRef<NSURLRequest>& AURL) {
  if (!AURL) return nullptr;
  const rtl::String scheme = URLScheme(AURL->URL());
  if (scheme != u"http" && scheme != u"https") return nullptr;
  return NSRef<SFSafariViewController>(new SFSafariViewController(AURL->URL()));
}

// Presenting hands the URL to the desktop's opener instead of showing any view.
void SFSafariViewController::DidPresent() { fmx::OpenWithDesktop(FURL); }

void SFSafariViewController::finish() {
  if (FDelegate) FDelegate->safariViewControllerDidFinish(*this);
}

}  // namespace ios
