#pragma once
// A transfer component whose events are written down as short lines, and the test data the
// transfer tests share.
#include <memory>
#include <string>
#include <vector>

#include "support/ServerGate.h"
#include "windows/installer-support/RESTClient.h"

namespace brantel::transfer_test {

using testsupport::PatternBytes;

inline std::string ContentOf(TRESTClientItem& AItem) {
  rtl::TMemoryStream& content = AItem.Content();
  return std::string(reinterpret_cast<const char*>(content.Memory()), std::size_t(content.Size()));
}

// A component without an owner whose events land in Events: "start 0", "progress 1 32768
// 100000", "done 0", "error 404", "info 404 Returned http error code 404", "not found
// <url>", "copy done", "cancel".
struct TRecordingClient {
  std::unique_ptr<TRESTClient> Client{rtl::New<TRESTClient>(nullptr)};
  std::vector<std::string> Events;

  TRecordingClient() {
    TRESTClient& c = *Client;
    c.SetOnFileStart([this](rtl::TObject*, rtl::Integer idx) { Add("start " + std::to_string(idx)); });
    c.SetOnFileDone([this](rtl::TObject*, rtl::Integer idx) { Add("done " + std::to_string(idx)); });
    c.SetOnCopyProgress([this](rtl::TObject*, rtl::Integer file, rtl::Int64 size, rtl::Int64 total) {
      Add("progress " + std::to_string(file) + " " + std::to_string(size) + " " + std::to_string(total));
    });
    c.SetOnCopyDone([this](rtl::TObject*) { Add("copy done"); });
    c.SetOnCopyCancel([this](rtl::TObject*) { Add("cancel"); });
    c.SetOnError([this](rtl::TObject*, rtl::Integer code) { Add("error " + std::to_string(code)); });
    c.SetOnErrorInfo([this](rtl::TObject*, rtl::Integer code, const std::string& info) {
      Add("info " + std::to_string(code) + " " + info);
    });
    c.SetOnURLNotFound([this](rtl::TObject*, const std::string& url) { Add("not found " + url); });
  }

  TRESTClientItem& AddItem(const std::string& AUrl, TRESTClientProtocol AProtocol = wpHttp) {
    TRESTClientItem& item = *Client->Items()->Add();
    item.Seturl(AUrl);
    item.SetProtocol(AProtocol);
    return item;
  }

  // The events without the progress lines.
  std::vector<std::string> Outcome() const {
    std::vector<std::string> outcome;
    for (const std::string& event : Events)
      if (event.rfind("progress ", 0) != 0) outcome.push_back(event);
    return outcome;
  }

  void Add(std::string AEvent) { Events.push_back(std::move(AEvent)); }
};

}  // namespace brantel::transfer_test
