// The performance data reader: the input is a data block in a heap block of its own size.
// Reading it never fails nor reads past its end, and what it gives is bounded by what the
// block can hold: each instance takes its definition and a counter block, each counter a
// definition, each name character two bytes.
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "windows/installer-support/PerfInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[ASize]);
  if (ASize > 0) std::memcpy(block.get(), AData, ASize);
  for (const win32::DWORD index : {win32::DWORD(5), win32::kProcessObjectIndex}) {
    const std::vector<brantel::TPerfInstance> instances = brantel::ReadPerformanceObject(block.get(), ASize, index);
    const std::size_t instanceBytes = sizeof(win32::PERF_INSTANCE_DEFINITION) + sizeof(win32::PERF_COUNTER_BLOCK);
    if (instances.size() > ASize / instanceBytes) fuzzing::Finding();
    for (const brantel::TPerfInstance& instance : instances)
      if (instance.Counters.size() > ASize / sizeof(win32::PERF_COUNTER_DEFINITION) || instance.Name.size() > ASize / 2)
        fuzzing::Finding();
  }
  return 0;
}
