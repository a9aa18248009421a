#pragma once
// An HTTP (or, with a certificate, HTTPS) server on 127.0.0.1 with an ephemeral port,
// answering the routes it was given from its own thread until it is destroyed, and a body
// its routes may send that trickles in.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ServerGate.h"  // beside it: the benchmarks reach this header by its full path

namespace testsupport {

template <class TServer>
class TLocalServerOf {
 public:
  // AServerArguments go to the server's constructor (an HTTPS server's certificate and key
  // files).
  template <class... TArguments>
  explicit TLocalServerOf(const std::function<void(TServer&)>& ARoutes, TArguments&&... AServerArguments)
      : FServer(std::forward<TArguments>(AServerArguments)...) {
    if (!FServer.is_valid()) throw std::runtime_error("the server cannot start (certificate?)");
    ARoutes(FServer);
    FPort = FServer.bind_to_any_port("127.0.0.1");
    if (FPort <= 0) throw std::runtime_error("no port on 127.0.0.1");
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running()) std::this_thread::yield();
  }
  ~TLocalServerOf() {
    FServer.stop();
    FThread.join();
  }
  TLocalServerOf(const TLocalServerOf&) = delete;
  TLocalServerOf& operator=(const TLocalServerOf&) = delete;

  // "http://127.0.0.1:<port><APath>" (or another scheme).
  std::string Url(const std::string& APath, const std::string& AScheme = "http") const {
    return AScheme + "://127.0.0.1:" + std::to_string(FPort) + APath;
  }
  int Port() const { return FPort; }

 private:
  TServer FServer;
  std::thread FThread;
  int FPort = 0;
};

using TLocalHttpServer = TLocalServerOf<httplib::Server>;

// The body of a server program that the wine tests start: serves ARoutes on AServers ports,
// prints their roots ("http://127.0.0.1:port", separated by blanks) as its first line and
// returns when its input ends.
inline int ServeUntilInputEnds(const std::function<void(httplib::Server&)>& ARoutes, int AServers = 1) {
  std::vector<std::unique_ptr<TLocalHttpServer>> servers;
  std::string roots;
  for (int i = 0; i < AServers; ++i) {
    servers.push_back(std::make_unique<TLocalHttpServer>(ARoutes));
    roots += (roots.empty() ? "" : " ") + servers.back()->Url("");
  }
  std::printf("%s\n", roots.c_str());
  std::fflush(stdout);
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}

// A chunked text body of APieces times "piece", AGap apart: never silent for long, never
// done quickly. It breaks off once AGate opens (the test is over).
inline void SetTrickledContent(httplib::Response& AResponse, TServerGate& AGate, std::size_t APieces,
                               std::chrono::milliseconds AGap) {
  AResponse.set_chunked_content_provider("text/plain",
                                         [&AGate, APieces, AGap](std::size_t AOffset, httplib::DataSink& ASink) {
                                           if (AOffset > 0 && AGate.Wait(AGap)) return false;
                                           ASink.write("piece", 5);
                                           if (AOffset + 5 == APieces * 5) ASink.done();
                                           return true;
                                         });
}

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
using TLocalHttpsServer = TLocalServerOf<httplib::SSLServer>;
#endif

}  // namespace testsupport
