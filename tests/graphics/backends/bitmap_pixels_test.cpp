// The drawing object's bitmaps on the painting back ends (general and native bitmap
// canvases): the pixels of bitmap parts and texture fills, which never leave their rectangle.
#include <memory>

#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

using testsupport::kBlue, testsupport::kGreen, testsupport::kRed, testsupport::kWhite, testsupport::kYellow;

// 4 x 4 in quadrants: red top-left, blue top-right, green bottom-left, yellow bottom-right.
void FillQuadrants(fmx::TBitmap& ABitmap) {
  ABitmap.SetSize(4, 4);
  fmx::TBitmapData data;
  ASSERT_TRUE(ABitmap.Map(fmx::TMapAccess::Write, data));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) data.SetPixel(x, y, y < 2 ? (x < 2 ? kRed : kBlue) : (x < 2 ? kGreen : kYellow));
  ABitmap.Unmap(data);
}

struct TBitmapSpot {
  int X, Y;
  TAlphaColor Color;
};

// Draws on a white 16 x 16 bitmap canvas, native when the parameter says so.
class BitmapPixels : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  BitmapPixels() { FillQuadrants(Quadrants); }

  template <class F>
  void Draw(F ADraw) {
    Graphics->Bitmap()->Clear(kWhite);
    Graphics->BeginScene();
    ADraw(*Graphics);
    Graphics->EndScene();
  }
  // A rectangle filled with the quadrants as a texture in AMode, not stroked.
  void DrawTexture(const TRectF& ARect, TVKOZRLGraphicsTextureMode AMode) {
    Draw([&](TVKOZRLGraphics& G) {
      G.Fill()->SetTexture(&Quadrants);
      G.Fill()->SetTextureMode(AMode);
      G.Fill()->SetKind(gfkTexture);
      G.Stroke()->SetKind(gskNone);
      G.DrawRectangle(ARect, gcrmNone);
    });
  }
  void ExpectSpots(std::initializer_list<TBitmapSpot> ASpots) {
    for (const TBitmapSpot& spot : ASpots)
      EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(*Graphics->Bitmap(), spot.X, spot.Y), spot.Color)
          << "at " << spot.X << ", " << spot.Y;
  }

  fmx::TBitmap Quadrants;
  std::unique_ptr<TVKOZRLGraphics> Graphics{
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(16, 16, GetParam(), false)};
};

TEST_P(BitmapPixels, PartIsStretchedIntoTheDestination) {
  Draw([&](TVKOZRLGraphics& G) {
    G.DrawBitmapPart(TRectF(2, 0, 4, 2), TRectF(0, 0, 8, 8), &Quadrants, false, true, false, false);
  });
  ExpectSpots({{0, 0, kBlue}, {7, 7, kBlue}, {8, 8, kWhite}});
}

TEST_P(BitmapPixels, PartSyncHoldsThePartsPixels) {
  const std::unique_ptr<TVKOZRLBitmap> part =
      Graphics->DrawBitmapPartSync(2, 2, 4, 4, 0, 0, 1, 1, &Quadrants, false, false, false, false);
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(part->Width(), 2);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(*part, 0, 0), kYellow);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(*part, 1, 1), kYellow);
}

// Tiles at 2 and 6 (whole), 10 (cut at 12); rows at 2 (whole) and 6 (cut at 8).
TEST_P(BitmapPixels, TilesStayInsideTheRectangle) {
  DrawTexture(TRectF(2, 2, 12, 8), gtmTile);
  ExpectSpots({{2, 2, kRed},
               {5, 2, kBlue},
               {2, 5, kGreen},
               {9, 5, kYellow},
               {10, 3, kRed},
               {11, 3, kRed},
               {12, 3, kWhite},
               {13, 3, kWhite},
               {3, 7, kRed},
               {3, 8, kWhite},
               {1, 1, kWhite}});
}

// The 4 x 4 texture centred on a 2 x 2 rectangle: only its middle shows.
TEST_P(BitmapPixels, CentredTextureIsCutToTheRectangle) {
  DrawTexture(TRectF(4, 4, 6, 6), gtmCenter);
  ExpectSpots({{4, 4, kRed}, {5, 4, kBlue}, {4, 5, kGreen}, {5, 5, kYellow}, {3, 3, kWhite}, {6, 6, kWhite}});
}

TEST_P(BitmapPixels, StretchedTextureFillsTheRectangle) {
  DrawTexture(TRectF(0, 0, 8, 16), gtmStretch);
  ExpectSpots({{0, 0, kRed}, {7, 0, kBlue}, {0, 15, kGreen}, {7, 15, kYellow}, {8, 0, kWhite}});
}

INSTANTIATE_TEST_SUITE_P(GeneralAndNative, BitmapPixels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "Native" : "General";
                         });

}  // namespace
}  // namespace vkozrl
