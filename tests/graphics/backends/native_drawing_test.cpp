// The native back end paints on the native context it was handed: shapes, clip and state,
// matrix and text, and nothing without a context.
#include <cmath>

#include "graphics/backends/NativeFixture.h"
#include "support/Colours.h"

namespace native_drawing_test {

using namespace vkozrl;
using namespace vkozrl::native_testing;

class NativeDrawing : public NativeFixture {};

// Before Bind the back end reports no canvas. Once bound, it reports the very context it was
// given. SetNativeContext(nullptr) unbinds it, and the canvas is null again.
TEST_F(NativeDrawing, NativeCanvasIsTheBoundContext) {
  EXPECT_EQ(BackEnd().GetNativeCanvas(), nullptr);
  Bind();
  EXPECT_EQ(BackEnd().GetNativeCanvas(), Context());
  BackEnd().SetNativeContext(nullptr);
  EXPECT_EQ(BackEnd().GetNativeCanvas(), nullptr);
}

// The rectangle (10, 10)-(30, 30) paints pixel 10 but not pixel 30, so its right and bottom edges
// are exclusive, as with a whole-pixel fill.
TEST_F(NativeDrawing, FillsARectangle) {
  Bind();
  BackEnd().FillRect(SolidFill(kRed).get(), TRectF(10, 10, 30, 30), gcrmNone);
  EXPECT_COLOUR_EQ(Pixel(20, 20), kRed);
  EXPECT_COLOUR_EQ(Pixel(10, 10), kRed);
  EXPECT_COLOUR_EQ(Pixel(30, 30), kClear);
  EXPECT_COLOUR_EQ(Pixel(5, 5), kClear);
}

// DrawPolygon closes the outline back to the first point. That strokes the left side from (20, 80)
// to (20, 20), which no pair of listed points spells out. The middle stays clear because only the
// outline is stroked.
TEST_F(NativeDrawing, StrokesAClosedPolygon) {
  Bind();
  BackEnd().DrawPolygon(SolidStroke(kBlue, 2).get(),
                        {TPointF(20, 20), TPointF(80, 20), TPointF(80, 80), TPointF(20, 80)});
  EXPECT_COLOUR_EQ(Pixel(50, 20), kBlue);  // top side
  EXPECT_COLOUR_EQ(Pixel(20, 50), kBlue);  // the closing left side
  EXPECT_COLOUR_EQ(Pixel(50, 50), kClear);
}

// These are the same four points as the polygon above, but nothing joins (20, 80) back to (20,
// 20), so x = 20 stays clear.
TEST_F(NativeDrawing, PolylineStaysOpen) {
  Bind();
  BackEnd().DrawPolyline(SolidStroke(kBlue, 2).get(),
                         {TPointF(20, 20), TPointF(80, 20), TPointF(80, 80), TPointF(20, 80)});
  EXPECT_COLOUR_EQ(Pixel(80, 50), kBlue);
  EXPECT_COLOUR_EQ(Pixel(20, 50), kClear);
}

// The clip narrows every fill that follows it until RestoreState goes back to the state saved
// before the clip. After that, the right half takes paint again.
TEST_F(NativeDrawing, ClipLastsUntilRestoreState) {
  Bind();
  TVKOZRLGraphicsSaveState state;
  BackEnd().SaveState(&state);
  BackEnd().ClipRect(TRectF(0, 0, 50, 100));
  FillAll(kRed);
  EXPECT_COLOUR_EQ(Pixel(25, 50), kRed);
  EXPECT_COLOUR_EQ(Pixel(75, 50), kClear);
  BackEnd().RestoreState(&state);
  FillAll(kGreen);
  EXPECT_COLOUR_EQ(Pixel(75, 50), kGreen);
}

// RestoreState also drops a matrix set after SaveState. Without that, the 0..10 fill would land at
// 50..60 and pixel (5, 5) would stay clear.
TEST_F(NativeDrawing, RestoreStateBringsBackTheMatrix) {
  Bind();
  TVKOZRLGraphicsSaveState state;
  BackEnd().SaveState(&state);
  BackEnd().SetMatrix(MatrixCreateTranslation(50, 0));
  BackEnd().RestoreState(&state);
  EXPECT_EQ(BackEnd().GetMatrix(), MatrixIdentity());
  BackEnd().FillRect(SolidFill(kRed).get(), TRectF(0, 0, 10, 10), gcrmNone);
  EXPECT_COLOUR_EQ(Pixel(5, 5), kRed);
}

// The back end's matrix works inside the context's own scale. The rect 0..10 moved by 20 becomes
// 20..30, and doubling gives 40..60, so x = 45 is painted. Pixel 15 shows the translation was not
// lost, and y 0..10 doubles to 0..20, so y = 25 stays clear.
TEST_F(NativeDrawing, MatrixMovesTheDrawingAfterTheContextsOwnTransformation) {
  ios::CGContextScaleCTM(Context(), 2, 2);  // the transformation the context came with
  Bind();
  BackEnd().SetMatrix(MatrixCreateTranslation(20, 0));
  BackEnd().FillRect(SolidFill(kRed).get(), TRectF(0, 0, 10, 10), gcrmNone);
  EXPECT_COLOUR_EQ(Pixel(45, 5), kRed);  // (20 + 2.5) * 2
  EXPECT_COLOUR_EQ(Pixel(15, 5), kClear);
  EXPECT_COLOUR_EQ(Pixel(45, 25), kClear);
}

// TranslateTransform(10, 0) takes effect under the scale, so rect 0..5 becomes 10..15, which
// doubles to 20..30. If it applied after the scale, the fill would cover 10..20 and pixel 15 would
// be red.
TEST_F(NativeDrawing, TransformOperationsApplyBeforeTheMatrix) {
  Bind();
  BackEnd().SetMatrix(MatrixCreateScaling(2, 2));
  BackEnd().TranslateTransform(10, 0);  // drawing units, so 20 device pixels
  BackEnd().FillRect(SolidFill(kRed).get(), TRectF(0, 0, 5, 5), gcrmNone);
  EXPECT_COLOUR_EQ(Pixel(25, 5), kRed);
  EXPECT_COLOUR_EQ(Pixel(15, 5), kClear);
}

// A zero x scale collapses every shape to no width, so the fill paints nothing. ResetTransform
// brings back the identity, and the same fill then covers the bitmap.
TEST_F(NativeDrawing, SingularMatrixDrawsNothingAndLeavesTheContextUsable) {
  Bind();
  BackEnd().SetMatrix(MatrixCreateScaling(0, 1));
  FillAll(kRed);
  EXPECT_COLOUR_EQ(Pixel(50, 50), kClear);
  BackEnd().ResetTransform();
  FillAll(kRed);
  EXPECT_COLOUR_EQ(Pixel(50, 50), kRed);
}

// The loop counts every pixel the text touched. Each one must have its two low bytes zero. More
// than 100 such pixels at size 40 shows that the text was actually drawn.
TEST_F(NativeDrawing, TextInkIsTheFillColour) {
  Bind();
  BackEnd().SetFontSize(40);
  BackEnd().SetFillColor(kRed);
  BackEnd().DrawText(u"HH", TRectF(0, 0, 100, 100), false, gtaCenter, gtaCenter, gttNone, 0);
  int ink = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t p = Pixel(x, y);
      if (p == 0) continue;
      ++ink;
      EXPECT_EQ(p & 0x0000FFFF, 0u) << x << "," << y;  // red only (premultiplied by coverage)
    }
  EXPECT_GT(ink, 100);
}

// No Bind here: measuring works without a native context. The measured rect keeps the given left
// edge of 10, and at size 40 it is more than twice as wide as at the starting size.
TEST_F(NativeDrawing, CalculateTextFollowsTheFont) {
  const TRectF small = BackEnd().CalculateText(u"Hello", TRectF(10, 20, 500, 500), false);
  BackEnd().SetFontSize(40);
  const TRectF large = BackEnd().CalculateText(u"Hello", TRectF(10, 20, 500, 500), false);
  EXPECT_FLOAT_EQ(small.Left, 10);
  EXPECT_GT(large.Width(), 2 * small.Width());
}

// Fills and text before any binding, and a fill after unbinding, must all pass without error and
// leave the bitmap clear.
TEST_F(NativeDrawing, NothingIsDrawnWithoutAContext) {
  FillAll(kRed);
  BackEnd().DrawText(u"HH", TRectF(0, 0, 100, 100), false, gtaCenter, gtaCenter, gttNone, 0);
  Bind();
  BackEnd().SetNativeContext(nullptr);
  FillAll(kRed);
  EXPECT_COLOUR_EQ(Pixel(50, 50), kClear);
}

// The context is moved by (3, 4) before binding. That CTM must come back unchanged after
// SetNativeContext(nullptr), even with a matrix, a clip, anti-aliasing turned off and an
// unrestored SaveState still pending.
TEST_F(NativeDrawing, ContextGoesBackAsItCame) {
  ios::CGContextTranslateCTM(Context(), 3, 4);
  const fmx::TMatrix before = ios::CGContextGetCTM(Context());
  Bind();
  TVKOZRLGraphicsSaveState state;
  BackEnd().SaveState(&state);  // never restored: unbinding undoes it
  BackEnd().SetMatrix(MatrixCreateScaling(3, 3));
  BackEnd().ClipRect(TRectF(0, 0, 1, 1));
  BackEnd().SetAntiAliasing(false);
  BackEnd().SetNativeContext(nullptr);
  EXPECT_EQ(ios::CGContextGetCTM(Context()), before);
  // Neither the clip nor the anti-aliasing is left behind: an ellipse painted on the
  // context itself covers its middle and has soft edges.
  fmx::TPathData ellipse;
  // The context's own (3, 4) translation shifts (7, 6)-(87, 86) onto the bitmap rectangle.
  ellipse.AddEllipse(TRectF(7, 6, 87, 86));  // (10, 10)-(90, 90) on the bitmap
  fmx::TBrush red;
  red.Color = kRed;
  Context()->FillPath(ellipse, red, 1);
  EXPECT_COLOUR_EQ(Pixel(50, 50), kRed);
  int soft = 0;
  // This counts pixels on row 30 whose top byte is neither 0 nor 255, which are the partly covered
  // edge pixels of the ellipse.
  for (int x = 10; x < 50; ++x) soft += (Pixel(x, 30) >> 24) % 255 != 0;
  EXPECT_GT(soft, 0);
}

// A state recorded on one context must not be replayed on another. After the switch to page,
// RestoreState leaves page's 1x1 clip in place, so the 10x10 fill reaches only pixel (0, 0).
TEST_F(NativeDrawing, StateOfAnEarlierContextIsNotRestoredOnTheNext) {
  Bind();
  TVKOZRLGraphicsSaveState state;
  BackEnd().SaveState(&state);
  fmx::TBitmap other(10, 10);
  ios::CGContextRef page = ios::CGBitmapContextCreate(other);
  BackEnd().SetNativeContext(page);
  BackEnd().ClipRect(TRectF(0, 0, 1, 1));
  BackEnd().RestoreState(&state);  // recorded on the first context: the page keeps its clip
  BackEnd().FillRect(SolidFill(kRed).get(), TRectF(0, 0, 10, 10), gcrmNone);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(other, 0, 0), kRed);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(other, 5, 5), kClear);
  // The back end is unbound before page is released, so it holds no released context.
  BackEnd().SetNativeContext(nullptr);
  ios::CGContextRelease(page);
}

// Clipping to the circle keeps the corner (2, 2) clear. The open path drawn with pdmPolygon gets a
// closing segment from (70, 70) to (30, 30), and that segment crosses (50, 50).
TEST_F(NativeDrawing, FillsAndClipsLibraryPaths) {
  Bind();
  TVKOZRLGraphicsPath path;
  path.AddEllipse(TRectF(0, 0, 100, 100));
  BackEnd().ClipPath(&path);
  FillAll(kRed);
  EXPECT_COLOUR_EQ(Pixel(50, 50), kRed);
  EXPECT_COLOUR_EQ(Pixel(2, 2), kClear);  // outside the circle
  TVKOZRLGraphicsPath open;
  open.MoveTo(TPointF(30, 30));
  open.LineTo(TPointF(70, 30));
  open.LineTo(TPointF(70, 70));
  BackEnd().DrawPath(SolidStroke(kBlue, 2).get(), &open, pdmPolygon);  // closed back to the start
  EXPECT_COLOUR_EQ(Pixel(50, 50), kBlue);
}

// The 4x4 source is stretched onto the 40x40 destination at (10, 10), so (30, 30) lies inside it
// and (60, 60) lies past it.
TEST_F(NativeDrawing, DrawsBitmapsIntoTheTarget) {
  Bind();
  fmx::TBitmap bitmap(4, 4);
  bitmap.Clear(kGreen);
  BackEnd().DrawBitmap(&bitmap, TRectF(0, 0, 4, 4), TRectF(10, 10, 50, 50), 1);
  EXPECT_COLOUR_EQ(Pixel(30, 30), kGreen);
  EXPECT_COLOUR_EQ(Pixel(60, 60), kClear);
}

}  // namespace native_drawing_test
