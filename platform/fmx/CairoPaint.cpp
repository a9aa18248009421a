/*
 * Turns the canvas's paths, brushes and pens into cairo calls. A brush becomes a cairo pattern
 * placed over the current path's user-space extents, or over the stroke's extents for pens. The
 * shape is then filled, stroked or painted through PaintWithOpacity. Every drawing entry point
 * consumes the current path: cairo's fill and stroke clear it, and each early exit calls
 * cairo_new_path. Each one destroys the pattern it created. Callers build the path with
 * AppendCairoPath before filling or stroking it.
 */
#include "platform/fmx/CairoPaint.h"

#include <algorithm>

#include "platform/fmx/Bitmap.h"

namespace fmx {

namespace {

// Channels of 0..255 are scaled to cairo's 0..1; for example, 128 becomes about 0.502.
void AddColorStop(cairo_pattern_t* Pattern, double Offset, TAlphaColor Color) {
  cairo_pattern_add_color_stop_rgba(Pattern, Offset, RedOf(Color) / 255.0, GreenOf(Color) / 255.0,
                                    BlueOf(Color) / 255.0, AlphaOf(Color) / 255.0);
}

// Maps a fraction of Bounds to user space: Bounds (10,20)-(110,70) with Fraction (0.5,1) gives
// (60,70).
rtl::TPointF Within(const rtl::TRectF& Bounds, const rtl::TPointF& Fraction) {
  return rtl::TPointF(Bounds.Left + Fraction.X * Bounds.Width(), Bounds.Top + Fraction.Y * Bounds.Height());
}

cairo_pattern_t* CreateGradientPattern(const TGradient& G, const rtl::TRectF& Bounds) {
  // No stops means nothing to paint; callers treat the null pattern as "draw nothing" and drop the
  // path.
  if (G.Points.empty()) return nullptr;
  cairo_pattern_t* pattern;
  if (G.Style == TGradientStyle::Linear) {
    const rtl::TPointF a = Within(Bounds, G.StartPosition), b = Within(Bounds, G.StopPosition);
    pattern = cairo_pattern_create_linear(a.X, a.Y, b.X, b.Y);
  } else {
    // A unit circle in pattern space, stretched to the radii in user space.
    const rtl::TPointF c = Within(Bounds, G.RadialCenter);
    const double rx = G.RadialRadius.X * Bounds.Width(), ry = G.RadialRadius.Y * Bounds.Height();
    // The radii are fractions of the bounds' width and height; a zero or negative radius would
    // make the 1/rx scale below infinite or flipped, so nothing is painted.
    if (rx <= 0 || ry <= 0) return nullptr;
    pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1 / rx, 1 / ry);
    // The pattern matrix maps user space to pattern space: first subtract the centre, then divide
    // by the radii. With centre (50,50), rx 40 and ry 20, the user point (90,50) lands at (1,0),
    // on the unit circle.
    cairo_matrix_translate(&m, -c.X, -c.Y);
    cairo_pattern_set_matrix(pattern, &m);
  }
  for (const TGradientPoint& p : G.Points) AddColorStop(pattern, p.Offset, p.Color);
  // PAD carries the first and last stop colours beyond offsets 0 and 1 instead of leaving those
  // areas transparent.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  return pattern;
}

cairo_pattern_t* CreateBitmapPattern(const TBitmap& B, TWrapMode Mode, const rtl::TRectF& Bounds) {
  // Stretch divides by the bounds' size, so empty bounds or an empty bitmap give no pattern.
  if (B.IsEmpty() || Bounds.Width() <= 0 || Bounds.Height() <= 0) return nullptr;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(B.Surface());
  cairo_matrix_t m;
  if (Mode == TWrapMode::Tile) {
    // Tile: one bitmap pixel covers 1/BitmapScale logical units. At scale 2, a bitmap 100 pixels
    // wide repeats every 50 units.
    cairo_matrix_init_scale(&m, B.BitmapScale(), B.BitmapScale());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  } else {
    // Stretch: a bitmap 200 pixels wide over bounds 50 units wide gives a factor of 4, so Left+50
    // samples pixel 200.
    cairo_matrix_init_scale(&m, B.Width() / Bounds.Width(), B.Height() / Bounds.Height());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  // The translation applies before the scale, so the bitmap's origin sits at the bounds' top-left
  // corner in both modes.
  cairo_matrix_translate(&m, -Bounds.Left, -Bounds.Top);
  cairo_pattern_set_matrix(pattern, &m);
  return pattern;
}

rtl::TRectF PathExtents(cairo_t* Context) {
  double x1, y1, x2, y2;
  cairo_path_extents(Context, &x1, &y1, &x2, &y2);
  return rtl::TRectF(rtl::Single(x1), rtl::Single(y1), rtl::Single(x2), rtl::Single(y2));
}

// Paints the current source through Operation (fill, stroke or paint), with the whole
// result multiplied by AOpacity. The current path is not part of cairo's saved state,
// so it survives the group.
template <class TOperation>
void PaintWithOpacity(cairo_t* Context, rtl::Single AOpacity, TOperation Operation) {
  const double opacity = std::clamp(double(AOpacity), 0.0, 1.0);
  // Fully transparent: nothing is drawn, but the path is still discarded so it does not join the
  // next shape.
  if (opacity <= 0) {
    cairo_new_path(Context);
    return;
  }
  // Fully opaque shapes draw directly, without the cost of an intermediate group.
  if (opacity >= 1) {
    Operation();
    return;
  }
  // Drawing into a group first, then painting that group with alpha, fades the result once.
  // Overlapping parts of a stroke therefore do not darken twice.
  cairo_push_group(Context);
  Operation();
  cairo_pop_group_to_source(Context);
  cairo_paint_with_alpha(Context, opacity);
}

cairo_line_cap_t CairoCap(TStrokeCap Cap) {
  switch (Cap) {
    case TStrokeCap::Round: return CAIRO_LINE_CAP_ROUND;
    case TStrokeCap::Square: return CAIRO_LINE_CAP_SQUARE;
    case TStrokeCap::Flat: break;
  }
  // Flat and any other value map to butt caps.
  return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(TStrokeJoin Join) {
  switch (Join) {
    case TStrokeJoin::Round: return CAIRO_LINE_JOIN_ROUND;
    case TStrokeJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    case TStrokeJoin::Miter: break;
  }
  // Miter and any other value map to miter joins.
  return CAIRO_LINE_JOIN_MITER;
}

}  // namespace

void SetCairoColor(cairo_t* Context, TAlphaColor Color) {
  cairo_set_source_rgba(Context, RedOf(Color) / 255.0, GreenOf(Color) / 255.0, BlueOf(Color) / 255.0,
                        AlphaOf(Color) / 255.0);
}

void AppendCairoPath(cairo_t* Context, const TPathData& APath) {
  // Starts a fresh path so leftovers from an earlier call never join this one.
  cairo_new_path(Context);
  const auto& points = APath.Points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const rtl::TPointF& p = points[i].Point;
    switch (points[i].Kind) {
      case TPathPointKind::MoveTo: cairo_move_to(Context, p.X, p.Y); break;
      case TPathPointKind::LineTo: cairo_line_to(Context, p.X, p.Y); break;
      case TPathPointKind::Close: cairo_close_path(Context); break;
      // A curve uses three points: this one as the first control point, the next as the second,
      // and the third as the end point. A curve cut short at the end of the list is dropped, and i
      // += 2 skips its remaining points.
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

cairo_pattern_t* CreateCairoPattern(const TBrush& ABrush, const rtl::TRectF& Bounds) {
  switch (ABrush.Kind) {
    case TBrushKind::None: return nullptr;
    case TBrushKind::Solid:
      return cairo_pattern_create_rgba(RedOf(ABrush.Color) / 255.0, GreenOf(ABrush.Color) / 255.0,
                                       BlueOf(ABrush.Color) / 255.0, AlphaOf(ABrush.Color) / 255.0);
    case TBrushKind::Gradient: return CreateGradientPattern(ABrush.Gradient, Bounds);
    case TBrushKind::Bitmap:
      // A bitmap brush with no bitmap assigned paints nothing.
      return ABrush.Bitmap ? CreateBitmapPattern(*ABrush.Bitmap, ABrush.WrapMode, Bounds) : nullptr;
  }
  return nullptr;
}

void SetCairoPen(cairo_t* Context, const TStrokeBrush& AStroke) {
  cairo_set_line_width(Context, AStroke.Thickness);
  cairo_set_line_cap(Context, CairoCap(AStroke.Cap));
  cairo_set_line_join(Context, CairoJoin(AStroke.Join));
  // cairo refuses (and stops drawing for good) negative lengths and all-zero patterns;
  // such patterns draw a solid line.
  std::vector<double> dash(AStroke.Dash.begin(), AStroke.Dash.end());
  // !(d >= 0) rejects negative and NaN lengths. {4, -1} and {0, 0} both draw solid, and so does an
  // empty list, since cairo turns dashing off when given a count of 0.
  const bool valid = std::none_of(dash.begin(), dash.end(), [](double d) { return !(d >= 0); }) &&
                     std::any_of(dash.begin(), dash.end(), [](double d) { return d > 0; });
  if (!valid) dash.clear();
  cairo_set_dash(Context, dash.data(), int(dash.size()), AStroke.DashOffset);
}

void FillCairoPath(cairo_t* Context, const TBrush& ABrush, rtl::Single AOpacity) {
  // The extents are taken before cairo_fill consumes the path; gradients and bitmaps are placed
  // relative to them.
  cairo_pattern_t* pattern = CreateCairoPattern(ABrush, PathExtents(Context));
  if (!pattern) {
    cairo_new_path(Context);
    return;
  }
  cairo_set_source(Context, pattern);
  cairo_set_fill_rule(Context, CAIRO_FILL_RULE_WINDING);
  PaintWithOpacity(Context, AOpacity, [Context] { cairo_fill(Context); });
  // cairo_set_source keeps its own reference, so the pattern can be released right after painting.
  cairo_pattern_destroy(pattern);
}

void StrokeCairoPath(cairo_t* Context, const TStrokeBrush& AStroke, rtl::Single AOpacity) {
  // Zero, negative and NaN thickness draw nothing.
  if (!(AStroke.Thickness > 0)) {
    cairo_new_path(Context);
    return;
  }
  // The pen must be set before cairo_stroke_extents, because the width, caps and joins decide how
  // far the stroke reaches.
  SetCairoPen(Context, AStroke);
  double x1, y1, x2, y2;
  cairo_stroke_extents(Context, &x1, &y1, &x2, &y2);
  cairo_pattern_t* pattern =
      CreateCairoPattern(AStroke, rtl::TRectF(rtl::Single(x1), rtl::Single(y1), rtl::Single(x2), rtl::Single(y2)));
  if (!pattern) {
    cairo_new_path(Context);
    return;
  }
  cairo_set_source(Context, pattern);
  PaintWithOpacity(Context, AOpacity, [Context] { cairo_stroke(Context); });
  cairo_pattern_destroy(pattern);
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
  // PAD keeps the filter from blending in transparency beyond the bitmap's own edges.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // The clip limits cairo_paint to ADstRect; save and restore undo that clip afterwards. new_path
  // keeps any earlier path out of the clip.
  cairo_save(Context);
  cairo_new_path(Context);
  cairo_rectangle(Context, ADstRect.Left, ADstRect.Top, ADstRect.Width(), ADstRect.Height());
  cairo_clip(Context);
  cairo_set_source(Context, pattern);
  PaintWithOpacity(Context, AOpacity, [Context] { cairo_paint(Context); });
  cairo_restore(Context);
  cairo_pattern_destroy(pattern);
}

}  // namespace fmx
