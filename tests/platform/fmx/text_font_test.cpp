/*
 * Tests the font value type: its defaults, that setters raise the change notification only when a
 * value really differs, that out-of-range sizes throw and leave the font as it was, and that
 * Assign copies another font but refuses other classes. It also checks the published properties
 * read and written through run-time type information. ChangeCounter hooks OnChanged on a font so
 * each test can count the notifications its steps cause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/fmx/Font.h"
#include "platform/rtl/Exceptions.h"

namespace fmx_text_font_test {

using namespace fmx;
using rtl::Single;

// Counts OnChanged calls and checks their sender.
struct ChangeCounter {
  // The handler captures this, so the counter must outlive every change made to the font. Each
  // notification must name this font as its sender.
  explicit ChangeCounter(TFont& AFont) {
    AFont.SetOnChanged([this, &AFont](rtl::TObject* Sender) {
      EXPECT_EQ(Sender, &AFont);
      ++count;
    });
  }
  int count = 0;
};

TEST(TextFont, Defaults) {
  TFont font;
  EXPECT_EQ(font.Family(), u"Segoe UI");
  EXPECT_EQ(font.Size(), 12);
  EXPECT_TRUE(font.Style().Empty());
}

// Six setter calls, three of which repeat the value just set; a style given in another order is
// the same set, so exactly three notifications are expected.
TEST(TextFont, SettersNotifyOnlyOnChange) {
  TFont font;
  ChangeCounter changes(font);
  font.SetFamily(u"DejaVu Sans");
  font.SetFamily(u"DejaVu Sans");
  font.SetSize(20);
  font.SetSize(20);
  font.SetStyle({fsBold, fsItalic});
  font.SetStyle({fsItalic, fsBold});
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(font.Family(), u"DejaVu Sans");
  EXPECT_EQ(font.Size(), 20);
  EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsItalic}));
}

class TextFontBadSize : public testing::TestWithParam<Single> {};

// Each parameter must throw, leave the default size of 12, and raise no notification.
TEST_P(TextFontBadSize, IsRejectedAndKeepsTheSize) {
  TFont font;
  ChangeCounter changes(font);
  EXPECT_THROW(font.SetSize(GetParam()), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(changes.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextFontBadSize,
                         testing::Values(0.0f, -11.0f, std::numeric_limits<Single>::quiet_NaN(),
                                         std::numeric_limits<Single>::infinity()));

// Three properties differ, yet Assign must notify only once; a second Assign of equal values must
// not notify at all.
TEST(TextFont, AssignCopiesAndNotifiesOnce) {
  TFont source;
  source.SetFamily(u"DejaVu Serif");
  source.SetSize(10.6666669845581f);
  source.SetStyle({fsUnderline, fsStrikeOut});
  TFont font;
  ChangeCounter changes(font);
  font.Assign(&source);
  EXPECT_TRUE(font.Equals(source));
  EXPECT_EQ(changes.count, 1);
  font.Assign(&source);  // nothing differs
  EXPECT_EQ(changes.count, 1);
}

// TOther derives from TPersistent but not from TFont, so Assign refuses it with EConvertError.
TEST(TextFont, AssignFromAnotherClassRaises) {
  class TOther : public rtl::TPersistent {};
  TOther other;
  TFont font;
  EXPECT_THROW(font.Assign(&other), rtl::EConvertError);
}

TEST(TextFont, PublishesFamilySizeStyle) {
  std::vector<rtl::String> names;
  // The published properties are listed in declaration order, the event last.
  for (const rtl::TPropInfo* p : rtl::GetPropList(TFont::Class())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<rtl::String>{u"Family", u"Size", u"Style", u"OnChanged"}));

  std::unique_ptr<TFont> font(rtl::New<TFont>());
  const rtl::TPropInfo* style = rtl::GetPropInfo(TFont::Class(), u"Style");
  // Style is published as a set, so it is written as an ordinal bit mask.
  EXPECT_EQ(style->Kind(), rtl::tkSet);
  rtl::SetOrdProp(font.get(), style, 1);  // bit 0: bold
  EXPECT_EQ(font->Style(), TFontStyles{fsBold});
  const rtl::TPropInfo* size = rtl::GetPropInfo(TFont::Class(), u"Size");
  // Size still holds its default of 12, so it counts as default until SetFloatProp stores 9;
  // Family, never touched, stays default.
  EXPECT_TRUE(rtl::IsDefaultPropValue(font.get(), size));
  rtl::SetFloatProp(font.get(), size, 9);
  EXPECT_EQ(font->Size(), 9);
  EXPECT_FALSE(rtl::IsDefaultPropValue(font.get(), size));
  EXPECT_TRUE(rtl::IsDefaultPropValue(font.get(), rtl::GetPropInfo(TFont::Class(), u"Family")));
}

}  // namespace fmx_text_font_test
