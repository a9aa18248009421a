/*
 * Checks the numeric helpers against tables: Round and Trunc from double to Int64, ClampToInteger
 * from Int64 to Integer, and SameValue and CompareValue with default and given tolerances. Table
 * rows print their fields through PrintTo, so a failing row shows its values.
 */
#include "rtl/Numbers.h"
#include "support/PrintFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rtl {
namespace {

struct RoundCase {
  double value;
  Int64 rounded;
  Int64 truncated;
};

void PrintTo(const RoundCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.value, ARow.rounded, ARow.truncated);
}

class RoundAndTrunc : public testing::TestWithParam<RoundCase> {};

// Per the table, Round sends ties to the even neighbour (0.5 to 0, 1.5 to 2, 2.5 to 2, -2.5 to
// -2), both saturate at the Int64 ends for 1e30 and infinities, and NaN gives 0.
TEST_P(RoundAndTrunc, FollowThePlatformRules) {
  EXPECT_EQ(Round(GetParam().value), GetParam().rounded);
  EXPECT_EQ(Trunc(GetParam().value), GetParam().truncated);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr Int64 kMax = std::numeric_limits<Int64>::max();
constexpr Int64 kMin = std::numeric_limits<Int64>::min();

INSTANTIATE_TEST_SUITE_P(Table, RoundAndTrunc,
                         testing::Values(RoundCase{0.5, 0, 0}, RoundCase{1.5, 2, 1}, RoundCase{2.5, 2, 2},
                                         RoundCase{-0.5, 0, 0}, RoundCase{-1.5, -2, -1}, RoundCase{-2.5, -2, -2},
                                         RoundCase{2.4999, 2, 2}, RoundCase{2.5001, 3, 2}, RoundCase{-3.7, -4, -3},
                                         RoundCase{1e30, kMax, kMax}, RoundCase{-1e30, kMin, kMin},
                                         RoundCase{kInfinity, kMax, kMax}, RoundCase{-kInfinity, kMin, kMin},
                                         RoundCase{std::nan(""), 0, 0}));

TEST(ClampToInteger, Saturates) {
  EXPECT_EQ(ClampToInteger(5), 5);
  // 1 << 40 is beyond Integer, so it clamps to Integer's maximum; the negative case clamps to its
  // minimum.
  EXPECT_EQ(ClampToInteger(Int64(1) << 40), std::numeric_limits<Integer>::max());
  EXPECT_EQ(ClampToInteger(-(Int64(1) << 40)), std::numeric_limits<Integer>::min());
}

struct SameCase {
  double a, b, epsilon;
  bool same;
};

void PrintTo(const SameCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.a, ARow.b, ARow.epsilon, ARow.same);
}

class SameValueDouble : public testing::TestWithParam<SameCase> {};

// With epsilon 0 the rows show a tolerance that grows with magnitude: 0 and 1e-12 match but 0 and
// 2e-12 do not, while at 1e6 a gap of 1e-7 matches and 1e-5 does not. CompareValue returning 0
// must agree with SameValue.
TEST_P(SameValueDouble, UsesDefaultToleranceWhenEpsilonIsZero) {
  const auto& c = GetParam();
  EXPECT_EQ(SameValue(c.a, c.b, c.epsilon), c.same);
  EXPECT_EQ(CompareValue(c.a, c.b, c.epsilon) == 0, c.same);
}

INSTANTIATE_TEST_SUITE_P(Table, SameValueDouble,
                         testing::Values(SameCase{1.0, 1.0, 0, true}, SameCase{0.0, 1e-12, 0, true},
                                         SameCase{0.0, 2e-12, 0, false}, SameCase{1e6, 1e6 + 1e-7, 0, true},
                                         SameCase{1e6, 1e6 + 1e-5, 0, false}, SameCase{1.0, 1.05, 0.1, true},
                                         SameCase{1.0, 1.2, 0.1, false}, SameCase{-1.0, 1.0, 0, false}));

TEST(SameValueSingle, DefaultToleranceIsOneTenThousandth) {
  EXPECT_TRUE(SameValue(0.0f, 0.00001f));
  EXPECT_TRUE(SameValue(0.0f, 0.0001f));
  EXPECT_FALSE(SameValue(0.0f, 0.0002f));
  // 10000.5 is within 1 of 10000, and 10002 is outside it.
  EXPECT_TRUE(SameValue(10000.0f, 10000.5f));  // 1e-4 x 10000 = 1
  EXPECT_FALSE(SameValue(10000.0f, 10002.0f));
}

TEST(CompareValue, OrdersOutsideTheTolerance) {
  EXPECT_EQ(CompareValue(1.0, 2.0), -1);
  EXPECT_EQ(CompareValue(2.0, 1.0), 1);
  // The single-precision overload uses the same tolerance, so 1 and 1.00001 compare equal.
  EXPECT_EQ(CompareValue(1.0f, 1.00001f), 0);
  EXPECT_EQ(CompareValue(Int64(3), Int64(4)), -1);
  EXPECT_EQ(CompareValue(Int64(4), Int64(4)), 0);
}

}  // namespace
}  // namespace rtl
