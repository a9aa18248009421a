#pragma once
// The platform's message-driven timer: while Enabled, with an Interval above 0 and an
// OnTimer handler, OnTimer fires once Interval milliseconds of the application's clock have
// passed, and again every Interval after that, from Application().ProcessMessages on the
// thread that started it. Changing Enabled, Interval or OnTimer starts the interval over, and
// takes the timer to the thread that changes it; any thread may change it, also while its
// handler runs. A handler never runs beside itself: a pump passes over a timer whose handler
// runs on another thread, and a handler that is replaced while it runs lives until it
// returns. It may be freed on any thread: freed on another thread than the one running its
// OnTimer, it waits for OnTimer to return (which must then not wait for the freeing thread);
// from then on nothing starts it again, not even its own running handler.
#include <atomic>
#include <memory>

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
  // A copy: another thread may replace the handler meanwhile.
  TNotifyEvent OnTimer() const;
  void SetOnTimer(TNotifyEvent Value);

 protected:
  TTimer() = default;
  // Fires OnTimer: the handler set now, kept alive until it returns.
  virtual void DoOnTimer();

 private:
  friend class TApplication;
  using THandler = std::shared_ptr<const TNotifyEvent>;

  // Whether the timer should be running, under the application's timer lock.
  bool Armed() const { return FEnabled && FInterval > 0 && FHandler; }

  // Written under the application's timer lock; atomic so the getters need no lock.
  std::atomic<bool> FEnabled = true;
  std::atomic<Cardinal> FInterval = 1000;
  // The rest only under the application's timer lock: the handler, whether the timer is
  // being freed (it then never runs again), and, while it runs, when it is due on the
  // application's clock and the number of the thread whose pump fires it.
  THandler FHandler;
  bool FFreeing = false;
  UInt64 FDueAt = 0;
  UInt64 FThread = 0;
};

}  // namespace rtl
