/*
 * Converts the library's drawing values into framework ones for a back end: fills become brushes
 * with gradient stops and positions, strokes become stroke brushes with dash patterns, and text,
 * sides and matrices are mapped field by field. Rectangles and points get half-pixel shifts, and
 * framework path data is copied with each figure optionally closed. LibraryMatrix maps a framework
 * matrix back.
 */
#include "graphics/backends/FMX.VKOZRLGraphics.FrameworkValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vkozrl {

namespace {

// Scales only the alpha byte by the opacity, clamped to 0..1, and leaves RGB alone: alpha 200 at
// opacity 0.5 gives 100, and opacity 2 counts as 1.
TAlphaColor WithOpacity(TAlphaColor AColor, rtl::Single AOpacity) {
  const double a = fmx::AlphaOf(AColor) * std::clamp(double(AOpacity), 0.0, 1.0);
  return (AColor & 0x00FFFFFF) | (TAlphaColor(std::lround(a)) << 24);
}

std::vector<fmx::TGradientPoint> GradientPoints(const TVKOZRLCustomGraphicsFill& AFill) {
  std::vector<fmx::TGradientPoint> points;
  // A collection with no items falls back to the two-colour or mirrored stops below.
  if (AFill.GradientMode() == gfgmCollection && !AFill.GradientItems().empty()) {
    for (const TVKOZRLGraphicsFillGradientItem& item : BoundedGradientItems(AFill.GradientItems()))
      points.push_back({WithOpacity(item.Color, item.Opacity), item.Position});
  } else if (AFill.ColorMirror() != 0) {
    // Two stops at 0.5 make a hard step at the middle: Color to ColorTo in the first half, then
    // ColorMirror to ColorMirrorTo in the second.
    points = {{AFill.Color(), 0}, {AFill.ColorTo(), 0.5f}, {AFill.ColorMirror(), 0.5f}, {AFill.ColorMirrorTo(), 1}};
  } else {
    points = {{AFill.Color(), 0}, {AFill.ColorTo(), 1}};
  }
  return points;
}

fmx::TGradient Gradient(const TVKOZRLCustomGraphicsFill& AFill) {
  fmx::TGradient g;
  g.Points = GradientPoints(AFill);
  // Radial gradients keep the default start and stop positions; orientation applies only to linear
  // ones.
  if (AFill.GradientType() == gfgtRadial) {
    g.Style = fmx::TGradientStyle::Radial;
    return g;
  }
  switch (AFill.Orientation()) {
    case gfoHorizontal:
      g.StartPosition = {0, 0};
      g.StopPosition = {1, 0};
      break;
    case gfoVertical:
      g.StartPosition = {0, 0};
      g.StopPosition = {0, 1};
      break;
    case gfoCustom: {
      // The angle is in degrees, and the line runs through the centre with half-length 0.5. At 45°
      // dx = dy ≈ 0.354, giving start (0.146, 0.146) and stop (0.854, 0.854); at 90° it matches
      // the vertical case.
      const double a = AFill.GradientAngle() * std::numbers::pi / 180;
      const float dx = float(std::cos(a) / 2), dy = float(std::sin(a) / 2);
      g.StartPosition = {0.5f - dx, 0.5f - dy};
      g.StopPosition = {0.5f + dx, 0.5f + dy};
      break;
    }
  }
  return g;
}

std::vector<rtl::Single> DashPattern(TVKOZRLGraphicsStrokeKind AKind, rtl::Single AWidth) {
  // A width of 0 or less gives a pattern for width 1, so the dashes never have zero length.
  const rtl::Single w = AWidth > 0 ? AWidth : 1;
  switch (AKind) {
    // Dash lengths are multiples of the width: width 2 gives {6, 2}.
    case gskDash: return {3 * w, w};
    case gskDot: return {w, w};
    case gskDashDot: return {3 * w, w, w, w};
    case gskDashDotDot: return {3 * w, w, w, w, w, w};
    case gskNone:
    case gskSolid: break;
  }
  // Solid and none strokes get an empty pattern, which leaves the line undashed.
  return {};
}

fmx::TTextAlign TextAlign(TVKOZRLGraphicsTextAlign AAlign) {
  switch (AAlign) {
    case gtaCenter: return fmx::TTextAlign::Center;
    case gtaTrailing: return fmx::TTextAlign::Trailing;
    case gtaLeading: break;
  }
  return fmx::TTextAlign::Leading;
}

fmx::TTextTrimming TextTrimming(TVKOZRLGraphicsTextTrimming ATrimming) {
  switch (ATrimming) {
    case gttCharacter: return fmx::TTextTrimming::Character;
    case gttWord: return fmx::TTextTrimming::Word;
    case gttNone: break;
  }
  return fmx::TTextTrimming::None;
}

}  // namespace

fmx::TBrush FrameworkBrush(const TVKOZRLCustomGraphicsFill& AFill) {
  fmx::TBrush brush;
  brush.Color = AFill.Color();
  switch (AFill.Kind()) {
    case gfkNone: brush.Kind = fmx::TBrushKind::None; break;
    case gfkSolid: brush.Kind = fmx::TBrushKind::Solid; break;
    case gfkGradient:
      brush.Kind = fmx::TBrushKind::Gradient;
      brush.Gradient = Gradient(AFill);
      break;
    case gfkTexture:
      // Any texture mode other than tile stretches the bitmap.
      brush.Kind = fmx::TBrushKind::Bitmap;
      brush.Bitmap = AFill.Texture();
      brush.WrapMode = AFill.TextureMode() == gtmTile ? fmx::TWrapMode::Tile : fmx::TWrapMode::Stretch;
      break;
  }
  return brush;
}

fmx::TStrokeBrush FrameworkStroke(const TVKOZRLCustomGraphicsStroke& AStroke) {
  fmx::TStrokeBrush stroke;
  // Every kind except none draws as a solid brush; the dashes come from Dash alone.
  stroke.Kind = AStroke.Kind() == gskNone ? fmx::TBrushKind::None : fmx::TBrushKind::Solid;
  stroke.Color = AStroke.Color();
  stroke.Thickness = AStroke.Width();
  stroke.Dash = DashPattern(AStroke.Kind(), AStroke.Width());
  return stroke;
}

TRectF ModifiedRect(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AMode) {
  // Shrink moves each edge 0.5 inward, so (0, 0, 10, 10) becomes (0.5, 0.5, 9.5, 9.5); expand
  // moves each edge outward, and any other mode leaves the rectangle as it is.
  const rtl::Single d = AMode == gcrmShrinkAll ? 0.5f : AMode == gcrmExpandAll ? -0.5f : 0;
  return TRectF(ARect.Left + d, ARect.Top + d, ARect.Right - d, ARect.Bottom - d);
}

TPointF ModifiedPoint(const TPointF& APoint, TVKOZRLGraphicsModifyPointMode AMode) {
  // Both coordinates shift by the same amount, along the diagonal.
  const rtl::Single d = AMode == gcpmLeftUp ? -0.5f : AMode == gcpmRightDown ? 0.5f : 0;
  return TPointF(APoint.X + d, APoint.Y + d);
}

fmx::TSides FrameworkSides(TVKOZRLGraphicsSides ASides) {
  fmx::TSides sides;
  if (ASides.Contains(gsLeft)) sides.Include(fmx::TSide::Left);
  if (ASides.Contains(gsTop)) sides.Include(fmx::TSide::Top);
  if (ASides.Contains(gsRight)) sides.Include(fmx::TSide::Right);
  if (ASides.Contains(gsBottom)) sides.Include(fmx::TSide::Bottom);
  return sides;
}

fmx::TTextOptions FrameworkTextOptions(bool AWordWrapping, TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                       TVKOZRLGraphicsTextAlign AVerticalAlign, TVKOZRLGraphicsTextTrimming ATrimming,
                                       rtl::Single AAngle) {
  fmx::TTextOptions options;
  options.WordWrap = AWordWrapping;
  options.HorzAlign = TextAlign(AHorizontalAlign);
  options.VertAlign = TextAlign(AVerticalAlign);
  options.Trimming = TextTrimming(ATrimming);
  options.Angle = AAngle;
  return options;
}

fmx::TPathData WithFigures(const fmx::TPathData& APath, bool AClose) {
  fmx::TPathData result;
  // open is true while a figure has drawn records since its last Close, so each figure gets
  // exactly one ClosePath when AClose is set.
  bool open = false;
  const std::vector<fmx::TPathPoint>& points = APath.Points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const rtl::TPointF& p = points[i].Point;
    switch (points[i].Kind) {
      case fmx::TPathPointKind::MoveTo:
        if (open && AClose) result.ClosePath();
        result.MoveTo(p);
        break;
      case fmx::TPathPointKind::LineTo: result.LineTo(p); break;
      case fmx::TPathPointKind::CurveTo:
        // A curve takes its point and the next two; with fewer than two left, the curve is dropped
        // and the loop ends.
        if (i + 2 < points.size()) result.CurveTo(p, points[i + 1].Point, points[i + 2].Point);
        i += 2;
        break;
      case fmx::TPathPointKind::Close:
        // Close records are copied only when AClose is set; otherwise every figure stays open.
        if (AClose) result.ClosePath();
        open = false;
        continue;
    }
    open = true;
  }
  if (open && AClose) result.ClosePath();
  return result;
}

fmx::TMatrix FrameworkMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  fmx::TMatrix result;
  // An empty matrix maps to a default-constructed framework matrix, not to its own fields.
  if (IsMatrixEmpty(AMatrix)) return result;
  result.m11 = AMatrix.m11, result.m12 = AMatrix.m12;
  result.m21 = AMatrix.m21, result.m22 = AMatrix.m22;
  result.m31 = AMatrix.m31, result.m32 = AMatrix.m32;
  return result;
}

TVKOZRLGraphicsMatrix LibraryMatrix(const fmx::TMatrix& AMatrix) {
  // Only the six affine entries are copied; the rest keep their identity values.
  TVKOZRLGraphicsMatrix result = MatrixIdentity();
  result.m11 = AMatrix.m11, result.m12 = AMatrix.m12;
  result.m21 = AMatrix.m21, result.m22 = AMatrix.m22;
  result.m31 = AMatrix.m31, result.m32 = AMatrix.m32;
  return result;
}

}  // namespace vkozrl
