// Paths: point records, tight bounds and flattening, checked against cairo's own path
// extents, flattening and even-odd fill test for the same geometry.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using TPolygon = TVKOZRLGraphicsPathPolygon;

// Converts degrees, the unit AddArc takes, to the radians cairo expects.
double Radians(double ADegrees) { return ADegrees * std::numbers::pi / 180; }

// One geometry built both as our path and on a cairo context.
struct TShape {
  // Also serves as the test-name suffix, so it may hold only letters, digits and underscores.
  std::string Name;
  // Build and BuildCairo must trace the same geometry; every test compares their results.
  std::function<void(TVKOZRLGraphicsPath&)> Build;
  std::function<void(cairo_t*)> BuildCairo;
};

void PrintTo(const TShape& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// Draws an elliptical arc as a unit-circle arc under a translate and scale, with angles in
// degrees. An end below the start uses cairo_arc_negative, so the arc runs towards decreasing
// angles. cairo converts path points to device space as they are added, so restoring the matrix
// afterwards keeps the ellipse while leaving later drawing unscaled.
void CairoEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  if (a1 >= a0)
    cairo_arc(cr, 0, 0, 1, Radians(a0), Radians(a1));
  else
    cairo_arc_negative(cr, 0, 0, 1, Radians(a0), Radians(a1));
  cairo_restore(cr);
}

// The path's AddArc takes a start angle and a sweep, cairo an end angle: start 200 with sweep 130
// ends at 330, and 45 with sweep -200 ends at -155. AddEllipse(10, 20, 130, 70) has centre (70,
// 45) and radii (60, 25). The rounded rectangle's corner arcs have centres 15 in from each side.
std::vector<TShape> Shapes() {
  return {
      {"Triangle",
       [](TVKOZRLGraphicsPath& p) {
         p.MoveTo(TPointF(10, 10));
         p.LineTo(TPointF(90, 30));
         p.LineTo(TPointF(40, 80));
         p.ClosePath();
       },
       [](cairo_t* cr) {
         cairo_move_to(cr, 10, 10);
         cairo_line_to(cr, 90, 30);
         cairo_line_to(cr, 40, 80);
         cairo_close_path(cr);
       }},
      {"CurveBulgingPastItsEndPoints",
       [](TVKOZRLGraphicsPath& p) {
         p.MoveTo(TPointF(0, 0));
         p.CurveTo(TPointF(0, 100), TPointF(100, 100), TPointF(100, 0));
       },
       [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         cairo_curve_to(cr, 0, 100, 100, 100, 100, 0);
       }},
      {"SCurveWithTwoExtremaPerAxis",
       [](TVKOZRLGraphicsPath& p) {
         p.MoveTo(TPointF(20, 50));
         p.CurveTo(TPointF(-40, -60), TPointF(160, 180), TPointF(80, 40));
         p.ClosePath();
       },
       [](cairo_t* cr) {
         cairo_move_to(cr, 20, 50);
         cairo_curve_to(cr, -40, -60, 160, 180, 80, 40);
         cairo_close_path(cr);
       }},
      {"FullCircleArc", [](TVKOZRLGraphicsPath& p) { p.AddArc(TPointF(50, 60), TPointF(40, 40), 0, 360); },
       [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         cairo_arc(cr, 50, 60, 40, 0, 2 * std::numbers::pi);
       }},
      {"EllipticArcAcrossTheTop", [](TVKOZRLGraphicsPath& p) { p.AddArc(TPointF(100, 80), TPointF(60, 25), 200, 130); },
       [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         CairoEllipse(cr, 100, 80, 60, 25, 200, 330);
       }},
      {"NegativeSweepArcAfterALine",
       [](TVKOZRLGraphicsPath& p) {
         p.MoveTo(TPointF(0, 0));
         p.AddArc(TPointF(50, 50), TPointF(30, 30), 45, -200);
       },
       [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         // cairo_arc joins the current point to the arc's start with a line, so the path is
         // expected to continue this figure rather than begin a new one.
         CairoEllipse(cr, 50, 50, 30, 30, 45, -155);
       }},
      {"Ellipse", [](TVKOZRLGraphicsPath& p) { p.AddEllipse(TRectF(10, 20, 130, 70)); },
       [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         CairoEllipse(cr, 70, 45, 60, 25, 0, 360);
         cairo_close_path(cr);
       }},
      {"RoundedRectangle", [](TVKOZRLGraphicsPath& p) { p.AddRectangle(TRectF(10, 10, 110, 60), 15, 15); },
       [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         cairo_arc(cr, 95, 25, 15, Radians(-90), 0);
         cairo_arc(cr, 95, 45, 15, 0, Radians(90));
         cairo_arc(cr, 25, 45, 15, Radians(90), Radians(180));
         cairo_arc(cr, 25, 25, 15, Radians(180), Radians(270));
         cairo_close_path(cr);
       }},
      {"RingOfTwoFigures",
       [](TVKOZRLGraphicsPath& p) {
         // The rectangle and the ellipse are two separate figures; under the even-odd rule the
         // disc inside the ellipse is outside the shape.
         p.AddRectangle(TRectF(0, 0, 100, 100));
         p.AddEllipse(TRectF(20, 20, 80, 80));
       },
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 100, 100);
         cairo_new_sub_path(cr);
         CairoEllipse(cr, 50, 50, 30, 30, 0, 360);
         cairo_close_path(cr);
       }},
  };
}

// Owns a tiny surface only because cairo needs one to create a context. Nothing is painted, and
// the context is destroyed before the surface it draws on.
class TCairoContext {
 public:
  TCairoContext() : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4)), FContext(cairo_create(FSurface)) {}
  ~TCairoContext() {
    cairo_destroy(FContext);
    cairo_surface_destroy(FSurface);
  }
  cairo_t* operator*() const { return FContext; }

 private:
  cairo_surface_t* FSurface;
  cairo_t* FContext;
};

// The figures of cairo's flattened path, each closed figure ending at its start again.
std::vector<TPolygon> CairoFigures(cairo_t* cr) {
  std::vector<TPolygon> figures;
  cairo_path_t* path = cairo_copy_path_flat(cr);
  // Each element's header gives the number of data entries it spans, header included, so adding it
  // steps to the next element.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      // A flat path starts every figure with a move, so back() in the cases below always has a
      // figure.
      case CAIRO_PATH_MOVE_TO: figures.push_back({TPointF(float(d[1].point.x), float(d[1].point.y))}); break;
      case CAIRO_PATH_LINE_TO: figures.back().push_back(TPointF(float(d[1].point.x), float(d[1].point.y))); break;
      // Repeating the first point makes a closed figure end where it began, as the path's own
      // flattening does.
      case CAIRO_PATH_CLOSE_PATH: figures.back().push_back(figures.back().front()); break;
      case CAIRO_PATH_CURVE_TO: ADD_FAILURE() << "a flat path holds no curves"; break;
    }
  }
  cairo_path_destroy(path);
  // cairo starts a new figure at the start point after each close; drop the empty ones.
  std::erase_if(figures, [](const TPolygon& f) { return f.size() < 2; });
  return figures;
}

// Projects P onto the line through A and B, clamps the parameter to the segment and measures to
// that point; a zero-length segment measures to A. P(5, 5) against A(0, 0) and B(10, 0) gives t =
// 0.5 and distance 5.
double DistanceToSegment(const TPointF& P, const TPointF& A, const TPointF& B) {
  const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((double(P.X) - A.X) * dx + (double(P.Y) - A.Y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(A.X + t * dx - P.X, A.Y + t * dy - P.Y);
}

// The largest distance from a point of From to the nearest segment of To.
double MaxDistance(const std::vector<TPolygon>& From, const std::vector<TPolygon>& To) {
  // One-sided: a flattening can lie on a part of the other without covering it, which is why the
  // tests check both directions.
  double worst = 0;
  for (const TPolygon& figure : From) {
    for (const TPointF& p : figure) {
      // With no segment in To the distance stays infinite, so an empty comparison fails every
      // bound rather than passing.
      double best = INFINITY;
      for (const TPolygon& other : To)
        for (std::size_t i = 1; i < other.size(); ++i)
          best = std::min(best, DistanceToSegment(p, other[i - 1], other[i]));
      worst = std::max(worst, best);
    }
  }
  return worst;
}

class PathAgainstCairo : public ::testing::TestWithParam<TShape> {
 protected:
  // cairo's tolerance of 0.01 makes its flattening far finer than the 0.25 used for the path, so
  // the comparisons mostly measure the path's own error.
  void SetUp() override {
    GetParam().Build(FPath);
    cairo_set_tolerance(*FCairo, 0.01);
    GetParam().BuildCairo(*FCairo);
  }
  TVKOZRLGraphicsPath FPath;
  // gtest makes a new fixture for each test, so each shape is built fresh every time.
  TCairoContext FCairo;
};

TEST_P(PathAgainstCairo, BoundsMatchCairoPathExtents) {
  double x1, y1, x2, y2;
  cairo_path_extents(*FCairo, &x1, &y1, &x2, &y2);
  const TRectF bounds = FPath.GetBounds();
  // cairo keeps coordinates in 24.8 fixed point and approximates arcs its own way.
  EXPECT_NEAR(bounds.Left, x1, 0.05);
  EXPECT_NEAR(bounds.Top, y1, 0.05);
  EXPECT_NEAR(bounds.Right, x2, 0.05);
  EXPECT_NEAR(bounds.Bottom, y2, 0.05);
}

// Figure counts must agree, and every point of each flattening must lie within 0.05 of the other's
// outline.
TEST_P(PathAgainstCairo, FlatteningStaysOnCairosFlattening) {
  const std::vector<TPolygon> ours = FPath.FlattenToFigures(0.25f);
  const std::vector<TPolygon> cairo = CairoFigures(*FCairo);
  ASSERT_EQ(ours.size(), cairo.size());
  EXPECT_LT(MaxDistance(ours, cairo), 0.05);
  EXPECT_LT(MaxDistance(cairo, ours), 0.05);
}

// Samples a grid 3.7 apart that reaches 2.5 past the bounds on every side, so points inside and
// outside each shape are both tested. At least 21 must survive the skip below.
TEST_P(PathAgainstCairo, HitTestAgreesWithCairosEvenOddFill) {
  cairo_set_fill_rule(*FCairo, CAIRO_FILL_RULE_EVEN_ODD);
  const TRectF bounds = FPath.GetBounds();
  int checked = 0;
  for (float y = bounds.Top - 2.5f; y <= bounds.Bottom + 2.5f; y += 3.7f) {
    for (float x = bounds.Left - 2.5f; x <= bounds.Right + 2.5f; x += 3.7f) {
      // Points close to the outline may fall either way.
      const std::vector<TPolygon> figures = FPath.FlattenToFigures(0.25f);
      // A one-point figure makes MaxDistance the distance from (x, y) to the nearest outline
      // segment.
      if (MaxDistance({{TPointF(x, y)}}, figures) < 0.1) continue;
      // IsPointVisible is expected to follow the even-odd rule, so the ring's inner disc counts as
      // outside.
      EXPECT_EQ(FPath.IsPointVisible(TPointF(x, y)), bool(cairo_in_fill(*FCairo, x, y))) << x << ", " << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathAgainstCairo, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.Name; });

// A cubic stores its three points as three ppkCurveTo records, and the close record carries the
// figure's start. An empty path reports (0, 0) as its last point, and GetPoint raises EListError
// on either side of the range.
TEST(GraphicsPath, PointRecordsAndLastPoint) {
  TVKOZRLGraphicsPath p;
  EXPECT_EQ(p.LastPoint(), TPointF(0, 0));
  p.MoveTo(TPointF(1, 2));
  p.LineTo(TPointF(3, 4));
  p.CurveTo(TPointF(5, 6), TPointF(7, 8), TPointF(9, 10));
  p.ClosePath();
  const std::vector<TVKOZRLGraphicsPathPoint> expected = {{ppkMoveTo, TPointF(1, 2)},   {ppkLineTo, TPointF(3, 4)},
                                                          {ppkCurveTo, TPointF(5, 6)},  {ppkCurveTo, TPointF(7, 8)},
                                                          {ppkCurveTo, TPointF(9, 10)}, {ppkClose, TPointF(1, 2)}};
  ASSERT_EQ(p.GetCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.GetPoint(i), expected[i]) << i;
  // After a close the current point is the figure's start.
  EXPECT_EQ(p.LastPoint(), TPointF(1, 2));
  EXPECT_THROW(p.GetPoint(6), rtl::EListError);
  EXPECT_THROW(p.GetPoint(-1), rtl::EListError);
}

// After a close, LineTo first inserts a move to the closed figure's start, so the records are
// move, line, close, move, line.
TEST(GraphicsPath, DrawingAfterACloseStartsAtTheClosedFiguresStart) {
  TVKOZRLGraphicsPath p;
  p.MoveTo(TPointF(5, 5));
  p.LineTo(TPointF(10, 5));
  p.ClosePath();
  p.ClosePath();  // a second close adds nothing
  p.LineTo(TPointF(20, 20));
  ASSERT_EQ(p.GetCount(), 5);
  EXPECT_EQ(p.GetPoint(3), (TVKOZRLGraphicsPathPoint{ppkMoveTo, TPointF(5, 5)}));
  EXPECT_EQ(p.GetPoint(4), (TVKOZRLGraphicsPathPoint{ppkLineTo, TPointF(20, 20)}));
}

// For controls (0, 100) and (100, 100) the curve's y is 300t(1 - t), highest at t = 0.5 with 75,
// while the control points reach 100. An arc's bounds are its centre plus and minus its radii, and
// an empty path gives an empty rectangle.
TEST(GraphicsPath, BoundsAreTightNotControlPointBounds) {
  TVKOZRLGraphicsPath p;
  p.MoveTo(TPointF(0, 0));
  p.CurveTo(TPointF(0, 100), TPointF(100, 100), TPointF(100, 0));
  EXPECT_NEAR(p.GetBounds().Bottom, 75, 1e-4);
  TVKOZRLGraphicsPath arc;
  arc.AddArc(TPointF(50, 50), TPointF(20, 10), 0, 360);
  const TRectF b = arc.GetBounds();
  EXPECT_NEAR(b.Left, 30, 1e-3);
  EXPECT_NEAR(b.Top, 40, 1e-3);
  EXPECT_NEAR(b.Right, 70, 1e-3);
  EXPECT_NEAR(b.Bottom, 60, 1e-3);
  EXPECT_EQ(TVKOZRLGraphicsPath().GetBounds(), TRectF());
}

// Corners (10, 10, 0, 0) are normalised to (0, 0, 10, 10), and radius 20 is cut to 5, half of each
// side. (0.5, 0.5) is about 6.36 from the corner centre (5, 5), beyond that radius.
TEST(GraphicsPath, RectangleRadiiAreLimitedToHalfTheSides) {
  TVKOZRLGraphicsPath round;
  round.AddRectangle(TRectF(10, 10, 0, 0), 20, 20);  // reversed corners, radii too large
  EXPECT_EQ(round.GetBounds(), TRectF(0, 0, 10, 10));
  EXPECT_TRUE(round.IsPointVisible(TPointF(5, 5)));
  EXPECT_FALSE(round.IsPointVisible(TPointF(0.5f, 0.5f)));  // cut off by the round corner
  TVKOZRLGraphicsPath square;
  // A zero radius on either axis gives plain corners: a move, three lines and the close.
  square.AddRectangle(TRectF(0, 0, 10, 10), 5, 0);  // one radius 0: square corners
  EXPECT_EQ(square.GetCount(), 5);
  EXPECT_TRUE(square.IsPointVisible(TPointF(0.5f, 0.5f)));
}

TEST(GraphicsPath, ApplyMatrixMovesEveryPointAndTheBounds) {
  TVKOZRLGraphicsPath p;
  p.AddRectangle(TRectF(0, 0, 10, 20));
  // Scaling comes first and then translating, so (10, 20) goes to (20, 40) and then (25, 45). The
  // last point, the closed figure's start (0, 0), lands on (5, 5).
  p.ApplyMatrix(MatrixMultiply(MatrixCreateScaling(2, 2), MatrixCreateTranslation(5, 5)));
  EXPECT_EQ(p.GetBounds(), TRectF(5, 5, 25, 45));
  EXPECT_EQ(p.LastPoint(), TPointF(5, 5));
}

// Three points make a move, two lines and a close, and flattening gives the polygon back, closed
// on its first point. A single point adds nothing, appending the path to itself doubles it, and a
// nil path is ignored.
TEST(GraphicsPath, AddPolygonAndAddPath) {
  TVKOZRLGraphicsPath p;
  p.AddPolygon({TPointF(0, 0), TPointF(10, 0), TPointF(0, 10)});
  EXPECT_EQ(p.GetCount(), 4);
  EXPECT_EQ(p.FlattenToPolygon(), (TPolygon{TPointF(0, 0), TPointF(10, 0), TPointF(0, 10), TPointF(0, 0)}));
  p.AddPolygon({TPointF(1, 1)});
  EXPECT_EQ(p.GetCount(), 4);
  p.AddPath(&p);
  EXPECT_EQ(p.GetCount(), 8);
  p.AddPath(nullptr);
  EXPECT_EQ(p.GetCount(), 8);
}

// Count 4 gives five points at t = 0, 0.25, and so on up to 1; the middle one is (50, 75), as for
// the curve in the bounds test. A count of 0 still gives the start and the end.
TEST(GraphicsPath, CreateBezierGivesCountSegmentsFromStartToEnd) {
  const TPolygon points =
      TVKOZRLGraphicsPath::CreateBezier(TPointF(0, 0), TPointF(0, 100), TPointF(100, 100), TPointF(100, 0), 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), TPointF(0, 0));
  EXPECT_EQ(points.back(), TPointF(100, 0));
  EXPECT_NEAR(points[2].X, 50, 1e-4);
  EXPECT_NEAR(points[2].Y, 75, 1e-4);
  EXPECT_EQ(TVKOZRLGraphicsPath::CreateBezier(TPointF(), TPointF(), TPointF(), TPointF(1, 1), 0).size(), 2u);
}

struct TFlatnessCase {
  float Flatness;
  std::size_t Points;  // of a straight curve of length 100 after its start point
};

void PrintTo(const TFlatnessCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Flatness, ARow.Points);
}

class FlattenSegments : public ::testing::TestWithParam<TFlatnessCase> {};

// Controls at a third and two thirds of the way make a straight curve of length 100, so the
// expected count is 100 divided by the flatness.
TEST_P(FlattenSegments, CurveSegmentsAreLengthOverFlatness) {
  TVKOZRLGraphicsPath p;
  p.MoveTo(TPointF(0, 0));
  p.CurveTo(TPointF(100.0f / 3, 0), TPointF(200.0f / 3, 0), TPointF(100, 0));
  EXPECT_EQ(p.FlattenToPolygon(GetParam().Flatness).size(), GetParam().Points + 1);
}

// Flatness 10 gives 10 segments and 1 gives 100. 0 and negative values are raised to 0.05, giving
// 2000. 80 gives 1.25, rounded to 1, and 200 gives 0.5, which still yields one line.
INSTANTIATE_TEST_SUITE_P(Flatness, FlattenSegments,
                         ::testing::Values(TFlatnessCase{10, 10}, TFlatnessCase{1, 100},
                                           TFlatnessCase{0, 2000},   // below the minimum: 0.05
                                           TFlatnessCase{-3, 2000},  // negative: 0.05 too
                                           TFlatnessCase{80, 1},     // 1.25 rounds to 1: one line
                                           TFlatnessCase{200, 1}));

// Coordinates of 1e30 would call for an enormous number of segments; the count is capped at
// kMaxCurveSegments, plus the start point.
TEST(GraphicsPath, HugeCurvesAreFlattenedIntoABoundedNumberOfSegments) {
  TVKOZRLGraphicsPath p;
  p.MoveTo(TPointF(0, 0));
  p.CurveTo(TPointF(1e30f, 0), TPointF(1e30f, 1e30f), TPointF(0, 1e30f));
  EXPECT_LE(p.FlattenToPolygon(0.25f).size(), std::size_t(TVKOZRLGraphicsPath::kMaxCurveSegments) + 1);
}

// In the concave polygon the vertex (5, 3) cuts a notch between (10, 10) and (0, 10), so (5, 8)
// lies outside. An empty polygon contains nothing, and neither does a two-point one, even for a
// point on its segment.
TEST(PointInPoly, InsideOutsideAndDegenerate) {
  const TPolygon concave = {TPointF(0, 0), TPointF(10, 0), TPointF(10, 10), TPointF(5, 3), TPointF(0, 10)};
  EXPECT_TRUE(PointInPoly(TPointF(2, 2), concave));
  EXPECT_TRUE(PointInPoly(TPointF(9, 8), concave));
  EXPECT_FALSE(PointInPoly(TPointF(5, 8), concave));  // in the notch
  EXPECT_FALSE(PointInPoly(TPointF(-1, 5), concave));
  EXPECT_FALSE(PointInPoly(TPointF(11, 5), concave));
  EXPECT_FALSE(PointInPoly(TPointF(0, 0), {}));
  EXPECT_FALSE(PointInPoly(TPointF(1, 0), {TPointF(0, 0), TPointF(2, 0)}));
}

}  // namespace
}  // namespace vkozrl
