#pragma once
// The library's drawing values in the framework's terms: fill and stroke as canvas
// brushes, the pixel-alignment modes as geometry, sides and text options. Shared
// by the back ends, so every back end paints a fill or a dash pattern alike. Corners and
// polygons as paths are in FMX.VKOZRLGraphics.FrameworkPaths.h.
#include "graphics/drawing/FMX.VKOZRLGraphics.FrameworkPaths.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Matrix.h"
#include "platform/ui/PathData.h"
#include "platform/ui/TextLayout.h"

namespace vkozrl {

// The fill's paint; its Opacity is not folded in (callers pass it as the shape's opacity).
// Gradients run left to right (horizontal), top to bottom (vertical) or along
// GradientAngle degrees (custom); a mirror colour splits the gradient into two halves.
// Gradient items come bounded (BoundedGradientItems).
fmx::TBrush FrameworkBrush(const TVKOZRLCustomGraphicsFill& AFill);
// The stroke's colour, width and dash pattern (dash and gap lengths are multiples of the
// width); its Opacity is not folded in either.
fmx::TStrokeBrush FrameworkStroke(const TVKOZRLCustomGraphicsStroke& AStroke);

// ShrinkAll moves every edge half a unit inwards, ExpandAll half a unit outwards, so that
// a one-unit line lands on whole pixels inside or outside the rectangle.
TRectF ModifiedRect(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AMode);
// LeftUp moves the point half a unit up and left, RightDown half a unit down and right.
TPointF ModifiedPoint(const TPointF& APoint, TVKOZRLGraphicsModifyPointMode AMode);

fmx::TSides FrameworkSides(TVKOZRLGraphicsSides ASides);
fmx::TTextOptions FrameworkTextOptions(bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                       TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                       rtl::Single AAngle);

// APath with every figure closed (AClose) or with every close left out.
fmx::TPathData WithFigures(const fmx::TPathData& APath, bool AClose);

// The matrix in the framework's terms; the all-zero matrix stands for no transformation.
fmx::TMatrix FrameworkMatrix(const TVKOZRLGraphicsMatrix& AMatrix);
TVKOZRLGraphicsMatrix LibraryMatrix(const fmx::TMatrix& AMatrix);

}  // namespace vkozrl
