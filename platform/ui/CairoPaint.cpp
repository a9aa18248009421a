#include "platform/ui/CairoPaint.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Bitmap.h"

namespace fmx {

namespace {

void AddColorStop(cairo_pattern_t* Pattern, double Offset, TAlphaColor Color) {
  cairo_pattern_add_color_stop_rgba(Pattern, Offset, RedOf(Color) / 255.0, GreenOf(Color) / 255.0,
                                    BlueOf(Color) / 255.0, AlphaOf(Color) / 255.0);
}

rtl::TPointF Within(const rtl::TRectF& Bounds, const rtl::TPointF& Fraction) {
  return rtl::TPointF(Bounds.Left + Fraction.X * Bounds.Width(), Bounds.Top + Fraction.Y * Bounds.Height());
}

cairo_pattern_t* CreateGradientPattern(const TGradient& G, const rtl::TRectF& Bounds) {
  if (G.Points.empty()) return nullptr;
  cairo_pattern_t* pattern;
  if (G.Style == TGradientStyle::Linear) {
    const rtl::TPointF a = Within(Bounds, G.StartPosition), b = Within(Bounds, G.StopPosition);
    pattern = cairo_pattern_create_linear(a.X, a.Y, b.X, b.Y);
  } else {
    // A unit circle in pattern space, stretched to the radii in user space.
    const rtl::TPointF c = Within(Bounds, G.RadialCenter);
    const double rx = G.RadialRadius.X * Bounds.Width(), ry = G.RadialRadius.Y * Bounds.Height();
    if (rx <= 0 || ry <= 0) return nullptr;
    pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1 / rx, 1 / ry);
    cairo_matrix_translate(&m, -c.X, -c.Y);
    cairo_pattern_set_matrix(pattern, &m);
  }
  for (const TGradientPoint& p : G.Points) AddColorStop(pattern, p.Offset, p.Color);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  return pattern;
}

cairo_pattern_t* CreateBitmapPattern(const TBitmap& B, TWrapMode Mode, const rtl::TRectF& Bounds) {
  if (B.IsEmpty() || Bounds.Width() <= 0 || Bounds.Height() <= 0) return nullptr;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(B.Surface());
  cairo_matrix_t m;
  if (Mode == TWrapMode::Tile) {
    cairo_matrix_init_scale(&m, B.BitmapScale(), B.BitmapScale());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  } else {
    cairo_matrix_init_scale(&m, B.Width() / Bounds.Width(), B.Height() / Bounds.Height());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  cairo_matrix_translate(&m, -Bounds.Left, -Bounds.Top);
  cairo_pattern_set_matrix(pattern, &m);
  return pattern;
}

// A pattern painting a gradient or bitmap brush over Bounds (user space); nil when it paints
// nothing.
cairo_pattern_t* CreateShadedPattern(const TBrush& ABrush, const rtl::TRectF& Bounds) {
  if (ABrush.Kind == TBrushKind::Gradient) return CreateGradientPattern(ABrush.Gradient, Bounds);
  if (ABrush.Kind == TBrushKind::Bitmap && ABrush.Bitmap)
    return CreateBitmapPattern(*ABrush.Bitmap, ABrush.WrapMode, Bounds);
  return nullptr;
}

// A box in user space, kept in doubles so that the pixels it covers are found exactly.
struct TUserExtents {
  double X1, Y1, X2, Y2;
  rtl::TRectF Rect() const { return rtl::TRectF(rtl::Single(X1), rtl::Single(Y1), rtl::Single(X2), rtl::Single(Y2)); }
};

// What a fill of the current path can touch.
TUserExtents FillExtents(cairo_t* Context) {
  TUserExtents e;
  cairo_path_extents(Context, &e.X1, &e.Y1, &e.X2, &e.Y2);
  return e;
}

// What a stroke of the current path with the current pen can touch.
TUserExtents StrokeExtents(cairo_t* Context) {
  TUserExtents e;
  cairo_stroke_extents(Context, &e.X1, &e.Y1, &e.X2, &e.Y2);
  return e;
}

// Narrows the clip to the whole device pixels under AExtents; the current path stays.
void ClipToPixelsUnder(cairo_t* Context, const TUserExtents& AExtents) {
  double xs[] = {AExtents.X1, AExtents.X2, AExtents.X2, AExtents.X1};
  double ys[] = {AExtents.Y1, AExtents.Y1, AExtents.Y2, AExtents.Y2};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(Context, &xs[i], &ys[i]);
  const double left = std::floor(*std::min_element(xs, xs + 4)), right = std::ceil(*std::max_element(xs, xs + 4));
  const double top = std::floor(*std::min_element(ys, ys + 4)), bottom = std::ceil(*std::max_element(ys, ys + 4));
  cairo_matrix_t matrix;
  cairo_get_matrix(Context, &matrix);
  // Under the identity the path leaves and returns in device units, unchanged.
  cairo_identity_matrix(Context);
  cairo_path_t* shape = cairo_copy_path(Context);
  cairo_new_path(Context);
  cairo_rectangle(Context, left, top, right - left, bottom - top);
  cairo_clip(Context);
  cairo_append_path(Context, shape);
  cairo_path_destroy(shape);
  cairo_set_matrix(Context, &matrix);
}

// Paints through Operation into a group as large as AExtents' pixels, then the group
// multiplied by AOpacity: the cost follows the shape, not the surface.
template <class TOperation>
void PaintGrouped(cairo_t* Context, const TUserExtents& AExtents, double AOpacity, TOperation Operation) {
  cairo_save(Context);
  ClipToPixelsUnder(Context, AExtents);
  // The current path is no part of the saved state: Operation finds it inside the group.
  cairo_push_group(Context);
  Operation();
  cairo_pop_group_to_source(Context);
  // The group holds the clipped drawing and nothing outside itself: painting it through
  // the clip again would take the clip's anti-aliased edges twice.
  cairo_reset_clip(Context);
  cairo_paint_with_alpha(Context, AOpacity);
  cairo_restore(Context);
}

double ClampedOpacity(rtl::Single AOpacity) { return std::clamp(double(AOpacity), 0.0, 1.0); }

// A colour channel (0..1) in 8 bits, as cairo hands it to the surface.
unsigned Channel8(double AValue) { return unsigned(AValue * 65535 + 0.5) >> 8; }

// A * B / 255 rounded, as the surface multiplies 8-bit values.
unsigned Multiply8(unsigned A, unsigned B) {
  const unsigned t = A * B + 128;
  return (t + (t >> 8)) >> 8;
}

// AColor at AOpacity as the source, in the 8-bit steps of a group of the shape: the colour
// premultiplied as the group stores it, then multiplied by the opacity the group is painted
// with. Rounding the scaled colour once would put whole areas a step off those pixels.
void SetGroupedColor(cairo_t* Context, TAlphaColor AColor, double AOpacity) {
  const double alpha = AlphaOf(AColor) / 255.0;
  const unsigned opacity = Channel8(AOpacity);
  const auto scaled = [&](unsigned AChannel) { return Multiply8(Channel8(AChannel / 255.0 * alpha), opacity); };
  const unsigned a = scaled(255);
  // Unpremultiplied again, so that cairo's own premultiplication gives the same bytes.
  const double unit = a > 0 ? 1.0 / a : 0;
  cairo_set_source_rgba(Context, scaled(RedOf(AColor)) * unit, scaled(GreenOf(AColor)) * unit,
                        scaled(BlueOf(AColor)) * unit, a / 255.0);
}

// Paints ABrush through Operation (a fill or stroke of the current path, touching nothing
// outside what Measure finds), the whole result multiplied by AOpacity. The current path is
// used up, also when nothing is painted.
template <class TOperation>
void PaintBrush(cairo_t* Context, const TBrush& ABrush, rtl::Single AOpacity, TUserExtents (*Measure)(cairo_t*),
                TOperation Operation) {
  const double opacity = ClampedOpacity(AOpacity);
  if (opacity <= 0 || ABrush.Kind == TBrushKind::None) {
    cairo_new_path(Context);
    return;
  }
  if (ABrush.Kind == TBrushKind::Solid) {
    // One coverage mask per operation, so the opacity can go into the colour.
    if (opacity >= 1)
      SetCairoColor(Context, ABrush.Color);
    else
      SetGroupedColor(Context, ABrush.Color, opacity);
    Operation();
    return;
  }
  const TUserExtents extents = Measure(Context);
  cairo_pattern_t* pattern = CreateShadedPattern(ABrush, extents.Rect());
  if (!pattern) {
    cairo_new_path(Context);
    return;
  }
  cairo_set_source(Context, pattern);
  cairo_pattern_destroy(pattern);
  if (opacity >= 1)
    Operation();
  else
    PaintGrouped(Context, extents, opacity, Operation);
}

cairo_line_cap_t CairoCap(TStrokeCap Cap) {
  switch (Cap) {
    case TStrokeCap::Round: return CAIRO_LINE_CAP_ROUND;
    case TStrokeCap::Square: return CAIRO_LINE_CAP_SQUARE;
    case TStrokeCap::Flat: break;
  }
  return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(TStrokeJoin Join) {
  switch (Join) {
    case TStrokeJoin::Round: return CAIRO_LINE_JOIN_ROUND;
    case TStrokeJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    case TStrokeJoin::Miter: break;
  }
  return CAIRO_LINE_JOIN_MITER;
}

}  // namespace

void SetCairoColor(cairo_t* Context, TAlphaColor Color) {
  cairo_set_source_rgba(Context, RedOf(Color) / 255.0, GreenOf(Color) / 255.0, BlueOf(Color) / 255.0,
                        AlphaOf(Color) / 255.0);
}

void AppendCairoPath(cairo_t* Context, const TPathData& APath) {
  cairo_new_path(Context);
  const auto& points = APath.Points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const rtl::TPointF& p = points[i].Point;
    switch (points[i].Kind) {
      case TPathPointKind::MoveTo: cairo_move_to(Context, p.X, p.Y); break;
      case TPathPointKind::LineTo: cairo_line_to(Context, p.X, p.Y); break;
      case TPathPointKind::Close: cairo_close_path(Context); break;
      case TPathPointKind::CurveTo:
        if (i + 2 < points.size()) {
          const rtl::TPointF& c2 = points[i + 1].Point;
          const rtl::TPointF& e = points[i + 2].Point;
          cairo_curve_to(Context, p.X, p.Y, c2.X, c2.Y, e.X, e.Y);
        }
        i += 2;
        break;
    }
  }
}

void SetCairoPen(cairo_t* Context, const TStrokeBrush& AStroke) {
  cairo_set_line_width(Context, AStroke.Thickness);
  cairo_set_line_cap(Context, CairoCap(AStroke.Cap));
  cairo_set_line_join(Context, CairoJoin(AStroke.Join));
  // cairo refuses (and stops drawing for good) negative lengths and all-zero patterns;
  // such patterns draw a solid line.
  std::vector<double> dash(AStroke.Dash.begin(), AStroke.Dash.end());
  const bool valid = std::none_of(dash.begin(), dash.end(), [](double d) { return !(d >= 0); }) &&
                     std::any_of(dash.begin(), dash.end(), [](double d) { return d > 0; });
  if (!valid) dash.clear();
  cairo_set_dash(Context, dash.data(), int(dash.size()), AStroke.DashOffset);
}

void FillCairoPath(cairo_t* Context, const TBrush& ABrush, rtl::Single AOpacity) {
  cairo_set_fill_rule(Context, CAIRO_FILL_RULE_WINDING);
  PaintBrush(Context, ABrush, AOpacity, FillExtents, [Context] { cairo_fill(Context); });
}

void StrokeCairoPath(cairo_t* Context, const TStrokeBrush& AStroke, rtl::Single AOpacity) {
  if (!(AStroke.Thickness > 0)) {
    cairo_new_path(Context);
    return;
  }
  SetCairoPen(Context, AStroke);
  PaintBrush(Context, AStroke, AOpacity, StrokeExtents, [Context] { cairo_stroke(Context); });
}

void PaintCairoBitmap(cairo_t* Context, const TBitmap& ABitmap, const rtl::TRectF& ASrcRect,
                      const rtl::TRectF& ADstRect, rtl::Single AOpacity, bool HighSpeed) {
  if (ABitmap.IsEmpty() || ASrcRect.IsEmpty() || ADstRect.IsEmpty()) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(ABitmap.Surface());
  // Pattern space is the bitmap's pixels: destination -> source.
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, ASrcRect.Left, ASrcRect.Top);
  cairo_matrix_scale(&m, double(ASrcRect.Width()) / ADstRect.Width(), double(ASrcRect.Height()) / ADstRect.Height());
  cairo_matrix_translate(&m, -ADstRect.Left, -ADstRect.Top);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, HighSpeed ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_save(Context);
  cairo_new_path(Context);
  cairo_rectangle(Context, ADstRect.Left, ADstRect.Top, ADstRect.Width(), ADstRect.Height());
  cairo_clip(Context);
  cairo_set_source(Context, pattern);
  // Painting through the clip with an alpha is a fill of the rectangle with that opacity.
  cairo_paint_with_alpha(Context, ClampedOpacity(AOpacity));
  cairo_restore(Context);
  cairo_pattern_destroy(pattern);
}

}  // namespace fmx
