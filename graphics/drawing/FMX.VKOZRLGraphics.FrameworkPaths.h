#pragma once
// Library shapes as framework paths (fmx::TPathData), the one conversion for the painting
// back ends and the SVG writer.
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/PathData.h"

namespace vkozrl {

fmx::TCorners FrameworkCorners(TVKOZRLGraphicsCorners ACorners);
// The outline through the points: closed for a polygon, open for a polyline.
fmx::TPathData PolygonPath(const TVKOZRLGraphicsPathPolygon& APoints, bool AClosed);
// APath as it was built: its figures, curves and closes.
fmx::TPathData FrameworkPath(const TVKOZRLGraphicsPath& APath);

}  // namespace vkozrl
