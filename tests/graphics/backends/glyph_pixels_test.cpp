// The built-in glyphs on the painting back ends: a general drawing object on its bitmap and a
// native one bound to a native context over a bitmap must give the same pixels, and a spot
// of each glyph shows what it painted.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

constexpr int kGlyphCanvasSize = 40;
using testsupport::kBlack, testsupport::kWhite;
// Anti-aliased edges may differ this much per channel between the back ends.
constexpr int kGlyphEdgeTolerance = 2;
const TRectF kBox(4, 4, 36, 36);

struct TGlyphRow {
  const char* Name;
  std::function<void(TVKOZRLGraphics&)> Draw;
  int X, Y;  // a spot of the glyph
  TAlphaColor Color;
};

void PrintTo(const TGlyphRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class GlyphPixels : public ::testing::TestWithParam<TGlyphRow> {
 protected:
  static void SetUpTestSuite() {
    InitializeVKOZRLGraphicsBackends();
    TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()).SetDefaultGraphicColors();
  }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  static void DrawWith(TVKOZRLGraphics& AGraphics, fmx::TBitmap& ABitmap) {
    ABitmap.Clear(kWhite);
    AGraphics.BeginScene();
    GetParam().Draw(AGraphics);
    AGraphics.EndScene();
  }

  void DrawGeneral() {
    const std::unique_ptr<TVKOZRLGraphics> graphics(
        TVKOZRLGraphicsClass(TVKOZRLGraphics::Class())
            .CreateBitmapCanvas(kGlyphCanvasSize, kGlyphCanvasSize, false, false));
    DrawWith(*graphics, *graphics->Bitmap());
    General.Assign(graphics->Bitmap());
  }

  void DrawNative() {
    ios::CGContextRef context = ios::CGBitmapContextCreate(Native);
    {
      const std::unique_ptr<TVKOZRLGraphics> graphics(
          TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateNative(nullptr));
      rtl::As<TVKOZRLGraphicsContextNative>(graphics->GetContext())->SetNativeContext(context);
      DrawWith(*graphics, Native);
    }
    ios::CGContextRelease(context);
  }

  fmx::TBitmap General{kGlyphCanvasSize, kGlyphCanvasSize}, Native{kGlyphCanvasSize, kGlyphCanvasSize};
};

TEST_P(GlyphPixels, AreTheSameOnBothBackEndsAndPaintTheirSpot) {
  DrawGeneral();
  DrawNative();
  EXPECT_EQ(fmx::uitest::PixelsApart(General, Native, kGlyphEdgeTolerance), 0);
  EXPECT_COLOUR_NEAR(fmx::uitest::PixelAt(General, GetParam().X, GetParam().Y), GetParam().Color, kGlyphEdgeTolerance);
}

constexpr TAlphaColor kFace = 0xFFE1E1E1, kBorder = 0xFFA9A9A9, kSteelBlue = 0xFF4682B4;

INSTANTIATE_TEST_SUITE_P(
    Table, GlyphPixels,
    ::testing::Values(
        // The mark's face is light grey lightened by 85%.
        TGlyphRow{"CheckBox", [](auto& G) { G.DrawCheckBox(kBox, false, false, true, 1); }, 20, 20,
                  Lighter(0xFFD3D3D3, 85)},
        // The cross runs through the middle, in the focused border colour.
        TGlyphRow{"CheckBoxChecked", [](auto& G) { G.DrawCheckBox(kBox, true, true, true, 1); }, 20, 20, kSteelBlue},
        TGlyphRow{"RadioButtonChecked", [](auto& G) { G.DrawRadioButton(kBox, true, false, true, 1); }, 20, 20, kBlack},
        TGlyphRow{"ButtonDisabled", [](auto& G) { G.DrawButton(kBox, false, false, false, false, 1); }, 8, 20,
                  0xFFD3D3D3},
        // The styled face comes from the default colours.
        TGlyphRow{"ButtonFocusedStyled", [](auto& G) { G.DrawButton(kBox, true, true, true, true, 1); }, 8, 20,
                  0xFFE5F1FB},
        // The styled symbols are lines in the selection colour (black) through the centre.
        TGlyphRow{"CloseButtonStyled", [](auto& G) { G.DrawCloseButton(kBox, false, false, true, true, 1); }, 20, 20,
                  kBlack},
        TGlyphRow{"ExpanderButtonStyled",
                  [](auto& G) { G.DrawExpanderButton(kBox, gesExpanded, false, false, true, true, 1); }, 19, 20,
                  kBlack},
        TGlyphRow{"CompactButtonStyled",
                  [](auto& G) { G.DrawCompactButton(kBox, gcsCollapsed, false, false, true, true, 1); }, 19, 19,
                  kBlack},
        // The arrow centred: its widest stroke crosses the middle.
        TGlyphRow{"DropDownButtonStyled",
                  [](auto& G) { G.DrawDropDownButton(kBox, false, false, true, true, true, 1); }, 20, 19, kBlack},
        // Without a symbol the face stays plain.
        TGlyphRow{
            "ExpanderButtonWithoutSymbol",
            [](auto& G) { G.DrawExpanderButton(kBox, TVKOZRLGraphicsExpanderState(2), false, false, true, true, 1); },
            20, 21, kFace},
        // Half full: green on the left, the light face on the right.
        TGlyphRow{"ProgressBar",
                  [](auto& G) { G.DrawProgressBar(kBox, 50, u"", 100, 0xFF00FF00, kBlack, false, true, 1); }, 10, 20,
                  0xFF00FF00},
        TGlyphRow{"ProgressBarEmptyHalf",
                  [](auto& G) { G.DrawProgressBar(kBox, 50, u"", 100, 0xFF00FF00, kBlack, false, true, 1); }, 30, 20,
                  Lighter(0xFFD3D3D3, 75)},
        TGlyphRow{"ProgressBarWithText",
                  [](auto& G) { G.DrawProgressBar(kBox, 100, u"%.0f%%", 100, kWhite, kBlack, true, true, 1); }, 5, 5,
                  kWhite},
        // The frame lies just left of the rectangle (rectangle mode 2).
        TGlyphRow{"ButtonBorder", [](auto& G) { G.DrawButton(kBox, false, false, true, false, 1); }, 3, 20, kBorder}));

// The preview paints inside the caller's scene: a gradient from dark orange to steel blue
// (horizontal) under white text.
TEST(DrawSample, PaintsAGradientOnTheCanvas) {
  InitializeVKOZRLGraphicsBackends();
  fmx::TBitmap bitmap(120, 40);
  bitmap.Clear(kWhite);
  fmx::TCanvas* canvas = bitmap.Canvas();
  ASSERT_TRUE(canvas->BeginScene());
  TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()).DrawSample(canvas, TRectF(0, 0, 120, 40));
  canvas->EndScene();
  FinalizeVKOZRLGraphicsBackends();
  EXPECT_COLOUR_NEAR(fmx::uitest::PixelAt(bitmap, 2, 3), 0xFFFF8C00, 8);
  EXPECT_COLOUR_NEAR(fmx::uitest::PixelAt(bitmap, 117, 3), kSteelBlue, 8);
}

}  // namespace
}  // namespace vkozrl
