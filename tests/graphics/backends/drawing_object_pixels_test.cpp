// The drawing object on the painting back ends: one scene drawn by a general drawing object
// on its bitmap, by a native one bound to a native context and by a native one created on
// a canvas and never bound must give the same pixels; spot checks say what the pixels are.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

constexpr int kSceneSize = 64;
using testsupport::kBlack, testsupport::kBlue, testsupport::kGreen, testsupport::kRed, testsupport::kWhite,
    testsupport::kYellow;
// Anti-aliased edges may differ this much per channel between the ways of drawing.
constexpr int kSceneEdgeTolerance = 2;

const TVKOZRLGraphicsClass kGraphicsClass = TVKOZRLGraphics::Class();

// A 4 x 4 texture: yellow left half, black right half.
void SetHalvesTexture(TVKOZRLGraphicsFill& AFill, TVKOZRLGraphicsTextureMode AMode) {
  fmx::TBitmap texture(4, 4);
  texture.Clear(kYellow);
  fmx::TBitmapData data;
  if (texture.Map(fmx::TMapAccess::Write, data)) {
    for (int y = 0; y < 4; ++y)
      for (int x = 2; x < 4; ++x) data.SetPixel(x, y, kBlack);
    texture.Unmap(data);
  }
  AFill.SetTexture(&texture);
  AFill.SetTextureMode(AMode);
  AFill.SetKind(gfkTexture);
}

// Every family once, a texture fill, a clip and a focus outline.
void Scene(TVKOZRLGraphics& G) {
  G.Fill()->SetColor(kRed);
  G.Stroke()->SetColor(kBlue);
  G.Stroke()->SetWidth(2);
  G.DrawRectangle(TRectF(4, 4, 28, 20), {gsLeft, gsBottom}, gcrmNone);
  G.DrawRoundRectangle(36, 4, 60, 20, 6, {gcTopLeft, gcBottomRight}, gcrmNone);
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = G.SaveState(false);
  SetHalvesTexture(*G.Fill(), gtmTile);
  G.DrawEllipse(4, 24, 28, 44, gcrmNone);
  G.RestoreState(state.get(), false);
  G.Fill()->SetColor(kGreen);
  G.DrawPolygon({{36, 44}, {60, 44}, {48, 26}});
  G.DrawArc(TPoint(48, 54), TPoint(8, 8), 0, 270);
  G.Stroke()->SetKind(gskDash);
  G.DrawLine(TPointF(2, 22), TPointF(62, 22), gcpmNone, gcpmNone);
  const std::unique_ptr<TVKOZRLGraphicsSaveState> clip = G.SaveState(true);
  G.ClipRect(TRect(0, 48, 32, 64));
  G.DrawEllipse(TRectF(0, 40, 64, 64), gcrmNone);
  G.RestoreState(clip.get(), true);
  G.DrawFocusRectangle(34, 46, 62, 62, kBlack, gcrmNone);
}

void DrawWith(TVKOZRLGraphics& AGraphics, fmx::TBitmap& ABitmap) {
  ABitmap.Clear(kWhite);
  AGraphics.BeginScene();
  Scene(AGraphics);
  AGraphics.EndScene();
}

class DrawingObjectPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  // Through a general drawing object on its own bitmap.
  void DrawGeneral() {
    const std::unique_ptr<TVKOZRLGraphics> graphics(
        kGraphicsClass.CreateBitmapCanvas(kSceneSize, kSceneSize, false, false));
    DrawWith(*graphics, *graphics->Bitmap());
    General.Assign(graphics->Bitmap());
  }

  // Through a native drawing object bound to a native context over the bitmap.
  void DrawNativeBound() {
    ios::CGContextRef context = ios::CGBitmapContextCreate(NativeBound);
    {
      const std::unique_ptr<TVKOZRLGraphics> graphics(kGraphicsClass.CreateNative(nullptr));
      rtl::As<TVKOZRLGraphicsContextNative>(graphics->GetContext())->SetNativeContext(context);
      DrawWith(*graphics, NativeBound);
    }
    ios::CGContextRelease(context);
  }

  // Through a native drawing object on the bitmap's canvas, never handed a context.
  void DrawNativeOnCanvas() {
    const std::unique_ptr<TVKOZRLGraphics> graphics(kGraphicsClass.CreateNative(NativeOnCanvas.Canvas()));
    DrawWith(*graphics, NativeOnCanvas);
  }

  fmx::TBitmap General{kSceneSize, kSceneSize}, NativeBound{kSceneSize, kSceneSize},
      NativeOnCanvas{kSceneSize, kSceneSize};
};

TEST_F(DrawingObjectPixels, EveryWayOfDrawingGivesTheSamePixels) {
  DrawGeneral();
  DrawNativeBound();
  DrawNativeOnCanvas();
  EXPECT_EQ(fmx::uitest::PixelsApart(General, NativeBound, kSceneEdgeTolerance), 0);
  EXPECT_EQ(fmx::uitest::PixelsApart(General, NativeOnCanvas, kSceneEdgeTolerance), 0);
}

struct TSceneSpot {
  int X, Y;
  TAlphaColor Color;
};

void PrintTo(const TSceneSpot& ASpot, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ASpot.X, ASpot.Y, testsupport::HexColour{ASpot.Color});
}

class SceneSpots : public DrawingObjectPixels, public ::testing::WithParamInterface<TSceneSpot> {};

TEST_P(SceneSpots, ShowWhatWasDrawn) {
  DrawGeneral();
  EXPECT_COLOUR_NEAR(fmx::uitest::PixelAt(General, GetParam().X, GetParam().Y), GetParam().Color, kSceneEdgeTolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneSpots,
                         ::testing::Values(TSceneSpot{16, 12, kRed},
                                           // Only the left and bottom sides are stroked.
                                           TSceneSpot{4, 12, kBlue}, TSceneSpot{16, 20, kBlue}, TSceneSpot{16, 4, kRed},
                                           TSceneSpot{27, 12, kRed},
                                           // The top-left corner is rounded, the top-right one square.
                                           TSceneSpot{36, 4, kWhite}, TSceneSpot{59, 4, kBlue},
                                           // Texture tiles of 4: yellow then black columns, inside the ellipse only.
                                           TSceneSpot{17, 34, kYellow}, TSceneSpot{19, 34, kBlack},
                                           TSceneSpot{5, 25, kWhite}, TSceneSpot{27, 43, kWhite},
                                           TSceneSpot{48, 40, kGreen},
                                           // The clipped ellipse shows left of 32 only.
                                           TSceneSpot{20, 56, kGreen}, TSceneSpot{36, 60, kWhite}));

TEST_F(DrawingObjectPixels, NativeObjectOnACanvasDrawsOnThatCanvas) {
  fmx::TBitmap bitmap(8, 8);
  bitmap.Clear(kWhite);
  const std::unique_ptr<TVKOZRLGraphics> graphics(kGraphicsClass.Create(bitmap.Canvas(), true));
  EXPECT_EQ(graphics->GetContext()->GetNativeCanvas(), nullptr);
  graphics->BeginScene();
  graphics->Fill()->SetColor(kRed);
  graphics->Stroke()->SetKind(gskNone);
  graphics->SetMatrix(MatrixCreateTranslation(4, 0));
  graphics->DrawRectangle(0, 0, 4, 8, gcrmNone);
  graphics->EndScene();
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 1, 4), kWhite);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 5, 4), kRed);
}

// A size the back end refuses leaves the object usable: later changes still reach it.
TEST_F(DrawingObjectPixels, RefusedFontSizeLeavesTheSettersWorking) {
  const std::unique_ptr<TVKOZRLGraphics> graphics(kGraphicsClass.CreateBitmapCanvas(8, 8, false, false));
  const rtl::Single size = graphics->Font()->Size();
  EXPECT_THROW(graphics->SetFontSize(0), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(graphics->Font()->Size(), size);
  graphics->Bitmap()->Clear(kWhite);
  graphics->BeginScene();
  graphics->Fill()->SetColor(kRed);
  graphics->DrawRectangle(TRectF(0, 0, 8, 8), TVKOZRLGraphicsSides{}, gcrmNone);
  graphics->EndScene();
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(*graphics->Bitmap(), 4, 4), kRed);
}

}  // namespace
}  // namespace vkozrl
