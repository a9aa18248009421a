#pragma once
// Text helpers for the library's 8-bit strings. Only the ASCII letters a to z have a case
// here: bytes of the ANSI code page above 0x7F stand as they are.
#include <string>
#include <string_view>

namespace brantel {

std::string UpperAscii(std::string_view text);

// The text without leading and trailing blanks and control characters (bytes up to 0x20).
std::string_view TrimBlanks(std::string_view text);

// Equal when the texts differ at most in the case of the letters a to z.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace brantel
