/*
 * Builds performance-data blocks in the system's binary layout from object values, and answers
 * registry queries on performance-data keys through an installable source. RegConnectRegistryA
 * gives out a key for another computer once the source's Connect accepts it. That key is the
 * address of a record held in a locked map. QueryPerformanceData looks up the key's computer and
 * returns what the source's Collect gives, and ClosePerformanceDataKey drops the record. Blocks
 * are built by appending structures and patching in total lengths once the contents after them are
 * known.
 */
#include "platform/win32/PerformanceData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/win32/PerformanceDataKey.h"

namespace win32 {
namespace {

// The key of another computer's performance data; only its address is handed out.
struct TRemoteKey {
  // Never empty: an empty name is answered with HKEY_PERFORMANCE_DATA itself, not a record.
  std::string Machine;
};

struct TKeys {
  std::mutex Lock;
  // Owns each remote record; the handle given out is the record's own address, which stays fixed
  // until the record is erased.
  std::map<HKEY, std::unique_ptr<TRemoteKey>> Remote;
};

TKeys& Keys() {
  static TKeys keys;
  return keys;
}

rtl::TServiceSlot<TPerformanceDataSource>& InstalledSource() {
  static rtl::TServiceSlot<TPerformanceDataSource> source;
  return source;
}

// The installed source, each missing function taken from the default one.
TPerformanceDataSource Source() {
  TPerformanceDataSource source = InstalledSource().Get();
  if (!source.Connect || !source.Collect) {
    const TPerformanceDataSource fallback = ProcessPerformanceDataSource();
    if (!source.Connect) source.Connect = fallback.Connect;
    if (!source.Collect) source.Collect = fallback.Collect;
  }
  return source;
}

// Rounds up to a multiple of 8 by adding 7 and clearing the low three bits: 13 gives 16, 16 stays
// 16.
std::size_t Aligned8(std::size_t ASize) { return (ASize + 7) & ~std::size_t(7); }

// Appends AValue (and zeros up to ASize bytes) and returns where it starts.
template <class T>
std::size_t Append(std::vector<BYTE>& ABlock, const T& AValue, std::size_t ASize = sizeof(T)) {
  const std::size_t at = ABlock.size();
  // resize zero-fills the new bytes, so padding past sizeof(T) is zero, and copying the smaller
  // size keeps a short ASize from overrunning.
  ABlock.resize(at + ASize);
  std::memcpy(ABlock.data() + at, &AValue, std::min(sizeof(T), ASize));
  return at;
}

template <class T>
void Patch(std::vector<BYTE>& ABlock, std::size_t AAt, const T& AValue) {
  // Overwrites sizeof(T) bytes at AAt, which must already lie inside the block; used to fill in a
  // length once the bytes it covers are appended.
  std::memcpy(ABlock.data() + AAt, &AValue, sizeof(T));
}

// The offsets of the counters in a counter block and the block's length.
struct TCounterPlaces {
  std::vector<DWORD> Offsets;
  DWORD Length = 0;
};

TCounterPlaces PlaceCounters(const std::vector<TPerfCounterLayout>& ACounters) {
  TCounterPlaces places;
  // Counters start after the block's header, aligned to 8 when 8 bytes or larger, else to 4. With
  // a 4-byte header, a 4-byte counter lands at 4, an 8-byte one after it at 8, and the length 16
  // stays 16 after rounding to 8.
  std::size_t offset = sizeof(PERF_COUNTER_BLOCK);
  for (const TPerfCounterLayout& counter : ACounters) {
    const std::size_t align = counter.Size >= 8 ? 8 : 4;
    offset = (offset + align - 1) / align * align;
    places.Offsets.push_back(DWORD(offset));
    offset += counter.Size;
  }
  places.Length = DWORD(Aligned8(offset));
  return places;
}

void AppendCounterBlock(std::vector<BYTE>& ABlock, const TPerfObjectValues& AObject, const TCounterPlaces& APlaces,
                        const std::vector<std::uint64_t>& AValues) {
  // The block is appended zero-filled at its full length, with its first field set to that length.
  // Each value then goes to its counter's offset, at most 8 bytes, only for indexes both lists
  // have, so missing values stay zero.
  const std::size_t at = Append(ABlock, PERF_COUNTER_BLOCK{APlaces.Length}, APlaces.Length);
  for (std::size_t i = 0; i < AObject.Counters.size() && i < AValues.size(); ++i)
    std::memcpy(ABlock.data() + at + APlaces.Offsets[i], &AValues[i],
                std::min<std::size_t>(AObject.Counters[i].Size, sizeof(std::uint64_t)));
}

void AppendInstance(std::vector<BYTE>& ABlock, const TPerfObjectValues& AObject, const TCounterPlaces& APlaces,
                    const TPerfInstanceValues& AInstance) {
  // Counts the name's terminating zero character; Append's zero fill supplies it. Rounding to 8
  // lets the counter block after the name start aligned.
  const DWORD nameLength = DWORD((AInstance.Name.size() + 1) * sizeof(WCHAR));
  PERF_INSTANCE_DEFINITION definition{};
  definition.ByteLength = DWORD(Aligned8(sizeof definition + nameLength));
  definition.UniqueID = PERF_NO_UNIQUE_ID;
  definition.NameOffset = sizeof definition;
  definition.NameLength = nameLength;
  const std::size_t at = Append(ABlock, definition, definition.ByteLength);
  std::memcpy(ABlock.data() + at + sizeof definition, AInstance.Name.data(), AInstance.Name.size() * sizeof(WCHAR));
  AppendCounterBlock(ABlock, AObject, APlaces, AInstance.Values);
}

void AppendObject(std::vector<BYTE>& ABlock, const TPerfObjectValues& AObject) {
  const TCounterPlaces places = PlaceCounters(AObject.Counters);
  PERF_OBJECT_TYPE type{};
  type.HeaderLength = sizeof type;
  // Covers the object header and the counter definitions that directly follow it; instances or the
  // lone counter block come after.
  type.DefinitionLength = DWORD(sizeof type + AObject.Counters.size() * sizeof(PERF_COUNTER_DEFINITION));
  type.ObjectNameTitleIndex = AObject.NameTitleIndex;
  // The help title index is the name's index plus one, for objects and counters alike.
  type.ObjectHelpTitleIndex = AObject.NameTitleIndex + 1;
  type.NumCounters = DWORD(AObject.Counters.size());
  type.NumInstances = AObject.WithoutInstances ? PERF_NO_INSTANCES : LONG(AObject.Instances.size());
  const std::size_t at = Append(ABlock, type);
  for (std::size_t i = 0; i < AObject.Counters.size(); ++i) {
    const TPerfCounterLayout& layout = AObject.Counters[i];
    PERF_COUNTER_DEFINITION counter{};
    counter.ByteLength = sizeof counter;
    counter.CounterNameTitleIndex = layout.NameTitleIndex;
    counter.CounterHelpTitleIndex = layout.NameTitleIndex + 1;
    counter.CounterType = layout.Type;
    counter.CounterSize = layout.Size;
    counter.CounterOffset = places.Offsets[i];
    Append(ABlock, counter);
  }
  if (AObject.WithoutInstances)
    AppendCounterBlock(ABlock, AObject, places, AObject.Values);
  else
    for (const TPerfInstanceValues& instance : AObject.Instances) AppendInstance(ABlock, AObject, places, instance);
  // Only known after all definitions, instances and counter blocks are appended: the bytes from
  // the object's start to the block's end.
  Patch(ABlock, at + offsetof(PERF_OBJECT_TYPE, TotalByteLength), DWORD(ABlock.size() - at));
}

// The computer a performance-data key reads; false for any other key.
bool MachineOf(HKEY hKey, std::string& AMachine) {
  // The local root maps to an empty machine name.
  if (hKey == HKEY_PERFORMANCE_DATA) {
    AMachine.clear();
    return true;
  }
  TKeys& keys = Keys();
  // The map is shared with RegConnectRegistryA and ClosePerformanceDataKey, which may run on other
  // threads.
  const std::lock_guard lock(keys.Lock);
  const auto found = keys.Remote.find(hKey);
  if (found == keys.Remote.end()) return false;
  AMachine = found->second->Machine;
  return true;
}

}  // namespace

std::vector<BYTE> BuildPerformanceDataBlock(const std::vector<TPerfObjectValues>& AObjects) {
  std::vector<BYTE> block;
  PERF_DATA_BLOCK header{};
  std::memcpy(header.Signature, u"PERF", sizeof header.Signature);
  header.LittleEndian = 1;
  header.Version = 1;
  header.Revision = 1;
  header.HeaderLength = sizeof header;
  header.NumObjectTypes = DWORD(AObjects.size());
  // With no objects the default object is -1, else the first object's name title index.
  header.DefaultObject = AObjects.empty() ? -1 : LONG(AObjects.front().NameTitleIndex);
  Append(block, header);
  for (const TPerfObjectValues& object : AObjects) AppendObject(block, object);
  // Filled in last, as the size of the whole block with every object appended.
  Patch(block, offsetof(PERF_DATA_BLOCK, TotalByteLength), DWORD(block.size()));
  return block;
}

TPerformanceDataSource SetPerformanceDataSource(TPerformanceDataSource ASource) {
  return InstalledSource().Exchange(std::move(ASource));
}

LONG RegConnectRegistryA(const char* lpMachineName, HKEY hKey, HKEY* phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (hKey != HKEY_PERFORMANCE_DATA) return ERROR_INVALID_HANDLE;
  const std::string machine = lpMachineName ? lpMachineName : "";
  // A null or empty name gives the root itself without asking the source; any other name must pass
  // Connect, else ERROR_BAD_NETPATH.
  if (machine.empty()) {
    *phkResult = HKEY_PERFORMANCE_DATA;
    return ERROR_SUCCESS;
  }
  if (!Source().Connect(machine)) return ERROR_BAD_NETPATH;
  auto key = std::make_unique<TRemoteKey>(TRemoteKey{machine});
  const HKEY handle = reinterpret_cast<HKEY>(key.get());
  TKeys& keys = Keys();
  const std::lock_guard lock(keys.Lock);
  keys.Remote.emplace(handle, std::move(key));
  *phkResult = handle;
  return ERROR_SUCCESS;
}

bool IsPerformanceDataKey(HKEY hKey) {
  std::string machine;
  return MachineOf(hKey, machine);
}

LONG QueryPerformanceData(HKEY hKey, const char* lpValueName, DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
  std::string machine;
  if (!MachineOf(hKey, machine)) return ERROR_INVALID_HANDLE;
  // A null or empty value name asks the source for "Global".
  const std::vector<BYTE> block = Source().Collect(machine, lpValueName && *lpValueName ? lpValueName : "Global");
  if (lpType) *lpType = REG_BINARY;
  // A buffer smaller than the block returns ERROR_MORE_DATA before *lpcbData is written; with
  // lpData null the call only reports the size.
  if (lpData && *lpcbData < block.size()) return ERROR_MORE_DATA;
  if (lpData && !block.empty()) std::memcpy(lpData, block.data(), block.size());
  if (lpcbData) *lpcbData = DWORD(block.size());
  return ERROR_SUCCESS;
}

LONG ClosePerformanceDataKey(HKEY hKey) {
  // Closing the root removes nothing; a remote key closes once, and a second close finds no record
  // and gives ERROR_INVALID_HANDLE.
  if (hKey == HKEY_PERFORMANCE_DATA) return ERROR_SUCCESS;
  TKeys& keys = Keys();
  const std::lock_guard lock(keys.Lock);
  return keys.Remote.erase(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace win32
