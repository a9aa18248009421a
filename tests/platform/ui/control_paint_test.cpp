#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/ui/PlatformServices.h"
#include "support/Colours.h"

namespace fmx {
namespace {

using rtl::TRectF;

// A control whose face is one colour; it also paints past its right edge by 5, so that
// clipping shows.
class TSwatch : public TControl {
  RTL_CLASS(TSwatch, TControl)

 public:
  TAlphaColor Color = TAlphaColors::Red;
  bool Overhang = false;

 protected:
  TSwatch() = default;
  void Paint(TCanvas& ACanvas) override {
    ACanvas.Fill.Color = Color;
    const rtl::Single extra = Overhang ? 5 : 0;
    ACanvas.FillRect(TRectF(0, 0, Width() + extra, Height()), 0, 0, AllCorners, 1);
  }
};

TSwatch* AddSwatch(TFmxObject& AParent, const TRectF& ABounds, TAlphaColor AColor) {
  auto* swatch = rtl::New<TSwatch>(&AParent);
  swatch->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
  swatch->Color = AColor;
  swatch->SetParent(&AParent);
  return swatch;
}

// The colour a pixel must have: that of the last rectangle holding its centre, else ABack.
struct TExpectedRect {
  TRectF Rect;
  TAlphaColor Color;
};
TAlphaColor ExpectedAt(int X, int Y, const std::vector<TExpectedRect>& ARects, TAlphaColor ABack) {
  TAlphaColor result = ABack;
  for (const TExpectedRect& r : ARects)
    if (rtl::PtInRect(r.Rect, rtl::TPointF(X + 0.5f, Y + 0.5f))) result = r.Color;
  return result;
}

// Every pixel of ABitmap against the expected picture; reports the first mismatches.
void ExpectPicture(TBitmap& ABitmap, const std::vector<TExpectedRect>& ARects, TAlphaColor ABack) {
  int mismatches = 0;
  for (int y = 0; y < ABitmap.Height(); ++y)
    for (int x = 0; x < ABitmap.Width() && mismatches < 5; ++x) {
      const TAlphaColor actual = uitest::PixelAt(ABitmap, x, y);
      const TAlphaColor expected = ExpectedAt(x, y, ARects, ABack);
      if (actual != expected) {
        ++mismatches;
        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        EXPECT_COLOUR_EQ(actual, expected);
      }
    }
}

// A 40 x 30 form filled green: a blue panel docked at the top (height 10) holding a red
// swatch at (5, 2, 15, 8), a yellow client area, and a hidden black swatch over it all.
class ControlPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FForm->SetBounds(0, 0, 40, 30);
    FForm->Fill().Color = TAlphaColors::Lime;
    FPanel->SetAlign(TAlignLayout::Top);
    FClient->SetAlign(TAlignLayout::Client);
    FClient->Margins().SetRect(TRectF(0, 0, 0, 5));
    FHidden->SetVisible(false);
  }

  std::unique_ptr<TForm> FForm{TCommonCustomForm::CreateNew<TForm>(nullptr)};
  TSwatch* FPanel = AddSwatch(*FForm, TRectF(0, 0, 1, 10), TAlphaColors::Blue);
  TSwatch* FChild = AddSwatch(*FPanel, TRectF(5, 2, 15, 8), TAlphaColors::Red);
  TSwatch* FClient = AddSwatch(*FForm, TRectF(), TAlphaColors::Yellow);
  TSwatch* FHidden = AddSwatch(*FForm, TRectF(0, 0, 40, 30), TAlphaColors::Black);
};

TEST_F(ControlPaintTest, AFormPaintsItsBackgroundThenItsControlsInChildOrder) {
  TBitmap picture(40, 30);
  FForm->PaintTo(*picture.Canvas(), TRectF(0, 0, 40, 30));
  ExpectPicture(picture,
                {{TRectF(0, 0, 40, 10), TAlphaColors::Blue},
                 {TRectF(5, 2, 15, 8), TAlphaColors::Red},
                 {TRectF(0, 10, 40, 25), TAlphaColors::Yellow}},
                TAlphaColors::Lime);
}

TEST_F(ControlPaintTest, PaintToScalesIntoTheTargetAndClipsToIt) {
  FPanel->Overhang = true;  // paints to x = 45 of its 40
  TBitmap picture(50, 30);
  picture.Clear(TAlphaColors::White);
  // The panel (40 x 10) doubled into (5, 5, 85, 25): the target is clipped to the bitmap.
  FPanel->PaintTo(*picture.Canvas(), TRectF(5, 5, 85, 25));
  ExpectPicture(picture, {{TRectF(5, 5, 50, 25), TAlphaColors::Blue}, {TRectF(15, 9, 35, 21), TAlphaColors::Red}},
                TAlphaColors::White);
  TBitmap small(30, 20);
  small.Clear(TAlphaColors::White);
  // Shrunk to a quarter of its width: the overhang would reach 11.25 but stops at the target.
  FPanel->PaintTo(*small.Canvas(), TRectF(0, 0, 10, 5));
  EXPECT_COLOUR_EQ(uitest::PixelAt(small, 9, 4), TAlphaColors::Blue);
  EXPECT_COLOUR_EQ(uitest::PixelAt(small, 10, 2), TAlphaColors::White);
}

TEST_F(ControlPaintTest, AScreenshotIsTakenAtTheScreensScale) {
  TPlatformServiceScope screen(IFMXScreenService::IID, new THeadlessScreenService(rtl::TPointF(1920, 1080), 2));
  const auto shot = FPanel->MakeScreenshot();
  ASSERT_EQ(shot->Width(), 80);
  ASSERT_EQ(shot->Height(), 20);
  EXPECT_EQ(shot->BitmapScale(), 2);
  ExpectPicture(*shot, {{TRectF(0, 0, 80, 20), TAlphaColors::Blue}, {TRectF(10, 4, 30, 16), TAlphaColors::Red}},
                TAlphaColors::Null);
}

TEST_F(ControlPaintTest, NothingIsPaintedForAnEmptyControlOrTarget) {
  TBitmap picture(10, 10);
  FHidden->SetBounds(0, 0, 0, 10);
  FHidden->PaintTo(*picture.Canvas(), TRectF(0, 0, 10, 10));
  FPanel->PaintTo(*picture.Canvas(), TRectF(0, 0, 0, 10));
  ExpectPicture(picture, {}, TAlphaColors::Null);
  EXPECT_TRUE(FHidden->MakeScreenshot()->IsEmpty());
}

}  // namespace
}  // namespace fmx
