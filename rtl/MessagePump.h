#pragma once
// The application object: the main thread's message pump. ProcessMessages runs what other
// threads handed to the main thread and fires the timers that are due on the
// application's clock.
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Clock.h"
#include "rtl/Object.h"

namespace rtl {

class TTimer;

class TApplication : public TObject {
 public:
  TApplication();

  // Runs the pending Synchronize and Queue calls (CheckSynchronize), then every running
  // timer whose interval has passed, once each however long it was overdue. Main
  // thread only: raises EThread elsewhere.
  void ProcessMessages();

  TClock& Clock() const { return *FClock; }
  // The clock the timers read; not owned, nil restores the system clock. Running
  // timers start their interval again on the new clock.
  void SetClock(TClock* AClock);

 private:
  friend class TTimer;
  // Starts the timer's interval from now; called again it starts it over.
  void StartTimer(TTimer* ATimer);
  void StopTimer(TTimer* ATimer);
  bool IsRunning(const TTimer* ATimer) const;
  void FireDueTimers();

  TSystemClock FSystemClock;
  TClock* FClock;
  std::vector<TTimer*> FTimers;  // running timers in the order they started
};

// The process's application object.
TApplication& Application();

}  // namespace rtl
