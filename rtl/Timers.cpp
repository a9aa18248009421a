#include "rtl/Timers.h"

#include <utility>

namespace rtl {

TTimer::TTimer() : FSlot(std::make_shared<TApplication::TTimerSlot>(*this)) {}

TTimer::~TTimer() { StopAndWait(); }

void TTimer::StopAndWait() { Application().ForgetTimer(*FSlot); }

void TTimer::Destroying() {
  StopAndWait();
  TComponent::Destroying();
}

void TTimer::SetEnabled(bool Value) {
  Application().ChangeTimer(*FSlot, [&] { return FEnabled.exchange(Value) != Value; });
}

void TTimer::SetInterval(Cardinal Value) {
  Application().ChangeTimer(*FSlot, [&] { return FInterval.exchange(Value) != Value; });
}

TNotifyEvent TTimer::OnTimer() const {
  const TApplication::THandler handler = Application().HandlerOf(*FSlot);
  return handler ? *handler : TNotifyEvent();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  TApplication::THandler handler = Value ? std::make_shared<const TNotifyEvent>(std::move(Value)) : nullptr;
  Application().ChangeTimer(*FSlot, [&] {
    FSlot->Handler.swap(handler);
    return true;
  });
  // The old handler goes here, outside the lock: its captures may free timers. A pump
  // running it holds a copy of its own.
}

void TTimer::DoOnTimer() {
  if (const TNotifyEvent* chosen = Application().ChosenHandler(*FSlot)) {
    (*chosen)(this);
  } else if (const TApplication::THandler handler = Application().HandlerOf(*FSlot)) {
    (*handler)(this);
  }
}

}  // namespace rtl
