#pragma once
// The platform's message-driven timer: while Enabled, with an Interval above 0 and an
// OnTimer handler, OnTimer fires once Interval milliseconds of the application's clock have
// passed, and again every Interval after that, from Application().ProcessMessages on the
// thread that started it. Changing Enabled, Interval or OnTimer starts the interval over, and
// takes the timer to the thread that changes it. It may be freed on any thread: freed on
// another thread than the one running its OnTimer, it waits for OnTimer to return (which
// must then not wait for the freeing thread).
#include "rtl/BaseTypes.h"
#include "rtl/Component.h"

namespace rtl {

//   TTimer* timer = New<TTimer>(Owner);   // Owner frees it
class TTimer : public TComponent {
  RTL_CLASS(TTimer, TComponent)

 public:
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

 protected:
  TTimer() = default;
  // Fires OnTimer.
  virtual void DoOnTimer();

 private:
  friend class TApplication;
  void UpdateTimer();

  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
  // While running, under the application's lock: when it is due on the application's clock,
  // and the number of the thread whose pump fires it.
  UInt64 FDueAt = 0;
  UInt64 FThread = 0;
};

}  // namespace rtl
