/*
 * Builds the single HTML page a browser-based control shows, and reads the messages that page
 * sends back through the navigation hook. GetHTML assembles head links, style, title, body and a
 * script block from virtual pieces that descendants override. InitializeHTML loads the page either
 * directly or through a file in a private temporary folder. The page is built only when the update
 * count is zero or below, the control is not being destroyed and FControlInitialized is false.
 * BeforeNavigate passes each address to ParseEvent, which cancels bridge messages, sets
 * FControlInitialized on the page's Initialized event and hands other events to CallCustomEvent.
 */
#include "web/FMX.VKOZRLCustomWEBControl.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"

namespace vkozrl {

namespace {

constexpr char16_t kCR = u'\r';
const String kEventPrefix = u"jsevent://";
const String kCustomDataMarker = u"customdata://";
const String kInitializedEvent = u"Initialized";

// The lines joined by CR, none after the last.
String JoinLines(std::initializer_list<String> ALines) {
  String result;
  for (const String& line : ALines) {
    // This compares addresses, not text, so a line equal to the first one still gets its
    // separator; e.g. {"a", "", "b"} gives "a\r\rb".
    if (&line != ALines.begin()) result += kCR;
    result += line;
  }
  return result;
}

// An attribute written into an opening tag when its value is not empty.
String Attribute(const String& AName, const String& AValue) {
  // An empty value drops the whole attribute, name included: Attribute("rel", "") is "", while
  // Attribute("rel", "x") is ` rel="x"` with its leading space.
  return AValue.empty() ? String() : u" " + AName + u"=\"" + webcontrol::EscapeHTML(AValue) + u"\"";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Bridge messages and escaping

namespace webcontrol {

bool SplitEventMessage(const String& AValue, TEventMessage& AMessage) {
  if (!AValue.starts_with(kEventPrefix)) return false;
  // The search starts after the prefix. With no marker, the parameters run to the end of the
  // string.
  const std::size_t marker = AValue.find(kCustomDataMarker, kEventPrefix.size());
  const std::size_t end = marker == String::npos ? AValue.size() : marker;
  AMessage.Parameters =
      TVKOZRLUtils::URLDecode(rtl::Trim(AValue.substr(kEventPrefix.size(), end - kEventPrefix.size())), true);
  // The page encodes its data, so blanks left after decoding are the data's own.
  AMessage.CustomData =
      marker == String::npos
          ? String()
          : TVKOZRLUtils::URLDecode(rtl::Trim(AValue.substr(marker + kCustomDataMarker.size())), false);
  return true;
}

String EscapeHTML(const String& AValue) { return TVKOZRLUtils::FixMarkup(AValue, false); }

}  // namespace webcontrol

// ---------------------------------------------------------------------------------------
// Links, event data and the bridge object

void TVKOZRLCustomWEBControlLink::PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlLink>& P) {
  using T = TVKOZRLCustomWEBControlLink;
  // These registrations give the JSON keys the link reads and writes; Defer, Async and Kind carry
  // defaults.
  P.Property(u"CharSet", &T::FCharSet, &T::FCharSet);
  P.Property(u"Type", &T::FType, &T::FType);
  P.Property(u"URL", &T::FURL, &T::FURL);
  P.Property(u"Content", &T::FContent, &T::FContent);
  P.Property(u"Defer", &T::FDefer, &T::FDefer).Default(false);
  P.Property(u"Async", &T::FAsync, &T::FAsync).Default(false);
  P.Property(u"Rel", &T::FRel, &T::FRel);
  P.Property(u"Kind", &T::FKind, &T::FKind).Default(mlkLink);
}

TVKOZRLCustomWEBControlLink* TVKOZRLCustomWEBControlLink::CreateScript(const String& AURL, const String& AType,
                                                                       const String& ACharSet, const String& AContent,
                                                                       bool ADefer, bool AAsync) {
  // A script link has no rel, so an empty String() fills the ARel position of Create.
  return rtl::New<TVKOZRLCustomWEBControlLink>(mlkScript, AURL, AType, ACharSet, String(), AContent, ADefer, AAsync);
}

TVKOZRLCustomWEBControlLink* TVKOZRLCustomWEBControlLink::CreateLink(const String& AURL, const String& AType,
                                                                     const String& ARel) {
  // A plain link has no charset or content, and is neither deferred nor async.
  return rtl::New<TVKOZRLCustomWEBControlLink>(mlkLink, AURL, AType, String(), ARel, String(), false, false);
}

void TVKOZRLCustomWEBControlLink::Create(TVKOZRLCustomWEBControlLinkKind AKind, const String& AURL, const String& AType,
                                         const String& ACharSet, const String& ARel, const String& AContent,
                                         bool ADefer, bool AAsync) {
  // The base Create runs first; then each argument is stored in the order CreateScript and
  // CreateLink pass them.
  inherited::Create();
  FKind = AKind;
  FURL = AURL;
  FType = AType;
  FCharSet = ACharSet;
  FRel = ARel;
  FContent = AContent;
  FDefer = ADefer;
  FAsync = AAsync;
}

void TVKOZRLCustomWEBControlEventData::PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlEventData>& P) {
  using T = TVKOZRLCustomWEBControlEventData;
  // Only these two are published, so FromJSON in ParseEvent fills just ID and EventName;
  // CustomData is set afterwards from the message.
  P.Property(u"ID", &T::FID, &T::FID);
  P.Property(u"EventName", &T::FEventName, &T::FEventName);
}

void TVKOZRLCustomWEBControlBridge::PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlBridge>& P) {
  using T = TVKOZRLCustomWEBControlBridge;
  // The static type record describes OnObjectMessage as a method-typed property, registered by
  // type only, with no getter or setter.
  static const rtl::TTypeInfo objectMessageEvent(rtl::tkMethod, u"TVKOZRLCustomWEBControlBridgeObjectMessageEvent");
  P.Property(u"ObjectMessage", &T::GetObjectMessage, &T::SetObjectMessage);
  P.Property(u"OnObjectMessage", &objectMessageEvent);
}

String TVKOZRLCustomWEBControlBridge::GetObjectMessage() { return {}; }

void TVKOZRLCustomWEBControlBridge::SetObjectMessage(const String& AValue) {
  // With no handler assigned, the message is dropped silently.
  if (FOnObjectMessage) FOnObjectMessage(AValue);
}

// ---------------------------------------------------------------------------------------
// The control

void TVKOZRLCustomWEBControl::PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControl>& P) {
  using T = TVKOZRLCustomWEBControl;
  P.Property(u"DesigntimeEnabled", &T::DesigntimeEnabled, &T::SetDesigntimeEnabled).Default(true);
}

TVKOZRLCustomWEBControl::~TVKOZRLCustomWEBControl() {
  // DestroyControl runs first; the page folder is removed last. In a destructor this virtual call
  // resolves to this class's empty DestroyControl.
  DestroyControl();
  SetControlInitialized(false);
  RemovePageFiles();
}

void TVKOZRLCustomWEBControl::Loaded() {
  inherited::Loaded();
  // An empty update bracket after loading: EndUpdate brings the count back and, at zero, builds
  // the page if it was not built yet.
  BeginUpdate();
  EndUpdate();
}

void TVKOZRLCustomWEBControl::BeginUpdate() {
  inherited::BeginUpdate();
  // FUpdateCount is kept alongside the base's own count; CanBuildPage reads it.
  ++FUpdateCount;
}

void TVKOZRLCustomWEBControl::EndUpdate() {
  inherited::EndUpdate();
  --FUpdateCount;
  // Only the bracket that closes the outermost one builds: an unmatched EndUpdate does not.
  if (FUpdateCount == 0 && !FControlInitialized) InitializeControl();
}

void TVKOZRLCustomWEBControl::BeforeNavigate(TVKOZRLCustomWebBrowserBeforeNavigateParams& Params) {
  Params.Cancel = ParseEvent(Params.URL);
  inherited::BeforeNavigate(Params);
}

void TVKOZRLCustomWEBControl::Initialized() {
  inherited::Initialized();
  // The flag is cleared first so CanBuildPage allows a build, even if an earlier page had already
  // reported Initialized.
  FControlInitialized = false;
  InitializeControl();
  if (IsDesigning()) {
    SetEnableContextMenu(false);
    SetEnableShowDebugConsole(false);
    SetEnabledAcceleratorKeys(false);
  }
}

bool TVKOZRLCustomWEBControl::CanLoadDefaultHTML() { return false; }

bool TVKOZRLCustomWEBControl::ParseEvent(const String& AValue) {
  webcontrol::TEventMessage message;
  // Not a bridge message, so false lets BeforeNavigate go on.
  if (!webcontrol::SplitEventMessage(AValue, message)) return false;
  // The page's text is outside input: a message that cannot be read is dropped here, as an
  // exception would reach the engine's callback.
  if (!message.Parameters.starts_with(u'{')) return true;
  // The unique_ptr frees the event on every return path, the catch included.
  std::unique_ptr<TVKOZRLCustomWEBControlEventData> eventData(rtl::New<TVKOZRLCustomWEBControlEventData>());
  try {
    eventData->FromJSON(message.Parameters);
  } catch (const rtl::Exception&) {
    return true;
  }
  eventData->SetCustomData(message.CustomData);
  // The name is compared exactly with "Initialized". Setting the flag makes CanBuildPage refuse
  // further builds until a setter or ReInitialize clears it.
  if (eventData->EventName() == kInitializedEvent) {
    SetControlInitialized(true);
    DoControlInitialized();
  } else {
    CallCustomEvent(eventData.get());
  }
  return true;
}

String TVKOZRLCustomWEBControl::ParseScript(const String& AValue) {
  // Example: `["a","b"]` becomes `a,b`. Characters are removed, not unescaped.
  if (AValue == u"null") return {};
  String result;
  for (const char16_t c : AValue)
    if (c != u'[' && c != u']' && c != u'"') result += c;
  return result;
}

bool TVKOZRLCustomWEBControl::IsControlReady() { return true; }

void TVKOZRLCustomWEBControl::DestroyControl() {}

void TVKOZRLCustomWEBControl::DoControlInitialized() {}

// A count below zero, from more EndUpdate calls than BeginUpdate calls, still allows building.
bool TVKOZRLCustomWEBControl::CanBuildPage() { return FUpdateCount <= 0 && !IsDestroying() && !FControlInitialized; }

void TVKOZRLCustomWEBControl::InitializeControl() {
  // InitializeHTML repeats this check because the setters and ReInitialize call it directly.
  if (!CanBuildPage()) return;
  InitializeHTML();
}

void TVKOZRLCustomWEBControl::InitializeHTML() {
  if (!CanBuildPage()) return;
  if (FLocalFileAccess)
    LoadThroughFile(GetHTML());
  else
    LoadHTML(GetHTML());
}

void TVKOZRLCustomWEBControl::LoadThroughFile(const String& AHTML) {
  if (FPageFolder.empty()) {
    // A folder of this control's own, readable by this user only, so no one else can read
    // or swap the page between writing and loading it.
    std::string folder =
        rtl::StringToUtf8(TVKOZRLUtils::AddBackslash(TVKOZRLUtils::GetTempPath())) + "vkozrl-webcontrol-XXXXXX";
    // mkdtemp replaces the six X's in place and creates the directory with mode 0700, which is why
    // the name is held in a mutable std::string.
    if (!mkdtemp(folder.data()))
      throw rtl::EInOutError(u"TVKOZRLCustomWEBControl: cannot create a folder for the page in " +
                             TVKOZRLUtils::GetTempPath());
    // The folder is kept for the life of the control, so later rebuilds write into the same
    // folder.
    FPageFolder = rtl::Utf8ToString(folder);
  }
  // A fresh GUID per build gives each page a new name, so a rebuild does not overwrite the file
  // currently loaded.
  const String fileName = TVKOZRLUtils::AddBackslash(FPageFolder) + CreateNewGUID() + u".html";
  std::unique_ptr<rtl::TStringList> lines(rtl::New<rtl::TStringList>());
  lines->SetText(AHTML);
  lines->SaveToFile(fileName);
  // exchange records the new file before loading and keeps the old name for deletion after
  // LoadFile.
  const String previous = std::exchange(FPageFile, fileName);
  LoadFile(fileName);
  // The engine reads the new page now; the one before is shown no more.
  if (!previous.empty()) {
    std::error_code ignored;
    // Errors are ignored, so a file that is already gone does not stop the rebuild.
    std::filesystem::remove(rtl::StringToUtf8(previous), ignored);
  }
}

void TVKOZRLCustomWEBControl::RemovePageFiles() {
  if (FPageFolder.empty()) return;
  std::error_code ignored;
  // remove_all takes the folder and any page file left in it. Failures go to the ignored code
  // instead of raising.
  std::filesystem::remove_all(rtl::StringToUtf8(FPageFolder), ignored);
  // Clearing both names lets a later LoadThroughFile create a new folder.
  FPageFolder.clear();
  FPageFile.clear();
}

void TVKOZRLCustomWEBControl::SetLocalFileAccess(bool AValue) {
  // The same value causes no rebuild. A change clears the initialized flag so the page is rebuilt
  // at once, unless an update is open.
  if (FLocalFileAccess == AValue) return;
  FLocalFileAccess = AValue;
  FControlInitialized = false;
  InitializeHTML();
}

void TVKOZRLCustomWEBControl::SetRemoveMargins(bool AValue) {
  // As with LocalFileAccess: a change clears the flag so GetHeadStyle's margin rule is applied by
  // an immediate rebuild.
  if (FRemoveMargins == AValue) return;
  FRemoveMargins = AValue;
  FControlInitialized = false;
  InitializeHTML();
}

void TVKOZRLCustomWEBControl::GetLinks(TVKOZRLCustomWEBControlLinksList& AList, bool AIncludeContent,
                                       bool ACheckReady) {
  // ACheckReady lets a caller skip the readiness test. When the control is not ready, the list is
  // left untouched.
  if (ACheckReady && !IsControlReady()) return;
  String script;
  if (AIncludeContent) {
    // Two CRs leave an empty line between script pieces.
    const String twoLines{kCR, kCR};
    script =
        GetGlobalVariables() + twoLines + GetCommunicationLayer() + twoLines + GetWaitForInitialization() + twoLines;
    // Custom functions are added only when non-empty, so no extra blank pair trails an empty
    // piece.
    if (const String functions = GetCustomFunctions(); !functions.empty()) script += functions + twoLines;
  } else {
    // Without content, the script's text is the literal placeholder "Include".
    script = u"Include";
  }
  // The list takes ownership of the new script link.
  AList.Add(TVKOZRLCustomWEBControlLink::CreateScript({}, u"text/javascript", {}, script, false, false));
}

void TVKOZRLCustomWEBControl::GetBodyLinks(TVKOZRLCustomWEBControlLinksList& AList, bool AIncludeContent,
                                           bool ACheckReady) {
  if (ACheckReady && !IsControlReady()) return;
  GetLinks(AList, AIncludeContent, ACheckReady);
}

void TVKOZRLCustomWEBControl::GetHeadLinks(TVKOZRLCustomWEBControlLinksList& AList, bool ACheckReady) {
  if (ACheckReady && !IsControlReady()) return;
  // The descendant's links come first; then the handler may add, change or remove entries.
  LoadLinks(AList);
  DoCustomizeHeadLinks(AList);
}

void TVKOZRLCustomWEBControl::DoCustomizeHeadLinks(TVKOZRLCustomWEBControlLinksList& AList) {
  if (FOnCustomizeHeadLinks) FOnCustomizeHeadLinks(this, AList);
}

void TVKOZRLCustomWEBControl::LoadLinks(TVKOZRLCustomWEBControlLinksList&) {}

String TVKOZRLCustomWEBControl::GetCustomCSS() { return {}; }

void TVKOZRLCustomWEBControl::CallCustomEvent(TVKOZRLCustomWEBControlEventData*) {}

String TVKOZRLCustomWEBControl::GetGlobalVariables() { return {}; }

String TVKOZRLCustomWEBControl::GetCustomFunctions() { return {}; }

String TVKOZRLCustomWEBControl::GetCommunicationLayer() {
  // The ControlID prefixes the function name; e.g. a control named Grid1 gets
  // "Grid1_idsendObjectMessage".
  const String id = GetControlID();
  // Both pieces are percent-encoded, so "%", quotes, line breaks, non-ASCII text and the
  // marker itself survive, and the message is a valid address for a navigation too.
  return JoinLines({
      u"var " + id + u"sendObjectMessage = function(parameters, customdata = undefined) {",
      u"  var v = \"jsevent://\" + encodeURIComponent(parameters);",
      u"  if (customdata) {",
      u"    v = v + \"customdata://\" + encodeURIComponent(customdata);",
      u"  }",
      u"  if (!window.webkit || !window.webkit.messageHandlers || !window.webkit.messageHandlers.bridge) {",
      u"    return;",
      u"  }",
      u"  window.webkit.messageHandlers.bridge.postMessage(v);",
      u"};",
  });
}

String TVKOZRLCustomWEBControl::GetWindowsComm() {
  // At design time the message travels as a navigation, which BeforeNavigate intercepts. Otherwise
  // it is set on the host object's ObjectMessage, falling back to navigation when there is no
  // bridge object. The lines use v and return, so they belong inside a function that defines v.
  if (IsDesignTime()) return u"window.location = v;";
  return JoinLines({
      u"  if (!window.chrome || !window.chrome.webview || !window.chrome.webview.hostObjects || "
      u"!window.chrome.webview.hostObjects.sync) {",
      u"    return;",
      u"  }",
      u"  var obj = window.chrome.webview.hostObjects.sync.bridge;",
      u"  if (obj) {",
      u"    obj.ObjectMessage = v;",
      u"  }else{",
      u"    window.location = v;",
      u"  }",
  });
}

String TVKOZRLCustomWEBControl::GetDefaultHTML() {
  return JoinLines({
      u"<!DOCTYPE html>",
      u"<html lang=\"en\">",
      u"<head>",
      u"<meta charset=\"UTF-8\">",
      u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">",
      u"<style>",
      u"  html, body { height: 100%; margin: 0; }",
      u"  body { display: flex; align-items: center; justify-content: center; font-family: sans-serif; }",
      u"  .message { text-align: center; color: #555; }",
      u"</style>",
      u"</head>",
      u"<body>",
      u"    <div class=\"message\">",
      u"        <h2>" + webcontrol::EscapeHTML(GetDefaultHTMLMessage()) + u"</h2>",
      u"    </div>",
      u"</body>",
      u"</html>",
  });
}

String TVKOZRLCustomWEBControl::ParseLinks(TVKOZRLCustomWEBControlLinksList& AList) {
  static const String kTags[] = {u"link", u"script", u"style"};
  // A style element has no address attribute of its own: its URL is kept as href.
  static const String kAddress[] = {u"href", u"src", u"href"};
  String result;
  for (const TVKOZRLCustomWEBControlLink* link : AList) {
    if (!result.empty()) result += kCR;
    // Kinds past mlkStyle fall back to mlkLink so the table lookups stay in range.
    const auto kind = static_cast<std::size_t>(link->Kind() <= mlkStyle ? link->Kind() : mlkLink);
    // Example: a script link with URL "a.js" and type "text/javascript" gives `<script src="a.js"
    // type="text/javascript">`, then CR and `</script>`. Every kind gets a closing tag.
    result += u"<" + kTags[kind] + Attribute(kAddress[kind], link->URL()) + Attribute(u"type", link->Type()) +
              Attribute(u"charset", link->CharSet()) + Attribute(u"rel", link->Rel());
    if (link->Async()) result += u" async";
    if (link->Defer()) result += u" defer";
    result += u">";
    // Content is inserted raw on its own line; only attribute values are escaped.
    if (!link->Content().empty()) result += kCR + link->Content();
    result += kCR + (u"</" + kTags[kind] + u">");
  }
  return result;
}

String TVKOZRLCustomWEBControl::GetHeadStyle() {
  String result;
  // Each piece is led by a CR. When both pieces are absent, the style element stays empty.
  if (const String css = GetCustomCSS(); !css.empty()) result += kCR + css;
  if (FRemoveMargins) result += kCR + JoinLines({u"body,html {", u"  margin: 0;", u"  padding: 0;", u"}"});
  return result;
}

String TVKOZRLCustomWEBControl::GetBody() {
  // The id matches the prefix of the page's script functions, e.g. Grid1_id for Grid1.
  return u"<div id=\"" + webcontrol::EscapeHTML(GetControlID()) + u"\"></div>";
}

String TVKOZRLCustomWEBControl::GetControlTitle() { return Name(); }

String TVKOZRLCustomWEBControl::GetControlID() { return Name() + u"_id"; }

String TVKOZRLCustomWEBControl::GetControlVariable() { return Name() + u"_var"; }

String TVKOZRLCustomWEBControl::GetEventDataName() { return Name() + u"_eventdata"; }

String TVKOZRLCustomWEBControl::GetDefaultHTMLMessage() { return Name() + u"cannot be initialized"; }

String TVKOZRLCustomWEBControl::GetDefaultEventDataObject() {
  // A freshly created event object serialised to JSON gives the page a template, which it fills
  // with EventName before sending.
  std::unique_ptr<TVKOZRLCustomWEBControlEventData> eventData(rtl::New<TVKOZRLCustomWEBControlEventData>());
  return eventData->ToJSON();
}

String TVKOZRLCustomWEBControl::GetWaitForInitialization() {
  const String id = GetControlID();
  const String variables = GetWaitInitVariables();
  const String condition = GetWaitInitCondition();
  const String elseStatement = GetWaitInitElseStatement();
  const String eventData = GetDefaultEventDataObject();
  // The generated function polls every 200 ms while the condition holds. With the default
  // condition "false", it sends Initialized on its first run.
  return JoinLines({
      u"function " + id + u"initialize () {",
      variables,
      u"  if (" + condition + u") {",
      u"    setTimeout(" + id + u"initialize, 200);",
      u"  } else {",
      elseStatement,
      u"    var o = " + eventData + u";",
      u"    o[\"EventName\"] = \"Initialized\";",
      u"    " + id + u"sendObjectMessage(JSON.stringify(o));",
      u"  };",
      u"};",
      u"",
      id + u"initialize();",
  });
}

String TVKOZRLCustomWEBControl::GetWaitInitVariables() { return {}; }

String TVKOZRLCustomWEBControl::GetWaitInitCondition() { return u"false"; }

String TVKOZRLCustomWEBControl::GetWaitInitElseStatement() { return {}; }

String TVKOZRLCustomWEBControl::GetHTML() {
  // A control that is not ready shows only the default message page, with no bridge script.
  if (!IsControlReady()) return JoinLines({u"<html>", u"<body>", GetDefaultHTML(), u"</body>", u"</html>"});
  String headLinks, bodyLinks;
  {
    // One list serves both passes: Clear frees the head links before the body links are gathered,
    // and leaving the block frees the rest.
    TVKOZRLCustomWEBControlLinksList links;
    GetHeadLinks(links, true);
    headLinks = ParseLinks(links);
    links.Clear();
    GetBodyLinks(links, true, true);
    bodyLinks = ParseLinks(links);
  }
  const String headStyle = GetHeadStyle();
  const String title = webcontrol::EscapeHTML(GetControlTitle());
  const String body = GetBody();
  return JoinLines({
      u"<html>",
      u"<head>",
      u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, user-scalable=no\"/>",
      u"<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/>",
      u"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11\"/>",
      headLinks,
      u"<style>",
      headStyle,
      u"</style>",
      u"<title>",
      title,
      u"</title>",
      u"</head>",
      u"<body>",
      body,
      bodyLinks,
      u"</body>",
      u"</html>",
      u"",
  });
}

void TVKOZRLCustomWEBControl::ReInitialize() {
  // Clearing the flag lets InitializeHTML build again; an open update still blocks it.
  SetControlInitialized(false);
  InitializeHTML();
}

}  // namespace vkozrl
