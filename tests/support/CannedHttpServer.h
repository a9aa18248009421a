#pragma once
// A server on 127.0.0.1 with an ephemeral port that answers every connection with the same
// bytes, whatever was asked, and then closes it: answers a real server would not give
// (a body that ends with the connection, one cut short, a broken head).
#include <sys/socket.h>

#include <mutex>
#include <string>

#include "support/LoopbackServer.h"

namespace testsupport {

class TCannedHttpServer {
 public:
  TCannedHttpServer() = default;
  TCannedHttpServer(const TCannedHttpServer&) = delete;
  TCannedHttpServer& operator=(const TCannedHttpServer&) = delete;

  // What the next connections get.
  void SetAnswer(const std::string& AAnswer) {
    const std::lock_guard lock(FLock);
    FAnswer = AAnswer;
  }
  // The head and body of the last request that came.
  std::string LastRequest() {
    const std::lock_guard lock(FLock);
    return FLastRequest;
  }
  std::string Url(const std::string& APath) const { return "http://127.0.0.1:" + std::to_string(Port()) + APath; }
  int Port() const { return FServer.Port(); }

 private:
  void Handle(int AConnection) {
    std::string head;
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536)
      if (!TLoopbackServer::Receive(AConnection, head)) break;
    // The body as long as the head says ("Content-Length" as a client writes it).
    const std::size_t length = head.find("\r\nContent-Length: ");
    const std::size_t bodyStart = head.find("\r\n\r\n");
    if (length != std::string::npos && bodyStart != std::string::npos) {
      const std::size_t wanted = bodyStart + 4 + std::stoul(head.substr(length + 18));
      while (head.size() < wanted)
        if (!TLoopbackServer::Receive(AConnection, head)) break;
    }
    {
      const std::lock_guard lock(FLock);
      FLastRequest = head;
    }
    std::string answer;
    {
      const std::lock_guard lock(FLock);
      answer = FAnswer;
    }
    for (std::size_t sent = 0; sent < answer.size();) {
      const ssize_t count = send(AConnection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) break;
      sent += std::size_t(count);
    }
    shutdown(AConnection, SHUT_WR);
    // Whatever the client still sends is read, so closing sends no reset over the answer.
    while (TLoopbackServer::Receive(AConnection, head, 1000)) {
    }
  }

  std::mutex FLock;
  std::string FAnswer;
  std::string FLastRequest;
  // Last: its thread uses the fields above.
  TLoopbackServer FServer{[this](int AConnection) { Handle(AConnection); }};
};

}  // namespace testsupport
