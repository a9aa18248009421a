#pragma once
// The web data collector's tables, with two runners: the web data tests on Linux and
// web_cases.exe under wine (tests/windows/), each against a local cpp-httplib server with
// the routes of WebDataRoutes.h on 127.0.0.1 (under wine the server is a program of this
// machine, web_data_server).
#include <memory>
#include <string>
#include <vector>

#include "windows/installer-support/WebData.h"

namespace brantel::cases {

using TLines = std::vector<std::string>;

// Items of one run: paths on the server (or whole addresses), "-" a disabled item of the
// page; each with the markers "Version: ", "<b>" and "</b>"; what Collect gives and the
// events it raises ("progress i", "data i text", "error i code").
struct TWebDataItemsCase {
  const char* What;
  TLines Items;
  bool Result;
  TLines Events;
};

inline const TWebDataItemsCase kWebDataItemsCases[] = {
    {"no items", {}, true, {}},
    {"one page", {"/dir/page.html"}, true, {"progress 0", "data 0 2.5"}},
    {"a disabled item", {"/dir/page.html", "-"}, false, {"progress 0", "data 0 2.5"}},
    {"not found", {"/status/404"}, false, {"error 0 404"}},
    {"a server error is no page", {"/status/500"}, false, {"error 0 500"}},
    {"nothing there", {"/empty"}, false, {}},
    {"cut short", {"/cut"}, false, {"error 0 -1"}},
    {"no server", {"http://127.0.0.1:1/x"}, false, {"error 0 -1"}},
    {"no URL", {""}, false, {"error 0 -1"}},
    {"no scheme that is spoken", {"file:///etc/passwd"}, false, {"error 0 -1"}},
};

// The page's images and links as ImageType and HyperLinkType filter them; {root} is the
// server's "http://127.0.0.1:port".
struct TWebDataListsCase {
  TImageType Images;
  const char* LinkType;
  TLines ImageList;
  TLines LinkList;
};

inline const TWebDataListsCase kWebDataListsCases[] = {
    {itAll,
     "",
     {"{root}/dir/logo.GIF", "{root}/pics/photo.jpg"},
     {"{root}/dir/setup.EXE", "https://mirror.example/setup.exe", "{root}/notes.html"}},
    {itGIF, ".exe", {"{root}/dir/logo.GIF"}, {"{root}/dir/setup.EXE", "https://mirror.example/setup.exe"}},
    {itJPG, "mirror", {"{root}/pics/photo.jpg"}, {"https://mirror.example/setup.exe"}},
    {itPNG, ".zip", {}, {}},
};

inline std::string Joined(const TLines& ALines) {
  std::string text;
  for (const std::string& line : ALines) text += (text.empty() ? "" : " | ") + line;
  return "[" + text + "]";
}

// Runs both tables against the server at ARoot; the failures, each naming its row.
inline TLines RunWebDataCases(const std::string& ARoot) {
  TLines failures;
  const auto check = [&failures](const std::string& AWhat, const TLines& AGot, const TLines& AExpected) {
    if (AGot != AExpected) failures.push_back(AWhat + ": " + Joined(AGot) + ", expected " + Joined(AExpected));
  };
  const std::unique_ptr<TWebData> data(rtl::New<TWebData>(nullptr));
  TLines events;
  data->SetOnProgress([&](rtl::TObject*, rtl::Integer i) { events.push_back("progress " + std::to_string(i)); });
  data->SetOnData([&](rtl::TObject*, rtl::Integer i, const std::string& AData) {
    events.push_back("data " + std::to_string(i) + " " + AData);
  });
  data->SetOnCollectError([&](rtl::TObject*, rtl::Integer i, rtl::Integer ACode) {
    events.push_back("error " + std::to_string(i) + " " + std::to_string(ACode));
  });
  const auto add = [&](const std::string& APath) {
    TWebDataItem& item = *data->Data()->Add();
    item.SetURL(APath.starts_with("/") ? ARoot + APath : APath);
    item.SetScanFirst("Version: ");
    item.SetScanFrom("<b>");
    item.SetScanTo("</b>");
    return &item;
  };
  for (const TWebDataItemsCase& row : kWebDataItemsCases) {
    data->Data()->Clear();
    events.clear();
    for (const std::string& path : row.Items) add(path == "-" ? "/dir/page.html" : path)->SetEnable(path != "-");
    const bool result = data->Collect();
    if (result != row.Result)
      failures.push_back(std::string(row.What) + ": Collect gave " + (result ? "true" : "false"));
    check(row.What, events, row.Events);
  }
  const auto rooted = [&ARoot](TLines ALines) {
    for (std::string& line : ALines)
      if (line.starts_with("{root}")) line.replace(0, 6, ARoot);
    return ALines;
  };
  data->Data()->Clear();
  add("/dir/page.html");
  for (const TWebDataListsCase& row : kWebDataListsCases) {
    const std::string what = std::string("lists with link type \"") + row.LinkType + "\"";
    data->SetImageType(row.Images);
    data->SetHyperLinkType(row.LinkType);
    if (!data->Collect()) failures.push_back(what + ": Collect gave false");
    check(what + ", images", data->Images(), rooted(row.ImageList));
    check(what + ", links", data->HyperLinks(), rooted(row.LinkList));
  }
  return failures;
}

}  // namespace brantel::cases
