#pragma once
// A thread of the test's own that runs the calls handed to it one at a time, so that a test
// can act on that thread step by step: Run (for one caller at a time) returns once the call
// ran there, and raises again what it raised.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace testsupport {

class TWorkerThread {
 public:
  TWorkerThread() : FThread([this] { Serve(); }) {}
  ~TWorkerThread() {
    Hand(nullptr);
    FThread.join();
  }
  TWorkerThread(const TWorkerThread&) = delete;
  TWorkerThread& operator=(const TWorkerThread&) = delete;

  void Run(std::function<void()> ACall) {
    Hand(std::move(ACall));
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [this] { return !FPending; });
    if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
  }

  std::thread::id Id() const { return FThread.get_id(); }

 private:
  // Hands ACall over; nil ends the thread.
  void Hand(std::function<void()> ACall) {
    const std::lock_guard lock(FLock);
    FCall = std::move(ACall);
    FPending = true;
    FChanged.notify_all();
  }

  void Serve() {
    for (;;) {
      std::unique_lock lock(FLock);
      FChanged.wait(lock, [this] { return FPending; });
      if (!FCall) return;
      const std::function<void()> call = std::move(FCall);
      lock.unlock();
      std::exception_ptr error;
      try {
        call();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      FError = error;
      FPending = false;
      FChanged.notify_all();
    }
  }

  std::mutex FLock;
  std::condition_variable FChanged;
  std::function<void()> FCall;
  bool FPending = false;
  std::exception_ptr FError;
  std::thread FThread;  // last: it starts once the rest is ready
};

}  // namespace testsupport
