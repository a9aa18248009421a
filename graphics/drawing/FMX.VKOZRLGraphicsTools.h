#pragma once
// Magic-wand selection and small polygon helpers: from a seed pixel the region of similar
// colour is grown, its outline traced and simplified into a polygon. Free functions
// without state; every call works on its own copies, the caller's bitmap and polygon stay
// as they were.
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Bitmap.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace vkozrl {

// Marked pixels, indexed [x][y].
using TBool2DArray = std::vector<std::vector<bool>>;

// The outline, one pixel outside the region of pixels whose red, green and blue each differ
// from the seed pixel (Round(AX), Round(AY)) by at most ATolerance x 150, grown breadth first
// from the seed through its four neighbours. The larger APrecision is relative to
// AMaxPrecision, the more outline points are kept; an AMaxPrecision of 0 keeps them all.
// Empty for a seed outside the bitmap (or NaN), a bitmap that cannot be mapped, or a region
// of nothing. Errors of copying or mapping the bitmap propagate.
TVKOZRLGraphicsPathPolygon GetMagicWandPolygon(const TVKOZRLBitmap& ABitmap, rtl::Single AX, rtl::Single AY,
                                               rtl::Single ATolerance, rtl::Single APrecision,
                                               rtl::Single AMaxPrecision);

// Traces the outline of the marked pixels of AVisited within ABitmap's width and height
// (entries AVisited lacks count as unmarked), sets each outline point's pixel in
// ABitmapData to opaque blue and simplifies the outline as GetMagicWandPolygon does. Empty
// when no pixel is marked.
TVKOZRLGraphicsPathPolygon CalcWandPoly(fmx::TBitmapData& ABitmapData, const fmx::TBitmap& ABitmap,
                                        const TBool2DArray& AVisited, rtl::Single APrecision,
                                        rtl::Single AMaxPrecision);

// The colour of the pixel (Round(AX), Round(AY)); 0 for a point outside the bitmap.
TAlphaColor GetPixel(const TVKOZRLBitmap& ABitmap, rtl::Single AX, rtl::Single AY);

// The smallest rectangle holding every point; (-1, -1, -1, -1) for an empty polygon.
TRectF GetPolygonBoundsRect(const TVKOZRLGraphicsPathPolygon& APolygon);

// A copy with APoint before position AIndex (clamped to 0 ... Length).
TVKOZRLGraphicsPathPolygon InsertPointInPolygon(const TVKOZRLGraphicsPathPolygon& APolygon, TPointF APoint,
                                                rtl::Integer AIndex);
// A copy without the point at AIndex; an index outside the polygon removes nothing.
TVKOZRLGraphicsPathPolygon RemovePointInPolygon(const TVKOZRLGraphicsPathPolygon& APolygon, rtl::Integer AIndex);

}  // namespace vkozrl
