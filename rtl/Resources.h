#pragma once
// Resources linked into the program: named blocks of bytes that the build embeds (the CMake
// function vkozrl_add_resources in cmake/Resources.cmake) and the program finds by name.
#include <memory>
#include <span>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Streams.h"

namespace rtl {

// The resource type of raw data.
inline constexpr Integer RT_RCDATA = 10;

struct TResourceEntry {
  const char16_t* Name;
  Integer Type;
  const Byte* Data;
  std::size_t Size;
};

// A module: the resources of a running program.
class TResourceModule;
using HMODULE = TResourceModule*;

// The running program's module, which holds every registered resource table.
HMODULE HInstance();

// Adds a table of the program's resources for the registration's lifetime; the generated
// code of vkozrl_add_resources makes one at start-up. The entries must outlive it.
class TResourceRegistration {
 public:
  explicit TResourceRegistration(std::span<const TResourceEntry> AEntries);
  ~TResourceRegistration();
  TResourceRegistration(const TResourceRegistration&) = delete;
  TResourceRegistration& operator=(const TResourceRegistration&) = delete;

 private:
  std::span<const TResourceEntry> FEntries;
};

// The resource of that type whose name equals AName ignoring ASCII case (the first one
// registered wins); nil for a nil module or when there is none.
const TResourceEntry* FindResource(HMODULE AModule, const String& AName, Integer AType);

// The names of the module's resources of that type, in upper case as the platform's resource
// section keeps them, in the order they were registered; none for a nil module.
std::vector<String> ResourceNames(HMODULE AModule, Integer AType);

// A read-only stream over a copy of a resource's bytes. Raises EResNotFound "Resource X not
// found" when the module has no such resource; writing or resizing raises EStreamError.
class TResourceStream : public TMemoryStream {
 public:
  TResourceStream(HMODULE AInstance, const String& AResName, Integer AResType);

  Int64 Write(const void* Buffer, Int64 Count) override;
  void SetSize(Int64 NewSize) override;
};

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rtl
