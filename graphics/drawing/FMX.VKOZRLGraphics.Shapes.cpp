// The drawing object's shapes and clipping: every overload converts its arguments and calls
// the core of its family; the cores decide what to fill and stroke.
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.Rects.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// A stroke reaches the back end only when its colour is not 0 (the fully transparent TAlphaColor)
// and its kind is not gskNone; every shape core checks this before stroking, except the focus
// outlines.
bool PaintsStroke(const TVKOZRLGraphicsStroke& AStroke) { return AStroke.Color() != 0 && AStroke.Kind() != gskNone; }

// The same test for a fill. DrawPolyline and DrawArc use it alone, so there a texture fill whose
// colour is 0 fills nothing.
bool PaintsColour(const TVKOZRLGraphicsFill& AFill) { return AFill.Color() != 0 && AFill.Kind() != gfkNone; }

// A texture paints whatever its fill's colour.
bool PaintsShape(const TVKOZRLGraphicsFill& AFill) { return PaintsColour(AFill) || AFill.Kind() == gfkTexture; }

// Each shape core that takes a texture hands it to FillTexture instead of the back end's plain
// fill call.
bool IsTexture(const TVKOZRLGraphicsFill& AFill) { return AFill.Kind() == gfkTexture; }

}  // namespace

// --- Lines and focus outlines

void TVKOZRLGraphics::DrawLine(const TPoint& AFromPoint, const TPoint& AToPoint,
                               TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                               TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  // Converts the integer points and defers to the TPointF core, so a descendant overrides only
  // that core to see every line.
  DrawLine(ConvertToPointF(AFromPoint), ConvertToPointF(AToPoint), AModifyPointModeFrom, AModifyPointModeTo);
}

// Lines use only the stroke; the fill is never consulted.
void TVKOZRLGraphics::DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint,
                               TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                               TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  // With no visible stroke the back end is not called at all, so the modify modes have no effect
  // either.
  if (PaintsStroke(*FStroke))
    GetContext()->DrawLine(FStroke.get(), AFromPoint, AToPoint, AModifyPointModeFrom, AModifyPointModeTo);
}

// The integer chain runs integers, then TRect, then TRectF, then doubles, and ends at the
// overridable double core.
void TVKOZRLGraphics::DrawFocusRectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                         TAlphaColor AColor, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawFocusRectangle(TRect(ALeft, ATop, ARight, ABottom), AColor, AModifyRectMode);
}

void TVKOZRLGraphics::DrawFocusRectangle(const TRect& ARect, TAlphaColor AColor,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawFocusRectangle(ConvertToRectF(ARect), AColor, AModifyRectMode);
}

// Not gated on PaintsStroke: the focus outline is drawn in AColor even when the current stroke
// would paint nothing. NarrowedRect builds the TRectF the back end takes.
void TVKOZRLGraphics::DrawFocusRectangle(double ALeft, double ATop, double ARight, double ABottom, TAlphaColor AColor,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  GetContext()->DrawFocusRectangle(FStroke.get(), NarrowedRect(ALeft, ATop, ARight, ABottom), AColor, AModifyRectMode);
}

// Splits the rectangle into doubles so that this overload also reaches the double core.
void TVKOZRLGraphics::DrawFocusRectangle(const TRectF& ARect, TAlphaColor AColor,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawFocusRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AColor, AModifyRectMode);
}

// Also not gated on the stroke; the path is handed on as given.
void TVKOZRLGraphics::DrawFocusPath(const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) {
  GetContext()->DrawFocusPath(FStroke.get(), APath, AColor);
}

// --- Polygons, polylines and paths

void TVKOZRLGraphics::DrawPolygon(const TVKOZRLGraphicsPathPolygon& APolygon) {
  // PaintsShape holds for a texture even when the fill's colour is 0, so textures still fill
  // polygons.
  if (PaintsShape(*FFill)) {
    if (IsTexture(*FFill)) {
      // The polygon becomes a path, so FillTexture gets both its bounds and the outline to confine
      // the texture to.
      TVKOZRLGraphicsPath shape;
      shape.AddPolygon(APolygon);
      FillTexture(shape.GetBounds(), &shape);
    } else {
      GetContext()->FillPolygon(FFill.get(), APolygon);
    }
  }
  // The stroke follows the fill, so the outline lies on top of it.
  if (PaintsStroke(*FStroke)) GetContext()->DrawPolygon(FStroke.get(), APolygon);
}

void TVKOZRLGraphics::DrawPolyline(const TVKOZRLGraphicsPathPolygon& APolyline) {
  // There is no texture branch here: FillPolyline gets whatever fill is set, provided its colour
  // is non-zero.
  if (PaintsColour(*FFill)) GetContext()->FillPolyline(FFill.get(), APolyline);
  if (PaintsStroke(*FStroke)) GetContext()->DrawPolyline(FStroke.get(), APolyline);
}

void TVKOZRLGraphics::DrawPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode) {
  // A nil path draws nothing, neither fill nor stroke.
  if (!APath) return;
  if (PaintsShape(*FFill)) {
    // The texture is spread over the path's bounds and limited to the path itself.
    if (IsTexture(*FFill))
      FillTexture(APath->GetBounds(), APath);
    else
      GetContext()->FillPath(FFill.get(), APath, APathMode);
  }
  if (PaintsStroke(*FStroke)) GetContext()->DrawPath(FStroke.get(), APath, APathMode);
}

// --- Arcs

void TVKOZRLGraphics::DrawArc(const TPointF& Center, const TPointF& Radius, Single StartAngle, Single SweepAngle) {
  // This uses PaintsColour, not PaintsShape, so unlike the other shapes a texture fill with colour
  // 0 leaves the arc unfilled.
  if (PaintsColour(*FFill)) {
    if (IsTexture(*FFill)) {
      TVKOZRLGraphicsPath arc;
      arc.AddArc(Center, Radius, StartAngle, SweepAngle);
      // The filled shape is a pie: it moves to the centre, adds the arc and closes back. The
      // texture is spread over the bare arc's bounds, which can be smaller than the pie's, since
      // only the pie reaches the centre.
      TVKOZRLGraphicsPath pie;
      pie.MoveTo(Center);
      pie.AddArc(Center, Radius, StartAngle, SweepAngle);
      pie.ClosePath();
      FillTexture(arc.GetBounds(), &pie);
    } else {
      GetContext()->FillArc(FFill.get(), Center, Radius, StartAngle, SweepAngle);
    }
  }
  if (PaintsStroke(*FStroke)) GetContext()->DrawArc(FStroke.get(), Center, Radius, StartAngle, SweepAngle);
}

void TVKOZRLGraphics::DrawArc(const TPoint& Center, const TPoint& Radius, Integer StartAngle, Integer SweepAngle) {
  // The integer angles become Single unchanged; the units stay whatever the TPointF core expects.
  DrawArc(ConvertToPointF(Center), ConvertToPointF(Radius), Single(StartAngle), Single(SweepAngle));
}

// --- Rectangles

void TVKOZRLGraphics::DrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // Without sides given, all sides are stroked.
  DrawRectangle(ALeft, ATop, ARight, ABottom, AllSides, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                    TVKOZRLGraphicsSides ASides, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  const TRectF rect = NarrowedRect(ALeft, ATop, ARight, ABottom);
  // A rectangle is its own bounds, so a texture needs no clipping path and gets nullptr.
  if (PaintsShape(*FFill)) {
    if (IsTexture(*FFill))
      FillTexture(rect, nullptr);
    else
      GetContext()->FillRect(FFill.get(), rect, AModifyRectMode);
  }
  // The same rectangle and modify mode go to both fill and stroke, so the two stay aligned.
  if (PaintsStroke(*FStroke)) GetContext()->DrawRect(FStroke.get(), rect, ASides, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(const TRectF& ARect, TVKOZRLGraphicsSides ASides,
                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // Splits into doubles to reach the overridable core.
  DrawRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ASides, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRectangle(TRect(ALeft, ATop, ARight, ABottom), AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                    TVKOZRLGraphicsSides ASides, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // The integer overloads go through TRect and TRectF before reaching the double core.
  DrawRectangle(TRect(ALeft, ATop, ARight, ABottom), ASides, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(const TRect& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRectangle(ConvertToRectF(ARect), AModifyRectMode);
}

void TVKOZRLGraphics::DrawRectangle(const TRect& ARect, TVKOZRLGraphicsSides ASides,
                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRectangle(ConvertToRectF(ARect), ASides, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, Single ARounding,
                                         TVKOZRLGraphicsCorners ACorners,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  const TRectF rect = NarrowedRect(ALeft, ATop, ARight, ABottom);
  if (PaintsShape(*FFill)) {
    // A texture gets the full rectangle with no path, so ARounding and ACorners do not shape the
    // textured fill; only the solid fill and the stroke use them.
    if (IsTexture(*FFill))
      FillTexture(rect, nullptr);
    else
      GetContext()->FillRoundRect(FFill.get(), rect, ARounding, ACorners, AModifyRectMode);
  }
  if (PaintsStroke(*FStroke)) GetContext()->DrawRoundRect(FStroke.get(), rect, ARounding, ACorners, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRoundRectangle(const TRectF& ARect, Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRoundRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ARounding, ACorners, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRoundRectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                         Integer ARounding, TVKOZRLGraphicsCorners ACorners,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawRoundRectangle(TRect(ALeft, ATop, ARight, ABottom), ARounding, ACorners, AModifyRectMode);
}

void TVKOZRLGraphics::DrawRoundRectangle(const TRect& ARect, Integer ARounding, TVKOZRLGraphicsCorners ACorners,
                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // The integer rounding is converted to Single together with the rectangle.
  DrawRoundRectangle(ConvertToRectF(ARect), Single(ARounding), ACorners, AModifyRectMode);
}

// --- Ellipses

void TVKOZRLGraphics::DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  const TRectF rect = NarrowedRect(ALeft, ATop, ARight, ABottom);
  if (PaintsShape(*FFill)) {
    // The ellipse path confines the texture to the ellipse, while the texture is spread over the
    // whole bounding rectangle.
    if (IsTexture(*FFill)) {
      TVKOZRLGraphicsPath shape;
      shape.AddEllipse(rect);
      FillTexture(rect, &shape);
    } else {
      GetContext()->FillEllipse(FFill.get(), rect, AModifyRectMode);
    }
  }
  // The stroke uses the same narrowed rectangle as the fill.
  if (PaintsStroke(*FStroke)) GetContext()->DrawEllipse(FStroke.get(), rect, AModifyRectMode);
}

void TVKOZRLGraphics::DrawEllipse(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // Integer coordinates pass through TRect and TRectF to the double core.
  DrawEllipse(TRect(ALeft, ATop, ARight, ABottom), AModifyRectMode);
}

void TVKOZRLGraphics::DrawEllipse(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawEllipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AModifyRectMode);
}

void TVKOZRLGraphics::DrawEllipse(const TRect& ARect, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  DrawEllipse(ConvertToRectF(ARect), AModifyRectMode);
}

// --- Clipping

void TVKOZRLGraphics::ClipRect(const TRectF& ARect) { GetContext()->ClipRect(ARect); }

// Converts to TRectF so that only the TRectF overload needs overriding.
void TVKOZRLGraphics::ClipRect(const TRect& ARect) { ClipRect(ConvertToRectF(ARect)); }

}  // namespace vkozrl
