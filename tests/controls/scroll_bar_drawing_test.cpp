// The scroll bar painted by the general back end, checked on pixels: thumb, thumb buttons
// and scroll buttons in their fills and states, the arrows' direction, and what FixedThumb
// and a scroll button size of 0 leave out.
#include <memory>

#include <gtest/gtest.h>

#include "controls/ScrollBarTesting.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

constexpr TAlphaColor kThumb = 0xFFFF0000, kThumbButton = 0xFF00FF00, kScrollButton = 0xFF0000FF, kHover = 0xFFFFFF00,
                      kDown = 0xFF00FFFF, kArrow = 0xFF000000;

// Vertical 18 × 121 at Value 0: scroll buttons 0..18 and 103..121, thumb 18..64 with
// thumb buttons 18..36 and 46..64, the track's white background below it.
class ScrollBarDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  void SetUp() override {
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Form->SetBounds(0, 0, 200, 200);
    Bar = rtl::New<TVKOZRLScrollBar>(Form.get());
    Bar->SetParent(Form.get());
    Bar->SetBounds(0, 0, 18, 121);
    Form->Show();
    TVKOZRLScrollBarAppearance* a = Bar->Appearance();
    a->Fill(sbeThumb)->SetColor(kThumb);
    for (TVKOZRLScrollBarElement e : {sbeThumbButtonLeft, sbeThumbButtonRight}) a->Fill(e)->SetColor(kThumbButton);
    for (TVKOZRLScrollBarElement e : {sbeScrollButtonLeft, sbeScrollButtonRight}) a->Fill(e)->SetColor(kScrollButton);
    for (TVKOZRLScrollBarElement e : {sbeScrollButtonRightHover, sbeThumbButtonLeftHover}) a->Fill(e)->SetColor(kHover);
    for (TVKOZRLScrollBarElement e : {sbeScrollButtonRightDown, sbeThumbButtonLeftDown}) a->Fill(e)->SetColor(kDown);
    a->SetArrowColor(kArrow);
  }

  TAlphaColor Pixel(int X, int Y) {
    const std::unique_ptr<fmx::TBitmap> picture = Bar->MakeScreenshot();
    fmx::TBitmapData data;
    EXPECT_TRUE(picture->Map(fmx::TMapAccess::Read, data));
    const TAlphaColor colour = data.GetPixel(X, Y);
    picture->Unmap(data);
    return colour;
  }
  // Darker than half: covered by an arrow line.
  bool OnArrow(int X, int Y) { return (Pixel(X, Y) & 0xFF) < 0x80 && ((Pixel(X, Y) >> 8) & 0xFF) < 0x80; }

  std::unique_ptr<fmx::TForm> Form;
  TVKOZRLScrollBar* Bar = nullptr;
};

TEST_F(ScrollBarDrawing, ElementsShowTheirFills) {
  EXPECT_COLOUR_EQ(Pixel(9, 41), kThumb);
  EXPECT_COLOUR_EQ(Pixel(3, 22), kThumbButton);
  EXPECT_COLOUR_EQ(Pixel(3, 60), kThumbButton);
  EXPECT_COLOUR_EQ(Pixel(3, 2), kScrollButton);
  EXPECT_COLOUR_EQ(Pixel(3, 118), kScrollButton);
  EXPECT_COLOUR_EQ(Pixel(9, 85), TVKOZRLCustomControl::kDefaultColor);
}

TEST_F(ScrollBarDrawing, HoveredAndPressedButtonsChangeFillPressedFirst) {
  Form->MouseMove({}, 9, 110);
  EXPECT_COLOUR_EQ(Pixel(3, 118), kHover);
  Form->MouseDown(fmx::mbLeft, {}, 9, 110);
  EXPECT_COLOUR_EQ(Pixel(3, 118), kDown);
  Form->MouseUp(fmx::mbLeft, {}, 9, 110);
  Form->MouseMove({}, 9, 20);  // the thumb's min button
  EXPECT_COLOUR_EQ(Pixel(3, 118), kScrollButton);
  EXPECT_COLOUR_EQ(Pixel(3, 22), kHover);
}

TEST_F(ScrollBarDrawing, ArrowsPointToTheirEnds) {
  for (TVKOZRLScrollBarKind kind : {sbkVertical, sbkHorizontal}) {
    SCOPED_TRACE(int(kind));
    Bar->SetKind(kind);  // 18 × 121, then 121 × 18
    auto onArrow = [&](int AAlong, int AAcross) {
      return kind == sbkVertical ? OnArrow(AAcross, AAlong) : OnArrow(AAlong, AAcross);
    };
    // In the min button (shrunk to 4..14 along the bar) the tip is at 7.3 in the middle, the
    // tails at 10.7, all half a pixel further by the point mode.
    EXPECT_TRUE(onArrow(8, 9));
    EXPECT_FALSE(onArrow(10, 9));
    EXPECT_TRUE(onArrow(10, 7));
    // In the max button (107..117) the tip is at 113.7, the tails at 110.3.
    EXPECT_TRUE(onArrow(113, 9));
    EXPECT_FALSE(onArrow(111, 9));
    EXPECT_TRUE(onArrow(111, 7));
  }
}

TEST_F(ScrollBarDrawing, FixedThumbDrawsNoThumbButtons) {
  Bar->Appearance()->SetFixedThumb(true);
  Bar->SetPageSize(50);  // thumb 18..60.5
  EXPECT_COLOUR_EQ(Pixel(3, 22), kThumb);
  EXPECT_COLOUR_EQ(Pixel(9, 27), kThumb);  // no arrow either
}

TEST_F(ScrollBarDrawing, NoScrollButtonsLetTheTrackFillTheBar) {
  Bar->Appearance()->SetScrollButtonSize(0);
  // Track 0..121: the thumb with its buttons starts at the top.
  EXPECT_COLOUR_EQ(Pixel(3, 2), kThumbButton);
  EXPECT_COLOUR_EQ(Pixel(9, 118), TVKOZRLCustomControl::kDefaultColor);
}

}  // namespace
}  // namespace vkozrl
