#include "rtl/MessagePump.h"

#include <algorithm>
#include <atomic>

#include "rtl/Threads.h"
#include "rtl/Timers.h"

namespace rtl {
namespace {

// The calling thread's number, never given twice: a thread's id may be given again once it
// has ended, and a timer left running by an ended thread must not fire on its successor.
UInt64 ThreadNumber() {
  static std::atomic<UInt64> last{0};
  thread_local const UInt64 number = ++last;
  return number;
}

}  // namespace

TApplication::TApplication() : FClock(&FSystemClock) {}

void TApplication::ProcessMessages() {
  if (CurrentThreadID() == MainThreadID()) CheckSynchronize();
  FireDueTimers();
}

void TApplication::SetClock(TClock* AClock) {
  const std::lock_guard lock(FTimerLock);
  FClock = AClock ? AClock : &FSystemClock;
  const UInt64 now = Clock().Milliseconds();
  for (TTimer* timer : FTimers) timer->FDueAt = now + timer->FInterval;
}

void TApplication::ChangeTimer(TTimer& ATimer, const std::function<bool()>& AChange) {
  const std::lock_guard lock(FTimerLock);
  if (!AChange() || ATimer.FFreeing) return;
  if (!ATimer.Armed()) {
    std::erase(FTimers, &ATimer);
    return;
  }
  ATimer.FThread = ThreadNumber();
  ATimer.FDueAt = Clock().Milliseconds() + ATimer.FInterval;
  if (!IsRunning(&ATimer)) FTimers.push_back(&ATimer);
}

std::shared_ptr<const TNotifyEvent> TApplication::HandlerOf(const TTimer& ATimer) {
  const std::lock_guard lock(FTimerLock);
  return ATimer.FHandler;
}

void TApplication::ForgetTimer(TTimer& ATimer) {
  std::unique_lock lock(FTimerLock);
  ATimer.FFreeing = true;
  std::erase(FTimers, &ATimer);
  const UInt64 thread = ThreadNumber();
  FHandlerReturned.wait(lock, [&] { return !IsFiringElsewhere(&ATimer, thread); });
}

bool TApplication::IsRunning(const TTimer* ATimer) const {
  return std::find(FTimers.begin(), FTimers.end(), ATimer) != FTimers.end();
}

bool TApplication::IsFiringElsewhere(const TTimer* ATimer, UInt64 AThread) const {
  return std::ranges::any_of(
      FFiring, [&](const TFiring& AFiring) { return AFiring.Timer == ATimer && AFiring.Thread != AThread; });
}

void TApplication::FireDueTimers() {
  const UInt64 thread = ThreadNumber();
  std::unique_lock lock(FTimerLock);
  std::vector<TTimer*> due;
  const UInt64 start = Clock().Milliseconds();
  for (TTimer* timer : FTimers)
    if (timer->FThread == thread && timer->FDueAt <= start) due.push_back(timer);
  for (TTimer* timer : due) {
    // An earlier handler, or another thread, may have stopped, restarted or destroyed this
    // timer, or set another clock: only a running one is alive (its destructor takes it out
    // under the lock), and only the clock of now says whether it is still due.
    const UInt64 now = Clock().Milliseconds();
    if (!IsRunning(timer) || timer->FThread != thread || timer->FDueAt > now) continue;
    // Taken to this thread while its handler still runs on the one it left: it waits for
    // that handler, and fires at a later pump.
    if (IsFiringElsewhere(timer, thread)) continue;
    timer->FDueAt = now + timer->FInterval;
    const TFiring firing{timer, thread};
    FFiring.push_back(firing);
    // Only the timer's pointer is used afterwards: the handler may destroy its timer.
    const auto returned = [&] {
      lock.lock();
      FFiring.erase(std::find(FFiring.rbegin(), FFiring.rend(), firing).base() - 1);
      FHandlerReturned.notify_all();
    };
    lock.unlock();
    try {
      timer->DoOnTimer();
    } catch (...) {
      returned();
      throw;
    }
    returned();
  }
}

// Never destroyed, so timers that outlive static destruction can still stop.
TApplication& Application() {
  static auto* application = new TApplication;
  return *application;
}

}  // namespace rtl
