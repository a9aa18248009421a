// The state demo: loading "Wide" gives back the dialog as built, pixel for pixel; "Compact"
// differs from it.
#include "examples/StateDemo.h"

#include <gtest/gtest.h>

#include "examples/FormJSON.h"
#include "examples/GalleryFixture.h"
#include "platform/ui/Canvas.h"

namespace vkozrl::gallery {
namespace {

using StateDemo = GalleryFixture<>;

// Pixels that differ between two pictures of the same size.
int Differing(fmx::TBitmap& A, fmx::TBitmap& B) {
  fmx::TBitmapData a, b;
  EXPECT_TRUE(A.Map(fmx::TMapAccess::Read, a));
  EXPECT_TRUE(B.Map(fmx::TMapAccess::Read, b));
  int differing = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) differing += a.GetPixel(x, y) != b.GetPixel(x, y);
  A.Unmap(a);
  B.Unmap(b);
  return differing;
}

TEST_F(StateDemo, WideIsTheDialogAsBuiltAndCompactDiffers) {
  const std::vector<TStateDemoFrame> frames = RunStateDemo();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Name, "Wide");
  EXPECT_EQ(frames[1].Name, "Compact");
  const std::unique_ptr<fmx::TForm> built = formjson::MakeDemoForm();
  fmx::TBitmap left(built->Width(), built->Height());
  left.Clear(fmx::TAlphaColors::White);
  built->PaintTo(*left.Canvas(), TRectF(0, 0, built->Width(), built->Height()));
  EXPECT_EQ(Differing(*frames[0].Picture, left), 0) << "loading Wide undoes every change of Compact";
  EXPECT_GT(Differing(*frames[1].Picture, left), built->Width() * built->Height() / 10);
  EXPECT_NE(frames[1].Content.find(u"\"OK\":{\"content\":"), rtl::String::npos);
  EXPECT_NE(frames[1].Content.find(u"\"parent\":\"Title\""), rtl::String::npos);
}

}  // namespace
}  // namespace vkozrl::gallery
