#pragma once
// The application object: each thread's message pump. ProcessMessages runs, on the main
// thread, what other threads handed to it, and on every thread fires the timers that thread
// started once they are due on the application's clock. A timer belongs to the thread that
// started it, as a system timer belongs to its thread's message queue: no other thread's
// pump fires it, so its handler never runs beside the code of the thread that uses it.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Clock.h"
#include "rtl/Object.h"

namespace rtl {

class TTimer;

class TApplication : public TObject {
 public:
  TApplication();

  // On the main thread runs the pending Synchronize and Queue calls (CheckSynchronize); then,
  // on any thread, every running timer the calling thread started whose interval has
  // passed, once each however long it was overdue.
  void ProcessMessages();

  TClock& Clock() const { return *FClock; }
  // The clock the timers read; not owned, nil restores the system clock. Running
  // timers start their interval again on the new clock.
  void SetClock(TClock* AClock);

 private:
  friend class TTimer;
  // A timer whose handler runs now, and the thread it runs on.
  struct TFiring {
    TTimer* Timer;
    UInt64 Thread;
    bool operator==(const TFiring&) const = default;
  };

  // Starts the timer's interval from now, on the calling thread's pump; called again it
  // starts it over, and takes the timer to the calling thread.
  void StartTimer(TTimer* ATimer);
  void StopTimer(TTimer* ATimer);
  // Stops the timer for good, for its destructor: on another thread than the one running
  // its handler, waits for the handler to return.
  void ForgetTimer(TTimer* ATimer);
  bool IsRunning(const TTimer* ATimer) const;
  void FireDueTimers();

  TSystemClock FSystemClock;
  TClock* FClock;
  // Guards both lists and each running timer's due time and thread: threads start, stop,
  // fire and free timers at once.
  std::mutex FTimerLock;
  std::condition_variable FHandlerReturned;
  std::vector<TTimer*> FTimers;  // the running timers of every thread, in the order they started
  std::vector<TFiring> FFiring;  // innermost last on each thread
};

// The process's application object.
TApplication& Application();

}  // namespace rtl
