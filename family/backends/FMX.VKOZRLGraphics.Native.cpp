/*
 * Implements the native back end on a cairo context bound from outside. SetNativeContext takes a
 * reference and wraps the context in one cairo_save of its own, and ReleaseContext unwinds every
 * save level before dropping the reference. FBinding and FSaveDepth let SaveState and RestoreState
 * pair their cairo_save and cairo_restore calls with the context they were made on. ApplyMatrix
 * combines the drawing matrix, the scale and the context's original matrix, and whether that
 * product can be inverted decides, through CanDraw, whether any shape, clip, bitmap or text is
 * drawn. Shapes become framework paths appended by the cairo helpers, while library paths are
 * converted to TVKOZRLNativePath first.
 */
#include "family/backends/FMX.VKOZRLGraphics.Native.h"

#include <numbers>

#include "family/backends/FMX.VKOZRLGraphics.FrameworkValues.h"
#include "platform/fmx/CairoPaint.h"
#include "platform/fmx/TextLayout.h"

namespace vkozrl {

namespace {

// What SaveState records in the drawing object's state.
class TNativeCanvasState : public rtl::TObject {
 public:
  // Serial of the binding current at SaveState; RestoreState unwinds cairo levels only while the
  // same context is still bound.
  int Binding = 0;
  // FSaveDepth before this state's own cairo_save, so restoring pops back to this depth.
  int Depth = 0;
  // Matrix and scale are kept apart from cairo so they can be restored even on a later binding.
  TVKOZRLGraphicsMatrix Matrix;
  rtl::Single Scale = 1;
};

// Native paths travel as void*; every one comes from CreatePath or ConvertToPath, so the cast
// assumes a TVKOZRLNativePath.
TVKOZRLNativePath* AsNativePath(void* APath) { return static_cast<TVKOZRLNativePath*>(APath); }

// Lets unique_ptr free a converted path through DestroyPath when AppendPath returns.
struct TNativePathDeleter {
  void operator()(void* APath) const { TVKOZRLGraphicsContextNative::DestroyPath(APath); }
};
using TNativePathPtr = std::unique_ptr<void, TNativePathDeleter>;

// APath as the current path; with ACloseFigures every figure is closed.
void AppendCairoNativePath(cairo_t* AContext, const cairo_path_t* APath, bool ACloseFigures) {
  // Starts a fresh current path, so nothing drawn or clipped before leaks into this one.
  cairo_new_path(AContext);
  // Without closing, the data is appended unchanged.
  if (!ACloseFigures) {
    cairo_append_path(AContext, APath);
    return;
  }
  bool open = false;
  // Each element is a header followed by its points, so header.length steps to the next header:
  // move (2) + line (2) + close (1) gives num_data 5 and visits i = 0, 2, 4.
  for (int i = 0; i < APath->num_data; i += APath->data[i].header.length) {
    const cairo_path_data_t* d = &APath->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        // A new figure begins, so the previous open figure is closed first.
        if (open) cairo_close_path(AContext);
        cairo_move_to(AContext, d[1].point.x, d[1].point.y);
        open = true;
        break;
      case CAIRO_PATH_LINE_TO:
        cairo_line_to(AContext, d[1].point.x, d[1].point.y);
        open = true;
        break;
      case CAIRO_PATH_CLOSE_PATH:
        cairo_close_path(AContext);
        open = false;
        break;
      case CAIRO_PATH_CURVE_TO:
        cairo_curve_to(AContext, d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x,
                       d[3].point.y);
        open = true;
        break;
    }
  }
  // Closes the last figure when the path ends without a close element.
  if (open) cairo_close_path(AContext);
}

// The empty matrix stands for no transformation.
TVKOZRLGraphicsMatrix OrIdentity(const TVKOZRLGraphicsMatrix& AMatrix) {
  // Lets the transform operations start from identity instead of multiplying by an all-zero
  // matrix.
  return IsMatrixEmpty(AMatrix) ? MatrixIdentity() : AMatrix;
}

cairo_matrix_t CairoMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  const TVKOZRLGraphicsMatrix M = OrIdentity(AMatrix);
  cairo_matrix_t m;
  cairo_matrix_init(&m, M.m11, M.m12, M.m21, M.m22, M.m31, M.m32);
  return m;
}

// A rectangle (rounded at ACorners with ARounding) after the pixel-alignment mode.
fmx::TPathData RectanglePath(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AMode, rtl::Single ARounding = 0,
                             TVKOZRLGraphicsCorners ACorners = {}) {
  fmx::TPathData path;
  // Same rounding on both axes; ARounding 0 gives square corners whatever ACorners holds.
  path.AddRectangle(ModifiedRect(ARect, AMode), ARounding, ARounding, FrameworkCorners(ACorners));
  return path;
}

fmx::TPathData EllipsePath(const TRectF& ARect, TVKOZRLGraphicsModifyRectMode AMode) {
  fmx::TPathData path;
  path.AddEllipse(ModifiedRect(ARect, AMode));
  return path;
}

}  // namespace

// --- TVKOZRLNativePath

void TVKOZRLNativePath::Add(cairo_path_data_type_t AType, const TPointF* APoint) {
  // A header of length 2 is followed by one point element; a close carries no point, so its length
  // is 1.
  cairo_path_data_t header;
  header.header.type = AType;
  header.header.length = APoint ? 2 : 1;
  FData.push_back(header);
  if (!APoint) return;
  cairo_path_data_t point;
  point.point.x = APoint->X;
  point.point.y = APoint->Y;
  FData.push_back(point);
}

void TVKOZRLNativePath::MoveTo(const TPointF& APoint) {
  Add(CAIRO_PATH_MOVE_TO, &APoint);
  // Later LineTo and Close calls rely on this flag.
  FHasCurrentPoint = true;
}

void TVKOZRLNativePath::LineTo(const TPointF& APoint) {
  // A line with no figure started becomes the figure's first point instead.
  if (!FHasCurrentPoint) return MoveTo(APoint);
  Add(CAIRO_PATH_LINE_TO, &APoint);
}

void TVKOZRLNativePath::Close() {
  // A close before any point adds nothing. After a close the flag stays set, so a following LineTo
  // adds a line without a move.
  if (FHasCurrentPoint) Add(CAIRO_PATH_CLOSE_PATH, nullptr);
}

// Refreshed on every call because push_back in Add can move FData's storage, leaving older
// pointers stale.
const cairo_path_t* TVKOZRLNativePath::Path() {
  FPath.status = CAIRO_STATUS_SUCCESS;
  FPath.data = FData.data();
  FPath.num_data = int(FData.size());
  return &FPath;
}

// --- Binding

TVKOZRLGraphicsContextNative::~TVKOZRLGraphicsContextNative() { ReleaseContext(); }

void TVKOZRLGraphicsContextNative::SetNativeContext(cairo_t* AContext) {
  // Any earlier context is unwound and released first; a nil AContext leaves the back end unbound.
  ReleaseContext();
  if (!AContext) return;
  FContext = cairo_reference(AContext);
  // Invalidates states saved on the previous context, whose Binding no longer matches.
  ++FBinding;
  // One save level of our own, so the context goes back as it came.
  cairo_save(FContext);
  // Depth 0 is the back end's own save level; ReleaseContext restores it too.
  FSaveDepth = 0;
  // Read after the save, so the matrix operations stay relative to the transformation the context
  // arrived with.
  cairo_get_matrix(FContext, &FBaseMatrix);
  // Reapplies the current matrix, scale and antialiasing setting to the new context.
  ApplyMatrix();
  ApplyAntiAliasing();
}

void TVKOZRLGraphicsContextNative::ReleaseContext() {
  if (!FContext) return;
  // Restores FSaveDepth + 1 times: every level SaveState left open plus the level SetNativeContext
  // opened.
  for (; FSaveDepth >= 0; --FSaveDepth) cairo_restore(FContext);
  FSaveDepth = 0;
  cairo_destroy(FContext);
  FContext = nullptr;
}

void* TVKOZRLGraphicsContextNative::GetNativeCanvas() { return FContext; }

void TVKOZRLGraphicsContextNative::Render() {
  // Writes pending drawing to the target surface; unbound, nothing happens.
  if (FContext) cairo_surface_flush(cairo_get_target(FContext));
}

// --- Native paths

void TVKOZRLGraphicsContextNative::DestroyPath(void* APath) { delete AsNativePath(APath); }

void* TVKOZRLGraphicsContextNative::CreatePath() { return new TVKOZRLNativePath(); }

void TVKOZRLGraphicsContextNative::PathOpen(void*) {}

void TVKOZRLGraphicsContextNative::PathMoveTo(void* APath, const TPointF& APoint) {
  if (APath) AsNativePath(APath)->MoveTo(APoint);
}

void TVKOZRLGraphicsContextNative::PathLineTo(void* APath, const TPointF& APoint) {
  if (APath) AsNativePath(APath)->LineTo(APoint);
}

void TVKOZRLGraphicsContextNative::PathClose(void* APath) {
  if (APath) AsNativePath(APath)->Close();
}

void TVKOZRLGraphicsContextNative::AppendPath(const TVKOZRLGraphicsPath* APath, bool ACloseFigures) {
  // The converted path is freed when this function returns; cairo_append_path copies the data into
  // the context first.
  TNativePathPtr path(ConvertToPath(APath, kPathFlatness));
  AppendCairoNativePath(FContext, AsNativePath(path.get())->Path(), ACloseFigures);
}

// --- Transformation, clip and state

TVKOZRLGraphicsMatrix TVKOZRLGraphicsContextNative::GetMatrix() { return FMatrix; }

void TVKOZRLGraphicsContextNative::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  FMatrix = AMatrix;
  ApplyMatrix();
}

// Device = user * matrix * scale * the context's own transformation (row vectors).
void TVKOZRLGraphicsContextNative::ApplyMatrix() {
  if (!FContext) return;
  // An empty FMatrix counts as identity here as well.
  const cairo_matrix_t user = CairoMatrix(FMatrix);
  cairo_matrix_t scale, m;
  cairo_matrix_init_scale(&scale, FScale, FScale);
  cairo_matrix_multiply(&m, &user, &scale);
  // cairo applies the left operand first, so a drawing point goes through the user matrix, then
  // the scale, then the base matrix.
  cairo_matrix_multiply(&m, &m, &FBaseMatrix);
  cairo_matrix_t inverse = m;
  // cairo takes a singular matrix as a lasting error of the context: refuse it here.
  FMatrixValid = cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (FMatrixValid) cairo_set_matrix(FContext, &m);
}

void TVKOZRLGraphicsContextNative::SetScale(rtl::Single AScale) {
  FScale = AScale;
  ApplyMatrix();
}

void TVKOZRLGraphicsContextNative::ResetTransform() { SetMatrix(MatrixIdentity()); }

void TVKOZRLGraphicsContextNative::ScaleTransform(rtl::Single AX, rtl::Single AY) {
  // The new factor goes first, so it acts on drawing coordinates before the existing matrix.
  SetMatrix(MatrixMultiply(MatrixCreateScaling(AX, AY), OrIdentity(FMatrix)));
}

void TVKOZRLGraphicsContextNative::RotateTransform(rtl::Single AAngle) {
  // Degrees become radians; with y pointing down, a positive angle turns clockwise on the screen.
  SetMatrix(MatrixMultiply(MatrixCreateRotation(rtl::Single(AAngle * std::numbers::pi / 180)),
                           OrIdentity(FMatrix)));
}

void TVKOZRLGraphicsContextNative::TranslateTransform(rtl::Single AX, rtl::Single AY) {
  SetMatrix(MatrixMultiply(MatrixCreateTranslation(AX, AY), OrIdentity(FMatrix)));
}

void TVKOZRLGraphicsContextNative::ClipRect(const TRectF& ARect) {
  if (!CanDraw()) return;
  // gcrmNone: the clip rectangle is not pixel-aligned. cairo_clip intersects it with the current
  // clip and consumes the path.
  fmx::AppendCairoPath(FContext, RectanglePath(ARect, gcrmNone));
  cairo_clip(FContext);
}

void TVKOZRLGraphicsContextNative::ClipPath(const TVKOZRLGraphicsPath* APath) {
  if (!CanDraw() || !APath) return;
  AppendPath(APath, true);
  // The clip uses the nonzero winding rule; the rule stays set on the context afterwards.
  cairo_set_fill_rule(FContext, CAIRO_FILL_RULE_WINDING);
  cairo_clip(FContext);
}

void TVKOZRLGraphicsContextNative::ResetClip() {
  if (FContext) cairo_reset_clip(FContext);
}

// Without a context the state is still recorded, with Depth unchanged, so a later restore brings
// back the matrix and scale.
void TVKOZRLGraphicsContextNative::SaveState(TVKOZRLGraphicsSaveState* AState) {
  if (!AState) return;
  auto state = std::make_unique<TNativeCanvasState>();
  state->Binding = FBinding;
  // Depth before this save: with depth 0, a first save records 0 and a second records 1; restoring
  // the first then pops both levels.
  state->Depth = FSaveDepth;
  state->Matrix = FMatrix;
  state->Scale = FScale;
  if (FContext) {
    cairo_save(FContext);
    ++FSaveDepth;
  }
  AState->SetCanvasState(std::move(state));
}

void TVKOZRLGraphicsContextNative::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  // dynamic_cast skips states whose CanvasState was not written by this back end.
  const auto* state = AState ? dynamic_cast<const TNativeCanvasState*>(AState->CanvasState()) : nullptr;
  if (!state) return;
  // States from another binding leave the cairo levels untouched but still restore the matrix and
  // scale.
  if (FContext && state->Binding == FBinding) {
    for (; FSaveDepth > state->Depth; --FSaveDepth) cairo_restore(FContext);
  }
  FMatrix = state->Matrix;
  FScale = state->Scale;
  ApplyMatrix();
  // The cairo_restore calls may have brought back an older antialias setting, so the stored one is
  // applied again.
  ApplyAntiAliasing();
}

void TVKOZRLGraphicsContextNative::SetAntiAliasing(bool AAntiAliasing) {
  FAntiAliasing = AAntiAliasing;
  ApplyAntiAliasing();
}

void TVKOZRLGraphicsContextNative::ApplyAntiAliasing() {
  // CAIRO_ANTIALIAS_DEFAULT leaves the choice to the surface's backend.
  if (FContext) cairo_set_antialias(FContext, FAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void TVKOZRLGraphicsContextNative::SetTextQuality(TVKOZRLGraphicsTextQuality) {}
void TVKOZRLGraphicsContextNative::SetShowAcceleratorChar(bool) {}
void TVKOZRLGraphicsContextNative::SetSize(rtl::Single, rtl::Single) {}
void TVKOZRLGraphicsContextNative::BeginScene() {}
void TVKOZRLGraphicsContextNative::EndScene() {}
void TVKOZRLGraphicsContextNative::BeginPrinting() {}
void TVKOZRLGraphicsContextNative::EndPrinting() {}
void TVKOZRLGraphicsContextNative::StartSpecialPen() {}
void TVKOZRLGraphicsContextNative::StopSpecialPen() {}

// --- Painting

void TVKOZRLGraphicsContextNative::FillCurrentPath(TVKOZRLGraphicsFill* AFill) {
  // FillOf resolves nil to the back end's own fill.
  const TVKOZRLGraphicsFill& fill = FillOf(AFill);
  fmx::FillCairoPath(FContext, FrameworkBrush(fill), fill.Opacity());
}

void TVKOZRLGraphicsContextNative::StrokeCurrentPath(TVKOZRLGraphicsStroke* AStroke) {
  const TVKOZRLGraphicsStroke& stroke = StrokeOf(AStroke);
  fmx::StrokeCairoPath(FContext, FrameworkStroke(stroke), stroke.Opacity());
}

void TVKOZRLGraphicsContextNative::StrokeFocus(TVKOZRLGraphicsStroke* AStroke, TAlphaColor AColor) {
  const TVKOZRLGraphicsStroke& stroke = StrokeOf(AStroke);
  fmx::TStrokeBrush pen;
  pen.Color = AColor;
  // A width of 0 or below falls back to 1; width 3 gives dashes of 3 on and 3 off.
  pen.Thickness = stroke.Width() > 0 ? stroke.Width() : 1;
  pen.Dash = {pen.Thickness, pen.Thickness};
  // Opacity 1: the focus colour's alpha alone decides its transparency.
  fmx::StrokeCairoPath(FContext, pen, 1);
}

void TVKOZRLGraphicsContextNative::FillShape(const fmx::TPathData& APath, TVKOZRLGraphicsFill* AFill) {
  if (!CanDraw()) return;
  fmx::AppendCairoPath(FContext, APath);
  FillCurrentPath(AFill);
}

void TVKOZRLGraphicsContextNative::StrokeShape(const fmx::TPathData& APath, TVKOZRLGraphicsStroke* AStroke) {
  if (!CanDraw()) return;
  fmx::AppendCairoPath(FContext, APath);
  StrokeCurrentPath(AStroke);
}

void TVKOZRLGraphicsContextNative::DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint,
                                            const TPointF& AToPoint,
                                            TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                                            TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  // A single open two-point figure, each end moved by its own point mode.
  StrokeShape(PolygonPath({ModifiedPoint(AFromPoint, AModifyPointModeFrom),
                           ModifiedPoint(AToPoint, AModifyPointModeTo)},
                          false),
              AStroke);
}

void TVKOZRLGraphicsContextNative::DrawPolygon(TVKOZRLGraphicsStroke* AStroke,
                                               const TVKOZRLGraphicsPathPolygon& APolygon) {
  StrokeShape(PolygonPath(APolygon, true), AStroke);
}

void TVKOZRLGraphicsContextNative::FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon) {
  FillShape(PolygonPath(APolygon, true), AFill);
}

void TVKOZRLGraphicsContextNative::DrawPolyline(TVKOZRLGraphicsStroke* AStroke,
                                                const TVKOZRLGraphicsPathPolygon& APolyline) {
  StrokeShape(PolygonPath(APolyline, false), AStroke);
}

void TVKOZRLGraphicsContextNative::FillPolyline(TVKOZRLGraphicsFill* AFill,
                                                const TVKOZRLGraphicsPathPolygon& APolyline) {
  // Open figures: cairo's fill closes each one implicitly.
  FillShape(PolygonPath(APolyline, false), AFill);
}

void TVKOZRLGraphicsContextNative::FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter,
                                           const TPointF& ARadius, rtl::Single AStartAngle,
                                           rtl::Single ASweepAngle) {
  fmx::TPathData path;
  // Starting at the centre and closing turns the arc into a pie slice; DrawArc strokes the arc
  // alone.
  path.MoveTo(ACenter);
  path.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
  path.ClosePath();
  FillShape(path, AFill);
}

void TVKOZRLGraphicsContextNative::DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter,
                                           const TPointF& ARadius, rtl::Single AStartAngle,
                                           rtl::Single ASweepAngle) {
  fmx::TPathData path;
  path.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
  StrokeShape(path, AStroke);
}

void TVKOZRLGraphicsContextNative::FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                            TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  FillShape(RectanglePath(ARect, AModifyRectMode), AFill);
}

void TVKOZRLGraphicsContextNative::DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                            TVKOZRLGraphicsSides ASides,
                                            TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  fmx::TPathData path;
  // Only the sides in ASides are stroked; rounding 0.
  path.AddRectangleSides(ModifiedRect(ARect, AModifyRectMode), 0, 0, {}, FrameworkSides(ASides));
  StrokeShape(path, AStroke);
}

void TVKOZRLGraphicsContextNative::FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                                 rtl::Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                 TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  FillShape(RectanglePath(ARect, AModifyRectMode, ARounding, ACorners), AFill);
}

void TVKOZRLGraphicsContextNative::DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                 rtl::Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                 TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  StrokeShape(RectanglePath(ARect, AModifyRectMode, ARounding, ACorners), AStroke);
}

void TVKOZRLGraphicsContextNative::FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                               TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  FillShape(EllipsePath(ARect, AModifyRectMode), AFill);
}

void TVKOZRLGraphicsContextNative::DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                               TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  StrokeShape(EllipsePath(ARect, AModifyRectMode), AStroke);
}

void TVKOZRLGraphicsContextNative::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect,
                                              const TRectF& ADstRect, rtl::Single AOpacity) {
  // The bitmap is painted from ASrcRect into ADstRect at AOpacity.
  if (CanDraw() && ABitmap) fmx::PaintCairoBitmap(FContext, *ABitmap, ASrcRect, ADstRect, AOpacity, false);
}

void TVKOZRLGraphicsContextNative::DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                            TVKOZRLGraphicsPathDrawMode APathMode) {
  if (!CanDraw() || !APath) return;
  // Only pdmPolygon closes figures; pdmPolyline and pdmPath append them as given.
  AppendPath(APath, APathMode == pdmPolygon);
  StrokeCurrentPath(AStroke);
}

void TVKOZRLGraphicsContextNative::FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                                            TVKOZRLGraphicsPathDrawMode APathMode) {
  if (!CanDraw() || !APath) return;
  AppendPath(APath, APathMode == pdmPolygon);
  FillCurrentPath(AFill);
}

void TVKOZRLGraphicsContextNative::DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                                 TAlphaColor AColor) {
  if (!CanDraw() || !APath) return;
  // Focus outlines keep the figures open.
  AppendPath(APath, false);
  StrokeFocus(AStroke, AColor);
}

void TVKOZRLGraphicsContextNative::DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                      TAlphaColor AColor,
                                                      TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  if (!CanDraw()) return;
  fmx::AppendCairoPath(FContext, RectanglePath(ARect, AModifyRectMode));
  StrokeFocus(AStroke, AColor);
}

// --- Text

TRectF TVKOZRLGraphicsContextNative::CalculateText(const rtl::String& AText, const TRectF& ARect,
                                                   bool AWordWrapping) {
  fmx::TTextOptions options;
  options.WordWrap = AWordWrapping;
  // Laid out without the context, so it works with no context bound or a matrix CanDraw refuses.
  return fmx::TTextLayout(Font(), AText, ARect, options).TextRect();
}

TRectF TVKOZRLGraphicsContextNative::SetTextAngle(const TRectF& ARect, rtl::Single) { return ARect; }

void TVKOZRLGraphicsContextNative::ResetTextAngle(rtl::Single) {}

void TVKOZRLGraphicsContextNative::DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                            TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                            TVKOZRLGraphicsTextAlign AVerticalAlign,
                                            TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle) {
  if (!CanDraw()) return;
  const fmx::TTextOptions options =
      FrameworkTextOptions(AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle);
  // Colour from the back end's current fill; the layout applies AAngle, so SetTextAngle leaves the
  // rectangle unchanged.
  fmx::TTextLayout(Font(), AText, ARect, options).Render(FContext, Fill().Color());
}

// Returns the class, not an instance; the constructor is protected.
TVKOZRLGraphicsContextClass GetNativeContextClass() { return TVKOZRLGraphicsContextNative::Class(); }

}  // namespace vkozrl
