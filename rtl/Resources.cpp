/*
 * Keeps the program's resource tables in one process-wide module that registrations add to and
 * remove from, and answers lookups over them. Only spans over caller-owned entries are stored, and
 * a mutex guards the list in every call. FindResource and ResourceNames treat a nil module as
 * empty, and TResourceStream copies the found bytes.
 */
#include "rtl/Resources.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "rtl/StringFunctions.h"

namespace rtl {

class TResourceModule {
 public:
  void Add(std::span<const TResourceEntry> AEntries) {
    std::lock_guard lock(FMutex);
    FTables.push_back(AEntries);
  }
  void Remove(std::span<const TResourceEntry> AEntries) {
    std::lock_guard lock(FMutex);
    // Tables are told apart by the address of their first entry, so removal drops every span that
    // starts there.
    std::erase_if(FTables, [&](std::span<const TResourceEntry> table) { return table.data() == AEntries.data(); });
  }
  const TResourceEntry* Find(const String& AName, Integer AType) const {
    std::lock_guard lock(FMutex);
    for (std::span<const TResourceEntry> table : FTables) {
      const auto found = std::ranges::find_if(
          table, [&](const TResourceEntry& entry) { return entry.Type == AType && SameText(entry.Name, AName); });
      if (found != table.end()) return &*found;
    }
    return nullptr;
  }
  std::vector<String> Names(Integer AType) const {
    std::lock_guard lock(FMutex);
    std::vector<String> names;
    for (std::span<const TResourceEntry> table : FTables)
      for (const TResourceEntry& entry : table)
        if (entry.Type == AType) names.push_back(UpperCase(entry.Name));
    return names;
  }

 private:
  mutable std::mutex FMutex;
  std::vector<std::span<const TResourceEntry>> FTables;
};

// A function-local static, created on first call, serves as the only module; registrations made at
// start-up reach it through here.
HMODULE HInstance() {
  static TResourceModule program;
  return &program;
}

TResourceRegistration::TResourceRegistration(std::span<const TResourceEntry> AEntries) : FEntries(AEntries) {
  HInstance()->Add(FEntries);
}

TResourceRegistration::~TResourceRegistration() { HInstance()->Remove(FEntries); }

const TResourceEntry* FindResource(HMODULE AModule, const String& AName, Integer AType) {
  return AModule ? AModule->Find(AName, AType) : nullptr;
}

std::vector<String> ResourceNames(HMODULE AModule, Integer AType) {
  return AModule ? AModule->Names(AType) : std::vector<String>();
}

TResourceStream::TResourceStream(HMODULE AInstance, const String& AResName, Integer AResType) {
  const TResourceEntry* resource = FindResource(AInstance, AResName, AResType);
  if (!resource) throw EResNotFound(u"Resource " + AResName + u" not found");
  // The bytes are copied, so the stream keeps its data after the table is unregistered.
  FData.assign(resource->Data, resource->Data + resource->Size);
}

Int64 TResourceStream::Write(const void*, Int64) { throw EStreamError(u"Can't write to a read-only memory stream"); }

void TResourceStream::SetSize(Int64) { throw EStreamError(u"Can't write to a read-only memory stream"); }

}  // namespace rtl
