/*
 * TLoopbackServer's thread hands each accepted connection to Handle. Handle reads the head,
 * appends it to FHeads under FLock, rebuilds the request for httplib::Client, and writes the
 * server's answer back with its own framing. Heads() copies the list under the same lock, so a
 * test may read it while requests are still in flight. A head whose target is not an absolute http
 * URL is recorded but gets no answer.
 */
#pragma once
// An HTTP proxy on 127.0.0.1 with an ephemeral port that records the head (request line and
// header lines) of every request it receives and forwards the request, without its Proxy-*
// headers, to the server its absolute URL names. One request per connection; plain http
// only (no CONNECT).
#include <httplib.h>
#include <strings.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"

namespace testsupport {

class TRecordingProxy {
  // Field names are case-insensitive, so "content-length" matches "Content-Length" here.
  static bool SameName(const std::string& A, const std::string& B) { return strcasecmp(A.c_str(), B.c_str()) == 0; }

 public:
  TRecordingProxy() = default;
  TRecordingProxy(const TRecordingProxy&) = delete;
  TRecordingProxy& operator=(const TRecordingProxy&) = delete;

  // "127.0.0.1:<port>".
  std::string Address() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }
  // The heads received so far, oldest first.
  std::vector<std::string> Heads() const {
    const std::lock_guard lock(FLock);
    return FHeads;
  }

 private:
  void Handle(int AConnection) {
    std::string data;
    std::size_t headEnd;
    // The 65536 check runs before each read, so a head that never ends stops once the buffer
    // passes that size; a closed connection also returns with no answer.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (data.size() > 65536 || !TLoopbackServer::Receive(AConnection, data)) return;
    const std::string head = data.substr(0, headEnd);
    {
      const std::lock_guard lock(FLock);
      // Recorded before any parsing, so even heads that are not proxied show up in Heads().
      FHeads.push_back(head);
    }
    // "GET http://host:port/path HTTP/1.1", then the header lines.
    const std::size_t firstBlank = head.find(' '), secondBlank = head.find(' ', firstBlank + 1);
    const std::string method = head.substr(0, firstBlank);
    const std::string target = head.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    if (target.rfind("http://", 0) != 0) return;
    const std::size_t pathStart = target.find('/', 7);
    const std::string server = target.substr(7, pathStart - 7);
    httplib::Request request;
    request.method = method;
    request.path = pathStart == std::string::npos ? "/" : target.substr(pathStart);
    std::size_t bodyLength = 0;
    for (std::size_t start = head.find("\r\n") + 2; start < head.size();) {
      std::size_t end = head.find("\r\n", start);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(start, end - start);
      start = end + 2;
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = line.substr(0, colon);
      const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
      if (SameName(name, "Content-Length")) bodyLength = std::stoul(value);
      // Host and Content-Length are left to httplib::Client, which writes its own from the server
      // name and body; the "Proxy-" prefix match here is case-sensitive, unlike SameName.
      if (name.rfind("Proxy-", 0) == 0 || SameName(name, "Host") || SameName(name, "Content-Length")) continue;
      request.headers.emplace(name, value);
    }
    std::string body = data.substr(headEnd + 4);
    // Waits for the rest of a body whose Content-Length is larger than what arrived with the head.
    while (body.size() < bodyLength)
      if (!TLoopbackServer::Receive(AConnection, body)) return;
    request.body = body;
    httplib::Client client("http://" + server);
    const httplib::Result result = client.send(request);
    std::string answer;
    if (result) {
      answer = "HTTP/1.1 " + std::to_string(result->status) + " Forwarded\r\n";
      // Framing fields are dropped because the body is resent whole with its own Content-Length
      // and the connection then closes.
      for (const auto& [name, value] : result->headers)
        if (!SameName(name, "Content-Length") && !SameName(name, "Transfer-Encoding") && !SameName(name, "Connection"))
          answer += name + ": " + value + "\r\n";
      answer +=
          "Content-Length: " + std::to_string(result->body.size()) + "\r\nConnection: close\r\n\r\n" + result->body;
    } else {
      answer = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    // MSG_NOSIGNAL stops a client that already hung up from raising SIGPIPE in the test process.
    send(AConnection, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  // Mutable so that the const Heads() can lock it.
  mutable std::mutex FLock;
  // Members are destroyed in reverse order, so FServer below is torn down before this vector and
  // the mutex that its thread uses.
  std::vector<std::string> FHeads;
  // Last: its thread uses the fields above.
  TLoopbackServer FServer{[this](int AConnection) { Handle(AConnection); }};
};

}  // namespace testsupport
