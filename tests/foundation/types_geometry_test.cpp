/*
 * Tests the rectangle, point and number helpers: centring inside bounds, pixel snapping,
 * aspect-preserving fitting, intersection, offset and inflate, tolerant comparison and
 * float-to-integer conversion. Table rows feed TEST_P bodies that check the free function and,
 * where there is one, the TRectFHelper form, so all spellings agree on one expected value. PrintTo
 * overloads let gtest show a failing row field by field. Float centring and conversion round
 * halves to even, integer centring halves toward zero, and integer arithmetic saturates at the
 * Integer limits instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/FMX.VKOZRLTypes.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::Integer;
using rtl::Single;

// Integer extremes for the saturation and clamping rows; kNaN and kInf drive the invalid-scale and
// conversion rows.
constexpr Integer kMaxInt = std::numeric_limits<Integer>::max();
constexpr Integer kMinInt = std::numeric_limits<Integer>::min();
constexpr Single kNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single kInf = std::numeric_limits<Single>::infinity();

// One centring row: the rectangle, the bounds to centre it in and the expected result. The integer
// suite rounds each field through ConvertToRect, so its rows must use whole numbers.
struct CenterCase {
  TRectF r, bounds, centred;
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing row.
void PrintTo(const CenterCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.r, ARow.bounds, ARow.centred);
}

class CenterFloat : public testing::TestWithParam<CenterCase> {};

TEST_P(CenterFloat, MovesOnWholeUnitsWithHalvesToEven) {
  const auto& c = GetParam();
  TRectF r = c.r;
  EXPECT_EQ(RectCenterEx(r, c.bounds), c.centred);
  EXPECT_EQ(r, c.centred);
  EXPECT_EQ(RectCenterAtEx(c.r, c.bounds), c.centred);
  EXPECT_EQ(TRectFHelper::CenterAt(c.r, c.bounds), c.centred);
}

// Row 1: free space 15 - 10 = 5, half is 2.5, which rounds to even 2, so r moves to 2..12. Row 2:
// (17 - 10) / 2 = 3.5 rounds to 4. Row 3 adds Bounds' corner: 100 + 2 and 50 + 2. Row 5: width (4
// - 1.5) / 2 = 1.25 gives 1, height (4 - 1) / 2 = 1.5 gives 2.
INSTANTIATE_TEST_SUITE_P(Table, CenterFloat,
                         testing::Values(CenterCase{{0, 0, 10, 10}, {0, 0, 15, 15}, {2, 2, 12, 12}},  // 2.5 -> 2
                                         CenterCase{{0, 0, 10, 10}, {0, 0, 17, 17}, {4, 4, 14, 14}},  // 3.5 -> 4
                                         CenterCase{{7, 3, 17, 13}, {100, 50, 115, 65}, {102, 52, 112, 62}},
                                         CenterCase{{0, 0, 20, 20}, {0, 0, 15, 15}, {-2, -2, 18, 18}},  // -2.5 -> -2
                                         CenterCase{{0, 0, 1.5f, 1}, {0, 0, 4, 4}, {1, 2, 2.5f, 3}}));  // 1.25 -> 1

// R is both the rectangle and its bounds. Free space is 0, so it stays put only if Bounds is read
// before R is overwritten.
TEST(CenterFloat, AliasedBoundsAreReadBeforeRIsMoved) {
  TRectF r(10, 10, 20, 30);
  EXPECT_EQ(RectCenterEx(r, r), TRectF(10, 10, 20, 30));
}

class CenterInteger : public testing::TestWithParam<CenterCase> {};

// Row 2: 5 - 10 = -5, and -5 div 2 truncates to -2, not -3. Row 3: 7 div 2 = 3, where the float
// suite gives 4.
TEST_P(CenterInteger, HalvesTheFreeSpaceTowardZero) {
  const auto& c = GetParam();
  TRect r = ConvertToRect(c.r);
  EXPECT_EQ(RectCenterEx(r, ConvertToRect(c.bounds)), ConvertToRect(c.centred));
  EXPECT_EQ(r, ConvertToRect(c.centred));
}

INSTANTIATE_TEST_SUITE_P(Table, CenterInteger,
                         testing::Values(CenterCase{{0, 0, 10, 10}, {0, 0, 15, 15}, {2, 2, 12, 12}},
                                         CenterCase{{0, 0, 10, 10}, {0, 0, 5, 5}, {-2, -2, 8, 8}},  // -5 div 2 = -2
                                         CenterCase{{0, 0, 10, 10}, {0, 0, 17, 17}, {3, 3, 13, 13}},
                                         CenterCase{{7, 3, 17, 13}, {100, 50, 115, 65}, {102, 52, 112, 62}}));

TEST(CenterInteger, ExtremeCoordinatesSaturate) {
  // The width saturates at kMaxInt, the offset (10 - kMaxInt) div 2 fits, and the move
  // to Bounds' corner saturates the right edge.
  TRect r(kMinInt, kMinInt, kMaxInt, kMaxInt);
  // C++ integer division also truncates toward zero, so this matches the integer centring rule.
  // The negative offset then pulls left, top and bottom back inside range, and only right
  // saturates.
  constexpr Integer offset = (10 - kMaxInt) / 2;
  EXPECT_EQ(RectCenterEx(r, TRect(kMaxInt - 10, 0, kMaxInt, 10)),
            TRect(offset + kMaxInt - 10, offset, kMaxInt, offset + kMaxInt));
}

// One snapping row: rectangle, display scale, the between flag and the expected result.
struct SnapCase {
  TRectF r;
  Single scale;
  bool between;
  TRectF snapped;
};

void PrintTo(const SnapCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.r, ARow.scale, ARow.between, ARow.snapped);
}

class SnapToPixel : public testing::TestWithParam<SnapCase> {};

// Row 1 at scale 2: origin 0.7 * 2 = 1.4 truncates to 1, giving 0.5. Size 9.5 * 2 = 19 stays 19,
// giving 9.5, so right is 10. With between set, a further half device pixel (0.5 / 2 = 0.25) moves
// every edge. A scale of 0, a negative scale or NaN behaves as 1.
TEST_P(SnapToPixel, TruncatesTheOriginAndRoundsTheSize) {
  const auto& c = GetParam();
  EXPECT_EQ(RectSnapToPixelEx(c.r, c.scale, c.between), c.snapped);
  EXPECT_EQ(TRectFHelper::SnapToPixel(c.r, c.scale, c.between), c.snapped);
}

// In the toward-zero row, origin -0.7 becomes 0 and -1.5 becomes -1. Sizes 2.7 and 3.5 round to 3
// and 4, so right = 0 + 3 and bottom = -1 + 4.
INSTANTIATE_TEST_SUITE_P(Table, SnapToPixel,
                         testing::Values(SnapCase{{0.7f, 0.7f, 10.2f, 10.2f}, 2, false, {0.5f, 0.5f, 10, 10}},
                                         SnapCase{{0.7f, 0.7f, 10.2f, 10.2f}, 2, true, {0.75f, 0.75f, 10.25f, 10.25f}},
                                         SnapCase{{0.7f, 1.2f, 10.9f, 4}, 1, false, {0, 1, 10, 4}},
                                         SnapCase{{0.7f, 1.2f, 10.9f, 4}, 0, false, {0, 1, 10, 4}},   // scale 0 -> 1
                                         SnapCase{{0.7f, 1.2f, 10.9f, 4}, -2, false, {0, 1, 10, 4}},  // negative -> 1
                                         SnapCase{{0.7f, 1.2f, 10.9f, 4}, kNaN, false, {0, 1, 10, 4}},
                                         SnapCase{{0.7f, 1.2f, 10.9f, 4}, 0, true, {0.5f, 1.5f, 10.5f, 4.5f}},
                                         SnapCase{{-0.7f, -1.5f, 2, 2}, 1, false, {0, -1, 3, 3}},  // toward zero
                                         SnapCase{{0, 0, 2.5f, 3.5f}, 1, false, {0, 0, 2, 4}}));   // halves to even

// One fitting row: source, bounds, the expected ratio out-value and the expected rectangle.
struct FitCase {
  TRectF r, bounds;
  Single ratio;
  TRectF fitted;
};

void PrintTo(const FitCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.r, ARow.bounds, ARow.ratio, ARow.fitted);
}

class FitInto : public testing::TestWithParam<FitCase> {};

TEST_P(FitInto, KeepsTheAspectAndFillsOneSide) {
  const auto& c = GetParam();
  Single ratio = -1;
  EXPECT_EQ(RectFitIntoEx(c.r, c.bounds, ratio), c.fitted);
  EXPECT_EQ(ratio, c.ratio);
  EXPECT_EQ(RectFitIntoEx(c.r, c.bounds), c.fitted);
  ratio = -1;
  EXPECT_EQ(TRectFHelper::FitInto(c.r, c.bounds, ratio), c.fitted);
  EXPECT_EQ(ratio, c.ratio);
  EXPECT_EQ(TRectFHelper::FitInto(c.r, c.bounds), c.fitted);
}

// Ratio is R's size over the fitted size, taking the larger of the two axes. Row 1: max(200/100,
// 100/100) = 2, giving 100x50 centred at top 25. Row 4: max(100/50, 100/200) = 2, giving 50x50 at
// top 20 + (200 - 50) / 2 = 95.
INSTANTIATE_TEST_SUITE_P(Table, FitInto,
                         testing::Values(FitCase{{0, 0, 200, 100}, {0, 0, 100, 100}, 2, {0, 25, 100, 75}},   // shrink
                                         FitCase{{5, 5, 15, 10}, {0, 0, 100, 100}, 0.1f, {0, 25, 100, 75}},  // enlarge
                                         FitCase{{0, 0, 50, 100}, {0, 0, 100, 100}, 1, {25, 0, 75, 100}},
                                         FitCase{{0, 0, 100, 100}, {10, 20, 60, 220}, 2, {10, 95, 60, 145}},
                                         // Bounds without area: R itself, ratio 1.
                                         FitCase{{1, 2, 30, 40}, {0, 0, 0, 100}, 1, {1, 2, 30, 40}},
                                         FitCase{{1, 2, 30, 40}, {0, 0, 100, -5}, 1, {1, 2, 30, 40}},
                                         // R without area: ratio 0 and an empty rectangle in the middle.
                                         FitCase{{3, 3, 3, 3}, {0, 0, 100, 50}, 0, {50, 25, 50, 25}}));

// Out starts non-empty so the test can show that a failed intersection overwrites it with
// EmptyRect and does not leave it unchanged. Rectangles that only share an edge do not intersect.
TEST(Intersect, EmptyIntersectionsAreZeroed) {
  TRectF out(7, 7, 7, 7);
  EXPECT_TRUE(IntersectRectEx(out, TRectF(0, 0, 10, 10), TRectF(5, 5, 20, 20)));
  EXPECT_EQ(out, TRectF(5, 5, 10, 10));
  EXPECT_FALSE(IntersectRectEx(out, TRectF(0, 0, 10, 10), TRectF(10, 2, 20, 8)));  // edge only
  EXPECT_EQ(out, EmptyRect());
  EXPECT_FALSE(IntersectRectEx(TRectF(0, 0, 10, 10), TRectF(10, 2, 20, 8)));
}

TEST(RectIntersectsWithEx, StrictOverlapWithoutTolerance) {
  const TRectF r(0, 0, 10, 10);
  EXPECT_TRUE(RectIntersectsWithEx(r, TRectF(5, 5, 20, 20)));
  EXPECT_FALSE(RectIntersectsWithEx(r, TRectF(10, 2, 20, 8)));  // touching edges
  EXPECT_FALSE(RectIntersectsWithEx(r, TRectF(3, -5, 4, 0)));
  // An overlap thinner than the SameValue tolerance still intersects strictly, although
  // the intersection counts as empty.
  EXPECT_TRUE(RectIntersectsWithEx(r, TRectF(9.99999f, 0, 20, 10)));
  EXPECT_FALSE(IntersectRectEx(r, TRectF(9.99999f, 0, 20, 10)));
}

TEST(RectIsEmpty, WidthWithinTheDefaultToleranceIsEmpty) {
  // Width 0.00001 lies within the default tolerance, so the rectangle counts as empty.
  EXPECT_TRUE(RectIsEmpty(TRectF(0, 0, 0.00001f, 5)));
  EXPECT_TRUE(RectIsEmpty(EmptyRect()));
  EXPECT_FALSE(RectIsEmpty(TRectF(0, 0, 1, 5)));
}

// InflateRectEx(f, 1, -0.5) moves left and right out by 1 and top and bottom in by 0.5:
// 1.5,0,3.5,2 becomes 0.5,0.5,4.5,1.5.
TEST(OffsetAndInflate, MoveAndGrowEachSide) {
  TRectF f(1, 2, 3, 4);
  EXPECT_TRUE(OffsetRectEx(f, 0.5f, -2));
  EXPECT_EQ(f, TRectF(1.5f, 0, 3.5f, 2));
  InflateRectEx(f, 1, -0.5f);
  EXPECT_EQ(f, TRectF(0.5f, 0.5f, 4.5f, 1.5f));

  TRect i(1, 2, 3, 4);
  EXPECT_TRUE(OffsetRectEx(i, -1, 10));
  EXPECT_EQ(i, TRect(0, 12, 2, 14));
  // Left 0 + kMaxInt fits and right 2 + kMaxInt clamps to kMaxInt. Top 12 + kMinInt fits, so the
  // height survives but the width collapses to 0.
  EXPECT_TRUE(OffsetRectEx(i, kMaxInt, kMinInt));  // saturates, never wraps
  EXPECT_EQ(i, TRect(kMaxInt, kMinInt + 12, kMaxInt, kMinInt + 14));
}

TEST(PointsAndSizes, CentreLengthAndMakeRect) {
  // MakeRectF takes width and height, so 1 + 10 and 2 + 20 give the right and bottom edges.
  // PtInRectEx includes the left edge and excludes the right.
  EXPECT_EQ(CenterPointEx(TRectF(1, 2, 4, 10)), TPointF(2.5f, 6));
  EXPECT_EQ(GetPointLength(TPointF(3, -4)), 5.0f);
  EXPECT_EQ(MakeRectF(1, 2, 10, 20), TRectF(1, 2, 11, 22));
  EXPECT_EQ(RectWidthEx(TRectF(1, 2, 11, 22)), 10.0f);
  EXPECT_EQ(RectHeightEx(TRect(1, 2, 11, 22)), 20);
  EXPECT_TRUE(PtInRectEx(TRectF(0, 0, 1, 1), TPointF(0, 0)));
  EXPECT_FALSE(PtInRectEx(TRectF(0, 0, 1, 1), TPointF(1, 0)));
  EXPECT_TRUE(EqualRectEx(TRectF(1, 2, 3, 4), TRectF(1, 2, 3, 4)));
}

// An epsilon of 0 selects the default tolerance. NaN yields 1 from either side, so it never
// compares equal.
TEST(CompareValueEx, SameWithinEpsilonElseOrdered) {
  EXPECT_EQ(CompareValueEx(1, 1.00001, 0), -1);  // default tolerance 1e-12
  EXPECT_EQ(CompareValueEx(1, 1.00001, 0.001), 0);
  EXPECT_EQ(CompareValueEx(2, 1, 0.5), 1);
  EXPECT_EQ(CompareValueEx(std::nan(""), 1, 0), 1);  // unordered
  EXPECT_EQ(CompareValueEx(1, std::nan(""), 0.5), 1);
}

// One conversion row: a float and the integer every coordinate should become.
struct ToIntegerCase {
  Single value;
  Integer rounded;
};

void PrintTo(const ToIntegerCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.value, ARow.rounded);
}

class ConvertToInteger : public testing::TestWithParam<ToIntegerCase> {};

// Each case fills all coordinates with one value, so rect, point and size must follow the same
// rule. Halves go to even (2.5 becomes 2, -0.5 becomes 0), -2.6 becomes -3, NaN becomes 0, and
// out-of-range values and infinities clamp to kMaxInt or kMinInt.
TEST_P(ConvertToInteger, RoundsHalvesToEvenAndClamps) {
  const auto [v, n] = GetParam();
  EXPECT_EQ(ConvertToRect(TRectF(v, v, v, v)), TRect(n, n, n, n));
  EXPECT_EQ(ConvertToPoint(TPointF(v, v)), TPoint(n, n));
  EXPECT_EQ(ConvertToSize(TSizeF(v, v)), TSize(n, n));
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertToInteger,
                         testing::Values(ToIntegerCase{0.5f, 0}, ToIntegerCase{1.5f, 2}, ToIntegerCase{2.5f, 2},
                                         ToIntegerCase{-0.5f, 0}, ToIntegerCase{-2.6f, -3}, ToIntegerCase{kNaN, 0},
                                         ToIntegerCase{1e20f, kMaxInt}, ToIntegerCase{-1e20f, kMinInt},
                                         ToIntegerCase{kInf, kMaxInt}, ToIntegerCase{-kInf, kMinInt}));

TEST(ConvertToInteger, EachCoordinateOnItsOwn) {
  // Coordinates round separately: 0.5, 1.5, 2.5 and -0.5 become 0, 2, 2 and 0. The TRect overload
  // returns its argument unchanged.
  EXPECT_EQ(ConvertToRect(TRectF(0.5f, 1.5f, 2.5f, -0.5f)), TRect(0, 2, 2, 0));
  EXPECT_EQ(ConvertToRect(TRect(1, 2, 3, 4)), TRect(1, 2, 3, 4));
}

TEST(ConvertToFloat, CopiesIntegersAsSingles) {
  // Integer inputs widen exactly. The TRectF, TPointF and TSizeF overloads pass floats through
  // without rounding.
  EXPECT_EQ(ConvertToRectF(TRect(1, -2, 3, 4)), TRectF(1, -2, 3, 4));
  EXPECT_EQ(ConvertToPointF(TPoint(-7, 8)), TPointF(-7, 8));
  EXPECT_EQ(ConvertToSizeF(TSize(5, 6)), TSizeF(5, 6));
  EXPECT_EQ(ConvertToRectF(TRectF(0.25f, 1, 2, 3)), TRectF(0.25f, 1, 2, 3));
  EXPECT_EQ(ConvertToPointF(TPointF(0.25f, 1)), TPointF(0.25f, 1));
  EXPECT_EQ(ConvertToSizeF(TSizeF(0.25f, 1)), TSizeF(0.25f, 1));
}

}  // namespace
}  // namespace vkozrl
