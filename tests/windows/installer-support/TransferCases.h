#pragma once
// The HTTP transfer component's table of cases, with two runners: the transfer tests on
// Linux and transfer_cases.exe under wine (tests/windows/, in the 32-bit and the 64-bit
// build), each against local cpp-httplib servers with the routes of TransferRoutes.h on two
// ports of 127.0.0.1 (under wine a program of this machine, transfer_server, serves them).
// Every row runs in each of them.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TransferTestSupport.h"

namespace brantel::cases {

using TLines = std::vector<std::string>;

// One item run alone, in the table's order: its protocol, path on the first server (or its
// URL: "{root}" and "{other}" stand for the two servers' roots, "{host}" for the first's
// "127.0.0.1:port"), the upload's method and the credentials it is given (asked for on status
// 401 when set; plain http may carry credentials only for such an item); whether it
// succeeds, the events without the progress ones (the same stand-ins), and what it brought:
// a download's body ("<pattern N>": N pattern bytes), a size query's size, or what the
// server says it received by an upload (of pack.zip, 70000 pattern bytes).
struct TTransferCase {
  const char* What;
  TRESTClientProtocol Protocol;
  const char* Path;
  TRESTClientHTTPCommand Command;
  const char* User;
  bool Success;
  TLines Events;
  const char* Brought;
};

inline const TLines kDone{"start 0", "done 0", "copy done"};

inline const TTransferCase kTransferCases[] = {
    {"a download", wpHttp, "/file", hcPost, "", true, kDone, "<pattern 100000>"},
    {"a size query", wpHttpSize, "/file", hcPost, "", true, kDone, "100000"},
    {"not found",
     wpHttp,
     "/status/404",
     hcPost,
     "",
     false,
     {"start 0", "error 404", "info 404 Returned http error code 404", "done 0", "copy done"},
     ""},
    {"an upload by POST", wpHttpUpload, "/up/pack.zip", hcPost, "", true, kDone, "POST /up/pack.zip 70000 pattern"},
    {"an upload by PUT", wpHttpUpload, "/up/pack.zip", hcPut, "", true, kDone, "PUT /up/pack.zip 70000 pattern"},
    {"an upload refused",
     wpHttpUpload,
     "/up500/pack.zip",
     hcPut,
     "",
     false,
     {"start 0", "error 500", "info 500 Returned http error code 500", "done 0", "copy done"},
     "PUT /up500/pack.zip 70000 pattern"},
    {"credentials given", wpHttp, "/auth", hcPost, "anna", true, kDone, "welcome"},
    // Redirects: only 301, 302, 303, 307 and 308 with a Location send a request on, at most
    // 10 times; an upload is never sent on.
    {"a download sent on", wpHttp, "/r?code=302&to=/file", hcPost, "", true, kDone, "<pattern 100000>"},
    {"a size query sent on", wpHttpSize, "/r?code=301&to=/file", hcPost, "", true, kDone, "100000"},
    {"304 is the answer",
     wpHttp,
     "/r?code=304&to=/file",
     hcPost,
     "",
     false,
     {"start 0", "error 304", "info 304 Returned http error code 304", "done 0", "copy done"},
     ""},
    {"300 is the answer",
     wpHttp,
     "/r?code=300&to=/file",
     hcPost,
     "",
     false,
     {"start 0", "error 300", "info 300 Returned http error code 300", "done 0", "copy done"},
     ""},
    {"a loop ends",
     wpHttp,
     "/loop",
     hcPost,
     "",
     false,
     {"start 0", "not found {root}/loop", "done 0", "copy done"},
     ""},
    {"after 10 redirects", wpHttp, "/loops", hcPost, "", true, kDone, "11"},
    {"an upload is not sent on",
     wpHttpUpload,
     "/r?code=307&to=/up/pack.zip",
     hcPut,
     "",
     false,
     {"start 0", "error 307", "info 307 Returned http error code 307", "done 0", "copy done"},
     "PUT /r 70000 pattern"},
    // Credentials stay with the origin (scheme, host and port) they were given for.
    {"credentials go on to their origin", wpHttp, "/r?code=302&to=/heard", hcPost, "anna", true, kDone,
     "Basic YW5uYTpzM2NyZXQ="},
    {"credentials stay behind from another port", wpHttp, "/r?code=302&to={other}/heard", hcPost, "anna", true, kDone,
     "none"},
    // Without AllowBasicOverHTTP plain http carries no credentials, the URL's neither.
    {"the URL's credentials over plain http", wpHttp, "http://u:p@{host}/heard", hcPost, "", true, kDone, "none"},
    // Last: nothing of the loop came after its call returned.
    {"the loop ended", wpHttp, "/loops", hcPost, "", true, kDone, "0"},
};

// A download of AUrl through the component: its body, or "<failed>".
inline std::string Fetched(const std::string& AUrl) {
  transfer_test::TRecordingClient client;
  TRESTClientItem& item = client.AddItem(AUrl);
  client.Client->Execute();
  return item.Success() ? transfer_test::ContentOf(item) : "<failed>";
}

// Runs the table against the servers at ARoot and AOtherRoot ("http://127.0.0.1:port", the
// same routes and record); uploads send pack.zip from AFolder. The failures, each naming its
// row.
inline TLines RunTransferCases(const std::string& ARoot, const std::string& AOtherRoot, const std::string& AFolder) {
  std::ofstream(AFolder + "/pack.zip", std::ios::binary) << testsupport::PatternBytes(70000);
  TLines failures;
  const auto joined = [](const TLines& ALines) {
    std::string text;
    for (const std::string& line : ALines) text += (text.empty() ? "" : " | ") + line;
    return "[" + text + "]";
  };
  const auto expanded = [&](std::string AText) {
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"{root}", ARoot},
                                      {"{other}", AOtherRoot},
                                      {"{host}", ARoot.substr(ARoot.find("://") + 3)}})
      for (std::size_t at = AText.find(name); at != std::string::npos; at = AText.find(name, at + value.size()))
        AText.replace(at, name.size(), value);
    return AText;
  };
  for (const TTransferCase& row : kTransferCases) {
    const std::string what = row.What;
    transfer_test::TRecordingClient client;
    client.Client->SetAllowBasicOverHTTP(*row.User != '\0');
    const std::string url = expanded(*row.Path == '/' ? "{root}" + std::string(row.Path) : row.Path);
    TRESTClientItem& item = client.AddItem(url, row.Protocol);
    item.SetHTTPCommand(row.Command);
    item.SetTargetDir(AFolder);
    if (*row.User) {
      item.SetAuthenticate(waAuto);
      item.SetHTTPUserID(row.User);
      item.SetHTTPPassword("s3cret");
    }
    client.Client->Execute();
    if (item.Success() != row.Success) failures.push_back(what + ": the transfer's success is not as expected");
    TLines events;
    for (const std::string& event : row.Events) events.push_back(expanded(event));
    if (client.Outcome() != events)
      failures.push_back(what + ": events " + joined(client.Outcome()) + ", expected " + joined(events));
    std::string brought = row.Brought;
    if (brought.starts_with("<pattern ")) brought = testsupport::PatternBytes(std::stoul(brought.substr(9)));
    const std::string got = row.Protocol == wpHttp       ? transfer_test::ContentOf(item)
                            : row.Protocol == wpHttpSize ? std::to_string(item.Size())
                                                         : Fetched(ARoot + "/received");
    if (got != brought) failures.push_back(what + ": brought \"" + got.substr(0, 80) + "\"");
  }
  return failures;
}

}  // namespace brantel::cases
