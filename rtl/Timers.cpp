#include "rtl/Timers.h"

#include <utility>

#include "rtl/MessagePump.h"

namespace rtl {

TTimer::~TTimer() { Application().ForgetTimer(*this); }

void TTimer::SetEnabled(bool Value) {
  Application().ChangeTimer(*this, [&] { return FEnabled.exchange(Value) != Value; });
}

void TTimer::SetInterval(Cardinal Value) {
  Application().ChangeTimer(*this, [&] { return FInterval.exchange(Value) != Value; });
}

TNotifyEvent TTimer::OnTimer() const {
  const THandler handler = Application().HandlerOf(*this);
  return handler ? *handler : TNotifyEvent();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  THandler handler = Value ? std::make_shared<const TNotifyEvent>(std::move(Value)) : nullptr;
  Application().ChangeTimer(*this, [&] {
    FHandler.swap(handler);
    return true;
  });
  // The old handler goes here, outside the lock: its captures may free timers. A pump
  // running it holds a copy of its own.
}

void TTimer::DoOnTimer() {
  if (const THandler handler = Application().HandlerOf(*this)) (*handler)(this);
}

}  // namespace rtl
