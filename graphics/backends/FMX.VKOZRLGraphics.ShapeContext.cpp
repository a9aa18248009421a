/*
 * Paints the rules shared by the back ends on top of three hooks a concrete back end gives:
 * PaintTarget, TargetMatrix and SetTargetMatrix. Each shape is built as one fmx::TPathData, with
 * ModifiedRect or ModifiedPoint for pixel alignment and PolygonPath or FrameworkPath for point
 * lists and library paths. It is then handed to Fill, Stroke or StrokeFocus, which pick the passed
 * or the own fill or stroke and paint on the target when there is one. Every transform call ends
 * in SetTargetMatrix. SaveState and RestoreState pair the target's save level with the matrix in a
 * private record.
 */
#include "graphics/backends/FMX.VKOZRLGraphics.ShapeContext.h"

#include <numbers>

#include "graphics/backends/FMX.VKOZRLGraphics.FrameworkValues.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.FrameworkPaths.h"

namespace vkozrl {

using rtl::Single;

namespace {

// What SaveState records in the drawing object's state.
class TShapeCanvasState : public rtl::TObject {
 public:
  // The target's save level; left at its default when there was no target at SaveState.
  fmx::TPaintLevel Level;
  // The matrix at save time; set again on restore even when there is no target.
  fmx::TMatrix Matrix;
};

// rtl::As raises for a path not made by CreatePath, so every Path* operation rejects a path of
// another back end.
fmx::TPathData& DataOf(TVKOZRLNativePath* APath) { return rtl::As<TVKOZRLFrameworkPath>(APath)->Data; }

// The rectangle after pixel alignment; with the default rounding of 0 the corners are square.
fmx::TPathData RectanglePath(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AMode, Single ARounding = 0,
                             TVKOZRLGraphicsCorners ACorners = {}) {
  fmx::TPathData path;
  path.AddRectangle(ModifiedRect(ARect, AMode), ARounding, ARounding, FrameworkCorners(ACorners));
  return path;
}

}  // namespace

TVKOZRLShapeGraphicsContext::~TVKOZRLShapeGraphicsContext() = default;

// The own fill, stroke and font exist from creation on, so FillOf, StrokeOf and the text calls
// dereference them without checks.
void TVKOZRLShapeGraphicsContext::Create(TVKOZRLGraphics* AGraphics) {
  inherited::Create(AGraphics);
  FFill.reset(rtl::New<TVKOZRLGraphicsFill>());
  FStroke.reset(rtl::New<TVKOZRLGraphicsStroke>());
  FFont.reset(rtl::New<TVKOZRLGraphicsFont>());
}

// --- Native paths

TVKOZRLNativePathPtr TVKOZRLShapeGraphicsContext::CreatePath() { return std::make_unique<TVKOZRLFrameworkPath>(); }

// Only the cast runs: it rejects a foreign path early, and figures begin at PathMoveTo.
void TVKOZRLShapeGraphicsContext::PathOpen(TVKOZRLNativePath* APath) { DataOf(APath); }

void TVKOZRLShapeGraphicsContext::PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint) {
  DataOf(APath).MoveTo(APoint);
}

void TVKOZRLShapeGraphicsContext::PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint) {
  DataOf(APath).LineTo(APoint);
}

void TVKOZRLShapeGraphicsContext::PathClose(TVKOZRLNativePath* APath) { DataOf(APath).ClosePath(); }

fmx::TPathData TVKOZRLShapeGraphicsContext::ShapeOf(const TVKOZRLGraphicsPath& APath,
                                                    TVKOZRLGraphicsPathDrawMode APathMode) {
  // Curves stay curves: cairo flattens them to the device's pixels itself, in far fewer
  // segments than short lines of fixed length would take to fill and stroke.
  fmx::TPathData data = FrameworkPath(APath);
  // pdmPath keeps the closes as built; the other two rewrite every figure. For example, a triangle
  // built open gets its third side under pdmPolygon, and one built closed loses it under
  // pdmPolyline.
  switch (APathMode) {
    case pdmPolygon: return WithFigures(data, true);
    case pdmPolyline: return WithFigures(data, false);
    case pdmPath: break;
  }
  return data;
}

// --- What needs nothing

void TVKOZRLShapeGraphicsContext::Render() {}
void TVKOZRLShapeGraphicsContext::SetScale(Single) {}
void TVKOZRLShapeGraphicsContext::SetTextQuality(TVKOZRLGraphicsTextQuality) {}
void TVKOZRLShapeGraphicsContext::SetAntiAliasing(bool) {}
void TVKOZRLShapeGraphicsContext::SetShowAcceleratorChar(bool) {}
void TVKOZRLShapeGraphicsContext::SetSize(Single, Single) {}
void TVKOZRLShapeGraphicsContext::BeginScene() {}
void TVKOZRLShapeGraphicsContext::EndScene() {}
void TVKOZRLShapeGraphicsContext::BeginPrinting() {}
void TVKOZRLShapeGraphicsContext::EndPrinting() {}
void TVKOZRLShapeGraphicsContext::StartSpecialPen() {}
void TVKOZRLShapeGraphicsContext::StopSpecialPen() {}

// --- Settings

TAlphaColor TVKOZRLShapeGraphicsContext::GetFillColor() { return FFill->Color(); }

void TVKOZRLShapeGraphicsContext::SetFontSize(rtl::Integer ASize) { FFont->SetSize(Single(ASize)); }

void TVKOZRLShapeGraphicsContext::SetFontColor(TAlphaColor AColor) { FFont->SetColor(AColor); }
void TVKOZRLShapeGraphicsContext::SetFontName(const rtl::String& AName) { FFont->SetName(AName); }

// The own font takes AFont's values through Assign; the pointer itself is not kept, so the caller
// keeps AFont.
void TVKOZRLShapeGraphicsContext::SetFont(TVKOZRLGraphicsFont* AFont) {
  if (AFont) FFont->Assign(AFont);
}

void TVKOZRLShapeGraphicsContext::SetFontStyles(fmx::TFontStyles AStyle) { FFont->SetStyle(AStyle); }

void TVKOZRLShapeGraphicsContext::SetFill(TVKOZRLGraphicsFill* AFill) {
  if (AFill) FFill->Assign(AFill);
}

void TVKOZRLShapeGraphicsContext::SetFillKind(TVKOZRLGraphicsFillKind AKind) { FFill->SetKind(AKind); }
void TVKOZRLShapeGraphicsContext::SetFillColor(TAlphaColor AColor) { FFill->SetColor(AColor); }

void TVKOZRLShapeGraphicsContext::SetStroke(TVKOZRLGraphicsStroke* AStroke) {
  if (AStroke) FStroke->Assign(AStroke);
}

void TVKOZRLShapeGraphicsContext::SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) { FStroke->SetKind(AKind); }
void TVKOZRLShapeGraphicsContext::SetStrokeColor(TAlphaColor AColor) { FStroke->SetColor(AColor); }
void TVKOZRLShapeGraphicsContext::SetStrokeWidth(Single AWidth) { FStroke->SetWidth(AWidth); }

// --- Text

TRectF TVKOZRLShapeGraphicsContext::CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) {
  // Only word wrap is set; alignment and trimming stay at their defaults, as only the room is
  // measured.
  fmx::TTextOptions options;
  options.WordWrap = AWordWrapping;
  return fmx::MeasureText(*FFont, AText, ARect, options);
}

// The turn covers everything drawn up to ResetTextAngle, so that the HTML engine's runs,
// backgrounds and pictures turn with the text as plain text does.
TRectF TVKOZRLShapeGraphicsContext::SetTextAngle(const TRectF& ARect, Single AAngle) {
  FTextAngle = AAngle;
  // A zero angle leaves the matrix alone, and ResetTextAngle then has nothing to undo.
  if (AAngle == 0) return ARect;
  // Kept so ResetTextAngle can put back the matrix exactly as it was before the turn.
  FMatrixBeforeText = TargetMatrix();
  const TPointF c = CenterPointEx(ARect);
  // Moves the centre to the origin, rotates, and moves it back, all before the current matrix. For
  // example, the rectangle (0, 0, 100, 50) turns about (50, 25), and 90 degrees becomes pi/2
  // radians.
  PrependTransform(MatrixMultiply(MatrixMultiply(MatrixCreateTranslation(-c.X, -c.Y),
                                                 MatrixCreateRotation(Single(AAngle * std::numbers::pi / 180))),
                                  MatrixCreateTranslation(c.X, c.Y)));
  return ARect;
}

void TVKOZRLShapeGraphicsContext::ResetTextAngle(Single) {
  // A NaN angle counts as set: its matrix, which drew nothing, goes too.
  if (FTextAngle != 0) SetTargetMatrix(FMatrixBeforeText);
  FTextAngle = 0;
}

void TVKOZRLShapeGraphicsContext::DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                           TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                           TVKOZRLGraphicsTextAlign AVerticalAlign,
                                           TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle) {
  fmx::TPaintContext* target = PaintTarget();
  // No target, or one that cannot draw now, draws no text.
  if (!target || !target->CanDraw()) return;
  // Inside SetTextAngle's turn the text is not turned again (HTML runs pass 0 there).
  const fmx::TTextOptions options =
      FrameworkTextOptions(AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, FTextAngle != 0 ? 0 : AAngle);
  // Text is painted in the own fill colour at opacity 1, whatever the fill's Opacity.
  target->DrawText(fmx::TTextLayout(*FFont, AText, ARect, options), FFill->Color(), 1);
}

// --- Transformation

void TVKOZRLShapeGraphicsContext::SaveState(TVKOZRLGraphicsSaveState* AState) {
  // A nil state records nothing, and its later RestoreState does nothing either.
  if (!AState) return;
  auto state = std::make_unique<TShapeCanvasState>();
  // Without a target no level is taken; the matrix is recorded either way.
  if (fmx::TPaintContext* target = PaintTarget()) state->Level = target->Save();
  state->Matrix = TargetMatrix();
  // The state object owns the record from here on.
  AState->SetCanvasState(std::move(state));
}

void TVKOZRLShapeGraphicsContext::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  // AsOrNil turns a record of another type, or none, into nil, and the restore is then skipped.
  const auto* state = AState ? rtl::AsOrNil<TShapeCanvasState>(AState->CanvasState()) : nullptr;
  if (!state) return;
  // The level goes back first and the matrix is then set, so the recorded matrix wins over
  // whatever the target's restore left.
  if (fmx::TPaintContext* target = PaintTarget()) target->RestoreTo(state->Level);
  SetTargetMatrix(state->Matrix);
}

TVKOZRLGraphicsMatrix TVKOZRLShapeGraphicsContext::GetMatrix() { return LibraryMatrix(TargetMatrix()); }

void TVKOZRLShapeGraphicsContext::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  SetTargetMatrix(FrameworkMatrix(AMatrix));
}

// The identity, not the all-zero matrix, is set directly here.
void TVKOZRLShapeGraphicsContext::ResetTransform() { SetTargetMatrix(fmx::TMatrix::Identity()); }

void TVKOZRLShapeGraphicsContext::PrependTransform(const TVKOZRLGraphicsMatrix& AMatrix) {
  // Row vectors: the new matrix on the left acts on points first. For example,
  // TranslateTransform(10, 0) under a scaling by 2 moves points 20 target units.
  SetTargetMatrix(FrameworkMatrix(AMatrix) * TargetMatrix());
}

void TVKOZRLShapeGraphicsContext::ScaleTransform(Single AX, Single AY) {
  PrependTransform(MatrixCreateScaling(AX, AY));
}

void TVKOZRLShapeGraphicsContext::RotateTransform(Single AAngle) {
  // Degrees to radians: 90 becomes pi/2.
  PrependTransform(MatrixCreateRotation(Single(AAngle * std::numbers::pi / 180)));
}

void TVKOZRLShapeGraphicsContext::TranslateTransform(Single AX, Single AY) {
  PrependTransform(MatrixCreateTranslation(AX, AY));
}

// --- Shapes

void TVKOZRLShapeGraphicsContext::Fill(const fmx::TPathData& APath, TVKOZRLGraphicsFill* AFill) {
  // FillOf takes AFill, or the own fill when nil; its Opacity is passed separately as the shape's
  // opacity.
  const TVKOZRLGraphicsFill& fill = FillOf(AFill);
  if (fmx::TPaintContext* target = PaintTarget()) target->FillPath(APath, FrameworkBrush(fill), fill.Opacity());
}

void TVKOZRLShapeGraphicsContext::Stroke(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke) {
  const TVKOZRLGraphicsStroke& stroke = StrokeOf(AStroke);
  // As in Fill: StrokeOf takes AStroke or the own stroke, and its Opacity applies to the whole
  // path.
  if (fmx::TPaintContext* target = PaintTarget()) target->StrokePath(APath, FrameworkStroke(stroke), stroke.Opacity());
}

void TVKOZRLShapeGraphicsContext::StrokeFocus(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke,
                                              TAlphaColor AColor) {
  fmx::TStrokeBrush pen;
  pen.Color = AColor;
  // A width that is not finite stays so and paints nothing.
  const Single width = StrokeOf(AStroke).Width();
  // A width of 0 or below becomes 1. For example, width 3 gives dashes and gaps of 3, and width 0
  // gives 1 and 1.
  pen.Thickness = width <= 0 ? 1 : width;
  pen.Dash = {pen.Thickness, pen.Thickness};
  // Opacity 1: the focus colour paints as given; the stroke lends only its width.
  if (fmx::TPaintContext* target = PaintTarget()) target->StrokePath(APath, pen, 1);
}

void TVKOZRLShapeGraphicsContext::DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint,
                                           const TPointF& AToPoint, TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                                           TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  // Each end is aligned on its own, e.g. LeftUp turns (10, 10) into (9.5, 9.5). The false leaves
  // the two-point figure open.
  Stroke(PolygonPath({ModifiedPoint(AFromPoint, AModifyPointModeFrom), ModifiedPoint(AToPoint, AModifyPointModeTo)},
                     false),
         AStroke);
}

void TVKOZRLShapeGraphicsContext::DrawPolygon(TVKOZRLGraphicsStroke* AStroke,
                                              const TVKOZRLGraphicsPathPolygon& APolygon) {
  // Closed, so the last point is joined back to the first.
  Stroke(PolygonPath(APolygon, true), AStroke);
}

void TVKOZRLShapeGraphicsContext::FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon) {
  Fill(PolygonPath(APolygon, true), AFill);
}

void TVKOZRLShapeGraphicsContext::DrawPolyline(TVKOZRLGraphicsStroke* AStroke,
                                               const TVKOZRLGraphicsPathPolygon& APolyline) {
  // Left open: no line from the last point back to the first.
  Stroke(PolygonPath(APolyline, false), AStroke);
}

void TVKOZRLShapeGraphicsContext::FillPolyline(TVKOZRLGraphicsFill* AFill,
                                               const TVKOZRLGraphicsPathPolygon& APolyline) {
  // The figure is open, but filling it still fills the area as if closed.
  Fill(PolygonPath(APolyline, false), AFill);
}

void TVKOZRLShapeGraphicsContext::FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter, const TPointF& ARadius,
                                          Single AStartAngle, Single ASweepAngle) {
  fmx::TPathData path;
  // AddPie gives a closed wedge through the centre, where DrawArc's AddArc gives the open curve
  // only.
  path.AddPie(ACenter, ARadius, AStartAngle, ASweepAngle);
  Fill(path, AFill);
}

void TVKOZRLShapeGraphicsContext::DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter,
                                          const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
  fmx::TPathData path;
  path.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
  Stroke(path, AStroke);
}

void TVKOZRLShapeGraphicsContext::FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                           TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Fill(RectanglePath(ARect, AModifyRectMode), AFill);
}

void TVKOZRLShapeGraphicsContext::DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                           TVKOZRLGraphicsSides ASides, TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  fmx::TPathData path;
  // AddRectangleSides adds only the sides FrameworkSides selects, with no rounding.
  path.AddRectangleSides(ModifiedRect(ARect, AModifyRectMode), 0, 0, {}, FrameworkSides(ASides));
  Stroke(path, AStroke);
}

void TVKOZRLShapeGraphicsContext::FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, Single ARounding,
                                                TVKOZRLGraphicsCorners ACorners,
                                                TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Fill(RectanglePath(ARect, AModifyRectMode, ARounding, ACorners), AFill);
}

void TVKOZRLShapeGraphicsContext::DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, Single ARounding,
                                                TVKOZRLGraphicsCorners ACorners,
                                                TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Stroke(RectanglePath(ARect, AModifyRectMode, ARounding, ACorners), AStroke);
}

void TVKOZRLShapeGraphicsContext::FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                              TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  fmx::TPathData path;
  path.AddEllipse(ModifiedRect(ARect, AModifyRectMode));
  Fill(path, AFill);
}

void TVKOZRLShapeGraphicsContext::DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                              TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  fmx::TPathData path;
  path.AddEllipse(ModifiedRect(ARect, AModifyRectMode));
  Stroke(path, AStroke);
}

void TVKOZRLShapeGraphicsContext::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                                             Single AOpacity) {
  fmx::TPaintContext* target = PaintTarget();
  // A nil bitmap or no target draws nothing.
  if (target && ABitmap) target->DrawBitmap(*ABitmap, ASrcRect, ADstRect, AOpacity, false);
}

void TVKOZRLShapeGraphicsContext::ClipRect(const TRectF& ARect) {
  // gcrmNone: clip rectangles are never pixel-aligned.
  if (fmx::TPaintContext* target = PaintTarget()) target->IntersectClip(RectanglePath(ARect, gcrmNone));
}

void TVKOZRLShapeGraphicsContext::ClipPath(const TVKOZRLGraphicsPath* APath) {
  fmx::TPaintContext* target = PaintTarget();
  // The clip path is always closed with pdmPolygon, so an open figure clips as its closed area.
  if (target && APath) target->IntersectClip(ShapeOf(*APath, pdmPolygon));
}

void TVKOZRLShapeGraphicsContext::DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                                TAlphaColor AColor) {
  // Focus paths keep their figures as built, and a nil path draws nothing.
  if (APath) StrokeFocus(ShapeOf(*APath, pdmPath), AStroke, AColor);
}

void TVKOZRLShapeGraphicsContext::DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                     TAlphaColor AColor,
                                                     TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // The focus rectangle is aligned by the mode passed, like the other rectangles.
  StrokeFocus(RectanglePath(ARect, AModifyRectMode), AStroke, AColor);
}

void TVKOZRLShapeGraphicsContext::DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                           TVKOZRLGraphicsPathDrawMode APathMode) {
  // A nil path strokes nothing; the mode decides which figures are closed.
  if (APath) Stroke(ShapeOf(*APath, APathMode), AStroke);
}

void TVKOZRLShapeGraphicsContext::FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                                           TVKOZRLGraphicsPathDrawMode APathMode) {
  // A nil path fills nothing; open figures fill as if closed.
  if (APath) Fill(ShapeOf(*APath, APathMode), AFill);
}

}  // namespace vkozrl
