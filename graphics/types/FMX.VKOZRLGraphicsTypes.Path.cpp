// Path building, transforming, bounds and flattening.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/CurveGeometry.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// Bounds are computed in double precision and converted to Single only in Result.
struct TVec {
  double X, Y;
};

TVec ToVec(const TPointF& P) { return {P.X, P.Y}; }

// The cubic's point at t, for the bounds (flattening lives in the geometry core).
TVec BezierAt(const TVec& P0, const TVec& P1, const TVec& P2, const TVec& P3, double t) {
  const double u = 1 - t;
  // These are the cubic Bernstein weights, and they sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8
  // and 1/8.
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * P0.X + b * P1.X + c * P2.X + d * P3.X, a * P0.Y + b * P1.Y + c * P2.Y + d * P3.Y};
}

// Parameters in (0, 1) where one coordinate of the cubic p0..p3 has a zero derivative.
std::vector<double> CubicExtremaParameters(double p0, double p1, double p2, double p3) {
  // The derivative of the cubic, divided by nothing, expands to a*t^2 + b*t + c with these three
  // coefficients.
  const double a = 3 * (-p0 + 3 * p1 - 3 * p2 + p3);
  const double b = 6 * (p0 - 2 * p1 + p2);
  const double c = 3 * (p1 - p0);
  std::vector<double> roots;
  const auto keep = [&roots](double t) {
    // Parameters 0 and 1 are excluded because the end points of the curve are added to the bounds
    // elsewhere.
    if (t > 0 && t < 1) roots.push_back(t);
  };
  // When all three coefficients are zero, the coordinate is constant and has no interior extremum.
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  if (scale == 0) return roots;
  // If a is negligible next to the largest coefficient, the derivative is treated as linear. This
  // avoids dividing by a value near zero.
  if (std::fabs(a) <= 1e-12 * scale) {
    // When b is also zero, the derivative is the constant c, so the coordinate is monotone.
    if (b != 0) keep(-c / b);
    return roots;
  }
  const double disc = b * b - 4 * a * c;
  // A negative discriminant means the derivative never reaches zero, so the coordinate is monotone
  // on the curve.
  if (disc < 0) return roots;
  const double root = std::sqrt(disc);
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
  return roots;
}

// The edges start at +infinity and -infinity, so the first Add sets all four of them. FAny tells
// an empty path apart from a single point at the origin.
class TBoundsBuilder {
 public:
  void Add(const TVec& P) {
    FLeft = std::min(FLeft, P.X);
    FTop = std::min(FTop, P.Y);
    FRight = std::max(FRight, P.X);
    FBottom = std::max(FBottom, P.Y);
    FAny = true;
  }
  void AddCurve(const TVec& P0, const TVec& P1, const TVec& P2, const TVec& P3) {
    // P0 is not added here: it is the current point, and the previous step has already added it.
    Add(P3);
    for (double t : CubicExtremaParameters(P0.X, P1.X, P2.X, P3.X)) Add(BezierAt(P0, P1, P2, P3, t));
    for (double t : CubicExtremaParameters(P0.Y, P1.Y, P2.Y, P3.Y)) Add(BezierAt(P0, P1, P2, P3, t));
  }
  TRectF Result() const {
    if (!FAny) return TRectF();
    return TRectF(Single(FLeft), Single(FTop), Single(FRight), Single(FBottom));
  }

 private:
  double FLeft = std::numeric_limits<double>::infinity();
  double FTop = std::numeric_limits<double>::infinity();
  double FRight = -std::numeric_limits<double>::infinity();
  double FBottom = -std::numeric_limits<double>::infinity();
  bool FAny = false;
};

// Calls AVisit(kind, from, points...) for each drawing step: lines with their end point,
// curves with the three points after the current one. Incomplete curves are skipped.
template <class Visitor>
void WalkPath(const std::vector<TVKOZRLGraphicsPathPoint>& APoints, Visitor&& AVisit) {
  // current holds the end point of the previous step. It becomes the start point P0 of the next
  // curve.
  TPointF current;
  for (std::size_t i = 0; i < APoints.size(); ++i) {
    const TVKOZRLGraphicsPathPoint& p = APoints[i];
    switch (p.Kind) {
      case ppkMoveTo: AVisit.MoveTo(p.Point); break;
      case ppkLineTo: AVisit.LineTo(p.Point); break;
      case ppkCurveTo:
        // Fewer than three curve points remain, so these points are the tail of the list and the
        // walk ends.
        if (i + 2 >= APoints.size()) return;
        AVisit.CurveTo(current, p.Point, APoints[i + 1].Point, APoints[i + 2].Point);
        // The loop skips the two points this curve consumed. The assignment below then takes the
        // curve's end point as the new current point.
        i += 2;
        break;
      case ppkClose: AVisit.Close(p.Point); break;
    }
    current = APoints[i].Point;
  }
}

// ARect with Left <= Right and Top <= Bottom. A rectangle or a corner radius that is not
// finite gives NaN edges: min, max and the radius limit would drop a NaN, and the figure
// must stay not finite so that nothing is painted.
TRectF OrderedRect(const TRectF& ARect, Single ARX = 0, Single ARY = 0) {
  const Single values[] = {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ARX, ARY};
  if (!std::all_of(std::begin(values), std::end(values), [](Single V) { return std::isfinite(V); })) {
    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    return TRectF(nan, nan, nan, nan);
  }
  // Example: (10, 20, 0, 5) becomes (0, 5, 10, 20).
  return TRectF(std::min(ARect.Left, ARect.Right), std::min(ARect.Top, ARect.Bottom), std::max(ARect.Left, ARect.Right),
                std::max(ARect.Top, ARect.Bottom));
}

}  // namespace

// --- Building

bool TVKOZRLGraphicsPath::HasOpenFigure() const { return !FPoints.empty() && FPoints.back().Kind != ppkClose; }

// Add appends the raw record and does no figure bookkeeping; only MoveTo updates FFigureStart.
void TVKOZRLGraphicsPath::Add(TVKOZRLGraphicsPathPointKind AKind, const TPointF& APoint) {
  FPoints.push_back({AKind, APoint});
}

void TVKOZRLGraphicsPath::MoveTo(const TPointF& APoint) {
  Add(ppkMoveTo, APoint);
  // FFigureStart is kept so that ClosePath can write it into the close record, and so that a
  // figure started after a close begins at this point.
  FFigureStart = APoint;
}

void TVKOZRLGraphicsPath::ContinueFigure(const TPointF& AStartWhenEmpty) {
  // After a close the next figure starts where the closed one did.
  if (FPoints.empty())
    MoveTo(AStartWhenEmpty);
  else if (FPoints.back().Kind == ppkClose)
    MoveTo(FFigureStart);
}

void TVKOZRLGraphicsPath::LineTo(const TPointF& APoint) {
  if (FPoints.empty()) {
    // On an empty path, LineTo records only a move. The figure then holds one point and no line.
    MoveTo(APoint);
    return;
  }
  ContinueFigure(APoint);
  Add(ppkLineTo, APoint);
}

void TVKOZRLGraphicsPath::CurveTo(const TPointF& AControl1, const TPointF& AControl2, const TPointF& AEndPoint) {
  ContinueFigure(AControl1);
  // The three records are written in the order control 1, control 2, end. WalkPath and
  // FlattenToFigures read them back in that order.
  Add(ppkCurveTo, AControl1);
  Add(ppkCurveTo, AControl2);
  Add(ppkCurveTo, AEndPoint);
}

void TVKOZRLGraphicsPath::ClosePath() {
  // Because the last record is then a close, a second ClosePath in a row adds nothing.
  if (HasOpenFigure()) Add(ppkClose, FFigureStart);
}

void TVKOZRLGraphicsPath::AddLine(const TPointF& AFrom, const TPointF& ATo) {
  MoveTo(AFrom);
  LineTo(ATo);
}

void TVKOZRLGraphicsPath::AppendArcCurves(const TPointF& ACenter, const TPointF& ARadius, double AStartAngle,
                                          double ASweep) {
  // ArcToCurves reports each piece of the arc to this callback. Each piece goes through CurveTo,
  // which appends three points to the open figure.
  fmx::ArcToCurves(ACenter, ARadius, AStartAngle, ASweep,
                   [this](const TPointF& C1, const TPointF& C2, const TPointF& End) { CurveTo(C1, C2, End); });
}

void TVKOZRLGraphicsPath::AddArc(const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
                                 Single ASweepAngle) {
  const TPointF start = fmx::PointOnEllipse(ACenter, ARadius, AStartAngle);
  // An open figure is joined to the arc with a line. After a close, or on an empty path, the arc
  // starts a figure of its own.
  if (HasOpenFigure())
    LineTo(start);
  else
    MoveTo(start);
  // A zero sweep leaves just the start point.
  if (ASweepAngle != 0) AppendArcCurves(ACenter, ARadius, AStartAngle, ASweepAngle);
}

void TVKOZRLGraphicsPath::AddEllipse(const TRectF& ARect) {
  const TRectF rect = OrderedRect(ARect);
  // Example: the rectangle (0, 0, 20, 10) gives centre (10, 5), radius (10, 5) and a start point
  // of (20, 5), the point at angle 0.
  const TPointF center((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
  const TPointF radius(rect.Width() / 2, rect.Height() / 2);
  MoveTo(TPointF(rect.Right, center.Y));
  AppendArcCurves(center, radius, 0, 360);
  ClosePath();
}

void TVKOZRLGraphicsPath::AddRectangle(const TRectF& ARect, Single ARX, Single ARY) {
  const TRectF rect = OrderedRect(ARect, ARX, ARY);
  const Single left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  // Example: for a 20 x 10 rectangle, ARX 15 and ARY 3 become rx 10 and ry 3.
  const Single rx = std::clamp(ARX, Single(0), (right - left) / 2);
  const Single ry = std::clamp(ARY, Single(0), (bottom - top) / 2);
  // The test is written as a negation so that a NaN radius also takes the square-corner branch.
  if (!(rx > 0 && ry > 0)) {
    MoveTo(TPointF(left, top));
    LineTo(TPointF(right, top));
    LineTo(TPointF(right, bottom));
    LineTo(TPointF(left, bottom));
    ClosePath();
    return;
  }
  const TPointF radius(rx, ry);
  // The outline starts just after the top-left corner and runs clockwise. The corner arcs start at
  // -90, 0, 90 and 180 degrees and cover the top-right, bottom-right, bottom-left and top-left
  // corners in that order.
  MoveTo(TPointF(left + rx, top));
  LineTo(TPointF(right - rx, top));
  AppendArcCurves(TPointF(right - rx, top + ry), radius, -90, 90);
  LineTo(TPointF(right, bottom - ry));
  AppendArcCurves(TPointF(right - rx, bottom - ry), radius, 0, 90);
  LineTo(TPointF(left + rx, bottom));
  AppendArcCurves(TPointF(left + rx, bottom - ry), radius, 90, 90);
  LineTo(TPointF(left, top + ry));
  AppendArcCurves(TPointF(left + rx, top + ry), radius, 180, 90);
  ClosePath();
}

void TVKOZRLGraphicsPath::AddPolygon(const TVKOZRLGraphicsPathPolygon& APolygon) {
  // A single point would give a figure with no line, so polygons of fewer than two points add
  // nothing.
  if (APolygon.size() < 2) return;
  MoveTo(APolygon.front());
  for (std::size_t i = 1; i < APolygon.size(); ++i) LineTo(APolygon[i]);
  ClosePath();
}

void TVKOZRLGraphicsPath::AddPath(const TVKOZRLGraphicsPath* APath) {
  if (!APath) return;
  // The points are copied before inserting, because inserting a vector's own range into that same
  // vector is not allowed.
  const std::vector<TVKOZRLGraphicsPathPoint> points = APath->FPoints;  // APath may be this path
  FPoints.insert(FPoints.end(), points.begin(), points.end());
  // The appended path's figure start is taken over, so that a later ClosePath closes the appended
  // figure.
  FFigureStart = APath->FFigureStart;
}

void TVKOZRLGraphicsPath::Clear() {
  FPoints.clear();
  FFigureStart = TPointF();
}

void TVKOZRLGraphicsPath::ApplyMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  for (TVKOZRLGraphicsPathPoint& p : FPoints) p.Point = MatrixTransformPoint(AMatrix, p.Point);
  // The figure start is transformed along with the points, so that a later ClosePath or continued
  // figure stays in the same space.
  FFigureStart = MatrixTransformPoint(AMatrix, FFigureStart);
}

// --- Queries

const TVKOZRLGraphicsPathPoint& TVKOZRLGraphicsPath::GetPoint(Integer AIndex) const {
  // Both ends of the range are checked before the unchecked vector access that follows.
  if (AIndex < 0 || AIndex >= GetCount()) rtl::RaiseListIndexError(AIndex);
  return FPoints[std::size_t(AIndex)];
}

TPointF TVKOZRLGraphicsPath::LastPoint() const { return FPoints.empty() ? TPointF() : FPoints.back().Point; }

TRectF TVKOZRLGraphicsPath::GetBounds() const {
  struct TVisitor {
    TBoundsBuilder Bounds;
    void MoveTo(const TPointF& P) { Bounds.Add(ToVec(P)); }
    void LineTo(const TPointF& P) { Bounds.Add(ToVec(P)); }
    void CurveTo(const TPointF& P0, const TPointF& P1, const TPointF& P2, const TPointF& P3) {
      Bounds.AddCurve(ToVec(P0), ToVec(P1), ToVec(P2), ToVec(P3));
    }
    // A close adds nothing to the bounds, because its point is the figure start, which the move
    // has already added.
    void Close(const TPointF&) {}
  } visitor;
  WalkPath(FPoints, visitor);
  return visitor.Bounds.Result();
}

TVKOZRLGraphicsPathPolygon TVKOZRLGraphicsPath::CreateBezier(const TPointF& P0, const TPointF& P1, const TPointF& P2,
                                                             const TPointF& P3, Integer ACount) {
  return fmx::BezierPoints(P0, P1, P2, P3, ACount);
}

std::vector<TVKOZRLGraphicsPathPolygon> TVKOZRLGraphicsPath::FlattenToFigures(Single AFlatness) const {
  struct TVisitor {
    Single Flatness;
    std::vector<TVKOZRLGraphicsPathPolygon> Figures;
    // Each move opens a new polygon, and a line extends the last one. The building methods always
    // place a move before the first line or curve.
    void MoveTo(const TPointF& P) { Figures.push_back({P}); }
    void LineTo(const TPointF& P) { Figures.back().push_back(P); }
    void CurveTo(const TPointF& P0, const TPointF& P1, const TPointF& P2, const TPointF& P3) {
      const Integer segments = fmx::CurveSegmentCount(P0, P1, P2, P3, Flatness);
      TVKOZRLGraphicsPathPolygon& figure = Figures.back();
      // One segment or fewer reduces the curve to the chord to its end point.
      if (segments <= 1) {
        figure.push_back(P3);
        return;
      }
      const TVKOZRLGraphicsPathPolygon points = fmx::BezierPoints(P0, P1, P2, P3, segments);
      // The first point is dropped because it is P0, which already ends the figure.
      figure.insert(figure.end(), points.begin() + 1, points.end());
    }
    void Close(const TPointF& AStart) {
      // The start point is added only when the figure does not already end there, so a closed
      // figure does not repeat it.
      if (Figures.back().back() != AStart) Figures.back().push_back(AStart);
    }
  } visitor{AFlatness, {}};
  WalkPath(FPoints, visitor);
  return std::move(visitor.Figures);
}

TVKOZRLGraphicsPathPolygon TVKOZRLGraphicsPath::FlattenToPolygon(Single AFlatness) const {
  TVKOZRLGraphicsPathPolygon result;
  // The figures are joined back to back with no separator, so the end of one figure runs straight
  // into the start of the next.
  for (const TVKOZRLGraphicsPathPolygon& figure : FlattenToFigures(AFlatness))
    result.insert(result.end(), figure.begin(), figure.end());
  return result;
}

bool TVKOZRLGraphicsPath::IsPointVisible(const TPointF& APoint) const {
  // Even-odd over all figures: the parities of the figures add up.
  bool inside = false;
  // A point inside two nested figures is flipped twice and comes out false, so the inner figure
  // acts as a hole.
  for (const TVKOZRLGraphicsPathPolygon& figure : FlattenToFigures()) inside ^= PointInPoly(APoint, figure);
  return inside;
}

}  // namespace vkozrl
