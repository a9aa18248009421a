/*
 * Converts library corner sets, point lists and recorded paths into framework path data, and each
 * call builds a fresh fmx::TPathData. Corner flags map one to one. A point list becomes a move to
 * its first point followed by lines to the rest. A recorded path is replayed point by point, with
 * each curve taking three points.
 */
#include "graphics/drawing/FMX.VKOZRLGraphics.FrameworkPaths.h"

namespace vkozrl {

fmx::TCorners FrameworkCorners(TVKOZRLGraphicsCorners ACorners) {
  fmx::TCorners corners;
  if (ACorners.Contains(gcTopLeft)) corners.Include(fmx::TCorner::TopLeft);
  if (ACorners.Contains(gcTopRight)) corners.Include(fmx::TCorner::TopRight);
  if (ACorners.Contains(gcBottomLeft)) corners.Include(fmx::TCorner::BottomLeft);
  if (ACorners.Contains(gcBottomRight)) corners.Include(fmx::TCorner::BottomRight);
  return corners;
}

fmx::TPathData PolygonPath(const TVKOZRLGraphicsPathPolygon& APoints, bool AClosed) {
  fmx::TPathData path;
  // No points give an empty path, so front() is never read on an empty list.
  if (APoints.empty()) return path;
  path.MoveTo(APoints.front());
  for (std::size_t i = 1; i < APoints.size(); ++i) path.LineTo(APoints[i]);
  if (AClosed) path.ClosePath();
  return path;
}

fmx::TPathData FrameworkPath(const TVKOZRLGraphicsPath& APath) {
  fmx::TPathData result;
  const std::vector<TVKOZRLGraphicsPathPoint>& points = APath.Points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TPointF& p = points[i].Point;
    switch (points[i].Kind) {
      case ppkMoveTo: result.MoveTo(p); break;
      case ppkLineTo: result.LineTo(p); break;
      // A curve uses this point and the next two as its three curve points. When fewer than two
      // points follow, no curve is added, and the skip of two ends the loop.
      case ppkCurveTo:
        if (i + 2 < points.size()) result.CurveTo(p, points[i + 1].Point, points[i + 2].Point);
        i += 2;
        break;
      case ppkClose: result.ClosePath(); break;
    }
  }
  return result;
}

}  // namespace vkozrl
