/*
 * Checks how TPathData turns drawing calls into a list of points, each tagged MoveTo, LineTo,
 * CurveTo or Close and read back through indexing, Count and Points. The cases cover move points
 * added without being asked for, arcs split into quarter-turn curves, rectangles drawn with only
 * some sides, and the order in which a TMatrix product applies its two matrices.
 */
#include "platform/ui/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Matrix.h"
#include "support/PrintFields.h"

namespace fmx {
namespace {

using rtl::TPointF;
using rtl::TRectF;
using K = TPathPointKind;

// Reduces a path to its point kinds, so that a whole sequence can be compared in one EXPECT_EQ.
std::vector<K> Kinds(const TPathData& P) {
  std::vector<K> kinds;
  for (const TPathPoint& p : P.Points()) kinds.push_back(p.Kind);
  return kinds;
}

// A LineTo with no current point first inserts a MoveTo: to (0, 0) in an empty path, and after a
// Close to the start of the closed figure, which is why p[5] is (5, 5). The second ClosePath adds
// no Close.
TEST(PathDataTest, LineWithoutCurrentPointStartsAtTheLastFigure) {
  TPathData p;
  p.LineTo(TPointF(3, 4));
  EXPECT_EQ(p[0], (TPathPoint{K::MoveTo, TPointF(0, 0)}));
  p.MoveTo(TPointF(5, 5));
  p.LineTo(TPointF(6, 5));
  p.ClosePath();
  p.ClosePath();  // no figure open: ignored
  p.LineTo(TPointF(7, 7));
  EXPECT_EQ(Kinds(p), (std::vector<K>{K::MoveTo, K::LineTo, K::MoveTo, K::LineTo, K::Close, K::MoveTo, K::LineTo}));
  EXPECT_EQ(p[5].Point, TPointF(5, 5));
}

// Centre (10, 10), radii 4 and 2, starting at 0 degrees and sweeping 180: the arc starts at (14,
// 10), passes (10, 12) after a quarter turn because Y grows downwards, and ends at (6, 10). Each
// quarter adds three curve points, so the count is 1 + 2 * 3 = 7.
TEST(PathDataTest, ArcEndsOnTheEllipseAndSplitsIntoQuarters) {
  TPathData p;
  p.AddArc(TPointF(10, 10), TPointF(4, 2), 0, 180);
  ASSERT_EQ(p.Count(), 7);  // move + two curves
  EXPECT_EQ(p[0].Point, TPointF(14, 10));
  EXPECT_NEAR(p[3].Point.X, 10, 1e-5);
  EXPECT_NEAR(p[3].Point.Y, 12, 1e-5);  // clockwise on the screen: downwards first
  EXPECT_NEAR(p[6].Point.X, 6, 1e-5);
  EXPECT_NEAR(p[6].Point.Y, 10, 1e-5);
}

// A sweep of 1e30 degrees is cut to one turn: 1 + 4 * 3 = 13 points. A NaN sweep is not cut; it
// still yields one curve whose points are NaN.
TEST(PathDataTest, ArcSweepIsOneTurnAtMostAndNotFiniteWhenItIsNot) {
  TPathData huge, nan;
  huge.AddArc(TPointF(0, 0), TPointF(1, 1), 0, 1e30f);
  EXPECT_EQ(huge.Count(), 1 + 4 * 3);  // a full turn: four quarter curves
  nan.AddArc(TPointF(0, 0), TPointF(1, 1), 0, std::numeric_limits<float>::quiet_NaN());
  ASSERT_EQ(nan.Count(), 1 + 3);  // the start point and one curve of NaN points
  EXPECT_TRUE(std::isnan(nan[3].Point.X));
}

// With both corner radii 0 there are no curves: a move, four edges drawn as lines, then one Close.
TEST(PathDataTest, SquareRectangleIsOneClosedFigure) {
  TPathData p;
  p.AddRectangle(TRectF(1, 2, 5, 6), 0, 0);
  EXPECT_EQ(Kinds(p), (std::vector<K>{K::MoveTo, K::LineTo, K::LineTo, K::LineTo, K::LineTo, K::Close}));
}

// One case: the sides to draw, the MoveTo count expected (one per separate figure) and the CurveTo
// count expected.
struct TSidesRow {
  const char* Name;
  TSides Sides;
  int Figures;
  int Curves;  // curve points: 3 per rounded corner
};

// The name says which sides; the set itself has no printer.
void PrintTo(const TSidesRow& ARow, std::ostream* AOut) {
  // Only the name and the two counts are printed, because the set of sides has no printer.
  testsupport::PrintFields(AOut, ARow.Name, ARow.Figures, ARow.Curves);
}

class RectangleSidesTest : public ::testing::TestWithParam<TSidesRow> {};

// A 20 x 10 rectangle with radius 3 at every corner. The table expects a corner to be rounded only
// when both of its sides are drawn: all four sides give 4 * 3 = 12 curve points, top and right
// give 3, and top with bottom gives two separate figures and no curve.
TEST_P(RectangleSidesTest, FiguresAndRoundedCornersFollowTheSides) {
  TPathData p;
  p.AddRectangleSides(TRectF(0, 0, 20, 10), 3, 3, AllCorners, GetParam().Sides);
  int moves = 0, curves = 0;
  for (const TPathPoint& pt : p.Points()) {
    moves += pt.Kind == K::MoveTo;
    curves += pt.Kind == K::CurveTo;
  }
  EXPECT_EQ(moves, GetParam().Figures);
  EXPECT_EQ(curves, GetParam().Curves);
}

// Each case's test name is taken from its Name field.
INSTANTIATE_TEST_SUITE_P(Sides, RectangleSidesTest,
                         ::testing::Values(TSidesRow{"All", AllSides, 1, 12}, TSidesRow{"None", {}, 0, 0},
                                           TSidesRow{"TopOnly", {TSide::Top}, 1, 0},
                                           TSidesRow{"TopAndRight", {TSide::Top, TSide::Right}, 1, 3},
                                           TSidesRow{"TopAndBottom", {TSide::Top, TSide::Bottom}, 2, 0},
                                           TSidesRow{"AllButLeft", {TSide::Top, TSide::Right, TSide::Bottom}, 1, 6}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// scale * move scales first and then moves, taking (1, 1) to (2, 3) and then (12, 23); move *
// scale takes it to (11, 21) and then (22, 63). A quarter-turn rotation takes (1, 0) to (0, 1),
// which points down on the screen.
TEST(MatrixTest, ProductAppliesTheLeftMatrixFirst) {
  const TMatrix scale = TMatrix::CreateScaling(2, 3), move = TMatrix::CreateTranslation(10, 20);
  EXPECT_EQ((scale * move).Transform(TPointF(1, 1)), TPointF(12, 23));
  EXPECT_EQ((move * scale).Transform(TPointF(1, 1)), TPointF(22, 63));
  const TPointF turned = TMatrix::CreateRotation(3.14159265f / 2).Transform(TPointF(1, 0));
  EXPECT_NEAR(turned.X, 0, 1e-6);
  EXPECT_NEAR(turned.Y, 1, 1e-6);  // clockwise on the screen
}

}  // namespace
}  // namespace fmx
