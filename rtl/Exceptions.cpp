/*
 * Builds the base exception, which keeps the UTF-16 message and the UTF-8 copy that what()
 * returns, and raises the two shared index errors.
 */
#include "rtl/Exceptions.h"

#include "rtl/Utf8.h"

namespace rtl {

Exception::Exception(String message) : FMessage(std::move(message)), FUtf8(StringToUtf8(FMessage)) {}

void RaiseArgumentOutOfRange() { throw EArgumentOutOfRangeException(u"Argument out of range"); }

void RaiseListIndexError(Integer Index) {
  throw EListError(u"List index out of bounds (" + Utf8ToString(std::to_string(Index)) + u")");
}

}  // namespace rtl
