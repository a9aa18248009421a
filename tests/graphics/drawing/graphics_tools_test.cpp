// The magic wand (seeds, tolerance, outline and its simplification) and the polygon helpers.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphicsTools.h"
#include "graphics/drawing/WandPictures.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using TPolygon = TVKOZRLGraphicsPathPolygon;
using wandpictures::BitmapOf;

using testsupport::kRed, testsupport::kWhite;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// APrecision and AMaxPrecision for a threshold of 0: nothing is simplified away.
constexpr float kKeepAll = 105, kScale = 100;

std::unique_ptr<TVKOZRLBitmap> Plain(int AWidth, int AHeight, TAlphaColor AColour) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>(AWidth, AHeight);
  bitmap->Clear(AColour);
  return bitmap;
}

// A red rectangle from (5, 6) to (10, 12) inclusive on white.
std::unique_ptr<TVKOZRLBitmap> RedRectangle() {
  auto bitmap = Plain(20, 20, kWhite);
  fmx::TBitmapData data;
  bitmap->Map(fmx::TMapAccess::Write, data);
  for (int x = 5; x <= 10; ++x)
    for (int y = 6; y <= 12; ++y) data.SetPixel(x, y, kRed);
  bitmap->Unmap(data);
  return bitmap;
}

TEST(MagicWand, PlainBitmapIsOutlinedAlongItsBorderPixels) {
  const auto bitmap = Plain(10, 10, kRed);
  EXPECT_EQ(GetMagicWandPolygon(*bitmap, 5, 5, 0, kScale, kScale), (TPolygon{{0, 0}, {9, 0}, {9, 9}, {0, 9}}));
}

// The region is grown by its four neighbours before tracing, so its corners are cut; the
// outline starts top left and runs clockwise.
TEST(MagicWand, RectangleIsOutlinedOnePixelOutside) {
  const auto bitmap = RedRectangle();
  EXPECT_EQ(GetMagicWandPolygon(*bitmap, 7, 9, 0, kKeepAll, kScale),
            (TPolygon{{5, 5}, {10, 5}, {11, 6}, {11, 12}, {10, 13}, {5, 13}, {4, 12}, {4, 6}}));
}

TEST(MagicWand, LeavesTheCallersBitmapUnchanged) {
  const auto bitmap = RedRectangle(), before = RedRectangle();
  ASSERT_FALSE(GetMagicWandPolygon(*bitmap, 7, 9, 0, kScale, kScale).empty());
  fmx::TBitmapData after, original;
  bitmap->Map(fmx::TMapAccess::Read, after);
  before->Map(fmx::TMapAccess::Read, original);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(after.GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;
  before->Unmap(original);
  bitmap->Unmap(after);
}

TEST(MagicWand, SeedWithoutAMatchingNeighbourSelectsNothing) {
  const auto bitmap = BitmapOf({"...", ".x.", "..."}, {{'.', kWhite}, {'x', kRed}});
  EXPECT_TRUE(GetMagicWandPolygon(*bitmap, 1, 1, 0, kScale, kScale).empty());
}

struct TSeedRow {
  float X, Y;
};
void PrintTo(const TSeedRow& R, std::ostream* AOut) { testsupport::PrintFields(AOut, R.X, R.Y); }

class SeedOutside : public ::testing::TestWithParam<TSeedRow> {};

TEST_P(SeedOutside, GivesAnEmptyPolygon) {
  const auto bitmap = Plain(10, 10, kRed);
  EXPECT_TRUE(GetMagicWandPolygon(*bitmap, GetParam().X, GetParam().Y, 1, kScale, kScale).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SeedOutside,
                         ::testing::Values(TSeedRow{10, 5}, TSeedRow{-0.1f, 5}, TSeedRow{5, 9.6f}, TSeedRow{5, 11},
                                           TSeedRow{kNaN, 5}, TSeedRow{5, kNaN}));

struct TToleranceRow {
  int Difference;
  float Tolerance;
  float Right;
};
void PrintTo(const TToleranceRow& R, std::ostream* AOut) {
  testsupport::PrintFields(AOut, R.Difference, R.Tolerance, R.Right);
}

class WandTolerance : public ::testing::TestWithParam<TToleranceRow> {};

// The right half differs from the seed's left half by Difference in green; the outline
// reaches the right border (5) only when it joins, and is empty (-1) when nothing does.
TEST_P(WandTolerance, LimitsEachChannelToTolerance150) {
  const TAlphaColor other = 0xFF808080 + (TAlphaColor(GetParam().Difference) << 8);
  const auto bitmap = BitmapOf({"aaabbb", "aaabbb", "aaabbb"}, {{'a', 0xFF808080}, {'b', other}});
  const TPolygon outline = GetMagicWandPolygon(*bitmap, 0, 1, GetParam().Tolerance, kScale, kScale);
  EXPECT_EQ(GetPolygonBoundsRect(outline).Right, GetParam().Right);
}

INSTANTIATE_TEST_SUITE_P(Table, WandTolerance,
                         ::testing::Values(TToleranceRow{15, 0.1f, 5}, TToleranceRow{16, 0.1f, 3},
                                           TToleranceRow{1, 0, 3}, TToleranceRow{127, 1.7f, 5},
                                           TToleranceRow{1, kNaN, -1}));

// A staircase of steps two pixels wide: its outline changes direction at every step.
std::unique_ptr<TVKOZRLBitmap> Staircase() {
  return BitmapOf({"xx..........", "xxxx........", "xxxxxx......", "xxxxxxxx....", "xxxxxxxxxx..", "xxxxxxxxxxxx"},
                  {{'.', kWhite}, {'x', kRed}});
}

TEST(MagicWand, CoarsePrecisionDropsStaircaseSteps) {
  const auto bitmap = Staircase();
  const TPolygon fine = GetMagicWandPolygon(*bitmap, 0, 5, 0, kScale, kScale);
  const TPolygon coarse = GetMagicWandPolygon(*bitmap, 0, 5, 0, 0, kScale);
  EXPECT_GT(fine.size(), 8u);
  EXPECT_LT(coarse.size(), fine.size());
  EXPECT_EQ(coarse.front(), fine.front());
  EXPECT_EQ(coarse.back(), fine.back());
}

// A maximum precision of 0 has no scale: the outline is kept whole instead of dividing by 0.
TEST(MagicWand, MaximumPrecisionZeroKeepsEveryPoint) {
  const auto bitmap = Staircase();
  EXPECT_EQ(GetMagicWandPolygon(*bitmap, 0, 5, 0, 0, 0), GetMagicWandPolygon(*bitmap, 0, 5, 0, kKeepAll, kScale));
}

// More pixels than the queue's first stretch holds: the whole bitmap is still reached.
TEST(MagicWand, LargeRegionsAreFilledWhole) {
  const auto bitmap = Plain(400, 300, kRed);
  EXPECT_EQ(GetMagicWandPolygon(*bitmap, 200, 150, 0, kScale, kScale),
            (TPolygon{{0, 0}, {399, 0}, {399, 299}, {0, 299}}));
}

// Turns of 90 degrees are never simplified away, however coarse the precision.
TEST(CalcWandPoly, OutlinesAMarkedRectangleByItsCornersAndMarksThemBlue) {
  const auto bitmap = Plain(6, 6, kWhite);
  TBool2DArray visited(11, std::vector<bool>(11));
  for (int x = 1; x <= 3; ++x)
    for (int y = 2; y <= 4; ++y) visited[x][y] = true;
  fmx::TBitmapData data;
  ASSERT_TRUE(bitmap->Map(fmx::TMapAccess::Write, data));
  const TPolygon outline = CalcWandPoly(data, *bitmap, visited, 0, kScale);
  EXPECT_EQ(outline, (TPolygon{{1, 2}, {3, 2}, {3, 4}, {1, 4}}));
  for (const TPointF& p : outline) EXPECT_EQ(data.GetPixel(int(p.X), int(p.Y)), 0xFF0000FFu);
  EXPECT_EQ(data.GetPixel(2, 2), kWhite);
  bitmap->Unmap(data);
}

// A map smaller than the bitmap counts the missing pixels as unmarked.
TEST(CalcWandPoly, ReadsNothingBeyondTheMap) {
  const auto bitmap = Plain(6, 6, kWhite);
  const TBool2DArray visited(2, std::vector<bool>(2, true));
  fmx::TBitmapData data;
  ASSERT_TRUE(bitmap->Map(fmx::TMapAccess::Write, data));
  EXPECT_EQ(CalcWandPoly(data, *bitmap, visited, kScale, kScale), (TPolygon{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_TRUE(CalcWandPoly(data, *bitmap, TBool2DArray(), kScale, kScale).empty());
  bitmap->Unmap(data);
}

TEST(GetPixel, ReadsTheRoundedPixelAndZeroOutside) {
  const auto bitmap =
      BitmapOf({"ab", "cd"}, {{'a', 0xFF000001}, {'b', 0xFF000002}, {'c', 0xFF000003}, {'d', 0xFF000004}});
  EXPECT_EQ(GetPixel(*bitmap, 0.5f, 0), 0xFF000001u);  // halves to the even neighbour
  EXPECT_EQ(GetPixel(*bitmap, 1.4f, 0.6f), 0xFF000004u);
  EXPECT_EQ(GetPixel(*bitmap, 2, 0), 0u);
  EXPECT_EQ(GetPixel(*bitmap, 0, -1), 0u);
  EXPECT_EQ(GetPixel(*bitmap, kNaN, 0), 0u);
}

struct TBoundsRow {
  TPolygon Polygon;
  TRectF Bounds;
};
void PrintTo(const TBoundsRow& R, std::ostream* AOut) { *AOut << R.Polygon.size() << " points"; }

class PolygonBounds : public ::testing::TestWithParam<TBoundsRow> {};

TEST_P(PolygonBounds, HoldEveryPoint) { EXPECT_EQ(GetPolygonBoundsRect(GetParam().Polygon), GetParam().Bounds); }

INSTANTIATE_TEST_SUITE_P(
    Table, PolygonBounds,
    ::testing::Values(TBoundsRow{{}, TRectF(-1, -1, -1, -1)}, TBoundsRow{{{3, 4}}, TRectF(3, 4, 3, 4)},
                      TBoundsRow{{{3, 4}, {-2, 9}, {7, 1}}, TRectF(-2, 1, 7, 9)},
                      // No cut at 100000.
                      TBoundsRow{{{2e5f, -3e5f}, {-4e5f, 5e5f}}, TRectF(-4e5f, -3e5f, 2e5f, 5e5f)}));

TEST(PolygonPoints, InsertAndRemoveMakeNewArrays) {
  const TPolygon p{{1, 1}, {2, 2}, {3, 3}};
  EXPECT_EQ(InsertPointInPolygon(p, {9, 9}, 0), (TPolygon{{9, 9}, {1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(InsertPointInPolygon(p, {9, 9}, 3), (TPolygon{{1, 1}, {2, 2}, {3, 3}, {9, 9}}));
  EXPECT_EQ(InsertPointInPolygon(p, {9, 9}, 7), (TPolygon{{1, 1}, {2, 2}, {3, 3}, {9, 9}}));
  EXPECT_EQ(InsertPointInPolygon(p, {9, 9}, -2), (TPolygon{{9, 9}, {1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(RemovePointInPolygon(p, 2), (TPolygon{{1, 1}, {2, 2}}));
  EXPECT_EQ(RemovePointInPolygon(p, 0), (TPolygon{{2, 2}, {3, 3}}));
  EXPECT_EQ(RemovePointInPolygon(p, 3), p);
  EXPECT_EQ(RemovePointInPolygon(p, -1), p);
  EXPECT_EQ(p, (TPolygon{{1, 1}, {2, 2}, {3, 3}}));
}

}  // namespace
}  // namespace vkozrl
