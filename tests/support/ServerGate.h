#pragma once
// What the tests against local servers share: a body of known bytes, and a gate a server
// route waits at until the test opens it (or a generous limit passes, so that a broken test
// still ends). Free of the server library: the cross-built tests use it too.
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

}  // namespace testsupport
