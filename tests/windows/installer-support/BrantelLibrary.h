#pragma once
// Loads the Brantel shared library the way a setup program does (dlopen, functions bound
// by name).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "BrantelCalls.h"

namespace brantel::harness {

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

}  // namespace brantel::harness
