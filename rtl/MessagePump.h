#pragma once
// The application object: each thread's message pump. ProcessMessages runs, on the main
// thread, what other threads handed to it, and on every thread fires the timers that thread
// started once they are due on the application's clock. A timer belongs to the thread that
// started it, as a system timer belongs to its thread's message queue: no other thread's
// pump fires it, so its handler never runs beside the code of the thread that uses it. A
// timer taken to another thread while its handler runs fires there only once that handler
// has returned.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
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
  // passed, once each however long it was overdue. A handler that sets another clock
  // restarts the timers still to come in that pass, as every running timer, on the new one.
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

  // Runs AChange under the timer lock; when it says it changed the timer, starts the
  // timer's interval over on the calling thread's pump (taking it to that thread), or stops
  // it when it is no longer armed. A timer being freed stays stopped.
  void ChangeTimer(TTimer& ATimer, const std::function<bool()>& AChange);
  // The timer's handler as it is now.
  std::shared_ptr<const TNotifyEvent> HandlerOf(const TTimer& ATimer);
  // Stops the timer for good, for its destructor: on another thread than the one running
  // its handler, waits for the handler to return.
  void ForgetTimer(TTimer& ATimer);
  bool IsRunning(const TTimer* ATimer) const;
  // Whether the timer's handler runs on another thread than AThread.
  bool IsFiringElsewhere(const TTimer* ATimer, UInt64 AThread) const;
  void FireDueTimers();

  TSystemClock FSystemClock;
  std::atomic<TClock*> FClock;
  // Guards both lists and every timer's fields but the atomic ones: threads start, stop,
  // change, fire and free timers at once.
  std::mutex FTimerLock;
  std::condition_variable FHandlerReturned;
  std::vector<TTimer*> FTimers;  // the running timers of every thread, in the order they started
  std::vector<TFiring> FFiring;  // innermost last on each thread
};

// The process's application object.
TApplication& Application();

}  // namespace rtl
