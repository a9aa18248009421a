#pragma once
// The local server of the transfer cases (TransferCases.h): its routes.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "support/ServerGate.h"

namespace brantel::cases {

// What the server's last upload brought: "POST /up/pack.zip 70000 pattern" (method, path,
// size, and "pattern" when the body was testsupport::PatternBytes of its size, else
// "other").
class TUploadRecord {
 public:
  void Set(std::string AText) {
    const std::lock_guard lock(FLock);
    FText = std::move(AText);
  }
  std::string Text() const {
    const std::lock_guard lock(FLock);
    return FText;
  }

 private:
  mutable std::mutex FLock;
  std::string FText = "nothing";
};

// /file answers 100000 pattern bytes; /big 2 MiB of them, a block of 32 KiB each 40 ms (so a
// user can cancel on the way); /status/<n> the status n; /auth "welcome" to the Basic
// credentials anna:s3cret and 401 to others; a PUT or POST of /up<anything> is kept in
// ARecord and answered 201 (/up500...: 500); /received tells ARecord's text.
inline void TransferRoutes(httplib::Server& AServer, TUploadRecord& ARecord) {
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
    ARecord.Set(ARequest.method + " " + ARequest.path + " " + std::to_string(ARequest.body.size()) +
                (pattern ? " pattern" : " other"));
    AResponse.status = ARequest.path.starts_with("/up500") ? 500 : 201;
  };
  AServer.Put(R"(/up.*)", upload);
  AServer.Post(R"(/up.*)", upload);
  AServer.Get("/received", [&ARecord](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content(ARecord.Text(), "text/plain");
  });
}

}  // namespace brantel::cases
