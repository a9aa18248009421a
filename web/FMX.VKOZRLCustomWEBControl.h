#pragma once
// The base of controls whose whole interface is one HTML page in the browser control, and
// the bridge through which that page talks to the application.
//
// The page: three meta lines, the head links (LoadLinks, then OnCustomizeHeadLinks), a head
// style (GetCustomCSS, RemoveMargins), the title, the body (GetBody) and a script block with
// the bridge (GetLinks). Lines are joined with CR. Values the control writes into the page
// (link attributes, the title, the element id, the default message) are escaped for their
// HTML context; HTML, scripts and CSS that descendants give stay as given.
//
// The bridge: the page sends "jsevent://" + the event object as JSON, optionally followed by
// "customdata://" + free text, both percent-encoded (encodeURIComponent) by the page's send
// function <ControlID>sendObjectMessage. ParseEvent decodes a message, marks the control
// initialized on "Initialized" (DoControlInitialized) and hands every other event to
// CallCustomEvent. A message whose event object cannot be read is dropped: nothing raises
// into the engine's callback.
//
//   class TMyControl : public TVKOZRLCustomWEBControl {
//     String GetBody() override { return u"<button onclick=\"...\">Add</button>"; }
//     void CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData) override { ... }
//   };
//
// With LocalFileAccess the page goes through a file in a private folder of its own (mode
// 0700, unique names); each rebuild replaces the previous file, and the folder goes with the
// control.
#include <functional>

#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/Collections.h"
#include "rtl/Interfaces.h"
#include "web/FMX.VKOZRLWebBrowser.h"

namespace vkozrl {

enum TVKOZRLCustomWEBControlLinkKind : rtl::Byte {
  mlkLink,    // 0: <link href=...>
  mlkScript,  // 1: <script src=...>
  mlkStyle,   // 2: <style>
};

inline const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLCustomWEBControlLinkKind>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TVKOZRLCustomWEBControlLinkKind", {u"mlkLink", u"mlkScript", u"mlkStyle"});
  return &info;
}

// One element of the page's head or body. Its fields are published for its JSON form.
class TVKOZRLCustomWEBControlLink : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLCustomWEBControlLink> {
  RTL_CLASS(TVKOZRLCustomWEBControlLink, rtl::TObject)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlLink>& P);

  const String& CharSet() const { return FCharSet; }
  void SetCharSet(const String& AValue) { FCharSet = AValue; }
  const String& Type() const { return FType; }
  void SetType(const String& AValue) { FType = AValue; }
  const String& URL() const { return FURL; }
  void SetURL(const String& AValue) { FURL = AValue; }
  const String& Content() const { return FContent; }
  void SetContent(const String& AValue) { FContent = AValue; }
  bool Defer() const { return FDefer; }
  void SetDefer(bool AValue) { FDefer = AValue; }
  bool Async() const { return FAsync; }
  void SetAsync(bool AValue) { FAsync = AValue; }
  const String& Rel() const { return FRel; }
  void SetRel(const String& AValue) { FRel = AValue; }
  TVKOZRLCustomWEBControlLinkKind Kind() const { return FKind; }
  void SetKind(TVKOZRLCustomWEBControlLinkKind AValue) { FKind = AValue; }

  // A script link and a plain link; rtl::New<TVKOZRLCustomWEBControlLink>(AKind, ...) makes
  // any kind. The caller owns the link.
  static TVKOZRLCustomWEBControlLink* CreateScript(const String& AURL, const String& AType, const String& ACharSet,
                                                   const String& AContent, bool ADefer, bool AAsync);
  static TVKOZRLCustomWEBControlLink* CreateLink(const String& AURL, const String& AType, const String& ARel);

 protected:
  TVKOZRLCustomWEBControlLink() = default;
  using inherited::Create;
  // Stores every argument; CreateScript and CreateLink come here too.
  virtual void Create(TVKOZRLCustomWEBControlLinkKind AKind, const String& AURL, const String& AType,
                      const String& ACharSet, const String& ARel, const String& AContent, bool ADefer, bool AAsync);

 private:
  String FCharSet;
  String FType;
  String FURL;
  String FContent;
  bool FDefer = false;
  bool FAsync = false;
  String FRel;
  TVKOZRLCustomWEBControlLinkKind FKind = mlkLink;
};

// Owns its links: removing or clearing an entry frees it.
using TVKOZRLCustomWEBControlLinksList = rtl::TObjectList<TVKOZRLCustomWEBControlLink>;

// One event of the page. ID and EventName are published (the JSON the page sends); CustomData
// is the message's custom-data piece.
class TVKOZRLCustomWEBControlEventData : public rtl::TPersistent,
                                         public TVKOZRLJSONMembers<TVKOZRLCustomWEBControlEventData> {
  RTL_CLASS(TVKOZRLCustomWEBControlEventData, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlEventData>& P);

  const String& ID() const { return FID; }
  void SetID(const String& AValue) { FID = AValue; }
  const String& EventName() const { return FEventName; }
  void SetEventName(const String& AValue) { FEventName = AValue; }
  const String& CustomData() const { return FCustomData; }
  void SetCustomData(const String& AValue) { FCustomData = AValue; }

 protected:
  TVKOZRLCustomWEBControlEventData() = default;

 private:
  String FEvent;
  String FEventName;
  String FID;
  String FCustomData;
};

using TVKOZRLCustomWEBControlBridgeObjectMessageEvent = std::function<void(const String& AValue)>;

// An application bridge object (the browser's AddBridge): every message the page posts to
// its name arrives as ObjectMessage and fires OnObjectMessage.
class TVKOZRLCustomWEBControlBridge : public rtl::TInterfacedPersistent, public IVKOZRLCustomWebBrowserBridge {
  RTL_CLASS(TVKOZRLCustomWEBControlBridge, rtl::TInterfacedPersistent)
  RTL_INTERFACES(rtl::TInterfacedPersistent, IVKOZRLCustomWebBrowserBridge)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControlBridge>& P);

  // Always empty: a message is passed on, not kept.
  String GetObjectMessage() override;
  // Fires OnObjectMessage(AValue) when assigned.
  void SetObjectMessage(const String& AValue) override;

  const TVKOZRLCustomWEBControlBridgeObjectMessageEvent& OnObjectMessage() const { return FOnObjectMessage; }
  void SetOnObjectMessage(TVKOZRLCustomWEBControlBridgeObjectMessageEvent Value) {
    FOnObjectMessage = std::move(Value);
  }

 protected:
  TVKOZRLCustomWEBControlBridge() = default;

 private:
  TVKOZRLCustomWEBControlBridgeObjectMessageEvent FOnObjectMessage;
};

using TVKOZRLCustomWEBControlCustomizeHeadLinksEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLCustomWEBControlLinksList& AList)>;

namespace webcontrol {

// The two pieces of a bridge message, percent-decoded as UTF-8.
struct TEventMessage {
  String Parameters;  // the event object's JSON, trimmed
  String CustomData;  // empty when the message has none
};

// False when AValue does not start with "jsevent://" (exact case). The first "customdata://"
// ends the parameters. Blanks around each raw piece are cut before decoding, so blanks the
// page encoded survive. Never raises.
bool SplitEventMessage(const String& AValue, TEventMessage& AMessage);

// AValue written into an HTML text or a double-quoted attribute: "&", the double quote, "<"
// and ">" escaped.
String EscapeHTML(const String& AValue);

}  // namespace webcontrol

class TVKOZRLCustomWEBControl : public TVKOZRLCustomWebBrowser {
  RTL_CLASS(TVKOZRLCustomWEBControl, TVKOZRLCustomWebBrowser)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomWEBControl>& P);

  // DestroyControl, then the control is no longer initialized; the page files go too. A
  // descendant is gone by then, so one that overrides DestroyControl also calls it from its
  // own destructor.
  ~TVKOZRLCustomWEBControl() override;

  void Loaded() override;
  void BeginUpdate() override;
  // The last one builds the page while the control is not initialized.
  void EndUpdate() override;
  // Cancels (and decodes) every bridge message; other navigations go on.
  void BeforeNavigate(TVKOZRLCustomWebBrowserBeforeNavigateParams& Params) override;

  // The page text and the scripts; the defaults are the base's page.
  virtual bool CanLoadDefaultHTML();
  // True for a bridge message ("jsevent://" first); it is then decoded and its event raised.
  // A message whose event object cannot be read raises no event.
  virtual bool ParseEvent(const String& AValue);
  // A script's text result as plain text: "" for "null", else without "[", "]" and quotes.
  virtual String ParseScript(const String& AValue);
  virtual bool IsControlReady();
  virtual void DestroyControl();
  virtual void DoControlInitialized();
  // Builds and loads the page unless updating, destroying or initialized.
  virtual void InitializeControl();
  // Raises rtl::EInOutError (or the file stream's error) when the page file cannot be written.
  virtual void InitializeHTML();
  virtual void GetLinks(TVKOZRLCustomWEBControlLinksList& AList, bool AIncludeContent, bool ACheckReady);
  virtual void GetBodyLinks(TVKOZRLCustomWEBControlLinksList& AList, bool AIncludeContent, bool ACheckReady);
  virtual void GetHeadLinks(TVKOZRLCustomWEBControlLinksList& AList, bool ACheckReady);
  virtual void DoCustomizeHeadLinks(TVKOZRLCustomWEBControlLinksList& AList);
  virtual void LoadLinks(TVKOZRLCustomWEBControlLinksList& AList);
  virtual String GetCustomCSS();
  // Every event but "Initialized"; AEventData lives for the call only.
  virtual void CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData);
  virtual String GetGlobalVariables();
  virtual String GetCustomFunctions();
  virtual String GetCommunicationLayer();
  virtual String GetDefaultHTML();
  virtual String ParseLinks(TVKOZRLCustomWEBControlLinksList& AList);
  virtual String GetHeadStyle();
  virtual String GetBody();
  virtual String GetControlTitle();
  virtual String GetControlID();
  virtual String GetControlVariable();
  virtual String GetEventDataName();
  virtual String GetDefaultHTMLMessage();
  virtual String GetDefaultEventDataObject();
  virtual String GetWaitForInitialization();
  virtual String GetWaitInitVariables();
  virtual String GetWaitInitCondition();
  virtual String GetWaitInitElseStatement();
  virtual String GetHTML();
  // Clears the initialized state and loads the page again.
  virtual void ReInitialize();

  // The send step for the desktop engine's host object (not used on this platform).
  String GetWindowsComm();

  // The folder of this control's page files; empty until the first one was written.
  const String& PageFolder() const { return FPageFolder; }

 protected:
  TVKOZRLCustomWEBControl() = default;
  // Builds the page once the browser is in place; switches the browser's extras off while
  // designing.
  void Initialized() override;

  bool ControlInitialized() const { return FControlInitialized; }
  void SetControlInitialized(bool AValue) { FControlInitialized = AValue; }
  bool LocalFileAccess() const { return FLocalFileAccess; }
  void SetLocalFileAccess(bool AValue);
  bool RemoveMargins() const { return FRemoveMargins; }
  void SetRemoveMargins(bool AValue);
  const TVKOZRLCustomWEBControlCustomizeHeadLinksEvent& OnCustomizeHeadLinks() const { return FOnCustomizeHeadLinks; }
  void SetOnCustomizeHeadLinks(TVKOZRLCustomWEBControlCustomizeHeadLinksEvent Value) {
    FOnCustomizeHeadLinks = std::move(Value);
  }

 private:
  // Whether a page may be built now.
  bool CanBuildPage();
  // Writes AHTML as a new file of the private folder and loads it; the previous file goes.
  void LoadThroughFile(const String& AHTML);
  void RemovePageFiles();

  bool FControlInitialized = false;
  rtl::Integer FUpdateCount = 0;
  bool FLocalFileAccess = false;
  bool FRemoveMargins = false;
  TVKOZRLCustomWEBControlCustomizeHeadLinksEvent FOnCustomizeHeadLinks;
  String FPageFolder;
  String FPageFile;
};

}  // namespace vkozrl
