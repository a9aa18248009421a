// The editor button demo: each picture shows the button in its state.
#include <gtest/gtest.h>

#include <string>

#include "examples/EditorButtonDemo.h"
#include "examples/GalleryFixture.h"
#include "support/Colours.h"

namespace vkozrl::gallery {
namespace {

class EditorButtonDemo : public GalleryFixture<> {};

// The longest run of dark pixels along one row of APicture: the underline is one.
int LongestDarkRun(fmx::TBitmap& APicture) {
  fmx::TBitmapData data;
  EXPECT_TRUE(APicture.Map(fmx::TMapAccess::Read, data));
  int longest = 0;
  for (int y = 0; y < APicture.Height(); ++y)
    for (int x = 0, run = 0; x < APicture.Width(); ++x) {
      run = (data.GetPixel(x, y) & 0xFF) < 0x60 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  APicture.Unmap(data);
  return longest;
}

TEST_F(EditorButtonDemo, EachPictureShowsItsState) {
  ASSERT_EQ(EditorButtonDemoStates().size(), 7u);
  struct Expected {
    const char* Name;
    TAlphaColor Face;  // left of the caption, mid-height
    TAlphaColor Bar;   // right of the caption, 2 units above the bottom edge
  } const expected[] = {
      {"normal", 0xFFFFFFFF, 0xFFFFFFFF},       {"hovered", 0xFF4EDBFA, 0xFF4EDBFA},
      {"pressed", 0xFF1BADF8, 0xFF1BADF8},      {"selected", 0xFF1BADF8, 0xFF1BADF8},
      {"disabled", 0xFFFFFFFF, 0xFFFFFFFF},     {"selection-line", 0xFFFFFFFF, 0xFF4EDBFA},
      {"accelerators", 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TEditorButtonDemoState& state = EditorButtonDemoStates()[i];
    SCOPED_TRACE(state.Name);
    EXPECT_EQ(std::string(state.Name), expected[i].Name);
    const std::unique_ptr<fmx::TBitmap> picture = DrawEditorButtonDemo(state);
    ASSERT_EQ(picture->Width(), kEditorButtonDemoWidth);
    fmx::TBitmapData data;
    ASSERT_TRUE(picture->Map(fmx::TMapAccess::Read, data));
    const int left = int(kEditorButtonDemoLeft), top = int(kEditorButtonDemoTop);
    EXPECT_COLOUR_EQ(data.GetPixel(left + 3, top + 12), expected[i].Face);
    EXPECT_COLOUR_EQ(data.GetPixel(left + 70, top + 21), expected[i].Bar);
    picture->Unmap(data);
  }
}

// Only with accelerators shown is the "O" of "&Open" underlined.
TEST_F(EditorButtonDemo, TheAcceleratorPictureUnderlinesTheAcceleratorCharacter) {
  for (const TEditorButtonDemoState& state : EditorButtonDemoStates()) {
    const std::string name = state.Name;
    if (name != "normal" && name != "accelerators") continue;
    const std::unique_ptr<fmx::TBitmap> picture = DrawEditorButtonDemo(state);
    const int run = LongestDarkRun(*picture);
    if (name == "accelerators")
      EXPECT_GE(run, 7) << name;
    else
      EXPECT_LT(run, 7) << name;
  }
}

}  // namespace
}  // namespace vkozrl::gallery
