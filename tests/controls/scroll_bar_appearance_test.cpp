// The scroll bar's appearance: defaults, setters and their repaints, storing, Assign, and
// the bar's style, default-style and display-scale reactions.
#include <set>

#include <gtest/gtest.h>

#include "controls/ScrollBarTesting.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/StyleService.h"
#include "rtl/Rtti.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using testing_scrollbar::NewScrollBar;

TEST(ScrollBarAppearance, DefaultsAreTwentySixDistinctSolidObjects) {
  auto bar = NewScrollBar();
  TVKOZRLScrollBarAppearance* a = bar->Appearance();
  std::set<rtl::TObject*> objects;
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    const auto element = TVKOZRLScrollBarElement(i);
    objects.insert(a->Fill(element));
    objects.insert(a->Stroke(element));
    EXPECT_EQ(a->Fill(element)->Kind(), gfkSolid);
    EXPECT_EQ(a->Fill(element)->ColorTo(), 0xFF808080u);
    EXPECT_EQ(a->Stroke(element)->Kind(), gskSolid);
  }
  EXPECT_EQ(objects.size(), 26u);
  EXPECT_COLOUR_EQ(a->Fill(sbeThumb)->Color(), MakeGraphicsColor(225, 225, 225, 255));
  EXPECT_COLOUR_EQ(a->Fill(sbeScrollButtonRightHover)->Color(), MakeGraphicsColor(229, 241, 251, 255));
  EXPECT_COLOUR_EQ(a->Fill(sbeThumbButtonLeftDown)->Color(), Darker(MakeGraphicsColor(229, 241, 251, 255), 40));
  EXPECT_COLOUR_EQ(a->Stroke(sbeThumbButtonRight)->Color(), Darker(0xFFA9A9A9, 40));
  EXPECT_COLOUR_EQ(a->Stroke(sbeScrollButtonLeftDown)->Color(), MakeGraphicsColor(60, 127, 177, 255));
  EXPECT_EQ(a->ScrollButtonSize(), 18);
  EXPECT_EQ(a->ThumbButtonSize(), 18);
  EXPECT_FALSE(a->FixedThumb());
  EXPECT_COLOUR_EQ(a->ArrowColor(), 0xFF000000u);
}

// Setting ThumbButtonSize to the value it already holds leaves the repaint count alone, and the
// property is marked for storing only while it differs from its default of 18.
TEST(ScrollBarAppearance, SettersRepaintOnlyOnChangeAndSizeIsStoredOffDefault) {
  auto bar = NewScrollBar();
  TVKOZRLScrollBarAppearance* a = bar->Appearance();
  // The RTTI property info lets IsStoredProp report whether streaming would write ThumbButtonSize
  // for this appearance.
  const rtl::TPropInfo* size = rtl::GetPropInfo(a->ClassType(), u"ThumbButtonSize");
  ASSERT_NE(size, nullptr);
  const int before = bar->RepaintCount();
  // 18 is the default, so this is no change: no repaint, and the property is still not stored.
  a->SetThumbButtonSize(18);  // unchanged
  EXPECT_EQ(bar->RepaintCount(), before);
  EXPECT_FALSE(rtl::IsStoredProp(a, size));
  a->SetThumbButtonSize(20);
  EXPECT_EQ(bar->RepaintCount(), before + 1);
  EXPECT_TRUE(rtl::IsStoredProp(a, size));
  // Going back to 18 repaints a second time and clears the stored flag again.
  a->SetThumbButtonSize(18);
  EXPECT_FALSE(rtl::IsStoredProp(a, size));
  // A change inside an owned fill repaints the bar too.
  a->Fill(sbeThumb)->SetColor(0xFF102030);
  // before + 3 counts the change to 20, the change back to 18 and the colour change inside the
  // thumb's fill, which reaches the bar as well.
  EXPECT_EQ(bar->RepaintCount(), before + 3);
}

// GetThumbButtonSize is 0 while FixedThumb is on, but the ThumbButtonSize property keeps its 18,
// so turning FixedThumb off brings the size back without setting it again.
TEST(ScrollBarAppearance, FixedThumbHidesTheThumbButtonSizeFromTheGeometry) {
  auto bar = NewScrollBar();
  TVKOZRLScrollBarAppearance* a = bar->Appearance();
  a->SetFixedThumb(true);
  EXPECT_EQ(a->GetThumbButtonSize(), 0);
  EXPECT_EQ(a->ThumbButtonSize(), 18);
  a->SetFixedThumb(false);
  EXPECT_EQ(a->GetThumbButtonSize(), 18);
}

// Assign copies every fill and stroke colour, the arrow colour, FixedThumb and both sizes into the
// target, and the target repaints once for the whole copy rather than once per property.
TEST(ScrollBarAppearance, AssignCopiesEverythingWithOneRepaint) {
  auto source = NewScrollBar();
  auto target = NewScrollBar();
  TVKOZRLScrollBarAppearance* s = source->Appearance();
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    // Each element gets its own colour offset by i, so a colour copied to the wrong element would
    // fail the per-element checks below.
    s->Fill(TVKOZRLScrollBarElement(i))->SetColor(0xFF000000u + i);
    s->Stroke(TVKOZRLScrollBarElement(i))->SetColor(0xFF000100u + i);
  }
  s->SetArrowColor(0xFFFF0000);
  s->SetFixedThumb(true);
  s->SetScrollButtonSize(12);
  s->SetThumbButtonSize(7);
  const int before = target->RepaintCount();
  target->Appearance()->Assign(s);
  EXPECT_EQ(target->RepaintCount(), before + 1);
  TVKOZRLScrollBarAppearance* t = target->Appearance();
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    EXPECT_COLOUR_EQ(t->Fill(TVKOZRLScrollBarElement(i))->Color(), 0xFF000000u + i);
    EXPECT_COLOUR_EQ(t->Stroke(TVKOZRLScrollBarElement(i))->Color(), 0xFF000100u + i);
    // The target keeps its own fill objects and takes only their values, so later changes to the
    // source do not reach it through a shared fill.
    EXPECT_NE(t->Fill(TVKOZRLScrollBarElement(i)), s->Fill(TVKOZRLScrollBarElement(i)));
  }
  EXPECT_COLOUR_EQ(t->ArrowColor(), 0xFFFF0000u);
  EXPECT_TRUE(t->FixedThumb());
  EXPECT_EQ(t->ScrollButtonSize(), 12);
  EXPECT_EQ(t->ThumbButtonSize(), 7);
  // Anything else is ignored.
  t->Assign(t->Fill(sbeThumb));
  EXPECT_EQ(t->ScrollButtonSize(), 12);
}

// ResetToDefaultStyle puts back the default colours and sizes, but FixedThumb is not part of the
// look and keeps the value it was set to.
TEST(ScrollBarAppearance, ResetToDefaultStyleRestoresTheLookButKeepsFixedThumb) {
  auto bar = NewScrollBar();
  TVKOZRLScrollBarAppearance* a = bar->Appearance();
  a->Fill(sbeThumb)->SetColor(0xFF123456);
  a->SetArrowColor(0xFF00FF00);
  a->SetScrollButtonSize(30);
  a->SetFixedThumb(true);
  bar->ResetToDefaultStyle();
  EXPECT_COLOUR_EQ(a->Fill(sbeThumb)->Color(), MakeGraphicsColor(225, 225, 225, 255));
  EXPECT_COLOUR_EQ(a->ArrowColor(), 0xFF000000u);
  EXPECT_EQ(a->ScrollButtonSize(), 18);
  EXPECT_TRUE(a->FixedThumb());
}

// ApplyStyle reads its colours from whatever style service is registered at the time it runs, and
// it changes only the parts whose colours the style provides.
TEST(ScrollBarAppearance, ApplyStyleTakesTheStyleColoursItIsGiven) {
  auto bar = NewScrollBar();
  TVKOZRLScrollBarAppearance* a = bar->Appearance();
  const TAlphaColor lineBefore = a->Stroke(sbeThumb)->Color();
  {
    // No line colour: the strokes stay.
    fmx::TPlatformServiceScope style(
        fmx::IFMXStyleService::IID,
        new fmx::TStyleColors({{fmx::TStyleColor::Background, 0xFF203040}, {fmx::TStyleColor::Selection, 0xFF0000FF}}));
    // While the scope object is alive, the given TStyleColors is the registered style service, so
    // this call sees Background and Selection but no line colour.
    bar->ApplyStyle();
  }
  for (TVKOZRLScrollBarElement e :
       {sbeThumb, sbeThumbButtonLeft, sbeThumbButtonRight, sbeScrollButtonLeft, sbeScrollButtonRight})
    EXPECT_COLOUR_EQ(a->Fill(e)->Color(), 0xFF203040u);
  // The hover and down fills mix the bar's own fill, white by default, with the selection.
  EXPECT_COLOUR_EQ(a->Fill(sbeScrollButtonLeftHover)->Color(), Blend(0xFFFFFFFF, 0xFF0000FF, 70));
  EXPECT_COLOUR_EQ(a->Fill(sbeThumbButtonRightDown)->Color(), Blend(0xFFFFFFFF, 0xFF0000FF, 50));
  // The arrows take the Selection colour.
  EXPECT_COLOUR_EQ(a->ArrowColor(), 0xFF0000FFu);
  // The style gives no line colour, so the thumb's stroke keeps the colour it had before the style
  // was applied.
  EXPECT_COLOUR_EQ(a->Stroke(sbeThumb)->Color(), lineBefore);
}

// M and D are the multiplier and divisor passed to ChangeDPIScale; Expected is the size both
// buttons should have after scaling from the default of 18.
struct DPICase {
  const char* Why;
  rtl::Integer M, D;
  rtl::Single Expected;
};
// Gives each parameterised row its Why text as its name in test output.
void PrintTo(const DPICase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarDPI : public ::testing::TestWithParam<DPICase> {};

// Tracing the rows: 18 · 2 / 1 = 36 and 18 · 2 / 3 = 12, while a divisor of 0 leaves 18. None of
// the rows may trigger a repaint.
TEST_P(ScrollBarDPI, RescalesBothButtonSizesWithoutRepaint) {
  auto bar = NewScrollBar();
  const int before = bar->RepaintCount();
  bar->ChangeDPIScale(GetParam().M, GetParam().D);
  EXPECT_EQ(bar->Appearance()->ScrollButtonSize(), GetParam().Expected);
  EXPECT_EQ(bar->Appearance()->ThumbButtonSize(), GetParam().Expected);
  EXPECT_EQ(bar->RepaintCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarDPI,
                         ::testing::Values(DPICase{"twice the scale", 2, 1, 36}, DPICase{"two thirds", 2, 3, 12},
                                           // MulDivSingle's -1 would make negative sizes.
                                           DPICase{"a zero divisor changes nothing", 2, 0, 18}));

}  // namespace
}  // namespace vkozrl
