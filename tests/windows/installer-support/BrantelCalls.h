#pragma once
// The exported functions' types, and the run-time library's counted strings built by hand, as
// a setup program passes them. Without the test framework or the loader, so that the program
// that runs the export cases under wine (tests/windows/) uses them too.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "windows/installer-support/Brantel.h"  // BRANTEL_CALL only: the types below are our own

namespace brantel::harness {

using StringArg = const char*;
using Compile = std::int32_t BRANTEL_CALL(StringArg, StringArg, StringArg, StringArg);
using CompilerTest = std::int32_t BRANTEL_CALL(StringArg, StringArg, StringArg);
using PathEdit = void BRANTEL_CALL(StringArg);
using FileCipher = std::int32_t BRANTEL_CALL(StringArg, StringArg);
using DecryptToString = void BRANTEL_CALL(char**, StringArg, StringArg);
using EncryptFiles = std::uint8_t BRANTEL_CALL(StringArg, StringArg);
using UrlFileDateCompare = std::int32_t BRANTEL_CALL(StringArg, StringArg);
using InternetConnection = std::int32_t BRANTEL_CALL();
using Log = std::int32_t BRANTEL_CALL(StringArg, StringArg);

// A caller's counted string: 32-bit reference count, 32-bit length, the text, a zero byte.
class CallerString {
 public:
  explicit CallerString(std::string_view text, std::int32_t referenceCount = 1) : FBytes(8 + text.size() + 1, '\0') {
    const auto length = static_cast<std::int32_t>(text.size());
    std::memcpy(FBytes.data(), &referenceCount, 4);
    std::memcpy(FBytes.data() + 4, &length, 4);
    std::memcpy(FBytes.data() + 8, text.data(), text.size());
  }
  const char* get() const { return FBytes.data() + 8; }
  operator const char*() const { return get(); }
  // The whole layout, to show that a call left it as it was.
  const std::vector<char>& Bytes() const { return FBytes; }

 private:
  std::vector<char> FBytes;
};

inline std::int32_t ReferenceCountOf(const char* text) {
  std::int32_t count;
  std::memcpy(&count, text - 8, 4);
  return count;
}

inline std::int32_t LengthOf(const char* text) {
  std::int32_t length;
  std::memcpy(&length, text - 4, 4);
  return length;
}

}  // namespace brantel::harness
