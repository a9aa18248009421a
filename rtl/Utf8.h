#pragma once
// Conversions between the library's UTF-16 strings and UTF-8 at the edges
// (files, libraries, console).
#include <string>
#include <string_view>

#include "rtl/BaseTypes.h"

namespace rtl {

// Invalid or truncated UTF-8 sequences become U+FFFD, one per bad sequence.
String Utf8ToString(std::string_view utf8);
String Utf8ToString(const TBytes& utf8);

// Lone surrogates become U+FFFD.
std::string StringToUtf8(const String& text);
TBytes StringToUtf8Bytes(const String& text);

}  // namespace rtl
