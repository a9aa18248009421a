// Performance data blocks that are cut short, mutated or whose lengths disagree: the reader
// never reads outside the block and refuses a block whose parts do not fit together.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "support/Malformed.h"
#include "support/PerformanceBlocks.h"
#include "windows/installer-support/PerfInfo.h"

namespace brantel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Object;
using win32::PERF_COUNTER_BLOCK;
using win32::PERF_COUNTER_DEFINITION;
using win32::PERF_DATA_BLOCK;
using win32::PERF_INSTANCE_DEFINITION;
using win32::PERF_OBJECT_TYPE;

Bytes Sample() {
  return win32::BuildPerformanceDataBlock(
      {Object(5, {{7}, {9, 8}}, {{u"first", {1, 2}}, {u"second", {3, 4}}}), Object(6, {{7}}, {{u"z", {1}}})});
}

// Where the parts of the sample lie.
constexpr std::size_t kObject = sizeof(PERF_DATA_BLOCK);
constexpr std::size_t kCounter = kObject + sizeof(PERF_OBJECT_TYPE);
constexpr std::size_t kInstance = kCounter + 2 * sizeof(PERF_COUNTER_DEFINITION);

template <class T>
void Poke(Bytes& ABlock, std::size_t AAt, T AValue) {
  std::memcpy(ABlock.data() + AAt, &AValue, sizeof AValue);
}

TEST(MalformedPerfInfoTest, InconsistentLengthsAreRefused) {
  ASSERT_EQ(ReadPerformanceObject(Sample().data(), Sample().size(), 5).size(), 2u);
  struct Row {
    const char* What;
    std::function<void(Bytes&)> Spoil;
  };
  const Row rows[] = {
      {"total length past the data",
       [](Bytes& b) { Poke<win32::DWORD>(b, offsetof(PERF_DATA_BLOCK, TotalByteLength), 1u << 20); }},
      {"header shorter than itself",
       [](Bytes& b) { Poke<win32::DWORD>(b, offsetof(PERF_DATA_BLOCK, HeaderLength), 8); }},
      {"one object type more than there are",
       [](Bytes& b) { Poke<win32::DWORD>(b, offsetof(PERF_DATA_BLOCK, NumObjectTypes), 3); }},
      {"object longer than the block", [](Bytes& b) { Poke<win32::DWORD>(b, kObject, win32::DWORD(b.size())); }},
      {"object of length zero", [](Bytes& b) { Poke<win32::DWORD>(b, kObject, 0); }},
      {"definitions end before the header",
       [](Bytes& b) { Poke<win32::DWORD>(b, kObject + offsetof(PERF_OBJECT_TYPE, DefinitionLength), 8); }},
      {"more counters than definitions",
       [](Bytes& b) { Poke<win32::DWORD>(b, kObject + offsetof(PERF_OBJECT_TYPE, NumCounters), 3); }},
      {"more instances than the object holds",
       [](Bytes& b) { Poke<win32::LONG>(b, kObject + offsetof(PERF_OBJECT_TYPE, NumInstances), 3); }},
      {"counter definition of length zero", [](Bytes& b) { Poke<win32::DWORD>(b, kCounter, 0); }},
      {"counter outside its counter block",
       [](Bytes& b) { Poke<win32::DWORD>(b, kCounter + offsetof(PERF_COUNTER_DEFINITION, CounterOffset), 4096); }},
      {"counter running past its counter block",
       [](Bytes& b) {
         Poke<win32::DWORD>(
             b, kCounter + sizeof(PERF_COUNTER_DEFINITION) + offsetof(PERF_COUNTER_DEFINITION, CounterSize), 4096);
       }},
      {"instance longer than the object", [](Bytes& b) { Poke<win32::DWORD>(b, kInstance, 1u << 16); }},
      {"instance name past the instance",
       [](Bytes& b) { Poke<win32::DWORD>(b, kInstance + offsetof(PERF_INSTANCE_DEFINITION, NameLength), 4096); }},
      {"name offset past the instance",
       [](Bytes& b) { Poke<win32::DWORD>(b, kInstance + offsetof(PERF_INSTANCE_DEFINITION, NameOffset), 0xFFFFFFFF); }},
      {"counter block of length zero",
       [](Bytes& b) {
         std::uint32_t length;
         std::memcpy(&length, b.data() + kInstance, 4);
         Poke<win32::DWORD>(b, kInstance + length, 0);
       }},
  };
  for (const Row& row : rows) {
    Bytes block = Sample();
    row.Spoil(block);
    EXPECT_TRUE(ReadPerformanceObject(block.data(), block.size(), 5).empty()) << row.What;
  }
}

TEST(MalformedPerfInfoTest, CutAndMutatedBlocksEndCleanly) {
  const auto check = [](const Bytes& AInput) -> testing::AssertionResult {
    // A heap block of exactly the input's size, so a read past it is caught.
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[AInput.size()]);
    if (!AInput.empty()) std::memcpy(exact.get(), AInput.data(), AInput.size());
    const std::vector<TPerfInstance> instances = ReadPerformanceObject(exact.get(), AInput.size(), 5);
    for (const TPerfInstance& instance : instances)
      if (instance.Counters.size() != 2) return testing::AssertionFailure() << "counters " << instance.Counters.size();
    return testing::AssertionSuccess();
  };
  EXPECT_TRUE(testsupport::ForEachMalformed(std::vector<Bytes>{Sample()}, testsupport::ByteSpecials(), 3000, check));
  // A block cut short announces more than it has: nothing of it is taken.
  const Bytes whole = Sample();
  for (std::size_t n = 0; n < whole.size(); ++n) ASSERT_TRUE(ReadPerformanceObject(whole.data(), n, 5).empty()) << n;
}

}  // namespace
}  // namespace brantel
