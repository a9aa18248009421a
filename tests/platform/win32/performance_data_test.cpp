// The performance-data stand-in: the blocks it builds, the queries on HKEY_PERFORMANCE_DATA
// and on another computer's key, and the default source's answer.
#include "platform/win32/PerformanceData.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/PerformanceBlocks.h"

namespace win32 {
namespace {

using testsupport::Object;

// Copies sizeof(T) bytes starting at AAt into a local T, so a structure can be read at an offset
// that may not suit T's alignment. Nothing checks that AAt + sizeof(T) stays inside the block; the
// caller must keep it in range.
template <class T>
T At(const std::vector<BYTE>& ABlock, std::size_t AAt) {
  T value;
  std::memcpy(&value, ABlock.data() + AAt, sizeof value);
  return value;
}

// Takes NumObjectTypes from the PERF_DATA_BLOCK header at offset 0; a block that holds no objects
// gives 0.
DWORD ObjectCount(const std::vector<BYTE>& ABlock) { return At<PERF_DATA_BLOCK>(ABlock, 0).NumObjectTypes; }

// Builds object type 7 with a four-byte counter and a PERF_COUNTER_LARGE_RAWCOUNT counter, and one
// instance "abc" holding 1 and 2. It then walks the layout by its own length fields: header,
// object type, counter definitions, instance, counter block.
TEST(PerformanceDataTest, BuiltBlockHasConsistentLengths) {
  const std::vector<BYTE> block =
      BuildPerformanceDataBlock({Object(7, {{10, 4}, {12, 8, PERF_COUNTER_LARGE_RAWCOUNT}}, {{u"abc", {1, 2}}})});
  const auto header = At<PERF_DATA_BLOCK>(block, 0);
  // Eight bytes are the four UTF-16 units of u"PERF", without its terminator.
  EXPECT_EQ(std::memcmp(header.Signature, u"PERF", 8), 0);
  EXPECT_EQ(header.TotalByteLength, block.size());
  EXPECT_EQ(header.NumObjectTypes, 1u);
  const auto type = At<PERF_OBJECT_TYPE>(block, header.HeaderLength);
  // The single object type fills everything after the header.
  EXPECT_EQ(header.HeaderLength + type.TotalByteLength, block.size());
  EXPECT_EQ(type.DefinitionLength, sizeof type + 2 * sizeof(PERF_COUNTER_DEFINITION));
  // The eight-byte counter is aligned to eight in its counter block.
  const auto second = At<PERF_COUNTER_DEFINITION>(block, header.HeaderLength + sizeof type + 40);
  EXPECT_EQ(second.CounterOffset, 8u);
  // Instances begin directly after the object type's counter definitions.
  const std::size_t instanceAt = header.HeaderLength + type.DefinitionLength;
  const auto instance = At<PERF_INSTANCE_DEFINITION>(block, instanceAt);
  // Eight bytes are "abc" in UTF-16 plus its zero unit.
  EXPECT_EQ(instance.NameLength, 8u);
  EXPECT_EQ(std::memcmp(block.data() + instanceAt + instance.NameOffset, u"abc", 8), 0);
  // The counter block follows the instance definition, whose ByteLength includes its name.
  const std::size_t counters = instanceAt + instance.ByteLength;
  // 16 = 4 for ByteLength itself, 4 for the first counter at offset 4, and 8 for the second
  // counter at offset 8.
  EXPECT_EQ(At<PERF_COUNTER_BLOCK>(block, counters).ByteLength, 16u);
  EXPECT_EQ(At<std::uint32_t>(block, counters + 4), 1u);
  EXPECT_EQ(At<std::uint64_t>(block, counters + 8), 2u);
}

// The installed source accepts a connection only to "\\\\near", logs each collect call as
// "machine|value" and always answers with the same block.
TEST(PerformanceDataTest, QueriesReachTheInstalledSource) {
  std::vector<std::string> asked;
  const std::vector<BYTE> block = BuildPerformanceDataBlock({Object(3, {{4}}, {{u"x", {5}}})});
  const TPerformanceDataSourceScope source({[](const std::string& AMachine) { return AMachine == "\\\\near"; },
                                            [&](const std::string& AMachine, const std::string& AValueName) {
                                              asked.push_back(AMachine + "|" + AValueName);
                                              return block;
                                            }});
  // One byte short of the block, which forces ERROR_MORE_DATA.
  std::vector<BYTE> buffer(block.size() - 1);
  DWORD size = DWORD(buffer.size()), type = 0;
  // Too small: more data, and the size is left as it was.
  EXPECT_EQ(RegQueryValueExA(HKEY_PERFORMANCE_DATA, "3", nullptr, &type, buffer.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, buffer.size());
  // With room to spare, size comes back as the real length, so only the first size bytes are
  // compared.
  buffer.resize(block.size() + 10);
  size = DWORD(buffer.size());
  EXPECT_EQ(RegQueryValueExA(HKEY_PERFORMANCE_DATA, "3", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), block);
  EXPECT_EQ(RegCloseKey(HKEY_PERFORMANCE_DATA), ERROR_SUCCESS);

  HKEY remote = nullptr;
  // The three failures are an unknown machine, a root other than HKEY_PERFORMANCE_DATA, and no
  // place for the handle.
  EXPECT_EQ(RegConnectRegistryA("\\\\far", HKEY_PERFORMANCE_DATA, &remote), ERROR_BAD_NETPATH);
  EXPECT_EQ(RegConnectRegistryA("\\\\near", HKEY_LOCAL_MACHINE, &remote), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegConnectRegistryA("\\\\near", HKEY_PERFORMANCE_DATA, nullptr), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegConnectRegistryA("\\\\near", HKEY_PERFORMANCE_DATA, &remote), ERROR_SUCCESS);
  size = DWORD(buffer.size());
  // An empty value name and no type pointer are accepted; the log below shows the source was asked
  // for "Global".
  EXPECT_EQ(RegQueryValueExA(remote, "", nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(remote), ERROR_SUCCESS);
  // A handle that is already closed is refused.
  EXPECT_EQ(RegCloseKey(remote), ERROR_INVALID_HANDLE);
  // Local queries pass an empty machine name. Both queries of "3" reached the source, including
  // the one whose buffer was too small.
  EXPECT_EQ(asked, (std::vector<std::string>{"|3", "|3", "\\\\near|Global"}));
}

// This source refuses even "\\\\localhost". Locally it answers "230", a space-separated list that
// contains 230, and "Global" with one object each. "238" alone, or any other machine, gives none.
TEST(PerformanceDataTest, DefaultSourceServesOnlyThisComputersProcesses) {
  const TPerformanceDataSource source = ProcessPerformanceDataSource();
  EXPECT_FALSE(source.Connect("\\\\localhost"));
  EXPECT_EQ(ObjectCount(source.Collect("", "230")), 1u);
  EXPECT_EQ(ObjectCount(source.Collect("", "2 230 4")), 1u);
  EXPECT_EQ(ObjectCount(source.Collect("", "Global")), 1u);
  EXPECT_EQ(ObjectCount(source.Collect("", "238")), 0u);
  EXPECT_EQ(ObjectCount(source.Collect("\\\\other", "230")), 0u);
}

}  // namespace
}  // namespace win32
