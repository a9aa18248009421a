#pragma once
// The one mechanism for replaceable process-wide services (the clock, the local time zone,
// the fill's texture factory, the bitmap's SVG importer, the drawing back-end classes): a
// slot that any thread reads, and a setter that installs a value and returns the one it
// replaced. A higher layer installs its implementation at start-up; tests install theirs
// for the lifetime of a TInstallScope.
#include <mutex>
#include <utility>

namespace rtl {

template <typename T>
class TServiceSlot {
 public:
  // Constant-initialised for a literal T, so a slot is ready before any constructor runs.
  constexpr TServiceSlot() = default;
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

// Installs a value through Install (a service's setter) for the lifetime of the scope,
// then puts the previous one back.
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
