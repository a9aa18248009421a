#pragma once
// The extra header lines a caller hands the internet functions (Internet.h), as both
// systems' layers take them.
#include <string_view>

#include "platform/win32/Win32Types.h"

namespace win32 {

// AHeaders' ALength bytes, or up to its zero byte for (DWORD)-1; nothing for nil.
inline std::string_view CallerHeaderLines(const char* AHeaders, DWORD ALength) {
  if (!AHeaders) return {};
  return ALength == DWORD(-1) ? std::string_view(AHeaders) : std::string_view(AHeaders, ALength);
}

}  // namespace win32
