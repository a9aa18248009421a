#pragma once
// Sets the TZ environment variable for the lifetime of the scope and makes the C library
// read it (tzset); the previous value comes back afterwards.
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedTZ {
 public:
  explicit ScopedTZ(const std::string& zone) {
    if (const char* previous = std::getenv("TZ")) FPrevious = previous;
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~ScopedTZ() {
    if (FPrevious)
      setenv("TZ", FPrevious->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTZ(const ScopedTZ&) = delete;
  ScopedTZ& operator=(const ScopedTZ&) = delete;

 private:
  std::optional<std::string> FPrevious;
};

}  // namespace testsupport
