/*
 * Keeps the message both as given and as UTF-8, made once.
 */
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Utf8.h"

namespace rtl {

Exception::Exception(String message)
    : FMessage(std::move(message)), FUtf8(StringToUtf8(FMessage)) {}

}  // namespace rtl
