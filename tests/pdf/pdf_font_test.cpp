// The PDF layer's font and the graphics-library base.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using TFont = TVKOZRLPDFGraphicsLibFont;

// Wraps the raw object from rtl::New in a unique_ptr, so each test owns its font and it is deleted
// when the test ends.
std::unique_ptr<TFont> NewFont() { return std::unique_ptr<TFont>(rtl::New<TFont>()); }

// A new font is Arial at 12 in 0xFF000000 with no style and no file. IsSizeStored is false because
// the size still equals its default.
TEST(PDFFont, StartsWithItsDefaultsAndStoresNoSize) {
  auto font = NewFont();
  EXPECT_EQ(font->Name(), u"Arial");
  EXPECT_EQ(font->Size(), 12);
  EXPECT_EQ(font->Color(), 0xFF000000u);
  EXPECT_TRUE(font->Style().Empty());
  EXPECT_TRUE(font->FileName().empty());
  EXPECT_FALSE(font->IsSizeStored());
}

// One row: value is the pixel size given to SetSize, and stored is the whole-point size that Size
// must report afterwards.
struct SizeCase {
  float value;
  float stored;
};
// Lets gtest print both fields of a failing row by name instead of as raw bytes.
void PrintTo(const SizeCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.value, ARow.stored); }

class PDFFontSize : public testing::TestWithParam<SizeCase> {};

// SetSize converts pixels to points as value * 72 / 96 and drops the fraction. For example, 13
// gives 9.75, which is stored as 9. IsSizeStored is expected to be true exactly when the result
// differs from the default 12, so 16 pixels (exactly 12 points) counts as not stored.
TEST_P(PDFFontSize, ConvertsPixelsToWholePointsRoundedDown) {
  auto font = NewFont();
  font->SetSize(GetParam().value);
  EXPECT_EQ(font->Size(), GetParam().stored);
  EXPECT_EQ(font->IsSizeStored(), GetParam().stored != 12);
}

INSTANTIATE_TEST_SUITE_P(Cases, PDFFontSize,
                         testing::Values(SizeCase{12, 9},      // 12 * 72 / 96 = 9
                                         SizeCase{0, 9},       // 0 means 12
                                         SizeCase{13, 9},      // 9.75 rounded down
                                         SizeCase{16, 12},     // exactly 12, so not stored
                                         SizeCase{14.67f, 11}  // 11.0025 rounded down
                                         ));

// SetSizeNoScale takes points as given and keeps fractions: 9.5 stays 9.5, where SetSize would
// scale and round down. Assign carries that fractional size across unchanged. A NaN size leaves
// the size marked as not stored.
TEST(PDFFont, SizeNoScaleAndAssignKeepTheValueAndNaNIsNotStored) {
  auto font = NewFont();
  font->SetSizeNoScale(9.5f);
  EXPECT_EQ(font->Size(), 9.5f);
  auto copy = NewFont();
  copy->Assign(font.get());
  EXPECT_EQ(copy->Size(), 9.5f);
  font->SetSizeNoScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(font->IsSizeStored());
}

// Each setter fires OnChanged with the font as Sender, even when the value does not change.
// BeginUpdate calls nest: the changes inside them fire nothing, the inner EndUpdate stays silent,
// and only the outermost EndUpdate fires once for both changes.
TEST(PDFFont, EverySetNotifiesAndBracketsNotifyOnceAtTheOutermostEnd) {
  auto font = NewFont();
  int changes = 0;
  font->SetOnChanged([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, font.get());
    ++changes;
  });
  font->SetColor(font->Color());  // unchanged values notify too
  font->SetName(u"Courier");
  EXPECT_EQ(changes, 2);
  font->BeginUpdate();
  font->BeginUpdate();
  font->SetSize(20);
  font->SetStyle(fmx::TFontStyles{fmx::fsBold});
  font->EndUpdate();
  EXPECT_EQ(changes, 2);
  font->EndUpdate();
  EXPECT_EQ(changes, 3);
}

// Assign copies name, file name, colour and style and fires a single notification for all of them.
// Passing an object of another class (a stroke) or nullptr changes nothing and notifies nothing.
TEST(PDFFont, AssignCopiesAllWithOneNotificationAndIgnoresOtherClasses) {
  auto source = NewFont();
  source->SetName(u"Times");
  source->SetFileName(u"times.ttf");
  source->SetColor(0xFF112233);
  source->SetStyle(fmx::TFontStyles{fmx::fsItalic});
  auto font = NewFont();
  int changes = 0;
  font->SetOnChanged([&](rtl::TObject*) { ++changes; });
  font->Assign(source.get());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font->Name(), u"Times");
  EXPECT_EQ(font->FileName(), u"times.ttf");
  EXPECT_EQ(font->Color(), 0xFF112233u);
  EXPECT_EQ(font->Style(), fmx::TFontStyles{fmx::fsItalic});
  std::unique_ptr<TVKOZRLPDFGraphicsStroke> stroke(rtl::New<TVKOZRLPDFGraphicsStroke>());
  font->Assign(stroke.get());
  font->Assign(nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font->Name(), u"Times");
}

// The published properties must match both in name and in order, so adding or reordering one means
// updating this list.
TEST(PDFFont, PublishesItsPropertiesInOrder) {
  std::vector<rtl::String> names;
  for (const rtl::TPropInfo* info : rtl::GetPropList(TFont::Class())) names.push_back(info->Name);
  EXPECT_EQ(names, (std::vector<rtl::String>{u"Name", u"FileName", u"Size", u"SizeNoScale", u"Color", u"Style",
                                             u"OnChanged"}));
}

// Records which update hooks ran, in order.
class TRecordingLib : public TVKOZRLPDFGraphicsLibBase {
  RTL_CLASS(TRecordingLib, TVKOZRLPDFGraphicsLibBase)

 public:
  // Each hook appends its word and a space, so a whole call sequence can be compared as one
  // string.
  std::string FCalls;

 protected:
  // Protected, so the tests can create it only through rtl::New.
  TRecordingLib() = default;
  // Writes "classes" only if no font exists yet, which shows CreateClasses runs before the owned
  // objects are made. "late" would mean it ran after them.
  void CreateClasses() override { FCalls += Font() ? "late " : "classes "; }
  // Writes "appearance" only once font, fill and stroke all exist, which proves the order of
  // construction.
  void InitializeAppearance() override { FCalls += Font() && Fill() && Stroke() ? "appearance " : "early "; }
  void UpdateFont() override { FCalls += "font "; }
  void UpdateAlignment() override { FCalls += "alignment "; }
  void UpdateFill() override { FCalls += "fill "; }
  void UpdateLineBreakMode() override { FCalls += "linebreak "; }
  void UpdateStroke() override { FCalls += "stroke "; }
};

// keep holds the library through its IInterface for the whole test, while lib stays a raw pointer
// that is never deleted here. Construction records exactly "classes appearance ", and the test
// then checks the defaults of every owned object.
TEST(PDFGraphicsLibBase, BuildsInOrderWithItsDefaults) {
  auto* lib = rtl::New<TRecordingLib>();
  rtl::TIntfPtr<rtl::IInterface> keep(static_cast<rtl::IInterface*>(lib));
  EXPECT_EQ(lib->FCalls, "classes appearance ");
  EXPECT_EQ(lib->Alignment(), gtaLeading);
  EXPECT_EQ(lib->LineBreakMode(), bmLineBreakModeWordWrap);
  EXPECT_EQ(lib->Fill()->Kind(), gfkSolid);
  EXPECT_EQ(lib->Fill()->Color(), 0xFFFFFFFFu);
  EXPECT_EQ(lib->Fill()->ColorTo(), 0xFF808080u);
  EXPECT_EQ(lib->Stroke()->Kind(), gskSolid);
  EXPECT_EQ(lib->Stroke()->Color(), 0xFFC0C0C0u);
  EXPECT_EQ(lib->URLFont()->Color(), 0xFF0000FFu);
  EXPECT_EQ(lib->URLFont()->Style(), fmx::TFontStyles{fmx::fsUnderline});
  EXPECT_EQ(lib->Font()->Name(), u"Arial");
  EXPECT_EQ(lib->BitmapContainer(), nullptr);
}

// Six changes are made, but only five hooks are expected: the unchanged alignment still calls its
// hook, while URLFont has no hook at all.
TEST(PDFGraphicsLibBase, CallsTheHookOfWhatChanged) {
  auto* lib = rtl::New<TRecordingLib>();
  rtl::TIntfPtr<rtl::IInterface> keep(static_cast<rtl::IInterface*>(lib));
  lib->FCalls.clear();
  lib->SetAlignment(lib->Alignment());  // also unchanged
  lib->SetLineBreakMode(bmLineBreakModeClip);
  lib->Font()->SetColor(0xFF00FF00);
  lib->URLFont()->SetColor(0xFF00FF00);  // the link font has no hook
  lib->Fill()->SetColor(0xFF123456);
  lib->Stroke()->SetWidth(3);
  EXPECT_EQ(lib->FCalls, "alignment linebreak font fill stroke ");

  // The setters copy into the owned objects, which stay the same instances.
  TVKOZRLPDFGraphicsLibFont* ownFont = lib->Font();
  // SetFont copies the other font into the owned instance rather than adopting it. The pointer
  // stays the same, the name becomes Courier, and exactly one "font " is recorded.
  auto other = NewFont();
  other->SetName(u"Courier");
  lib->FCalls.clear();
  lib->SetFont(other.get());
  EXPECT_EQ(lib->Font(), ownFont);
  EXPECT_EQ(lib->Font()->Name(), u"Courier");
  EXPECT_EQ(lib->FCalls, "font ");
  // SetFill likewise copies the colour into the library's own fill.
  std::unique_ptr<TVKOZRLPDFGraphicsFill> fill(rtl::New<TVKOZRLPDFGraphicsFill>());
  fill->SetColor(0xFFABCDEF);
  lib->SetFill(fill.get());
  EXPECT_EQ(lib->Fill()->Color(), 0xFFABCDEFu);
}

TEST(PDFFillAndStroke, PublishTheirFewProperties) {
  // Collects the published property names of a class in declaration order.
  auto namesOf = [](rtl::TClass AClass) {
    std::vector<rtl::String> names;
    for (const rtl::TPropInfo* info : rtl::GetPropList(AClass)) names.push_back(info->Name);
    return names;
  };
  EXPECT_EQ(namesOf(TVKOZRLPDFGraphicsFill::Class()),
            (std::vector<rtl::String>{u"Kind", u"Orientation", u"Color", u"ColorTo"}));
  EXPECT_EQ(namesOf(TVKOZRLPDFGraphicsStroke::Class()), (std::vector<rtl::String>{u"Kind", u"Color", u"Width"}));
}

}  // namespace
}  // namespace vkozrl
