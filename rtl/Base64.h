#pragma once
// Base64 in the standard alphabet without line breaks, or in the URL-safe one ("-" and "_"
// for "+" and "/", no "=" padding).
#include <cstddef>

#include "rtl/BaseTypes.h"

namespace rtl {

// "" for no bytes.
String EncodeBase64(const Byte* data, std::size_t size, bool url);
// Blanks (space, tab, CR, LF) are skipped and "=" padding is optional, of any length; with
// url "+" and "/" are read as well as "-" and "_". Raises EConvertError naming the position
// for any other character, for text after the padding and for a last group of one
// character.
TBytes DecodeBase64(const String& text, bool url);

}  // namespace rtl
