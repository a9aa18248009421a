#include "rtl/MessagePump.h"

#include <algorithm>

#include "rtl/Threads.h"
#include "rtl/Timers.h"

namespace rtl {

TApplication::TApplication() : FClock(&FSystemClock) {}

void TApplication::ProcessMessages() {
  CheckSynchronize();
  FireDueTimers();
}

void TApplication::SetClock(TClock* AClock) {
  FClock = AClock ? AClock : &FSystemClock;
  for (TTimer* timer : FTimers) timer->FDueAt = FClock->Milliseconds() + timer->FInterval;
}

void TApplication::StartTimer(TTimer* ATimer) {
  ATimer->FDueAt = FClock->Milliseconds() + ATimer->FInterval;
  if (!IsRunning(ATimer)) FTimers.push_back(ATimer);
}

void TApplication::StopTimer(TTimer* ATimer) { std::erase(FTimers, ATimer); }

bool TApplication::IsRunning(const TTimer* ATimer) const {
  return std::find(FTimers.begin(), FTimers.end(), ATimer) != FTimers.end();
}

void TApplication::FireDueTimers() {
  const UInt64 now = FClock->Milliseconds();
  std::vector<TTimer*> due;
  for (TTimer* timer : FTimers)
    if (timer->FDueAt <= now) due.push_back(timer);
  for (TTimer* timer : due) {
    // An earlier handler may have stopped, restarted or destroyed this timer.
    if (!IsRunning(timer) || timer->FDueAt > now) continue;
    timer->FDueAt = now + timer->FInterval;
    timer->DoOnTimer();  // last use: the handler may destroy its timer
  }
}

// Never destroyed, so timers that outlive static destruction can still stop.
TApplication& Application() {
  static auto* application = new TApplication;
  return *application;
}

}  // namespace rtl
