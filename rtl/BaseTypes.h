#pragma once
// Scalar types of the run-time library, mapped once onto C++ types.
#include <cstdint>
#include <string>
#include <vector>

namespace rtl {

using ShortInt = std::int8_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Single = float;
using Double = double;
using Extended = double;  // the 32-bit ARM target has no 80-bit floats

using Char = char16_t;
using String = std::u16string;  // positions and lengths count 16-bit units
using TBytes = std::vector<Byte>;

}  // namespace rtl
