#pragma once
// The unit helpers of the ordinal text functions (StringFunctions.h), which need no Unicode
// tables: OrdinalText.cpp defines them, and the Windows build takes only that file.
#include "rtl/BaseTypes.h"

namespace rtl::detail {

inline Char AsciiUpper(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }
inline Char AsciiLower(Char c) { return c >= u'A' && c <= u'Z' ? Char(c + 32) : c; }

}  // namespace rtl::detail
