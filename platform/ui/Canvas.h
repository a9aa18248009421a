#pragma once
// TCanvas: drawing on a TBitmap, through a TPaintContext for each scene.
//
// Coordinates are logical units: the canvas maps them to pixels with the bitmap's
// BitmapScale after its own Matrix. Drawing happens between BeginScene and EndScene;
// outside a scene the drawing calls do nothing. Shapes are filled with Fill and
// outlined with Stroke; AOpacity (0..1) multiplies the whole shape.
#include <memory>
#include <vector>

#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"
#include "platform/ui/Matrix.h"
#include "platform/ui/PaintContext.h"
#include "platform/ui/PathData.h"
#include "platform/ui/Pixels.h"
#include "platform/ui/TextLayout.h"
#include "rtl/Geometry.h"

namespace fmx {

class TBitmap;

// What SaveState recorded: brushes, font, matrix and clip.
class TCanvasSaveState {
 public:
  TBrush Fill;
  TStrokeBrush Stroke;
  TFont Font;
  TMatrix Matrix;

 private:
  friend class TCanvas;
  TPaintLevel FLevel;  // the clip to return to; none outside a pass
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& ABitmap);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBitmap& Bitmap() const { return FBitmap; }
  rtl::Single Scale() const;

  // Opens a drawing pass with no clip and the current Matrix; passes nest. False (and
  // no pass) for an empty bitmap. EndScene of the outermost pass reports the change to
  // the bitmap; an EndScene without a pass does nothing.
  bool BeginScene();
  void EndScene();
  bool InScene() const { return FPaint != nullptr; }
  // The paint context of the open pass (nil outside one), for the drawing back ends.
  TPaintContext* PaintContext() const { return FPaint.get(); }

  TBrush Fill;
  TStrokeBrush Stroke;
  TFont Font;

  const TMatrix& Matrix() const { return FMatrix; }
  void SetMatrix(const TMatrix& AMatrix);

  // RestoreState brings back what SaveState recorded and undoes every clip added
  // since; restoring an older state also drops the newer ones. A state recorded in
  // another pass restores only brushes, font and matrix.
  std::unique_ptr<TCanvasSaveState> SaveState();
  void RestoreState(const TCanvasSaveState& AState);

  // Narrow the clip until the next RestoreState or the end of the pass.
  void IntersectClipRect(const rtl::TRectF& ARect);
  void IntersectClipPath(const TPathData& APath);

  // Every pixel inside the clip becomes AColor (no blending).
  void Clear(TAlphaColor AColor);
  void ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor);

  void FillRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                rtl::Single AOpacity);
  void DrawRect(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                rtl::Single AOpacity);
  // Outlines only ASides; see TPathData::AddRectangleSides for the corners.
  void DrawRectSides(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius, TCorners ACorners,
                     rtl::Single AOpacity, TSides ASides);
  void FillEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity);
  void DrawEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity);
  // Angles as in TPathData::AddArc. FillArc fills the pie slice with the centre;
  // DrawArc outlines only the curve.
  void FillArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle,
               rtl::Single AOpacity);
  void DrawArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle,
               rtl::Single AOpacity);
  // Non-zero winding rule.
  void FillPath(const TPathData& APath, rtl::Single AOpacity);
  void DrawPath(const TPathData& APath, rtl::Single AOpacity);
  void DrawLine(const rtl::TPointF& P1, const rtl::TPointF& P2, rtl::Single AOpacity);

  // Draws the part ASrcRect (in the bitmap's pixels) of ABitmap into ADstRect, scaled
  // smoothly or, with HighSpeed, to the nearest pixel. Empty rectangles or bitmaps draw
  // nothing.
  void DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                  rtl::Single AOpacity, bool HighSpeed = false);

  // Text in Font and Fill.Color, laid out in ARect (TextLayout.h).
  void FillText(const rtl::TRectF& ARect, const rtl::String& AText, const TTextOptions& AOptions, rtl::Single AOpacity);
  // The room the text takes when laid out in ARect.
  rtl::TRectF MeasureText(const rtl::TRectF& ARect, const rtl::String& AText, const TTextOptions& AOptions) const;
  rtl::Single TextWidth(const rtl::String& AText) const;
  rtl::Single TextHeight(const rtl::String& AText) const;

 private:
  void ApplyMatrix();

  TBitmap& FBitmap;
  TMatrix FMatrix;
  std::unique_ptr<TPaintContext> FPaint;  // the open pass
  int FSceneCount = 0;                    // nesting of BeginScene
};

}  // namespace fmx
