#pragma once
// zlib-format (RFC 1950) compression of byte blocks.
#include <cstddef>

#include "rtl/BaseTypes.h"

namespace rtl {

// The zlib stream of ACount bytes at AData at ALevel (0..9, else EArgumentOutOfRangeException
// "Argument out of range"). Empty input gives the valid 8-byte stream of no data.
TBytes ZCompress(const void* AData, std::size_t ACount, int ALevel);

}  // namespace rtl
