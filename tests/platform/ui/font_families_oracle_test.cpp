// The installed font families against fc-list, fontconfig's own listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/ui/FontFamilies.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"

namespace fmx {
namespace {

// Builds the expected set from fc-list's first family name for each font, skipping blank lines,
// and compares it with FontFamilyNames. Three things are checked: the same names, no duplicates
// (the set size equals the list size), and order by case-insensitive AnsiCompareText.
TEST(FontFamilies, AreFcListsFirstFamilyNamesSortedIgnoringCase) {
  const testsupport::TToolResult listed = testsupport::RunTool("fc-list --format '%{family[0]}\\n'");
  ASSERT_EQ(listed.ExitCode, 0) << listed.Output;
  std::set<std::string> expected;
  std::istringstream lines(listed.Output);
  // fc-list prints one line per font, so a family with several faces shows up several times; the
  // set keeps one copy.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) expected.insert(line);

  const std::vector<rtl::String> families = FontFamilyNames();
  ASSERT_FALSE(families.empty());
  std::set<std::string> found;
  for (const rtl::String& family : families) found.insert(rtl::StringToUtf8(family));
  EXPECT_EQ(found, expected);
  EXPECT_EQ(found.size(), families.size()) << "each family once";
  EXPECT_TRUE(std::ranges::is_sorted(
      families, [](const rtl::String& A, const rtl::String& B) { return rtl::AnsiCompareText(A, B) < 0; }));
}

}  // namespace
}  // namespace fmx
