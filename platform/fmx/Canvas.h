#pragma once
// TCanvas: drawing on a TBitmap through cairo.
//
// Coordinates are logical units: the canvas maps them to pixels with the bitmap's
// BitmapScale after its own Matrix. Drawing happens between BeginScene and EndScene;
// outside a scene the drawing calls do nothing. Shapes are filled with Fill and
// outlined with Stroke; AOpacity (0..1) multiplies the whole shape.
#include <memory>
#include <vector>

#include "platform/fmx/Font.h"
#include "platform/fmx/Matrix.h"
#include "platform/fmx/PathData.h"
#include "platform/fmx/TextLayout.h"
#include "platform/fmx/Types.h"
#include "platform/rtl/Geometry.h"

typedef struct _cairo cairo_t;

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

// What SaveState recorded: brushes, font, matrix and clip.
class TCanvasSaveState {
 public:
  TBrush Fill;
  TStrokeBrush Stroke;
  TFont Font;
  TMatrix Matrix;

 private:
  friend class TCanvas;
  int FDepth = 0;  // cairo save level to return to
  int FScene = 0;  // the pass it was recorded in; 0 outside a pass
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
  bool InScene() const { return FContext != nullptr; }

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
  void DrawRectSides(const rtl::TRectF& ARect, rtl::Single XRadius, rtl::Single YRadius,
                     TCorners ACorners, rtl::Single AOpacity, TSides ASides);
  void FillEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity);
  void DrawEllipse(const rtl::TRectF& ARect, rtl::Single AOpacity);
  // Angles as in TPathData::AddArc. FillArc fills the pie slice with the centre;
  // DrawArc outlines only the curve.
  void FillArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
               rtl::Single SweepAngle, rtl::Single AOpacity);
  void DrawArc(const rtl::TPointF& Center, const rtl::TPointF& Radius, rtl::Single StartAngle,
               rtl::Single SweepAngle, rtl::Single AOpacity);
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
  void FillText(const rtl::TRectF& ARect, const rtl::String& AText, const TTextOptions& AOptions,
                rtl::Single AOpacity);
  // The room the text takes when laid out in ARect.
  rtl::TRectF MeasureText(const rtl::TRectF& ARect, const rtl::String& AText,
                          const TTextOptions& AOptions) const;
  rtl::Single TextWidth(const rtl::String& AText) const;
  rtl::Single TextHeight(const rtl::String& AText) const;

  // The cairo context of the open pass (nil outside a scene), for the graphics seam.
  cairo_t* Handle() const { return FContext; }

 private:
  void ApplyMatrix();
  // In a pass whose matrix can be inverted (a degenerate one draws nothing).
  bool CanDraw() const { return FContext && FMatrixValid; }
  void FillShape(const TPathData& APath, const TBrush& ABrush, rtl::Single AOpacity);
  void StrokeShape(const TPathData& APath, rtl::Single AOpacity);

  TBitmap& FBitmap;
  TMatrix FMatrix;
  cairo_t* FContext = nullptr;
  int FSceneCount = 0;  // nesting of BeginScene
  int FScene = 0;       // serial of the open pass
  int FSceneSerial = 0;
  int FSaveDepth = 0;   // cairo_save calls not yet restored
  bool FMatrixValid = true;
};

}  // namespace fmx
