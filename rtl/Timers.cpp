#include "rtl/Timers.h"

#include "rtl/MessagePump.h"

namespace rtl {

TTimer::~TTimer() { Application().ForgetTimer(this); }

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::DoOnTimer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
  if (FEnabled && FInterval > 0 && FOnTimer)
    Application().StartTimer(this);
  else
    Application().StopTimer(this);
}

}  // namespace rtl
