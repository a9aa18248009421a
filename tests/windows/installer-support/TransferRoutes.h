#pragma once
// The local server of the transfer cases (TransferCases.h): its routes.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "support/ServerGate.h"

namespace brantel::cases {

// What the servers received: the last upload, "POST /up/pack.zip 70000 pattern" (method,
// path, size, and "pattern" when the body was testsupport::PatternBytes of its size, else
// "other"), and the requests of /loop since they were last told.
class TTransferRecord {
 public:
  void SetUpload(std::string AText) {
    const std::lock_guard lock(FLock);
    FUpload = std::move(AText);
  }
  std::string Upload() const {
    const std::lock_guard lock(FLock);
    return FUpload;
  }
  // The loop's requests so far, this one counted.
  int CountLoop() {
    const std::lock_guard lock(FLock);
    return ++FLoops;
  }
  int TakeLoops() {
    const std::lock_guard lock(FLock);
    return std::exchange(FLoops, 0);
  }

 private:
  mutable std::mutex FLock;
  std::string FUpload = "nothing";
  int FLoops = 0;
};

// /file answers 100000 pattern bytes; /big 2 MiB of them, a block of 32 KiB each 40 ms (so a
// user can cancel on the way); /status/<n> the status n; /auth "welcome" to the Basic
// credentials anna:s3cret and 401 to others; a PUT or POST of /up<anything> is kept in
// ARecord and answered 201 (/up500...: 500); /received tells ARecord's upload.
// Redirects: /r?code=N&to=T answers status N with "Location: T" (an upload to it is kept
// first); /loop sends a GET to itself (up to 100 times in a row, then 508, so that a client
// without a limit ends too) and /loops tells how many requests it got since last asked;
// /heard tells the Authorization field it received, or "none".
inline void TransferRoutes(httplib::Server& AServer, TTransferRecord& ARecord) {
  AServer.Get("/file", [](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content(testsupport::PatternBytes(100000), "application/octet-stream");
  });
  AServer.Get("/big", [](const httplib::Request&, httplib::Response& AResponse) {
    constexpr std::size_t kSize = 2 << 20, kBlock = 32 << 10;
    AResponse.set_content_provider(kSize, "application/octet-stream",
                                   [](std::size_t AOffset, std::size_t, httplib::DataSink& ASink) {
                                     std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                     std::string block(kBlock, '\0');
                                     for (std::size_t i = 0; i < kBlock; ++i)
                                       block[i] = char((AOffset + i) * 31 % 251);  // as PatternBytes
                                     return ASink.write(block.data(), block.size());
                                   });
  });
  AServer.Get(R"(/status/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
    AResponse.status = std::stoi(ARequest.matches[1]);
    AResponse.set_content("an error page", "text/html");
  });
  AServer.Get("/auth", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
    if (ARequest.get_header_value("Authorization") == "Basic YW5uYTpzM2NyZXQ=") {  // anna:s3cret
      AResponse.set_content("welcome", "text/plain");
      return;
    }
    AResponse.status = 401;
    AResponse.set_header("WWW-Authenticate", "Basic realm=\"setup\"");
    AResponse.set_content("who are you?", "text/plain");
  });
  const auto upload = [&ARecord](const httplib::Request& ARequest, httplib::Response& AResponse) {
    const bool pattern = ARequest.body == testsupport::PatternBytes(ARequest.body.size());
    ARecord.SetUpload(ARequest.method + " " + ARequest.path + " " + std::to_string(ARequest.body.size()) +
                      (pattern ? " pattern" : " other"));
    AResponse.status = ARequest.path.starts_with("/up500") ? 500 : 201;
  };
  AServer.Put(R"(/up.*)", upload);
  AServer.Post(R"(/up.*)", upload);
  AServer.Get("/received", [&ARecord](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content(ARecord.Upload(), "text/plain");
  });
  const auto redirect = [upload](const httplib::Request& ARequest, httplib::Response& AResponse) {
    if (ARequest.method != "GET") upload(ARequest, AResponse);
    AResponse.status = std::stoi(ARequest.get_param_value("code"));
    if (ARequest.has_param("to")) AResponse.set_header("Location", ARequest.get_param_value("to"));
  };
  AServer.Get("/r", redirect);
  AServer.Put("/r", redirect);
  AServer.Post("/r", redirect);
  AServer.Get("/loop", [&ARecord](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.status = ARecord.CountLoop() % 100 == 0 ? 508 : 302;
    AResponse.set_header("Location", "/loop");
  });
  AServer.Get("/loops", [&ARecord](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content(std::to_string(ARecord.TakeLoops()), "text/plain");
  });
  AServer.Get("/heard", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
    const bool heard = ARequest.has_header("Authorization");
    AResponse.set_content(heard ? ARequest.get_header_value("Authorization") : "none", "text/plain");
  });
}

}  // namespace brantel::cases
