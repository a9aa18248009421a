// The code page 1252 of the stand-in against python3's codec of the same name.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/CodePage.h"
#include "support/Python.h"

namespace win32 {
namespace {

// Python leaves the five unassigned bytes undecoded; the platform (and the stand-in) reads
// them as the control characters of the same value.
constexpr char kJudge[] = R"(import sys
for b in range(256):
    try:
        print(b, ord(bytes([b]).decode("cp1252")))
    except UnicodeDecodeError:
        print(b, b)
)";

TEST(CodePageOracle, EveryByteIsThe1252CharacterPythonDecodes) {
  std::string bytes(256, '\0');
  for (int b = 0; b < 256; ++b) bytes[b] = char(b);
  std::u16string units(256, u'\0');
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), 256, units.data(), 256), 256);
  std::string ours;
  for (int b = 0; b < 256; ++b) ours += std::to_string(b) + " " + std::to_string(int(units[b])) + "\n";
  EXPECT_EQ(ours, testsupport::RunPython(kJudge, ""));
}

// Every code unit that python encodes into 1252 gets that byte here, and no other unit gets
// a byte.
constexpr char kEncodable[] = R"(for u in range(0x10000):
    if 0xD800 <= u <= 0xDFFF:
        continue
    try:
        print(u, chr(u).encode("cp1252")[0])
    except UnicodeEncodeError:
        pass
for u in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
    print(u, u)
)";

TEST(CodePageOracle, EveryUnitWithAByteIsOnePythonEncodes) {
  std::string ours;
  for (int u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const char16_t unit = char16_t(u);
    char byte = 0;
    BOOL usedDefault = 0;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, &unit, 1, &byte, 1, nullptr, &usedDefault), 1);
    if (!usedDefault) ours += std::to_string(u) + " " + std::to_string(int(static_cast<unsigned char>(byte))) + "\n";
  }
  // Python prints the unassigned bytes last; sorting both sides by unit compares the sets.
  auto sortedLines = [](const std::string& AText) {
    std::vector<std::pair<int, int>> pairs;
    std::istringstream in(AText);
    for (int unit, byte; in >> unit >> byte;) pairs.emplace_back(unit, byte);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  };
  EXPECT_EQ(sortedLines(ours), sortedLines(testsupport::RunPython(kEncodable, "")));
}

}  // namespace
}  // namespace win32
