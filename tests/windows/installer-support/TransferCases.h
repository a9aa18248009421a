#pragma once
// The HTTP transfer component's table of cases, with two runners: the transfer tests on
// Linux and transfer_cases.exe under wine (tests/windows/, in the 32-bit and the 64-bit
// build), each against a local cpp-httplib server with the routes of TransferRoutes.h on
// 127.0.0.1 (under wine the server is a program of this machine, transfer_server). Every row
// runs in each of them.
#include <fstream>
#include <string>
#include <vector>

#include "TransferTestSupport.h"

namespace brantel::cases {

using TLines = std::vector<std::string>;

// One item run alone: its protocol, path on the server, the upload's method and the
// credentials it is given (asked for on status 401 when set); whether it succeeds, the
// events without the progress ones, and what it brought: a download's body ("<pattern N>":
// N pattern bytes), a size query's size, or what the server says it received by an upload
// (of pack.zip, 70000 pattern bytes).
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
};

// A download of AUrl through the component: its body, or "<failed>".
inline std::string Fetched(const std::string& AUrl) {
  transfer_test::TRecordingClient client;
  TRESTClientItem& item = client.AddItem(AUrl);
  client.Client->Execute();
  return item.Success() ? transfer_test::ContentOf(item) : "<failed>";
}

// Runs the table against the server at ARoot ("http://127.0.0.1:port"); uploads send
// pack.zip from AFolder. The failures, each naming its row.
inline TLines RunTransferCases(const std::string& ARoot, const std::string& AFolder) {
  std::ofstream(AFolder + "/pack.zip", std::ios::binary) << testsupport::PatternBytes(70000);
  TLines failures;
  const auto joined = [](const TLines& ALines) {
    std::string text;
    for (const std::string& line : ALines) text += (text.empty() ? "" : " | ") + line;
    return "[" + text + "]";
  };
  for (const TTransferCase& row : kTransferCases) {
    const std::string what = row.What;
    transfer_test::TRecordingClient client;
    client.Client->SetAllowBasicOverHTTP(true);
    TRESTClientItem& item = client.AddItem(ARoot + row.Path, row.Protocol);
    item.SetHTTPCommand(row.Command);
    item.SetTargetDir(AFolder);
    if (*row.User) {
      item.SetAuthenticate(waAuto);
      item.SetHTTPUserID(row.User);
      item.SetHTTPPassword("s3cret");
    }
    client.Client->Execute();
    if (item.Success() != row.Success) failures.push_back(what + ": the transfer's success is not as expected");
    if (client.Outcome() != row.Events)
      failures.push_back(what + ": events " + joined(client.Outcome()) + ", expected " + joined(row.Events));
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
