#pragma once
// Translation of the canvas's paths, brushes and pens into cairo: the one place that
// maps the framework's drawing values onto cairo's.
#include <cairo.h>

#include "platform/fmx/Canvas.h"

namespace fmx {

void SetCairoColor(cairo_t* Context, TAlphaColor Color);
// Replaces the current path with APath.
void AppendCairoPath(cairo_t* Context, const TPathData& APath);
// A pattern painting ABrush over Bounds (user space); nil when the brush paints nothing.
// The caller destroys it.
cairo_pattern_t* CreateCairoPattern(const TBrush& ABrush, const rtl::TRectF& Bounds);
// Line width, cap, join and dash of AStroke.
void SetCairoPen(cairo_t* Context, const TStrokeBrush& AStroke);

}  // namespace fmx
