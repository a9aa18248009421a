#pragma once
// Loads the Brantel shared library the way a setup program does (dlopen, functions bound
// by name) and builds the run-time library's counted strings for its arguments by hand.
#include <dlfcn.h>
#include <gtest/gtest.h>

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

class Library {
 public:
  Library() : FHandle(dlopen(BRANTEL_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (FHandle) dlclose(FHandle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Loaded() const { return FHandle != nullptr; }

  template <typename Function>
  Function* Bind(const char* name) const {
    void* address = FHandle ? dlsym(FHandle, name) : nullptr;
    EXPECT_NE(address, nullptr) << name << " is not exported";
    return reinterpret_cast<Function*>(address);
  }

 private:
  void* FHandle;
};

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
