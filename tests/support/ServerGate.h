#pragma once
// What the tests against local servers share: a body of known bytes, a gate a server route
// waits at until the test opens it (or a generous limit passes, so that a broken test still
// ends), and a body that trickles in.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace testsupport {

// ASize bytes of a repeating pattern that has every value but a few.
inline std::string PatternBytes(std::size_t ASize) {
  std::string bytes(ASize, '\0');
  for (std::size_t i = 0; i < ASize; ++i) bytes[i] = char(i * 31 % 251);
  return bytes;
}

class TServerGate {
 public:
  void Open() {
    const std::lock_guard lock(FLock);
    FOpen = true;
    FChanged.notify_all();
  }
  // True when it was opened, false when the limit passed.
  bool Wait(std::chrono::milliseconds ALimit = std::chrono::seconds(30)) {
    std::unique_lock lock(FLock);
    return FChanged.wait_for(lock, ALimit, [this] { return FOpen; });
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FOpen = false;
};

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

}  // namespace testsupport
