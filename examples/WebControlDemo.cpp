/*
 * Runs a small list page in the web engine and checks that the page and the control answer each
 * other. TDemoListWEBControl supplies the page's CSS, markup and script, all built from the
 * control ID, so the element ids and function names belong to this control. CallCustomEvent
 * records every event it receives and, for Add and Added, runs the matching page function, which
 * posts the next event. RunWebControlDemo puts the control on a form and runs the loop until the
 * record reaches each expected count. Last, it asks for a screenshot, whose callback fills the
 * result.
 */
#include "examples/WebControlDemo.h"

#include <cstdlib>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Forms.h"
#include "platform/web/WebKit.h"
#include "rtl/Utf8.h"
#include "web/FMX.VKOZRLCustomWEBControl.h"

namespace vkozrl::gallery {

namespace {

// How long the demo waits for the engine at most; it goes on as soon as the page answered.
constexpr rtl::Integer kWebDemoPatienceMs = 20000;

// AValue as a JavaScript string literal.
String ScriptLiteral(const String& AValue) { return u"\"" + TVKOZRLUtils::EscapeString(AValue) + u"\""; }

// The example's control (see the header).
class TDemoListWEBControl : public TVKOZRLCustomWEBControl {
  // Used for both typed text and event IDs, so they reach the page functions as string arguments,
  // not as script of their own.
  RTL_CLASS(TDemoListWEBControl, TVKOZRLCustomWEBControl)

 public:
  using TVKOZRLCustomWEBControl::ControlInitialized;

  // "EventName ID=... data=..." of every event the bridge delivered, "Initialized" included.
  const std::vector<std::string>& Delivered() const { return FDelivered; }

  String GetCustomCSS() override;
  String GetBody() override;
  String GetCustomFunctions() override;
  void CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData) override;
  void DoControlInitialized() override;

 protected:
  // Protected, so RunWebControlDemo creates the control through rtl::New with the form as owner.
  TDemoListWEBControl() = default;

 private:
  // One entry for initialisation, then three for each added item; RunWebControlDemo counts against
  // this size.
  std::vector<std::string> FDelivered;
};

}  // namespace

String TDemoListWEBControl::GetCustomCSS() {
  // Rules are joined by \r; li.selected is the class the page's select function sets on the chosen
  // item.
  return u"body { font-family: sans-serif; margin: 12px; background: #f4f7fb; }\r"
         u"button { background: #1e90ff; color: white; border: 0; padding: 6px 14px; border-radius: 4px; }\r"
         u"ul { list-style: none; padding: 0; }\r"
         u"li { background: white; margin: 4px 0; padding: 6px; border-left: 4px solid #ccc; }\r"
         u"li.selected { border-left-color: #ff8c00; background: #fff3e0; }";
}

String TDemoListWEBControl::GetBody() {
  // Every element id is the control ID plus a suffix (_text, _add, _list) that the script
  // functions look up. Where the ID goes into attributes it is HTML-escaped.
  const String id = GetControlID();
  return u"<div id=\"" + webcontrol::EscapeHTML(id) +
         u"\">\r"
         u"<input id=\"" +
         webcontrol::EscapeHTML(id) +
         u"_text\" value=\"\">\r"
         u"<button id=\"" +
         webcontrol::EscapeHTML(id) + u"_add\" onclick=\"" + webcontrol::EscapeHTML(id) +
         u"_onAdd()\">Add</button>\r"
         u"<ul id=\"" +
         webcontrol::EscapeHTML(id) +
         u"_list\"></ul>\r"
         u"</div>";
}

String TDemoListWEBControl::GetCustomFunctions() {
  // The page's side: the button posts "Add" with the field's text; addItem (run by the
  // control) shows it as text, never as markup, and posts "Added"; select marks an item.
  const String id = GetControlID();
  // The bridge's send function is also named after the control ID. Add passes the field's text as
  // a second argument, which arrives as the event's custom data.
  const String send = id + u"sendObjectMessage";
  // After the first Add the list has one item, so Added carries ID "0"; select then marks item 0
  // and posts Selected with that index.
  return u"function " + id +
         u"_onAdd() {\r"
         u"  " +
         send + u"(JSON.stringify({EventName: 'Add'}), document.getElementById('" + id +
         u"_text').value);\r"
         u"}\r"
         u"function " +
         id +
         u"_addItem(text) {\r"
         u"  var list = document.getElementById('" +
         id +
         u"_list');\r"
         u"  var item = document.createElement('li');\r"
         u"  item.textContent = text;\r"
         u"  list.appendChild(item);\r"
         u"  " +
         send +
         u"(JSON.stringify({EventName: 'Added', ID: String(list.children.length - 1)}));\r"
         u"}\r"
         u"function " +
         id +
         u"_select(index) {\r"
         u"  var items = document.getElementById('" +
         id +
         u"_list').children;\r"
         u"  for (var i = 0; i < items.length; i++) items[i].className = i == index ? 'selected' : '';\r"
         u"  " +
         send +
         u"(JSON.stringify({EventName: 'Selected', ID: String(index)}));\r"
         u"}";
}

void TDemoListWEBControl::CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData) {
  // Each event is recorded before it is answered, so the record keeps the order of delivery.
  // Selected gets no answer, which ends the round trip.
  FDelivered.push_back(
      rtl::StringToUtf8(AEventData->EventName() + u" ID=" + AEventData->ID() + u" data=" + AEventData->CustomData()));
  const String id = GetControlID();
  if (AEventData->EventName() == u"Add")
    ExecuteJavaScript(id + u"_addItem(" + ScriptLiteral(AEventData->CustomData()) + u");");
  else if (AEventData->EventName() == u"Added")
    ExecuteJavaScript(id + u"_select(" + ScriptLiteral(AEventData->ID()) + u");");
}

// Recorded as the first entry; RunWebControlDemo waits for it before typing anything.
void TDemoListWEBControl::DoControlInitialized() { FDelivered.push_back("Initialized"); }

TWebControlDemoResult RunWebControlDemo() {
  TWebControlDemoResult result;
  const char* display = std::getenv("DISPLAY");
  // The engine needs a display, so an unset or empty DISPLAY ends the demo before any form is
  // made, with no events and no snapshot.
  if (!display || !*display) {
    result.Failure = "no display (DISPLAY is not set)";
    return result;
  }
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, 320, 240);
  // Created with the form as owner and parent. It is named before Initialize, and the ids the
  // script below uses are derived from that name.
  auto* control = rtl::New<TDemoListWEBControl>(form.get());
  control->SetName(u"DemoList1");
  control->SetParent(form.get());
  control->SetBounds(0, 0, 320, 240);
  control->Initialize();
  // Without a native web view no event can arrive, so the demo stops here instead of waiting out
  // its patience.
  if (!control->WebBrowser() || !control->WebBrowser()->NativeBrowser()) {
    result.Failure = "the web engine made no web view";
    return result;
  }
  const auto waitFor = [&](std::size_t ACount) {
    // Runs the loop until at least ACount events are recorded or kWebDemoPatienceMs pass; the
    // result tells which happened.
    return ios::RunLoopUntil([&] { return control->Delivered().size() >= ACount; }, kWebDemoPatienceMs);
  };
  // Two items typed and added as a user would; the page and the control answer each other.
  const String clickAdd = u"document.getElementById('DemoList1_id_add').click();";
  const String typed[] = {u"Tea & <biscuits>", u"100% Gr\u00fcner Tee"};
  // 1 for Initialized, then 3 for each item: 4 after the first item and 7 after the second.
  std::size_t expected = 1;
  bool answered = waitFor(expected);
  for (const String& text : typed) {
    if (!answered) break;
    // Filling the field and clicking in one script makes the Add event carry exactly this text.
    control->ExecuteJavaScript(u"document.getElementById('DemoList1_id_text').value = " + ScriptLiteral(text) + u";" +
                               clickAdd);
    expected += 3;  // Add, Added, Selected
    answered = waitFor(expected);
  }
  // Copied even on failure, so the caller can print how far the page got.
  result.Events = control->Delivered();
  if (!answered) {
    result.Failure = "the page did not answer";
    return result;
  }
  // The callback fills result by reference; result is still alive because the wait below finishes
  // before it is returned.
  control->SetOnCaptureScreenShot([&](rtl::TObject*, TVKOZRLBitmap* AShot) {
    result.Snapshot = std::make_unique<fmx::TBitmap>();
    result.Snapshot->Assign(AShot);
  });
  control->CaptureScreenShot();
  // The shot arrives through the callback, which may run later, so the loop runs until Snapshot is
  // set.
  if (!ios::RunLoopUntil([&] { return result.Snapshot != nullptr; }, kWebDemoPatienceMs))
    result.Failure = "the engine took no snapshot";
  return result;
}

}  // namespace vkozrl::gallery
