#pragma once
// The brushes the canvas and the native graphics context paint with: solid colours,
// gradients and bitmaps, and the pen of a stroke.
#include <vector>

#include "platform/ui/Pixels.h"
#include "rtl/Geometry.h"

namespace fmx {

class TBitmap;

enum class TBrushKind { None, Solid, Gradient, Bitmap };
enum class TGradientStyle { Linear, Radial };

struct TGradientPoint {
  TAlphaColor Color = 0;
  rtl::Single Offset = 0;  // 0..1 along the gradient
};

struct TGradient {
  TGradientStyle Style = TGradientStyle::Linear;
  std::vector<TGradientPoint> Points;
  // Positions are fractions of the painted shape's bounds: (0, 0) its top-left corner,
  // (1, 1) its bottom-right one. Linear runs from StartPosition to StopPosition; radial
  // from RadialCenter out to the ellipse with radii RadialRadius.
  rtl::TPointF StartPosition{0, 0};
  rtl::TPointF StopPosition{0, 1};
  rtl::TPointF RadialCenter{0.5f, 0.5f};
  rtl::TPointF RadialRadius{0.5f, 0.5f};
};

// Tile repeats the bitmap at its own size from the shape's top-left corner; Stretch
// fits it to the shape's bounds.
enum class TWrapMode { Tile, Stretch };

struct TBrush {
  TBrushKind Kind = TBrushKind::Solid;
  TAlphaColor Color = TAlphaColors::Black;
  TGradient Gradient;
  const TBitmap* Bitmap = nullptr;  // not owned; must outlive the drawing calls
  TWrapMode WrapMode = TWrapMode::Tile;
};

enum class TStrokeCap { Flat, Round, Square };
enum class TStrokeJoin { Miter, Round, Bevel };

struct TStrokeBrush : TBrush {
  rtl::Single Thickness = 1;
  TStrokeCap Cap = TStrokeCap::Flat;
  TStrokeJoin Join = TStrokeJoin::Miter;
  // Dash and gap lengths in logical units, alternating; empty draws a solid line.
  std::vector<rtl::Single> Dash;
  rtl::Single DashOffset = 0;
};

}  // namespace fmx
