#include "rtl/ZLib.h"

#include <zlib.h>

#include <limits>
#include <new>

#include "rtl/Exceptions.h"

namespace rtl {

TBytes ZCompress(const void* AData, std::size_t ACount, int ALevel) {
  if (ALevel < 0 || ALevel > 9) RaiseArgumentOutOfRange();
  // compress2 takes the size as uLong, which is 64-bit here; the check keeps it honest.
  if (ACount > std::numeric_limits<uLong>::max() / 2) throw std::bad_alloc();
  uLongf size = compressBound(static_cast<uLong>(ACount));
  TBytes out(size);
  static const Byte kNothing = 0;
  const auto* source = ACount ? static_cast<const Bytef*>(AData) : &kNothing;
  const int result = compress2(out.data(), &size, source, static_cast<uLong>(ACount), ALevel);
  // With a buffer of compressBound bytes only a failed allocation is left.
  if (result != Z_OK) throw std::bad_alloc();
  out.resize(size);
  return out;
}

}  // namespace rtl
