#pragma once
// A listening socket on 127.0.0.1 with an ephemeral port whose thread hands each connection
// to a handler, one after the other, and closes it afterwards. For test servers that speak
// raw bytes (a proxy, answers no real server gives).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class TLoopbackServer {
 public:
  // AHandle runs on the server's thread; it must stay callable until the server is gone.
  explicit TLoopbackServer(std::function<void(int AConnection)> AHandle) : FHandle(std::move(AHandle)) {
    FListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(FListener, 8) != 0 || getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("the loopback server cannot listen");
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  ~TLoopbackServer() {
    FStop = true;
    FThread.join();
    close(FListener);
  }
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  int Port() const { return FPort; }

  // More bytes of AConnection added to AData; false when nothing came in time.
  static bool Receive(int AConnection, std::string& AData, int ATimeoutMs = 5000) {
    pollfd waiting{AConnection, POLLIN, 0};
    if (poll(&waiting, 1, ATimeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t count = recv(AConnection, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    AData.append(buffer, std::size_t(count));
    return true;
  }

 private:
  void Serve() {
    while (!FStop) {
      pollfd waiting{FListener, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int connection = accept(FListener, nullptr, nullptr);
      if (connection < 0) continue;
      FHandle(connection);
      close(connection);
    }
  }

  std::function<void(int)> FHandle;
  int FListener = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

}  // namespace testsupport
