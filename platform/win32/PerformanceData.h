#pragma once
// Performance-data stand-in: the registry's performance-data key HKEY_PERFORMANCE_DATA and
// the data blocks it serves, in the system's documented layout (a data block header, then
// per object type its header, counter definitions and instances, each instance a definition
// with its UTF-16 name followed by a counter block; little-endian).
//
// RegQueryValueExA (Registry.h) on HKEY_PERFORMANCE_DATA, or on a key RegConnectRegistryA
// gave, asks the installed performance-data source for the block of the value name: object
// title indices in decimal separated by blanks ("230"), or "Global" for every object. The
// type is REG_BINARY. A buffer too small gives ERROR_MORE_DATA and leaves *lpcbData as it
// was (the system leaves it undefined: callers grow their buffer themselves). RegCloseKey
// closes either key.
//
// The default source serves this computer's process object (230) from /proc and reaches no
// other computer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/Registry.h"
#include "platform/win32/Win32Types.h"
#include "rtl/ServiceSlot.h"

namespace win32 {

using WCHAR = char16_t;
using LONGLONG = std::int64_t;

inline HKEY const HKEY_PERFORMANCE_DATA = reinterpret_cast<HKEY>(std::uintptr_t{0x80000004});

// Opens hKey (only HKEY_PERFORMANCE_DATA is served) of the computer lpMachineName ("\\name");
// a null or empty name is this computer. ERROR_BAD_NETPATH when the computer cannot be
// reached, ERROR_INVALID_HANDLE for another key, ERROR_INVALID_PARAMETER without phkResult.
LONG RegConnectRegistryA(const char* lpMachineName, HKEY hKey, HKEY* phkResult);

// The title indices of the process object and of its process identifier counter.
inline constexpr DWORD kProcessObjectIndex = 230;
inline constexpr DWORD kProcessIdCounterIndex = 784;
inline constexpr DWORD kCreatingProcessIdCounterIndex = 1410;

// NumInstances of an object type that has no instances but one counter block.
inline constexpr LONG PERF_NO_INSTANCES = -1;
inline constexpr LONG PERF_NO_UNIQUE_ID = -1;
// A 32-bit and a 64-bit raw count (CounterType).
inline constexpr DWORD PERF_COUNTER_RAWCOUNT = 0x00010000;
inline constexpr DWORD PERF_COUNTER_LARGE_RAWCOUNT = 0x00010100;

struct PERF_DATA_BLOCK {
  WCHAR Signature[4];  // "PERF"
  DWORD LittleEndian;
  DWORD Version;
  DWORD Revision;
  DWORD TotalByteLength;
  DWORD HeaderLength;  // where the first object type starts
  DWORD NumObjectTypes;
  LONG DefaultObject;
  SYSTEMTIME SystemTime;
  alignas(8) LONGLONG PerfTime;
  alignas(8) LONGLONG PerfFreq;
  alignas(8) LONGLONG PerfTime100nSec;
  DWORD SystemNameLength;
  DWORD SystemNameOffset;
};

struct PERF_OBJECT_TYPE {
  DWORD TotalByteLength;   // to the next object type
  DWORD DefinitionLength;  // to the first instance
  DWORD HeaderLength;      // to the first counter definition
  DWORD ObjectNameTitleIndex;
  DWORD ObjectNameTitle;
  DWORD ObjectHelpTitleIndex;
  DWORD ObjectHelpTitle;
  DWORD DetailLevel;
  DWORD NumCounters;
  LONG DefaultCounter;
  LONG NumInstances;
  DWORD CodePage;
  alignas(8) LONGLONG PerfTime;
  alignas(8) LONGLONG PerfFreq;
};

struct PERF_COUNTER_DEFINITION {
  DWORD ByteLength;  // to the next counter definition
  DWORD CounterNameTitleIndex;
  DWORD CounterNameTitle;
  DWORD CounterHelpTitleIndex;
  DWORD CounterHelpTitle;
  LONG DefaultScale;
  DWORD DetailLevel;
  DWORD CounterType;
  DWORD CounterSize;
  DWORD CounterOffset;  // from the start of the counter block
};

struct PERF_INSTANCE_DEFINITION {
  DWORD ByteLength;  // to the instance's counter block
  DWORD ParentObjectTitleIndex;
  DWORD ParentObjectInstance;
  LONG UniqueID;
  DWORD NameOffset;  // from the start of this definition
  DWORD NameLength;  // in bytes, the terminating zero included
};

struct PERF_COUNTER_BLOCK {
  DWORD ByteLength;  // the counter block's own length, this field included
};

static_assert(sizeof(PERF_DATA_BLOCK) == 88 && sizeof(PERF_OBJECT_TYPE) == 64 &&
              sizeof(PERF_COUNTER_DEFINITION) == 40 && sizeof(PERF_INSTANCE_DEFINITION) == 24 &&
              sizeof(PERF_COUNTER_BLOCK) == 4);

// One object type to write into a data block. Each counter takes Size bytes (4 or 8) in a
// counter block, in order, each at an offset that is a multiple of its size.
struct TPerfCounterLayout {
  DWORD NameTitleIndex = 0;
  DWORD Size = 4;
  DWORD Type = PERF_COUNTER_RAWCOUNT;
};
struct TPerfInstanceValues {
  std::u16string Name;
  std::vector<std::uint64_t> Values;  // one per counter; missing ones are 0
};
struct TPerfObjectValues {
  DWORD NameTitleIndex = 0;
  std::vector<TPerfCounterLayout> Counters;
  std::vector<TPerfInstanceValues> Instances;
  // Set: an object type without instances (PERF_NO_INSTANCES), with these values in its one
  // counter block; Instances is then not written.
  bool WithoutInstances = false;
  std::vector<std::uint64_t> Values;
};

// A data block holding the objects in order, every part 8-byte aligned.
std::vector<BYTE> BuildPerformanceDataBlock(const std::vector<TPerfObjectValues>& AObjects);

// Where performance data comes from. Connect answers whether AMachine ("\\name") can be
// reached; Collect gives the data block for AValueName of AMachine ("" for this computer).
struct TPerformanceDataSource {
  std::function<bool(const std::string& AMachine)> Connect;
  std::function<std::vector<BYTE>(const std::string& AMachine, const std::string& AValueName)> Collect;
};

// This computer's process object from /proc: an instance per process named as /proc/<id>/comm
// gives it, with its identifier (counter 784) and its parent's (1410), both 32-bit, and two
// instances with identifier 0, "Idle" first and "_Total" last, as the system lists them.
// Other objects are not there; other computers cannot be reached.
TPerformanceDataSource ProcessPerformanceDataSource();

// Installs the source (empty functions: the default one) and returns the one it replaces.
TPerformanceDataSource SetPerformanceDataSource(TPerformanceDataSource ASource);
using TPerformanceDataSourceScope = rtl::TInstallScope<TPerformanceDataSource, SetPerformanceDataSource>;

}  // namespace win32
