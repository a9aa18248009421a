// The web-page control without an engine: page assembly and escaping, the bridge's texts and
// message decoding, the build guards, the page files and the JSON forms. A back end that
// records what it is asked to load stands in for the engine.
#include "web/FMX.VKOZRLCustomWEBControl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "rtl/Utf8.h"
#include "support/Malformed.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "web/FMX.VKOZRLWebBrowser.Win.h"
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

namespace vkozrl {
namespace {

// What the control asked its back end to show, in order: "html:<text>" or "file:<name>".
std::vector<String>& WebControlLoads() {
  static std::vector<String> loads;
  return loads;
}

class TWebControlRecordingBackend : public TVKOZRLWinWebBrowser {
  RTL_CLASS(TWebControlRecordingBackend, TVKOZRLWinWebBrowser)

 public:
  void LoadHTML(const String& AHTML) override { WebControlLoads().push_back(u"html:" + AHTML); }
  void LoadFile(const String& AFileName) override { WebControlLoads().push_back(u"file:" + AFileName); }
  // The switches as set.
  void SetEnableContextMenu(bool AValue) override { FContextMenu = AValue; }
  void SetEnableShowDebugConsole(bool AValue) override { FDebugConsole = AValue; }
  void SetEnableAcceleratorKeys(bool AValue) override { FAcceleratorKeys = AValue; }
  bool GetEnableContextMenu() override { return FContextMenu; }
  bool GetEnableShowDebugConsole() override { return FDebugConsole; }
  bool GetEnableAcceleratorKeys() override { return FAcceleratorKeys; }

 protected:
  TWebControlRecordingBackend() = default;

 private:
  bool FContextMenu = false, FDebugConsole = false, FAcceleratorKeys = false;
};

class TWebControlRecordingService : public TVKOZRLWebBrowserFactoryService {
  RTL_CLASS(TWebControlRecordingService, TVKOZRLWebBrowserFactoryService)

 protected:
  TWebControlRecordingService() = default;
  IVKOZRLCustomWebBrowserPtr DoCreateWebBrowser(TVKOZRLCustomWebBrowser* AValue) override {
    return IVKOZRLCustomWebBrowserPtr(rtl::New<TWebControlRecordingBackend>(AValue));
  }
};

// A concrete control that shows its protected side and counts what the base calls.
class TWebControlProbe : public TVKOZRLCustomWEBControl {
  RTL_CLASS(TWebControlProbe, TVKOZRLCustomWEBControl)

 public:
  using TVKOZRLCustomWEBControl::ControlInitialized;
  using TVKOZRLCustomWEBControl::SetLocalFileAccess;
  using TVKOZRLCustomWEBControl::SetOnCustomizeHeadLinks;
  using TVKOZRLCustomWEBControl::SetRemoveMargins;

  bool Ready = true;
  String CSS;
  std::vector<String> Events;  // "name|id|custom data" of each custom event
  int InitializedCount = 0;

  bool IsControlReady() override { return Ready; }
  String GetCustomCSS() override { return CSS; }
  void CallCustomEvent(TVKOZRLCustomWEBControlEventData* AEventData) override {
    Events.push_back(AEventData->EventName() + u"|" + AEventData->ID() + u"|" + AEventData->CustomData());
  }
  void DoControlInitialized() override { ++InitializedCount; }

 protected:
  TWebControlProbe() = default;
};

// The recording service serves every control of these tests; the iOS back end again after.
class WebControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    webbrowserios::UnRegisterWebBrowserService();
    TVKOZRLWebBrowserPlatformServices::Current()->AddPlatformService(
        IVKOZRLWebBrowserService::IID, IVKOZRLWebBrowserServicePtr(rtl::New<TWebControlRecordingService>()));
    WebControlLoads().clear();
    Control.reset(rtl::New<TWebControlProbe>(nullptr));
    Control->SetName(u"Chart1");
  }
  void TearDown() override {
    Control.reset();
    webbrowserios::UnRegisterWebBrowserService();
    webbrowserios::RegisterWebBrowserService();
  }

  std::unique_ptr<TWebControlProbe> Control;
};

TEST_F(WebControlTest, NamesFollowTheComponentName) {
  EXPECT_EQ(Control->GetControlID(), u"Chart1_id");
  EXPECT_EQ(Control->GetControlVariable(), u"Chart1_var");
  EXPECT_EQ(Control->GetEventDataName(), u"Chart1_eventdata");
  EXPECT_EQ(Control->GetDefaultHTMLMessage(), u"Chart1cannot be initialized");
  EXPECT_EQ(Control->GetControlTitle(), u"Chart1");
  EXPECT_EQ(Control->GetBody(), u"<div id=\"Chart1_id\"></div>");
}

TEST_F(WebControlTest, ThePageIsAssembledInItsOrder) {
  const String bridge =
      u"\r\r" + Control->GetCommunicationLayer() + u"\r\r" + Control->GetWaitForInitialization() + u"\r\r";
  const String page = Control->GetHTML();
  EXPECT_EQ(page,
            u"<html>\r<head>\r"
            u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, user-scalable=no\"/>\r"
            u"<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/>\r"
            u"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11\"/>\r"
            u"\r<style>\r\r</style>\r<title>\rChart1\r</title>\r</head>\r<body>\r<div id=\"Chart1_id\"></div>\r"
            u"<script type=\"text/javascript\">\r" +
                bridge + u"\r</script>\r</body>\r</html>\r");
  EXPECT_EQ(page.find(u'\n'), String::npos) << "lines are joined with CR alone";

  // Head links come after the meta lines, before the style; the handler may edit them.
  Control->SetOnCustomizeHeadLinks([](rtl::TObject*, TVKOZRLCustomWEBControlLinksList& AList) {
    AList.Add(TVKOZRLCustomWEBControlLink::CreateLink(u"a.css", u"text/css", u"stylesheet"));
  });
  Control->CSS = u"p { color: red; }";
  Control->SetRemoveMargins(true);
  const String styled = Control->GetHTML();
  EXPECT_NE(styled.find(u"IE=11\"/>\r<link href=\"a.css\" type=\"text/css\" rel=\"stylesheet\">\r</link>\r<style>\r"
                        u"\rp { color: red; }\rbody,html {\r  margin: 0;\r  padding: 0;\r}\r</style>"),
            String::npos);

  // A control that is not ready shows the default page, wrapped once more.
  Control->Ready = false;
  EXPECT_EQ(Control->GetHTML(), u"<html>\r<body>\r" + Control->GetDefaultHTML() + u"\r</body>\r</html>");
  EXPECT_NE(Control->GetDefaultHTML().find(u"\r        <h2>Chart1cannot be initialized</h2>\r"), String::npos);
  EXPECT_TRUE(Control->GetDefaultHTML().ends_with(u"</body>\r</html>"));
}

TEST_F(WebControlTest, LinksAreWrittenWithEscapedAttributes) {
  struct TRow {
    TVKOZRLCustomWEBControlLink* Link;
    const char16_t* Expected;
  };
  const TRow rows[] = {
      // every attribute in its fixed order
      {TVKOZRLCustomWEBControlLink::CreateScript(u"a.js", u"text/javascript", {}, {}, true, true),
       u"<script src=\"a.js\" type=\"text/javascript\" async defer>\r</script>"},
      {rtl::New<TVKOZRLCustomWEBControlLink>(mlkLink, u"b.css", u"text/css", u"utf-8", u"stylesheet", String(), false,
                                             false),
       u"<link href=\"b.css\" type=\"text/css\" charset=\"utf-8\" rel=\"stylesheet\">\r</link>"},
      // content follows on its own line, as given
      {TVKOZRLCustomWEBControlLink::CreateScript({}, {}, {}, u"if (a < b && c) x = \"</p>\";", false, false),
       u"<script>\rif (a < b && c) x = \"</p>\";\r</script>"},
      // a style keeps its URL as href
      {rtl::New<TVKOZRLCustomWEBControlLink>(mlkStyle, u"s.css", String(), String(), String(), u"p{}", false, false),
       u"<style href=\"s.css\">\rp{}\r</style>"},
      // values cannot leave their attribute
      {TVKOZRLCustomWEBControlLink::CreateLink(u"x.css?a=1&b=\"><script>alert(1)</script>", {}, {}),
       u"<link href=\"x.css?a=1&amp;b=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">\r</link>"},
  };
  for (const TRow& row : rows) {
    TVKOZRLCustomWEBControlLinksList list;
    list.Add(row.Link);
    EXPECT_EQ(Control->ParseLinks(list), row.Expected) << rtl::StringToUtf8(row.Expected);
  }
  // Two links: one CR between, none after.
  TVKOZRLCustomWEBControlLinksList two;
  two.Add(TVKOZRLCustomWEBControlLink::CreateLink(u"1", {}, {}));
  two.Add(TVKOZRLCustomWEBControlLink::CreateLink(u"2", {}, {}));
  EXPECT_EQ(Control->ParseLinks(two), u"<link href=\"1\">\r</link>\r<link href=\"2\">\r</link>");

  // The title is text of the page: a name of a descendant cannot open elements.
  class TTitled : public TWebControlProbe {
   public:
    String GetControlTitle() override { return u"Sales & <b>\"Q1\"</b>"; }
  };
  std::unique_ptr<TWebControlProbe> titled(rtl::New<TTitled>(nullptr));
  EXPECT_NE(titled->GetHTML().find(u"<title>\rSales &amp; &lt;b&gt;&quot;Q1&quot;&lt;/b&gt;\r</title>"), String::npos);
}

TEST_F(WebControlTest, TheBridgeScriptsAreTheControlsOwn) {
  EXPECT_EQ(Control->GetCommunicationLayer(),
            u"var Chart1_idsendObjectMessage = function(parameters, customdata = undefined) {\r"
            u"  var v = \"jsevent://\" + encodeURIComponent(parameters);\r"
            u"  if (customdata) {\r"
            u"    v = v + \"customdata://\" + encodeURIComponent(customdata);\r"
            u"  }\r"
            u"  if (!window.webkit || !window.webkit.messageHandlers || !window.webkit.messageHandlers.bridge) {\r"
            u"    return;\r"
            u"  }\r"
            u"  window.webkit.messageHandlers.bridge.postMessage(v);\r"
            u"};");
  const String object = Control->GetDefaultEventDataObject();
  EXPECT_EQ(Control->GetWaitForInitialization(),
            u"function Chart1_idinitialize () {\r"
            u"\r"
            u"  if (false) {\r"
            u"    setTimeout(Chart1_idinitialize, 200);\r"
            u"  } else {\r"
            u"\r"
            u"    var o = " +
                object +
                u";\r"
                u"    o[\"EventName\"] = \"Initialized\";\r"
                u"    Chart1_idsendObjectMessage(JSON.stringify(o));\r"
                u"  };\r"
                u"};\r"
                u"\r"
                u"Chart1_idinitialize();");
  // The starting object is the event data's JSON with empty members.
  std::unique_ptr<TVKOZRLCustomWEBControlEventData> read(rtl::New<TVKOZRLCustomWEBControlEventData>());
  read->SetEventName(u"x");
  read->FromJSON(object);
  EXPECT_EQ(read->EventName(), u"");
  EXPECT_NE(object.find(u"\"EventName\":\"\""), String::npos);

  EXPECT_EQ(Control->GetWindowsComm(),
            u"  if (!window.chrome || !window.chrome.webview || !window.chrome.webview.hostObjects || "
            u"!window.chrome.webview.hostObjects.sync) {\r    return;\r  }\r"
            u"  var obj = window.chrome.webview.hostObjects.sync.bridge;\r  if (obj) {\r    obj.ObjectMessage = v;\r"
            u"  }else{\r    window.location = v;\r  }");
  Control->SetDesigning(true);
  EXPECT_EQ(Control->GetWindowsComm(), u"window.location = v;");

  // Without content the script link holds one word; a control that is not ready adds none.
  TVKOZRLCustomWEBControlLinksList list;
  Control->GetLinks(list, false, true);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0)->Content(), u"Include");
  EXPECT_EQ(list.Items(0)->Kind(), mlkScript);
  Control->Ready = false;
  Control->GetBodyLinks(list, true, true);
  Control->GetHeadLinks(list, true);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(WebControlTest, MessagesAreDecodedIntoEvents) {
  struct TRow {
    const char16_t* Message;
    bool IsEvent;
    const char16_t* Event;  // "name|id|custom data"; nullptr for none
  };
  const TRow rows[] = {
      {u"jsevent://{}", true, u"||"},                                     // an empty object: a nameless event
      {u"JSEVENT://{}", false, nullptr},                                  // the prefix in its exact case only
      {u" jsevent://{}", false, nullptr},                                 // and at the start only
      {u"https://example.org/", false, nullptr},                          // navigations go on
      {u"jsevent://{\"EventName\":\"A\"}customdata://C", true, u"A||C"},  // parameters, then custom data
      {u"jsevent://{\"ID\":\"7\"}customdata://x customdata://y", true, u"|7|x customdata://y"},  // first marker
      {u"jsevent://{\"EventName\":\"E\"}customdata://", true, u"E||"},                // a marker at the end: no data
      {u"jsevent://%7B%22EventName%22%3A%22P%22%7Dcustomdata://%7B", true, u"P||{"},  // escapes in either case
      {u"jsevent://%7b%22EventName%22%3a%22p%22%7d", true, u"p||"},                   //
      {u"jsevent://  {\"EventName\":\"T\"}  customdata://  d  ", true, u"T||d"},      // raw blanks are cut
      {u"jsevent://{}customdata://%20%0Ad%0A%20", true, u"|| \nd\n "},                // encoded ones are the data's
      {u"jsevent://{}customdata://%C3%BC%E2%82%AC%25", true, u"||\u00fc\u20ac%"},     // UTF-8 and a percent
      {u"jsevent://{\"EventName\":\"initialized\"}", true, u"initialized||"},  // only the exact name is the signal
      // Malformed event objects are bridge messages that raise nothing and no event.
      {u"jsevent://", true, nullptr},
      {u"jsevent://{\"EventName\":", true, nullptr},
      {u"jsevent://[1,2]", true, nullptr},
      {u"jsevent://42", true, nullptr},
      {u"jsevent://{\"EventName\":{\"a\":1}}", true, nullptr},
  };
  for (const TRow& row : rows) {
    Control->Events.clear();
    bool isEvent = false;
    EXPECT_NO_THROW(isEvent = Control->ParseEvent(row.Message)) << rtl::StringToUtf8(row.Message);
    EXPECT_EQ(isEvent, row.IsEvent) << rtl::StringToUtf8(row.Message);
    EXPECT_EQ(Control->Events, row.Event ? std::vector<String>{row.Event} : std::vector<String>{})
        << rtl::StringToUtf8(row.Message);
  }
  EXPECT_EQ(Control->InitializedCount, 0);

  // "Initialized" is the ready signal, each time it comes; a navigation to it is cancelled.
  TVKOZRLCustomWebBrowserBeforeNavigateParams params{u"jsevent://{\"EventName\":\"Initialized\"}", false};
  Control->BeforeNavigate(params);
  EXPECT_TRUE(params.Cancel);
  EXPECT_TRUE(Control->ControlInitialized());
  EXPECT_TRUE(Control->ParseEvent(u"jsevent://%7B%22EventName%22%3A%22Initialized%22%7D"));
  EXPECT_EQ(Control->InitializedCount, 2);
  params = {u"about:blank", true};
  Control->BeforeNavigate(params);
  EXPECT_FALSE(params.Cancel);
}

TEST_F(WebControlTest, MalformedMessagesRaiseNothing) {
  const std::vector<std::u16string> samples{
      u"jsevent://%7B%22EventName%22%3A%22Clicked%22%2C%22ID%22%3A%22b1%22%7Dcustomdata://%F0%9F%98%80",
      u"jsevent://{\"$type\":\"TVKOZRLCustomWEBControlEventData\",\"ID\":\"\",\"EventName\":\"Initialized\"}",
  };
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, testsupport::TextSpecials(), 300, [&](const std::u16string& s) {
    return testsupport::EndsCleanly<>([&] { Control->ParseEvent(String(s)); });
  }));
}

TEST_F(WebControlTest, ScriptResultsBecomePlainText) {
  struct TRow {
    const char16_t* Result;
    const char16_t* Expected;
  };
  const TRow rows[] = {
      {u"null", u""},              // no result
      {u"[\"a\",\"b\"]", u"a,b"},  // an array of strings
      {u"\"text\"", u"text"},      // a string
      {u"not null", u"not null"},  // "null" inside a longer text stays
      {u"[[1],[2]]", u"1,2"},      // every bracket goes
  };
  for (const TRow& row : rows) EXPECT_EQ(Control->ParseScript(row.Result), row.Expected);
}

TEST_F(WebControlTest, ThePageIsBuiltOnlyWhenNothingHoldsItBack) {
  const auto loads = [] { return WebControlLoads().size(); };
  // Initialize places the browser and builds the page.
  Control->Initialize();
  ASSERT_EQ(loads(), 1u);
  EXPECT_EQ(WebControlLoads().back(), u"html:" + Control->GetHTML());

  // Nested brackets: only the outermost end builds.
  Control->BeginUpdate();
  Control->BeginUpdate();
  Control->EndUpdate();
  EXPECT_EQ(loads(), 1u);
  Control->EndUpdate();
  EXPECT_EQ(loads(), 2u);

  // A changed setting rebuilds once; the same value again does nothing.
  Control->SetRemoveMargins(true);
  Control->SetRemoveMargins(true);
  EXPECT_EQ(loads(), 3u);

  // Once the page reported itself initialized, brackets load nothing; ReInitialize does.
  Control->ParseEvent(u"jsevent://{\"EventName\":\"Initialized\"}");
  Control->BeginUpdate();
  Control->EndUpdate();
  EXPECT_EQ(loads(), 3u);
  Control->ReInitialize();
  EXPECT_EQ(loads(), 4u);
  EXPECT_FALSE(Control->ControlInitialized());

  // An unmatched EndUpdate leaves the counter below 0: that end builds nothing.
  Control->EndUpdate();
  EXPECT_EQ(loads(), 4u);
  Control->BeginUpdate();  // back at 0: the bracket's end is no outermost one
  EXPECT_EQ(loads(), 4u);

  // Loading from a form file ends with a bracket.
  std::unique_ptr<TWebControlProbe> loaded(rtl::New<TWebControlProbe>(nullptr));
  loaded->Loaded();
  EXPECT_EQ(loads(), 5u);
}

TEST_F(WebControlTest, PageFilesAreKeptPrivateAndRemoved) {
  testsupport::TempDir temp;
  testsupport::ScopedEnv tmpdir("TMPDIR", temp.Path());
  Control->SetLocalFileAccess(true);
  ASSERT_EQ(WebControlLoads().size(), 1u);
  const String first = WebControlLoads().back();
  ASSERT_TRUE(first.starts_with(u"file:"));
  const std::filesystem::path file(rtl::StringToUtf8(first.substr(5)));
  const std::filesystem::path folder = file.parent_path();
  EXPECT_EQ(folder.parent_path(), std::filesystem::path(temp.Path()));
  EXPECT_EQ(file.extension(), ".html");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "only this user reads the pages";
  EXPECT_EQ(rtl::Utf8ToString(folder.string()), Control->PageFolder());
  // The file holds the page (its lines as a string list writes them).
  std::unique_ptr<rtl::TStringList> lines(rtl::New<rtl::TStringList>());
  lines->LoadFromFile(first.substr(5));
  std::unique_ptr<rtl::TStringList> expected(rtl::New<rtl::TStringList>());
  expected->SetText(Control->GetHTML());
  EXPECT_EQ(lines->Text(), expected->Text());

  // Each rebuild writes a new uniquely named file and removes the one before.
  Control->ReInitialize();
  ASSERT_EQ(WebControlLoads().size(), 2u);
  EXPECT_NE(WebControlLoads().back(), first);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

  // Back to HTML text; the folder goes with the control.
  Control->SetLocalFileAccess(false);
  EXPECT_TRUE(WebControlLoads().back().starts_with(u"html:"));
  Control.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(WebControlTest, DesigningSwitchesTheBrowserExtrasOff) {
  Control->SetEnableContextMenu(true);
  Control->SetEnableShowDebugConsole(true);
  Control->SetEnabledAcceleratorKeys(true);
  Control->Initialize();
  EXPECT_TRUE(Control->EnableContextMenu());
  Control->SetDesigning(true);
  Control->Initialize();
  EXPECT_FALSE(Control->EnableContextMenu());
  EXPECT_FALSE(Control->EnableShowDebugConsole());
  EXPECT_FALSE(Control->EnableAcceleratorKeys());
  EXPECT_TRUE(Control->DesigntimeEnabled());
  EXPECT_TRUE(rtl::GetPropInfo(Control->ClassType(), u"DesigntimeEnabled"));
}

TEST_F(WebControlTest, LinksEventDataAndTheBridgeObjectInJSON) {
  std::unique_ptr<TVKOZRLCustomWEBControlLink> link(
      TVKOZRLCustomWEBControlLink::CreateScript(u"a.js", u"module", u"utf-8", u"x()", true, false));
  std::unique_ptr<TVKOZRLCustomWEBControlLink> copy(TVKOZRLCustomWEBControlLink::CreateLink({}, {}, {}));
  copy->FromJSON(link->ToJSON());
  EXPECT_EQ(copy->ToJSON(), link->ToJSON());
  EXPECT_EQ(copy->Kind(), mlkScript);
  EXPECT_EQ(copy->Content(), u"x()");
  EXPECT_TRUE(copy->Defer());
  EXPECT_EQ(link->ToJSON({u"Content"}).find(u"x()"), String::npos);

  // Custom data is no published property: it is not part of the JSON form.
  std::unique_ptr<TVKOZRLCustomWEBControlEventData> data(rtl::New<TVKOZRLCustomWEBControlEventData>());
  data->FromJSON(u"{\"ID\":\"b1\",\"EventName\":\"Clicked\"}");
  data->SetCustomData(u"secret-free text");
  EXPECT_EQ(data->ID(), u"b1");
  EXPECT_EQ(data->ToJSON().find(u"secret-free"), String::npos);

  std::unique_ptr<TVKOZRLCustomWEBControlBridge> bridge(rtl::New<TVKOZRLCustomWEBControlBridge>());
  bridge->SetObjectMessage(u"unheard");  // no handler: nothing happens
  std::vector<String> heard;
  bridge->SetOnObjectMessage([&](const String& AValue) { heard.push_back(AValue); });
  rtl::TIntfPtr<IVKOZRLCustomWebBrowserBridge> asBridge;
  ASSERT_TRUE(rtl::Supports(bridge.get(), IVKOZRLCustomWebBrowserBridge::IID, asBridge));
  asBridge->SetObjectMessage(u"hello");
  EXPECT_EQ(heard, std::vector<String>{u"hello"});
  EXPECT_EQ(asBridge->GetObjectMessage(), u"");
}

}  // namespace
}  // namespace vkozrl
