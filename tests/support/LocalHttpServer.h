#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, answering the routes it was given from
// its own thread until it is destroyed.
#include <httplib.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class TLocalHttpServer {
 public:
  explicit TLocalHttpServer(const std::function<void(httplib::Server&)>& ARoutes) {
    ARoutes(FServer);
    FPort = FServer.bind_to_any_port("127.0.0.1");
    if (FPort <= 0) throw std::runtime_error("no port on 127.0.0.1");
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running()) std::this_thread::yield();
  }
  ~TLocalHttpServer() {
    FServer.stop();
    FThread.join();
  }
  TLocalHttpServer(const TLocalHttpServer&) = delete;
  TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

  // "http://127.0.0.1:<port><APath>" (or another scheme).
  std::string Url(const std::string& APath, const std::string& AScheme = "http") const {
    return AScheme + "://127.0.0.1:" + std::to_string(FPort) + APath;
  }

 private:
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
};

}  // namespace testsupport
