#pragma once
// The application object: each thread's message pump. ProcessMessages runs, on the main
// thread, what other threads handed to it, and on every thread fires the timers that thread
// started once they are due on the application's clock. A timer belongs to the thread that
// started it, as a system timer belongs to its thread's message queue: no other thread's
// pump fires it, so its handler never runs beside the code of the thread that uses it. A
// timer taken to another thread while its handler runs fires there only once that handler
// has returned.
//
// The pumps know each timer by a slot of its own, not by its address: a timer made where a
// freed one was, also by that one's handler, is a new timer to them. Starting, stopping and
// freeing a timer costs the same however many run, and a pump's cost grows with the timers
// its thread runs.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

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
  // passed, once each however long it was overdue, in the order they started there. Timers
  // started during the pass fire from the next one. A handler that sets another clock
  // restarts the timers still to come in that pass, as every running timer, on the new one.
  void ProcessMessages();

  TClock& Clock() const { return *FClock; }
  // The clock the timers read; not owned, nil restores the system clock. Running
  // timers start their interval again on the new clock.
  void SetClock(TClock* AClock);

 private:
  friend class TTimer;
  using THandler = std::shared_ptr<const TNotifyEvent>;

  // What the pumps know of one timer, all of it under the timer lock. A pump that chose the
  // timer holds its slot, so the slot outlives a timer freed meanwhile.
  struct TTimerSlot : std::enable_shared_from_this<TTimerSlot> {
    explicit TTimerSlot(TTimer& ATimer) : Timer(&ATimer) {}
    TTimer* Timer;  // nil once stopped for good: it never runs again
    THandler Handler;
    bool Running = false;
    // While running: when it is due on the application's clock, the number of the thread
    // whose pump fires it, and its neighbours in that thread's list.
    UInt64 DueAt = 0;
    UInt64 Thread = 0;
    TTimerSlot* Previous = nullptr;
    TTimerSlot* Next = nullptr;
    // While its handler runs: on which thread, and how many calls deep (a handler may pump).
    UInt64 FiringThread = 0;
    Cardinal FiringDepth = 0;
    // The main thread waits for the handler to return, running the calls handed to it.
    bool MainThreadWaits = false;
  };
  // A thread's running timers, in the order they started there, linked through their slots.
  struct TTimerList {
    TTimerSlot* First = nullptr;
    TTimerSlot* Last = nullptr;
  };
  // A timer that a pump of this thread fires now, with the handler it held when it chose it.
  struct TFiringFrame {
    const TTimerSlot* Slot;
    THandler Handler;
    const TFiringFrame* Outer;  // the pump this one runs in, if any
  };

  // Runs AChange under the timer lock; when it says it changed the timer, starts the
  // timer's interval over on the calling thread's pump (taking it to that thread), or stops
  // it when it is no longer armed. A timer stopped for good takes no changes.
  void ChangeTimer(TTimerSlot& ASlot, const std::function<bool()>& AChange);
  // The timer's handler as it is now.
  THandler HandlerOf(const TTimerSlot& ASlot);
  // The handler the calling thread's pump held when it chose the timer it fires now; nil
  // when it fires another or none. Lives until that pump's call returns.
  const TNotifyEvent* ChosenHandler(const TTimerSlot& ASlot) const;
  // Stops the timer for good and drops its handler: on another thread than the one running
  // its handler, waits for the handler to return, on the main thread running meanwhile the
  // calls handed to it, as a handler waiting in Synchronize needs.
  void ForgetTimer(TTimerSlot& ASlot);
  // Puts the timer last in AThread's list, taking it out of the one it was in.
  void Run(TTimerSlot& ASlot, UInt64 AThread);
  // Takes the timer out of its thread's list.
  void Stop(TTimerSlot& ASlot);
  bool IsFiringElsewhere(const TTimerSlot& ASlot, UInt64 AThread) const;
  void FireDueTimers();
  // Runs the chosen timer's DoOnTimer with the lock let go, marked as firing on AThread; the
  // caller holds ASlot, which outlives a timer its handler frees.
  void Fire(std::unique_lock<std::mutex>& ALock, TTimerSlot& ASlot, UInt64 AThread);

  TSystemClock FSystemClock;
  std::atomic<TClock*> FClock;
  // Guards the lists and every slot: threads start, stop, change, fire and free timers at once.
  std::mutex FTimerLock;
  std::condition_variable FHandlerReturned;
  // The running timers of each thread that runs any, in the order they started there.
  std::unordered_map<UInt64, TTimerList> FRunning;
  // This thread's innermost firing timer.
  static thread_local const TFiringFrame* FInnermostFiring;
};

// The process's application object.
TApplication& Application();

}  // namespace rtl
