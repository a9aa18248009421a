// One table of contract calls drawn through every back end: the general one on a bitmap's
// canvas and the native one on a native context over a bitmap. The two must give the same
// pixels, and both must match the same drawing written as SVG and rendered by rsvg-convert
// (ImageMagick compare, 10% fuzz, at most 4 pixels differing).
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/backends/BackEndDrawing.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// The side of every bitmap drawn and of the SVG page; the SVG header in the test writes 64
// literally, so both must change together.
constexpr int kSize = 64;

// Fill and stroke for a row, made fresh for each back end.
struct TPaint {
  // Each TPaint owns a new fill and stroke, so a row that changes colours, kinds or widths affects
  // only the back end it is currently drawing on.
  std::unique_ptr<TVKOZRLGraphicsFill> Fill{rtl::New<TVKOZRLGraphicsFill>()};
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke{rtl::New<TVKOZRLGraphicsStroke>()};
  // The defaults every row starts from; the SVG texts assume #f00 for fills, #00f for strokes and
  // stroke-width 2 unless the row changes them.
  TPaint() {
    Fill->SetColor(0xFFFF0000);
    Stroke->SetColor(0xFF0000FF);
    Stroke->SetWidth(2);
  }
};

// Name becomes the gtest test name, so it must be unique and hold only letters, digits or
// underscores; Draw runs once for each back end.
struct TConformanceRow {
  const char* Name;
  std::function<void(TVKOZRLGraphicsContext&, TPaint&)> Draw;
  // The same drawing as SVG elements on the white page; nullptr: the back ends are only
  // compared with each other.
  const char* Svg;
};

// Prints only the name, because the function member cannot be printed.
void PrintTo(const TConformanceRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// Shared with the ClipPath row, whose SVG clip polygon uses the same three points.
void Triangle(TVKOZRLGraphicsPath& APath) { APath.AddPolygon({{8, 56}, {56, 56}, {32, 8}}); }

// A closed triangle and an open zigzag in one path.
void TwoFigures(TVKOZRLGraphicsPath& APath) {
  // The first figure is closed by ClosePath and the second is left open, so each path draw mode
  // shows whether it closes, opens or keeps the figures.
  APath.MoveTo({8, 28});
  APath.LineTo({28, 28});
  APath.LineTo({18, 8});
  APath.ClosePath();
  APath.MoveTo({36, 56});
  APath.LineTo({46, 36});
  APath.LineTo({56, 56});
}

// The scene of the canvas oracle, through the contract.
void Scene(TVKOZRLGraphicsContext& C, TPaint& P) {
  // One fill and one stroke are reused, so every setter carries over to the later calls until it
  // is changed again; for example, opacity 0.5 is set back to 1 before the gradient.
  TVKOZRLGraphicsFill& fill = *P.Fill;
  TVKOZRLGraphicsStroke& stroke = *P.Stroke;
  C.FillRect(&fill, TRectF(4, 4, 30, 24), gcrmNone);
  fill.SetColor(0xFF0000FF);
  C.FillEllipse(&fill, TRectF(34, 4, 60, 30), gcrmNone);
  stroke.SetColor(0xFF000000);
  C.DrawEllipse(&stroke, TRectF(34, 4, 60, 30), gcrmNone);
  fill.SetColor(0xFF008000);
  fill.SetOpacity(0.5f);
  C.FillRoundRect(&fill, TRectF(4, 36, 30, 60), 6, AllCorners, gcrmNone);
  fill.SetOpacity(1);
  // With the default orientation this is the SVG's left-to-right gradient g, from #ffff00 to
  // #000080.
  fill.SetKind(gfkGradient);
  fill.SetColor(0xFFFFFF00);
  fill.SetColorTo(0xFF000080);
  C.FillRect(&fill, TRectF(34, 36, 60, 60), gcrmNone);
  stroke.SetKind(gskDash);
  stroke.SetColor(0xFF808080);
  C.DrawLine(&stroke, TPointF(4, 32), TPointF(60, 32), gcpmNone, gcpmNone);
  // SaveState and RestoreState pairs bound the rotation and the clip; the same state object is
  // reused after each restore.
  TVKOZRLGraphicsSaveState state;
  C.SaveState(&state);
  // A rotation of 0.5 radians (0.5 * 180 / pi = 28.6479 degrees in the SVG), then a translation to
  // (20, 40), matching translate(20 40) rotate(28.6479).
  C.SetMatrix(MatrixMultiply(MatrixCreateRotation(0.5f), MatrixCreateTranslation(20, 40)));
  stroke.SetKind(gskSolid);
  stroke.SetColor(0xFFFFA500);
  stroke.SetWidth(3);
  // A 10 x 10 square centred on the translated and rotated origin.
  C.DrawRect(&stroke, TRectF(-5, -5, 5, 5), AllSides, gcrmNone);
  C.RestoreState(&state);
  C.SaveState(&state);
  // The same 14 x 20 rectangle as the SVG's clipPath c; only the part of the triangle inside it
  // shows.
  C.ClipRect(TRectF(36, 38, 50, 58));
  TVKOZRLGraphicsPath triangle;
  triangle.AddPolygon({TPointF(36, 58), TPointF(58, 58), TPointF(58, 38)});
  fill.SetKind(gfkSolid);
  fill.SetColor(0xFF00FFFF);
  C.FillPath(&fill, &triangle, pdmPolygon);
  C.RestoreState(&state);
}

// Each row is drawn after the white page, and its SVG goes inside a 64 x 64 svg element with a
// white rectangle behind it.
const TConformanceRow kRows[] = {
    {"FillRect", [](auto& C, auto& P) { C.FillRect(P.Fill.get(), TRectF(8, 8, 56, 40), gcrmNone); },
     R"svg(<rect x="8" y="8" width="48" height="32" fill="#f00"/>)svg"},
    // ShrinkAll moves each edge half a unit inwards.
    {"FillRectShrinkAll", [](auto& C, auto& P) { C.FillRect(P.Fill.get(), TRectF(8, 8, 56, 40), gcrmShrinkAll); },
     R"svg(<rect x="8.5" y="8.5" width="47" height="31" fill="#f00"/>)svg"},
    {"DrawRectAllSides", [](auto& C, auto& P) { C.DrawRect(P.Stroke.get(), TRectF(8, 8, 56, 40), AllSides, gcrmNone); },
     R"svg(<rect x="8" y="8" width="48" height="32" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    // Only the left and top sides: one open figure from the bottom-left corner.
    {"DrawRectSomeSides",
     [](auto& C, auto& P) {
       // gcrmExpandAll moves each edge half a unit outwards: 8 becomes 7.5 and 56 becomes 56.5, as
       // in the SVG path.
       C.DrawRect(P.Stroke.get(), TRectF(8, 8, 56, 40), {gsLeft, gsTop}, gcrmExpandAll);
     },
     R"svg(<path d="M7.5 40.5 L7.5 7.5 L56.5 7.5" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"FillRoundRect",
     [](auto& C, auto& P) { C.FillRoundRect(P.Fill.get(), TRectF(8, 8, 56, 40), 10, AllCorners, gcrmNone); },
     R"svg(<rect x="8" y="8" width="48" height="32" rx="10" fill="#f00"/>)svg"},
    {"FillRoundRectOneCorner",
     [](auto& C, auto& P) { C.FillRoundRect(P.Fill.get(), TRectF(8, 8, 56, 40), 10, {gcTopLeft}, gcrmNone); },
     R"svg(<path d="M8 18 A10 10 0 0 1 18 8 L56 8 L56 40 L8 40 Z" fill="#f00"/>)svg"},
    {"DrawRoundRect",
     [](auto& C, auto& P) { C.DrawRoundRect(P.Stroke.get(), TRectF(8, 8, 56, 40), 10, AllCorners, gcrmNone); },
     R"svg(<rect x="8" y="8" width="48" height="32" rx="10" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"FillEllipse", [](auto& C, auto& P) { C.FillEllipse(P.Fill.get(), TRectF(8, 8, 56, 40), gcrmNone); },
     R"svg(<ellipse cx="32" cy="24" rx="24" ry="16" fill="#f00"/>)svg"},
    {"DrawEllipse",
     [](auto& C, auto& P) {
       // An odd width, so the ellipse's outline straddles pixel edges differently than with the
       // default width of 2.
       P.Stroke->SetWidth(3);
       C.DrawEllipse(P.Stroke.get(), TRectF(8, 8, 56, 40), gcrmNone);
     },
     R"svg(<ellipse cx="32" cy="24" rx="24" ry="16" fill="none" stroke="#00f" stroke-width="3"/>)svg"},
    // Angles clockwise on the screen: 0 to 90 degrees is the lower right quarter.
    {"FillArc",
     [](auto& C, auto& P) {
       // Centre (32, 32), radius 20, start 0, sweep 90: from (52, 32) to (32, 52).
       C.FillArc(P.Fill.get(), {32, 32}, {20, 20}, 0, 90);
     },
     R"svg(<path d="M32 32 L52 32 A20 20 0 0 1 32 52 Z" fill="#f00"/>)svg"},
    {"DrawArc",
     [](auto& C, auto& P) {
       // Radii 20 by 12, start 180, sweep 180: from (12, 32) over the top to (52, 32), the SVG's
       // clockwise arc.
       C.DrawArc(P.Stroke.get(), {32, 32}, {20, 12}, 180, 180);
     },
     R"svg(<path d="M12 32 A20 12 0 0 1 52 32" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    // Dashes of three widths, gaps of one.
    {"DrawLineDashed",
     [](auto& C, auto& P) {
       P.Stroke->SetKind(gskDash);
       C.DrawLine(P.Stroke.get(), {4, 32}, {60, 32}, gcpmNone, gcpmNone);
     },
     R"svg(<line x1="4" y1="32" x2="60" y2="32" stroke="#00f" stroke-width="2" stroke-dasharray="6 2"/>)svg"},
    {"DrawLineDotted",
     [](auto& C, auto& P) {
       // Dots one width long with gaps of one width: "2 2" at width 2.
       P.Stroke->SetKind(gskDot);
       C.DrawLine(P.Stroke.get(), {4, 32}, {60, 32}, gcpmNone, gcpmNone);
     },
     R"svg(<line x1="4" y1="32" x2="60" y2="32" stroke="#00f" stroke-width="2" stroke-dasharray="2 2"/>)svg"},
    // LeftUp and RightDown move the ends half a unit.
    {"DrawLineModifiedEnds",
     [](auto& C, auto& P) {
       P.Stroke->SetWidth(1);
       // (10, 10) becomes (9.5, 9.5) and (50, 40) becomes (50.5, 40.5).
       C.DrawLine(P.Stroke.get(), {10, 10}, {50, 40}, gcpmLeftUp, gcpmRightDown);
     },
     R"svg(<line x1="9.5" y1="9.5" x2="50.5" y2="40.5" stroke="#00f" stroke-width="1"/>)svg"},
    {"DrawPolygon",
     [](auto& C, auto& P) {
       // The polygon also strokes the closing edge from (32, 8) back to (8, 56); the polyline in
       // the next row does not.
       C.DrawPolygon(P.Stroke.get(), {{8, 56}, {56, 56}, {32, 8}});
     },
     R"svg(<polygon points="8,56 56,56 32,8" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"DrawPolyline",
     [](auto& C, auto& P) {
       C.DrawPolyline(P.Stroke.get(), {{8, 56}, {56, 56}, {32, 8}});
     },
     R"svg(<polyline points="8,56 56,56 32,8" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"FillPolygon",
     [](auto& C, auto& P) {
       C.FillPolygon(P.Fill.get(), {{8, 56}, {56, 56}, {32, 8}});
     },
     R"svg(<polygon points="8,56 56,56 32,8" fill="#f00"/>)svg"},
    // Filling an open figure fills it as if closed.
    {"FillPolyline",
     [](auto& C, auto& P) {
       C.FillPolyline(P.Fill.get(), {{8, 56}, {56, 56}, {32, 8}});
     },
     R"svg(<polyline points="8,56 56,56 32,8" fill="#f00"/>)svg"},
    {"DrawPathPolygonClosesEveryFigure",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       TwoFigures(path);
       // pdmPolygon also closes the open zigzag: the SVG adds Z to the second figure.
       C.DrawPath(P.Stroke.get(), &path, pdmPolygon);
     },
     R"svg(<path d="M8 28 L28 28 L18 8 Z M36 56 L46 36 L56 56 Z" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"DrawPathPolylineOpensEveryFigure",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       TwoFigures(path);
       // pdmPolyline leaves out the ClosePath of the triangle: the SVG has no Z at all.
       C.DrawPath(P.Stroke.get(), &path, pdmPolyline);
     },
     R"svg(<path d="M8 28 L28 28 L18 8 M36 56 L46 36 L56 56" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"DrawPathKeepsTheFigures",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       TwoFigures(path);
       // pdmPath draws the figures as they were built: the triangle is closed and the zigzag stays
       // open.
       C.DrawPath(P.Stroke.get(), &path, pdmPath);
     },
     R"svg(<path d="M8 28 L28 28 L18 8 Z M36 56 L46 36 L56 56" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
    {"FillPathWithCurves",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       // An ellipse and a rounded rectangle with corner radius 4 overlap in one path; the SVG
       // draws both in one path with SVG's default nonzero rule, so the overlap must stay filled.
       path.AddEllipse(TRectF(8, 16, 56, 48));
       path.AddRectangle(TRectF(24, 4, 40, 60), 4, 4);
       C.FillPath(P.Fill.get(), &path, pdmPath);
     },
     R"svg(<path d="M56 32 A24 16 0 1 1 8 32 A24 16 0 1 1 56 32 Z
          M28 4 L36 4 A4 4 0 0 1 40 8 L40 56 A4 4 0 0 1 36 60 L28 60 A4 4 0 0 1 24 56 L24 8 A4 4 0 0 1 28 4 Z"
          fill="#f00"/>)svg"},
    {"NilAndEmptyPathsDrawNothing",
     [](auto& C, auto& P) {
       // Null and empty paths, and a null clip, must leave the page untouched and must not disturb
       // later drawing: only the final rectangle shows.
       const TVKOZRLGraphicsPath empty;
       C.FillPath(P.Fill.get(), nullptr, pdmPath);
       C.FillPath(P.Fill.get(), &empty, pdmPath);
       C.DrawPath(P.Stroke.get(), nullptr, pdmPath);
       C.ClipPath(nullptr);
       C.FillRect(P.Fill.get(), TRectF(8, 8, 24, 24), gcrmNone);
     },
     R"svg(<rect x="8" y="8" width="16" height="16" fill="#f00"/>)svg"},
    {"EmptyClipPathHidesEverything",
     [](auto& C, auto& P) {
       const TVKOZRLGraphicsPath empty;
       // An empty clip path hides everything, so the expected SVG is the empty string, a white
       // page; unlike nullptr, the empty string still runs the rsvg-convert check.
       C.ClipPath(&empty);
       C.FillRect(P.Fill.get(), TRectF(8, 8, 24, 24), gcrmNone);
     },
     ""},
    {"ClipRect",
     [](auto& C, auto& P) {
       C.ClipRect(TRectF(16, 16, 48, 48));
       // A circle of radius 28 cut to the 32 x 32 clip square.
       C.FillEllipse(P.Fill.get(), TRectF(4, 4, 60, 60), gcrmNone);
     },
     R"svg(<clipPath id="c"><rect x="16" y="16" width="32" height="32"/></clipPath>
        <ellipse cx="32" cy="32" rx="28" ry="28" fill="#f00" clip-path="url(#c)"/>)svg"},
    {"ClipPath",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       Triangle(path);
       C.ClipPath(&path);
       // The rectangle covers y from 24 to 64, so only the triangle's part below y = 24 shows.
       C.FillRect(P.Fill.get(), TRectF(0, 24, 64, 64), gcrmNone);
     },
     R"svg(<clipPath id="c"><polygon points="8,56 56,56 32,8"/></clipPath>
        <rect x="0" y="24" width="64" height="40" fill="#f00" clip-path="url(#c)"/>)svg"},
    {"RestoreStateEndsTheClip",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsSaveState state;
       C.SaveState(&state);
       // The clip keeps x below 32, so the first rectangle is cut to 8..32; after the restore the
       // second one is drawn whole.
       C.ClipRect(TRectF(0, 0, 32, 64));
       C.FillRect(P.Fill.get(), TRectF(8, 8, 56, 24), gcrmNone);
       C.RestoreState(&state);
       C.FillRect(P.Fill.get(), TRectF(8, 40, 56, 56), gcrmNone);
     },
     R"svg(<rect x="8" y="8" width="24" height="16" fill="#f00"/>
        <rect x="8" y="40" width="48" height="16" fill="#f00"/>)svg"},
    {"SetMatrix",
     [](auto& C, auto& P) {
       C.SetMatrix(MatrixMultiply(MatrixCreateRotation(0.5f), MatrixCreateTranslation(32, 32)));
       C.FillRect(P.Fill.get(), TRectF(-12, -8, 12, 8), gcrmNone);
     },
     R"svg(<rect x="-12" y="-8" width="24" height="16" fill="#f00" transform="translate(32 32) rotate(28.6479)"/>)svg"},
    // Scale and translate apply before the matrix already set.
    {"TransformOperations",
     [](auto& C, auto& P) {
       // Each call applies before the matrix already set, so (0, 0) goes to (4, 0), then to (8,
       // 0), then to (16, 8), and (10, 10) ends at (36, 28).
       C.SetMatrix(MatrixCreateTranslation(8, 8));
       C.ScaleTransform(2, 2);
       C.TranslateTransform(4, 0);
       C.FillRect(P.Fill.get(), TRectF(0, 0, 10, 10), gcrmNone);
     },
     R"svg(<rect x="0" y="0" width="10" height="10" fill="#f00" transform="translate(8 8) scale(2) translate(4 0)"/>)svg"},
    {"HorizontalGradient",
     [](auto& C, auto& P) {
       P.Fill->SetKind(gfkGradient);
       // Red to blue; with the default orientation this is the SVG's horizontal gradient.
       P.Fill->SetColorTo(0xFF0000FF);
       C.FillRect(P.Fill.get(), TRectF(8, 8, 56, 56), gcrmNone);
     },
     R"svg(<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
        <rect x="8" y="8" width="48" height="48" fill="url(#g)"/>)svg"},
    // A mirror colour splits the gradient into two halves.
    {"VerticalMirrorGradient",
     [](auto& C, auto& P) {
       P.Fill->SetKind(gfkGradient);
       P.Fill->SetOrientation(gfoVertical);
       P.Fill->SetColorTo(0xFF0000FF);
       // The mirror colours fill the second half: the SVG's stops at 0.5 switch from #00f to #0f0
       // with no blend.
       P.Fill->SetColorMirror(0xFF00FF00);
       P.Fill->SetColorMirrorTo(0xFFFFFF00);
       C.FillEllipse(P.Fill.get(), TRectF(8, 8, 56, 56), gcrmNone);
     },
     R"svg(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stop-color="#f00"/><stop offset="0.5" stop-color="#00f"/>
          <stop offset="0.5" stop-color="#0f0"/><stop offset="1" stop-color="#ff0"/></linearGradient>
        <circle cx="32" cy="32" r="24" fill="url(#g)"/>)svg"},
    {"RadialGradient",
     [](auto& C, auto& P) {
       P.Fill->SetKind(gfkGradient);
       // The SVG radialGradient uses its defaults, a centre at 50% and a radius of 50% of the
       // shape's box.
       P.Fill->SetGradientType(gfgtRadial);
       P.Fill->SetColor(0xFFFFFFFF);
       P.Fill->SetColorTo(0xFF000080);
       C.FillRect(P.Fill.get(), TRectF(8, 8, 56, 56), gcrmNone);
     },
     R"svg(<radialGradient id="g"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000080"/>
        </radialGradient><rect x="8" y="8" width="48" height="48" fill="url(#g)"/>)svg"},
    // Opacity multiplies the whole shape, overlaps included.
    {"FillAndStrokeOpacity",
     [](auto& C, auto& P) {
       P.Fill->SetOpacity(0.5f);
       P.Stroke->SetOpacity(0.5f);
       P.Stroke->SetWidth(8);
       C.FillRect(P.Fill.get(), TRectF(8, 8, 40, 40), gcrmNone);
       // The two diagonals cross at (40, 40); drawn as one shape at opacity 0.5, the crossing must
       // not come out darker than the rest of the line.
       C.DrawPolyline(P.Stroke.get(), {{24, 56}, {56, 24}, {56, 56}, {24, 24}});
     },
     R"svg(<rect x="8" y="8" width="32" height="32" fill="#f00" opacity="0.5"/>
        <polyline points="24,56 56,24 56,56 24,24" fill="none" stroke="#00f" stroke-width="8" opacity="0.5"/>)svg"},
    // The back end's own fill and stroke stand in for nil.
    {"NilFillAndStrokeUseTheBackEndsOwn",
     [](auto& C, auto& P) {
       P.Fill->SetColor(0xFF008000);
       // SetFill, SetStrokeColor and SetStrokeWidth set the back end's own fill and stroke, so the
       // SVG expects #008000, #800080 and width 4.
       C.SetFill(P.Fill.get());
       C.SetStrokeColor(0xFF800080);
       C.SetStrokeWidth(4);
       C.FillRect(nullptr, TRectF(8, 8, 40, 40), gcrmNone);
       C.DrawRect(nullptr, TRectF(24, 24, 56, 56), AllSides, gcrmNone);
     },
     R"svg(<rect x="8" y="8" width="32" height="32" fill="#008000"/>
        <rect x="24" y="24" width="32" height="32" fill="none" stroke="#800080" stroke-width="4"/>)svg"},
    {"DrawBitmap",
     [](auto& C, auto&) {
       // A solid 4 x 4 bitmap stretched onto 32 x 16 and 32 x 24 rectangles; the last argument is
       // the opacity, matched by opacity 0.5 in the SVG.
       fmx::TBitmap bitmap(4, 4);
       bitmap.Clear(0xFF00FF00);
       C.DrawBitmap(&bitmap, TRectF(0, 0, 4, 4), TRectF(8, 8, 40, 24), 1);
       C.DrawBitmap(&bitmap, TRectF(0, 0, 4, 4), TRectF(24, 32, 56, 56), 0.5f);
     },
     R"svg(<rect x="8" y="8" width="32" height="16" fill="#0f0"/>
        <rect x="24" y="32" width="32" height="24" fill="#0f0" opacity="0.5"/>)svg"},
    // Dots and gaps as long as the stroke's width, along the outline from the top-right corner.
    {"DrawFocusRectangle",
     [](auto& C, auto& P) {
       P.Stroke->SetWidth(1);
       // The half-unit y edges put the one-wide horizontal lines on pixel centres; the colour
       // argument, not the stroke's blue, gives the SVG's #000.
       C.DrawFocusRectangle(P.Stroke.get(), TRectF(8, 8.5f, 56, 40.5f), 0xFF000000, gcrmNone);
     },
     R"svg(<path d="M56 8.5 L56 40.5 L8 40.5 L8 8.5 Z" fill="none" stroke="#000" stroke-width="1"
          stroke-dasharray="1 1"/>)svg"},
    {"DrawFocusPath",
     [](auto& C, auto& P) {
       TVKOZRLGraphicsPath path;
       path.MoveTo({8, 16.5f});
       path.LineTo({56, 16.5f});
       P.Stroke->SetWidth(0);  // taken as 1
       // The colour argument gives the SVG's #008000.
       C.DrawFocusPath(P.Stroke.get(), &path, 0xFF008000);
     },
     R"svg(<path d="M8 16.5 L56 16.5" stroke="#008000" stroke-width="1" stroke-dasharray="1 1"/>)svg"},
    // Text layout is judged by the text tests; here the two back ends must agree.
    {"DrawText",
     [](auto& C, auto&) {
       C.SetFontSize(14);
       C.SetFillColor(0xFF000080);
       C.DrawText(u"Hello wide world", TRectF(4, 4, 60, 60), true, gtaCenter, gtaCenter, gttNone, 30);
     },
     nullptr},
    {"Scene", Scene,
     R"svg(<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#000080"/></linearGradient>
        <clipPath id="c"><rect x="36" y="38" width="14" height="20"/></clipPath>
        <rect x="4" y="4" width="26" height="20" fill="#ff0000"/>
        <ellipse cx="47" cy="17" rx="13" ry="13" fill="#0000ff" stroke="#000000" stroke-width="2"/>
        <rect x="4" y="36" width="26" height="24" rx="6" ry="6" fill="#008000" fill-opacity="0.5"/>
        <rect x="34" y="36" width="26" height="24" fill="url(#g)"/>
        <line x1="4" y1="32" x2="60" y2="32" stroke="#808080" stroke-width="2" stroke-dasharray="6 2"/>
        <g transform="translate(20 40) rotate(28.6479)">
          <rect x="-5" y="-5" width="10" height="10" fill="none" stroke="#ffa500" stroke-width="3"/></g>
        <polygon points="36,58 58,58 58,38" fill="#00ffff" clip-path="url(#c)"/>)svg"},
};

// Paints the whole page through the context, so both back ends start from identical white pixels,
// matching the white rectangle in the SVG.
void WhitePage(TVKOZRLGraphicsContext& C) {
  TPaint paint;
  paint.Fill->SetColor(0xFFFFFFFF);
  C.FillRect(paint.Fill.get(), TRectF(0, 0, kSize, kSize), gcrmNone);
}

class BackEndConformance : public ::testing::TestWithParam<TConformanceRow> {
 protected:
  // The back ends must be registered before DrawGeneral and DrawNative create contexts, and they
  // are removed once the suite is done.
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  // The row on the white page.
  void Draw(TVKOZRLGraphicsContext& AContext) {
    WhitePage(AContext);
    // A fresh TPaint for each call, so changes a row makes while drawing on one back end never
    // reach the other.
    TPaint paint;
    GetParam().Draw(AContext, paint);
  }
};

TEST_P(BackEndConformance, BackEndsAgreeWithEachOtherAndWithRsvgConvert) {
  fmx::TBitmap general(kSize, kSize), native(kSize, kSize);
  // The same lambda is used for both back ends, so both draw exactly the same calls.
  const auto draw = [this](TVKOZRLGraphicsContext& AContext) { Draw(AContext); };
  backend_testing::DrawGeneral(general, draw);
  backend_testing::DrawNative(native, draw);
  int differing = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      differing += fmx::uitest::PixelAt(general, x, y) != fmx::uitest::PixelAt(native, x, y);
  // The two back ends must agree on every pixel, with no tolerance.
  EXPECT_EQ(differing, 0) << "pixels where the general and the native back end differ";

  // Only nullptr skips the SVG check; an empty string still compares against a blank page.
  if (!GetParam().Svg) return;
  const testsupport::TempDir dir;
  const std::string png = dir.File("general.png");
  // Only the general bitmap is compared with rsvg-convert; the exact comparison above ties the
  // native bitmap to it.
  general.SaveRasterToFile(rtl::Utf8ToString(png));
  const std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)") +
                          R"(<rect width="64" height="64" fill="#fff"/>)" + GetParam().Svg + "</svg>";
  const double rsvgDiffering = testsupport::PixelsDifferingFromSvg(dir, png, svg, kSize, kSize);
  // A negative count fails here; otherwise it would pass the check below.
  EXPECT_GE(rsvgDiffering, 0);
  // A few edge pixels of slack for other anti-aliasing; a missing segment or a shifted
  // edge costs dozens.
  EXPECT_LE(rsvgDiffering, 4) << "pixels differing by more than 10% from rsvg-convert";
}

// Each test instance is named after its row's Name.
INSTANTIATE_TEST_SUITE_P(Table, BackEndConformance, ::testing::ValuesIn(kRows),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace vkozrl
