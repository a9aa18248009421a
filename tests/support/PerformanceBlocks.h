#pragma once
// Synthetic performance data for the tests of the performance-data stand-in and reader: objects built by the stand-in
// and a source that serves them, counting its queries.
#include <string>
#include <vector>

#include "platform/win32/PerformanceData.h"

namespace testsupport {

using win32::DWORD;

inline win32::TPerfObjectValues Object(DWORD AIndex, std::vector<win32::TPerfCounterLayout> ACounters,
                                       std::vector<win32::TPerfInstanceValues> AInstances) {
  win32::TPerfObjectValues object;
  object.NameTitleIndex = AIndex;
  object.Counters = std::move(ACounters);
  object.Instances = std::move(AInstances);
  return object;
}

// A process object as the system gives it: the idle process, two processes, the total.
inline win32::TPerfObjectValues Processes() {
  return Object(win32::kProcessObjectIndex, {{6}, {win32::kProcessIdCounterIndex}},
                {{u"Idle", {9, 0}}, {u"init", {9, 1}}, {u"caf\u00e9", {9, 4242}}, {u"_Total", {9, 0}}});
}

// Serves ABlock to this computer and to "\\near"; other computers cannot be reached.
struct TServedBlock {
  std::vector<win32::BYTE> Block;
  std::vector<std::string> Asked;  // machine|value name of each query
  win32::TPerformanceDataSourceScope Scope{{[](const std::string& AMachine) { return AMachine == "\\\\near"; },
                                            [this](const std::string& AMachine, const std::string& AValueName) {
                                              Asked.push_back(AMachine + "|" + AValueName);
                                              return Block;
                                            }}};

  explicit TServedBlock(std::vector<win32::BYTE> ABlock) : Block(std::move(ABlock)) {}
};

}  // namespace testsupport
