#pragma once
// TValue, the run-time library's variant-like value record: one value of any copyable type,
// or none. Objects travel in it as shared pointers, so whoever holds the value shares the
// object and nothing is left without an owner.
#include <any>
#include <utility>

#include "rtl/Rtti.h"

namespace rtl {

class TValue {
 public:
  // The empty value.
  TValue() = default;

  // A value holding AValue as a T.
  template <class T>
  static TValue From(T AValue) {
    TValue result;
    result.FValue.emplace<T>(std::move(AValue));
    return result;
  }

  bool IsEmpty() const { return !FValue.has_value(); }
  // True when the value holds exactly a T (no conversions).
  template <class T>
  bool IsType() const {
    return FValue.type() == typeid(T);
  }
  // The T held; raises EInvalidCast "Invalid class typecast" for a value of another type
  // and for the empty value.
  template <class T>
  const T& AsType() const {
    if (const T* held = std::any_cast<T>(&FValue)) return *held;
    detail::RaiseInvalidCast();
  }

 private:
  std::any FValue;
};

}  // namespace rtl
