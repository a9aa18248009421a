/*
 * Implements the library's graphics context on a framework canvas. Each drawing call gets the
 * canvas only while a scene is open, sets the canvas brush or stroke from the library fill or
 * stroke through Filled or Stroked, and passes that fill's or stroke's opacity to the canvas call.
 * Library paths are flattened into framework path data, with figures optionally all closed or all
 * left open. Scale, rotate and translate prepend a matrix to the canvas's current one, while
 * SetMatrix replaces it, and save states wrap a canvas save state inside the library's save-state
 * object. Scale, text quality, anti-aliasing, text angle and printing settings have no effect
 * here.
 */
#include "family/backends/FMX.VKOZRLGraphics.General.h"

#include <numbers>

#include "family/backends/FMX.VKOZRLGraphics.FrameworkValues.h"
#include "platform/fmx/TextLayout.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// Curves of library paths become lines of about this length (drawing units).
constexpr Single kPathFlatness = 0.25f;

// The canvas's save state, kept in a library save state's CanvasState slot.
class TGeneralCanvasState : public rtl::TObject {
 public:
  // Takes ownership of the canvas save state; State is const, so the wrapped state cannot be
  // swapped after construction.
  explicit TGeneralCanvasState(std::unique_ptr<fmx::TCanvasSaveState> AState) : State(std::move(AState)) {}
  const std::unique_ptr<fmx::TCanvasSaveState> State;
};

// Turns the opaque handles made by CreatePath back into framework path data; the Path* methods
// rely on receiving only such handles.
fmx::TPathData& NativePath(void* APath) { return *static_cast<fmx::TPathData*>(APath); }

fmx::TMatrix FrameworkMatrix(const TVKOZRLGraphicsMatrix& M) {
  // A matrix that IsMatrixEmpty reports is drawn as identity instead of having its entries copied.
  if (IsMatrixEmpty(M)) return fmx::TMatrix::Identity();
  // Only the six affine entries are copied; the other entries of result stay as constructed.
  fmx::TMatrix result;
  result.m11 = M.m11, result.m12 = M.m12;
  result.m21 = M.m21, result.m22 = M.m22;
  result.m31 = M.m31, result.m32 = M.m32;
  return result;
}

TVKOZRLGraphicsMatrix LibraryMatrix(const fmx::TMatrix& M) {
  // Starting from identity gives every entry beyond the six copied affine ones its identity value.
  TVKOZRLGraphicsMatrix result = MatrixIdentity();
  result.m11 = M.m11, result.m12 = M.m12;
  result.m21 = M.m21, result.m22 = M.m22;
  result.m31 = M.m31, result.m32 = M.m32;
  return result;
}

// APath with every figure closed (AClose) or left open.
fmx::TPathData WithFigures(const fmx::TPathData& APath, bool AClose) {
  fmx::TPathData result;
  // open records whether the current figure has points that have not been closed yet.
  bool open = false;
  for (const fmx::TPathPoint& point : APath.Points()) {
    switch (point.Kind) {
      // Trace with AClose set: MoveTo A, LineTo B, MoveTo C, LineTo D yields A-B closed, then C-D
      // closed by the final check; with AClose clear, the same input comes out with no closes at
      // all, and explicit Close points are dropped.
      case fmx::TPathPointKind::MoveTo:
        if (open && AClose) result.ClosePath();
        result.MoveTo(point.Point);
        open = true;
        break;
      case fmx::TPathPointKind::Close:
        if (AClose) result.ClosePath();
        open = false;
        break;
      // Every other point kind becomes a straight LineTo to that point.
      default:
        result.LineTo(point.Point);
        open = true;
        break;
    }
  }
  // Closes the last figure when the input ended without a Close point.
  if (open && AClose) result.ClosePath();
  return result;
}

}  // namespace

fmx::TCanvas* TVKOZRLGraphicsContextGeneral::DrawingCanvas() const {
  fmx::TCanvas* canvas = GetCanvas();
  // Returns null when there is no canvas or no scene is open, so drawing calls made outside
  // BeginScene and EndScene do nothing.
  return canvas && canvas->InScene() ? canvas : nullptr;
}

template <class F>
void TVKOZRLGraphicsContextGeneral::Filled(TVKOZRLGraphicsFill* AFill, F ADraw) {
  fmx::TCanvas* canvas = DrawingCanvas();
  if (!canvas) return;
  const TVKOZRLGraphicsFill& fill = FillOf(AFill);
  // The brush is set before ADraw runs, so the lambda draws with it; the opacity comes from the
  // resolved fill.
  canvas->Fill = FrameworkBrush(fill);
  ADraw(*canvas, fill.Opacity());
}

template <class F>
void TVKOZRLGraphicsContextGeneral::Stroked(TVKOZRLGraphicsStroke* AStroke, F ADraw) {
  fmx::TCanvas* canvas = DrawingCanvas();
  if (!canvas) return;
  const TVKOZRLGraphicsStroke& stroke = StrokeOf(AStroke);
  // The canvas stroke is replaced before ADraw, so a lambda may still adjust it further, as
  // DrawFocusPath does.
  canvas->Stroke = FrameworkStroke(stroke);
  ADraw(*canvas, stroke.Opacity());
}

fmx::TPathData TVKOZRLGraphicsContextGeneral::FrameworkPath(const TVKOZRLGraphicsPath* APath,
                                                            TVKOZRLGraphicsPathDrawMode APathMode) {
  // Takes ownership of the path ConvertToPath returns, flattened to kPathFlatness, and frees it
  // when this method returns.
  const std::unique_ptr<fmx::TPathData> path(static_cast<fmx::TPathData*>(ConvertToPath(APath, kPathFlatness)));
  switch (APathMode) {
    // Polygon mode closes every figure, polyline mode leaves every figure open, and path mode
    // returns the path unchanged.
    case pdmPolygon: return WithFigures(*path, true);
    case pdmPolyline: return WithFigures(*path, false);
    case pdmPath: break;
  }
  return *path;
}

void TVKOZRLGraphicsContextGeneral::PrependTransform(const TVKOZRLGraphicsMatrix& AMatrix) {
  // The new matrix is multiplied in front of the current one, so it acts on points before the
  // existing transform; e.g. TranslateTransform(10,0) after ScaleTransform(2,2) shifts drawing by
  // 20 canvas units.
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->SetMatrix(FrameworkMatrix(AMatrix) * canvas->Matrix());
}

void* TVKOZRLGraphicsContextGeneral::GetNativeCanvas() { return GetCanvas(); }
// The returned path data is filled by PathMoveTo, PathLineTo and PathClose through NativePath.
void* TVKOZRLGraphicsContextGeneral::CreatePath() { return new fmx::TPathData(); }

TRectF TVKOZRLGraphicsContextGeneral::CalculateText(const rtl::String& AText, const TRectF& ARect,
                                                    bool AWordWrapping) {
  fmx::TTextOptions options;
  options.WordWrap = AWordWrapping;
  // Measures with the context's current Font inside ARect.
  return fmx::TTextLayout(Font(), AText, ARect, options).TextRect();
}

// The angle is ignored and the rectangle returned unchanged.
TRectF TVKOZRLGraphicsContextGeneral::SetTextAngle(const TRectF& ARect, Single) { return ARect; }
void TVKOZRLGraphicsContextGeneral::ResetTextAngle(Single) {}

TVKOZRLGraphicsMatrix TVKOZRLGraphicsContextGeneral::GetMatrix() {
  const fmx::TCanvas* canvas = GetCanvas();
  // Without a canvas the identity matrix is reported.
  return canvas ? LibraryMatrix(canvas->Matrix()) : MatrixIdentity();
}

void TVKOZRLGraphicsContextGeneral::Render() {}
void TVKOZRLGraphicsContextGeneral::PathOpen(void*) {}
void TVKOZRLGraphicsContextGeneral::PathMoveTo(void* APath, const TPointF& APoint) { NativePath(APath).MoveTo(APoint); }
void TVKOZRLGraphicsContextGeneral::PathLineTo(void* APath, const TPointF& APoint) { NativePath(APath).LineTo(APoint); }
void TVKOZRLGraphicsContextGeneral::PathClose(void* APath) { NativePath(APath).ClosePath(); }

void TVKOZRLGraphicsContextGeneral::ResetTransform() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->SetMatrix(fmx::TMatrix::Identity());
}

void TVKOZRLGraphicsContextGeneral::ScaleTransform(Single AX, Single AY) {
  PrependTransform(MatrixCreateScaling(AX, AY));
}

void TVKOZRLGraphicsContextGeneral::RotateTransform(Single AAngle) {
  // Degrees become radians; e.g. 90 gives about 1.5708.
  PrependTransform(MatrixCreateRotation(Single(AAngle * std::numbers::pi / 180)));
}

void TVKOZRLGraphicsContextGeneral::TranslateTransform(Single AX, Single AY) {
  PrependTransform(MatrixCreateTranslation(AX, AY));
}

// These settings are accepted and ignored by this context.
void TVKOZRLGraphicsContextGeneral::SetScale(Single) {}
void TVKOZRLGraphicsContextGeneral::SetTextQuality(TVKOZRLGraphicsTextQuality) {}
void TVKOZRLGraphicsContextGeneral::SetAntiAliasing(bool) {}
void TVKOZRLGraphicsContextGeneral::SetShowAcceleratorChar(bool) {}
void TVKOZRLGraphicsContextGeneral::SetSize(Single, Single) {}

void TVKOZRLGraphicsContextGeneral::BeginScene() {
  // Uses GetCanvas rather than DrawingCanvas, because DrawingCanvas returns a canvas only once a
  // scene is already open.
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->BeginScene();
}

void TVKOZRLGraphicsContextGeneral::EndScene() {
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->EndScene();
}

void TVKOZRLGraphicsContextGeneral::BeginPrinting() {}
void TVKOZRLGraphicsContextGeneral::EndPrinting() {}
void TVKOZRLGraphicsContextGeneral::StartSpecialPen() {}
void TVKOZRLGraphicsContextGeneral::StopSpecialPen() {}

void TVKOZRLGraphicsContextGeneral::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  fmx::TCanvas* canvas = GetCanvas();
  // Only states written by SaveState here hold a TGeneralCanvasState; a null AState or any other
  // slot content makes the restore do nothing.
  const auto* saved = AState ? dynamic_cast<const TGeneralCanvasState*>(AState->CanvasState()) : nullptr;
  if (canvas && saved) canvas->RestoreState(*saved->State);
}

void TVKOZRLGraphicsContextGeneral::SaveState(TVKOZRLGraphicsSaveState* AState) {
  fmx::TCanvas* canvas = GetCanvas();
  // Stores the canvas state in the library state's CanvasState slot, where RestoreState looks for
  // it.
  if (canvas && AState) AState->SetCanvasState(std::make_unique<TGeneralCanvasState>(canvas->SaveState()));
}

void TVKOZRLGraphicsContextGeneral::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  // Replaces the whole canvas matrix, unlike the Scale, Rotate and Translate methods, which
  // prepend.
  if (fmx::TCanvas* canvas = GetCanvas()) canvas->SetMatrix(FrameworkMatrix(AMatrix));
}

void TVKOZRLGraphicsContextGeneral::DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint,
                                             const TPointF& AToPoint,
                                             TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                                             TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    // Each endpoint is adjusted by its own modify mode before the line is drawn.
    ACanvas.DrawLine(ModifiedPoint(AFromPoint, AModifyPointModeFrom), ModifiedPoint(AToPoint, AModifyPointModeTo),
                     AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawPolygon(TVKOZRLGraphicsStroke* AStroke,
                                                const TVKOZRLGraphicsPathPolygon& APolygon) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.DrawPath(PolygonPath(APolygon, true), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillPolygon(TVKOZRLGraphicsFill* AFill,
                                                const TVKOZRLGraphicsPathPolygon& APolygon) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillPath(PolygonPath(APolygon, true), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawPolyline(TVKOZRLGraphicsStroke* AStroke,
                                                 const TVKOZRLGraphicsPathPolygon& APolyline) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.DrawPath(PolygonPath(APolyline, false), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillPolyline(TVKOZRLGraphicsFill* AFill,
                                                 const TVKOZRLGraphicsPathPolygon& APolyline) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillPath(PolygonPath(APolyline, false), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter,
                                            const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillArc(ACenter, ARadius, AStartAngle, ASweepAngle, AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter,
                                            const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.DrawArc(ACenter, ARadius, AStartAngle, ASweepAngle, AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                             TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // A plain rectangle fill is a rounded-rectangle fill with zero rounding on all corners.
  FillRoundRect(AFill, ARect, 0, AllCorners, AModifyRectMode);
}

void TVKOZRLGraphicsContextGeneral::DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                             TVKOZRLGraphicsSides ASides,
                                             TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    // Zero radii draw square corners, and FrameworkSides limits which sides get stroked.
    ACanvas.DrawRectSides(ModifiedRect(ARect, AModifyRectMode), 0, 0, fmx::AllCorners, AOpacity,
                          FrameworkSides(ASides));
  });
}

void TVKOZRLGraphicsContextGeneral::FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, Single ARounding,
                                                  TVKOZRLGraphicsCorners ACorners,
                                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillRect(ModifiedRect(ARect, AModifyRectMode), ARounding, ARounding, FrameworkCorners(ACorners), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                  Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.DrawRect(ModifiedRect(ARect, AModifyRectMode), ARounding, ARounding, FrameworkCorners(ACorners), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                                TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillEllipse(ModifiedRect(ARect, AModifyRectMode), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.DrawEllipse(ModifiedRect(ARect, AModifyRectMode), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect,
                                               Single AOpacity) {
  fmx::TCanvas* canvas = DrawingCanvas();
  // A null bitmap is skipped; the opacity comes from the caller rather than from any fill or
  // stroke.
  if (canvas && ABitmap) canvas->DrawBitmap(*ABitmap, ASrcRect, ADstRect, AOpacity);
}

void TVKOZRLGraphicsContextGeneral::ClipRect(const TRectF& ARect) {
  // Each call intersects the current clip, so clips only narrow.
  if (fmx::TCanvas* canvas = DrawingCanvas()) canvas->IntersectClipRect(ARect);
}

void TVKOZRLGraphicsContextGeneral::ClipPath(const TVKOZRLGraphicsPath* APath) {
  // Clip paths always use polygon mode, so every figure is closed before it becomes a clip region.
  if (fmx::TCanvas* canvas = DrawingCanvas()) canvas->IntersectClipPath(FrameworkPath(APath, pdmPolygon));
}

void TVKOZRLGraphicsContextGeneral::DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                                  TAlphaColor AColor) {
  // The stroke's opacity is ignored: the focus outline is a solid colour at full opacity, keeping
  // AStroke's thickness.
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single) {
    ACanvas.Stroke.Kind = fmx::TBrushKind::Solid;
    ACanvas.Stroke.Color = AColor;
    // Dashes and gaps both equal the thickness; e.g. a thickness of 1 gives 1-unit dashes and
    // 1-unit gaps.
    ACanvas.Stroke.Dash = {ACanvas.Stroke.Thickness, ACanvas.Stroke.Thickness};
    ACanvas.DrawPath(FrameworkPath(APath, pdmPath), 1);
  });
}

void TVKOZRLGraphicsContextGeneral::DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                       TAlphaColor AColor,
                                                       TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  // Builds a rectangle path so the focus rectangle goes through the same dashed drawing as
  // DrawFocusPath.
  std::unique_ptr<TVKOZRLGraphicsPath> path(new TVKOZRLGraphicsPath());
  path->AddRectangle(ModifiedRect(ARect, AModifyRectMode));
  DrawFocusPath(AStroke, path.get(), AColor);
}

void TVKOZRLGraphicsContextGeneral::DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                             TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                             TVKOZRLGraphicsTextAlign AVerticalAlign,
                                             TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle) {
  fmx::TCanvas* canvas = DrawingCanvas();
  if (!canvas) return;
  // Text uses the context's Font and the current Fill colour, not any stroke or fill argument; the
  // brush is reset first so only that colour carries over, and it is drawn at opacity 1.
  canvas->Font.Assign(&Font());
  canvas->Fill = fmx::TBrush();
  canvas->Fill.Color = Fill().Color();
  canvas->FillText(ARect, AText,
                   FrameworkTextOptions(AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle), 1);
}

void TVKOZRLGraphicsContextGeneral::DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                             TVKOZRLGraphicsPathDrawMode APathMode) {
  Stroked(AStroke, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    // Unlike ClipPath, drawing and filling follow the caller's path mode.
    ACanvas.DrawPath(FrameworkPath(APath, APathMode), AOpacity);
  });
}

void TVKOZRLGraphicsContextGeneral::FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                                             TVKOZRLGraphicsPathDrawMode APathMode) {
  Filled(AFill, [&](fmx::TCanvas& ACanvas, Single AOpacity) {
    ACanvas.FillPath(FrameworkPath(APath, APathMode), AOpacity);
  });
}

}  // namespace vkozrl
