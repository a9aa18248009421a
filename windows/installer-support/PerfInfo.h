#pragma once
// The performance data reader: one object of the performance data (HKEY_PERFORMANCE_DATA)
// of this or another computer read into its instances with their raw counter values, and on
// top of it the list of running processes with their identifiers.
//
//   brantel::TPerfObject processes("", win32::kProcessObjectIndex);
//   for (rtl::Integer i = 0; i < processes.Count(); ++i) ... processes.Instances(i).Name ...
//
// Failures never raise: a computer that cannot be reached, a failed query or a data block
// whose lengths do not fit together give no instances.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/PerformanceData.h"
#include "rtl/BaseTypes.h"

namespace brantel {

struct TPerfCounter {
  win32::DWORD CounterIndex = 0;  // the counter's name title index
  // The counter's data as an unsigned number of the counter's own size (4 or 8 bytes); the
  // first eight bytes of a longer one.
  std::int64_t Value = 0;
};
using TPerfCounters = std::vector<TPerfCounter>;

struct TPerfInstance {
  std::string Name;        // in the ANSI code page
  TPerfCounters Counters;  // one per counter definition, in their order
};

// The instances of object AObjectIndex in a data block of ASize bytes at AData; none when
// the object is missing or has no instances, and none at all when any length, offset, size
// or count of the block points outside it or outside the part it belongs to (a counter
// outside its counter block too).
std::vector<TPerfInstance> ReadPerformanceObject(const std::uint8_t* AData, std::size_t ASize,
                                                 win32::DWORD AObjectIndex);

class TPerfObject {
 public:
  // The largest data block read; a source that wants more gives no instances.
  static constexpr std::size_t kMaxDataBytes = std::size_t(64) << 20;

  // Stores both and reads the instances. An empty AMachineName is this computer; another
  // name gets the prefix "\\" unless it has it.
  TPerfObject(std::string AMachineName, win32::DWORD AObjectIndex);

  // Reads the instances again.
  void Refresh();

  const std::string& MachineName() const { return FMachineName; }
  win32::DWORD ObjectIndex() const { return FObjectIndex; }
  rtl::Integer Count() const { return rtl::Integer(FInstances.size()); }
  // Raises EListError "List index out of bounds (Index)".
  const TPerfInstance& Instances(rtl::Integer Index) const;

 private:
  std::string FMachineName;
  win32::DWORD FObjectIndex = 0;
  std::vector<TPerfInstance> FInstances;
};

// One running process.
struct TProcessListEntry {
  std::string Name;
  win32::DWORD ProcessId = 0;
};

// Replaces AList by the processes of AMachineName (empty: this computer) from the process
// object (230), in its order; instances whose identifier (counter 784) is 0 or missing (the
// idle process and the total) are left out.
void GetProcessList(const std::string& AMachineName, std::vector<TProcessListEntry>& AList);

}  // namespace brantel
