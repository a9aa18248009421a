// Which back-end calls each shape overload makes, with what fill and stroke. Unless a row
// says otherwise the fill is solid red and the stroke solid blue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drawing/RecordedGraphics.h"
#include "platform/ui/Bitmap.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

using recorded_graphics::RecordedGraphics;

using testsupport::kBlue, testsupport::kRed;

using TDraw = std::function<void(TVKOZRLGraphics&)>;

// One case of the table: Expected is the exact, ordered list of strings recorded for the back-end
// calls that Draw makes, and an empty list means Draw must reach the back end not at all.
struct TShapeRow {
  const char* Name;
  // Runs in SetUp after the red fill and blue stroke are set, so it can override them, and before
  // the calls are cleared, so anything it records never counts.
  TDraw Prepare;  // changes the fill or stroke before drawing; may be empty
  TDraw Draw;
  std::vector<std::string> Expected;
};

void PrintTo(const TShapeRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// A texture of 4 x 4 pixels in the given mode.
TDraw TextureFill(TAlphaColor AColor, TVKOZRLGraphicsTextureMode AMode = gtmStretch) {
  // The colour and mode are captured by value. The DrawBitmap source rectangle 0,0,4,4 in every
  // textured row matches the 4 x 4 size made here, and with the default gtmStretch the destination
  // is the shape's bounds, such as 0,0,8,6 for kTriangle.
  return [=](TVKOZRLGraphics& G) {
    fmx::TBitmap texture(4, 4);
    G.Fill()->SetTexture(&texture);
    G.Fill()->SetKind(gfkTexture);
    G.Fill()->SetColor(AColor);
    G.Fill()->SetTextureMode(AMode);
  };
}

// Inheriting RecordedGraphics gives each test its own graphics object whose back end records its
// calls, reached through Graphics(), Context() and Calls().
class ShapeCalls : public ::testing::TestWithParam<TShapeRow>, public RecordedGraphics {
 protected:
  // The colours are set before Prepare and the calls are cleared after it, so Expected lists only
  // what Draw makes; rows that set a fill or stroke colour of 0 work by overriding these defaults.
  void SetUp() override {
    Graphics().Fill()->SetColor(kRed);
    Graphics().Stroke()->SetColor(kBlue);
    if (GetParam().Prepare) GetParam().Prepare(Graphics());
    Context().ClearCalls();
  }
};

// The fill and stroke each call carries are copies of the object's own at the time.
TEST_P(ShapeCalls, ReachTheBackEndAsExpected) {
  // EXPECT_EQ on the vectors checks count and order as well as content, so a missing SaveState or
  // an extra fill call fails the row.
  GetParam().Draw(Graphics());
  EXPECT_EQ(Calls(), GetParam().Expected);
  // No row's Draw changes the fill or stroke, so comparing with the values after Draw checks each
  // call's fill kind, fill colour and stroke colour against those in force when the call was made;
  // calls without a fill or stroke are skipped.
  for (const TVKOZRLRecordedCall& call : Context().Calls()) {
    if (call.Fill) {
      EXPECT_EQ(call.Fill->Kind(), Graphics().Fill()->Kind()) << call.Name;
      EXPECT_COLOUR_EQ(call.Fill->Color(), Graphics().Fill()->Color());
    }
    if (call.Stroke) {
      EXPECT_COLOUR_EQ(call.Stroke->Color(), Graphics().Stroke()->Color());
    }
  }
}

// The triangle's bounds run from (0, 0) to (8, 6), the destination of the stretched texture in the
// textured polygon row.
const TVKOZRLGraphicsPathPolygon kTriangle{{0, 0}, {8, 0}, {4, 6}};

// The numbers after the points map as gcpmNone 0, gcpmLeftUp 1 and gcpmRightDown 2 for lines, and
// gcrmNone 0, gcrmShrinkAll 1 and gcrmExpandAll 2 for focus rectangles; colours print as
// $AARRGGBB, so kRed is $FFFF0000. A line whose stroke kind is gskNone or whose stroke colour is 0
// records nothing, while every focus overload still records.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShapeCalls,
    ::testing::Values(
        TShapeRow{"LineOfPointFs",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawLine(TPointF(1.5f, 2), TPointF(3, 4), gcpmLeftUp, gcpmRightDown); },
                  {"DrawLine(1.5,2;3,4;1;2)"}},
        TShapeRow{"LineOfPoints",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawLine(TPoint(1, 2), TPoint(3, 4), gcpmNone, gcpmNone); },
                  {"DrawLine(1,2;3,4;0;0)"}},
        TShapeRow{"LineWithoutStrokeKind",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetKind(gskNone); },
                  [](TVKOZRLGraphics& G) { G.DrawLine(TPoint(1, 2), TPoint(3, 4), gcpmNone, gcpmNone); },
                  {}},
        TShapeRow{"LineOfColour0",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetColor(0); },
                  [](TVKOZRLGraphics& G) { G.DrawLine(TPointF(1, 2), TPointF(3, 4), gcpmRightDown, gcpmRightDown); },
                  {}},
        // Focus outlines are drawn whatever the stroke.
        TShapeRow{"FocusRectangleOfIntegers",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetKind(gskNone); },
                  [](TVKOZRLGraphics& G) { G.DrawFocusRectangle(1, 2, 3, 4, kRed, gcrmShrinkAll); },
                  {"DrawFocusRectangle(1,2,3,4;$FFFF0000;1)"}},
        TShapeRow{"FocusRectangleOfRect",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetColor(0); },
                  [](TVKOZRLGraphics& G) { G.DrawFocusRectangle(TRect(1, 2, 3, 4), kRed, gcrmNone); },
                  {"DrawFocusRectangle(1,2,3,4;$FFFF0000;0)"}},
        TShapeRow{"FocusRectangleOfRectF",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawFocusRectangle(TRectF(1, 2, 3.5f, 4), kRed, gcrmExpandAll); },
                  {"DrawFocusRectangle(1,2,3.5,4;$FFFF0000;2)"}},
        TShapeRow{"FocusPath",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetKind(gskNone); },
                  [](TVKOZRLGraphics& G) {
                    // An empty path is still handed on, and the recorded colour is the argument,
                    // kBlue as $FF0000FF, not the stroke, whose kind here is gskNone.
                    TVKOZRLGraphicsPath path;
                    G.DrawFocusPath(&path, kBlue);
                  },
                  {"DrawFocusPath($FF0000FF)"}}));

// Each filled figure records its fill before its stroke, and gfkNone drops only the fill. A
// textured fill becomes SaveState, a clip, DrawBitmap and RestoreState, all before the stroke
// call. A polyline never draws the texture bitmap: it gets FillPolyline when the texture colour is
// nonzero and no fill at all at colour 0. A null path records nothing.
INSTANTIATE_TEST_SUITE_P(
    Figures, ShapeCalls,
    ::testing::Values(
        TShapeRow{"Polygon", {}, [](TVKOZRLGraphics& G) { G.DrawPolygon(kTriangle); }, {"FillPolygon", "DrawPolygon"}},
        TShapeRow{"PolygonWithoutFillKind",
                  [](TVKOZRLGraphics& G) { G.Fill()->SetKind(gfkNone); },
                  [](TVKOZRLGraphics& G) { G.DrawPolygon(kTriangle); },
                  {"DrawPolygon"}},
        // The texture goes into the triangle's bounds, clipped to the triangle.
        TShapeRow{"PolygonWithTexture",
                  TextureFill(0),
                  [](TVKOZRLGraphics& G) { G.DrawPolygon(kTriangle); },
                  {"SaveState", "ClipPath", "DrawBitmap(true;0,0,4,4;0,0,8,6;1)", "RestoreState", "DrawPolygon"}},
        TShapeRow{
            "Polyline", {}, [](TVKOZRLGraphics& G) { G.DrawPolyline(kTriangle); }, {"FillPolyline", "DrawPolyline"}},
        // A polyline hands a texture fill to the back end, but only with a colour.
        TShapeRow{"PolylineWithTexture",
                  TextureFill(kRed),
                  [](TVKOZRLGraphics& G) { G.DrawPolyline(kTriangle); },
                  {"FillPolyline", "DrawPolyline"}},
        TShapeRow{"PolylineWithTextureOfColour0",
                  TextureFill(0),
                  [](TVKOZRLGraphics& G) { G.DrawPolyline(kTriangle); },
                  {"DrawPolyline"}},
        TShapeRow{"Path",
                  {},
                  [](TVKOZRLGraphics& G) {
                    // The number recorded by FillPath and DrawPath follows the mode: 1 here for
                    // pdmPolyline, while DrawPath records 2 for pdmPath in the next row.
                    TVKOZRLGraphicsPath path;
                    path.AddPolygon(kTriangle);
                    G.DrawPath(&path, pdmPolyline);
                  },
                  {"FillPath(1)", "DrawPath(1)"}},
        TShapeRow{"PathWithTexture",
                  TextureFill(kRed),
                  [](TVKOZRLGraphics& G) {
                    // The ellipse added in TRectF(2, 2, 10, 6) has those bounds, so the stretched
                    // texture's destination is 2,2,10,6; no FillPath is recorded next to the
                    // bitmap.
                    TVKOZRLGraphicsPath path;
                    path.AddEllipse(TRectF(2, 2, 10, 6));
                    G.DrawPath(&path, pdmPath);
                  },
                  {"SaveState", "ClipPath", "DrawBitmap(true;0,0,4,4;2,2,10,6;1)", "RestoreState", "DrawPath(2)"}},
        TShapeRow{"NilPath", {}, [](TVKOZRLGraphics& G) { G.DrawPath(nullptr, pdmPath); }, {}}));

// The strings show centre, radius, start angle and sweep. With centre (5, 5), radius (4, 4), start
// 0 and sweep 90, the textured destination runs from the centre to the centre plus the radius, (9,
// 9), the bounds of that quarter; the textured rows record no FillArc.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ShapeCalls,
    ::testing::Values(TShapeRow{"ArcOfPointFs",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawArc(TPointF(5, 5), TPointF(4, 3), 0.5f, 90); },
                                {"FillArc(5,5;4,3;0.5;90)", "DrawArc(5,5;4,3;0.5;90)"}},
                      TShapeRow{"ArcOfPoints",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawArc(TPoint(5, 5), TPoint(4, 3), 0, -90); },
                                {"FillArc(5,5;4,3;0;-90)", "DrawArc(5,5;4,3;0;-90)"}},
                      // An arc paints no texture of colour 0 ...
                      TShapeRow{"ArcWithTextureOfColour0",
                                TextureFill(0),
                                [](TVKOZRLGraphics& G) { G.DrawArc(TPointF(5, 5), TPointF(4, 4), 0, 90); },
                                {"DrawArc(5,5;4,4;0;90)"}},
                      // ... but one with a colour, into the bounds of the arc, clipped to its pie.
                      TShapeRow{"ArcWithTexture",
                                TextureFill(kRed),
                                [](TVKOZRLGraphics& G) { G.DrawArc(TPointF(5, 5), TPointF(4, 4), 0, 90); },
                                {"SaveState", "ClipPath", "DrawBitmap(true;0,0,4,4;5,5,9,9;1)", "RestoreState",
                                 "DrawArc(5,5;4,4;0;90)"}}));

// kTopCorners records as [0,1], AllCorners as [0,1,2,3] and gcBottomRight as [3].
const TVKOZRLGraphicsCorners kTopCorners{gcTopLeft, gcTopRight};

// Sides print as indices, gsLeft 0, gsTop 1, gsRight 2 and gsBottom 3, yet FillRect always covers
// the whole rectangle. The double, TRectF, integer and TRect overloads record the same numbers.
// 1e40 is beyond the largest Single, so narrowing makes it inf. Fill and stroke are dropped
// separately by their kinds. Textured rectangles and round rectangles clip with ClipRect to their
// bounds, whereas polygons, paths, arcs and ellipses use ClipPath.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ShapeCalls,
    ::testing::Values(
        // Without sides: all four.
        TShapeRow{"RectangleOfDoubles",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(1.0, 2.0, 3.25, 4.0, gcrmExpandAll); },
                  {"FillRect(1,2,3.25,4;2)", "DrawRect(1,2,3.25,4;[0,1,2,3];2)"}},
        TShapeRow{"RectangleOfRectF",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmExpandAll); },
                  {"FillRect(1,2,3,4;2)", "DrawRect(1,2,3,4;[0,1,2,3];2)"}},
        TShapeRow{"RectangleOfIntegers",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(1, 2, 3, 4, gcrmNone); },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[0,1,2,3];0)"}},
        TShapeRow{"RectangleOfRect",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRect(1, 2, 3, 4), gcrmNone); },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[0,1,2,3];0)"}},
        TShapeRow{"SidesOfDoubles",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(1.0, 2.0, 3.0, 4.0, {gsLeft}, gcrmNone); },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[0];0)"}},
        TShapeRow{"SidesOfRectF",
                  {},
                  [](TVKOZRLGraphics& G) {
                    G.DrawRectangle(TRectF(1, 2, 3, 4), {gsTop, gsBottom}, gcrmNone);
                  },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[1,3];0)"}},
        TShapeRow{"SidesOfIntegers",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(1, 2, 3, 4, {gsRight}, gcrmNone); },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[2];0)"}},
        // An empty set still reaches the back end, which strokes no side.
        TShapeRow{"NoSidesOfRect",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRect(1, 2, 3, 4), TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"FillRect(1,2,3,4;0)", "DrawRect(1,2,3,4;[];0)"}},
        // Doubles are narrowed to Single.
        TShapeRow{"NarrowedDoubles",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.1, 0.0, 1e40, 2.0, gcrmNone); },
                  {"FillRect(0.1,0,inf,2;0)", "DrawRect(0.1,0,inf,2;[0,1,2,3];0)"}},
        TShapeRow{"RectangleWithoutFillKind",
                  [](TVKOZRLGraphics& G) { G.Fill()->SetKind(gfkNone); },
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmExpandAll); },
                  {"DrawRect(1,2,3,4;[0,1,2,3];2)"}},
        TShapeRow{"RectangleWithoutStrokeKind",
                  [](TVKOZRLGraphics& G) { G.Stroke()->SetKind(gskNone); },
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmExpandAll); },
                  {"FillRect(1,2,3,4;2)"}},
        TShapeRow{"ColourlessFillAndStroke",
                  [](TVKOZRLGraphics& G) {
                    // A solid fill and a stroke whose colours are 0 record nothing at all, whereas
                    // the textured rows below show that a texture of colour 0 still paints.
                    G.Fill()->SetColor(0);
                    G.Stroke()->SetColor(0);
                  },
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmNone); },
                  {}},
        // A texture paints whatever its colour, within the rectangle.
        TShapeRow{"RectangleWithTextureOfColour0",
                  TextureFill(0),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 9, 4), gcrmNone); },
                  {"SaveState", "ClipRect(1,2,9,4)", "DrawBitmap(true;0,0,4,4;1,2,9,4;1)", "RestoreState",
                   "DrawRect(1,2,9,4;[0,1,2,3];0)"}},
        TShapeRow{"RoundRectangleOfDoubles",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRoundRectangle(1.0, 2.0, 30.0, 40.0, 2.5f, kTopCorners, gcrmNone); },
                  {"FillRoundRect(1,2,30,40;2.5;[0,1];0)", "DrawRoundRect(1,2,30,40;2.5;[0,1];0)"}},
        TShapeRow{"RoundRectangleOfRectF",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRoundRectangle(TRectF(1, 2, 30, 40), 3, AllCorners, gcrmNone); },
                  {"FillRoundRect(1,2,30,40;3;[0,1,2,3];0)", "DrawRoundRect(1,2,30,40;3;[0,1,2,3];0)"}},
        TShapeRow{"RoundRectangleOfIntegers",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRoundRectangle(1, 2, 30, 40, 3, {gcBottomRight}, gcrmExpandAll); },
                  {"FillRoundRect(1,2,30,40;3;[3];2)", "DrawRoundRect(1,2,30,40;3;[3];2)"}},
        TShapeRow{"RoundRectangleOfRect",
                  {},
                  [](TVKOZRLGraphics& G) { G.DrawRoundRectangle(TRect(1, 2, 30, 40), 3, {}, gcrmNone); },
                  {"FillRoundRect(1,2,30,40;3;[];0)", "DrawRoundRect(1,2,30,40;3;[];0)"}},
        TShapeRow{"RoundRectangleWithTexture",
                  TextureFill(0),
                  [](TVKOZRLGraphics& G) { G.DrawRoundRectangle(TRectF(0, 0, 4, 4), 1, AllCorners, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,4,4)", "DrawBitmap(true;0,0,4,4;0,0,4,4;1)", "RestoreState",
                   "DrawRoundRect(0,0,4,4;1;[0,1,2,3];0)"}}));

// gcrmShrinkAll records as 1. A textured ellipse clips with ClipPath, and the TextureClip test
// below checks that this path is the ellipse itself.
INSTANTIATE_TEST_SUITE_P(
    Ellipses, ShapeCalls,
    ::testing::Values(TShapeRow{"EllipseOfDoubles",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawEllipse(1.0, 2.0, 3.0, 4.0, gcrmShrinkAll); },
                                {"FillEllipse(1,2,3,4;1)", "DrawEllipse(1,2,3,4;1)"}},
                      TShapeRow{"EllipseOfRectF",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawEllipse(TRectF(1, 2, 3, 4), gcrmNone); },
                                {"FillEllipse(1,2,3,4;0)", "DrawEllipse(1,2,3,4;0)"}},
                      TShapeRow{"EllipseOfIntegers",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawEllipse(1, 2, 3, 4, gcrmNone); },
                                {"FillEllipse(1,2,3,4;0)", "DrawEllipse(1,2,3,4;0)"}},
                      TShapeRow{"EllipseOfRect",
                                {},
                                [](TVKOZRLGraphics& G) { G.DrawEllipse(TRect(1, 2, 3, 4), gcrmNone); },
                                {"FillEllipse(1,2,3,4;0)", "DrawEllipse(1,2,3,4;0)"}},
                      TShapeRow{"EllipseWithTexture",
                                TextureFill(0),
                                [](TVKOZRLGraphics& G) { G.DrawEllipse(TRectF(1, 2, 9, 6), gcrmNone); },
                                {"SaveState", "ClipPath", "DrawBitmap(true;0,0,4,4;1,2,9,6;1)", "RestoreState",
                                 "DrawEllipse(1,2,9,6;0)"}}));

// ClipRect is recorded as a single call, with no SaveState or RestoreState around it.
INSTANTIATE_TEST_SUITE_P(
    Clipping, ShapeCalls,
    ::testing::Values(
        TShapeRow{"ClipOfRectF", {}, [](TVKOZRLGraphics& G) { G.ClipRect(TRectF(1, 2, 3, 4)); }, {"ClipRect(1,2,3,4)"}},
        // The integer rectangle clips exactly as the same TRectF.
        TShapeRow{"ClipOfRect", {}, [](TVKOZRLGraphics& G) { G.ClipRect(TRect(1, 2, 3, 4)); }, {"ClipRect(1,2,3,4)"}}));

// A 4 x 4 texture in each mode into a rectangle of 10 x 6 at the origin (as a rectangle's
// fill, clipped to the rectangle): the source and destination of each DrawBitmap.
INSTANTIATE_TEST_SUITE_P(
    TextureModes, ShapeCalls,
    ::testing::Values(
        TShapeRow{"Original",
                  TextureFill(0, gtmOriginal),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,10,6)", "DrawBitmap(true;0,0,4,4;0,0,4,4;1)", "RestoreState",
                   "DrawRect(0,0,10,6;[];0)"}},
        // Own size, cut where it sticks out.
        TShapeRow{"OriginalCut",
                  TextureFill(0, gtmOriginal),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 2.0, 3.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,2,3)", "DrawBitmap(true;0,0,2,3;0,0,2,3;1)", "RestoreState",
                   "DrawRect(0,0,2,3;[];0)"}},
        // Scaled by 6 / 4 to fit, centred.
        TShapeRow{"Fit",
                  TextureFill(0, gtmFit),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,10,6)", "DrawBitmap(true;0,0,4,4;2,0,8,6;1)", "RestoreState",
                   "DrawRect(0,0,10,6;[];0)"}},
        TShapeRow{"Stretch",
                  TextureFill(0, gtmStretch),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,10,6)", "DrawBitmap(true;0,0,4,4;0,0,10,6;1)", "RestoreState",
                   "DrawRect(0,0,10,6;[];0)"}},
        TShapeRow{"Center",
                  TextureFill(0, gtmCenter),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,10,6)", "DrawBitmap(true;0,0,4,4;3,1,7,5;1)", "RestoreState",
                   "DrawRect(0,0,10,6;[];0)"}},
        // Centred at (-1, -1): the clip shows only its middle.
        TShapeRow{"CenterCut",
                  TextureFill(0, gtmCenter),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 2.0, 2.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,2,2)", "DrawBitmap(true;0,0,4,4;-1,-1,3,3;1)", "RestoreState",
                   "DrawRect(0,0,2,2;[];0)"}},
        // Columns at 0, 4, 8 (12 lies outside), rows at 0, 4 (8 lies outside), each tile
        // whole; the clip cuts the last column and row.
        TShapeRow{"Tile",
                  TextureFill(0, gtmTile),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,10,6)", "DrawBitmap(true;0,0,4,4;0,0,4,4;1)",
                   "DrawBitmap(true;0,0,4,4;0,4,4,8;1)", "DrawBitmap(true;0,0,4,4;4,0,8,4;1)",
                   "DrawBitmap(true;0,0,4,4;4,4,8,8;1)", "DrawBitmap(true;0,0,4,4;8,0,12,4;1)",
                   "DrawBitmap(true;0,0,4,4;8,4,12,8;1)", "RestoreState", "DrawRect(0,0,10,6;[];0)"}},
        // Twice the width: two tiles per row.
        TShapeRow{"TileTwice",
                  TextureFill(0, gtmTile),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 8.0, 4.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"SaveState", "ClipRect(0,0,8,4)", "DrawBitmap(true;0,0,4,4;0,0,4,4;1)",
                   "DrawBitmap(true;0,0,4,4;4,0,8,4;1)", "RestoreState", "DrawRect(0,0,8,4;[];0)"}},
        TShapeRow{"UnknownMode",
                  TextureFill(0, TVKOZRLGraphicsTextureMode(5)),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"DrawRect(0,0,10,6;[];0)"}},
        // Not finite: no texture (and no endless tiling).
        TShapeRow{"InfiniteTile",
                  TextureFill(0, gtmTile),
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 1e40, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"DrawRect(0,0,inf,6;[];0)"}},
        TShapeRow{"EmptyTexture",
                  [](TVKOZRLGraphics& G) {
                    // The texture kind with a null texture records no save, clip or bitmap, only
                    // the stroke with no sides, as do the unknown mode 5 and the tile of infinite
                    // width.
                    G.Fill()->SetKind(gfkTexture);
                    G.Fill()->SetTexture(nullptr);
                  },
                  [](TVKOZRLGraphics& G) { G.DrawRectangle(0.0, 0.0, 10.0, 6.0, TVKOZRLGraphicsSides{}, gcrmNone); },
                  {"DrawRect(0,0,10,6;[];0)"}}));

// A textured ellipse is drawn with stroke colour 0 after the calls are cleared, so the recording
// starts SaveState, ClipPath, as in the EllipseWithTexture row, and index 1 is the clip.
TEST(TextureClip, IsTheShapeItself) {
  RecordedGraphics recorded;
  // TextureFill returns the lambda, which is applied at once to the graphics object: a 4 x 4
  // stretched texture of colour 0.
  TextureFill(0)(recorded.Graphics());
  recorded.Graphics().Stroke()->SetColor(0);
  recorded.Context().ClearCalls();
  recorded.Graphics().DrawEllipse(TRectF(1, 2, 9, 6), gcrmNone);
  // The ClipPath call carries the path it clipped to. Comparing its points with a path built by
  // AddEllipse on the same rectangle shows that the clip follows the ellipse, not its bounding
  // rectangle as it does for rectangles.
  const TVKOZRLGraphicsPath& clip = *recorded.Context().Calls()[1].Path;
  TVKOZRLGraphicsPath ellipse;
  ellipse.AddEllipse(TRectF(1, 2, 9, 6));
  EXPECT_EQ(clip.Points(), ellipse.Points());
}

}  // namespace
}  // namespace vkozrl
