// The scope guards: what they restore comes back on every way out of the scope.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rtl/ValueScope.h"

namespace {

TEST(ValueScope, TheVariableGetsItsOldValueBackAlsoWhenAnExceptionLeaves) {
  int value = 1;
  {
    const rtl::TValueScope<int> scope(value, 2);
    EXPECT_EQ(value, 2);
  }
  EXPECT_EQ(value, 1);
  EXPECT_THROW(
      {
        const rtl::TValueScope<int> scope(value, 3);
        throw std::runtime_error("body");
      },
      std::runtime_error);
  EXPECT_EQ(value, 1);
}

struct TRestoreCase {
  const char* Name;
  bool BodyRaises;
  bool RestoreRaises;
  const char* Reported;  // the message that leaves the scope; empty for none
};

TEST(RestoreScope, TheStepRunsOnEveryWayOutAndTheFirstFailureIsReported) {
  const TRestoreCase cases[] = {
      {"normal exit", false, false, ""},
      {"the body raises", true, false, "body"},
      // Nothing else is under way: the step's own failure is the one to report.
      {"only the step raises", false, true, "restore"},
      // The body's failure came first; the step's is dropped.
      {"both raise", true, true, "body"},
  };
  for (const TRestoreCase& c : cases) {
    int restored = 0;
    std::string reported;
    try {
      const rtl::TRestoreScope scope([&] {
        ++restored;
        if (c.RestoreRaises) throw std::runtime_error("restore");
      });
      if (c.BodyRaises) throw std::runtime_error("body");
    } catch (const std::runtime_error& E) {
      reported = E.what();
    }
    EXPECT_EQ(restored, 1) << c.Name;
    EXPECT_EQ(reported, c.Reported) << c.Name;
  }
}

}  // namespace
