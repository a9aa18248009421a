// SVG content on the painting back ends: the library's bitmap loads, renders, draws and saves
// it through the registered importer; the fit lands where it should; hostile documents end
// in an error or a partial drawing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "graphics/svg/SvgEngineSuite.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

using testsupport::kBlue, testsupport::kClear, testsupport::kRed;

// Maps the bitmap for reading and fetches one pixel. If mapping fails, it returns the fixed
// constant rather than reading unmapped data, so the failure shows up in the colour expectation.
TAlphaColor PixelAt(fmx::TBitmap& ABitmap, int AX, int AY) {
  fmx::TBitmapData data;
  if (!ABitmap.Map(fmx::TMapAccess::Read, data)) return 0xDEADBEEF;
  const TAlphaColor color = data.GetPixel(AX, AY);
  // Each successful Map is paired with an Unmap before returning, so later reads or draws on the
  // same bitmap find it unmapped.
  ABitmap.Unmap(data);
  return color;
}

// The view box and body are pasted in verbatim, with no escaping. Callers pass well-formed
// fragments, or deliberately broken ones in the hostile table.
std::string Svg(const std::string& AViewBox, const std::string& ABody) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + AViewBox + "\">" + ABody + "</svg>";
}

// Red left half, blue right half of a 20 x 10 view box.
const std::string kHalves =
    Svg("0 0 20 10",
        "<rect width=\"10\" height=\"10\" fill=\"red\"/><rect x=\"10\" width=\"10\" height=\"10\" fill=\"blue\"/>");

// Shared fixture for the pixel tests; the hostile table below reuses it.
class SvgPixels : public SvgEngineSuite {
 protected:
  // Creates an instance of whatever class is registered at that moment, so these tests exercise
  // the importer the engine installed. The unique_ptr owns the result.
  static std::unique_ptr<TVKOZRLSVGImport> Importer(const std::string& ASvg) {
    std::unique_ptr<TVKOZRLSVGImport> svg(GetSVGImportClass().Create());
    svg->LoadFromText(rtl::Utf8ToString(ASvg));
    return svg;
  }
};

// The registration must survive a nested initialise and finalise pair. Otherwise later tests in
// this suite would load SVG through the wrong class.
TEST_F(SvgPixels, EngineRegistersAndRestoresTheImporterClass) {
  EXPECT_EQ(GetSVGImportClass().Get(), TVKOZRLGraphicsSVGImport::Class());
  InitializeVKOZRLGraphicsSVGEngine();  // counted: the inner finalization keeps it
  FinalizeVKOZRLGraphicsSVGEngine();
  EXPECT_EQ(GetSVGImportClass().Get(), TVKOZRLGraphicsSVGImport::Class());
}

// Bitmap size comes from the 20 x 10 view box. Pixels at x = 2 and x = 17 sit well inside the red
// half (0 to 10) and the blue half (10 to 20).
TEST_F(SvgPixels, BitmapLoadsDrawsAndSavesSvg) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(rtl::Utf8ToString(kHalves));
  ASSERT_TRUE(bitmap.HasSVG());
  ASSERT_EQ(bitmap.Width(), 20);
  ASSERT_EQ(bitmap.Height(), 10);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 2, 5), kRed);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 17, 5), kBlue);

  // Drawn as vectors, stretched into a larger rectangle.
  fmx::TBitmap target(40, 20);
  // The target is 40 x 20, twice the view box, so the red/blue boundary moves from x = 10 to x =
  // 20. Columns 18 and 22 straddle it.
  fmx::TCanvas canvas(target);
  ASSERT_TRUE(canvas.BeginScene());
  bitmap.Draw(&canvas, TRectF(0, 0, 40, 20));
  canvas.EndScene();
  EXPECT_COLOUR_EQ(PixelAt(target, 18, 10), kRed);
  EXPECT_COLOUR_EQ(PixelAt(target, 22, 10), kBlue);

  // Round trip through a stream. The reloaded bitmap must still report SVG content and render the
  // blue half.
  rtl::TMemoryStream saved;
  bitmap.SaveToStream(saved);
  TVKOZRLBitmap reloaded;
  // Saving leaves the stream positioned at its end. Without rewinding, LoadFromStream would read
  // nothing.
  saved.SetPosition(0);
  reloaded.LoadFromStream(saved);
  EXPECT_TRUE(reloaded.HasSVG());
  EXPECT_COLOUR_EQ(PixelAt(reloaded, 17, 5), kBlue);
}

// View box origin (10, 10), size 24. The rect at (10, 10) of size 4 lands on pixels 0 to 4, so (1,
// 1) is red and (6, 6) is clear. At 48 x 48 the scale is 2 and the rect covers 0 to 8, which makes
// (6, 6) red.
TEST_F(SvgPixels, GenerateBitmapPutsTheViewBoxOriginAtTheCorner) {
  const auto svg = Importer(Svg("10 10 24 24", "<rect x=\"10\" y=\"10\" width=\"4\" height=\"4\" fill=\"red\"/>"));
  fmx::TBitmap* own = svg->GenerateBitmap(-1, -1);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Width(), 24);
  EXPECT_COLOUR_EQ(PixelAt(*own, 1, 1), kRed);
  EXPECT_COLOUR_EQ(PixelAt(*own, 6, 6), kClear);
  fmx::TBitmap* doubled = svg->GenerateBitmap(48, 48);
  EXPECT_EQ(doubled->Width(), 48);
  EXPECT_COLOUR_EQ(PixelAt(*doubled, 6, 6), kRed);
  EXPECT_EQ(svg->GenerateBitmap(48, -1)->Width(), 24);  // one side missing: the view box's size
}

// Putting kUnsetLow into the view rect's top marks the view box as unset. GenerateBitmap still
// returns an object, but an empty one.
TEST_F(SvgPixels, GenerateBitmapOfAnUnsetViewBoxIsEmpty) {
  const auto svg = Importer("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>");
  svg->SetViewRect(TRectF(0, TVKOZRLGraphicsSVGImport::kUnsetLow, 10, 10));
  fmx::TBitmap* bitmap = svg->GenerateBitmap(-1, -1);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->IsEmpty());
}

TEST_F(SvgPixels, CanvasDrawOffsetsByWholeViewBoxUnits) {
  // sx = 2: the canvas draw starts at Floor(5 / 2) * 2 = 4, the drawing-object draw at 5.
  const auto svg = Importer(Svg("0 0 100 50", "<rect width=\"100\" height=\"50\" fill=\"red\"/>"));
  fmx::TBitmap target(210, 50);
  fmx::TCanvas canvas(target);
  ASSERT_TRUE(canvas.BeginScene());
  // Red at column 4 but not at 3 shows that the canvas draw starts at the floored offset, not at
  // the rectangle's 5.
  svg->Draw(&canvas, TRectF(5, 0, 205, 50), false);
  canvas.EndScene();
  EXPECT_COLOUR_EQ(PixelAt(target, 4, 25), kRed);
  EXPECT_COLOUR_EQ(PixelAt(target, 3, 25), kClear);

  // A drawing object backed by a 210 x 50 bitmap, built through the class's CreateBitmapCanvas.
  std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(210, 50, false, false));
  graphics->BeginScene();
  EXPECT_TRUE(svg->Draw(graphics.get(), TRectF(5, 0, 205, 50), false, true));
  graphics->EndScene();
  // Here the fill starts exactly at 5, so column 4 stays clear.
  EXPECT_COLOUR_EQ(PixelAt(*graphics->Bitmap(), 5, 25), kRed);
  EXPECT_COLOUR_EQ(PixelAt(*graphics->Bitmap(), 4, 25), kClear);
}

// The path data ends in "L 5" with no y value. Parsing stops there, but the closed 10 x 10 square
// before it is still filled, so its middle pixel is red.
TEST_F(SvgPixels, TruncatedPathDrawsUpToTheError) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(rtl::Utf8ToString(Svg("0 0 10 10", "<path d=\"M0 0 H10 V10 H0 Z L 5\" fill=\"red\"/>")));
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 5, 5), kRed);
}

// One hostile document. Name is what PrintTo prints and what the naming lambda turns into the
// test's suffix.
struct THostileRow {
  const char* Name;
  std::string Document;
};
// Makes gtest print only the row's name, not the whole document, which for DeepNesting is very
// long.
void PrintTo(const THostileRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgHostile : public SvgPixels, public ::testing::WithParamInterface<THostileRow> {};

// Loading and rendering either succeeds or raises one of the library's exceptions.
TEST_P(SvgHostile, EndsInAnErrorOrADrawing) {
  TVKOZRLBitmap bitmap;
  // The test passes if loading returns normally or throws rtl::Exception. Any other exception, or
  // a crash, fails it.
  try {
    bitmap.LoadFromSVG(rtl::Utf8ToString(GetParam().Document));
  } catch (const rtl::Exception& e) {
    SUCCEED() << e.what();
  }
}

// Wraps one rect in ADepth nested groups; depth 0 gives a bare rect. The table uses 200 and 100000
// levels.
std::string Nested(int ADepth) {
  std::string open, close;
  for (int i = 0; i < ADepth; ++i) {
    open += "<g>";
    close += "</g>";
  }
  return Svg("0 0 10 10", open + "<rect width=\"5\" height=\"5\"/>" + close);
}

// Rows cover an unclosed tag, nested entity expansion, an external entity, deep nesting, and huge
// or non-finite numbers, font sizes, view boxes and transforms. Names must be unique, valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgHostile,
    ::testing::Values(
        THostileRow{"UnclosedTag", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\"><g><rect"},
        THostileRow{"BillionLaughs",
                    "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;"
                    "&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;"
                    "&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;"
                    "\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]><svg viewBox=\"0 0 9 9\"><text y=\"5\">&g;"
                    "</text></svg>"},
        THostileRow{"ExternalEntity",
                    "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                    "<svg viewBox=\"0 0 9 9\"><text y=\"5\">&x;</text></svg>"},
        THostileRow{"DeepNesting", Nested(100000)}, THostileRow{"ModerateNesting", Nested(200)},
        THostileRow{"HugeNumbers", Svg("0 0 10 10",
                                       "<rect width=\"1e38\" height=\"1e308\" stroke-width=\"1e39\" "
                                       "stroke=\"red\"/><circle r=\"-1e30\"/><path d=\"M1e38 1e38 "
                                       "L-1e38 5 A1e30 1e30 0 1 1 3 3\"/>")},
        THostileRow{"HugeFont", Svg("0 0 10 10", "<text y=\"5\" font-size=\"1e30\">x</text>")},
        THostileRow{"HugeViewBox", Svg("0 0 1e9 1e9", "<rect width=\"5\" height=\"5\"/>")},
        THostileRow{"TruncatedPath", Svg("0 0 10 10", "<path d=\"M 1 1 L 5 5 C 1 2 3\"/><path d=\"M\"/>")},
        THostileRow{"NotFiniteTransform",
                    Svg("0 0 10 10", "<rect width=\"5\" height=\"5\" transform=\"scale(1e39) rotate(nan)\"/>")}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace vkozrl
