// The example's web-page control in the real engine: each click of the page's button makes
// the round trip page -> control -> page twice, the bridge delivers exactly those events,
// and the snapshot shows the page.
#include <gtest/gtest.h>

#include "examples/WebControlDemo.h"
#include "platform/ui/Canvas.h"
#include "support/HeadlessDisplay.h"

namespace vkozrl::gallery {
namespace {

TEST(WebControlDemo, ThePageAndTheControlAnswerEachOther) {
  if (const std::string& failure = testsupport::THeadlessDisplay::Start(); !failure.empty()) GTEST_SKIP() << failure;
  const TWebControlDemoResult demo = RunWebControlDemo();
  ASSERT_EQ(demo.Failure, "") << ::testing::PrintToString(demo.Events);
  EXPECT_EQ(demo.Events, (std::vector<std::string>{
                             "Initialized",
                             "Add ID= data=Tea & <biscuits>",  // the field's text as custom data
                             "Added ID=0 data=",               // the control's script added the item
                             "Selected ID=0 data=",            // and then selected it
                             "Add ID= data=100% Gr\u00fcner Tee",
                             "Added ID=1 data=",
                             "Selected ID=1 data=",
                         }));
  ASSERT_TRUE(demo.Snapshot);
  EXPECT_EQ(demo.Snapshot->Width(), 320);
  EXPECT_EQ(demo.Snapshot->Height(), 240);
  // The page's background colour, not an empty view.
  fmx::TBitmapData data;
  ASSERT_TRUE(demo.Snapshot->Map(fmx::TMapAccess::Read, data));
  EXPECT_EQ(data.GetPixel(315, 235), 0xFFF4F7FBu);
  demo.Snapshot->Unmap(data);
}

}  // namespace
}  // namespace vkozrl::gallery
