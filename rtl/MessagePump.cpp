#include "rtl/MessagePump.h"

#include <atomic>
#include <vector>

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

thread_local const TApplication::TFiringFrame* TApplication::FInnermostFiring = nullptr;

TApplication::TApplication() : FClock(&FSystemClock) {}

void TApplication::ProcessMessages() {
  if (CurrentThreadID() == MainThreadID()) CheckSynchronize();
  FireDueTimers();
}

void TApplication::SetClock(TClock* AClock) {
  const std::lock_guard lock(FTimerLock);
  FClock = AClock ? AClock : &FSystemClock;
  const UInt64 now = Clock().Milliseconds();
  for (const auto& [thread, timers] : FRunning)
    for (TTimerSlot* slot = timers.First; slot; slot = slot->Next) slot->DueAt = now + slot->Timer->FInterval;
}

void TApplication::ChangeTimer(TTimerSlot& ASlot, const std::function<bool()>& AChange) {
  const std::lock_guard lock(FTimerLock);
  if (!ASlot.Timer || !AChange()) return;
  const TTimer& timer = *ASlot.Timer;
  if (!timer.FEnabled || timer.FInterval == 0 || !ASlot.Handler) {
    Stop(ASlot);
    return;
  }
  const UInt64 thread = ThreadNumber();
  ASlot.DueAt = Clock().Milliseconds() + timer.FInterval;
  if (!ASlot.Running || ASlot.Thread != thread) Run(ASlot, thread);
}

TApplication::THandler TApplication::HandlerOf(const TTimerSlot& ASlot) {
  const std::lock_guard lock(FTimerLock);
  return ASlot.Handler;
}

const TNotifyEvent* TApplication::ChosenHandler(const TTimerSlot& ASlot) const {
  return FInnermostFiring && FInnermostFiring->Slot == &ASlot ? FInnermostFiring->Handler.get() : nullptr;
}

void TApplication::ForgetTimer(TTimerSlot& ASlot) {
  THandler handler;  // dropped after the lock is let go: its captures may free timers
  std::unique_lock lock(FTimerLock);
  ASlot.Timer = nullptr;
  handler.swap(ASlot.Handler);
  Stop(ASlot);
  const UInt64 thread = ThreadNumber();
  const auto handlerReturned = [&] { return !IsFiringElsewhere(ASlot, thread); };
  if (CurrentThreadID() != MainThreadID()) {
    FHandlerReturned.wait(lock, handlerReturned);
    return;
  }
  if (handlerReturned()) return;
  ASlot.MainThreadWaits = true;
  lock.unlock();
  ServeMainThreadUntil([&] {
    const std::lock_guard relock(FTimerLock);
    return handlerReturned();
  });
}

void TApplication::Run(TTimerSlot& ASlot, UInt64 AThread) {
  Stop(ASlot);
  TTimerList& timers = FRunning[AThread];
  ASlot.Previous = timers.Last;
  (timers.Last ? timers.Last->Next : timers.First) = &ASlot;
  timers.Last = &ASlot;
  ASlot.Thread = AThread;
  ASlot.Running = true;
}

void TApplication::Stop(TTimerSlot& ASlot) {
  if (!ASlot.Running) return;
  const auto timers = FRunning.find(ASlot.Thread);
  (ASlot.Previous ? ASlot.Previous->Next : timers->second.First) = ASlot.Next;
  (ASlot.Next ? ASlot.Next->Previous : timers->second.Last) = ASlot.Previous;
  if (!timers->second.First) FRunning.erase(timers);
  ASlot.Previous = ASlot.Next = nullptr;
  ASlot.Running = false;
}

bool TApplication::IsFiringElsewhere(const TTimerSlot& ASlot, UInt64 AThread) const {
  return ASlot.FiringDepth > 0 && ASlot.FiringThread != AThread;
}

void TApplication::FireDueTimers() {
  const UInt64 thread = ThreadNumber();
  std::unique_lock lock(FTimerLock);
  const auto timers = FRunning.find(thread);
  if (timers == FRunning.end()) return;
  std::vector<std::shared_ptr<TTimerSlot>> due;
  const UInt64 start = Clock().Milliseconds();
  for (TTimerSlot* slot = timers->second.First; slot; slot = slot->Next)
    if (slot->DueAt <= start) due.push_back(slot->shared_from_this());
  for (const auto& slot : due) {
    // An earlier handler, or another thread, may have stopped, restarted, taken or freed
    // this timer, or set another clock: only the clock of now says whether it is still due.
    const UInt64 now = Clock().Milliseconds();
    if (!slot->Running || slot->Thread != thread || slot->DueAt > now) continue;
    // Taken to this thread while its handler still runs on the one it left: it waits for
    // that handler, and fires at a later pump.
    if (IsFiringElsewhere(*slot, thread)) continue;
    slot->DueAt = now + slot->Timer->FInterval;
    Fire(lock, *slot, thread);
  }
}

void TApplication::Fire(std::unique_lock<std::mutex>& ALock, TTimerSlot& ASlot, UInt64 AThread) {
  ASlot.FiringThread = AThread;
  ++ASlot.FiringDepth;
  TTimer& timer = *ASlot.Timer;
  TFiringFrame frame{&ASlot, ASlot.Handler, FInnermostFiring};
  ALock.unlock();
  FInnermostFiring = &frame;
  // The handler may free its timer: only the slot is used once it returns.
  const auto returned = [&] {
    FInnermostFiring = frame.Outer;
    frame.Handler.reset();  // outside the lock: its captures may free timers
    ALock.lock();
    if (--ASlot.FiringDepth > 0) return;
    FHandlerReturned.notify_all();
    if (!ASlot.MainThreadWaits) return;
    // Outside the timer lock: the main thread asks for it under the queue's lock.
    ALock.unlock();
    WakeMainThread();
    ALock.lock();
  };
  try {
    timer.DoOnTimer();
  } catch (...) {
    returned();
    throw;
  }
  returned();
}

// Never destroyed, so timers that outlive static destruction can still stop.
TApplication& Application() {
  static auto* application = new TApplication;
  return *application;
}

}  // namespace rtl
