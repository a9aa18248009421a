#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PixelHelpers.h"

namespace fmx {
namespace {

TEST(Label, EachChangeRepaintsAndAnUnchangedValueDoesNot) {
  std::unique_ptr<TLabel> label(rtl::New<TLabel>(nullptr));
  EXPECT_FALSE(label->HitTest());
  label->SetText(u"Sending");
  label->SetText(u"Sending");
  label->SetFontColor(TAlphaColors::Navy);
  label->SetFontColor(TAlphaColors::Navy);
  label->Font().SetSize(20);
  label->Font().SetSize(20);
  EXPECT_EQ(label->RepaintCount(), 3);
}

// The text is painted in the label's colour inside its rectangle, from its top-left corner.
TEST(Label, PaintsItsTextInItsColour) {
  std::unique_ptr<TForm> form(TCommonCustomForm::CreateNew<TForm>(nullptr));
  form->SetBounds(0, 0, 120, 40);
  form->Fill().Color = TAlphaColors::White;
  auto* label = rtl::New<TLabel>(form.get());
  label->SetParent(form.get());
  label->SetBounds(10, 10, 100, 20);
  label->SetText(u"WWWW");
  label->SetFontColor(TAlphaColors::Blue);
  TBitmap bitmap(120, 40);
  TCanvas canvas(bitmap);
  form->PaintTo(canvas, rtl::TRectF(0, 0, 120, 40));
  // Edges of the glyphs blend blue into white: red and green fall alike, blue stays full.
  int inked = 0, elsewhere = 0, otherColour = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const TAlphaColor pixel = uitest::PixelAt(bitmap, x, y);
      if (pixel == TAlphaColors::White) continue;
      ++inked;
      if (!(x >= 10 && x < 110 && y >= 10 && y < 30)) ++elsewhere;
      if (BlueOf(pixel) < 250 || std::abs(int(RedOf(pixel)) - int(GreenOf(pixel))) > 2) ++otherColour;
    }
  EXPECT_GT(inked, 40);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(otherColour, 0);
}

}  // namespace
}  // namespace fmx
