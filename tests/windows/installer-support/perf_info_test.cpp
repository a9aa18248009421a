// The performance data reader over synthetic data blocks: which objects and instances it
// takes, the counter values, the machine names, the growing buffer and the process list.
#include "windows/installer-support/PerfInfo.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"
#include "support/PerformanceBlocks.h"

namespace brantel {
namespace {

using testsupport::Object;
using testsupport::Processes;
using testsupport::TServedBlock;
using win32::BuildPerformanceDataBlock;

std::vector<std::string> Names(const TPerfObject& AObject) {
  std::vector<std::string> names;
  for (rtl::Integer i = 0; i < AObject.Count(); ++i) names.push_back(AObject.Instances(i).Name);
  return names;
}

TEST(PerfInfoTest, TakesTheInstancesOfTheAskedObject) {
  win32::TPerfObjectValues counted = Object(5, {{7}}, {});
  counted.WithoutInstances = true;
  counted.Values = {3};
  const TServedBlock served(
      BuildPerformanceDataBlock({Object(4, {{7}}, {{u"other", {1}}}), Object(5, {{7}}, {{u"a", {1}}, {u"b", {2}}}),
                                 counted, Object(5, {{7}}, {{u"c", {3}}})}));
  struct Row {
    win32::DWORD Index;
    std::vector<std::string> Names;
  };
  const Row rows[] = {
      {5, {"a", "b", "c"}},  // both objects of the index; the one without instances is skipped
      {4, {"other"}},
      {230, {}},  // an index the computer does not know
  };
  for (const Row& row : rows) EXPECT_EQ(Names(TPerfObject("", row.Index)), row.Names) << row.Index;
}

TEST(PerfInfoTest, CounterValuesAreReadWithTheirOwnSize) {
  const TServedBlock served(
      BuildPerformanceDataBlock({Object(5, {{20, 4}, {22, 4}, {24, 8, win32::PERF_COUNTER_LARGE_RAWCOUNT}},
                                        {{u"x", {0xF1111111, 0x22222222, 0x3333333344444444}}})}));
  const TPerfObject object("", 5);
  ASSERT_EQ(object.Count(), 1);
  const TPerfCounters& counters = object.Instances(0).Counters;
  ASSERT_EQ(counters.size(), 3u);
  // A four-byte counter is four bytes, taken without sign: the next counter is not part of it.
  EXPECT_EQ(counters[0].CounterIndex, 20u);
  EXPECT_EQ(counters[0].Value, 0xF1111111);
  EXPECT_EQ(counters[1].Value, 0x22222222);  // the padding before the aligned counter neither
  EXPECT_EQ(counters[2].CounterIndex, 24u);
  EXPECT_EQ(counters[2].Value, 0x3333333344444444);
  EXPECT_THROW(object.Instances(1), rtl::EListError);
}

TEST(PerfInfoTest, MachineNamesGetThePrefixOnce) {
  TServedBlock served(BuildPerformanceDataBlock({Processes()}));
  struct Row {
    const char* Machine;
    rtl::Integer Count;
    const char* Asked;  // the query's machine, "-" when none was made
  };
  const Row rows[] = {
      {"", 4, "|230"},                  // this computer
      {"near", 4, "\\\\near|230"},      // gets the prefix
      {"\\\\near", 4, "\\\\near|230"},  // used unchanged
      {"far", 0, "-"},                  // cannot be reached: no instances, nothing raised
  };
  for (const Row& row : rows) {
    served.Asked.clear();
    const TPerfObject object(row.Machine, win32::kProcessObjectIndex);
    EXPECT_EQ(object.Count(), row.Count) << row.Machine;
    EXPECT_EQ(object.MachineName(), row.Machine);
    EXPECT_EQ(served.Asked.empty() ? "-" : served.Asked.front(), row.Asked) << row.Machine;
  }
}

TEST(PerfInfoTest, BufferGrowsUntilTheBlockFits) {
  std::vector<win32::TPerfInstanceValues> many;
  for (int i = 0; i < 1500; ++i) many.push_back({u"instance" + std::u16string(1, char16_t(u'a' + i % 26)), {1}});
  TServedBlock served(BuildPerformanceDataBlock({Object(5, {{7}}, many)}));
  ASSERT_GT(served.Block.size(), 65536u + 2048);
  TPerfObject object("", 5);
  EXPECT_EQ(object.Count(), 1500);
  // 64 KiB first, then 1024 bytes more each time.
  EXPECT_EQ(served.Asked.size(), 2 + (served.Block.size() - 65536 - 1) / 1024);
  served.Block.clear();  // a failing source: the refreshed object is empty
  object.Refresh();
  EXPECT_EQ(object.Count(), 0);
}

TEST(PerfInfoTest, ProcessListLeavesOutIdentifierZero) {
  const TServedBlock served(BuildPerformanceDataBlock({Processes()}));
  std::vector<TProcessListEntry> list{{"stale", 1}};
  GetProcessList("", list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "init");
  EXPECT_EQ(list[0].ProcessId, 1u);
  EXPECT_EQ(list[1].Name, "caf\xE9");  // in the ANSI code page
  EXPECT_EQ(list[1].ProcessId, 4242u);
  GetProcessList("far", list);
  EXPECT_TRUE(list.empty());
}

TEST(PerfInfoTest, ProcessListReadsTheIdentifierAloneNotTheCounterAfterIt) {
  // As the system lays the process object out: the identifier, then the creating process's.
  const TServedBlock served(BuildPerformanceDataBlock(
      {Object(win32::kProcessObjectIndex, {{win32::kProcessIdCounterIndex}, {win32::kCreatingProcessIdCounterIndex}},
              {{u"Idle", {0, 4}}, {u"init", {1, 0}}, {u"_Total", {0, 1}}})}));
  std::vector<TProcessListEntry> list;
  GetProcessList("", list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "init");
  EXPECT_EQ(list[0].ProcessId, 1u);
}

}  // namespace
}  // namespace brantel
