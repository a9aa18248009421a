#pragma once
// Exception classes of the run-time library. Messages are UTF-16; what() gives UTF-8.
#include <exception>
#include <string>

#include "rtl/BaseTypes.h"

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(String message);
  const String& Message() const { return FMessage; }
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

#define RTL_EXCEPTION(Name, Base) \
  class Name : public Base {      \
   public:                        \
    using Base::Base;             \
  };

RTL_EXCEPTION(EConvertError, Exception)
RTL_EXCEPTION(EListError, Exception)
RTL_EXCEPTION(EInvalidCast, Exception)
RTL_EXCEPTION(EAbstractError, Exception)
RTL_EXCEPTION(EArgumentException, Exception)
RTL_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
RTL_EXCEPTION(EInvalidOperation, Exception)
RTL_EXCEPTION(ENotSupportedException, Exception)
RTL_EXCEPTION(EStreamError, Exception)
RTL_EXCEPTION(EFileStreamError, EStreamError)
RTL_EXCEPTION(EFCreateError, EFileStreamError)
RTL_EXCEPTION(EFOpenError, EFileStreamError)
RTL_EXCEPTION(EReadError, EStreamError)
RTL_EXCEPTION(EWriteError, EStreamError)
RTL_EXCEPTION(EInOutError, Exception)
RTL_EXCEPTION(ERangeError, Exception)

#undef RTL_EXCEPTION

// The two index errors of the run-time library, for every container that raises them.
// EArgumentOutOfRangeException "Argument out of range" (generic lists).
[[noreturn]] void RaiseArgumentOutOfRange();
// EListError "List index out of bounds (Index)" (collections, string lists, JSON).
[[noreturn]] void RaiseListIndexError(Integer Index);

// The platform's message texts, for the callers that raise them.
namespace messages {
inline constexpr char16_t kInvalidCast[] = u"Invalid class typecast";
inline constexpr char16_t kAbstractError[] = u"Abstract Error";
inline constexpr char16_t kRangeError[] = u"Range check error";
}  // namespace messages

}  // namespace rtl
