#pragma once
// A raw HTTP/1.1 server on 127.0.0.1 with an ephemeral port that keeps every connection open
// for as long as the client does (also when the client asks it to close: a server that a
// client cannot rely on), reads the requests of a connection one after the other (the head,
// and the body its Content-Length announces), answers each with the bytes an answer function
// gives, and records what each connection carried. For tests of which request goes out on
// which connection (a connection used again after a request left unfinished) and of answers a
// real server would not give (a folded field). Each connection is served on a thread of its
// own, so a connection the client keeps idle holds up nobody.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"

namespace testsupport {

// A request as the server read it off its connection.
struct TRecordedRequest {
  int Connection = 0;  // from 1, in the order the server took the connections
  std::string Head;    // the request line and the fields, without the empty line
  std::string Method;
  std::string Target;
  std::string Body;                       // the bytes after the head that belong to it
  std::optional<std::uint64_t> Declared;  // its Content-Length
  bool Complete = false;                  // its head and all of its declared body came
  bool LastOnConnection = true;           // nothing came after it on its connection

  // "PUT /a [123/5]": the verb, the target, the body in brackets (bytes outside printable
  // ASCII as \xNN) followed by "/N" where fewer bytes came than the N it declared; a head that
  // never ended as "<head cut: ...>".
  std::string Text() const {
    std::string text;
    const auto append = [&text](const std::string& ABytes) {
      for (const char c : ABytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
          text += c;
        } else {
          static constexpr char kHex[] = "0123456789ABCDEF";
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 15];
        }
      }
    };
    if (Method.empty()) {
      text = "<head cut: ";
      append(Head);
      return text + ">";
    }
    append(Method + " " + Target);
    if (Body.empty() && Complete) return text;
    text += " [";
    append(Body);
    if (!Complete && Declared) text += "/" + std::to_string(*Declared);
    return text + "]";
  }
};

class TKeepAliveServer {
 public:
  // The bytes that answer ARequest (a whole answer: status line, fields, body); the server
  // closes the connection after an answer that says "Connection: close". Runs on the
  // connection's thread.
  using TAnswer = std::function<std::string(const TRecordedRequest& ARequest)>;

  explicit TKeepAliveServer(TAnswer AAnswer) : FAnswer(std::move(AAnswer)) {}
  ~TKeepAliveServer() {
    std::vector<std::thread> threads;
    {
      const std::lock_guard lock(FLock);
      FStop = true;
      threads.swap(FConnectionThreads);
    }
    for (std::thread& thread : threads) thread.join();
  }
  TKeepAliveServer(const TKeepAliveServer&) = delete;
  TKeepAliveServer& operator=(const TKeepAliveServer&) = delete;

  int Port() const { return FServer.Port(); }
  std::string Url(const std::string& APath) const { return "http://127.0.0.1:" + std::to_string(Port()) + APath; }

  // Every request that began to come so far, in the order their first bytes came, once no
  // byte came for AQuiet (so that what a client sent before it asked is in), or after 10
  // seconds of a client that never stops.
  std::vector<TRecordedRequest> Requests(std::chrono::milliseconds AQuiet = std::chrono::milliseconds(200)) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        const std::lock_guard lock(FLock);
        const auto now = std::chrono::steady_clock::now();
        if (now - FLastByte >= AQuiet || now > limit) return FRequests;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Requests() as text: a line each, "<connection> <last|more> <TRecordedRequest::Text()>".
  std::string RequestLines(std::chrono::milliseconds AQuiet = std::chrono::milliseconds(200)) {
    std::string lines;
    for (const TRecordedRequest& request : Requests(AQuiet))
      lines +=
          std::to_string(request.Connection) + (request.LastOnConnection ? " last " : " more ") + request.Text() + "\n";
    return lines;
  }

 private:
  // On the listener's thread, which closes AConnection once this returns: the connection's
  // thread keeps a descriptor of its own.
  void Accept(int AConnection) {
    const std::lock_guard lock(FLock);
    if (FStop) return;
    ++FConnections;
    FConnectionThreads.emplace_back(
        [this, connection = dup(AConnection), number = FConnections] { Serve(connection, number); });
  }

  // The index of the request being read on connection ANumber, started anew when needed.
  std::size_t Current(std::optional<std::size_t>& AIndex, int ANumber) {
    if (AIndex) return *AIndex;
    const std::lock_guard lock(FLock);
    for (TRecordedRequest& request : FRequests)
      if (request.Connection == ANumber) request.LastOnConnection = false;
    TRecordedRequest request;
    request.Connection = ANumber;
    FRequests.push_back(request);
    AIndex = FRequests.size() - 1;
    return *AIndex;
  }

  void Serve(int AConnection, int ANumber) {
    std::string pending;               // bytes of the request being read
    std::optional<std::size_t> index;  // its record
    bool open = true;
    while (open && !FStop) {
      pollfd waiting{AConnection, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t count = recv(AConnection, buffer, sizeof buffer, 0);
      if (count <= 0) break;
      {
        const std::lock_guard lock(FLock);
        FLastByte = std::chrono::steady_clock::now();
      }
      pending.append(buffer, std::size_t(count));
      // Every request that is whole now is answered in turn.
      while (open && !pending.empty()) {
        const std::size_t at = Current(index, ANumber);
        TRecordedRequest request = Read(pending);
        request.Connection = ANumber;
        {
          const std::lock_guard lock(FLock);
          request.LastOnConnection = FRequests[at].LastOnConnection;
          FRequests[at] = request;
        }
        if (!request.Complete) break;
        pending.erase(0, request.Head.size() + 4 + request.Body.size());
        index.reset();
        const std::string answer = FAnswer(request);
        if (!SendAll(AConnection, answer) || SaysClose(answer)) open = false;
      }
    }
    close(AConnection);
  }

  // Sends ABytes, waiting while the client reads none of them (until the server ends); false
  // when the connection failed.
  bool SendAll(int AConnection, const std::string& ABytes) {
    for (std::size_t sent = 0; sent < ABytes.size();) {
      if (FStop) return false;
      pollfd waiting{AConnection, POLLOUT, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const ssize_t written =
          send(AConnection, ABytes.data() + sent, ABytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written <= 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (written > 0) sent += std::size_t(written);
    }
    return true;
  }

  // The request at the start of ABytes, as far as it came.
  static TRecordedRequest Read(const std::string& ABytes) {
    TRecordedRequest request;
    const std::size_t headEnd = ABytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      request.Head = ABytes;
      return request;
    }
    request.Head = ABytes.substr(0, headEnd);
    const std::size_t lineEnd = std::min(request.Head.find("\r\n"), request.Head.size());
    const std::string line = request.Head.substr(0, lineEnd);
    const std::size_t blank = line.find(' ');
    request.Method = line.substr(0, blank);
    if (blank != std::string::npos) request.Target = line.substr(blank + 1, line.find(' ', blank + 1) - blank - 1);
    request.Declared = DeclaredLength(request.Head.substr(lineEnd));
    const std::uint64_t length = request.Declared.value_or(0);
    const std::size_t available = ABytes.size() - headEnd - 4;
    request.Body = ABytes.substr(headEnd + 4, std::size_t(std::min<std::uint64_t>(length, available)));
    request.Complete = request.Body.size() == length;
    return request;
  }

  // The first Content-Length of AFields ("\r\nName: value" lines); nullopt without one.
  static std::optional<std::uint64_t> DeclaredLength(const std::string& AFields) {
    std::string lower = AFields;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return std::nullopt;
    return std::strtoull(AFields.c_str() + at + 17, nullptr, 10);
  }

  static bool SaysClose(const std::string& AAnswer) {
    std::string head = AAnswer.substr(0, AAnswer.find("\r\n\r\n"));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return head.find("\r\nconnection: close") != std::string::npos;
  }

  TAnswer FAnswer;
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  int FConnections = 0;
  std::vector<std::thread> FConnectionThreads;
  std::vector<TRecordedRequest> FRequests;
  std::chrono::steady_clock::time_point FLastByte = std::chrono::steady_clock::now();
  TLoopbackServer FServer{[this](int AConnection) { Accept(AConnection); }};  // last: it uses the fields above
};

}  // namespace testsupport
