#pragma once
// The platform's message-driven timer: while Enabled, with an Interval above 0 and an
// OnTimer handler, OnTimer fires on the main thread from Application().ProcessMessages
// once Interval milliseconds of the application's clock have passed, and again every
// Interval after that. Changing Enabled, Interval or OnTimer starts the interval over.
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
  UInt64 FDueAt = 0;  // on the application's clock, while running
};

}  // namespace rtl
