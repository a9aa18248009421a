#pragma once
// A process-wide replaceable service (the clock, the local time zone): any thread reads
// it, and whoever replaces it gets the previous one back to restore later.
#include <mutex>
#include <utility>

namespace rtl {

template <typename T>
class TProcessSlot {
 public:
  T Get() const {
    std::lock_guard lock(FMutex);
    return FValue;
  }
  // Installs Value and returns the one it replaces.
  T Exchange(T value) {
    std::lock_guard lock(FMutex);
    std::swap(FValue, value);
    return value;
  }

 private:
  mutable std::mutex FMutex;
  T FValue{};
};

// Installs a value through Install for the lifetime of the scope, then puts the previous
// one back.
template <typename T, T (*Install)(T)>
class TInstallScope {
 public:
  explicit TInstallScope(T value) : FPrevious(Install(std::move(value))) {}
  ~TInstallScope() { Install(std::move(FPrevious)); }
  TInstallScope(const TInstallScope&) = delete;
  TInstallScope& operator=(const TInstallScope&) = delete;

 private:
  T FPrevious;
};

}  // namespace rtl
