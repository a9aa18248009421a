#pragma once
// Serving the main-thread queue in a test until a condition holds: what other threads hand
// to the main thread (Synchronize, Queue) runs here, and the application's due timers fire.
#include <chrono>
#include <functional>

#include "rtl/MessagePump.h"
#include "rtl/Threads.h"

namespace testsupport {

// A bound so that a broken test ends; never reached when all is well.
inline constexpr auto kMainThreadPatience = std::chrono::seconds(20);

// Serves the queue until ADone answers true; false when the patience ran out.
inline bool PumpMainThreadUntil(const std::function<bool()>& ADone) {
  const auto deadline = std::chrono::steady_clock::now() + kMainThreadPatience;
  while (!ADone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    rtl::Application().ProcessMessages();
    rtl::CheckSynchronize(5);
  }
  return true;
}

}  // namespace testsupport
