#include "platform/ui/CurveGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "rtl/Numbers.h"

namespace fmx {

using rtl::Integer;
using rtl::Single;
using rtl::TPointF;

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TPointF Point(double X, double Y) { return TPointF(Single(X), Single(Y)); }

}  // namespace

TPointF PointOnEllipse(const TPointF& ACenter, const TPointF& ARadius, double AAngle) {
  const double a = AAngle * kDegree;
  return Point(ACenter.X + ARadius.X * std::cos(a), ACenter.Y + ARadius.Y * std::sin(a));
}

// Each piece's control points lie on the tangents at 4/3 tan(piece / 4) of the radius.
void ArcToCurves(const TPointF& ACenter, const TPointF& ARadius, double AStartAngle, double ASweep,
                 const TCurveSink& ACurve) {
  if (!std::isfinite(ASweep) || !std::isfinite(AStartAngle)) {
    // One piece that is not finite either, so the painter refuses the figure; leaving the
    // arc out would paint what is around it (a pie's sides).
    const TPointF nan = Point(kNaN, kNaN);
    ACurve(nan, nan, nan);
    return;
  }
  const double sweep = std::clamp(ASweep, -360.0, 360.0);
  const int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / 90 - 1e-9)));
  const double step = sweep * kDegree / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  const double cx = ACenter.X, cy = ACenter.Y, rx = ARadius.X, ry = ARadius.Y;
  double a0 = AStartAngle * kDegree;
  for (int i = 0; i < pieces; ++i) {
    const double a1 = a0 + step;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    ACurve(Point(cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0)),
           Point(cx + rx * (c1 + k * s1), cy + ry * (s1 - k * c1)), Point(cx + rx * c1, cy + ry * s1));
    a0 = a1;
  }
}

std::vector<TPointF> BezierPoints(const TPointF& P0, const TPointF& P1, const TPointF& P2, const TPointF& P3,
                                  Integer ACount) {
  const Integer count = std::max<Integer>(ACount, 1);
  std::vector<TPointF> result;
  result.reserve(std::size_t(count) + 1);
  for (Integer i = 0; i <= count; ++i) {
    const double t = double(i) / count, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    result.push_back(Point(a * P0.X + b * P1.X + c * P2.X + d * P3.X, a * P0.Y + b * P1.Y + c * P2.Y + d * P3.Y));
  }
  result.back() = P3;
  return result;
}

Integer CurveSegmentCount(const TPointF& P0, const TPointF& P1, const TPointF& P2, const TPointF& P3,
                          Single AFlatness) {
  const double flatness = std::max<double>(AFlatness, kMinFlatness);
  const double length = PolylineLength(BezierPoints(P0, P1, P2, P3, 6));
  // A single line to P3 would drop a control point that is not finite; two segments keep
  // it in their middle point.
  if (!std::isfinite(length)) return 2;
  return Integer(std::min<rtl::Int64>(rtl::Round(length / flatness), kMaxCurveSegments));
}

double PolylineLength(const std::vector<TPointF>& APoints) {
  double length = 0;
  for (std::size_t i = 1; i < APoints.size(); ++i)
    length += std::hypot(double(APoints[i].X) - APoints[i - 1].X, double(APoints[i].Y) - APoints[i - 1].Y);
  return length;
}

}  // namespace fmx
