/*
 * Checks rtl's geometry records: zero defaults, exact equality, signed spans, the tolerance of
 * IsEmpty, intersection, point containment and printing. The table-driven suites each pair a case
 * struct with a TEST_P that runs every row through one assertion. Each case struct has a PrintTo
 * overload that gtest picks up, so a failing row shows its fields through
 * testsupport::PrintFields. IntersectRect is checked in both its out-parameter and boolean-only
 * forms, in both argument orders.
 */
#include "rtl/Geometry.h"
#include "support/PrintFields.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace rtl {
namespace {

constexpr Integer kMaxInt = std::numeric_limits<Integer>::max();
constexpr Integer kMinInt = std::numeric_limits<Integer>::min();

TEST(GeometryRecords, DefaultToZeroAndCompareFieldByField) {
  EXPECT_EQ(TRectF(), TRectF(0, 0, 0, 0));
  EXPECT_EQ(TRect(), TRect(0, 0, 0, 0));
  EXPECT_EQ(TPointF(), TPointF(0, 0));
  EXPECT_EQ(TSize(3, 4), TSize(3, 4));
  EXPECT_NE(TSizeF(3, 4), TSizeF(4, 3));
  EXPECT_NE(TRectF(0, 0, 1, 1), TRectF(0, 0, 1, 1.00001f));  // equality is exact
  EXPECT_TRUE(EqualRect(TRect(1, 2, 3, 4), TRect(1, 2, 3, 4)));
  EXPECT_FALSE(EqualRect(TRectF(1, 2, 3, 4), TRectF(1, 2, 3, 5)));
}

TEST(GeometryRecords, WidthAndHeight) {
  // Width is Right − Left = 4 − 1.5 = 2.5. Height is Bottom − Top = 1 − 2 = −1, so a rectangle
  // with its bottom above its top gives a negative span, not a clamped one.
  EXPECT_EQ(TRectF(1.5f, 2, 4, 1).Width(), 2.5f);
  EXPECT_EQ(TRectF(1.5f, 2, 4, 1).Height(), -1.0f);
  EXPECT_EQ(TRect(-3, 10, 7, 4).Width(), 10);
  EXPECT_EQ(TRect(-3, 10, 7, 4).Height(), -6);
  // Spans beyond the Integer range saturate instead of overflowing.
  EXPECT_EQ(TRect(kMinInt, kMaxInt, kMaxInt, kMinInt).Width(), kMaxInt);
  // Width is kMaxInt − kMinInt, which exceeds kMaxInt and so saturates to it. Height is kMinInt −
  // kMaxInt, which falls below kMinInt and so saturates to kMinInt.
  EXPECT_EQ(TRect(kMinInt, kMaxInt, kMaxInt, kMinInt).Height(), kMinInt);
}

struct EmptyCase {
  TRectF rect;
  bool empty;
};

// gtest finds this overload by argument-dependent lookup, so a failing row prints its fields
// rather than raw bytes.
void PrintTo(const EmptyCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.rect, ARow.empty); }

class RectFIsEmpty : public testing::TestWithParam<EmptyCase> {};

TEST_P(RectFIsEmpty, UsesTheDefaultSingleTolerance) {
  EXPECT_EQ(GetParam().rect.IsEmpty(), GetParam().empty) << GetParam().rect;
}

INSTANTIATE_TEST_SUITE_P(Table, RectFIsEmpty,
                         testing::Values(EmptyCase{{0, 0, 0, 0}, true}, EmptyCase{{0, 0, 1, 1}, false},
                                         EmptyCase{{0, 0, 0.00001f, 5}, true},      // width within 1e-4
                                         EmptyCase{{0, 0, 0.0002f, 5}, false},      // width beyond it
                                         EmptyCase{{0, 0, 5, 0.00001f}, true},      // height within 1e-4
                                         EmptyCase{{10000, 0, 10000.5f, 1}, true},  // tolerance grows with magnitude
                                         EmptyCase{{5, 0, 1, 1}, true},             // inverted width
                                         EmptyCase{{0, 5, 1, 1}, true}));           // inverted height

struct IntersectCase {
  TRectF r1, r2;
  bool overlap;
  TRectF intersection;
};

void PrintTo(const IntersectCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.r1, ARow.r2, ARow.overlap, ARow.intersection);
}

class RectFIntersect : public testing::TestWithParam<IntersectCase> {};

TEST_P(RectFIntersect, GivesTheOverlapOrAnEmptyRectangle) {
  const auto& c = GetParam();
  // Seeding out with 9s shows that IntersectRect overwrites it in every case, including with the
  // all-zero rectangle when nothing overlaps.
  TRectF out(9, 9, 9, 9);
  EXPECT_EQ(IntersectRect(out, c.r1, c.r2), c.overlap);
  EXPECT_EQ(out, c.intersection);
  EXPECT_EQ(IntersectRect(c.r1, c.r2), c.overlap);
  // Swapping the arguments checks that the overlap test does not depend on their order.
  EXPECT_EQ(IntersectRect(c.r2, c.r1), c.overlap);
}

// The last row overlaps by a sliver 0.00001 wide, which is within IsEmpty's tolerance, so it
// counts as no overlap.
INSTANTIATE_TEST_SUITE_P(Table, RectFIntersect,
                         testing::Values(IntersectCase{{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
                                         IntersectCase{{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
                                         IntersectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},  // shared edge
                                         IntersectCase{{0, 0, 10, 10}, {0, 10, 10, 20}, false, {}},
                                         IntersectCase{{0, 0, 10, 10}, {20, 20, 30, 30}, false, {}},
                                         IntersectCase{{0, 0, 10, 10}, {9.99999f, 0, 20, 10}, false, {}}));

TEST(RectFIntersect, ResultMayAliasAnArgument) {
  TRectF r(0, 0, 10, 10);
  // The first argument is also the result. The expected value (max of lefts 5, max of tops 0, min
  // of rights 10, min of bottoms 5) holds only if both inputs are read before r is written.
  EXPECT_TRUE(IntersectRect(r, r, TRectF(5, -5, 15, 5)));
  EXPECT_EQ(r, TRectF(5, 0, 10, 5));
}

struct PointCase {
  TPointF point;
  bool inside;
};

void PrintTo(const PointCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.point, ARow.inside); }

class RectFContainsPoint : public testing::TestWithParam<PointCase> {};

TEST_P(RectFContainsPoint, LeftAndTopInclusiveRightAndBottomExclusive) {
  // Against the rectangle (0, 0, 10, 5), the point (10, 2) lies on the right edge and (2, 5) lies
  // on the bottom edge, so both are outside.
  EXPECT_EQ(PtInRect(TRectF(0, 0, 10, 5), GetParam().point), GetParam().inside) << GetParam().point;
}

INSTANTIATE_TEST_SUITE_P(Table, RectFContainsPoint,
                         testing::Values(PointCase{{0, 0}, true}, PointCase{{9.99f, 4.99f}, true},
                                         PointCase{{10, 2}, false}, PointCase{{2, 5}, false},
                                         PointCase{{-0.01f, 2}, false}));

TEST(GeometryRecords, PrintReadably) {
  std::ostringstream out;
  out << TRectF(1.5f, 2, 3, 4) << ' ' << TPoint(-1, 2) << ' ' << TSize(3, 4);
  // Whole floats print without a decimal part (2, not 2.0). Every record type prints as its values
  // in parentheses, separated by ", ".
  EXPECT_EQ(out.str(), "(1.5, 2, 3, 4) (-1, 2) (3, 4)");
}

}  // namespace
}  // namespace rtl
