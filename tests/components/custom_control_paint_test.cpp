// A plain control painted by the general back end shows its Color.
#include <memory>

#include <gtest/gtest.h>

#include "components/FMX.VKOZRLCustomControl.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Bitmap.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

// The back ends are set up before painting and torn down at the end; the pixel at the centre of
// the 20 x 20 screenshot must carry exactly the colour set, 0xFF2060A0.
TEST(CustomControlPaint, PlainControlShowsItsColour) {
  InitializeVKOZRLGraphicsBackends();
  std::unique_ptr<TVKOZRLCustomControl> control(rtl::New<TVKOZRLCustomControl>(nullptr));
  control->SetBounds(0, 0, 20, 20);
  control->SetColor(0xFF2060A0);
  std::unique_ptr<fmx::TBitmap> bitmap = control->MakeScreenshot();
  fmx::TBitmapData data;
  // Pixels can only be read while the bitmap is mapped; Unmap below releases it.
  ASSERT_TRUE(bitmap->Map(fmx::TMapAccess::Read, data));
  EXPECT_COLOUR_EQ(data.GetPixel(10, 10), 0xFF2060A0u);
  bitmap->Unmap(data);
  FinalizeVKOZRLGraphicsBackends();
}

}  // namespace
}  // namespace vkozrl
