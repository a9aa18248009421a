// The default performance-data source: this computer's process object read from /proc.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/win32/PerformanceData.h"
#include "rtl/FileContents.h"
#include "rtl/Utf8.h"

namespace win32 {
namespace {

// The parent's identifier: the second field after the name, which is in parentheses and may
// hold blanks and parentheses itself.
std::uint64_t ParentId(const std::string& AStat) {
  const std::size_t close = AStat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(AStat.substr(close + 1));
  std::string state;
  std::uint64_t parent = 0;
  fields >> state >> parent;
  return fields ? parent : 0;
}

std::vector<TPerfInstanceValues> ProcessInstances() {
  std::vector<std::uint64_t> ids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    ids.push_back(std::strtoull(name.c_str(), nullptr, 10));
  }
  std::sort(ids.begin(), ids.end());
  std::vector<TPerfInstanceValues> instances{{u"Idle", {0, 0}}};
  for (const std::uint64_t id : ids) {
    const std::string folder = "/proc/" + std::to_string(id);
    // A process that ended meanwhile is left out: its files no longer open, or fail to read.
    std::optional<std::string> name = rtl::ReadFileContents(folder + "/comm");
    const std::optional<std::string> stat = rtl::ReadFileContents(folder + "/stat");
    if (!name || !stat) continue;
    if (!name->empty() && name->back() == '\n') name->pop_back();
    instances.push_back({rtl::Utf8ToString(*name), {id, ParentId(*stat)}});
  }
  instances.push_back({u"_Total", {0, 0}});
  return instances;
}

// Whether a value name ("230", "230 232", "Global") asks for object AIndex.
bool Asks(const std::string& AValueName, DWORD AIndex) {
  std::istringstream words(AValueName);
  for (std::string word; words >> word;)
    if (word == "Global" || word == std::to_string(AIndex)) return true;
  return false;
}

}  // namespace

TPerformanceDataSource ProcessPerformanceDataSource() {
  return {[](const std::string&) { return false; },
          [](const std::string& AMachine, const std::string& AValueName) {
            std::vector<TPerfObjectValues> objects;
            if (AMachine.empty() && Asks(AValueName, kProcessObjectIndex)) {
              TPerfObjectValues process;
              process.NameTitleIndex = kProcessObjectIndex;
              process.Counters = {{kProcessIdCounterIndex, 4, PERF_COUNTER_RAWCOUNT},
                                  {kCreatingProcessIdCounterIndex, 4, PERF_COUNTER_RAWCOUNT}};
              process.Instances = ProcessInstances();
              objects.push_back(std::move(process));
            }
            return BuildPerformanceDataBlock(objects);
          }};
}

}  // namespace win32
