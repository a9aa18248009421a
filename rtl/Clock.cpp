/*
 * Reads std::chrono::steady_clock, which never goes back, truncated to whole milliseconds.
 */
#include "rtl/Clock.h"

#include <chrono>

namespace rtl {

UInt64 TSystemClock::Milliseconds() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<UInt64>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace rtl
