// Fill, stroke and font: change notifications, update brackets, Assign, published
// properties and the texture factory.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

// Owns one object made by rtl::New with the forwarded arguments and counts its change
// notifications, checking that each one names the wrapped object as sender. The handler captures
// this, so a TWatched has to stay where it was built: moving it would leave the handler counting
// into the old instance.
template <class T>
struct TWatched {
  std::unique_ptr<T> Object;
  // Counts only from the moment the handler is installed, so nothing the object's own constructor
  // does is seen.
  int Changes = 0;
  template <class... A>
  explicit TWatched(A&&... Args) : Object(rtl::New<T>(std::forward<A>(Args)...)) {
    Object->SetOnChanged([this](rtl::TObject* Sender) {
      EXPECT_EQ(Sender, Object.get());
      ++Changes;
    });
  }
  // Gives the wrapped object's methods through ->, while Changes and Object are reached with a
  // dot.
  T* operator->() const { return Object.get(); }
};

// The four colours go to Color, ColorTo, ColorMirror and ColorMirrorTo in that order. A fresh fill
// is fully opaque and already owns a texture, which starts empty.
TEST(GraphicsFill, CreateTakesKindAndColours) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(
      rtl::New<TVKOZRLGraphicsFill>(gfkGradient, 0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC));
  EXPECT_EQ(fill->Kind(), gfkGradient);
  EXPECT_COLOUR_EQ(fill->Color(), 0xFF112233u);
  EXPECT_COLOUR_EQ(fill->ColorTo(), 0xFF445566u);
  EXPECT_COLOUR_EQ(fill->ColorMirror(), 0xFF778899u);
  EXPECT_COLOUR_EQ(fill->ColorMirrorTo(), 0xFFAABBCCu);
  EXPECT_EQ(fill->Opacity(), 1.0f);
  ASSERT_NE(fill->Texture(), nullptr);
  EXPECT_TRUE(fill->Texture()->IsEmpty());
  std::unique_ptr<TVKOZRLGraphicsFill> plain(rtl::New<TVKOZRLGraphicsFill>());
  EXPECT_EQ(plain->Kind(), gfkSolid);
  EXPECT_COLOUR_EQ(plain->ColorTo(), 0xFF808080u);
  EXPECT_COLOUR_EQ(plain->ColorMirror(), 0u);
}

// Seven calls give five notifications. The repeated colour and the second clear of an already
// empty gradient list change nothing, so only the first SetColor, SetKind, SetOpacity,
// AddGradientItem and the first ClearGradientItems count.
TEST(GraphicsFill, EachRealChangeFiresOutsideABracket) {
  TWatched<TVKOZRLGraphicsFill> fill;
  fill->SetColor(0xFF00FF00);
  fill->SetColor(0xFF00FF00);  // unchanged
  fill->SetKind(gfkGradient);
  fill->SetOpacity(0.5f);
  fill->AddGradientItem(0xFFFF0000, 0.5f, 1);
  fill->ClearGradientItems();
  fill->ClearGradientItems();  // already empty
  EXPECT_EQ(fill.Changes, 5);
}

// Brackets nest by depth: the inner EndUpdate only lowers the depth, and the outermost one reports
// the changes made inside as a single notification.
TEST(GraphicsFill, ABracketFiresOnceAtItsOutermostEnd) {
  TWatched<TVKOZRLGraphicsFill> fill;
  fill->BeginUpdate();
  fill->SetColor(0xFF00FF00);
  fill->BeginUpdate();
  fill->SetKind(gfkNone);
  fill->EndUpdate();
  EXPECT_EQ(fill.Changes, 0);
  fill->EndUpdate();
  EXPECT_EQ(fill.Changes, 1);
  // The depth does not go below zero: the SetColor after it fires at once, which it would not if
  // the stray EndUpdate had left the depth at minus one.
  fill->EndUpdate();  // unmatched: ignored
  EXPECT_EQ(fill.Changes, 1);
  fill->SetColor(0xFF0000FF);
  EXPECT_EQ(fill.Changes, 2);
}

// Every value differs from a default fill, so each one proves it was copied, gradient items and
// texture pixels included, with a single notification for the whole Assign.
TEST(GraphicsFill, AssignCopiesEverythingAndFiresOnce) {
  std::unique_ptr<TVKOZRLGraphicsFill> source(rtl::New<TVKOZRLGraphicsFill>(gfkTexture, 0xFF010203));
  source->SetOpacity(0.25f);
  source->SetOrientation(gfoCustom);
  source->SetTextureMode(gtmTile);
  source->SetGradientType(gfgtRadial);
  source->SetGradientMode(gfgmCollection);
  source->SetGradientAngle(30);
  source->SetGradientCenterPoint(TPointF(4, 5));
  source->AddGradientItem(0xFFFF0000, 0.25f, 0.5f);
  source->Texture()->SetSize(3, 2);
  source->Texture()->Clear(0xFF00FF00);

  TWatched<TVKOZRLGraphicsFill> fill;
  fill->Assign(source.get());
  EXPECT_EQ(fill.Changes, 1);
  EXPECT_EQ(fill->Kind(), gfkTexture);
  EXPECT_COLOUR_EQ(fill->Color(), 0xFF010203u);
  EXPECT_EQ(fill->Opacity(), 0.25f);
  EXPECT_EQ(fill->Orientation(), gfoCustom);
  EXPECT_EQ(fill->TextureMode(), gtmTile);
  EXPECT_EQ(fill->GradientType(), gfgtRadial);
  EXPECT_EQ(fill->GradientMode(), gfgmCollection);
  EXPECT_EQ(fill->GradientAngle(), 30);
  EXPECT_EQ(fill->GradientCenterPoint(), TPointF(4, 5));
  EXPECT_EQ(fill->GradientItems(), source->GradientItems());
  EXPECT_EQ(fill->Texture()->Width(), 3);
  // The fill keeps its own bitmap and takes the source's pixels into it rather than sharing the
  // source's texture.
  EXPECT_NE(fill->Texture(), source->Texture());

  // Inside a bracket the Assign is held back until the outermost EndUpdate. The values already
  // match here, yet the bracket still reports one change at its end.
  fill->BeginUpdate();
  fill->Assign(source.get());
  EXPECT_EQ(fill.Changes, 1);
  fill->EndUpdate();
  EXPECT_EQ(fill.Changes, 2);
}

// Assigning nil empties the texture only, leaves the kind and colours as they were, and fires
// once. A source of an unrelated class raises EConvertError.
TEST(GraphicsFill, AssignNilEmptiesTheTextureAndOtherSourcesRaise) {
  TWatched<TVKOZRLGraphicsFill> fill(gfkTexture, 0xFF000000);
  fill->Texture()->SetSize(2, 2);
  // Taken after SetSize because resizing the texture already notifies through the fill.
  const int before = fill.Changes;
  fill->Assign(nullptr);
  EXPECT_TRUE(fill->Texture()->IsEmpty());
  EXPECT_EQ(fill->Kind(), gfkTexture);
  EXPECT_EQ(fill.Changes, before + 1);
  rtl::TStringList list;
  EXPECT_THROW(fill->Assign(&list), rtl::EConvertError);
}

TEST(GraphicsFill, ChangingTheTexturePixelsIsAChangeOfTheFill) {
  TWatched<TVKOZRLGraphicsFill> fill;
  fill->Texture()->SetSize(2, 2);
  // Only a lower bound: how many notifications a resize causes is not fixed here.
  EXPECT_GE(fill.Changes, 1);
  const int before = fill.Changes;
  fmx::TBitmap picture(4, 4);
  // The fill's texture takes the picture's size, and the change reaches the fill's handler.
  fill->SetTexture(&picture);
  EXPECT_EQ(fill->Texture()->Width(), 4);
  EXPECT_GT(fill.Changes, before);
}

// Adds nothing to TBitmap; it only lets the test tell a texture made by the installed factory from
// any other.
class TMarkedBitmap : public fmx::TBitmap {};

TEST(GraphicsFill, TexturesComeFromTheInstalledFactory) {
  {
    // A factory scope installs its function for its lifetime. The inner one below shadows this
    // one, and each restores what it replaced when it ends.
    const TVKOZRLTextureFactoryScope marked([] { return new TMarkedBitmap(); });
    std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
    EXPECT_TRUE(rtl::Is<TMarkedBitmap>(fill->Texture()));
    // A factory that returns null does not leave the fill without a texture.
    const TVKOZRLTextureFactoryScope failing([]() -> fmx::TBitmap* { return nullptr; });
    std::unique_ptr<TVKOZRLGraphicsFill> fallback(rtl::New<TVKOZRLGraphicsFill>());
    EXPECT_NE(fallback->Texture(), nullptr);
  }
  std::unique_ptr<TVKOZRLGraphicsFill> plain(rtl::New<TVKOZRLGraphicsFill>());  // the scopes put the old one back
  EXPECT_FALSE(rtl::Is<TMarkedBitmap>(plain->Texture()));
}

// A stroke starts with width 1, and a repeated width is not a change. The kind and opacity set
// inside the bracket come out as one notification at EndUpdate.
TEST(GraphicsStroke, ChangesBracketsAndAssign) {
  TWatched<TVKOZRLGraphicsStroke> stroke(gskDash, 0xFFC0C0C0);
  EXPECT_EQ(stroke->Kind(), gskDash);
  EXPECT_COLOUR_EQ(stroke->Color(), 0xFFC0C0C0u);
  EXPECT_EQ(stroke->Width(), 1.0f);
  stroke->SetWidth(2);
  stroke->SetWidth(2);
  EXPECT_EQ(stroke.Changes, 1);
  stroke->BeginUpdate();
  stroke->SetKind(gskDot);
  stroke->SetOpacity(0.5f);
  EXPECT_EQ(stroke.Changes, 1);
  stroke->EndUpdate();
  EXPECT_EQ(stroke.Changes, 2);

  // Assign copies kind, colour, width and opacity with one notification.
  TWatched<TVKOZRLGraphicsStroke> copy;
  copy->Assign(stroke.Object.get());
  EXPECT_EQ(copy.Changes, 1);
  EXPECT_EQ(copy->Kind(), gskDot);
  EXPECT_COLOUR_EQ(copy->Color(), 0xFFC0C0C0u);
  EXPECT_EQ(copy->Width(), 2.0f);
  EXPECT_EQ(copy->Opacity(), 0.5f);
  // Unlike the fill, a stroke ignores a nil source: no values change and nothing fires.
  copy->Assign(nullptr);
  EXPECT_EQ(copy.Changes, 1);
}

// Height is the size with a negative sign: -11 gives size 11, and size 10.6666669845581 rounds to
// 11 and reads back as height -11. Height 0 falls back to the default size and counts as the third
// change. The three setters inside the bracket then make the fourth, and SetName also sets Family.
TEST(GraphicsFont, ColourHeightAndBracket) {
  TWatched<TVKOZRLGraphicsFont> font;
  EXPECT_COLOUR_EQ(font->Color(), TVKOZRLGraphicsFont::DefaultColor);
  font->SetHeight(-11);
  EXPECT_EQ(font->Size(), 11.0f);
  font->SetSize(10.6666669845581f);
  EXPECT_EQ(font->Height(), -11);
  EXPECT_EQ(font.Changes, 2);
  font->SetHeight(0);
  EXPECT_EQ(font->Size(), fmx::TFont::DefaultSize);
  font->BeginUpdate();
  font->SetColor(0xFFFF0000);
  font->SetName(u"Courier New");
  font->SetStyle(fmx::TFontStyles{fmx::fsBold});
  EXPECT_EQ(font.Changes, 3);
  font->EndUpdate();
  EXPECT_EQ(font.Changes, 4);
  EXPECT_EQ(font->Family(), u"Courier New");
  EXPECT_EQ(font->Name(), u"Courier New");
}

// One row per height: the size it should give, or 0 when SetHeight must refuse it.
struct THeightRow {
  rtl::Integer Height;
  rtl::Single Size;  // 0: refused, the size stays
};

// Lets gtest show the row's fields in failure output.
void PrintTo(const THeightRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Height, ARow.Size); }

class GraphicsFontHeight : public ::testing::TestWithParam<THeightRow> {};

// The height goes through the framework font's size rule.
TEST_P(GraphicsFontHeight, SetsTheSizeOrIsRefused) {
  TWatched<TVKOZRLGraphicsFont> font;
  const THeightRow& row = GetParam();
  // A refused height raises before anything changes: the size stays the default and no
  // notification fires.
  if (row.Size == 0) {
    EXPECT_THROW(font->SetHeight(row.Height), rtl::EArgumentOutOfRangeException);
    EXPECT_EQ(font->Size(), fmx::TFont::DefaultSize);
    EXPECT_EQ(font.Changes, 0);
  } else {
    font->SetHeight(row.Height);
    EXPECT_EQ(font->Size(), row.Size);
  }
}

// The sign is dropped, so -11 and 11 both give 11. 0 gives 12, the default, which this row and the
// earlier DefaultSize check both require. A magnitude of 65535 is clamped to MaxSize, while -65536
// and the two integer extremes are refused.
INSTANTIATE_TEST_SUITE_P(Heights, GraphicsFontHeight,
                         ::testing::Values(THeightRow{-11, 11}, THeightRow{11, 11}, THeightRow{0, 12},
                                           THeightRow{-65535, fmx::TFont::MaxSize},
                                           THeightRow{65535, fmx::TFont::MaxSize}, THeightRow{-65536, 0},
                                           THeightRow{std::numeric_limits<rtl::Integer>::min(), 0},
                                           THeightRow{std::numeric_limits<rtl::Integer>::max(), 0}));

// From another graphics font, Assign copies colour, family, size and IsFMX. From a plain framework
// font it copies the size and keeps the colour. A rejected source raises without a notification.
TEST(GraphicsFont, AssignCopiesGraphicsAndFrameworkFonts) {
  std::unique_ptr<TVKOZRLGraphicsFont> source(rtl::New<TVKOZRLGraphicsFont>());
  source->SetColor(0xFF00FF00);
  source->SetFamily(u"Serif");
  source->SetSize(20);
  source->SetIsFMX(false);
  TWatched<TVKOZRLGraphicsFont> font;
  font->Assign(source.get());
  EXPECT_EQ(font.Changes, 1);
  EXPECT_COLOUR_EQ(font->Color(), 0xFF00FF00u);
  EXPECT_EQ(font->Family(), u"Serif");
  EXPECT_EQ(font->Size(), 20.0f);
  EXPECT_FALSE(font->IsFMX());

  std::unique_ptr<fmx::TFont> plain(rtl::New<fmx::TFont>());
  plain->SetSize(9);
  font->Assign(plain.get());
  EXPECT_EQ(font.Changes, 2);
  EXPECT_EQ(font->Size(), 9.0f);
  EXPECT_COLOUR_EQ(font->Color(), 0xFF00FF00u);  // a framework font has no colour
  rtl::TStringList list;
  EXPECT_THROW(font->Assign(&list), rtl::EConvertError);
  EXPECT_EQ(font.Changes, 2);
}

// Joins the names in the order GetPropList returns them, each followed by one space; a class
// without properties gives an empty string.
rtl::String PropertyNames(rtl::TClass AClass) {
  rtl::String names;
  for (const rtl::TPropInfo* info : rtl::GetPropList(AClass)) names += info->Name + u" ";
  return names;
}

// The expected strings fix the order the RTTI reports. The fill and stroke lists are alphabetical,
// but the font's is not: Family, Size and Style come before OnChanged.
TEST(GraphicsTypesRtti, PublishedPropertiesInTheirStoredOrder) {
  EXPECT_EQ(PropertyNames(TVKOZRLGraphicsFill::Class()),
            u"Color ColorMirror ColorMirrorTo ColorTo Kind OnChanged Opacity Orientation Texture TextureMode ");
  EXPECT_EQ(PropertyNames(TVKOZRLGraphicsStroke::Class()), u"Color Kind OnChanged Opacity Width ");
  EXPECT_EQ(PropertyNames(TVKOZRLGraphicsFont::Class()), u"Family Size Style OnChanged Color Name Height IsFMX ");
}

// Writes go through the published setters, so a value set by RTTI reads back through the ordinary
// getters. A fresh fill's TextureMode reads back as gtmStretch.
TEST(GraphicsTypesRtti, PropertiesReadAndWriteThroughRtti) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  const rtl::TPropInfo* color = rtl::GetPropInfo(TVKOZRLGraphicsFill::Class(), u"Color");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->TypeName(), u"TAlphaColor");
  rtl::SetOrdProp(fill.get(), color, 0xFF123456);
  EXPECT_COLOUR_EQ(fill->Color(), 0xFF123456u);
  const rtl::TPropInfo* kind = rtl::GetPropInfo(TVKOZRLGraphicsFill::Class(), u"Kind");
  rtl::SetEnumProp(fill.get(), kind, u"gfkTexture");
  EXPECT_EQ(fill->Kind(), gfkTexture);
  EXPECT_EQ(rtl::GetOrdProp(fill.get(), rtl::GetPropInfo(TVKOZRLGraphicsFill::Class(), u"TextureMode")),
            int(gtmStretch));

  std::unique_ptr<TVKOZRLGraphicsFont> font(rtl::New<TVKOZRLGraphicsFont>());
  // Setting Height through RTTI changes the size, yet Height is reported as not stored, while
  // IsFMX on a fresh font is at its default value.
  rtl::SetOrdProp(font.get(), rtl::GetPropInfo(TVKOZRLGraphicsFont::Class(), u"Height"), -13);
  EXPECT_EQ(font->Size(), 13.0f);
  EXPECT_FALSE(rtl::IsStoredProp(font.get(), rtl::GetPropInfo(TVKOZRLGraphicsFont::Class(), u"Height")));
  EXPECT_TRUE(rtl::IsDefaultPropValue(font.get(), rtl::GetPropInfo(TVKOZRLGraphicsFont::Class(), u"IsFMX")));
}

// The save state builds its own fill, stroke and font. The canvas state stays null until one is
// handed over as a unique_ptr, which the save state then holds.
TEST(GraphicsSaveState, OwnsItsOwnFillStrokeAndFont) {
  TVKOZRLGraphicsSaveState state;
  ASSERT_NE(state.Fill(), nullptr);
  ASSERT_NE(state.Stroke(), nullptr);
  ASSERT_NE(state.Font(), nullptr);
  EXPECT_EQ(state.CanvasState(), nullptr);
  state.SetCanvasState(std::make_unique<rtl::TStringList>());
  EXPECT_NE(state.CanvasState(), nullptr);
}

}  // namespace
}  // namespace vkozrl
