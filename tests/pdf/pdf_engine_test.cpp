// The graphics-to-PDF engine against a recording back end and graphics library: what each
// drawing call turns into on the library.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingPDFGraphicsLib.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "support/RecordingPDFLib.h"

namespace pdf_engine_test {

using namespace vkozrl;
using pdftesting::TRecordingPDFGraphicsLib;
using TLines = std::vector<std::string>;

// Each test gets a fresh recording library, a fresh recording back end that holds it, and an
// engine built over that back end, so no state or log carries over from one test to the next.
class PDFEngine : public ::testing::Test {
 protected:
  // The back ends and the SVG engine are set up once for the whole suite, and the teardown
  // finalizes them in the reverse order.
  static void SetUpTestSuite() {
    InitializeVKOZRLGraphicsBackends();
    InitializeVKOZRLGraphicsSVGEngine();
  }
  static void TearDownTestSuite() {
    FinalizeVKOZRLGraphicsSVGEngine();
    FinalizeVKOZRLGraphicsBackends();
  }
  // The library must be attached to the back end before NewEngine, because a new engine takes its
  // starting font and fill from the library. The log is cleared afterwards, so each test sees only
  // what its own calls logged and nothing from the engine's construction.
  void SetUp() override {
    Library = rtl::TIntfPtr<TRecordingPDFGraphicsLib>(rtl::New<TRecordingPDFGraphicsLib>());
    BackEnd = rtl::TIntfPtr<TRecordingPDFLib>(new TRecordingPDFLib());
    BackEnd->SetPDFGraphicsLib(IVKOZRLCustomPDFGraphicsLibPtr(Library.Get()));
    Engine = NewEngine();
    Library->Log.clear();
  }
  // Builds one more engine on the same back end and library, for tests that need several engines
  // in a row.
  std::unique_ptr<TVKOZRLGraphicsPDFEngine> NewEngine() {
    return std::unique_ptr<TVKOZRLGraphicsPDFEngine>(
        rtl::New<TVKOZRLGraphicsPDFEngine>(IVKOZRLCustomPDFLibPtr(BackEnd.Get())));
  }
  // The painting calls logged, without state and measuring.
  TLines Painted() const {
    // Keeps only the drawing entries. Save, Restore, SetTransform, Clip, Measure and the text
    // calls are left out, so text drawing never shows up here.
    return Library->Only(
        {"Rect", "Ellipse", "Line", "PathBegin", "MoveTo", "LineTo", "PathRect", "Close", "PathEnd", "Image"});
  }

  rtl::TIntfPtr<TRecordingPDFGraphicsLib> Library;
  rtl::TIntfPtr<TRecordingPDFLib> BackEnd;
  // Members are destroyed in reverse order, so the engine goes before the back end and library it
  // refers to.
  std::unique_ptr<TVKOZRLGraphicsPDFEngine> Engine;
};

TEST_F(PDFEngine, WithoutABackEndItDrawsNothingAndMeasuresTheGivenRectangle) {
  // The empty interface pointer means the engine has no back end at all.
  std::unique_ptr<TVKOZRLGraphicsPDFEngine> engine(rtl::New<TVKOZRLGraphicsPDFEngine>(IVKOZRLCustomPDFLibPtr()));
  engine->DrawRectangle(TRectF(0, 0, 10, 10), gcrmNone);
  engine->DrawText(TRectF(1, 2, 30, 40), u"abc", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, false, false, -1,
                   -1);
  // With nothing to measure against, the given rectangle comes back unchanged.
  EXPECT_EQ(engine->CalculateText(u"abc", TRectF(1, 2, 30, 40), false, false), TRectF(1, 2, 30, 40));
  EXPECT_EQ(engine->PDFLib(), nullptr);
}

// --- Which shapes paint, and how

struct TShapeCase {
  const char* Name;
  // Setup runs before the log is cleared, so the state calls it makes never show up in the
  // comparison.
  std::function<void(TVKOZRLGraphics&)> Setup;
  std::function<void(TVKOZRLGraphics&)> Draw;
  // Fill only ends with PathEnd(0), fill and stroke with PathEnd(4), and stroke only with
  // PathEnd(2), as the polygon rows below show.
  TLines Expected;
};
// Lets gtest name each row by Name in test names and failure output.
void PrintTo(const TShapeCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class PDFEngineShapes : public PDFEngine, public ::testing::WithParamInterface<TShapeCase> {};

// The point list is open, and the rows below expect the engine to add a Close() for a polygon.
const auto kTriangle = [](TVKOZRLGraphics& G) { G.DrawPolygon({TPointF(0, 0), TPointF(10, 0), TPointF(0, 10)}); };
const auto kSolidFill = [](TVKOZRLGraphics& G) {
  G.SetFillKind(gfkSolid);
  G.SetFillColor(0xFFFF0000);
};
// Centre (50,50), radii 10, from 0 to 90 degrees.
const auto kArc = [](TVKOZRLGraphics& G) { G.DrawArc(TPointF(50, 50), TPointF(10, 10), 0, 90); };

TEST_P(PDFEngineShapes, PaintsWhatIsVisible) {
  GetParam().Setup(*Engine);
  Library->Log.clear();
  GetParam().Draw(*Engine);
  const TLines painted = Painted();
  // "...PathEnd(0)" marks a row whose number of segments is not fixed, so only the shape of the
  // log is checked.
  if (GetParam().Expected.size() == 1 && GetParam().Expected[0] == "...PathEnd(0)") {
    // A flattened pie slice: from the centre, many lines, closed and filled.
    ASSERT_GE(painted.size(), 5u);
    // Entry 0 is PathBegin(), and the slice starts at the centre (50,50).
    EXPECT_EQ(painted[1], "MoveTo(50,50)");
    EXPECT_EQ(painted.back(), "PathEnd(0)");
    return;
  }
  EXPECT_EQ(painted, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PDFEngineShapes,
    ::testing::Values(
        // A texture fill paints, whatever its colour.
        TShapeCase{"TextureWithColour0",
                   [](TVKOZRLGraphics& G) {
                     // A texture fill paints even with colour 0, so the transparency check is
                     // based on the colour only for the other fill kinds.
                     G.SetFillKind(gfkTexture);
                     G.SetFillColor(0);
                     G.SetStrokeKind(gskNone);
                   },
                   [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmNone); }, TLines{"Rect(1,2,3,4)"}},
        // Transparent fill and no stroke: nothing to paint.
        TShapeCase{"TransparentNoStroke",
                   [](TVKOZRLGraphics& G) {
                     // The fill kind is left as the engine starts, and colour 0 is treated as
                     // invisible.
                     G.SetFillColor(0);
                     G.SetStrokeKind(gskNone);
                   },
                   [](TVKOZRLGraphics& G) { G.DrawRectangle(TRectF(1, 2, 3, 4), gcrmNone); }, TLines{}},
        // Fewer sides: the fill covers the rectangle, the stroke draws the sides named.
        TShapeCase{"TwoSides", kSolidFill,
                   [](TVKOZRLGraphics& G) {
                     // The fill path covers the whole rectangle, and then each named side is drawn
                     // as its own Line. The top goes from (0,0) to (10,0), and the bottom runs
                     // back from (10,20) to (0,20).
                     G.DrawRectangle(TRectF(0, 0, 10, 20), TVKOZRLGraphicsSides{gsTop, gsBottom}, gcrmNone);
                   },
                   TLines{"PathBegin()", "PathRect(0,0,10,20)", "PathEnd(0)", "Line(0,0;10,0)", "Line(10,20;0,20)"}},
        // A visible fill and a stroke of width 0 fill only; the figure is closed.
        TShapeCase{"PolygonFillOnly",
                   [](TVKOZRLGraphics& G) {
                     kSolidFill(G);
                     // A stroke width of 0 counts as no stroke, which gives PathEnd(0).
                     G.SetStrokeWidth(0);
                   },
                   kTriangle,
                   TLines{"PathBegin()", "MoveTo(0,0)", "LineTo(10,0)", "LineTo(0,10)", "Close()", "PathEnd(0)"}},
        TShapeCase{"PolygonFillAndStroke", kSolidFill, kTriangle,
                   TLines{"PathBegin()", "MoveTo(0,0)", "LineTo(10,0)", "LineTo(0,10)", "Close()", "PathEnd(4)"}},
        TShapeCase{"PolygonStrokeOnly", [](TVKOZRLGraphics& G) { G.SetFillKind(gfkNone); }, kTriangle,
                   TLines{"PathBegin()", "MoveTo(0,0)", "LineTo(10,0)", "LineTo(0,10)", "Close()", "PathEnd(2)"}},
        TShapeCase{"PolylineStroked", [](TVKOZRLGraphics&) {},
                   [](TVKOZRLGraphics& G) {
                     // A polyline stays open: there is no Close() before PathEnd.
                     G.DrawPolyline({TPointF(0, 0), TPointF(5, 5)});
                   },
                   TLines{"PathBegin()", "MoveTo(0,0)", "LineTo(5,5)", "PathEnd(2)"}},
        TShapeCase{"FilledArcWithoutStroke",
                   [](TVKOZRLGraphics& G) {
                     // A filled arc is a pie slice, so it starts at the centre and is closed.
                     kSolidFill(G);
                     G.SetStrokeKind(gskNone);
                   },
                   kArc, TLines{"...PathEnd(0)"}},
        // The stroke runs along the arc only, not along the slice's radii: a quarter circle of
        // radius 1 is 1.57 long, six segments of about a quarter unit.
        TShapeCase{"StrokedArc", [](TVKOZRLGraphics& G) { G.SetFillKind(gfkNone); },
                   [](TVKOZRLGraphics& G) { G.DrawArc(TPointF(0, 0), TPointF(1, 1), 0, 90); },
                   TLines{"PathBegin()", "MoveTo(1,0)", "LineTo(0.964279,0.26584)", "LineTo(0.863471,0.504719)",
                          "LineTo(0.707107,0.707107)", "LineTo(0.504719,0.863471)", "LineTo(0.26584,0.964279)",
                          "LineTo(6.12323e-17,1)", "PathEnd(2)"}},
        TShapeCase{"ArcWithNeither",
                   [](TVKOZRLGraphics& G) {
                     // With neither a fill nor a stroke, the arc produces no library calls at all.
                     G.SetFillKind(gfkNone);
                     G.SetStrokeKind(gskNone);
                   },
                   kArc, TLines{}},
        TShapeCase{"EllipseAndLine", kSolidFill,
                   [](TVKOZRLGraphics& G) {
                     // An ellipse and a line each map to a single library call, not to a path.
                     G.DrawEllipse(TRectF(0, 0, 4, 2), gcrmNone);
                     G.DrawLine(TPointF(1, 1), TPointF(2, 2), gcpmNone, gcpmNone);
                   },
                   TLines{"Ellipse(0,0,4,2)", "Line(1,1;2,2)"}}));

TEST_F(PDFEngine, CurvesBecomeLinesOfAboutAQuarterUnit) {
  kSolidFill(*Engine);
  TVKOZRLGraphicsPath path;
  // Estimated length 0.2: one straight segment to the end point.
  path.MoveTo(TPointF(0, 0));
  // All control points lie on the x axis, so the curve is a straight line of length 0.2.
  path.CurveTo(TPointF(0.1f, 0), TPointF(0.1f, 0), TPointF(0.2f, 0));
  Library->Log.clear();
  Engine->DrawPath(&path, pdmPath);
  // kSolidFill leaves the stroke as it starts, and the stroke is visible, so the path ends with
  // fill and stroke.
  EXPECT_EQ(Painted(), (TLines{"PathBegin()", "MoveTo(0,0)", "LineTo(0.2,0)", "PathEnd(4)"}));

  // Length 10: forty segments ending at the end point.
  path.Clear();
  path.MoveTo(TPointF(0, 0));
  path.CurveTo(TPointF(3, 0), TPointF(7, 0), TPointF(10, 0));
  Library->Log.clear();
  Engine->DrawPath(&path, pdmPath);
  const TLines lines = Library->Only({"LineTo"});
  // 10 / 0.25 = 40 segments, and the last one lands exactly on the end point.
  EXPECT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines.back(), "LineTo(10,0)");
}

TEST_F(PDFEngine, RoundRectanglesAreRoundOnlyAtTheCornersNamed) {
  kSolidFill(*Engine);
  // Radius 10 with only the top-left corner rounded.
  Engine->DrawRoundRectangle(TRectF(0, 0, 100, 50), 10, TVKOZRLGraphicsCorners{gcTopLeft}, gcrmNone);
  const TLines painted = Painted();
  ASSERT_GE(painted.size(), 6u);
  // The outline starts where the top-left arc meets the top edge, at (10,0).
  EXPECT_EQ(painted[1], "MoveTo(10,0)");
  // Square corners are single points, the round one many.
  EXPECT_NE(std::find(painted.begin(), painted.end(), "LineTo(100,0)"), painted.end());
  EXPECT_NE(std::find(painted.begin(), painted.end(), "LineTo(100,50)"), painted.end());
  // The single rounded corner adds many points, which pushes the count past 10.
  EXPECT_GT(painted.size(), 10u);
  EXPECT_EQ(painted.back(), "PathEnd(4)");
}

// --- State

TEST_F(PDFEngine, StartsWithTheLibrarysAppearanceAndKeepsItsFontSizeAcrossEngines) {
  // These are set on the library before any engine exists, so each engine starts from them.
  Library->Font()->SetName(u"DejaVu Serif");
  Library->Font()->SetSizeNoScale(10);
  Library->Fill()->SetColor(0xFF00FF00);
  // Three engines in a row show that converting points to pixels and back does not drift.
  for (int i = 0; i < 3; ++i) {
    const std::unique_ptr<TVKOZRLGraphicsPDFEngine> engine = NewEngine();
    EXPECT_EQ(engine->Font()->Name(), u"DejaVu Serif");
    EXPECT_EQ(engine->Fill()->Color(), 0xFF00FF00u);
    // A change of the engine's font sends its pixel size back: still 10 points.
    engine->Font()->SetStyle(fmx::TFontStyles{fmx::fsBold});
    EXPECT_EQ(Library->Font()->Size(), 10);
  }
}

TEST_F(PDFEngine, SettersChangeTheOwnObjectAndTheLibrarys) {
  Engine->SetFillColor(0xFF112233);
  Engine->SetStrokeWidth(3);
  Engine->SetFontSize(16);
  EXPECT_EQ(Engine->Fill()->Color(), 0xFF112233u);
  EXPECT_EQ(Library->Fill()->Color(), 0xFF112233u);
  EXPECT_EQ(Engine->Stroke()->Width(), 3);
  EXPECT_EQ(Library->Stroke()->Width(), 3);
  // SetFontSize takes pixels and the library holds points, at a factor of 3/4.
  EXPECT_EQ(Library->Font()->Size(), 12);  // 16 pixels are 12 points
}

TEST_F(PDFEngine, SavedStatesComeBackInTheLibraryToo) {
  Engine->SetFillColor(0xFF0000FF);
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = Engine->SaveState(false);
  Engine->SetFillColor(0xFFFF0000);
  Engine->ClipRect(TRectF(1, 2, 3, 4));
  // Restoring puts the fill back both on the engine and on the library.
  Engine->RestoreState(state.get(), false);
  EXPECT_EQ(Engine->Fill()->Color(), 0xFF0000FFu);
  EXPECT_EQ(Library->Fill()->Color(), 0xFF0000FFu);
  // The clip is logged as PathRect then Clip, followed by a PathBegin. Restoring the state logs a
  // Restore and does not undo the clip by any other means.
  EXPECT_EQ(Library->Only({"Save", "Restore", "PathRect", "Clip", "PathBegin"}),
            (TLines{"Save()", "PathRect(1,2,3,4)", "Clip()", "PathBegin()", "Restore()"}));
}

TEST_F(PDFEngine, TheMatrixReplacesThePagesTransformationUntilTheStateIsRestored) {
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = Engine->SaveState(false);
  const TVKOZRLGraphicsMatrix m = MatrixCreateTranslation(5, 6);
  Engine->SetMatrix(m);
  EXPECT_EQ(Engine->GetMatrix(), m);
  Engine->RestoreState(state.get(), false);
  EXPECT_EQ(Engine->GetMatrix(), MatrixIdentity());
  // SetMatrix logs the six affine values, and restoring the state logs no second SetTransform. The
  // page's transformation comes back through the library's Restore.
  EXPECT_EQ(Library->Only({"Save", "SetTransform", "Restore"}),
            (TLines{"Save()", "SetTransform(1;0;0;1;5;6)", "Restore()"}));
}

// --- Text

TEST_F(PDFEngine, MeasuresPlainTextThroughTheLibrary) {
  // Unwrapped text is measured in 10000 x 10000 and grows by 2.
  EXPECT_EQ(Engine->CalculateText(u"abc", TRectF(5, 5, 50, 50), false, false), TRectF(0, 0, 26, 16));
  // The measure box is always at the origin, whatever rectangle is passed in.
  EXPECT_EQ(Library->Log, (TLines{"Measure(abc;0,0,10000,10000)"}));
  // Empty text: a zero-size rectangle at the top-left corner.
  EXPECT_EQ(Engine->CalculateText(u"", TRectF(5, 6, 50, 50), false, false), TRectF(5, 6, 5, 6));
}

TEST_F(PDFEngine, PlacesPlainTextByTheAlignments) {
  // The text measures 18 x 16 in a 100 x 40 rectangle. Centred across gives x = (100 - 18) / 2 =
  // 41, and trailing down gives y = 40 - 16 = 24.
  Engine->DrawText(TRectF(0, 0, 100, 40), u"ab", false, gtaCenter, gtaTrailing, gttNone, 0, -1, -1, false, false, -1,
                   -1);
  // 18 x 16 (two characters, 2 wider): centred across, at the bottom.
  EXPECT_EQ(Library->Only({"Save", "TextAt", "Restore"}), (TLines{"Save()", "TextAt(ab;41,24)", "Restore()"}));
}

TEST_F(PDFEngine, RotatedTextIsLaidOutAroundTheRotatedOrigin) {
  Engine->DrawText(TRectF(0, 0, 100, 20), u"x", false, gtaLeading, gtaLeading, gttNone, 90, -1, -1, false, false, -1,
                   -1);
  const TLines log = Library->Only({"Save", "SetTransform", "TextAt", "Transform", "Restore"});
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "Save()");
  // Only the prefix is compared; the rotation's matrix values are not pinned.
  EXPECT_EQ(log[1].substr(0, 13), "SetTransform(");
  // The 100 x 20 rectangle turned by 90 degrees: (-10, -50, 10, 50).
  EXPECT_EQ(log[2], "TextAt(x;-10,-50)");
  // After TextAt, an identity Transform is logged before Restore.
  EXPECT_EQ(log[3], "Transform(1;0;0;1;0;0)");
  EXPECT_EQ(log[4], "Restore()");
}

TEST_F(PDFEngine, WrappedTextIsDrawnInItsRectangleWithTheAlignment) {
  Engine->DrawText(TRectF(0, 0, 100, 40), u"abc", true, gtaTrailing, gtaLeading, gttNone, 0, -1, -1, false, false, -1,
                   -1);
  // Trailing horizontal alignment is logged as Align(2). The rectangle keeps its width of 100 but
  // takes the text's height of 16 at the top, as the leading vertical alignment puts it.
  EXPECT_EQ(Library->Only({"Align", "TextIn"}), (TLines{"Align(2)", "TextIn(abc;0,0,100,16)"}));
}

TEST_F(PDFEngine, HTMLIsDrawnAlsoWhenItsAnchorIsTested) {
  // The test point (5,5) falls on the link, so its href "go" is returned, and the HTML is still
  // drawn exactly once.
  const rtl::String anchor = Engine->DrawText(TRectF(0, 0, 200, 40), u"<a href=\"go\">link</a>", false, gtaLeading,
                                              gtaLeading, gttNone, 0, -1, -1, true, true, 5, 5);
  EXPECT_EQ(anchor, u"go");
  EXPECT_EQ(Library->Only({"HTML"}).size(), 1u);
}

TEST_F(PDFEngine, HTMLIsClippedToItsRectangle) {
  Engine->DrawText(TRectF(0, 0, 100, 40), u"<b>bold</b>", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true,
                   false, -1, -1);
  // The clip to the given rectangle is set before the HTML call.
  EXPECT_EQ(Library->Only({"PathRect", "Clip", "HTML"}),
            (TLines{"PathRect(0,0,100,40)", "Clip()", "HTML(<b>bold</b>;0,0,89,17)"}));
}

// --- Bitmaps

TEST_F(PDFEngine, AnOrdinaryBitmapGoesToTheLibraryAsAnImage) {
  fmx::TBitmap bitmap(4, 2);
  // A 4 x 2 bitmap is stretched into a 40 x 20 rectangle, and the destination rectangle leads the
  // Image entry.
  Engine->DrawBitmap(TRectF(0, 0, 40, 20), &bitmap, true, true, false, false);
  EXPECT_EQ(Painted(), (TLines{"Image(0,0,40,20;1;1;0;0;1)"}));
  // Not copied: the writer stores a bitmap drawn on several pages once.
  EXPECT_EQ(Library->LastImage, &bitmap);
}

TEST_F(PDFEngine, AnSVGBitmapIsDrawnAsVectors) {
  std::unique_ptr<TVKOZRLBitmap> bitmap(rtl::New<TVKOZRLBitmap>());
  bitmap->LoadFromSVG(
      u"<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      u"<rect x='0' y='0' width='10' height='10' fill='red'/></svg>");
  Engine->DrawBitmap(TRectF(0, 0, 10, 10), bitmap.get(), true, true, false, false);
  const TLines painted = Painted();
  // The SVG is replayed as painting calls, and no Image is sent at all.
  EXPECT_TRUE(Library->Only({"Image"}).empty());
  EXPECT_FALSE(painted.empty());
}

}  // namespace pdf_engine_test
