#pragma once
// The platform's message-driven timer: while Enabled, with an Interval above 0 and an
// OnTimer handler, OnTimer fires once Interval milliseconds of the application's clock have
// passed, and again every Interval after that, from Application().ProcessMessages on the
// thread that started it. Changing Enabled, Interval or OnTimer starts the interval over, and
// takes the timer to the thread that changes it; any thread may change it, also while its
// handler runs. A handler never runs beside itself: a pump passes over a timer whose handler
// runs on another thread, and runs the handler it held when it chose the timer, so a handler
// replaced meanwhile, or while it runs, lives until it returns. It may be freed on any
// thread: freed on another thread than the one running its OnTimer, it waits for OnTimer to
// return; from then on nothing starts it again, not even its own running handler. Freed
// through its owner (by the owner's free or DestroyComponents), it stops and waits the same
// way before the owner changes it or frees anything it owns: a running handler sees its
// Owner, its ComponentState and its siblings as they were until it returns. A handler may
// free its timer and make a new one, which is a timer of its own even where the allocator
// gives it the old one's address: it waits for no handler of the old one, and fires from the
// next pump on, as any timer started in a pump.
//
// While the main thread waits for a handler so, it runs the calls handed to it (Threads.h),
// in the middle of the free, where the owner's components are all still there: a handler may
// wait in Synchronize, to update a form, unless that call itself frees the timer (or an owner
// of it), which then waits for the handler that waits for it. A handler must not wait for any
// other freeing thread. A handler on another thread must not change its owner's tree (free,
// add or move components): the owner may be freed meanwhile on the main thread, which walks
// that tree.
//
// A descendant is destroyed before TTimer's own destructor stops the timer: one whose
// DoOnTimer or handler may still run on another thread while it is freed, using its own
// members, calls StopAndWait first in its own destructor.
#include <atomic>
#include <memory>

#include "rtl/BaseTypes.h"
#include "rtl/Component.h"
#include "rtl/MessagePump.h"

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
  // Stops the timer for good and waits for a handler running on another thread before its
  // state changes, so a timer freed through its owner keeps the promise of a direct free.
  void Destroying() override;

 protected:
  TTimer();
  // Fires OnTimer: called by a pump, the handler it held when it chose the timer, else the
  // handler set now; kept alive until it returns.
  virtual void DoOnTimer();
  // Stops the timer for good and, on another thread than the one running its handler,
  // waits for DoOnTimer to return. For a descendant's destructor, before its members go;
  // TTimer's destructor calls it again, which then does nothing.
  void StopAndWait();

 private:
  friend class TApplication;

  // Written under the application's timer lock; atomic so the getters need no lock.
  std::atomic<bool> FEnabled = true;
  std::atomic<Cardinal> FInterval = 1000;
  // The rest of its state, as the application's pumps know it.
  const std::shared_ptr<TApplication::TTimerSlot> FSlot;
};

}  // namespace rtl
