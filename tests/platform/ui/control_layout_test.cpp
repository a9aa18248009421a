#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "support/PrintFields.h"

namespace fmx {
namespace {

using rtl::TRectF;
using uitest::AddControl;

// A 300 x 200 form with padding 10 and one child of every alignment, added in this order.
std::unique_ptr<TForm> LayoutForm() {
  std::unique_ptr<TForm> form(TCommonCustomForm::CreateNew<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 200);
  form->Padding().SetRect(TRectF(10, 10, 10, 10));
  auto add = [&](const rtl::String& AName, TAlignLayout AAlign, const TRectF& ABounds, const TRectF& AMargins) {
    TControl* control = AddControl(*form, ABounds, AName);
    control->Margins().SetRect(AMargins);
    control->SetAlign(AAlign);
    return control;
  };
  add(u"Left1", TAlignLayout::Left, TRectF(0, 0, 40, 40), TRectF(0, 0, 5, 0));
  add(u"Top1", TAlignLayout::Top, TRectF(0, 0, 20, 20), TRectF(1, 2, 3, 4));
  add(u"Client1", TAlignLayout::Client, TRectF(0, 0, 5, 5), TRectF(2, 2, 2, 2));
  add(u"Bottom1", TAlignLayout::Bottom, TRectF(0, 0, 30, 30), TRectF(5, 5, 5, 5));
  add(u"Right1", TAlignLayout::Right, TRectF(0, 0, 50, 50), TRectF());
  add(u"Top2", TAlignLayout::Top, TRectF(0, 0, 10, 10), TRectF());
  TControl* hidden = AddControl(*form, TRectF(0, 0, 60, 15), u"Hidden");
  hidden->SetVisible(false);
  hidden->SetAlign(TAlignLayout::Top);
  add(u"Contents1", TAlignLayout::Contents, TRectF(0, 0, 5, 5), TRectF(1, 1, 1, 1));
  add(u"None1", TAlignLayout::None, TRectF(7, 8, 16, 18), TRectF(3, 3, 3, 3));
  return form;
}

struct TLayoutRow {
  const char16_t* Name;
  TRectF Expected;
};
void PrintTo(const TLayoutRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Name, ARow.Expected); }

class AlignLayoutTest : public ::testing::TestWithParam<TLayoutRow> {};

TEST_P(AlignLayoutTest, EveryAlignmentTakesItsPlace) {
  const auto form = LayoutForm();
  const auto* control = rtl::As<TControl>(form->FindComponent(GetParam().Name));
  EXPECT_EQ(control->BoundsRect(), GetParam().Expected);
}

// The room starts as the form less its padding: (10, 10, 290, 190).
INSTANTIATE_TEST_SUITE_P(SmallForm, AlignLayoutTest,
                         ::testing::Values(
                             // Tops come first although Left1 was added before: full width less margins 1 and 3,
                             // 2 below the room's top; the room now starts at 10 + 2 + 20 + 4 = 36.
                             TLayoutRow{u"Top1", TRectF(11, 12, 287, 32)},
                             // The next top follows in child order, without margins: the room starts at 46.
                             TLayoutRow{u"Top2", TRectF(10, 36, 290, 46)},
                             // Invisible: takes no room and keeps its own bounds.
                             TLayoutRow{u"Hidden", TRectF(0, 0, 60, 15)},
                             // Bottoms next, across the whole width less margins 5: 190 - 5 - 30 = 155; the
                             // room ends at 190 - 40 = 150.
                             TLayoutRow{u"Bottom1", TRectF(15, 155, 285, 185)},
                             // Lefts span what tops and bottoms left (46..150); the right margin 5 moves the
                             // room's left edge to 10 + 40 + 5 = 55.
                             TLayoutRow{u"Left1", TRectF(10, 46, 50, 150)},
                             TLayoutRow{u"Right1", TRectF(240, 46, 290, 150)},
                             // The room left over (55, 46, 240, 150) less margins 2.
                             TLayoutRow{u"Client1", TRectF(57, 48, 238, 148)},
                             // The whole form less margins 1; padding and siblings ignored.
                             TLayoutRow{u"Contents1", TRectF(1, 1, 299, 199)},
                             // Unaligned: bounds and margins as given.
                             TLayoutRow{u"None1", TRectF(7, 8, 16, 18)}));

TEST(ControlLayoutTest, ResizingTheParentLaysOutAgainAndReportsOnce) {
  const auto form = LayoutForm();
  int formResizes = 0;
  int clientResizes = 0;
  form->SetOnResize([&](rtl::TObject*) { ++formResizes; });
  auto* client = rtl::As<TControl>(form->FindComponent(u"Client1"));
  client->SetOnResize([&](rtl::TObject*) { ++clientResizes; });
  form->SetWidth(400);
  EXPECT_EQ(client->BoundsRect(), TRectF(57, 48, 338, 148));
  EXPECT_EQ(formResizes, 1);
  EXPECT_EQ(clientResizes, 1);
  form->SetBounds(5, 5, 400, 200);  // moved, not resized
  EXPECT_EQ(formResizes, 1);
}

TEST(ControlLayoutTest, ADockedControlThatGrowsMovesTheOthers) {
  const auto form = LayoutForm();
  rtl::As<TControl>(form->FindComponent(u"Top2"))->SetHeight(30);
  EXPECT_EQ(rtl::As<TControl>(form->FindComponent(u"Left1"))->BoundsRect(), TRectF(10, 66, 50, 150));
  EXPECT_EQ(rtl::As<TControl>(form->FindComponent(u"Client1"))->BoundsRect(), TRectF(57, 68, 238, 148));
}

TEST(ControlLayoutTest, AControlLaysOutItsChildrenInsideItsPadding) {
  auto form = LayoutForm();
  TControl* panel = rtl::As<TControl>(form->FindComponent(u"Client1"));  // 181 x 100
  panel->Padding().SetRect(TRectF(4, 4, 4, 4));
  TControl* top = AddControl(*panel, TRectF(0, 0, 10, 10));
  top->SetAlign(TAlignLayout::Top);
  TControl* fill = AddControl(*panel, TRectF());
  fill->SetAlign(TAlignLayout::Client);
  EXPECT_EQ(top->BoundsRect(), TRectF(4, 4, 177, 14));
  EXPECT_EQ(fill->BoundsRect(), TRectF(4, 14, 177, 96));
  EXPECT_EQ(fill->AbsoluteRect(), TRectF(61, 62, 234, 144));
}

TEST(ControlLayoutTest, UpdateBracketLaysOutAndRepaintsOnceAtTheEnd) {
  auto form = LayoutForm();
  TControl* panel = rtl::As<TControl>(form->FindComponent(u"Client1"));
  TControl* fill = AddControl(*panel, TRectF());
  int resizes = 0;
  fill->SetOnResize([&](rtl::TObject*) { ++resizes; });
  panel->BeginUpdate();
  panel->BeginUpdate();
  fill->SetAlign(TAlignLayout::Client);
  panel->Padding().SetRect(TRectF(1, 1, 1, 1));
  panel->Repaint();
  panel->Repaint();
  panel->EndUpdate();
  EXPECT_EQ(resizes, 0);
  EXPECT_EQ(panel->RepaintCount(), 0);
  panel->EndUpdate();
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(fill->BoundsRect(), TRectF(1, 1, 180, 99));
  EXPECT_EQ(panel->RepaintCount(), 1);
  panel->EndUpdate();  // unbalanced: nothing
  panel->Repaint();
  EXPECT_EQ(panel->RepaintCount(), 2);
}

TEST(ControlLayoutTest, AFormsUpdateBracketLaysItsControlsOutOnceAtTheEnd) {
  auto form = LayoutForm();
  TControl* top = rtl::As<TControl>(form->FindComponent(u"Top2"));
  int resizes = 0;
  top->SetOnResize([&](rtl::TObject*) { ++resizes; });
  form->BeginUpdate();
  form->BeginUpdate();
  form->SetBounds(0, 0, 400, 200);
  form->Padding().SetRect(TRectF(20, 10, 10, 10));
  form->EndUpdate();
  EXPECT_EQ(resizes, 0) << "still inside the outer bracket";
  form->EndUpdate();
  EXPECT_EQ(resizes, 1);
  EXPECT_FALSE(form->IsUpdating());
  form->EndUpdate();  // unbalanced: nothing
  form->SetWidth(300);
  EXPECT_EQ(resizes, 2) << "laid out at once again";
}

TEST(ControlLayoutTest, NegativeSizesCountAsZero) {
  auto form = LayoutForm();
  TControl* left = rtl::As<TControl>(form->FindComponent(u"Left1"));
  left->SetWidth(-5);
  EXPECT_EQ(left->Width(), 0);
  // The room is too small for the margins: the client gets no area, not a negative one.
  form->SetBounds(0, 0, 20, 20);
  EXPECT_EQ(rtl::As<TControl>(form->FindComponent(u"Client1"))->Width(), 0);
}

}  // namespace
}  // namespace fmx
