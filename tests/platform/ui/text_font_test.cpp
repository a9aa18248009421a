/*
 * Tests TFont: its defaults, setters and Assign firing OnChanged only when a value really changes,
 * the range check on Size, and the published properties read and written through the rtl
 * property-info calls. ChangeCounter attaches to a font before the step under test and counts the
 * notifications that step sends, checking each sender.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/Font.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"

namespace fmx_text_font_test {

using namespace fmx;
using rtl::Single;

// Counts OnChanged calls and checks their sender.
struct ChangeCounter {
  // The handler captures this, so the counter must stay where it was built for as long as the font
  // may call it.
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

// Repeating a setter with the same value must not notify, and the style set in another order is
// the same set, so six calls give three changes.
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

struct TSizeRow {
  const char* Name;
  Single Size;
  // Empty when the size is taken; otherwise how the message names the value.
  const char16_t* Refused;
};

void PrintTo(const TSizeRow& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Name, ARow.Size, ARow.Refused);
}

class TextFontSize : public testing::TestWithParam<TSizeRow> {};

// A taken size is stored exactly and notifies once. A refused one throws
// EArgumentOutOfRangeException naming TFont and the value, and leaves the default size 12 with no
// notification.
TEST_P(TextFontSize, IsTakenOrRefusedNamingTheValue) {
  TFont font;
  ChangeCounter changes(font);
  const TSizeRow& row = GetParam();
  if (!*row.Refused) {
    font.SetSize(row.Size);
    EXPECT_EQ(font.Size(), row.Size);
    EXPECT_EQ(changes.count, 1);
    return;
  }
  try {
    font.SetSize(row.Size);
    // Reached only if SetSize returns, which fails the test.
    FAIL() << "no exception";
  } catch (const rtl::EArgumentOutOfRangeException& e) {
    EXPECT_NE(e.Message().find(u"TFont"), rtl::String::npos);
    EXPECT_NE(e.Message().find(row.Refused), rtl::String::npos);
  }
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(changes.count, 0);
}

constexpr Single kNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single kInf = std::numeric_limits<Single>::infinity();

// Zero is searched for with a space on each side, so the message must show it as a separate word;
// a bare "0" would also match inside other numbers.
INSTANTIATE_TEST_SUITE_P(Sizes, TextFontSize,
                         testing::Values(TSizeRow{"Small", 0.001f, u""}, TSizeRow{"Twenty", 20, u""},
                                         TSizeRow{"Largest", TFont::MaxSize, u""},
                                         // the engine cannot make the font beyond its largest size
                                         TSizeRow{"JustAboveLargest", 65535.5f, u"65535.5"},
                                         TSizeRow{"Billion", 1e9f, u"1000000000"}, TSizeRow{"Infinite", kInf, u"INF"},
                                         TSizeRow{"NaN", kNaN, u"NAN"}, TSizeRow{"Zero", 0, u" 0 "},
                                         TSizeRow{"Negative", -11, u"-11"},
                                         TSizeRow{"NegativeInfinite", -kInf, u"-INF"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The source's size is not a whole number, so Equals shows the float carried over exactly.
// Assigning three changed fields notifies once, not once per field, and a second Assign with
// nothing different notifies none.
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

// Assign takes only another font; any other TPersistent raises EConvertError.
TEST(TextFont, AssignFromAnotherClassRaises) {
  class TOther : public rtl::TPersistent {};
  TOther other;
  TFont font;
  EXPECT_THROW(font.Assign(&other), rtl::EConvertError);
}

// The published names must come in exactly this order, OnChanged included.
TEST(TextFont, PublishesFamilySizeStyle) {
  std::vector<rtl::String> names;
  for (const rtl::TPropInfo* p : rtl::GetPropList(TFont::Class())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<rtl::String>{u"Family", u"Size", u"Style", u"OnChanged"}));

  std::unique_ptr<TFont> font(rtl::New<TFont>());
  const rtl::TPropInfo* style = rtl::GetPropInfo(TFont::Class(), u"Style");
  EXPECT_EQ(style->Kind(), rtl::tkSet);
  // The value 1 has only bit 0 set, so the style becomes just fsBold.
  rtl::SetOrdProp(font.get(), style, 1);  // bit 0: bold
  EXPECT_EQ(font->Style(), TFontStyles{fsBold});
  const rtl::TPropInfo* size = rtl::GetPropInfo(TFont::Class(), u"Size");
  // Size counts as default at 12 and stops once 9 is written; Family, never touched here, stays
  // default.
  EXPECT_TRUE(rtl::IsDefaultPropValue(font.get(), size));
  rtl::SetFloatProp(font.get(), size, 9);
  EXPECT_EQ(font->Size(), 9);
  EXPECT_FALSE(rtl::IsDefaultPropValue(font.get(), size));
  EXPECT_TRUE(rtl::IsDefaultPropValue(font.get(), rtl::GetPropInfo(TFont::Class(), u"Family")));
}

}  // namespace fmx_text_font_test
