#include "windows/installer-support/PerfInfo.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/win32/CodePage.h"
#include "rtl/Exceptions.h"

namespace brantel {
namespace {

using win32::DWORD;
using win32::LONG;

// A part of the data block: every read is checked against the part's end, so nothing past
// the block (or past the part a length claims) is ever read.
class TBlockReader {
 public:
  TBlockReader(const std::uint8_t* AData, std::size_t ASize) : FData(AData), FSize(ASize) {}

  std::size_t Size() const { return FSize; }
  // The structure at AAt, when all of it lies inside.
  template <class T>
  std::optional<T> At(std::size_t AAt) const {
    if (AAt > FSize || FSize - AAt < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, FData + AAt, sizeof(T));
    return value;
  }
  // Whether ALength bytes from AAt lie inside.
  bool Holds(std::size_t AAt, std::size_t ALength) const { return AAt <= FSize && FSize - AAt >= ALength; }
  // The ASize bytes at AAt (which lie inside) as an unsigned number; the first eight of more.
  std::int64_t Number(std::size_t AAt, std::size_t ASize) const {
    std::uint64_t value = 0;
    std::memcpy(&value, FData + AAt, std::min<std::size_t>(ASize, sizeof value));
    return std::int64_t(value);
  }
  const std::uint8_t* Data() const { return FData; }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
};

// The UTF-16 name of ALength bytes (a terminating zero included, or not) in the ANSI code page.
std::string InstanceName(const std::uint8_t* AName, std::size_t ALength) {
  std::u16string wide(ALength / sizeof(char16_t), u'\0');
  std::memcpy(wide.data(), AName, wide.size() * sizeof(char16_t));
  wide.resize(std::min(wide.size(), wide.find(u'\0')));
  if (wide.empty()) return {};
  std::string name(wide.size(), '\0');
  const int written = win32::WideCharToMultiByte(win32::CP_ACP, 0, wide.data(), int(wide.size()), name.data(),
                                                 int(name.size()), nullptr, nullptr);
  name.resize(std::size_t(std::max(written, 0)));
  return name;
}

struct TCounterPlace {
  DWORD Index = 0;
  DWORD Offset = 0;
  DWORD Size = 0;
};

// The counter definitions of the object at AAt; nullopt when one does not fit between the
// object's header and its first instance.
std::optional<std::vector<TCounterPlace>> CounterPlaces(const TBlockReader& AObject,
                                                        const win32::PERF_OBJECT_TYPE& AType) {
  std::vector<TCounterPlace> places;
  std::size_t at = AType.HeaderLength;
  for (DWORD i = 0; i < AType.NumCounters; ++i) {
    const auto counter = AObject.At<win32::PERF_COUNTER_DEFINITION>(at);
    if (!counter || counter->ByteLength < sizeof(win32::PERF_COUNTER_DEFINITION) ||
        !AObject.Holds(at, counter->ByteLength) || at + counter->ByteLength > AType.DefinitionLength)
      return std::nullopt;
    places.push_back({counter->CounterNameTitleIndex, counter->CounterOffset, counter->CounterSize});
    at += counter->ByteLength;
  }
  return places;
}

// The instances of one object whose header, definitions and total length were checked;
// nullopt when an instance or its counter block does not fit inside the object.
std::optional<std::vector<TPerfInstance>> ObjectInstances(const TBlockReader& AObject,
                                                          const win32::PERF_OBJECT_TYPE& AType) {
  const auto places = CounterPlaces(AObject, AType);
  if (!places) return std::nullopt;
  std::vector<TPerfInstance> instances;
  std::size_t at = AType.DefinitionLength;
  for (LONG i = 0; i < AType.NumInstances; ++i) {
    const auto definition = AObject.At<win32::PERF_INSTANCE_DEFINITION>(at);
    if (!definition || definition->ByteLength < sizeof(win32::PERF_INSTANCE_DEFINITION) ||
        !AObject.Holds(at, definition->ByteLength) || definition->NameOffset > definition->ByteLength ||
        definition->ByteLength - definition->NameOffset < definition->NameLength)
      return std::nullopt;
    const std::size_t blockAt = at + definition->ByteLength;
    const auto block = AObject.At<win32::PERF_COUNTER_BLOCK>(blockAt);
    if (!block || block->ByteLength < sizeof(win32::PERF_COUNTER_BLOCK) || !AObject.Holds(blockAt, block->ByteLength))
      return std::nullopt;
    TPerfInstance instance;
    instance.Name = InstanceName(AObject.Data() + at + definition->NameOffset, definition->NameLength);
    for (const TCounterPlace& place : *places) {
      // Each counter is read with its own size: the bytes after it belong to the next one.
      if (place.Offset >= block->ByteLength || block->ByteLength - place.Offset < place.Size) return std::nullopt;
      instance.Counters.push_back({place.Index, AObject.Number(blockAt + place.Offset, place.Size)});
    }
    instances.push_back(std::move(instance));
    at = blockAt + block->ByteLength;
  }
  return instances;
}

// The value name of the query: the index in decimal.
std::string ValueName(DWORD AIndex) { return std::to_string(AIndex); }

}  // namespace

std::vector<TPerfInstance> ReadPerformanceObject(const std::uint8_t* AData, std::size_t ASize, DWORD AObjectIndex) {
  const TBlockReader data(AData, ASize);
  const auto header = data.At<win32::PERF_DATA_BLOCK>(0);
  if (!header || header->TotalByteLength > ASize || header->HeaderLength < sizeof(win32::PERF_DATA_BLOCK) ||
      header->HeaderLength > header->TotalByteLength)
    return {};
  const TBlockReader block(AData, header->TotalByteLength);
  std::vector<TPerfInstance> found;
  std::size_t at = header->HeaderLength;
  for (DWORD i = 0; i < header->NumObjectTypes; ++i) {
    const auto type = block.At<win32::PERF_OBJECT_TYPE>(at);
    if (!type || type->HeaderLength < sizeof(win32::PERF_OBJECT_TYPE) || type->DefinitionLength < type->HeaderLength ||
        type->TotalByteLength < type->DefinitionLength || !block.Holds(at, type->TotalByteLength))
      return {};
    if (type->ObjectNameTitleIndex == AObjectIndex && type->NumInstances > 0) {
      auto instances = ObjectInstances(TBlockReader(AData + at, type->TotalByteLength), *type);
      if (!instances) return {};
      std::move(instances->begin(), instances->end(), std::back_inserter(found));
    }
    at += type->TotalByteLength;
  }
  return found;
}

TPerfObject::TPerfObject(std::string AMachineName, DWORD AObjectIndex)
    : FMachineName(std::move(AMachineName)), FObjectIndex(AObjectIndex) {
  Refresh();
}

void TPerfObject::Refresh() {
  FInstances.clear();
  win32::HKEY key = win32::HKEY_PERFORMANCE_DATA;
  if (!FMachineName.empty()) {
    const std::string machine = FMachineName.starts_with("\\\\") ? FMachineName : "\\\\" + FMachineName;
    if (win32::RegConnectRegistryA(machine.c_str(), win32::HKEY_PERFORMANCE_DATA, &key) != win32::ERROR_SUCCESS) return;
  }
  // The size a query reports for performance data may be left undefined: when it is no
  // larger than the buffer (or beyond the limit), the buffer's own size is grown instead.
  std::vector<std::uint8_t> buffer(65536);
  const std::string valueName = ValueName(FObjectIndex);
  win32::LONG result = win32::ERROR_MORE_DATA;
  DWORD size = 0;
  while (result == win32::ERROR_MORE_DATA && buffer.size() <= kMaxDataBytes) {
    size = DWORD(buffer.size());
    DWORD type = 0;
    result = win32::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size);
    if (result != win32::ERROR_MORE_DATA) break;
    const std::size_t reported = size > buffer.size() && size <= kMaxDataBytes ? size : buffer.size();
    buffer.resize(reported + 1024);
  }
  win32::RegCloseKey(win32::HKEY_PERFORMANCE_DATA);
  if (key != win32::HKEY_PERFORMANCE_DATA) win32::RegCloseKey(key);
  if (result != win32::ERROR_SUCCESS) return;
  FInstances = ReadPerformanceObject(buffer.data(), std::min<std::size_t>(size, buffer.size()), FObjectIndex);
}

const TPerfInstance& TPerfObject::Instances(rtl::Integer Index) const {
  if (Index < 0 || std::size_t(Index) >= FInstances.size()) rtl::RaiseListIndexError(Index);
  return FInstances[std::size_t(Index)];
}

void GetProcessList(const std::string& AMachineName, std::vector<TProcessListEntry>& AList) {
  AList.clear();
  const TPerfObject processes(AMachineName, win32::kProcessObjectIndex);
  for (rtl::Integer i = 0; i < processes.Count(); ++i) {
    const TPerfInstance& instance = processes.Instances(i);
    const auto id = std::find_if(instance.Counters.begin(), instance.Counters.end(),
                                 [](const TPerfCounter& c) { return c.CounterIndex == win32::kProcessIdCounterIndex; });
    if (id != instance.Counters.end() && id->Value != 0) AList.push_back({instance.Name, DWORD(id->Value)});
  }
}

}  // namespace brantel
