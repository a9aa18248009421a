/*
 * Checks the colour helpers. Lighter and Darker move each RGB channel a percentage of the way
 * towards white or black and keep alpha, and Blend mixes two colours channel by channel, alpha
 * included. MakeGraphicsColor packs bytes as AARRGGBB, and ColorLookup is a sorted table of
 * lower-case names whose objects carry the colours. One fixture takes a function pointer so
 * Lighter and Darker share their cases. Lookups go through LookupColor, which turns a missing name
 * into 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

// Points at Lighter or Darker, so both functions run through one table of cases.
struct TShadeCase {
  TAlphaColor (*Shade)(TAlphaColor, rtl::Byte);
  TAlphaColor Color;
  rtl::Byte Percent;
  TAlphaColor Expected;
};

// Prints colours in hex and the percentage as a number rather than as a byte character.
void PrintTo(const TShadeCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, testsupport::HexColour{ARow.Color}, int(ARow.Percent),
                           testsupport::HexColour{ARow.Expected});
}

class ShadeCases : public ::testing::TestWithParam<TShadeCase> {};
TEST_P(ShadeCases, MovesTowardsWhiteOrBlackKeepingAlpha) {
  EXPECT_COLOUR_EQ(GetParam().Shade(GetParam().Color, GetParam().Percent), GetParam().Expected);
}
// Each channel moves the given percentage of its distance to white or black and is truncated.
// Lighter 0xD3 by 85 gives 211 + 44*85/100 = 248.4, so 0xF8; Darker 0xF1 by 40 gives 241*60/100 =
// 144.6, so 0x90. Percentages above 100 act as 100, and alpha stays as given.
INSTANTIATE_TEST_SUITE_P(
    Colors, ShadeCases,
    ::testing::Values(TShadeCase{Lighter, 0xFF000000, 0, 0xFF000000}, TShadeCase{Lighter, 0xFF000000, 100, 0xFFFFFFFF},
                      TShadeCase{Lighter, 0xFF000000, 50, 0xFF7F7F7F}, TShadeCase{Lighter, 0x80D3D3D3, 85, 0x80F8F8F8},
                      TShadeCase{Lighter, 0xFF102030, 200, 0xFFFFFFFF}, TShadeCase{Darker, 0xFFFFFFFF, 0, 0xFFFFFFFF},
                      TShadeCase{Darker, 0xFFFFFFFF, 100, 0xFF000000}, TShadeCase{Darker, 0xFFA9A9A9, 40, 0xFF656565},
                      TShadeCase{Darker, 0x40E5F1FB, 40, 0x40899096}, TShadeCase{Darker, 0xFF808080, 255, 0xFF000000}));

// Each channel is first*p/100 + second*(100-p)/100, truncated. At 50, 255*0.5 = 127.5 gives 0x7F;
// at 70, white over transparent gives 178.5, so 0xB2 in all four channels. A percentage of 101
// acts as 100.
TEST(GraphicsColors, BlendWeighsTheFirstColourByThePercentage) {
  EXPECT_COLOUR_EQ(Blend(0xFFFF0000, 0xFF0000FF, 100), 0xFFFF0000u);
  EXPECT_COLOUR_EQ(Blend(0xFFFF0000, 0xFF0000FF, 0), 0xFF0000FFu);
  EXPECT_COLOUR_EQ(Blend(0xFFFF0000, 0xFF0000FF, 50), 0xFF7F007Fu);
  EXPECT_COLOUR_EQ(Blend(0xFFFFFFFF, 0x00000000, 70), 0xB2B2B2B2u);  // alpha mixes too
  EXPECT_COLOUR_EQ(Blend(0xFF123456, 0xFF654321, 101), 0xFF123456u);
}

// Arguments are red, green, blue and then alpha, which defaults to 255.
TEST(GraphicsColors, MakeGraphicsColorPacksAARRGGBB) {
  EXPECT_COLOUR_EQ(MakeGraphicsColor(229, 241, 251, 255), 0xFFE5F1FBu);
  EXPECT_COLOUR_EQ(MakeGraphicsColor(1, 2, 3, 4), 0x04010203u);
  EXPECT_COLOUR_EQ(MakeGraphicsColor(1, 2, 3), 0xFF010203u);
}

// Maps a name missing from the table to 0, so a miss is only distinguishable for colours that are
// not 0.
TAlphaColor LookupColor(const rtl::String& AName) {
  const rtl::TStrings* table = ColorLookup();
  const rtl::Integer i = table->IndexOf(AName);
  if (i < 0) return 0;
  return rtl::As<TVKOZRLGraphicsColorObject>(table->Objects(i))->Color;
}

struct TNamedColor {
  const char16_t* Name;
  TAlphaColor Color;
};

void PrintTo(const TNamedColor& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Name, testsupport::HexColour{ARow.Color});
}

class ColorLookupSpotChecks : public ::testing::TestWithParam<TNamedColor> {};
TEST_P(ColorLookupSpotChecks, HoldsTheCssValue) { EXPECT_COLOUR_EQ(LookupColor(GetParam().Name), GetParam().Color); }
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorLookupSpotChecks,
    ::testing::Values(TNamedColor{u"red", 0xFFFF0000}, TNamedColor{u"green", 0xFF008000},
                      TNamedColor{u"lime", 0xFF00FF00}, TNamedColor{u"gray", 0xFF808080},
                      TNamedColor{u"grey", 0xFF808080}, TNamedColor{u"darkslategrey", 0xFF2F4F4F},
                      TNamedColor{u"lightgoldenrodyellow", 0xFFFAFAD2}, TNamedColor{u"rebeccapurple", 0xFF663399},
                      TNamedColor{u"aliceblue", 0xFFF0F8FF}, TNamedColor{u"yellowgreen", 0xFF9ACD32},
                      TNamedColor{u"navajowhite", 0xFFFFDEAD}, TNamedColor{u"mediumspringgreen", 0xFF00FA9A}));

// Strictly increasing names prove the table is sorted without duplicates. Full alpha on each entry
// also proves that IndexOf finds each name again, since a miss would give 0. The last check
// expects the same table object on every call.
TEST(ColorLookup, HoldsEveryCssNameOnceInLowerCaseSorted) {
  const rtl::TStrings* table = ColorLookup();
  ASSERT_EQ(table->Count(), 148);
  for (rtl::Integer i = 0; i < table->Count(); ++i) {
    const rtl::String name = table->Strings(i);
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; }));
    EXPECT_EQ(fmx::AlphaOf(LookupColor(name)), 0xFF);
    if (i > 0) {
      EXPECT_LT(table->Strings(i - 1), name);
    }
  }
  EXPECT_EQ(ColorLookup(), table);
}

// Replacing the first "gray" gives the grey spelling. The nonzero check stops two misses from
// comparing equal as 0. Neither transparent nor the clred name is in the table.
TEST(ColorLookup, GrayAndGreySpellingsAgree) {
  for (const char16_t* gray :
       {u"gray", u"darkgray", u"darkslategray", u"dimgray", u"lightgray", u"lightslategray", u"slategray"}) {
    rtl::String grey = gray;
    grey.replace(grey.find(u"gray"), 4, u"grey");
    EXPECT_COLOUR_NE(LookupColor(gray), 0u);
    EXPECT_COLOUR_EQ(LookupColor(gray), LookupColor(grey));
  }
  EXPECT_COLOUR_EQ(LookupColor(u"transparent"), 0u);
  EXPECT_COLOUR_EQ(LookupColor(u"clred"), 0u);
}

}  // namespace
}  // namespace vkozrl
