// The process list of this computer read from /proc, judged by ps: the test process is
// listed with the name and identifier ps gives it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "support/ExternalTool.h"
#include "windows/installer-support/PerfInfo.h"

namespace brantel {
namespace {

TEST(PerfInfoOracleTest, ThisProcessIsListedAsPsShowsIt) {
  const std::string id = std::to_string(getpid());
  const testsupport::TToolResult ps = testsupport::RunTool("ps -o pid=,comm= -p " + id);
  ASSERT_EQ(ps.ExitCode, 0) << ps.Output;
  std::vector<TProcessListEntry> list;
  GetProcessList("", list);
  const auto self = std::find_if(list.begin(), list.end(), [](const TProcessListEntry& AEntry) {
    return AEntry.ProcessId == win32::DWORD(getpid());
  });
  ASSERT_NE(self, list.end());
  EXPECT_EQ(std::to_string(self->ProcessId) + " " + self->Name + "\n",
            ps.Output.substr(ps.Output.find_first_not_of(' ')));
  // Processes only: no instance with identifier 0.
  EXPECT_TRUE(
      std::none_of(list.begin(), list.end(), [](const TProcessListEntry& AEntry) { return AEntry.ProcessId == 0; }));
}

}  // namespace
}  // namespace brantel
