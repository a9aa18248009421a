/*
 * Tests GetStyleColor, which reads a colour from the style service registered under
 * IFMXStyleService::IID. TPlatformServiceScope registers the TStyleColors only for its block. A
 * colour the style lacks returns false and leaves the output argument as it was.
 */
#include "platform/ui/StyleService.h"

#include <gtest/gtest.h>

#include "platform/ui/PlatformServices.h"
#include "support/Colours.h"

namespace fmx {
namespace {

TEST(StyleServiceTest, ColoursComeFromTheRegisteredStyleOnly) {
  TAlphaColor color = TAlphaColors::Red;
  EXPECT_FALSE(GetStyleColor(TStyleColor::Background, color));  // no style by default
  {
    TPlatformServiceScope style(IFMXStyleService::IID, new TStyleColors({{TStyleColor::Background, TAlphaColors::Navy},
                                                                         {TStyleColor::Line, TAlphaColors::Gray}}));
    EXPECT_TRUE(GetStyleColor(TStyleColor::Background, color));
    EXPECT_COLOUR_EQ(color, TAlphaColors::Navy);
    EXPECT_TRUE(GetStyleColor(TStyleColor::Line, color));
    EXPECT_COLOUR_EQ(color, TAlphaColors::Gray);
    EXPECT_FALSE(GetStyleColor(TStyleColor::Selection, color));
    EXPECT_COLOUR_EQ(color, TAlphaColors::Gray);  // untouched
  }
  // Once the scope ends the lookup fails again, even for a colour the style held.
  EXPECT_FALSE(GetStyleColor(TStyleColor::Line, color));
}

}  // namespace
}  // namespace fmx
