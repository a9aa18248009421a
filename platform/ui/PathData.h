#pragma once
// TPathData: a figure made of straight and cubic Bezier segments, the shape language
// of the canvas. Arcs, ellipses and rounded corners are stored as Bezier curves. A
// coordinate, size, radius or angle that is not finite leaves points that are not finite
// either (never a clamped finite figure), so the paint context draws nothing for it.
#include <vector>

#include "rtl/Geometry.h"
#include "rtl/Set.h"

namespace fmx {

enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight };
using TCorners = rtl::TSet<TCorner>;
inline constexpr TCorners AllCorners{TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft, TCorner::BottomRight};
enum class TSide { Top, Left, Bottom, Right };
using TSides = rtl::TSet<TSide>;
inline constexpr TSides AllSides{TSide::Top, TSide::Left, TSide::Bottom, TSide::Right};

// A curve takes three points in a row: two control points and the end point.
enum class TPathPointKind { MoveTo, LineTo, CurveTo, Close };

struct TPathPoint {
  TPathPointKind Kind = TPathPointKind::MoveTo;
  rtl::TPointF Point;
  bool operator==(const TPathPoint&) const = default;
};

class TPathData {
 public:
  void MoveTo(const rtl::TPointF& P);
  // Without a current point (empty path or after ClosePath) these start a figure at
  // the end of the last closed one, or at (0, 0).
  void LineTo(const rtl::TPointF& P);
  void CurveTo(const rtl::TPointF& Control1, const rtl::TPointF& Control2, const rtl::TPointF& EndPoint);
  // Closes the current figure; nothing without one.
  void ClosePath();

  // Angles in degrees, clockwise on the screen, 0 pointing right; the arc of the
  // ellipse with radii Radius around Center. It starts a new figure when there is no
  // current point and is joined with a line otherwise.
  void AddArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle);
  // The pie slice of that arc: a closed figure from Center along the arc and back.
  void AddPie(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle);
  // A closed figure, clockwise, starting at the rightmost point.
  void AddEllipse(const rtl::TRectF& Rect);
  // A closed rectangle whose corners in Corners are rounded with the radii (each
  // limited to half the rectangle's side).
  void AddRectangle(const rtl::TRectF& Rect, rtl::Single XRadius, rtl::Single YRadius, TCorners Corners = AllCorners);
  // The outline of only the sides in Sides, as open figures (one closed figure when
  // all four are present). A corner is rounded when it is in Corners and both of its
  // sides are drawn.
  void AddRectangleSides(const rtl::TRectF& Rect, rtl::Single XRadius, rtl::Single YRadius, TCorners Corners,
                         TSides Sides);

  void Clear() { FPoints.clear(); }
  bool IsEmpty() const { return FPoints.empty(); }
  int Count() const { return int(FPoints.size()); }
  const TPathPoint& operator[](int Index) const { return FPoints[std::size_t(Index)]; }
  const std::vector<TPathPoint>& Points() const { return FPoints; }

 private:
  bool HasCurrentPoint() const;
  void StartFigureIfNeeded();
  // Appends the arc's curves, assuming the current point is its start.
  void AppendArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, double StartAngle, double SweepAngle);

  std::vector<TPathPoint> FPoints;
};

}  // namespace fmx
