// HTML text of the drawing object on the general back end: the same pixels as the HTML
// engine painting straight on a framework canvas, clipped to the text's rectangle, and
// turned by the text angle on both painting back ends as plain text is.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"
#include "support/HTMLCanvas.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

constexpr int kWidth = 160, kHeight = 48;
using testsupport::kWhite;
const rtl::String kText = u"<b>Bold</b> <font color=\"#FF0000\" bgcolor=\"#FFFF00\">red</font><br><i>next</i>";

class DrawingObjectHTMLPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  // kText drawn by a general drawing object into ARect of its own bitmap.
  static std::unique_ptr<TVKOZRLGraphics> Drawn(const TRectF& ARect) {
    std::unique_ptr<TVKOZRLGraphics> graphics(
        TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(kWidth, kHeight, false, false));
    graphics->Font()->SetFamily(u"DejaVu Sans");
    graphics->Font()->SetSize(16);
    graphics->Bitmap()->Clear(kWhite);
    graphics->BeginScene();
    graphics->DrawText(ARect, kText, false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, false, 0, 0);
    graphics->EndScene();
    return graphics;
  }
};

TEST_F(DrawingObjectHTMLPixels, MatchTheEngineOnACanvas) {
  const std::unique_ptr<TVKOZRLGraphics> graphics = Drawn(TRectF(0, 0, kWidth, kHeight));
  testsupport::TBitmapHTMLCanvas reference(kWidth, kHeight);
  testsupport::THTMLDrawArguments arguments;
  arguments.Measure = false;
  testsupport::HTMLDraw(reference, kText, arguments);
  fmx::TBitmap& expected = reference.EndPainting();
  int apart = 0, inked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const TAlphaColor pixel = fmx::uitest::PixelAt(*graphics->Bitmap(), x, y);
      apart += fmx::uitest::ColourDistance(pixel, fmx::uitest::PixelAt(expected, x, y)) > 2;
      inked += pixel != kWhite;
    }
  EXPECT_EQ(apart, 0);
  EXPECT_GT(inked, 100);
}

TEST_F(DrawingObjectHTMLPixels, ClippedToTheRectangle) {
  const std::unique_ptr<TVKOZRLGraphics> graphics = Drawn(TRectF(0, 0, 20, kHeight));
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      (x < 20 ? inside : outside) += fmx::uitest::PixelAt(*graphics->Bitmap(), x, y) != kWhite;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// One line of text centred in a square, drawn at an angle.
struct TTurnedText {
  const char* Name;
  bool HTML;
  bool Native;
  rtl::Single Angle;
  bool Tall;  // the ink is taller than wide: the line was turned
};

void PrintTo(const TTurnedText& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Name, ARow.Native, ARow.Angle);
}

class TurnedText : public DrawingObjectHTMLPixels, public ::testing::WithParamInterface<TTurnedText> {};

TEST_P(TurnedText, FollowsTheTextAngle) {
  constexpr int kSquare = 120;
  const TTurnedText& row = GetParam();
  std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(kSquare, kSquare, row.Native, false));
  graphics->Font()->SetFamily(u"DejaVu Sans");
  graphics->Font()->SetSize(16);
  graphics->Bitmap()->Clear(kWhite);
  graphics->BeginScene();
  graphics->DrawText(TRectF(0, 0, kSquare, kSquare), row.HTML ? u"<b>WWWWWW</b>" : u"WWWWWW", false, gtaCenter,
                     gtaCenter, gttNone, row.Angle, -1, -1, row.HTML, false, 0, 0);
  graphics->EndScene();
  int left = kSquare, top = kSquare, right = -1, bottom = -1;
  for (int y = 0; y < kSquare; ++y)
    for (int x = 0; x < kSquare; ++x)
      if (fmx::uitest::PixelAt(*graphics->Bitmap(), x, y) != kWhite) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "nothing was drawn";
  EXPECT_EQ(bottom - top > right - left, row.Tall)
      << "ink from (" << left << ", " << top << ") to (" << right << ", " << bottom << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, TurnedText,
                         ::testing::Values(
                             // Plain text, which the back end turns itself, is the yardstick.
                             TTurnedText{"PlainLevel", false, false, 0, false},
                             TTurnedText{"PlainTurned", false, false, 90, true},
                             TTurnedText{"PlainTurnedNative", false, true, 90, true},
                             // HTML runs are drawn level between SetTextAngle and ResetTextAngle.
                             TTurnedText{"HTMLLevel", true, false, 0, false},
                             TTurnedText{"HTMLTurned", true, false, 90, true},
                             TTurnedText{"HTMLTurnedNative", true, true, 90, true}));

}  // namespace
}  // namespace vkozrl
