/*
 * Builds a figure as a flat list of points: MoveTo starts a figure, LineTo and CurveTo extend it,
 * and a Close entry ends it, so there is a current point only while the last entry is not Close.
 * Each arc, pie, ellipse and rounded corner is cut into Bezier curves by ArcToCurves through
 * AppendArc. AppendArc assumes the current point already sits at the arc's start, so each public
 * builder places that point first with MoveTo or LineTo.
 */
#include "platform/ui/PathData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/CurveGeometry.h"

namespace fmx {

bool TPathData::HasCurrentPoint() const { return !FPoints.empty() && FPoints.back().Kind != TPathPointKind::Close; }

void TPathData::StartFigureIfNeeded() {
  // A closed figure restarts at its last MoveTo point, where its closing line brought it back; an
  // empty path starts at (0, 0).
  if (HasCurrentPoint()) return;
  auto lastMove = std::find_if(FPoints.rbegin(), FPoints.rend(),
                               [](const TPathPoint& p) { return p.Kind == TPathPointKind::MoveTo; });
  MoveTo(lastMove == FPoints.rend() ? rtl::TPointF() : lastMove->Point);
}

void TPathData::MoveTo(const rtl::TPointF& P) { FPoints.push_back({TPathPointKind::MoveTo, P}); }

void TPathData::LineTo(const rtl::TPointF& P) {
  StartFigureIfNeeded();
  FPoints.push_back({TPathPointKind::LineTo, P});
}

void TPathData::CurveTo(const rtl::TPointF& Control1, const rtl::TPointF& Control2, const rtl::TPointF& EndPoint) {
  StartFigureIfNeeded();
  FPoints.push_back({TPathPointKind::CurveTo, Control1});
  FPoints.push_back({TPathPointKind::CurveTo, Control2});
  FPoints.push_back({TPathPointKind::CurveTo, EndPoint});
}

void TPathData::ClosePath() {
  // The Close entry repeats the last point drawn, and a second ClosePath in a row adds nothing.
  if (HasCurrentPoint()) FPoints.push_back({TPathPointKind::Close, FPoints.back().Point});
}

void TPathData::AppendArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, double StartAngle,
                          double SweepAngle) {
  ArcToCurves(
      Center, Radius, StartAngle, SweepAngle,
      [this](const rtl::TPointF& C1, const rtl::TPointF& C2, const rtl::TPointF& End) { CurveTo(C1, C2, End); });
}

void TPathData::AddArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                       rtl::Single SweepAngle) {
  const rtl::TPointF start = PointOnEllipse(Center, Radius, StartAngle);
  // In AddPie the current point is Center, so this line is the slice's first radius.
  if (HasCurrentPoint())
    LineTo(start);
  else
    MoveTo(start);
  AppendArc(Center, Radius, StartAngle, SweepAngle);
}

void TPathData::AddPie(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
                       rtl::Single SweepAngle) {
  MoveTo(Center);
  AddArc(Center, Radius, StartAngle, SweepAngle);
  ClosePath();
}

void TPathData::AddEllipse(const rtl::TRectF& Rect) {
  const rtl::TPointF center((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2);
  const rtl::TPointF radius(Rect.Width() / 2, Rect.Height() / 2);
  MoveTo(PointOnEllipse(center, radius, 0));
  AppendArc(center, radius, 0, 360);
  ClosePath();
}

void TPathData::AddRectangle(const rtl::TRectF& Rect, rtl::Single XRadius, rtl::Single YRadius, TCorners Corners) {
  AddRectangleSides(Rect, XRadius, YRadius, Corners, AllSides);
}

void TPathData::AddRectangleSides(const rtl::TRectF& Rect, rtl::Single XRadius, rtl::Single YRadius, TCorners Corners,
                                  TSides Sides) {
  // The limit below would turn a NaN radius into square corners and an infinite one into
  // half the side: such a radius makes the whole figure not finite instead.
  const bool finiteRadii = std::isfinite(XRadius) && std::isfinite(YRadius);
  const rtl::Single nan = std::numeric_limits<rtl::Single>::quiet_NaN();
  const rtl::TRectF rect = finiteRadii ? Rect : rtl::TRectF(nan, nan, nan, nan);
  // With the NaN rectangle, rx and ry are NaN too, so no corner is rounded and every point is NaN.
  // Example: a 100 x 40 rectangle with both radii 30 gives rx 30 and ry 20.
  const double rx = std::min(std::abs(double(XRadius)), std::abs(double(rect.Width())) / 2);
  const double ry = std::min(std::abs(double(YRadius)), std::abs(double(rect.Height())) / 2);
  // Clockwise from the top side; corner i follows side i.
  struct TEdge {
    TSide Side;
    TCorner Corner;
    rtl::TPointF CornerPoint;
    int DirX, DirY;  // where the arc's centre lies from the corner point
    double ArcStart;
  };
  const TEdge edges[4] = {
      {TSide::Top, TCorner::TopRight, {rect.Right, rect.Top}, -1, 1, -90},
      {TSide::Right, TCorner::BottomRight, {rect.Right, rect.Bottom}, -1, -1, 0},
      {TSide::Bottom, TCorner::BottomLeft, {rect.Left, rect.Bottom}, 1, -1, 90},
      {TSide::Left, TCorner::TopLeft, {rect.Left, rect.Top}, 1, 1, 180},
  };
  // Corner i lies between side i and side i + 1, so it is rounded only when both are drawn and
  // both radii are above zero.
  auto rounded = [&](int i) {
    return rx > 0 && ry > 0 && Corners.Contains(edges[i].Corner) && Sides.Contains(edges[i].Side) &&
           Sides.Contains(edges[(i + 1) % 4].Side);
  };
  // Example: the top-right corner's centre is (Right - rx, Top + ry); angle -90 from it lands on
  // the top side and angle 0 on the right side.
  auto centre = [&](int i) {
    return rtl::TPointF(rtl::Single(edges[i].CornerPoint.X + edges[i].DirX * rx),
                        rtl::Single(edges[i].CornerPoint.Y + edges[i].DirY * ry));
  };
  auto radius = rtl::TPointF(rtl::Single(rx), rtl::Single(ry));
  // Where corner i's arc starts and ends (the corner point itself when square).
  auto arcStart = [&](int i) {
    return rounded(i) ? PointOnEllipse(centre(i), radius, edges[i].ArcStart) : edges[i].CornerPoint;
  };
  auto arcEnd = [&](int i) {
    return rounded(i) ? PointOnEllipse(centre(i), radius, edges[i].ArcStart + 90) : edges[i].CornerPoint;
  };

  // Drawing starts just after the first missing side, so each run of drawn sides becomes one open
  // figure and empty Sides appends nothing; with all four it starts on the right side and ends on
  // the top, back at its start.
  const bool closed = Sides == AllSides;
  int first = 0;
  if (!closed)
    while (first < 4 && Sides.Contains(edges[first].Side)) ++first;
  bool penDown = false;
  for (int j = 0; j < 4; ++j) {
    const int i = (first + 1 + j) % 4;
    if (!Sides.Contains(edges[i].Side)) {
      penDown = false;
      continue;
    }
    // A figure begins where the previous corner ends; after a gap that corner is square, so this
    // is its corner point. Example: Sides Top and Right give first 2, then one figure from the
    // top-left corner point, rounded at top-right, down to the bottom-right corner point.
    if (!penDown) MoveTo(arcEnd((i + 3) % 4));
    LineTo(arcStart(i));
    penDown = true;
    if (rounded(i)) AppendArc(centre(i), radius, edges[i].ArcStart, 90);
  }
  if (closed) ClosePath();
}

}  // namespace fmx
