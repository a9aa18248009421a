#pragma once
// Internal to platform/ui: the translation of the framework's paths, brushes and pens
// into cairo, the one place that maps the framework's drawing values onto cairo's (used by
// TPaintContext).
#include <cairo.h>

#include "platform/ui/Brush.h"
#include "platform/ui/PathData.h"

namespace fmx {

void SetCairoColor(cairo_t* Context, TAlphaColor Color);
// Replaces the current path with APath.
void AppendCairoPath(cairo_t* Context, const TPathData& APath);
// Line width, cap, join and dash of AStroke.
void SetCairoPen(cairo_t* Context, const TStrokeBrush& AStroke);

// Fill (non-zero winding) or stroke the current path of Context, the whole result
// multiplied by AOpacity (0..1): a solid brush takes it into its colour, any other is
// grouped over the shape's pixels only. The current path is used up, also when nothing is
// painted.
void FillCairoPath(cairo_t* Context, const TBrush& ABrush, rtl::Single AOpacity);
void StrokeCairoPath(cairo_t* Context, const TStrokeBrush& AStroke, rtl::Single AOpacity);
// The part ASrcRect (in the bitmap's pixels) of ABitmap painted into ADstRect, scaled
// smoothly or, with HighSpeed, to the nearest pixel; empty rectangles or bitmaps paint nothing.
void PaintCairoBitmap(cairo_t* Context, const TBitmap& ABitmap, const rtl::TRectF& ASrcRect,
                      const rtl::TRectF& ADstRect, rtl::Single AOpacity, bool HighSpeed);

}  // namespace fmx
