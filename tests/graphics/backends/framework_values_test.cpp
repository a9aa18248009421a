// The library's fill, stroke and alignment values in the framework's terms.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/backends/FMX.VKOZRLGraphics.FrameworkValues.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace native_framework_values_test {

using namespace vkozrl;

// One row per stroke kind, paired with the dash array FrameworkStroke should give at width 2. An
// empty Dash serves both gskNone and gskSolid; the test tells them apart only by the brush kind.
struct DashRow {
  TVKOZRLGraphicsStrokeKind Kind;
  std::vector<rtl::Single> Dash;  // for width 2
};

void PrintTo(const DashRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Kind, ARow.Dash); }

class StrokeDash : public ::testing::TestWithParam<DashRow> {};

// The pen keeps the stroke's colour and thickness. Its Kind is None only for gskNone and Solid for
// every other kind, the dashed ones included. The expected dashes are the pattern scaled by the
// width: gskDash at width 2 gives {6, 2}, that is 3 widths on and 1 off.
TEST_P(StrokeDash, IsAMultipleOfTheWidth) {
  std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>());
  stroke->SetKind(GetParam().Kind);
  stroke->SetWidth(2);
  stroke->SetColor(0xFF112233);
  const fmx::TStrokeBrush pen = FrameworkStroke(*stroke);
  EXPECT_EQ(pen.Dash, GetParam().Dash);
  EXPECT_EQ(pen.Thickness, 2);
  EXPECT_COLOUR_EQ(pen.Color, 0xFF112233u);
  EXPECT_EQ(pen.Kind, GetParam().Kind == gskNone ? fmx::TBrushKind::None : fmx::TBrushKind::Solid);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrokeDash,
                         ::testing::Values(DashRow{gskNone, {}}, DashRow{gskSolid, {}}, DashRow{gskDash, {6, 2}},
                                           DashRow{gskDot, {2, 2}}, DashRow{gskDashDot, {6, 2, 2, 2}},
                                           DashRow{gskDashDotDot, {6, 2, 2, 2, 2, 2}}));

// With only Color and ColorTo set, the vertical brush has two points ending at ColorTo, and its
// stop position is (0, 1), top to bottom. Setting both mirror colours doubles the brush to four
// points, and the third of them is ColorMirror at offset 0.5, so the mirrored half begins at the
// middle.
TEST(FillBrush, GradientRunsFromColorToColorToAndMirrors) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  fill->SetKind(gfkGradient);
  fill->SetColor(0xFF000000);
  fill->SetColorTo(0xFFFFFFFF);
  fill->SetOrientation(gfoVertical);
  fmx::TBrush brush = FrameworkBrush(*fill);
  ASSERT_EQ(brush.Kind, fmx::TBrushKind::Gradient);
  ASSERT_EQ(brush.Gradient.Points.size(), 2u);
  EXPECT_COLOUR_EQ(brush.Gradient.Points[1].Color, 0xFFFFFFFFu);
  EXPECT_EQ(brush.Gradient.StopPosition, TPointF(0, 1));
  fill->SetColorMirror(0xFFFF0000);
  fill->SetColorMirrorTo(0xFF00FF00);
  brush = FrameworkBrush(*fill);
  ASSERT_EQ(brush.Gradient.Points.size(), 4u);
  EXPECT_COLOUR_EQ(brush.Gradient.Points[2].Color, 0xFFFF0000u);
  EXPECT_EQ(brush.Gradient.Points[2].Offset, 0.5f);
}

// An item's opacity goes into the alpha of its point: opaque red with opacity 0.5 comes out as
// 0x80FF0000, while its position 0.25 is kept as the offset.
TEST(FillBrush, GradientItemsCarryTheirOpacity) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  fill->SetKind(gfkGradient);
  fill->SetGradientMode(gfgmCollection);
  fill->AddGradientItem(0xFFFF0000, 0.25f, 0.5f);
  const fmx::TBrush brush = FrameworkBrush(*fill);
  ASSERT_EQ(brush.Gradient.Points.size(), 1u);
  EXPECT_COLOUR_EQ(brush.Gradient.Points[0].Color, 0x80FF0000u);
  EXPECT_EQ(brush.Gradient.Points[0].Offset, 0.25f);
}

// What cairo is handed for a gradient of many stops: it adds each stop in time linear in
// those before it, so their number is bounded; a gradient of few stops goes through as it is.
struct TStopsRow {
  const char* Name;
  // Fed to AddGradientItem one by one in this order.
  std::vector<TVKOZRLGraphicsFillGradientItem> Items;
  std::vector<fmx::TGradientPoint> Expected;  // empty: only the bound and the ends are checked
};

// Prints only the name and the item count, so a failure in the 300000-stop row does not list every
// stop.
void PrintTo(const TStopsRow& ARow, std::ostream* AOut) { *AOut << ARow.Name << " (" << ARow.Items.size() << ")"; }

// AStops stops evenly from 0 to 1, alternating red and blue.
std::vector<TVKOZRLGraphicsFillGradientItem> Alternating(int AStops) {
  std::vector<TVKOZRLGraphicsFillGradientItem> items;
  for (int i = 0; i < AStops; ++i)
    items.push_back({i % 2 ? 0xFF0000FFu : 0xFFFF0000u, rtl::Single(double(i) / (AStops - 1)), 1});
  return items;
}

class GradientStops : public ::testing::TestWithParam<TStopsRow> {};

TEST_P(GradientStops, ReachThePaintLayerBounded) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  fill->SetKind(gfkGradient);
  fill->SetGradientMode(gfgmCollection);
  for (const TVKOZRLGraphicsFillGradientItem& item : GetParam().Items)
    fill->AddGradientItem(item.Color, item.Position, item.Opacity);
  const std::vector<fmx::TGradientPoint> points = FrameworkBrush(*fill).Gradient.Points;
  // Every row must come out with at most kMaxGradientItems points, whether it has 4 items or
  // 300000.
  ASSERT_LE(points.size(), kMaxGradientItems);
  // Rows that carry an Expected list are compared point by point, colour and offset, and the test
  // ends there.
  if (!GetParam().Expected.empty()) {
    ASSERT_EQ(points.size(), GetParam().Expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_COLOUR_EQ(points[i].Color, GetParam().Expected[i].Color);
      EXPECT_EQ(points[i].Offset, GetParam().Expected[i].Offset);
    }
    return;
  }
  // The first and the last stop are kept as they were.
  EXPECT_COLOUR_EQ(points.front().Color, GetParam().Items.front().Color);
  EXPECT_EQ(points.front().Offset, 0);
  EXPECT_COLOUR_EQ(points.back().Color, GetParam().Items.back().Color);
  EXPECT_EQ(points.back().Offset, 1);
}

// FewWithAnEdge checks that two stops at 0.5 pass through in the given order, the second one's
// opacity 0.5 becoming alpha 0x80. AtTheBound and OneMore sit on either side of the limit, and
// Huge goes far past it.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientStops,
    ::testing::Values(
        // A sharp edge at the middle, in the order given; nothing is merged.
        TStopsRow{"FewWithAnEdge",
                  {{0xFFFF0000, 0, 1}, {0xFF00FF00, 0.5f, 1}, {0xFF0000FF, 0.5f, 0.5f}, {0xFFFFFFFF, 1, 1}},
                  {{0xFFFF0000, 0}, {0xFF00FF00, 0.5f}, {0x800000FF, 0.5f}, {0xFFFFFFFF, 1}}},
        TStopsRow{"AtTheBound", Alternating(int(kMaxGradientItems)), {}},
        TStopsRow{"OneMore", Alternating(int(kMaxGradientItems) + 1), {}}, TStopsRow{"Huge", Alternating(300000), {}}));

// Shrinking moves each edge half a unit inward and expanding moves it half a unit outward, so
// 10..20 becomes 10.5..19.5 or 9.5..20.5. gcpmLeftUp subtracts 0.5 from both coordinates of a
// point and gcpmRightDown adds 0.5.
TEST(ModifyModes, MoveEdgesAndPointsByHalfAUnit) {
  const TRectF r(10, 10, 20, 20);
  EXPECT_EQ(ModifiedRect(r, gcrmNone), r);
  EXPECT_EQ(ModifiedRect(r, gcrmShrinkAll), TRectF(10.5f, 10.5f, 19.5f, 19.5f));
  EXPECT_EQ(ModifiedRect(r, gcrmExpandAll), TRectF(9.5f, 9.5f, 20.5f, 20.5f));
  EXPECT_EQ(ModifiedPoint(TPointF(1, 1), gcpmLeftUp), TPointF(0.5f, 0.5f));
  EXPECT_EQ(ModifiedPoint(TPointF(1, 1), gcpmRightDown), TPointF(1.5f, 1.5f));
}

// Sets map member for member: {gsLeft, gsBottom} becomes the framework's {Left, Bottom},
// AllCorners becomes fmx::AllCorners, and the empty set stays empty.
TEST(SidesAndCorners, MapOneToOne) {
  EXPECT_EQ(FrameworkSides({gsLeft, gsBottom}), (fmx::TSides{fmx::TSide::Left, fmx::TSide::Bottom}));
  EXPECT_EQ(FrameworkCorners(AllCorners), fmx::AllCorners);
  EXPECT_EQ(FrameworkCorners({}), fmx::TCorners{});
}

}  // namespace native_framework_values_test
