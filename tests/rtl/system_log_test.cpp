/*
 * Checks that WriteSystemLog hands each message, unformatted, to the sink installed by the
 * innermost TSystemLogSinkScope, and that ending a scope restores the previous sink.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/SystemLog.h"

namespace rtl {
namespace {

TEST(SystemLog, EachMessageIsOneEntryVerbatim) {
  std::vector<String> entries;
  const TSystemLogSinkScope scope([&](const String& AMessage) { entries.push_back(AMessage); });
  // Percent signs and newlines must reach the sink unchanged, as one entry each.
  WriteSystemLog(u"100% done %s %n");
  WriteSystemLog(u"two\nlines \u00E4");
  EXPECT_EQ(entries, (std::vector<String>{u"100% done %s %n", u"two\nlines \u00E4"}));
}

TEST(SystemLog, ScopeGivesThePreviousSinkBack) {
  std::vector<String> outer, inner;
  const TSystemLogSinkScope outerScope([&](const String& AMessage) { outer.push_back(AMessage); });
  {
    const TSystemLogSinkScope innerScope([&](const String& AMessage) { inner.push_back(AMessage); });
    WriteSystemLog(u"a");
  }
  WriteSystemLog(u"b");
  EXPECT_EQ(inner, std::vector<String>{u"a"});
  EXPECT_EQ(outer, std::vector<String>{u"b"});
}

}  // namespace
}  // namespace rtl
