// The style colours: each asks the platform style for its kind and starts from 0.
#include <gtest/gtest.h>

#include "components/FMX.VKOZRLStyles.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/StyleService.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

using TStyleQuery = bool (*)(TAlphaColor&);

TEST(Styles, EachColourComesFromItsKindOrIsZero) {
  // The three expected colours differ, so a query that read another kind's colour would fail.
  const std::pair<TStyleQuery, TAlphaColor> queries[] = {{&TVKOZRLStyles::GetStyleBackgroundFillColor, 0xFF101010},
                                                         {&TVKOZRLStyles::GetStyleLineFillColor, 0xFF202020},
                                                         {&TVKOZRLStyles::GetStyleSelectionFillColor, 0xFF303030}};
  for (const auto& [query, expected] : queries) {
    // Starts non-zero so the check below shows the query writes 0 when no style service is
    // registered, not that it left the argument alone.
    TAlphaColor colour = 0xFFABCDEF;
    EXPECT_FALSE(query(colour)) << "no style is registered";
    EXPECT_COLOUR_EQ(colour, 0u);
  }
  // Registers a style service that answers the three kinds with the colours paired above.
  fmx::TPlatformServiceScope style(fmx::IFMXStyleService::IID,
                                   new fmx::TStyleColors({{fmx::TStyleColor::Background, 0xFF101010},
                                                          {fmx::TStyleColor::Line, 0xFF202020},
                                                          {fmx::TStyleColor::Selection, 0xFF303030}}));
  for (const auto& [query, expected] : queries) {
    // Starts at 0 so only a colour the query writes can match the expected one.
    TAlphaColor colour = 0;
    EXPECT_TRUE(query(colour));
    EXPECT_COLOUR_EQ(colour, expected);
  }
}

}  // namespace
}  // namespace vkozrl
