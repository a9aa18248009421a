#pragma once
// Monotonic millisecond clocks for the timers: the system's steady clock, and a manual
// one that only moves when told to, so tests decide when a timer is due (any thread may
// read it while another moves it).
#include <atomic>

#include "rtl/BaseTypes.h"

namespace rtl {

class TClock {
 public:
  virtual ~TClock() = default;
  // Milliseconds since an arbitrary fixed start; never goes back.
  virtual UInt64 Milliseconds() const = 0;
};

class TSystemClock final : public TClock {
 public:
  UInt64 Milliseconds() const override;
};

class TManualClock final : public TClock {
 public:
  explicit TManualClock(UInt64 AStart = 0) : FNow(AStart) {}
  UInt64 Milliseconds() const override { return FNow; }
  void Advance(UInt64 AMilliseconds) { FNow += AMilliseconds; }

 private:
  std::atomic<UInt64> FNow;
};

}  // namespace rtl
