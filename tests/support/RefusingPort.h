#pragma once
// A port on 127.0.0.1 that refuses connections: bound, never listening, so no other
// program takes it while the test runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

class TRefusingPort {
 public:
  TRefusingPort() : FSocket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      FPort = ntohs(address.sin_port);
  }
  ~TRefusingPort() { close(FSocket); }
  TRefusingPort(const TRefusingPort&) = delete;
  TRefusingPort& operator=(const TRefusingPort&) = delete;

  // 0 when no port could be had.
  int Port() const { return FPort; }

 private:
  int FSocket;
  int FPort = 0;
};

}  // namespace testsupport
