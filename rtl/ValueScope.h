#pragma once
// A variable given a value for the life of a scope: the old value comes back when the
// scope ends, also when an exception leaves it.
//
//   const TValueScope<bool> quiet(TPersistence::IgnoreExceptions, true);
#include <utility>

namespace rtl {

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

}  // namespace rtl
