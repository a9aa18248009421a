#pragma once
// Scope guards: what a scope changed comes back when it ends, also when an exception leaves
// it.
//
//   const TValueScope<bool> quiet(TPersistence::IgnoreExceptions, true);
//   Lib.SaveState();
//   const TRestoreScope restore([&] { Lib.RestoreState(); });
#include <exception>
#include <utility>

namespace rtl {

// A variable given a value for the life of the scope.
template <class T>
class TValueScope {
 public:
  TValueScope(T& AVariable, T AValue) : FVariable(AVariable), FKept(std::exchange(AVariable, std::move(AValue))) {}
  ~TValueScope() { FVariable = std::move(FKept); }
  TValueScope(const TValueScope&) = delete;
  TValueScope& operator=(const TValueScope&) = delete;

 private:
  T& FVariable;
  T FKept;
};

// A step that undoes what was done just before the scope (a saved state restored, an update
// bracket closed), run when the scope ends. What the step raises passes on, except while an
// exception already leaves the scope: that first failure is the one reported.
template <class F>
class TRestoreScope {
 public:
  explicit TRestoreScope(F ARestore) : FRestore(std::move(ARestore)) {}
  ~TRestoreScope() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      FRestore();
      return;
    }
    try {
      FRestore();
    } catch (...) {
      // Dropped: the exception already under way says what went wrong first.
    }
  }
  TRestoreScope(const TRestoreScope&) = delete;
  TRestoreScope& operator=(const TRestoreScope&) = delete;

 private:
  F FRestore;
  int FUncaught = std::uncaught_exceptions();
};

}  // namespace rtl
