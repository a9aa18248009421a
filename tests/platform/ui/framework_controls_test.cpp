// The check box, panel and label as the editor dialogs use them: the user's action fires the
// change event, a value set in code does not.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PixelHelpers.h"

namespace fmx {
namespace {

using rtl::TRectF;

struct TFormFixture {
  std::unique_ptr<TForm> Form{TCommonCustomForm::CreateNew<TForm>(nullptr)};
  TFormFixture() {
    Form->SetBounds(0, 0, 200, 100);
    Form->Show();
  }
  template <class T>
  T* Add(TFmxObject& AParent, const TRectF& ABounds) {
    auto* control = rtl::New<T>(Form.get());
    control->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
    control->SetParent(&AParent);
    return control;
  }
};

TEST(CheckBox, TheUsersClickOrSpaceFiresOnChangeAndCodeDoesNot) {
  TFormFixture f;
  auto* box = f.Add<TCheckBox>(*f.Form, TRectF(10, 10, 130, 29));
  int changes = 0;
  box->SetOnChange([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, box);
    ++changes;
  });
  box->SetIsChecked(true);  // code: no event
  EXPECT_EQ(changes, 0);
  testing::Click(*f.Form, *box);  // the user: flips and tells
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(changes, 1);
  f.Form->SetActiveControl(box);
  testing::PressKey(*f.Form, vkSpace);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(changes, 2);
  testing::PressKey(*f.Form, vkReturn);  // any other key leaves it
  EXPECT_EQ(changes, 2);
}

// A panel that clips its children paints them and lets them be hit only inside its own
// rectangle.
TEST(Panel, ClippingKeepsChildrenInsideItsRectangle) {
  for (bool clip : {false, true}) {
    SCOPED_TRACE(clip ? "clipping" : "not clipping");
    TFormFixture f;
    f.Form->Fill().Color = TAlphaColors::White;
    auto* panel = f.Add<TPanel>(*f.Form, TRectF(10, 10, 60, 60));
    panel->SetClipChildren(clip);
    panel->SetBorderColor(0);
    auto* child = f.Add<TPanel>(*panel, TRectF(40, 0, 100, 50));  // sticks out 50 units right
    child->SetColor(TAlphaColors::Red);
    child->SetBorderColor(0);
    int clicks = 0;
    child->SetOnClick([&](rtl::TObject*) { ++clicks; });
    testing::ClickAt(*f.Form, rtl::TPointF(55, 30));  // inside both
    testing::ClickAt(*f.Form, rtl::TPointF(90, 30));  // outside the panel
    EXPECT_EQ(clicks, clip ? 1 : 2);
    TBitmap bitmap(200, 100);
    TCanvas canvas(bitmap);
    f.Form->PaintTo(canvas, TRectF(0, 0, 200, 100));
    EXPECT_EQ(testing::PixelAt(bitmap, 55, 30), TAlphaColors::Red);
    EXPECT_EQ(testing::PixelAt(bitmap, 90, 30), clip ? TAlphaColors::White : TAlphaColors::Red);
  }
}

TEST(Label, AutoSizeFollowsTheTextAndTextAlignMovesIt) {
  TFormFixture f;
  auto* label = rtl::New<TLabel>(f.Form.get());
  EXPECT_EQ(label->Width(), 120);
  EXPECT_EQ(label->Height(), 17);
  label->SetText(u"A longer caption than that");
  EXPECT_EQ(label->Width(), 120);  // not auto-sized yet
  label->SetAutoSize(true);
  const rtl::Single wide = label->Width();
  EXPECT_NE(wide, 120);
  label->SetText(u"Short");
  EXPECT_LT(label->Width(), wide);
  EXPECT_GT(label->Height(), 0);

  // Trailing alignment puts the ink at the right end of a wide label.
  for (TTextAlign align : {TTextAlign::Leading, TTextAlign::Trailing}) {
    TFormFixture g;
    g.Form->Fill().Color = TAlphaColors::White;
    auto* l = g.Add<TLabel>(*g.Form, TRectF(0, 0, 200, 30));
    l->SetText(u"W");
    l->SetTextAlign(align);
    TBitmap bitmap(200, 100);
    TCanvas canvas(bitmap);
    g.Form->PaintTo(canvas, TRectF(0, 0, 200, 100));
    int left = 0, right = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x)
        if (testing::PixelAt(bitmap, x, y) != TAlphaColors::White) ++(x < 100 ? left : right);
    EXPECT_GT(align == TTextAlign::Leading ? left : right, 0);
    EXPECT_EQ(align == TTextAlign::Leading ? right : left, 0);
  }
}

}  // namespace
}  // namespace fmx
