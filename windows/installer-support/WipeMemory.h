#pragma once
// Overwrites key material with zeros in a way the optimiser cannot drop as a dead store.
#include <cstddef>

namespace brantel {

inline void WipeMemory(void* data, std::size_t size) noexcept {
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

}  // namespace brantel
