// The binding editor demo: a window per bind type with the bound control's binding selected
// and its live picture, and the list's binding in the edit mode.
#include <gtest/gtest.h>

#include <string>

#include "examples/BindingEditorDemo.h"
#include "examples/GalleryFixture.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class BindingEditorDemo : public GalleryFixture<> {};

TEST_F(BindingEditorDemo, EachWindowShowsTheBindingOfItsControl) {
  const testsupport::TempDir folder;
  const std::vector<TBindingEditorDemoShot> shots = RunBindingEditorDemo(folder.Path());
  struct Expected {
    const char* Name;
    int Row;  // the selected entry of the list
  } const expected[] = {{"single-value", 0}, {"list", 1}, {"column-list", 2}, {"grid", 3}, {"list-edit-mode", 1}};
  ASSERT_EQ(shots.size(), std::size(expected));
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(std::string(shots[i].Name), expected[i].Name);
    fmx::TBitmap& picture = *shots[i].Picture;
    ASSERT_EQ(picture.Width(), kBindingEditorDemoWidth);
    ASSERT_EQ(picture.Height(), kBindingEditorDemoHeight);
    fmx::TBitmapData data;
    ASSERT_TRUE(picture.Map(fmx::TMapAccess::Read, data));
    // Rows of 28 under the top bar of 37; the selected one in the accent colour.
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(data.GetPixel(280, 37 + 28 * row + 14) == 0xFF0077BE, row == expected[i].Row) << "row " << row;
    // The live picture of the control: white in the preview's middle column.
    bool white = false;
    for (int y = 150; y < 550 && !white; ++y) white = data.GetPixel(650, y) == 0xFFFFFFFF;
    EXPECT_TRUE(white);
    picture.Unmap(data);
  }
}

}  // namespace
}  // namespace vkozrl::gallery
